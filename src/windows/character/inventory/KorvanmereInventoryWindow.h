#pragma once

#include "engine/Connection.h"
#include "engine/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/scene/Handle.h"
#include "scene/loot/KorvanmereLoot.h"
#include "rules/items/ItemCollection.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "ui/root/KorvanmereShortcut.h"
#include "classic_data/text/TextFile.h"
#include "ui/windows/KorvanmerePopupWindow.h"
#include "windows/character/inventory/InventoryCapacity.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace km {

class Button;
class ItemListScroller;
class KorvanmereLoot;
class MultiFormatTextLabel;
class Panel;
class PaperDoll;
class PlayerEntity;
class TextLabel;
class Texture;
class Texture2D;

// The classic inventory screen: the paper doll with twelve accessory slots,
// the player's items (the local list) beside a remote list (the ground, the
// wagon, a loot container or a collection offered to choose from), four
// category tabs, the action buttons, an information panel and the exit.
// The UI root keeps one instance; callers set the loot target, shelf
// stealing, wagon access or choose-one mode and then post
// "kmuiOpenInventoryWindow". The trade window derives from this class and
// replaces its virtual operations. Main thread only.
//
// Layout and set-up: KorvanmereInventoryWindow.cpp; tabs, modes and
// filters: InventoryWindowTabs.cpp; remote targets, wagon and the drop
// pile's picture: InventoryWindowTargets.cpp; hover and the information
// panel: InventoryWindowHover.cpp; click routing: InventoryWindowClicks.cpp;
// push, update and pop: InventoryWindowLifecycle.cpp; item actions:
// InventoryWindowActions.cpp; capacity and theft: InventoryWindowCapacity.cpp.
class KorvanmereInventoryWindow : public KorvanmerePopupWindow
{
public:
    enum class TabPages : int32_t
    {
        WeaponsAndArmor = 0,
        MagicItems = 1,
        ClothingAndMisc = 2,
        Ingredients = 3,
    };
    enum class ActionModes : int32_t
    {
        Info = 0,
        Equip = 1,
        Remove = 2,
        Use = 3,
        Select = 4,
    };
    enum class RemoteTargetTypes : int32_t
    {
        Dropped = 0,
        Wagon = 1,
        Loot = 2,
        Merchant = 3,
    };
    enum class ItemHoverLocation : int32_t
    {
        Accessories = 0,
        Paperdoll = 1,
        LocalList = 2,
        RemoteList = 3,
    };

    static constexpr const char* baseTextureName = "INVE00I0.IMG";
    static constexpr const char* goldTextureName = "INVE01I0.IMG";
    static constexpr const char* infoTextureName = "ITEM00I0.IMG";
    static constexpr const char* coinsAnimTextureName = "TEXTURE.434";
    static constexpr const char* magicAnimTextureName = "TEXTURE.434";
    static constexpr float coinsAnimationDelay = 0.08f;
    static constexpr float magicAnimationDelay = 0.15f;
    static constexpr int32_t accessoryCount = 12;
    static constexpr int32_t accessoryButtonMarginSize = 1;
    static constexpr int32_t spellbookTemplateIndex = 132;
    static constexpr int32_t smallCartTemplateIndex = 93;
    static constexpr int32_t goldPiecesTemplateIndex = 276;
    static constexpr int32_t arrowTemplateIndex = 131;
    static constexpr int32_t mapTemplateIndex = 287;
    static constexpr float dungeonExitNearDistance = 5.0f;

    static constexpr Color questItemBackgroundColor{0.0f, 0.25f, 0.0f, 0.5f};
    static constexpr Color lightSourceBackgroundColor{0.6f, 0.5f, 0.0f, 0.5f};
    static constexpr Color summonedItemBackgroundColor{0.18f, 0.32f, 0.48f, 0.5f};

    KorvanmereInventoryWindow(IUserInterfaceManager* uiManager,
                              std::shared_ptr<IUserInterfaceWindow> previous = nullptr);
    ~KorvanmereInventoryWindow() override;

    // The root's instance, when it was made of this class.
    static std::shared_ptr<KorvanmereInventoryWindow> FromRoot();

