/*
 * Repeats a sound at a fixed interval of world time while the action is updated. Configure turns
 * the line into a sound index, an interval in seconds and a limit, and starts the clock. Update
 * waits until the interval has passed, checks the limit and plays through the machine's audio
 * source, while RearmAction restarts both clock and count.
 */
#include "quests/actions/PlaySound.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/actions/ActionLine.h"
#include "sound/ISoundClipSource.h"
#include "sound/KorvanmereAudioSource.h"
#include "sound/SoundServices.h"

#include <exception>

namespace km {

namespace {

ISoundClipSource* ClipSource()
{
    KorvanmereCore* core = KorvanmereCore::Instance();
    return core ? SoundServices::ClipSourceOf(*core) : nullptr;
}

} // namespace

bool PlaySound::Configure(const std::string& source, const TextRegex& match)
{
    try
    {
        soundName = ActionLine::Group(match, source, "sound");
        // The line gives minutes and the clock counts seconds: 60 becomes 3600.
        interval = static_cast<uint32_t>(ActionLine::IntOf(match, source, "n1")) * 60u;
        unknown = ActionLine::IntOf(match, source, "n2");
        count = ActionLine::IntOf(match, source, "count");
        // Starting the clock now puts the first play a full interval after the line is read.
        lastTimePlayed = ActionLine::WorldSeconds();
        const int32_t soundId = QuestMachine::TablesOf(parentQuest).SoundsTable().GetInt("id", soundName);
        ISoundClipSource* clips = ClipSource();
        // Index 0 stands for no sound to load, which is also the result without a clip source.
        soundIndex = clips ? clips->GetSoundIndex(static_cast<uint32_t>(soundId)) : 0;
        LoadClip();
        return true;
    }
    catch (const std::exception& error)
    {
        KorvanmereCore::LogMessage(std::string("PlaySound.Create() failed with exception: ") + error.what(), true);
        return false;
    }
}

void PlaySound::LoadClip()
{
    if (ISoundClipSource* clips = ClipSource(); clips && soundIndex > 0)
        clip = clips->GetAudioClip(soundIndex);
}

void PlaySound::Restore(const SaveData_v1& data)
{
    soundName = data.soundName;
    soundIndex = data.soundIndex;
    interval = data.interval;
    count = data.count;
    unknown = data.unknown;
    lastTimePlayed = data.lastTimePlayed;
}

void PlaySound::Update(Task& /*caller*/)
{
    const uint64_t now = ActionLine::WorldSeconds();
    // Restore does not load the clip, so a restored action fetches it here.
    if (!clip && soundIndex != 0)
        LoadClip();
    // With a last play at 1000 and an interval of 3600, nothing happens before 4600.
    if (now < lastTimePlayed + interval)
        return;
    ++timesPlayed;
    // With a count of 2 the third due turn stops here; a negative count never plays.
    if ((count != 0 && timesPlayed > count) || count < 0)
        return;
    QuestMachine* machine = QuestMachine::MachineOf(parentQuest);
    KorvanmereAudioSource* audio = machine ? machine->GetComponent<KorvanmereAudioSource>() : nullptr;
    if (!audio || audio->IsPlaying())
        return;
    audio->PlayOneShot(soundIndex, 0.0f, KorvanmereCore::Settings().SoundVolume());
    // The clock moves only after a play, so a missing or busy source is tried again at the next
    // Update.
    lastTimePlayed = now;
}

void PlaySound::RearmAction()
{
    ActionTemplate::RearmAction();
    timesPlayed = 0;
    lastTimePlayed = ActionLine::WorldSeconds();
}

} // namespace km
