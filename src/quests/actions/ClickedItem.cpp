/*
 * Ties a condition to an item and an optional message, reading the item's click state without
 * changing it.
 */
#include "quests/actions/ClickedItem.h"

#include "quests/Quest.h"
#include "quests/Task.h"
#include "quests/actions/ActionLine.h"
#include "quests/resources/Item.h"

namespace km {

bool ClickedItem::Configure(const std::string& source, const TextRegex& match)
{
    itemSymbol = ActionLine::SymbolOf(match, source, "anItem");
    id = ActionLine::MessageIdOf(match, source, parentQuest);
    return true;
}

bool ClickedItem::CheckTrigger(Task& caller)
{
    // Returning early for a set task keeps the message from popping up again on later checks.
    if (caller.IsTriggered())
        return true;
    const auto* item = dynamic_cast<const Item*>(parentQuest->GetResource(itemSymbol));
    if (!item || !item->HasPlayerClicked())
        return false;
    if (id != 0)
        parentQuest->ShowMessagePopup(id);
    return true;
}

} // namespace km
