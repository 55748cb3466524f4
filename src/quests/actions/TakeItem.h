#pragma once

#include "quests/actions/QuestAction.h"
#include "scene/Symbol.h"

#include <cstdint>

namespace km {

// "take _i_ from pc [saying 1012]": every instance of the quest's item
// leaves the player's items (unequipped where worn); a player without it
// loses nothing. Waits, logging, while the quest has no such item.
class TakeItem : public QuestAction<TakeItem>
{
public:
    static constexpr const char* className = "TakeItem";
    struct SaveData_v1
    {
        Symbol itemSymbol;
        int32_t textId = 0;
    };

    explicit TakeItem(Quest* parentQuest) : QuestAction(parentQuest) {}

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {itemSymbol, textId}; }
    void Restore(const SaveData_v1& data)
    {
        itemSymbol = data.itemSymbol;
        textId = data.textId;
    }

    const Symbol& ItemSymbol() const { return itemSymbol; }
    int32_t TextId() const { return textId; }

private:
    Symbol itemSymbol;
    int32_t textId = 0;
};

} // namespace km
