#pragma once

#include "engine/jobs/JobHandle.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace km {

struct DecodedSound;

// Where the sample data of a clip stands.
enum class AudioDataLoadState
{
    Unloaded,
    Loading,
    Loaded,
    Failed,
};

// A sound: interleaved samples, mono or stereo, at any rate. Clips made
// from memory are loaded at once; clips streamed from a WAV or OGG file are
// decoded on a worker after LoadAudioData and report their progress in
// loadState(), which the frame loop's audio step moves on once the decode
// is done (so it changes between frames, never in the middle of one). Clips are shared (std::shared_ptr); one that a voice is
// playing stays alive until the voice has finished. Main thread only.
class AudioClip : public std::enable_shared_from_this<AudioClip>
{
public:
    enum class SampleFormat : uint8_t
    {
        Unsigned8, // (b - 128) / 128
        Signed16,  // s / 32768
        Float32,
    };

    // Clips from PCM in memory; `interleaved` holds frames × channels values.
    // Refused (nullptr, with an error logged) for channels other than 1 or 2,
    // a rate below 1 or a length that is not a whole number of frames.
    static std::shared_ptr<AudioClip> Create(std::string name, std::span<const float> interleaved, int32_t channels,
                                             int32_t frequency);
    static std::shared_ptr<AudioClip> FromPcm8(std::string name, std::span<const uint8_t> interleaved,
                                               int32_t channels, int32_t frequency);
    static std::shared_ptr<AudioClip> FromPcm16(std::string name, std::span<const int16_t> interleaved,
                                                int32_t channels, int32_t frequency);
    // A clip read from a WAV or OGG/Vorbis file. It stays Unloaded until
    // LoadAudioData (at once with `loadNow`); a file that cannot be decoded
    // ends Failed, with the reason logged as an error.
    static std::shared_ptr<AudioClip> Stream(std::string name, std::filesystem::path path, bool loadNow = true);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // 0 until a streamed clip has loaded.
    int32_t channels() const { return channels_; }
    int32_t frequency() const { return frequency_; }
    // Length in sample frames.
    int32_t samples() const { return frames_; }
    // Length in seconds.
    float length() const;
    bool streamed() const { return streamed_; }
    SampleFormat format() const { return format_; }

    AudioDataLoadState loadState() const { return state_; }
    // Starts decoding a streamed clip that is Unloaded; true when loading or loaded.
    bool LoadAudioData();

    // Copies interleaved samples as floats from `offsetFrames` on; false
    // when the clip holds no data (not loaded) or the offset is outside it.
    bool GetData(std::span<float> destination, int32_t offsetFrames = 0) const;

    // Bytes of sample data that all clips hold now.
    static int64_t LoadedBytes();

    // Engine use: the raw sample bytes and the device buffers made from them.
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    struct DeviceBuffers
    {
        uint32_t original = 0; // the clip as it is
        uint32_t centred = 0;  // two channels: a mono clip copied to both
    };
    DeviceBuffers& deviceBuffers() { return buffers_; }

private:
    struct LoadJob;

    AudioClip() = default;
    friend class AudioSystem;
    // Takes a finished decode; called by the audio step of each frame.
    void PollLoad();
    static std::shared_ptr<AudioClip> FromBytes(std::string name, std::vector<uint8_t> bytes, SampleFormat format,
                                                size_t sampleCount, int32_t channels, int32_t frequency);
    void FinishLoad(DecodedSound& sound);
    // Takes the clip's sample bytes, keeping the count of LoadedBytes.
    void SetBytes(std::vector<uint8_t> bytes);

    std::string name_;
    int32_t channels_ = 0;
    int32_t frequency_ = 0;
    int32_t frames_ = 0;
    SampleFormat format_ = SampleFormat::Float32;
    bool streamed_ = false;
    AudioDataLoadState state_ = AudioDataLoadState::Unloaded;
    std::filesystem::path path_;
    std::shared_ptr<LoadJob> job_;
    JobHandle jobHandle_;
    std::vector<uint8_t> bytes_;
    DeviceBuffers buffers_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

} // namespace km
