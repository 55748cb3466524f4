/*
 * Decides a click condition in a fixed order: set task, click, gold, message, and last the using
 * up of the click.
 */
#include "quests/actions/ClickCondition.h"

#include "quests/Task.h"
#include "rules/player/PlayerEntity.h"

namespace km {

bool ClickRule::Check(Task& caller, Quest& quest, QuestResource* resource, int32_t id, int32_t goldAmount,
                      const Symbol& taskSymbol)
{
    if (caller.IsTriggered())
        return true;
    if (!resource || !resource->HasPlayerClicked())
        return false;
    if (goldAmount > 0 && !taskSymbol.Name().empty())
    {
        // No player counts as too little gold. With 50 asked, 49 held takes nothing and 50 held
        // leaves 0.
        PlayerEntity* player = PlayerEntity::Current();
        if (!player || player->GoldPieces() < goldAmount)
        {
            quest.StartTask(taskSymbol);
            return false;
        }
        player->SetGoldPieces(player->GoldPieces() - goldAmount);
    }
    if (id != 0)
        quest.ShowMessagePopup(id);
    quest.ScheduleClickRearm(resource);
    return true;
}

} // namespace km
