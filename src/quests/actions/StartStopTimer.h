#pragma once

#include "quests/actions/QuestAction.h"
#include "scene/Symbol.h"

namespace km {

// "start timer _c_" / "stop timer _c_": starts or stops the quest's clock;
// waits (logging each tick) while the quest has no such clock.
class StartStopTimer : public QuestAction<StartStopTimer>
{
public:
    static constexpr const char* className = "StartStopTimer";
    struct SaveData_v1
    {
        bool isStartTimer = false;
        Symbol targetSymbol;
    };

    explicit StartStopTimer(Quest* parentQuest) : QuestAction(parentQuest) {}

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {isStartTimer, targetSymbol}; }
    void Restore(const SaveData_v1& data)
    {
        isStartTimer = data.isStartTimer;
        targetSymbol = data.targetSymbol;
    }

    bool IsStartTimer() const { return isStartTimer; }
    const Symbol& TargetSymbol() const { return targetSymbol; }

private:
    Symbol targetSymbol;
    bool isStartTimer = false;
};

} // namespace km