    PlayerEntity* GetPlayerEntity();
    KorvanmereLoot* LootTarget() const { return lootTarget.Get(); }
    void SetLootTarget(KorvanmereLoot* value) { lootTarget = value; }
    const ItemCollection& TheftBasket() const { return theft.TheftBasket(); }
    void AllowDungeonWagonAccess() { allowDungeonWagonAccess = true; }
    void SetChooseOne(ItemCollection* items, std::function<void(const ItemPtr&)> callback);
    void SetShopShelfStealing() { theft.SetShopShelfStealing(true); }

    void Update() override;
    void OnPush() override;
    void OnPop() override;

    // --- the operations a derived window replaces ---
    virtual Color ItemBackgroundColourHandler(const ItemPtr& item);
    virtual void SetupActionButtons();
    virtual void Refresh(bool refreshPaperDoll = true);
    virtual void SetRemoteItemsAnimation();
    virtual void SelectTabPage(TabPages tab);
    virtual void SelectActionMode(ActionModes mode);
    virtual float GetCarriedWeight();
    virtual void UpdateLocalTargetIcon();
    virtual void UpdateRemoteTargetIcon();
    virtual void FilterLocalItems();
    virtual void FilterRemoteItems();
    virtual void LoadTextures();
    virtual void UpdateItemInfoPanel(const ItemPtr& item);
    virtual ActionModes GetActionModeRightClick();
    virtual void AccessoryItemsButton_OnMouseClick(int32_t slot, ActionModes mode);
    virtual void AccessoryItemsButton_OnLeftMouseClick(int32_t slot);
    virtual void AccessoryItemsButton_OnRightMouseClick(int32_t slot);
    virtual void PaperDoll_OnMouseClick(Vector2 position, ActionModes mode);
    virtual void PaperDoll_OnLeftMouseClick(Vector2 position);
    virtual void PaperDoll_OnRightMouseClick(Vector2 position);
    virtual void PaperDoll_OnMiddleMouseClick(Vector2 position);
    virtual void LocalItemListScroller_OnItemClick(const ItemPtr& item, ActionModes mode);
    virtual void RemoteItemListScroller_OnItemClick(const ItemPtr& item, ActionModes mode);
    virtual void RaiseOnItemHoverEvent(const ItemPtr& item, ItemHoverLocation location);
    virtual void PaperDoll_OnMouseMove(int32_t x, int32_t y);
    virtual void AccessoryItemsButton_OnMouseEnter(int32_t slot);
    virtual void LocalItemListScroller_OnHover(const ItemPtr& item);
    virtual void RemoteItemListScroller_OnHover(const ItemPtr& item);
    virtual void ItemListScroller_OnHover(const ItemPtr& item, ItemHoverLocation location);
    virtual void GoldButton_OnMouseEnter();
    virtual void StartGameBehaviour_OnNewGame();

    void UpdateItemInfoPanel(std::vector<TextFile::Token> tokens);
    void UpdateItemInfoPanelGold();

    // --- item actions ---
    // The item's information: its classic record by kind, a painting's own
    // description.
    static std::vector<TextFile::Token> ItemInfoTokens(const ItemPtr& item);
    // The information box, chained to a second box of a recipe's
    // ingredients or the classic powers; a painting shows its picture.
    void ShowInfoPopup(const ItemPtr& item);
    void EquipItem(const ItemPtr& item);
    void UnequipItem(const ItemPtr& item, bool refreshPaperDoll = true);
    void NextVariant(const ItemPtr& item);
    void UseItem(const ItemPtr& item, ItemCollection* collection = nullptr);
    void TransferItem(const ItemPtr& item, ItemCollection* from, ItemCollection* to,
                      std::optional<int32_t> maxAmount = std::nullopt, bool blockTransport = false, bool equip = false,
                      bool allowSplitting = true);
    void DoTransferItem(const ItemPtr& item, ItemCollection* from, ItemCollection* to, bool equip);
    void SetEquipDelayTime(bool setTime);
    void GoldButton_OnMouseClick();
    void DropGoldPopup_OnGotUserInput(const std::string& input);
    void SplitStackPopup_OnGotUserInput(const std::string& input);
    // Why an item may not be worn: the classic record of the refusal (29
    // broken, 1068 forbidden), 0 when it may.
    int32_t EquipRefusal(const KorvanmereCoreItem& item);

