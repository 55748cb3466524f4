#pragma once

#include "quests/actions/QuestAction.h"

#include <cstdint>

namespace km {

// "daily from 21:00 to 21:05": an always-on condition that holds while the
// world clock's time of day lies in the window, both ends included to the
// minute. A window that crosses midnight (22:00 to 02:00) never holds.
class DailyFrom : public QuestAction<DailyFrom>
{
public:
    static constexpr const char* className = "DailyFrom";
    struct SaveData_v1
    {
        int32_t minDailySeconds = 0;
        int32_t maxDailySeconds = 0;
    };

    explicit DailyFrom(Quest* parentQuest) : QuestAction(parentQuest)
    {
        isTriggerCondition = true;
        isAlwaysOnTriggerCondition = true;
    }

    bool Configure(const std::string& source, const TextRegex& match);
    // False without a world clock.
    bool CheckTrigger(Task& caller) override;
    SaveData_v1 Save() const { return {minDailySeconds, maxDailySeconds}; }
    void Restore(const SaveData_v1& data)
    {
        minDailySeconds = data.minDailySeconds;
        maxDailySeconds = data.maxDailySeconds;
    }

    int32_t MinDailySeconds() const { return minDailySeconds; }
    int32_t MaxDailySeconds() const { return maxDailySeconds; }
    // The window holds the time of day (seconds ignored).
    bool Holds(int32_t hour, int32_t minute) const;

private:
    int32_t minDailySeconds = 0;
    int32_t maxDailySeconds = 0;
};

} // namespace km
