/*
 * Builds clips either from samples in memory, checked and stored at once, or from a file decoded
 * on a worker. For a file, loading schedules a job that writes into a shared record; a later poll
 * on the main thread sees its flag, takes the result and sets the clip's final state. The worker
 * never touches the clip itself. Sample bytes are replaced through one method, which keeps a
 * process-wide byte count right.
 */
#include "engine/audio/AudioClip.h"

#include "engine/Log.h"
#include "engine/audio/AudioFileDecoder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/jobs/Jobs.h"

#include <fmt/format.h>

#include <atomic>
#include <cstring>

namespace km {

// A decode running on a worker; shared so that a clip destroyed meanwhile
// leaves the worker a valid place to write to.
struct AudioClip::LoadJob
{
    std::filesystem::path path;
    DecodedSound sound;
    // Set last by the worker with release and read with acquire, so whoever sees true also sees
    // the finished `sound`.
    std::atomic<bool> done{false};
};

namespace {

// Channels are tested before the modulo, which would otherwise divide by zero. Seven samples in
// two channels are refused; zero samples pass as a clip of no frames. The upper limit lets the
// frame count fit int32_t.
bool ValidLayout(const std::string& name, size_t samples, int32_t channels, int32_t frequency)
{
    if (channels < 1 || channels > 2 || frequency < 1 || samples % static_cast<size_t>(channels) != 0 ||
        samples / static_cast<size_t>(channels) > static_cast<size_t>(INT32_MAX))
    {
        Log::Error(fmt::format("AudioClip '{}': {} samples in {} channels at {} Hz is not a playable clip", name,
                               samples, channels, frequency));
        return false;
    }
    return true;
}

template <typename T>
std::vector<uint8_t> ToBytes(std::span<const T> samples)
{
    std::vector<uint8_t> bytes(samples.size_bytes());
    // An empty span may have a null pointer, which memcpy must not be given even for zero bytes.
    if (!bytes.empty())
        std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
}

std::atomic<int64_t>& LoadedByteCount()
{
    static std::atomic<int64_t> count{0};
    return count;
}

} // namespace

int64_t AudioClip::LoadedBytes() { return LoadedByteCount().load(std::memory_order_relaxed); }

// Adds the signed difference to the total: going from 100 bytes to 40 adds -60. Relaxed order is
// enough, as the count guards no other data.
void AudioClip::SetBytes(std::vector<uint8_t> bytes)
{
    LoadedByteCount().fetch_add(static_cast<int64_t>(bytes.size()) - static_cast<int64_t>(bytes_.size()),
                                std::memory_order_relaxed);
    bytes_ = std::move(bytes);
}

// `sampleCount` counts single values, not bytes or frames: 200 values in two channels make 100
// frames. Plain new is used because std::make_shared cannot reach the private constructor.
std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::vector<uint8_t> bytes, SampleFormat format,
                                                size_t sampleCount, int32_t channels, int32_t frequency)
{
    if (!ValidLayout(name, sampleCount, channels, frequency))
        return nullptr;
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->frames_ = static_cast<int32_t>(sampleCount / static_cast<size_t>(channels));
    clip->format_ = format;
    clip->SetBytes(std::move(bytes));
    clip->state_ = AudioDataLoadState::Loaded;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::span<const float> interleaved, int32_t channels,
                                             int32_t frequency)
{
    return FromBytes(std::move(name), ToBytes(interleaved), SampleFormat::Float32, interleaved.size(), channels,
                     frequency);
}

std::shared_ptr<AudioClip> AudioClip::FromPcm8(std::string name, std::span<const uint8_t> interleaved,
                                               int32_t channels, int32_t frequency)
{
    return FromBytes(std::move(name), ToBytes(interleaved), SampleFormat::Unsigned8, interleaved.size(), channels,
                     frequency);
}

std::shared_ptr<AudioClip> AudioClip::FromPcm16(std::string name, std::span<const int16_t> interleaved,
                                                int32_t channels, int32_t frequency)
{
    return FromBytes(std::move(name), ToBytes(interleaved), SampleFormat::Signed16, interleaved.size(), channels,
                     frequency);
}

