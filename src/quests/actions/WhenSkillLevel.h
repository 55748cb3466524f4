#pragma once

#include "classic_data/tables/KMCareer.h"
#include "quests/actions/QuestAction.h"

#include <cstdint>

namespace km {

// "when skill Lockpicking is at least 40": a trigger condition on the
// player's live skill value. The name is spelled exactly.
class WhenSkillLevel : public QuestAction<WhenSkillLevel>
{
public:
    static constexpr const char* className = "WhenSkillLevel";
    struct SaveData_v1
    {
        int32_t minSkillValue = 0;
        // The skill's number.
        int32_t skill = -1;
    };

    explicit WhenSkillLevel(Quest* parentQuest) : QuestAction(parentQuest) { isTriggerCondition = true; }

    // Throws for a name that is no skill.
    bool Configure(const std::string& source, const TextRegex& match);
    // False without a player.
    bool CheckTrigger(Task& caller) override;
    SaveData_v1 Save() const { return {minSkillValue, static_cast<int32_t>(skill)}; }
    void Restore(const SaveData_v1& data)
    {
        minSkillValue = data.minSkillValue;
        skill = static_cast<KMCareer::Skills>(data.skill);
    }

    KMCareer::Skills Skill() const { return skill; }
    int32_t MinSkillValue() const { return minSkillValue; }

private:
    KMCareer::Skills skill = KMCareer::Skills::None;
    int32_t minSkillValue = 0;
};

} // namespace km
