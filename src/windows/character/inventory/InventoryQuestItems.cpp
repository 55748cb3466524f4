/*
 * Leads from an inventory item to the quest resource behind it and passes the player's uses,
 * clicks and moves on to that resource. The quest is looked up first, by UID, then the resource
 * within it, by symbol, and either lookup can come back empty. Nothing is kept here between calls;
 * the flags are set on the resource itself.
 */
#include "windows/character/inventory/InventoryQuestItems.h"

#include "engine/Log.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/resources/Item.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "ui/root/KorvanmereUI.h"

namespace km {

namespace {

Quest* QuestOf(const KorvanmereCoreItem& item)
{
    QuestMachine* machine = QuestMachine::HasInstance() ? QuestMachine::Instance() : nullptr;
    return machine ? machine->GetQuest(item.QuestUID()) : nullptr;
}

Item* ItemOf(Quest& quest, const KorvanmereCoreItem& item)
{
    // The cast also gives nullptr when the symbol names a resource that is not an Item.
    return item.QuestItemSymbol() ? dynamic_cast<Item*>(quest.GetResource(*item.QuestItemSymbol())) : nullptr;
}

} // namespace

Item* InventoryQuestItems::GetQuestItem(const KorvanmereCoreItem& item)
{
    Quest* quest = QuestOf(item);
    if (!quest)
    {
        Log::Error("KorvanmereCoreItem references a QuestUID that could not be found.");
        return nullptr;
    }
    Item* resource = ItemOf(*quest, item);
    if (!resource)
        Log::Error("KorvanmereCoreItem references a QuestItemSymbol that could not be found.");
    return resource;
}

std::optional<bool> InventoryQuestItems::AllowsDrop(const KorvanmereCoreItem& item)
{
    const Item* resource = GetQuestItem(item);
    if (!resource)
        return std::nullopt;
    return resource->AllowDrop();
}

std::optional<bool> InventoryQuestItems::Use(KorvanmereCoreItem& item)
{
    Quest* quest = QuestOf(item);
    if (!quest)
        return std::nullopt;
    Item* resource = ItemOf(*quest, item);
    // False, not none: UseItem ends the use on none but goes on with the ordinary use on false.
    if (!resource)
        return false;
    // Taken once only; with UseClicked already set a later use falls through to the message.
    if (!resource->UseClicked() && resource->ActionWatching())
    {
        resource->SetUseClicked(true);
        // A parchment or clothes go on to be read or worn.
        if (!item.IsParchment() && !item.IsClothing())
        {
            if (KorvanmereUI* root = KorvanmereUI::Current())
                root->PopToHUD();
            return true;
        }
    }
    // Both 0 and -1 stand for no message.
    if (resource->UsedMessageID() != 0 && resource->UsedMessageID() != -1)
        quest->ShowMessagePopup(resource->UsedMessageID(), true, false);
    return false;
}

void InventoryQuestItems::Clicked(const KorvanmereCoreItem& item)
{
    Quest* quest = QuestOf(item);
    if (Item* resource = quest ? ItemOf(*quest, item) : nullptr)
        resource->SetPlayerClicked();
}

void InventoryQuestItems::Moved(KorvanmereCoreItem& item, bool fromPlayer, bool toWagon)
{
    Quest* quest = QuestOf(item);
    Item* resource = quest ? ItemOf(*quest, item) : nullptr;
    if (!resource)
        return;
    // The player's own item going into the wagon, or one that may not be dropped, matches neither
    // branch and keeps its flag.
    if (resource->AllowDrop() && fromPlayer && !toWagon)
        resource->SetPlayerDropped(true);
    else if (!fromPlayer)
        resource->SetPlayerDropped(false);
    if (resource->MadePermanent())
        item.MakePermanent();
}

} // namespace km
