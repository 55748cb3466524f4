#pragma once

#include "rules/records/EnchantmentSettings.h"
#include "ui/windows/KorvanmerePopupWindow.h"
#include "windows/character/inventory/KorvanmereInventoryWindow.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace km {

class BaseEntityEffect;
class Button;
class EnchantmentListPicker;
class ItemListScroller;
class KorvanmereCoreItem;
class KorvanmereListPickerWindow;
class Panel;
class PlayerEntity;
class TextLabel;
class Texture2D;

// The enchanting screen: the player picks one of their unenchanted items
// on a tab, adds powers (enchantment points and 10 gold a point) and side
// effects (points back, no gold) that the registry offers to the item
// maker, up to ten with the enchantments they force, may rename the item
// and pays to have them written onto it (one item split off a stack).
// Persistent window of type ItemMaker; the tab stays between openings, the
// rest starts afresh. Main thread only.
class KorvanmereItemMakerWindow : public KorvanmerePopupWindow
{
public:
    using ItemPtr = std::shared_ptr<KorvanmereCoreItem>;
    using TabPages = KorvanmereInventoryWindow::TabPages;

    static constexpr const char* baseTextureName = "ITEM00I0.IMG";
    static constexpr const char* goldTextureName = "ITEM01I0.IMG";
    static constexpr int32_t alternateAlphaIndex = 12;
    static constexpr int32_t maxEnchantSlots = 10;
    static constexpr int32_t notEnoughGoldId = 1650;
    static constexpr int32_t notEnoughPowerId = 1651;
    static constexpr int32_t itemEnchantedId = 1652;
    static constexpr int32_t noItemId = 1653;
    static constexpr int32_t noRoomForPowerId = 1657;
    static constexpr int32_t noRoomForSideEffectId = 1658;
    static constexpr int32_t arrowsTemplate = 131;

    KorvanmereItemMakerWindow(IUserInterfaceManager* uiManager, std::shared_ptr<IUserInterfaceWindow> previous);
    ~KorvanmereItemMakerWindow() override;

    void OnPush() override;
    void OnPop() override {}

    // --- costs ---
    int32_t GetTotalEnchantmentCost() const;
    int32_t GetTotalGoldCost() const;
    static bool IsEnchantableIngredient(const KorvanmereCoreItem& item);
    static bool IsEnchantableMiscItem(const KorvanmereCoreItem& item);
    // Whether the item is offered on the tab (never an enchanted item or a potion).
    static bool IsOffered(const KorvanmereCoreItem& item, TabPages tab);

    // --- the player's choices ---
    void Refresh();
    void EnumerateEnchantments();
    void SelectTabPage(TabPages tab);
    void SelectItem(const ItemPtr& item);
    void ClearSelectedItem();
    void PowersButton_OnMouseClick() { OpenPrimaryPicker(true); }
    void SideEffectsButton_OnMouseClick() { OpenPrimaryPicker(false); }
    // The entry of the primary picker used (double click or Return).
    void EnchantmentPrimaryPicker_OnUseItem();
    // The entry of the secondary picker used.
    void EnchantmentSecondaryPicker_OnUseItem();
    void NameButton_OnMouseClick();
    void SetItemName(const std::string& name);
    void EnchantButton_OnMouseClick();
    void ExitButton_OnMouseClick();

    // --- state ---
    TabPages SelectedTabPage() const { return selectedTabPage; }
    const ItemPtr& SelectedItem() const { return selectedItem; }
    const std::vector<ItemPtr>& ItemsFiltered() const { return itemsFiltered; }
    const std::vector<std::pair<std::string, BaseEntityEffect*>>& PowerTemplates() const { return groupedPowerTemplates; }
    const std::vector<std::pair<std::string, BaseEntityEffect*>>& SideEffectTemplates() const
    {
        return groupedSideEffectTemplates;
    }
    const std::vector<EnchantmentSettings>& EnumeratedPowers() const { return enumeratedPowerEnchantments; }
    const std::vector<EnchantmentSettings>& EnumeratedSideEffects() const { return enumeratedSideEffectEnchantments; }
    EnchantmentListPicker* PowersList() const { return powersList.get(); }
    EnchantmentListPicker* SideEffectsList() const { return sideEffectsList.get(); }
    KorvanmereListPickerWindow* PrimaryPicker() const { return enchantmentPrimaryPicker.get(); }
    KorvanmereListPickerWindow* SecondaryPicker() const { return enchantmentSecondaryPicker.get(); }
    TextLabel* ItemNameLabel() const { return itemNameLabel.get(); }
    TextLabel* AvailableGoldLabel() const { return availableGoldLabel.get(); }
    TextLabel* GoldCostLabel() const { return goldCostLabel.get(); }
    TextLabel* EnchantmentCostLabel() const { return enchantmentCostLabel.get(); }
    Button* TabButton(TabPages tab) const { return tabButtons[static_cast<size_t>(tab)].get(); }
    // The tab's picture now: its lit one when chosen.
    std::shared_ptr<Texture2D> TabPicture(TabPages tab) const;
    std::shared_ptr<Texture2D> SelectedTabPicture(TabPages tab) const
    {
        return selectedTabPictures[static_cast<size_t>(tab)];
    }
    ItemListScroller* ItemsScroller() const { return itemsListScroller.get(); }

protected:
    void Setup() override;

private:
    std::shared_ptr<IUserInterfaceWindow> Self() const;
    void OpenPrimaryPicker(bool powers);
    void AddEnchantment(const EnchantmentSettings& settings);
    // Adds the choice with the enchantments it forces; false (and
    // "noRoomInItem") when they do not all fit.
    bool AddWithForced(const EnchantmentSettings& chosen);
    void ClosePicker(KorvanmereListPickerWindow& picker);
    void RemoveForcedOf(const EnchantmentSettings& removed);
    EnchantmentListPicker& EditedList() const;
    PlayerEntity* Player() const;

    TabPages selectedTabPage = TabPages::WeaponsAndArmor;
    ItemPtr selectedItem;
    std::vector<ItemPtr> itemsFiltered;
    std::vector<std::pair<std::string, BaseEntityEffect*>> groupedPowerTemplates;
    std::vector<std::pair<std::string, BaseEntityEffect*>> groupedSideEffectTemplates;
    std::vector<EnchantmentSettings> enumeratedPowerEnchantments;
    std::vector<EnchantmentSettings> enumeratedSideEffectEnchantments;
    bool selectingPowers = true;
    std::shared_ptr<EnchantmentListPicker> powersList, sideEffectsList;
    std::shared_ptr<KorvanmereListPickerWindow> enchantmentPrimaryPicker, enchantmentSecondaryPicker;
    std::shared_ptr<ItemListScroller> itemsListScroller;
    std::shared_ptr<TextLabel> itemNameLabel, availableGoldLabel, goldCostLabel, enchantmentCostLabel;
    std::array<std::shared_ptr<Button>, 4> tabButtons;
    std::array<std::shared_ptr<Texture2D>, 4> tabPictures, selectedTabPictures;
    std::shared_ptr<Button> powersButton, sideEffectsButton, exitButton, enchantButton, selectedItemButton, nameButton;
    std::shared_ptr<Panel> selectedItemPanel;
};

} // namespace km
