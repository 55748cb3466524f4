/*
 * Hands a quest item to the player in one update: gold is added to the purse as a number, other
 * items go to the front of the player's collection. It also holds the item lookup declared in
 * QuestItemActions.
 */
#include "quests/actions/GetItem.h"

#include "engine/Log.h"
#include "quests/Quest.h"
#include "quests/actions/QuestItemActions.h"
#include "quests/resources/Item.h"
#include "rules/items/ItemEnums.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "text/TextManager.h"
#include "ui/root/KorvanmereUI.h"

namespace km {

Item* QuestItemActions::FindOrLog(Quest& quest, const Symbol& itemSymbol)
{
    // The cast also fails for a resource of another kind, so a symbol that names a person logs the
    // same error as an unknown one.
    auto* item = dynamic_cast<Item*>(quest.GetResource(itemSymbol));
    if (!item)
        Log::Error("Could not find Item resource symbol " + itemSymbol.Name());
    return item;
}

void GetItem::Update(Task& /*caller*/)
{
    Item* item = QuestItemActions::FindOrLog(*parentQuest, itemSymbol);
    // Returns without completing, so the lookup and its log entry repeat on later updates until
    // the item exists.
    if (!item)
        return;
    const std::shared_ptr<KorvanmereCoreItem>& given = item->KorvanmereCoreItem();
    if (PlayerEntity* player = PlayerEntity::Current(); player && given)
    {
        // Never twice in the player's items.
        player->ReleaseQuestItemForReoffer(parentQuest->UID(), given.get(), false);
        // Gold never enters the item collection: a purse of 100 and a stack of 50 give 150.
        if (given->IsOfTemplate(ItemGroups::Currency, static_cast<int32_t>(Currency::Gold_pieces)))
        {
            player->SetGoldPieces(player->GoldPieces() + given->stackCount);
            std::string line = TextManager::Instance()->GetLocalizedText("youReceiveGoldPieces",
                                                                         TextCollections::Internal, false);
            // The two characters of the first "%s" give way to the amount; a text without the
            // marker is shown unchanged.
            if (const size_t at = line.find("%s"); at != std::string::npos)
                line.replace(at, 2, std::to_string(given->stackCount));
            KorvanmereUI::AddHUDText(line);
        }
        else
            player->Items().AddItem(given, ItemCollection::AddPosition::Front);
    }
    if (textId != 0)
        parentQuest->ShowMessagePopup(textId);
    SetComplete();
}

} // namespace km
