/*
 * Keeps one process-wide list of audio events, to which Record appends in call order while
 * recording is on. An entry carries the frame count and the audio clock at the moment of the call,
 * so events can be placed against both. Switching recording off also empties the list, whereas
 * switching it on leaves the list alone.
 */
#include "engine/audio/AudioEventLog.h"

#include "engine/audio/AudioSystem.h"
#include "engine/time/Time.h"

namespace km {

namespace {

struct LogState
{
    std::vector<AudioEventLog::Entry> entries;
    bool recording = true;
};

LogState& State()
{
    static LogState state;
    return state;
}

} // namespace

void AudioEventLog::Record(Kind kind, std::string_view name, int32_t source, double value)
{
    auto& state = State();
    // Checked first, so that a call with recording off copies no name and reads no clock.
    if (!state.recording)
        return;
    state.entries.push_back({kind, std::string(name), source, value, Time::frameCount(), AudioSystem::dspFrame()});
}

// This is the live list: a later Record may move its entries and Clear empties it, so don't hold
// references to entries across such calls. Find returns copies instead.
const std::vector<AudioEventLog::Entry>& AudioEventLog::Entries() { return State().entries; }

std::vector<AudioEventLog::Entry> AudioEventLog::Find(Kind kind)
{
    std::vector<Entry> found;
    for (const Entry& entry : State().entries)
        if (entry.kind == kind)
            found.push_back(entry);
    return found;
}

void AudioEventLog::Clear() { State().entries.clear(); }

bool AudioEventLog::recording() { return State().recording; }

void AudioEventLog::SetRecording(bool recording)
{
    State().recording = recording;
    if (!recording)
        State().entries.clear();
}

const char* AudioEventLog::KindName(Kind kind)
{
    switch (kind)
    {
    case Kind::Play: return "Play";
    case Kind::Stop: return "Stop";
    case Kind::Pause: return "Pause";
    case Kind::UnPause: return "UnPause";
    case Kind::PlayOneShot: return "PlayOneShot";
    case Kind::PlayClipAtPoint: return "PlayClipAtPoint";
    case Kind::PlayAt: return "PlayAt";
    case Kind::Volume: return "Volume";
    case Kind::Pitch: return "Pitch";
    case Kind::Group: return "Group";
    case Kind::MidiLoadSoundFont: return "MidiLoadSoundFont";
    case Kind::MidiLoadSong: return "MidiLoadSong";
    case Kind::MidiPlay: return "MidiPlay";
    case Kind::MidiStop: return "MidiStop";
    case Kind::MidiAllNotesOff: return "MidiAllNotesOff";
    case Kind::MidiReset: return "MidiReset";
    }
    // Reached only by a value outside the enumerators; a new kind needs its own case above.
    return "?";
}

void AudioEventLog::Reset()
{
    auto& state = State();
    state.entries.clear();
    state.recording = true;
}

} // namespace km
