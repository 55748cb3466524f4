/*
 * Switches the item's drop permission by where the player is, and reports true once the item has
 * been dropped at the place.
 */
#include "quests/actions/DroppedItemAtPlace.h"

#include "quests/Quest.h"
#include "quests/Task.h"
#include "quests/actions/ActionLine.h"
#include "quests/resources/Item.h"
#include "quests/resources/Place.h"

namespace km {

bool DroppedItemAtPlace::Configure(const std::string& source, const TextRegex& match)
{
    itemSymbol = ActionLine::SymbolOf(match, source, "anItem");
    placeSymbol = ActionLine::SymbolOf(match, source, "aPlace");
    textId = ActionLine::IntOf(match, source, "id");
    return true;
}

bool DroppedItemAtPlace::CheckTrigger(Task& caller)
{
    // Once the task is triggered the answer stays true, and the item's drop permission is no
    // longer touched here.
    if (caller.IsTriggered())
        return true;
    auto* item = dynamic_cast<Item*>(parentQuest->GetResource(itemSymbol));
    const auto* place = dynamic_cast<const Place*>(parentQuest->GetResource(placeSymbol));
    if (!item || !place)
        return false;
    item->SetActionWatching(true);
    if (!place->IsPlayerHere())
    {
        // Withdrawn on each check away from the place, so a permission granted there does not
        // outlast the visit.
        item->SetAllowDrop(false);
        return false;
    }
    item->SetAllowDrop(true);
    if (!item->PlayerDropped())
        return false;
    // A textId of 0 means no message. textShown is part of the save data, so a restored action
    // does not repeat the popup.
    if (textId != 0 && !textShown)
    {
        parentQuest->ShowMessagePopup(textId);
        textShown = true;
    }
    SetComplete();
    return true;
}

} // namespace km
