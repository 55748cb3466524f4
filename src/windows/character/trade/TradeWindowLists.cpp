// The trade window's two lists: what each mode lets through, and what a
// click on either side moves.
#include "windows/character/trade/KorvanmereTradeWindow.h"

#include "rules/items/ItemHelper.h"
#include "rules/player/PlayerEntity.h"
#include "text/TextManager.h"
#include "ui/root/KorvanmereUI.h"
#include "windows/character/inventory/PaperDoll.h"

#include <algorithm>

namespace km {

namespace {

std::string InternalText(const char* key)
{
    return TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false);
}

} // namespace

// Rebuilds the local list from scratch. Equipped items are left out, and the item group test
// applies only to Sell, the enchantment test only to SellMagic; the other modes let the rest
// through.
void KorvanmereTradeWindow::FilterLocalItems()
{
    localItemsFiltered.clear();
    // Goods picked for buying are listed ahead of the player's own. This runs before the
    // localItems check, so the basket shows even without a local collection. The wagon view leaves
    // it out.
    if (windowMode == WindowModes::Buy && !usingWagon)
        for (int32_t i = 0; i < basketItems.Count(); ++i)
            if (const ItemPtr item = basketItems.GetItemAt(i); item && !item->IsEquipped())
                AddLocalItem(item);
    if (!localItems)
        return;
    for (int32_t i = 0; i < localItems->Count(); ++i)
    {
        const ItemPtr item = localItems->GetItemAt(i);
        if (!item || item->IsEquipped())
            continue;
        bool passes = true;
        if (windowMode == WindowModes::Sell)
            passes = std::find(itemTypesAccepted.begin(), itemTypesAccepted.end(), item->ItemGroup()) !=
                     itemTypesAccepted.end();
        else if (windowMode == WindowModes::SellMagic)
            passes = item->IsEnchanted();
        if (passes)
            AddLocalItem(item);
    }
}

// Repair needs its own filter because items left at another shop must not appear on this counter.
void KorvanmereTradeWindow::FilterRemoteItems()
{
    if (windowMode == WindowModes::Repair)
        FilterRepairCounter();
    else
        KorvanmereInventoryWindow::FilterRemoteItems();
}

// Info opens the popup in every mode, Select and Remove act according to the window mode, and
// other actions are ignored.
void KorvanmereTradeWindow::LocalItemListScroller_OnItemClick(const ItemPtr& item, ActionModes mode)
{
    if (!item)
        return;
    if (mode == ActionModes::Info)
    {
        ShowInfoPopup(item);
        return;
    }
    if (mode != ActionModes::Select && mode != ActionModes::Remove)
        return;
    PlayerEntity* player = GetPlayerEntity();
    switch (windowMode)
    {
    case WindowModes::Buy:
        // While the wagon is open the local list is the wagon's, so a click moves the item from
        // there to the player. Otherwise Select equips the item, and Remove puts it back on the
        // shelf, but only if it came from the basket; the player's own goods stay put.
        if (usingWagon)
        {
            if (player)
                TransferItem(item, localItems, &player->Items(), CanCarryAmount(*item), false, !item->IsAStack());
        }
        else if (mode == ActionModes::Select)
            EquipItem(item);
        else if (basketItems.Contains(item.get()))
            TransferItem(item, &basketItems, remoteItems);
        return;
    case WindowModes::Repair:
        PutOnCounter(item);
        return;
    case WindowModes::Identify:
        // A known item is turned away from the paid service, but the spell accepts it, and
        // IdentifyBySpell then counts it without a roll.
        if (item->IsIdentified() && !usingIdentifySpell)
        {
            KorvanmereUI::MessageBox(InternalText("doesntNeedIdentify"));
            return;
        }
        TransferItem(item, localItems, remoteItems);
        return;
    case WindowModes::Sell:
    case WindowModes::SellMagic:
        // The cart cannot be sold from under a loaded wagon.
        if (player && item->IsOfTemplate(ItemGroups::Transportation, smallCartTemplateIndex) &&
            player->Items().Contains(item.get()) && player->WagonItems().Count() > 0)
            return;
        if (remoteItems)
            TransferItem(item, localItems, remoteItems);
        return;
    case WindowModes::Inventory:
        if (remoteItems)
            TransferItem(item, localItems, remoteItems);
        return;
    }
}

// The mirror of the local click: Buy moves shelf goods into the basket, Repair goes through the
// counter's own rules, and the remaining modes hand the item back to the local side.
void KorvanmereTradeWindow::RemoteItemListScroller_OnItemClick(const ItemPtr& item, ActionModes mode)
{
    if (!item)
        return;
    if (mode == ActionModes::Info)
    {
        ShowInfoPopup(item);
        return;
    }
    if (mode != ActionModes::Select && mode != ActionModes::Remove)
        return;
    switch (windowMode)
    {
    case WindowModes::Repair:
        TakeFromCounter(item);
        return;
    case WindowModes::Buy:
        TransferItem(item, remoteItems, &basketItems, CanCarryAmount(*item), false,
                     mode == ActionModes::Select && !item->IsAStack());
        return;
    default:
        ReturnToLocal(item);
        return;
    }
}

// Gives one clicked item back to whichever collection is local, the player's or the wagon's, each
// with its own capacity check. The wagon can refuse, in which case the item stays in the remote
// list; CollectFromCounter depends on being able to detect that.
void KorvanmereTradeWindow::ReturnToLocal(const ItemPtr& item)
{
    if (!usingWagon)
    {
        TransferItem(item, remoteItems, localItems, CanCarryAmount(*item));
        return;
    }
    PlayerEntity* player = GetPlayerEntity();
    const int32_t canHold = WagonCanHoldAmount(*item);
    if (canHold <= 0 && player)
    {
        KorvanmereUI::MessageBox(InternalText("cannotHoldAnymore"));
        return;
    }
    TransferItem(item, remoteItems, localItems, canHold, true);
}

// Undoes the current selection without a trade. Repair leaves paid work on the counter, Buy
// returns the basket to the shelves, and the other modes return what was offered to the local
// side.
void KorvanmereTradeWindow::ClearSelectedItems()
{
    PlayerEntity* player = GetPlayerEntity();
    switch (windowMode)
    {
    case WindowModes::Repair:
        ClearCounter();
        return;
    case WindowModes::Buy: {
        bool unequipped = false;
        // Basket goods can be worn for a try-on, so they have to come off before they return to
        // the shelf. The paper doll is refreshed once after the loop and not for each item.
        for (int32_t i = 0; i < basketItems.Count(); ++i)
            if (const ItemPtr item = basketItems.GetItemAt(i); item && item->IsEquipped())
            {
                UnequipItem(item, false);
                unequipped = true;
            }
        if (unequipped && paperDoll)
            paperDoll->Refresh(player);
        if (remoteItems)
            remoteItems->TransferAll(&basketItems);
        return;
    }
    default:
        if (!remoteItems || !localItems)
            return;
        // Transportation items go to the player and not into the wagon with the rest. The loop
        // runs backwards because each transfer takes an entry out of remoteItems, which would
        // shift the entries still to be visited.
        if (usingWagon && player)
            for (int32_t i = remoteItems->Count() - 1; i >= 0; --i)
                if (const ItemPtr item = remoteItems->GetItemAt(i);
                    item && item->ItemGroup() == ItemGroups::Transportation)
                    player->Items().Transfer(item, remoteItems);
        // Takes whatever the loop above has left in the remote list.
        localItems->TransferAll(remoteItems);
        return;
    }
}

} // namespace km
