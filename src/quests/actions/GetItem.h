#pragma once

#include "quests/actions/QuestItemActions.h"

namespace km {

// "get item _i_ [saying 1012]": the quest's item goes to the player at
// once (gold into the purse, with a HUD line); waits, logging, while the
// quest has no such item.
class GetItem : public ItemAndMessageAction<GetItem>
{
public:
    static constexpr const char* className = "GetItem";

    explicit GetItem(Quest* parentQuest) : ItemAndMessageAction(parentQuest) {}

    void Update(Task& caller) override;
};

} // namespace km
