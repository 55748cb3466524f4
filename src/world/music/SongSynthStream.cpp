/*
 * Turns a loaded song into gain-scaled float samples for the audio callback. The setup has an
 * order: CreateSequencer and LoadBank need the synthesizer, LoadSong and StartSong need the
 * sequencer, and Render writes nothing until StartSong has set playEnabled_. RenderLocked fills
 * sampleBuffer_ one block at a time and hands it out over one or more callbacks, with pending_
 * counting what is left. Loading, starting or stopping a song sets pending_ to zero, so that the
 * rest of an old block is not heard in the new song.
 */
#include "world/music/SongSynthStream.h"

#include <algorithm>

namespace km {

bool SongSynthStream::CreateSynth(int32_t sampleRate, int32_t channels, int32_t bufferSize, int32_t bufferCount,
                                  int32_t polyphony)
{
    // The synthesizer and its buffer are built before the lock is taken, so callbacks are not
    // turned away meanwhile, and a failure leaves the current members as they were.
    auto synth = std::make_unique<MidiSynth>(sampleRate, channels, bufferSize, bufferCount, polyphony);
    if (!synth->valid())
        return false;
    std::vector<float> buffer;
    buffer.reserve(static_cast<size_t>(synth->bufferSize()) * static_cast<size_t>(synth->bufferCount()) * 2);
    std::lock_guard lock(mutex_);
    synth_ = std::move(synth);
    sampleBuffer_ = std::move(buffer);
    pending_ = 0;
    return true;
}

void SongSynthStream::CreateSequencer()
{
    std::lock_guard lock(mutex_);
    // A second call keeps the existing sequencer. As this is the only place that makes one, a
    // sequencer implies a synthesizer, which StopSong relies on.
    if (synth_ && !sequencer_)
        sequencer_ = std::make_unique<MidiSequencer>(*synth_);
}

bool SongSynthStream::LoadBank(std::span<const uint8_t> bytes, std::string_view name)
{
    std::lock_guard lock(mutex_);
    if (!synth_ || !synth_->LoadSoundFont(bytes, name))
        return false;
    synth_->ResetAllControllers();
    return true;
}

bool SongSynthStream::LoadSong(std::span<const uint8_t> bytes, std::string_view name)
{
    std::lock_guard lock(mutex_);
    pending_ = 0;
    return sequencer_ && sequencer_->Load(bytes, name);
}

void SongSynthStream::StartSong()
{
    std::lock_guard lock(mutex_);
    if (!sequencer_)
        return;
    sequencer_->Play();
    pending_ = 0;
    playEnabled_ = true;
}

void SongSynthStream::StopSong()
{
    std::lock_guard lock(mutex_);
    if (!sequencer_ || !sequencer_->playing())
        return;
    sequencer_->Stop();
    synth_->AllNotesOff();
    synth_->ResetAllControllers();
    synth_->ResetAllPrograms();
    pending_ = 0;
    playEnabled_ = false;
}

bool SongSynthStream::playEnabled() const
{
    std::lock_guard lock(mutex_);
    return playEnabled_;
}

float SongSynthStream::gain() const
{
    std::lock_guard lock(mutex_);
    return gain_;
}

void SongSynthStream::SetGain(float gain)
{
    std::lock_guard lock(mutex_);
    gain_ = gain;
}

int32_t SongSynthStream::blockSamples() const
{
    std::lock_guard lock(mutex_);
    return synth_ ? synth_->bufferSize() * synth_->bufferCount() * synth_->channels() : 0;
}

void SongSynthStream::Render(float* interleaved, int32_t frames, int32_t channels)
{
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock() || frames <= 0 || channels <= 0)
        return;
    RenderLocked(interleaved, frames * channels, channels);
}

void SongSynthStream::RenderLocked(float* interleaved, int32_t samples, int32_t channels)
{
    if (!playEnabled_ || !synth_ || !sequencer_)
        return;
    if (channels != synth_->channels())
        synth_->SetChannels(channels);
    const int32_t blockFrames = synth_->bufferSize() * synth_->bufferCount();
    const auto block = static_cast<size_t>(blockFrames) * static_cast<size_t>(synth_->channels());
    // True on the first render, when the buffer has capacity but size 0, and whenever the channel
    // count has changed.
    if (block != sampleBuffer_.size())
    {
        // Within the reserved capacity: no allocation here.
        sampleBuffer_.resize(block);
        // What was left had been laid out for the old block size, so its offset would no longer
        // fit.
        pending_ = 0;
    }
    try
    {
        if (!sequencer_->loaded() || !sequencer_->playing())
            return;
        const size_t count = std::min(static_cast<size_t>(samples), block);
        size_t written = 0;
        // With a block of 2048 samples and callbacks of 1536, the first writes 1536 and leaves 512
        // pending. The second starts at index 1536, writes those 512, renders a new block and
        // takes 1024 from it, leaving 1024.
        while (written < count)
        {
            if (pending_ == 0)
            {
                // The events for these frames must be queued before the synthesizer renders them,
                // and both calls must cover the same number of frames.
                sequencer_->QueueEvents(blockFrames);
                synth_->Render(sampleBuffer_.data(), blockFrames);
                pending_ = block;
            }
            const float* from = sampleBuffer_.data() + (block - pending_);
            const size_t n = std::min(pending_, count - written);
            for (size_t i = 0; i < n; ++i)
                interleaved[written + i] = from[i] * gain_;
            written += n;
            pending_ -= n;
        }
    }
    catch (...)
    {
        // A failed render loses only this callback's output.
    }
}

} // namespace km
