#pragma once

#include "quests/actions/QuestAction.h"
#include "scene/Symbol.h"

#include <cstdint>

namespace km {

// "clicked item _i_ [say 1011 | say Name]": a trigger condition that holds
// in the tick the player clicked the quest's item. The click is not used
// up, so every task watching the item is set by it.
class ClickedItem : public QuestAction<ClickedItem>
{
public:
    static constexpr const char* className = "ClickedItem";
    struct SaveData_v1
    {
        Symbol itemSymbol;
        int32_t id = 0;
    };

    explicit ClickedItem(Quest* parentQuest) : QuestAction(parentQuest) { isTriggerCondition = true; }

    // Throws for a message name the static messages table lacks.
    bool Configure(const std::string& source, const TextRegex& match);
    bool CheckTrigger(Task& caller) override;
    SaveData_v1 Save() const { return {itemSymbol, id}; }
    void Restore(const SaveData_v1& data)
    {
        itemSymbol = data.itemSymbol;
        id = data.id;
    }

    const Symbol& ItemSymbol() const { return itemSymbol; }
    int32_t Id() const { return id; }

private:
    Symbol itemSymbol;
    int32_t id = 0;
};

} // namespace km