    // --- capacity ---
    int32_t CanCarryAmount(const KorvanmereCoreItem& item);
    int32_t WagonCanHoldAmount(const KorvanmereCoreItem& item);

    // --- state, for the trade window and tests ---
    TabPages SelectedTabPage() const { return selectedTabPage; }
    ActionModes SelectedActionMode() const { return selectedActionMode; }
    RemoteTargetTypes RemoteTargetType() const { return remoteTargetType; }
    bool UsingWagon() const { return usingWagon; }
    ItemCollection* LocalItems() const { return localItems; }
    ItemCollection* RemoteItems() const { return remoteItems; }
    ItemCollection& DroppedItems() { return droppedItems; }
    const std::vector<ItemPtr>& LocalItemsFiltered() const { return localItemsFiltered; }
    const std::vector<ItemPtr>& RemoteItemsFiltered() const { return remoteItemsFiltered; }
    int32_t DropIconArchive() const { return dropIconArchive; }
    int32_t DropIconTexture() const { return dropIconTexture; }
    PaperDoll* GetPaperDoll() const { return paperDoll.get(); }
    ItemListScroller* LocalScroller() const { return localItemListScroller.get(); }
    ItemListScroller* RemoteScroller() const { return remoteItemListScroller.get(); }
    Panel* LocalTargetIconPanel() const { return localTargetIconPanel.get(); }
    Panel* RemoteTargetIconPanel() const { return remoteTargetIconPanel.get(); }
    TextLabel* LocalTargetIconLabel() const { return localTargetIconLabel.get(); }
    TextLabel* RemoteTargetIconLabel() const { return remoteTargetIconLabel.get(); }
    MultiFormatTextLabel* ItemInfoPanelLabel() const { return itemInfoPanelLabel.get(); }
    Button* WagonButton() const { return wagonButton.get(); }
    Button* AccessoryButton(int32_t i) const { return accessoryButtons.at(static_cast<size_t>(i)).get(); }
    Panel* AccessoryIconPanel(int32_t i) const { return accessoryIconPanels.at(static_cast<size_t>(i)).get(); }
    InventoryTheftRules& Theft() { return theft; }
    bool OwnsWagon();
    bool NearDungeonExit();
    void ShowWagon(bool show);
    void CheckWagonAccess();
    // The drop pile's picture: next, previous, next archive.
    void DropIconNext();
    void DropIconPrevious();
    void DropIconNextArchive();

    Event<const ItemPtr&, ItemHoverLocation> OnItemHover;

protected:
    void Setup() override;
    void SetupPaperdoll();
    void SetupItemInfoPanel();
    void SetupTargetIconPanels();
    void SetupTabPageButtons();
    void SetupItemListScrollers();
    void SetupAccessoryElements();
    // The exit button at its rectangle with the hotkey of `shortcut`: a click
    // closes, a key closes on its release.
    void SetupExitButton(KorvanmereShortcut::Buttons shortcut);
    void SetupClosedBinding();
    void UpdateAccessoryItemsDisplay();
    void AddLocalItem(const ItemPtr& item);
    void PlayClick();
    void OnCloseWindow();
    // The item in a doll slot under a doll point (255 and open slots: none).
    ItemPtr DollItemAt(Vector2 position);
    void DollItemAction(const ItemPtr& item, ActionModes mode);
    void RecordLocationFromMap(const ItemPtr& item);
    // The player's items, whatever the window holds.
    ItemCollection* PlayerItems();

    // Layout in the 320 x 200 native space; a derived window may change
    // these before Setup.
    Rect weaponsAndArmorRect{0, 0, 92, 10};
    Rect magicItemsRect{93, 0, 69, 10};
    Rect clothingAndMiscRect{163, 0, 91, 10};
    Rect ingredientsRect{255, 0, 65, 10};
    Rect wagonButtonRect{226, 14, 31, 14};
    Rect infoButtonRect{226, 36, 31, 14};
    Rect equipButtonRect{226, 58, 31, 14};
    Rect removeButtonRect{226, 80, 31, 14};
    Rect useButtonRect{226, 103, 31, 14};
    Rect goldButtonRect{226, 126, 31, 14};
    Rect localTargetIconRect{165, 12, 55, 34};
    Rect remoteTargetIconRect{263, 12, 55, 34};
    Rect localItemListScrollerRect{163, 48, 59, 152};
    Rect remoteItemListScrollerRect{261, 48, 59, 152};
    Rect itemInfoPanelRect{223, 145, 37, 32};
    // The item information's text in that panel: its scale, the units
    // between its lines and on either side, and the smallest scale it may
    // take to fit the panel.
    static constexpr float itemInfoTextScale = 0.43f;
    static constexpr int32_t itemInfoLeading = 3;
    static constexpr float itemInfoMargin = 2.0f;
    static constexpr float itemInfoSmallestTextScale = 0.3f;
    Rect infoCutoutRect{196, 68, 50, 37};
    Rect exitButtonRect{222, 178, 39, 22};

