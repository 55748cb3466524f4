#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace km {

// Raised for bytes that are not a standard MIDI file.
class MidiFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// What the engine reads of a standard MIDI file itself: the header, every
// track's length in ticks and the tempo map, which give the song's length
// in seconds. (The synthesizer's own player plays the notes.)
class MidiFile
{
public:
    struct TempoChange
    {
        int64_t tick;
        uint32_t microsecondsPerQuarter;
    };

    // Throws MidiFileError on a missing header, a cut-off chunk or event, or
    // a track without its end.
    static MidiFile Parse(std::span<const uint8_t> bytes);

    uint16_t format() const { return format_; }
    uint16_t trackCount() const { return static_cast<uint16_t>(trackEnds_.size()); }
    // Ticks per quarter note (0 for SMPTE time).
    uint16_t ticksPerQuarter() const { return ticksPerQuarter_; }
    // Tick of the last track's end-of-track event.
    int64_t endTick() const { return endTick_; }
    // Tempo changes in tick order; the first one at tick 0 (120 bpm unless the file sets it).
    const std::vector<TempoChange>& tempoMap() const { return tempoMap_; }

    double TickToSeconds(int64_t tick) const;
    double durationSeconds() const { return TickToSeconds(endTick_); }
    // The length at a sample rate, in whole sample frames (rounded up).
    int64_t DurationSamples(int32_t sampleRate) const;

private:
    uint16_t format_ = 0;
    uint16_t ticksPerQuarter_ = 0;
    double secondsPerTickSmpte_ = 0.0;
    std::vector<int64_t> trackEnds_;
    int64_t endTick_ = 0;
    std::vector<TempoChange> tempoMap_;
};

} // namespace km
