#pragma once

#include "engine/audio/AudioClip.h"
#include "quests/actions/QuestAction.h"

#include <cstdint>
#include <string>

namespace km {

// "play sound lanternbell every 60 minutes 0 times" (or the short form
// "play sound NAME n1 n2"): while its task is set, plays the classic sound
// through the quest machine's sound source once every interval, at most
// `count` times (0: no limit). Never completes; clearing the task starts
// the count and the interval afresh.
class PlaySound : public QuestAction<PlaySound>
{
public:
    static constexpr const char* className = "PlaySound";
    struct SaveData_v1
    {
        std::string soundName;
        int32_t soundIndex = 0;
        uint32_t interval = 0;
        int32_t count = 0;
        int32_t unknown = 0;
        uint64_t lastTimePlayed = 0;
    };

    explicit PlaySound(Quest* parentQuest) : QuestAction(parentQuest) {}

    // The sound's row of "Quests-Sounds"; a missing one logs and makes no action.
    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    void RearmAction() override;
    SaveData_v1 Save() const { return {soundName, soundIndex, interval, count, unknown, lastTimePlayed}; }
    void Restore(const SaveData_v1& data);

    const std::string& SoundName() const { return soundName; }
    int32_t SoundIndex() const { return soundIndex; }
    uint32_t Interval() const { return interval; }
    int32_t Count() const { return count; }
    int32_t Unknown() const { return unknown; }
    uint64_t LastTimePlayed() const { return lastTimePlayed; }
    int32_t TimesPlayed() const { return timesPlayed; }

private:
    void LoadClip();

    std::string soundName;
    int32_t soundIndex = 0;
    uint32_t interval = 0;
    int32_t unknown = 0;
    int32_t count = 0;
    uint64_t lastTimePlayed = 0;
    AudioClipPtr clip;
    int32_t timesPlayed = 0;
};

} // namespace km