    // Controls.
    std::shared_ptr<Button> weaponsAndArmorButton, magicItemsButton, clothingAndMiscButton, ingredientsButton;
    std::shared_ptr<Button> wagonButton, infoButton, equipButton, removeButton, useButton, goldButton, exitButton;
    std::array<std::shared_ptr<Button>, accessoryCount> accessoryButtons;
    std::array<std::shared_ptr<Panel>, accessoryCount> accessoryIconPanels;
    std::shared_ptr<PaperDoll> paperDoll;
    std::shared_ptr<Panel> localTargetIconPanel, remoteTargetIconPanel;
    std::shared_ptr<TextLabel> localTargetIconLabel, remoteTargetIconLabel;
    std::shared_ptr<Panel> itemInfoPanel;
    std::shared_ptr<MultiFormatTextLabel> itemInfoPanelLabel;
    std::shared_ptr<ItemListScroller> localItemListScroller, remoteItemListScroller;

    // Textures: unselected and selected of each tab and mode button.
    std::shared_ptr<Texture2D> baseTexture, goldTexture, infoTexture;
    struct ButtonTextures
    {
        std::shared_ptr<Texture2D> unselected, selected;
    };
    ButtonTextures weaponsAndArmorTextures, magicItemsTextures, clothingAndMiscTextures, ingredientsTextures;
    ButtonTextures wagonTextures, infoTextures, equipTextures, removeTextures, useTextures;
    std::vector<std::shared_ptr<Texture>> coinsAnimation, magicAnimation;

    // Texts that shorten item information for the small panel.
    std::string kgSrc, kgRep, damSrc, damRep, arSrc, arRep, goldAmount, goldWeight, wagonFullGold;

    // State.
    PlayerEntity* playerEntity = nullptr;
    TabPages selectedTabPage = TabPages::WeaponsAndArmor;
    ActionModes selectedActionMode = ActionModes::Equip;
    RemoteTargetTypes remoteTargetType = RemoteTargetTypes::Dropped;
    ItemCollection* localItems = nullptr;
    ItemCollection* remoteItems = nullptr;
    ItemCollection droppedItems;
    std::vector<ItemPtr> localItemsFiltered, remoteItemsFiltered;
    Handle<KorvanmereLoot> lootTarget;
    bool usingWagon = false;
    bool allowDungeonWagonAccess = false;
    bool chooseOne = false;
    std::function<void(const ItemPtr&)> chooseOneCallback;
    InventoryTheftRules theft;
    ItemPtr stackItem;
    ItemCollection* stackFrom = nullptr;
    ItemCollection* stackTo = nullptr;
    bool stackEquip = false;
    int32_t maxAmount = 0;
    ItemCollection* lastRemoteItems = nullptr;
    RemoteTargetTypes lastRemoteTargetType = RemoteTargetTypes::Dropped;
    int32_t lastMouseOverPaperDollEquipIndex = -1;
    ItemPtr lastRightHandItem, lastLeftHandItem;
    int32_t dropIconArchive = 216;
    int32_t dropIconTexture = -1;
    ItemCollection::AddPosition preferredOrder = ItemCollection::AddPosition::DontCare;
    int32_t toggleClosedBinding = 0;
    bool isCloseWindowDeferred = false;
    // The close key or back control went down while the window was open:
    // only then does its release close the window.
    bool togglePressSeen = false;
    bool backPressSeen = false;
    bool suppressInventory = false;
    std::string suppressInventoryMessage;
    bool closeHandlerSubscribed = false;
    Connection newGameConnection;
};

} // namespace km
