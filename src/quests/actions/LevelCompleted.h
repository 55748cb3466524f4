#pragma once

#include "quests/actions/QuestAction.h"

#include <cstdint>

namespace km {

// "level 5 completed": a trigger condition that holds once the player has
// reached that level.
class LevelCompleted : public QuestAction<LevelCompleted>
{
public:
    static constexpr const char* className = "LevelCompleted";
    struct SaveData_v1
    {
        int32_t minLevelValue = 0;
    };

    explicit LevelCompleted(Quest* parentQuest) : QuestAction(parentQuest) { isTriggerCondition = true; }

    bool Configure(const std::string& source, const TextRegex& match);
    // False without a player.
    bool CheckTrigger(Task& caller) override;
    SaveData_v1 Save() const { return {minLevelValue}; }
    void Restore(const SaveData_v1& data) { minLevelValue = data.minLevelValue; }

    int32_t MinLevelValue() const { return minLevelValue; }

private:
    int32_t minLevelValue = 0;
};

} // namespace km
