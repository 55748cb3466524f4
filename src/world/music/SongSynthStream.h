#pragma once

#include "engine/audio/midi/MidiSequencer.h"
#include "engine/audio/midi/MidiSynth.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <vector>

namespace km {

// The song player's synthesizer, sequencer, gain and enable flag, shared
// between the main thread, which changes them, and the audio thread, which
// renders from them in the music source's callback. One lock guards them:
// every change holds it for its whole length, and so does every render, so
// that a render never sees half a change. The audio thread never waits for
// it: while the main thread holds it, that callback leaves its buffer as
// the engine gave it.
//
// The synthesizer renders blocks of all its buffers at once (buffer size ×
// buffer count frames, one engine DSP buffer). Each callback writes at most
// one block's worth of samples: a shorter engine buffer takes only its own
// length, and the rest of the block comes first in the next callback, so
// that the song plays on at its own speed whatever the engine's buffer
// lengths; a longer engine buffer keeps its tail as it was.
class SongSynthStream
{
public:
    SongSynthStream() = default;
    SongSynthStream(const SongSynthStream&) = delete;
    SongSynthStream& operator=(const SongSynthStream&) = delete;

    // --- main thread ---
    // Creates the synthesizer; false when it could not be set up.
    bool CreateSynth(int32_t sampleRate, int32_t channels, int32_t bufferSize, int32_t bufferCount,
                     int32_t polyphony);
    void CreateSequencer();
    bool hasSynth() const { return synth_ != nullptr; }
    bool hasSequencer() const { return sequencer_ != nullptr; }
    // Read-only queries (the sequencer's clock and flags are safe to read
    // while the audio thread renders); nullptr until created.
    const MidiSynth* synth() const { return synth_.get(); }
    const MidiSequencer* sequencer() const { return sequencer_.get(); }

    // Loads a SoundFont in place of the current bank and resets all controllers.
    bool LoadBank(std::span<const uint8_t> bytes, std::string_view name);
    // Loads a song into the sequencer; false for bytes that are not a MIDI file.
    bool LoadSong(std::span<const uint8_t> bytes, std::string_view name);
    // Starts the loaded song and lets the callback render it.
    void StartSong();
    // When a song is playing: stops it, silences every note at once, resets
    // controllers and programs, and stops the callback rendering.
    void StopSong();

    bool playEnabled() const;
    float gain() const;
    void SetGain(float gain);

    // Samples (frames × channels) of one synthesizer block; 0 without a synthesizer.
    int32_t blockSamples() const;

    // --- audio thread ---
    // Writes the song into `interleaved` (frames × channels floats), each
    // sample times the gain.
    void Render(float* interleaved, int32_t frames, int32_t channels);

private:
    void RenderLocked(float* interleaved, int32_t samples, int32_t channels);

    mutable std::mutex mutex_;
    std::unique_ptr<MidiSynth> synth_;
    std::unique_ptr<MidiSequencer> sequencer_;
    bool playEnabled_ = false;
    float gain_ = 5.0f;
    // The synthesizer's render buffer; its capacity is reserved on the main
    // thread for two channels, so the audio thread never allocates.
    std::vector<float> sampleBuffer_;
    // Samples at the end of sampleBuffer_ rendered but not written yet.
    size_t pending_ = 0;
};

} // namespace km
