#pragma once

#include "quests/actions/QuestItemActions.h"

namespace km {

// "take _i_ from pc [saying 1012]": every instance of the quest's item
// leaves the player's items (unequipped where worn); a player without it
// loses nothing. Waits, logging, while the quest has no such item.
class TakeItem : public ItemAndMessageAction<TakeItem>
{
public:
    static constexpr const char* className = "TakeItem";

    explicit TakeItem(Quest* parentQuest) : ItemAndMessageAction(parentQuest) {}

    void Update(Task& caller) override;
};

} // namespace km
