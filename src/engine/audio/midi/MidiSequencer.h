#pragma once

#include "engine/audio/midi/MidiFile.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct _fluid_player_t;

namespace km {

class MidiSynth;

// Plays a standard MIDI file on a MidiSynth through FluidSynth's player,
// timed by the samples the synthesizer renders. The current time counts the
// frames rendered while playing; the end time comes from the file's own
// tempo map, and reaching it ends the song (playing() turns false), so the
// caller knows the end at once rather than when the player notices.
class MidiSequencer
{
public:
    explicit MidiSequencer(MidiSynth& synth);
    ~MidiSequencer();
    MidiSequencer(const MidiSequencer&) = delete;
    MidiSequencer& operator=(const MidiSequencer&) = delete;

    // Loads a song in place of the current one (stopping it); false, with
    // the reason logged, for bytes that are not a MIDI file.
    bool Load(std::span<const uint8_t> bytes, std::string_view name);
    bool loaded() const { return file_.has_value(); }
    bool playing() const { return playing_.load(std::memory_order_acquire); }
    // Starts the loaded song, from its beginning once it has ended.
    void Play();
    void Stop();

    // Sample frames played of the song, and its length in sample frames.
    int64_t currentTime() const { return current_.load(std::memory_order_acquire); }
    int64_t endTime() const { return end_; }
    const std::optional<MidiFile>& file() const { return file_; }

    // The synthesizer's player queues each block's events itself while it
    // renders; kept for callers that expect the step.
    void QueueEvents(int32_t) {}

    // Engine use (under the synthesizer's lock).
    void Advance(int32_t frames);
    void DetachSynth();

private:
    bool MakePlayer();
    void DeletePlayer();

    MidiSynth* synth_;
    _fluid_player_t* player_ = nullptr;
    std::vector<uint8_t> bytes_;
    std::string name_;
    std::optional<MidiFile> file_;
    int64_t end_ = 0;
    std::atomic<int64_t> current_{0};
    std::atomic<bool> playing_{false};
    bool ended_ = false;
};

} // namespace km