std::shared_ptr<AudioClip> AudioClip::Stream(std::string name, std::filesystem::path path, bool loadNow)
{
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->streamed_ = true;
    clip->path_ = std::move(path);
    // Loading calls shared_from_this, so it can start only once a shared_ptr owns the clip.
    if (loadNow)
        clip->LoadAudioData();
    return clip;
}

AudioClip::~AudioClip()
{
    // A decode still running finishes first: the job system needs its handle waited on.
    jobHandle_.Complete();
    AudioSystem::ReleaseClipBuffers(buffers_);
    // Takes this clip's bytes off the process-wide count.
    SetBytes({});
}

float AudioClip::length() const { return frequency_ > 0 ? static_cast<float>(frames_) / frequency_ : 0.0f; }

// Returns true without a second job when one is running or done. A Failed clip is decoded afresh,
// while a clip made from memory has no file to read.
bool AudioClip::LoadAudioData()
{
    if (state_ == AudioDataLoadState::Loading || state_ == AudioDataLoadState::Loaded)
        return true;
    if (!streamed_)
        return false;
    auto job = std::make_shared<LoadJob>();
    job->path = path_;
    job_ = job;
    state_ = AudioDataLoadState::Loading;
    // The lambda holds the job record and not the clip, so it needs nothing of the clip's while it
    // runs.
    jobHandle_ = Jobs::Schedule([job] {
        job->sound = AudioFileDecoder::Decode(job->path);
        job->done.store(true, std::memory_order_release);
    });
    // Polled each frame, so that a failure is logged even if nobody asks.
    AudioSystem::TrackLoadingClip(shared_from_this());
    return true;
}

void AudioClip::PollLoad()
{
    if (state_ == AudioDataLoadState::Loading && job_ && job_->done.load(std::memory_order_acquire))
    {
        // The local pointer keeps the decoded sound alive until FinishLoad returns, while `job_`
        // is already empty for a later load.
        std::shared_ptr<LoadJob> job = std::move(job_);
        jobHandle_.Complete();
        jobHandle_ = JobHandle();
        FinishLoad(job->sound);
    }
}

void AudioClip::FinishLoad(DecodedSound& sound)
{
    // On failure the layout fields and bytes stay as they were.
    if (!sound.ok)
    {
        state_ = AudioDataLoadState::Failed;
        Log::Error(fmt::format("AudioClip '{}': {}", name_, sound.error));
        return;
    }
    channels_ = sound.channels;
    frequency_ = sound.frequency;
    frames_ = sound.frames;
    format_ = SampleFormat::Float32;
    SetBytes(ToBytes(std::span<const float>(sound.samples)));
    state_ = AudioDataLoadState::Loaded;
}

// Fills as much of `destination` as the clip has left and leaves the rest untouched. With 100
// stereo frames and offset 90, `first` is 180 and `total` 200, so at most 20 values are written.
bool AudioClip::GetData(std::span<float> destination, int32_t offsetFrames) const
{
    if (bytes_.empty() || offsetFrames < 0 || offsetFrames >= frames_)
        return false;
    const size_t first = static_cast<size_t>(offsetFrames) * static_cast<size_t>(channels_);
    const size_t total = static_cast<size_t>(frames_) * static_cast<size_t>(channels_);
    const size_t count = std::min(destination.size(), total - first);
    for (size_t i = 0; i < count; ++i)
    {
        const size_t k = first + i;
        switch (format_)
        {
        case SampleFormat::Unsigned8: destination[i] = (static_cast<float>(bytes_[k]) - 128.0f) / 128.0f; break;
        case SampleFormat::Signed16:
        {
            // The storage is a byte array, so wider samples are copied out with memcpy instead of
            // being read through a cast pointer. Dividing by 32768 maps -32768 to -1 and 32767 to
            // just below 1.
            int16_t value;
            std::memcpy(&value, &bytes_[2 * k], sizeof value);
            destination[i] = static_cast<float>(value) / 32768.0f;
            break;
        }
        case SampleFormat::Float32: std::memcpy(&destination[i], &bytes_[4 * k], sizeof(float)); break;
        }
    }
    return true;
}

} // namespace km
