#pragma once

#include "quests/actions/QuestAction.h"
#include "scene/Symbol.h"

#include <cstdint>

namespace km {

// "_lamp_ used do _lit_" and "_lamp_ used saying 1011 do _lit_": a watcher
// that marks the quest's item as watched and, once the player uses it,
// shows the message, starts its task and completes.
class ItemUsedDo : public QuestAction<ItemUsedDo>
{
public:
    static constexpr const char* className = "ItemUsedDo";
    struct SaveData_v1
    {
        Symbol itemSymbol;
        Symbol taskSymbol;
        int32_t textID = 0;
    };

    explicit ItemUsedDo(Quest* parentQuest) : QuestAction(parentQuest) {}

    bool Configure(const std::string& source, const TextRegex& match);
    // Waits while the quest lacks the item.
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {itemSymbol, taskSymbol, textID}; }
    void Restore(const SaveData_v1& data)
    {
        itemSymbol = data.itemSymbol;
        taskSymbol = data.taskSymbol;
        textID = data.textID;
    }

    const Symbol& ItemSymbol() const { return itemSymbol; }
    const Symbol& TaskSymbol() const { return taskSymbol; }
    int32_t TextID() const { return textID; }

private:
    Symbol itemSymbol;
    Symbol taskSymbol;
    int32_t textID = 0;
};

} // namespace km
