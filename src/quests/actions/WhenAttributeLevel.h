#pragma once

#include "classic_data/tables/KMCareer.h"
#include "quests/actions/QuestAction.h"

#include <cstdint>

namespace km {

// "when attribute Strength is at least 60": a trigger condition on the
// player's live value of the attribute. The name is spelled exactly.
class WhenAttributeLevel : public QuestAction<WhenAttributeLevel>
{
public:
    static constexpr const char* className = "WhenAttributeLevel";
    struct SaveData_v1
    {
        KMCareer::Stats attribute = KMCareer::Stats::None;
        int32_t minAttributeValue = 0;
    };

    explicit WhenAttributeLevel(Quest* parentQuest) : QuestAction(parentQuest) { isTriggerCondition = true; }

    // Throws for a name that is no attribute.
    bool Configure(const std::string& source, const TextRegex& match);
    // False without a player.
    bool CheckTrigger(Task& caller) override;
    SaveData_v1 Save() const { return {attribute, minAttributeValue}; }
    void Restore(const SaveData_v1& data)
    {
        attribute = data.attribute;
        minAttributeValue = data.minAttributeValue;
    }

    KMCareer::Stats Attribute() const { return attribute; }
    int32_t MinAttributeValue() const { return minAttributeValue; }

private:
    KMCareer::Stats attribute = KMCareer::Stats::None;
    int32_t minAttributeValue = 0;
};

} // namespace km
