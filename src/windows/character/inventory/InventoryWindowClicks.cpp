// Where the inventory window's clicks go: the paper doll, the accessory
// slots and the two lists, by the selected action mode.
#include "windows/character/inventory/KorvanmereInventoryWindow.h"

#include "rules/items/ItemEquipTable.h"
#include "rules/player/PlayerEntity.h"
#include "scene/loot/KorvanmereLoot.h"
#include "windows/character/inventory/InventoryQuestItems.h"
#include "windows/character/inventory/PaperDoll.h"

namespace km {

// Turns clicks on the doll, the accessory slots and the two lists into showing, equipping, using
// or moving an item. Doll and accessory clicks both look up the item worn in a slot and end in
// DollItemAction, the left button with the selected mode and the right one with the mode from
// GetActionModeRightClick. List clicks get their mode from the caller and move items between
// localItems and remoteItems, telling the theft state when the container belongs to a house.
ItemPtr KorvanmereInventoryWindow::DollItemAt(Vector2 position)
{
    const uint8_t index = paperDoll->GetEquipIndex(static_cast<int32_t>(position.x), static_cast<int32_t>(position.y));
    PlayerEntity* player = GetPlayerEntity();
    // The index has to pass these checks before it is cast to a slot. A null result means a click
    // on nothing, which DollItemAction and the middle click both ignore.
    if (index == PaperDollLayout::noEquipIndex || index >= ItemEquipTable::EquipTableLength() || !player)
        return nullptr;
    return player->ItemEquipTable().GetItem(static_cast<EquipSlots>(index));
}

// The item is already worn here, so Equip and Select both take it off. With Equip selected, a left
// click unequips, while a right click arrives as Remove and does nothing.
void KorvanmereInventoryWindow::DollItemAction(const ItemPtr& item, ActionModes mode)
{
    if (!item)
        return;
    switch (mode)
    {
    case ActionModes::Info:
        ShowInfoPopup(item);
        break;
    case ActionModes::Equip:
    case ActionModes::Select:
        UnequipItem(item, true);
        break;
    case ActionModes::Use:
        UseItem(item, nullptr);
        break;
    case ActionModes::Remove:
        break;
    }
}

void KorvanmereInventoryWindow::PaperDoll_OnMouseClick(Vector2 position, ActionModes mode)
{
    PlayClick();
    DollItemAction(DollItemAt(position), mode);
}

void KorvanmereInventoryWindow::PaperDoll_OnLeftMouseClick(Vector2 position)
{
    PaperDoll_OnMouseClick(position, selectedActionMode);
}

void KorvanmereInventoryWindow::PaperDoll_OnRightMouseClick(Vector2 position)
{
    PaperDoll_OnMouseClick(position, GetActionModeRightClick());
}

void KorvanmereInventoryWindow::PaperDoll_OnMiddleMouseClick(Vector2 position)
{
    if (const ItemPtr item = DollItemAt(position))
        NextVariant(item);
}

void KorvanmereInventoryWindow::AccessoryItemsButton_OnMouseClick(int32_t slot, ActionModes mode)
{
    PlayClick();
    PlayerEntity* player = GetPlayerEntity();
    if (player)
        DollItemAction(player->ItemEquipTable().GetItem(static_cast<EquipSlots>(slot)), mode);
}

void KorvanmereInventoryWindow::AccessoryItemsButton_OnLeftMouseClick(int32_t slot)
{
    AccessoryItemsButton_OnMouseClick(slot, selectedActionMode);
}

void KorvanmereInventoryWindow::AccessoryItemsButton_OnRightMouseClick(int32_t slot)
{
    AccessoryItemsButton_OnMouseClick(slot, GetActionModeRightClick());
}

void KorvanmereInventoryWindow::LocalItemListScroller_OnItemClick(const ItemPtr& item, ActionModes mode)
{
    if (!item)
        return;
    switch (mode)
    {
    case ActionModes::Info:
        ShowInfoPopup(item);
        break;
    case ActionModes::Equip:
        // A light source is used instead of being put into an equip slot.
        if (item->IsLightSource())
        {
            UseItem(item, nullptr);
            Refresh(false);
        }
        else
            EquipItem(item);
        break;
    case ActionModes::Remove:
        // With no remote list there is nowhere to put the item, and while one item is being chosen
        // from that list nothing may be added to it.
        if (!remoteItems || chooseOne)
            return;
        // Only the wagon sets a limit: for other targets the amount is nullopt, WagonCanHoldAmount
        // is not called and its message cannot appear.
        TransferItem(item, localItems, remoteItems,
                     usingWagon ? std::optional<int32_t>(WagonCanHoldAmount(*item)) : std::nullopt, true, false, true);
        if (lootTarget && lootTarget->houseOwned)
            theft.PutIntoRemote(item.get());
        break;
    case ActionModes::Use:
        UseItem(item, localItems);
        Refresh(false);
        break;
    case ActionModes::Select:
        break;
    }
}

void KorvanmereInventoryWindow::RemoteItemListScroller_OnItemClick(const ItemPtr& item, ActionModes mode)
{
    if (!item)
        return;
    // A quest that waits for its item to be clicked sees it here, in a
    // corpse or a chest, whatever the mode.
    if (item->IsQuestItem())
        InventoryQuestItems::Clicked(*item);
    switch (mode)
    {
    case ActionModes::Info:
        ShowInfoPopup(item);
        return;
    case ActionModes::Equip:
    case ActionModes::Remove:
        // Equip and Remove both bring the item over to the player and differ only in the flag that
        // is true for Equip. CanCarryAmount runs before the transfer, so its message comes first.
        if (localItems)
            TransferItem(item, remoteItems, localItems, CanCarryAmount(*item), false, mode == ActionModes::Equip,
                         true);
        if (lootTarget && lootTarget->houseOwned)
            theft.TakenFromRemote(item);
        return;
    case ActionModes::Use:
        UseItem(item, remoteItems);
        Refresh(false);
        return;
    case ActionModes::Select:
        return;
    }
}

} // namespace km
