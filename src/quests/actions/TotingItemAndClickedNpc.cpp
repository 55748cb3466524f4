/*
 * A click condition with side effects: when the player clicks the person while holding the item,
 * it shows the message, takes the item and reports true.
 */
#include "quests/actions/TotingItemAndClickedNpc.h"

#include "quests/Quest.h"
#include "quests/Task.h"
#include "quests/actions/ActionLine.h"
#include "quests/resources/Item.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"

namespace km {

bool TotingItemAndClickedNpc::Configure(const std::string& source, const TextRegex& match)
{
    itemSymbol = ActionLine::SymbolOf(match, source, "anItem");
    npcSymbol = ActionLine::SymbolOf(match, source, "anNPC");
    id = ActionLine::MessageIdOf(match, source, parentQuest);
    return true;
}

bool TotingItemAndClickedNpc::CheckTrigger(Task& caller)
{
    // Once the task is triggered the checks must not run again: the item is already gone, so they
    // would turn the condition false.
    if (caller.IsTriggered())
        return true;
    QuestResource* person = parentQuest->GetResource(npcSymbol);
    auto* item = dynamic_cast<Item*>(parentQuest->GetResource(itemSymbol));
    if (!person || person->Kind() != IQuestResource::Kinds::Person || !item)
        return false;
    PlayerEntity* player = PlayerEntity::Current();
    if (!person->HasPlayerClicked() || !player || !player->Items().Contains(parentQuest->UID(), itemSymbol))
        return false;
    // Reached only when click and item are both there; a click without the item schedules no rearm
    // here.
    parentQuest->ScheduleClickRearm(person);
    if (id != 0)
        parentQuest->ShowMessagePopup(id);
    player->ReleaseQuestItemForReoffer(parentQuest->UID(), item->KorvanmereCoreItem().get(), false);
    return true;
}

} // namespace km
