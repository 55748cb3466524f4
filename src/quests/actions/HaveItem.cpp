/*
 * Polls the player's items for one quest item and starts a task for as long as it is found; the
 * symbol is resolved again on each update.
 */
#include "quests/actions/HaveItem.h"

#include "quests/Quest.h"
#include "quests/actions/ActionLine.h"
#include "quests/resources/Item.h"
#include "rules/player/PlayerEntity.h"

#include <stdexcept>

namespace km {

bool HaveItem::Configure(const std::string& source, const TextRegex& match)
{
    targetItem = ActionLine::SymbolOf(match, source, "targetItem");
    targetTask = ActionLine::SymbolOf(match, source, "targetTask");
    return true;
}

void HaveItem::Update(Task& /*caller*/)
{
    const auto* item = dynamic_cast<const Item*>(parentQuest->GetResource(targetItem));
    if (!item)
    {
        // Marked complete first, because nothing after the throw runs.
        SetComplete();
        throw std::runtime_error("Could not find Item resource symbol " + targetItem.Name());
    }
    const PlayerEntity* player = PlayerEntity::Current();
    // An item resource without a KorvanmereCoreItem() counts as not carried, as does a missing
    // player.
    if (player && item->KorvanmereCoreItem() && player->Items().Contains(item->KorvanmereCoreItem().get()))
        parentQuest->StartTask(targetTask);
}

} // namespace km
