#pragma once

#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct _fluid_hashtable_t;
struct _fluid_synth_t;

namespace km {

class MidiSequencer;

// A SoundFont synthesizer (FluidSynth, no audio driver): the caller renders
// blocks of interleaved floats, normally from an audio source's callback on
// the audio thread. Every call locks the synthesizer, so the main thread can
// load, reset and silence it while the audio thread renders.
class MidiSynth
{
public:
    static constexpr int32_t DefaultPolyphony = 100;

    // `bufferSize` is the block, in sample frames, that RenderBlock renders;
    // `bufferCount` is kept for callers that ask. Channels are 1 or 2.
    MidiSynth(int32_t sampleRate, int32_t channels, int32_t bufferSize, int32_t bufferCount,
              int32_t polyphony = DefaultPolyphony);
    ~MidiSynth();
    MidiSynth(const MidiSynth&) = delete;
    MidiSynth& operator=(const MidiSynth&) = delete;

    // False when FluidSynth could not be set up (the reason was logged).
    bool valid() const { return synth_ != nullptr; }
    int32_t sampleRate() const { return sampleRate_; }
    int32_t channels() const { return channels_; }
    void SetChannels(int32_t channels);
    int32_t bufferSize() const { return bufferSize_; }
    int32_t bufferCount() const { return bufferCount_; }
    // Samples (frames × channels) one RenderBlock writes.
    int32_t workingBufferSize() const { return bufferSize_ * channels_; }
    int32_t polyphony() const { return polyphony_; }

    // Loads a SoundFont 2 bank from memory in place of the current one;
    // false (with the reason logged) when FluidSynth refuses the bytes.
    bool LoadSoundFont(std::span<const uint8_t> bytes, std::string_view name);
    bool hasSoundFont() const { return soundFontId_ >= 0; }

    void ResetAllControllers();
    void ResetAllPrograms();
    // Silences every voice at once, without release.
    void AllNotesOff();

    // Direct channel messages (tests, effects).
    void NoteOn(int32_t channel, int32_t key, int32_t velocity);
    void NoteOff(int32_t channel, int32_t key);
    void ProgramChange(int32_t channel, int32_t program);

    // Renders `frames` frames of channels() interleaved floats (any thread;
    // no allocation). An attached sequencer's clock advances with them.
    void Render(float* interleaved, int32_t frames);
    // Renders bufferSize() frames.
    void RenderBlock(float* interleaved) { Render(interleaved, bufferSize_); }

    // Engine use.
    _fluid_synth_t* native() const { return synth_; }
    std::recursive_mutex& mutex() const { return mutex_; }
    void Attach(MidiSequencer* sequencer);

private:
    int32_t sampleRate_;
    int32_t channels_;
    int32_t bufferSize_;
    int32_t bufferCount_;
    int32_t polyphony_;
    _fluid_hashtable_t* settings_ = nullptr;
    _fluid_synth_t* synth_ = nullptr;
    int soundFontId_ = -1;
    std::vector<float> stereo_; // mono output is mixed down from this
    MidiSequencer* sequencer_ = nullptr;
    mutable std::recursive_mutex mutex_;
};

} // namespace km
