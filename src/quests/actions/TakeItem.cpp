/*
 * Takes a quest item from the current player, then shows the optional message and completes.
 */
#include "quests/actions/TakeItem.h"

#include "quests/Quest.h"
#include "quests/actions/QuestItemActions.h"
#include "quests/resources/Item.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"

namespace km {

void TakeItem::Update(Task& /*caller*/)
{
    Item* item = QuestItemActions::FindOrLog(*parentQuest, itemSymbol);
    // The action stays pending until the item resource exists.
    if (!item)
        return;
    // Without a player only the release is skipped; message and completion still follow.
    if (PlayerEntity* player = PlayerEntity::Current())
        player->ReleaseQuestItemForReoffer(parentQuest->UID(), item->KorvanmereCoreItem().get(), false);
    if (textId != 0)
        parentQuest->ShowMessagePopup(textId);
    SetComplete();
}

} // namespace km
