#pragma once

#include "quests/actions/QuestAction.h"

#include <cstdint>
#include <string>

namespace km {

// "when repute with LordKharne is at least 30": an always-on condition on
// the player's reputation with an individual of the "Quests-Factions"
// table. A name the table lacks gives faction -1, which never holds.
class WhenReputeWith : public QuestAction<WhenReputeWith>
{
public:
    static constexpr const char* className = "WhenReputeWith";
    // The faction type of a named individual.
    static constexpr int32_t individualFactionType = 4;
    struct SaveData_v1
    {
        std::string npcName;
        int32_t npcFactionID = -1;
        int32_t minRepValue = 0;
    };

    explicit WhenReputeWith(Quest* parentQuest) : QuestAction(parentQuest)
    {
        isTriggerCondition = true;
        isAlwaysOnTriggerCondition = true;
    }

    // Throws when the name's faction is not an individual.
    bool Configure(const std::string& source, const TextRegex& match);
    // False without a player.
    bool CheckTrigger(Task& caller) override;
    SaveData_v1 Save() const { return {npcName, npcFactionID, minRepValue}; }
    void Restore(const SaveData_v1& data)
    {
        npcName = data.npcName;
        npcFactionID = data.npcFactionID;
        minRepValue = data.minRepValue;
    }

    // The faction id of an individual's name (-1, logged, for a name the
    // table lacks); throws "{className}: NPC {0} with FactionID {1} is not
    // an individual NPC" for a faction of another type.
    static int32_t IndividualFactionID(const Quest* quest, const std::string& name, const char* className);

    const std::string& NpcName() const { return npcName; }
    int32_t NpcFactionID() const { return npcFactionID; }
    int32_t MinRepValue() const { return minRepValue; }

private:
    std::string npcName;
    int32_t npcFactionID = -1;
    int32_t minRepValue = 0;
};

} // namespace km
