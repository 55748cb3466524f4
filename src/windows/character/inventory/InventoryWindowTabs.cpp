// The inventory window's tabs, action modes, list filters and item colours.
#include "windows/character/inventory/KorvanmereInventoryWindow.h"

#include "engine/render/Texture2D.h"
#include "rules/player/PlayerEntity.h"
#include "ui/elements/Button.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "windows/character/elements/ItemListScroller.h"
#include "windows/character/inventory/PaperDoll.h"

namespace km {

namespace {

// Keeps the selected tab and action mode, and builds the lists the window shows. Selecting a tab
// filters the local items again through FilterLocalItems and AddLocalItem, while the remote list
// ignores the tab. Refresh rebuilds both lists along with the icons, and is the call to make after
// items have moved. Item backgrounds and the coin animation over the remote list are decided here
// as well.
bool IsWeaponOrArmor(const KorvanmereCoreItem& item)
{
    return item.ItemGroup() == ItemGroups::Armor || item.ItemGroup() == ItemGroups::Weapons;
}

void Show(Button* button, const std::shared_ptr<Texture2D>& texture)
{
    // A button that does not exist is skipped, so a tab or mode can be selected without it.
    if (button)
        button->SetBackgroundTexture(texture);
}

} // namespace

void KorvanmereInventoryWindow::SelectTabPage(TabPages tab)
{
    selectedTabPage = tab;
    Show(weaponsAndArmorButton.get(), tab == TabPages::WeaponsAndArmor ? weaponsAndArmorTextures.selected
                                                                       : weaponsAndArmorTextures.unselected);
    Show(magicItemsButton.get(),
         tab == TabPages::MagicItems ? magicItemsTextures.selected : magicItemsTextures.unselected);
    Show(clothingAndMiscButton.get(), tab == TabPages::ClothingAndMisc ? clothingAndMiscTextures.selected
                                                                       : clothingAndMiscTextures.unselected);
    Show(ingredientsButton.get(),
         tab == TabPages::Ingredients ? ingredientsTextures.selected : ingredientsTextures.unselected);
    if (itemInfoPanelLabel)
        itemInfoPanelLabel->SetText(std::vector<TextFile::Token>{});
    // Only the local list depends on the tab. selectedTabPage has to be set by now, because
    // AddLocalItem reads it.
    if (localItemListScroller)
    {
        localItemListScroller->ResetScroll();
        FilterLocalItems();
        localItemListScroller->SetItems(localItemsFiltered);
    }
}

void KorvanmereInventoryWindow::SelectActionMode(ActionModes mode)
{
    selectedActionMode = mode;
    Show(infoButton.get(), mode == ActionModes::Info ? infoTextures.selected : infoTextures.unselected);
    Show(equipButton.get(), mode == ActionModes::Equip ? equipTextures.selected : equipTextures.unselected);
    Show(removeButton.get(), mode == ActionModes::Remove ? removeTextures.selected : removeTextures.unselected);
    Show(useButton.get(), mode == ActionModes::Use ? useTextures.selected : useTextures.unselected);
}

KorvanmereInventoryWindow::ActionModes KorvanmereInventoryWindow::GetActionModeRightClick()
{
    // Equip and Remove trade places, so the right button does the opposite of the left. Info and
    // Use are the same on both buttons.
    switch (selectedActionMode)
    {
    case ActionModes::Equip:
        return ActionModes::Remove;
    case ActionModes::Remove:
        return ActionModes::Equip;
    case ActionModes::Select:
        return ActionModes::Remove;
    default:
        return selectedActionMode;
    }
}

// Enchantment decides first: an enchanted sword is listed under MagicItems alone, a plain one
// under WeaponsAndArmor. The spellbook counts as magic even without an enchantment, and is kept
// out of ClothingAndMisc for that reason. The item must not be null, which FilterLocalItems sees
// to.
void KorvanmereInventoryWindow::AddLocalItem(const ItemPtr& item)
{
    const bool enchanted = item->IsEnchanted();
    const bool spellbook = item->TemplateIndex() == spellbookTemplateIndex;
    bool passes = false;
    switch (selectedTabPage)
    {
    case TabPages::WeaponsAndArmor:
        passes = IsWeaponOrArmor(*item) && !enchanted;
        break;
    case TabPages::MagicItems:
        passes = enchanted || spellbook;
        break;
    case TabPages::ClothingAndMisc:
        passes = !IsWeaponOrArmor(*item) && !enchanted && !item->IsIngredient() && !spellbook;
        break;
    case TabPages::Ingredients:
        passes = item->IsIngredient() && !enchanted;
        break;
    }
    if (passes)
        localItemsFiltered.push_back(item);
}

void KorvanmereInventoryWindow::FilterLocalItems()
{
    localItemsFiltered.clear();
    if (!localItems)
        return;
    for (size_t i = 0; i < static_cast<size_t>(localItems->Count()); ++i)
    {
        const ItemPtr item = localItems->GetItemAt(static_cast<int32_t>(i));
        // Worn items are left out; they are reached through the doll and the accessory slots.
        if (item && !item->IsEquipped())
            AddLocalItem(item);
    }
}

void KorvanmereInventoryWindow::FilterRemoteItems()
{
    remoteItemsFiltered.clear();
    if (!remoteItems)
        return;
    // Neither the tab nor the equipped state matters here: whatever the container holds is listed,
    // apart from null entries.
    for (size_t i = 0; i < static_cast<size_t>(remoteItems->Count()); ++i)
        if (const ItemPtr item = remoteItems->GetItemAt(static_cast<int32_t>(i)))
            remoteItemsFiltered.push_back(item);
}

Color KorvanmereInventoryWindow::ItemBackgroundColourHandler(const ItemPtr& item)
{
    if (!item)
        return Color(0.0f, 0.0f, 0.0f, 0.0f);
    // The first match wins, so a quest item that is also the lit light source gets the quest
    // colour.
    if (item->IsQuestItem())
        return questItemBackgroundColor;
    if (PlayerEntity* player = GetPlayerEntity(); player && player->LightSource() == item)
        return lightSourceBackgroundColor;
    if (item->IsSummoned())
        return summonedItemBackgroundColor;
    return Color(0.0f, 0.0f, 0.0f, 0.0f);
}

void KorvanmereInventoryWindow::SetRemoteItemsAnimation()
{
    if (!remoteItemListScroller)
        return;
    // The wagon shows no coins even during shelf stealing, so this has to run again whenever
    // usingWagon changes, as ShowWagon does.
    if (theft.ShopShelfStealing() && !usingWagon)
    {
        remoteItemListScroller->SetBackgroundAnimationHandler(
            [this](const ItemPtr&) { return coinsAnimation; });
        remoteItemListScroller->SetBackgroundAnimationDelay(coinsAnimationDelay);
    }
    else
        remoteItemListScroller->SetBackgroundAnimationHandler(nullptr);
}

void KorvanmereInventoryWindow::Refresh(bool refreshPaperDoll)
{
    // The scrollers below are used without a null check, so nothing happens before setup.
    if (!IsSetup())
        return;
    // Both filters have to run before SetItems, which would otherwise show the lists from before
    // the change.
    FilterLocalItems();
    FilterRemoteItems();
    localItemListScroller->SetItems(localItemsFiltered);
    remoteItemListScroller->SetItems(remoteItemsFiltered);
    UpdateAccessoryItemsDisplay();
    UpdateLocalTargetIcon();
    UpdateRemoteTargetIcon();
    // The doll is redrawn only on request; callers that changed just the lists pass false.
    if (refreshPaperDoll && paperDoll)
        paperDoll->Refresh(GetPlayerEntity());
}

float KorvanmereInventoryWindow::GetCarriedWeight()
{
    PlayerEntity* player = GetPlayerEntity();
    return player ? player->CarriedWeight() : 0.0f;
}

} // namespace km
