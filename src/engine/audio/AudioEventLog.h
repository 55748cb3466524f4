#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace km {

// A record of the audio calls the game made, for game tests: plays, stops,
// one-shots, plays at a point, scheduled plays, volume, pitch and group
// changes, and MIDI calls. Recording is on unless switched off (the game
// switches it off when it opens a real audio device). Main thread only.
class AudioEventLog
{
public:
    enum class Kind
    {
        Play,
        Stop,
        Pause,
        UnPause,
        PlayOneShot,
        PlayClipAtPoint,
        PlayAt,
        Volume,
        Pitch,
        Group,
        MidiLoadSoundFont,
        MidiLoadSong,
        MidiPlay,
        MidiStop,
        MidiAllNotesOff,
        MidiReset,
    };

    struct Entry
    {
        Kind kind;
        // The clip's name, the group's name or the MIDI resource's name; may be empty.
        std::string name;
        // The source's instance id (0 for calls without a source).
        int32_t source = 0;
        // Volume, volume scale, pitch or scheduled time, by kind.
        double value = 0.0;
        // The frame of the call (Time::frameCount) and the audio clock then.
        int32_t frame = 0;
        int64_t audioFrame = 0;
    };

    static void Record(Kind kind, std::string_view name, int32_t source = 0, double value = 0.0);
    static const std::vector<Entry>& Entries();
    // Entries of one kind, in order.
    static std::vector<Entry> Find(Kind kind);
    static void Clear();
    static bool recording();
    static void SetRecording(bool recording);
    static const char* KindName(Kind kind);
    // Recording on and empty (used between tests).
    static void Reset();
};

} // namespace km
