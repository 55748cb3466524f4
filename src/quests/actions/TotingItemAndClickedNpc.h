#pragma once

#include "quests/actions/QuestAction.h"
#include "scene/Symbol.h"

#include <cstdint>

namespace km {

// "toting _item_ and _person_ clicked [saying 1016|saying name]": holds when
// the player clicks the person while carrying the quest item, which the
// person then takes (with the message, when the quest has it).
class TotingItemAndClickedNpc : public QuestAction<TotingItemAndClickedNpc>
{
public:
    static constexpr const char* className = "TotingItemAndClickedNpc";
    struct SaveData_v1
    {
        Symbol itemSymbol;
        Symbol npcSymbol;
        int32_t id = 0;
    };

    explicit TotingItemAndClickedNpc(Quest* parentQuest) : QuestAction(parentQuest) { isTriggerCondition = true; }

    // An unknown message name throws.
    bool Configure(const std::string& source, const TextRegex& match);
    bool CheckTrigger(Task& caller) override;
    SaveData_v1 Save() const { return {itemSymbol, npcSymbol, id}; }
    void Restore(const SaveData_v1& data)
    {
        itemSymbol = data.itemSymbol;
        npcSymbol = data.npcSymbol;
        id = data.id;
    }

    const Symbol& ItemSymbol() const { return itemSymbol; }
    const Symbol& NpcSymbol() const { return npcSymbol; }
    int32_t Id() const { return id; }

private:
    Symbol itemSymbol;
    Symbol npcSymbol;
    int32_t id = 0;
};

} // namespace km
