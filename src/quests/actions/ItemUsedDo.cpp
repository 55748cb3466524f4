/*
 * Watches one quest item from update to update and reacts to its first reported use, then stops
 * watching and completes.
 */
#include "quests/actions/ItemUsedDo.h"

#include "quests/Quest.h"
#include "quests/actions/ActionLine.h"
#include "quests/resources/Item.h"

namespace km {

bool ItemUsedDo::Configure(const std::string& source, const TextRegex& match)
{
    itemSymbol = ActionLine::SymbolOf(match, source, "anItem");
    taskSymbol = ActionLine::SymbolOf(match, source, "aTask");
    textID = ActionLine::IntOf(match, source, "textID");
    return true;
}

void ItemUsedDo::Update(Task& /*caller*/)
{
    auto* item = dynamic_cast<Item*>(parentQuest->GetResource(itemSymbol));
    if (!item)
        return;
    // Set on each waiting update, before the click is read, so the mark needs no place in the save
    // data.
    item->SetActionWatching(true);
    if (!item->UseClicked())
        return;
    if (textID != 0)
        parentQuest->ShowMessagePopup(textID);
    parentQuest->StartTask(taskSymbol);
    item->SetActionWatching(false);
    SetComplete();
}

} // namespace km
