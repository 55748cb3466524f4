#pragma once

#include "quests/Quest.h"
#include "quests/actions/ActionLine.h"
#include "quests/actions/QuestAction.h"
#include "scene/Symbol.h"

#include <cstdint>
#include <string>

namespace km {

// The click rule of "clicked npc" and "clicked foe": true while the task is
// set; else true in the tick the player clicked the resource, after the
// optional message, and the click is then used up so that it sets one task
// only. The gold form ("clicked _x_ and at least 50 gold otherwise do
// _poor_") takes the gold first, or starts the otherwise task and stays
// false when the player has too little.
struct ClickRule
{
    // `resource` nullptr: the quest lacks it.
    static bool Check(Task& caller, Quest& quest, QuestResource* resource, int32_t id, int32_t goldAmount,
                      const Symbol& taskSymbol);
};

// The click conditions on a quest resource of class `Resource`, whose symbol
// is the group `Derived::symbolGroup`.
template <typename Derived, typename Resource>
class ClickCondition : public QuestAction<Derived>
{
public:
    struct SaveData_v1
    {
        Symbol npcSymbol;
        int32_t id = 0;
        int32_t goldAmount = 0;
        Symbol taskSymbol;
    };

    explicit ClickCondition(Quest* parentQuest) : QuestAction<Derived>(parentQuest) { this->isTriggerCondition = true; }

    // Throws for a message name the static messages table lacks.
    bool Configure(const std::string& source, const TextRegex& match)
    {
        npcSymbol = ActionLine::SymbolOf(match, source, Derived::symbolGroup);
        id = ActionLine::MessageIdOf(match, source, this->parentQuest);
        goldAmount = ActionLine::IntOf(match, source, "goldAmount");
        taskSymbol = ActionLine::SymbolOf(match, source, "taskName");
        return true;
    }
    bool CheckTrigger(Task& caller) override
    {
        return ClickRule::Check(caller, *this->parentQuest,
                                dynamic_cast<Resource*>(this->parentQuest->GetResource(npcSymbol)), id, goldAmount,
                                taskSymbol);
    }
    SaveData_v1 Save() const { return {npcSymbol, id, goldAmount, taskSymbol}; }
    void Restore(const SaveData_v1& data)
    {
        npcSymbol = data.npcSymbol;
        id = data.id;
        goldAmount = data.goldAmount;
        taskSymbol = data.taskSymbol;
    }

    const Symbol& NpcSymbol() const { return npcSymbol; }
    int32_t Id() const { return id; }
    int32_t GoldAmount() const { return goldAmount; }
    const Symbol& TaskSymbol() const { return taskSymbol; }

private:
    Symbol npcSymbol;
    int32_t id = 0;
    int32_t goldAmount = 0;
    Symbol taskSymbol;
};

} // namespace km
