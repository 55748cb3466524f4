#pragma once

#include "quests/actions/ActionLine.h"
#include "quests/actions/QuestAction.h"
#include "scene/Symbol.h"

#include <cstdint>

namespace km {

class Item;
class Quest;

// What the item actions share: the quest's item of a symbol, logged as
// missing (the action then tries again next tick).
struct QuestItemActions
{
    static Item* FindOrLog(Quest& quest, const Symbol& itemSymbol);
};

// The frame of an action of one quest item and one message ("anItem",
// "id"), saved as those two.
template <typename Derived>
class ItemAndMessageAction : public QuestAction<Derived>
{
public:
    struct SaveData_v1
    {
        Symbol itemSymbol;
        int32_t textId = 0;
    };

    explicit ItemAndMessageAction(Quest* parentQuest) : QuestAction<Derived>(parentQuest) {}

    bool Configure(const std::string& source, const TextRegex& match)
    {
        itemSymbol = ActionLine::SymbolOf(match, source, "anItem");
        textId = ActionLine::IntOf(match, source, "id");
        return true;
    }
    SaveData_v1 Save() const { return {itemSymbol, textId}; }
    void Restore(const SaveData_v1& data)
    {
        itemSymbol = data.itemSymbol;
        textId = data.textId;
    }

    const Symbol& ItemSymbol() const { return itemSymbol; }
    int32_t TextId() const { return textId; }

protected:
    Symbol itemSymbol;
    int32_t textId = 0;
};

} // namespace km
