#pragma once

#include "scene/Symbol.h"

namespace km {

class Item;
class Quest;

// What the item actions share: the quest's item of a symbol, logged as
// missing (the action then tries again next tick).
struct QuestItemActions
{
    static Item* FindOrLog(Quest& quest, const Symbol& itemSymbol);
};

} // namespace km
