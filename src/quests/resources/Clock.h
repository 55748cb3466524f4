#pragma once

#include "quests/IQuestClock.h"
#include "quests/QuestResource.h"
#include "time/KorvanmereDateTime.h"

#include <cstdint>
#include <memory>
#include <string>

namespace km {

class IQuestSite;

// A countdown in game time declared by a quest ("Clock _name_ [time]
// [time] [flag n] [range a b]"). While running it counts down by the world
// time passed since its last tick; when it runs out it sets the task of its
// own name and never runs again. Main thread only.
class Clock : public QuestResource, public IQuestClock
{
public:
    static constexpr float returnTripMultiplier = 2.5f;
    static constexpr const char* className = "Clock";

    struct SaveData_v1
    {
        // nullptr before the first start.
        std::shared_ptr<KorvanmereDateTime> lastWorldTimeSample;
        int32_t startingTimeInSeconds = 0;
        int32_t remainingTimeInSeconds = 0;
        int32_t flag = 0;
        int32_t minRange = 0;
        int32_t maxRange = 0;
        bool clockEnabled = false;
        bool clockFinished = false;
    };

    explicit Clock(Quest* quest);
    // Throws the declaration's errors (more than two time values).
    Clock(Quest* quest, const std::string& line);

    int32_t StartingTimeInSeconds() const { return startingTimeInSeconds; }
    int32_t RemainingTimeInSeconds() const { return remainingTimeInSeconds; }
    int32_t Flag() const { return flag; }
    void SetFlag(int32_t value) { flag = value; }
    int32_t MinRange() const { return minRange; }
    void SetMinRange(int32_t value) { minRange = value; }
    int32_t MaxRange() const { return maxRange; }
    void SetMaxRange(int32_t value) { maxRange = value; }
    bool Enabled() const { return clockEnabled; }
    void SetEnabled(bool value) { clockEnabled = value; }
    bool Finished() const { return clockFinished; }

    // Runs the clock (nothing once finished); a "_2<place>_" clock of no
    // time first measures the way to that place.
    void StartTimer() override;
    // Pauses; a later start resumes with the time left.
    void StopTimer() override;
    // Sets both the starting and the remaining time.
    void InitialiseTimer(int32_t seconds);

    static int32_t GetTimeInSeconds(int32_t days, int32_t hours, int32_t minutes);
    // A uniform integer from min to max inclusive.
    static int32_t FromRange(int32_t minSeconds, int32_t maxSeconds);
    // The journey to every place of the quest (2.5 times, returning).
    int32_t GetTravelTimeInSeconds(bool returnTrip);
    // The journey to one place (nullptr: the quest's first), at least a day;
    // 0 (logged) when there is no place or no such location.
    int32_t GetTravelTimeInSeconds(IQuestSite* place, bool returnTrip);
    // "days.hours:minutes" without leading zeros.
    static std::string GetTimeString(int32_t seconds);

    void SetResource(const std::string& line) override;
    bool ExpandMacro(QuestMacroHelper::MacroTypes type, std::string& text) override;
    void Tick(Quest& caller) override;
    std::any GetSaveData() override;
    void RestoreSaveData(const std::any& dataIn) override;
    std::string TypeName() const override { return className; }
    Kinds Kind() const override { return Kinds::Clock; }

private:
    std::shared_ptr<KorvanmereDateTime> lastWorldTimeSample;
    int32_t startingTimeInSeconds = 0;
    int32_t remainingTimeInSeconds = 0;
    int32_t flag = 0;
    int32_t minRange = 0;
    int32_t maxRange = 0;
    bool clockEnabled = false;
    bool clockFinished = false;
};

} // namespace km
