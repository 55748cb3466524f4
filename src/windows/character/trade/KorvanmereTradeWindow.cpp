// The trade window's construction, pictures, layout, modes and its push,
// frames and pop.
#include "windows/character/trade/KorvanmereTradeWindow.h"

#include "classic_data/images/KMSize.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/gui/GuiEvent.h"
#include "engine/render/Texture2D.h"
#include "player/InputManager.h"
#include "player/transitions/PlayerEnterExit.h"
#include "rules/items/ItemHelper.h"
#include "rules/player/PlayerEntity.h"
#include "scene/loot/KorvanmereLoot.h"
#include "scene/readers/ImageReader.h"
#include "text/TextManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereShortcut.h"
#include "ui/root/KorvanmereUI.h"
#include "windows/character/elements/ItemListScroller.h"
#include "windows/character/inventory/InventoryServices.h"
#include "windows/character/inventory/PaperDoll.h"
#include "windows/character/trade/TradeMacroDataSource.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace km {

namespace {

using Images = KorvanmereLoot::InventoryContainerImages;
using BuildingTypes = KMLocation::BuildingTypes;
using G = ItemGroups;

// Same 39 by 190 as actionButtonsPanelRect, so selectButtonRect cuts exactly the part of the
// picture that the select button covers on the panel.
const KMSize actionPanelSize(39, 190);

std::string InternalText(const char* key)
{
    return TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false);
}

// Whole weights show no decimals and others show two: 12 of 750 gives "12 / 750", 12.25 gives
// "12.25 / 750". The test is exact, so 12.001 still shows as "12.00 / 750".
std::string WeightLabel(float weight, int32_t limit)
{
    return weight == std::floor(weight) ? fmt::format("{0:.0f} / {1}", weight, limit)
                                        : fmt::format("{0:.2f} / {1}", weight, limit);
}

} // namespace

// The accepted groups start as a general store's, so the list is filled before any building is
// known. In Sell mode OnPush replaces them with the building's own, and with them whatever
// SetItemTypesAccepted gave.
KorvanmereTradeWindow::KorvanmereTradeWindow(IUserInterfaceManager* uiManager,
                                             std::shared_ptr<IUserInterfaceWindow> previous, WindowModes windowMode,
                                             IGuild* guild)
    : KorvanmereInventoryWindow(uiManager, std::move(previous)),
      itemTypesAccepted(StoreBuysItemType(BuildingTypes::GeneralStore)), windowMode(windowMode), guild(guild)
{
}

// Defined here because the header only forward-declares TradeMacroDataSource, and the unique_ptr
// needs the complete type to delete it.
KorvanmereTradeWindow::~KorvanmereTradeWindow() = default;

// The result refers to static tables built on the first call, so it stays valid after the call.
// Both smith types share the same two groups, while each type is matched by its own row.
const std::vector<ItemGroups>& KorvanmereTradeWindow::StoreBuysItemType(KMLocation::BuildingTypes buildingType)
{
    static const std::vector<ItemGroups> none;
    static const std::vector<std::pair<BuildingTypes, std::vector<ItemGroups>>> table{
        {BuildingTypes::Alchemist,
         {G::Gems, G::CreatureIngredients1, G::CreatureIngredients2, G::CreatureIngredients3, G::PlantIngredients1,
          G::PlantIngredients2, G::MiscellaneousIngredients1, G::MiscellaneousIngredients2, G::MetalIngredients}},
        {BuildingTypes::Armorer, {G::Armor, G::Weapons}},
        {BuildingTypes::Bookseller, {G::Books}},
        {BuildingTypes::ClothingStore, {G::MensClothing, G::WomensClothing}},
        {BuildingTypes::FurnitureStore, {G::Furniture}},
        {BuildingTypes::GemStore, {G::Gems, G::Jewellery}},
        {BuildingTypes::GeneralStore,
         {G::Books, G::MensClothing, G::WomensClothing, G::Transportation, G::Jewellery, G::Weapons,
          G::UselessItems2}},
        {BuildingTypes::PawnShop,
         {G::Armor, G::Books, G::MensClothing, G::WomensClothing, G::Gems, G::Jewellery, G::ReligiousItems,
          G::Weapons, G::UselessItems2, G::Paintings}},
        {BuildingTypes::WeaponSmith, {G::Armor, G::Weapons}},
    };
    for (const auto& [type, groups] : table)
        if (type == buildingType)
            return groups;
    return none;
}

void KorvanmereTradeWindow::SetMerchantItems(ItemCollection* items)
{
    // The window does not own the given collection, which must outlive its use here. Null falls
    // back to ownMerchantItems, so MerchantItems() can dereference the pointer. OnPush copies it
    // to remoteItems, so a change made after the push does not reach the remote side until the
    // next one.
    merchantItems = items ? items : &ownMerchantItems;
}

MacroDataSource* KorvanmereTradeWindow::GetMacroDataSource()
{
    // Made on the first request and then reused. The window owns it and it refers back to the
    // window, so the returned pointer must not outlive the window.
    if (!macroDataSource)
        macroDataSource = std::make_unique<TradeMacroDataSource>(*this);
    return macroDataSource.get();
}

// --- textures and layout ---

const char* KorvanmereTradeWindow::ActionTextureName() const
{
    switch (windowMode)
    {
    case WindowModes::Sell:
    case WindowModes::SellMagic:
        return sellButtonsTextureName;
    case WindowModes::Buy:
        return buyButtonsTextureName;
    case WindowModes::Repair:
        return repairButtonsTextureName;
    case WindowModes::Identify:
        return identifyButtonsTextureName;
    case WindowModes::Inventory:
        break;
    }
    // Inventory mode has no trade buttons picture; LoadTextures tests for null and then leaves
    // actionButtonsTexture as it was.
    return nullptr;
}

void KorvanmereTradeWindow::LoadTextures()
{
    KorvanmereInventoryWindow::LoadTextures();
    if (const char* name = ActionTextureName())
        actionButtonsTexture = ImageReader::GetTexture(name);
    // The gold picture is the sell one in every mode; only the select button's part is cut from
    // it.
    actionButtonsGoldTexture = ImageReader::GetTexture(sellButtonsGoldTextureName);
    if (actionButtonsTexture)
        selectNotSelected = ImageReader::GetSubTexture(actionButtonsTexture, selectButtonRect, actionPanelSize);
    if (actionButtonsGoldTexture)
        selectSelected = ImageReader::GetSubTexture(actionButtonsGoldTexture, selectButtonRect, actionPanelSize);
    costPanelTexture = ImageReader::GetTexture(costPanelTextureName);
}

void KorvanmereTradeWindow::Setup()
{
    // The order matters: the pictures come before the panels that show them, the panels before the
    // buttons placed on them, and the scrollers before the handlers and lists they are given.
    LoadTextures();
    ParentPanel()->SetBackgroundColor(GetScreenDimColor());
    NativePanel()->SetBackgroundTexture(baseTexture);
    SetupPaperdoll();

    costPanel = KorvanmereUI::AddPanel(costPanelRect, NativePanel());
    costPanel->SetBackgroundTexture(costPanelTexture);
    costLabel = KorvanmereUI::AddDefaultShadowedTextLabel(Vector2(28.0f, 2.0f), costPanel.get());
    goldLabel = KorvanmereUI::AddDefaultShadowedTextLabel(Vector2(68.0f, 2.0f), costPanel.get());

    actionButtonsPanel = KorvanmereUI::AddPanel(actionButtonsPanelRect, NativePanel());
    actionButtonsPanel->SetBackgroundTexture(actionButtonsTexture);

    if (KorvanmereCore::Settings().EnableInventoryInfoPanel())
    {
        // Buy mode puts the panel higher to leave room for the steal button. That button starts at
        // native y 10 + 102 = 112; a panel at 76 ends at 108, while one at 87 would end at 119 and
        // overlap it.
        itemInfoPanel = KorvanmereUI::AddPanel(
            windowMode == WindowModes::Buy ? itemBuyInfoPanelRect : tradeItemInfoPanelRect, NativePanel());
        SetupItemInfoPanel();
    }

    SetupTargetIconPanels();
    SetupTabPageButtons();
    SetupActionButtons();
    SetupAccessoryElements();
    SetupItemListScrollers();

    if (windowMode == WindowModes::Buy)
    {
        // Picked and offered goods glitter.
        const auto glitter = [this](const ItemPtr& item) {
            // Both collections are looked up on each call, so the glitter follows an item as it
            // moves. remoteItems may be null.
            if (item && (basketItems.Contains(item.get()) || (remoteItems && remoteItems->Contains(item.get()))))
                return coinsAnimation;
            // Spelled out because the lambda deduces one return type, which must match that of
            // coinsAnimation.
            return std::vector<std::shared_ptr<Texture>>{};
        };
        for (ItemListScroller* scroller : {localItemListScroller.get(), remoteItemListScroller.get()})
        {
            scroller->SetBackgroundAnimationHandler(glitter);
            scroller->SetBackgroundAnimationDelay(coinsAnimationDelay);
        }
    }
    else if (windowMode == WindowModes::Repair)
        SetupRepairCallbacks();

    SetupExitButton(KorvanmereShortcut::Buttons::TradeExit);

    SelectTabPage(windowMode == WindowModes::Identify ? TabPages::MagicItems : TabPages::WeaponsAndArmor);
    // Needs the buttons and the two select pictures made above, as it sets the pictures on the
    // buttons.
    SelectActionMode(ActionModes::Select);

    FilterLocalItems();
    FilterRemoteItems();
    localItemListScroller->SetItems(localItemsFiltered);
    remoteItemListScroller->SetItems(remoteItemsFiltered);
    UpdateAccessoryItemsDisplay();
    UpdateLocalTargetIcon();
    UpdateRemoteTargetIcon();
    UpdateCostAndGold();
    // OnPush skips this on the first push because the wagon button does not exist yet, so the
    // button gets its first picture here.
    SelectWagon(false);
}

void KorvanmereTradeWindow::SetupActionButtons()
{
    using B = KorvanmereShortcut::Buttons;
    Panel* panel = actionButtonsPanel.get();
    const auto button = [this, panel](const Rect& rect, std::optional<B> shortcut, std::function<void()> action) {
        std::shared_ptr<Button> made = KorvanmereUI::AddButton(rect, panel);
        // Without a shortcut the button answers to the mouse only, unless the caller sets a key
        // afterwards.
        if (shortcut)
            made->SetHotkey(KorvanmereShortcut::GetBinding(*shortcut));
        made->OnMouseClick.Add([this, action = std::move(action)](BaseScreenComponent*, Vector2) {
            PlayClick();
            action();
        }).Release();
        return made;
    };
    // A key going down arms the action, its release runs it.
    const auto deferred = [this](Button& made, bool& armed, std::function<void()> action) {
        // The armed flags are members, one for each deferred action, so that OnPush can clear them
        // when the window opens again.
        KorvanmereUI::ActOnKeyRelease(made, armed, [this] { PlayClick(); }, std::move(action));
    };

    PlayerEnterExit* enterExit = GameManager::HasInstance() ? GameManager::Instance()->PlayerEnterExit() : nullptr;
    // Inside a dungeon no wagon button is made. SelectWagon then returns at once, so the wagon
    // cannot be shown. This is decided once, at set-up.
    if (!(enterExit && enterExit->IsPlayerInsideDungeon()))
        wagonButton = button(tradeWagonButtonRect, B::TradeWagon, [this] {
            // Without a wagon the click makes its sound and changes nothing. With one, the source
            // is switched before the refresh, so the refresh works on the new collection.
            if (OwnsWagon())
            {
                SelectWagon(!usingWagon);
                Refresh(false);
            }
        });
    infoButton = button(tradeInfoButtonRect, B::TradeInfo, [this] { SelectActionMode(ActionModes::Info); });
    selectButton = button(selectButtonRect, B::TradeSelect, [this] { SelectActionMode(ActionModes::Select); });
    // In the other modes stealButton stays null, so code that uses it must test for that.
    if (windowMode == WindowModes::Buy)
    {
        stealButton = button(stealButtonRect, std::nullopt, [this] { DoSteal(); });
        stealButton->SetHotkey(KorvanmereShortcut::GetBinding(B::TradeSteal));
        deferred(*stealButton, isStealDeferred, [this] { DoSteal(); });
    }
    std::optional<B> modeKey;
    switch (windowMode)
    {
    case WindowModes::Buy:
        modeKey = B::TradeBuy;
        break;
    case WindowModes::Repair:
        modeKey = B::TradeRepair;
        break;
    case WindowModes::Identify:
        modeKey = B::TradeIdentify;
        break;
    case WindowModes::Sell:
    case WindowModes::SellMagic:
        modeKey = B::TradeSell;
        break;
    case WindowModes::Inventory:
        break;
    }
    // The button is made in Inventory mode too, but there modeKey is empty, so it gets neither a
    // key nor a deferred action.
    modeActionButton = button(modeActionButtonRect, modeKey, [this] { DoModeAction(); });
    if (modeKey)
        deferred(*modeActionButton, isModeActionDeferred, [this] { DoModeAction(); });
    clearButton = button(clearButtonRect, B::TradeClear, [this] {
        // The selection is cleared before the refresh, so that the lists and the cost are drawn
        // from the emptied state.
        ClearSelectedItems();
        Refresh(true);
    });
}

// Select and Info each light one button and dim the other; any other mode is stored without
// touching the pictures. The buttons are tested because the call may come before they exist.
void KorvanmereTradeWindow::SelectActionMode(ActionModes mode)
{
    selectedActionMode = mode;
    if (mode == ActionModes::Select)
    {
        if (selectButton)
            selectButton->SetBackgroundTexture(selectSelected);
        if (infoButton)
            infoButton->SetBackgroundTexture(infoTextures.unselected);
    }
    else if (mode == ActionModes::Info)
    {
        if (selectButton)
            selectButton->SetBackgroundTexture(selectNotSelected);
        if (infoButton)
            infoButton->SetBackgroundTexture(infoTextures.selected);
    }
}

void KorvanmereTradeWindow::SelectWagon(bool show)
{
    // No button means no wagon view: localItems stays as OnPush set it.
    if (!wagonButton)
        return;
    wagonButton->SetBackgroundTexture(show ? wagonTextures.selected : wagonTextures.unselected);
    if (PlayerEntity* player = GetPlayerEntity())
        localItems = show ? &player->WagonItems() : &player->Items();
    // Works together with localItems: the flag picks the icon and the weight label, the pointer
    // picks the items. The lists are not filtered here, so the wagon click and OnPush call Refresh
    // afterwards.
    usingWagon = show;
    if (localItemListScroller)
        localItemListScroller->ResetScroll();
}

void KorvanmereTradeWindow::UpdateLocalTargetIcon()
{
    // The player's own items use the inventory's icon and label; only the wagon needs its own
    // picture and its weight against WagonKgLimit.
    if (!usingWagon)
    {
        KorvanmereInventoryWindow::UpdateLocalTargetIcon();
        return;
    }
    if (!localTargetIconPanel)
        return;
    localTargetIconPanel->SetBackgroundTexture(KorvanmereCore::ItemHelper().GetContainerImage(Images::Wagon).texture);
    PlayerEntity* player = GetPlayerEntity();
    localTargetIconLabel->SetText(player ? WeightLabel(player->WagonWeight(), ItemHelper::WagonKgLimit)
                                         : std::string());
}

void KorvanmereTradeWindow::UpdateRemoteTargetIcon()
{
    if (!remoteTargetIconPanel)
        return;
    // Sell, SellMagic and Inventory keep this picture; the other three modes replace it below.
    Images image = Images::Merchant;
    if (windowMode == WindowModes::Buy)
        image = Images::Shelves;
    else if (windowMode == WindowModes::Repair)
        image = Images::Anvil;
    else if (windowMode == WindowModes::Identify)
        image = Images::Magic;
    remoteTargetIconPanel->SetBackgroundTexture(KorvanmereCore::ItemHelper().GetContainerImage(image).texture);
    remoteTargetIconLabel->SetText(std::string());
}

float KorvanmereTradeWindow::GetCarriedWeight()
{
    // Goods picked but not yet paid for count as carried: 20 kg on the player and 5 kg in the
    // basket give 25.
    return KorvanmereInventoryWindow::GetCarriedWeight() + basketItems.GetWeight();
}

void KorvanmereTradeWindow::Refresh(bool refreshPaperDoll)
{
    // Before set-up there are no controls to redraw, and Setup fills them itself. Later the cost
    // strip is redone after each refresh, so the price follows the lists.
    if (!IsSetup())
        return;
    KorvanmereInventoryWindow::Refresh(refreshPaperDoll);
    UpdateCostAndGold();
}

// Deliberately empty: it keeps the inventory's own handler from running for a trade window.
void KorvanmereTradeWindow::StartGameBehaviour_OnNewGame()
{
}

// --- push, frames, pop ---

void KorvanmereTradeWindow::OnPush()
{
    // Goes straight to the popup's push and skips the inventory's, so the state a fresh opening
    // needs is reset below.
    KorvanmerePopupWindow::OnPush();
    // Read at each push, so a changed inventory key takes effect the next time the window opens.
    if (InputManager::HasInstance())
        toggleClosedBinding = InputManager::Instance()->GetBinding(InputManager::Actions::Inventory);
    // A key pressed during an earlier showing must not count as pressed, or as an armed action, in
    // this one.
    togglePressSeen = backPressSeen = isCloseWindowDeferred = false;
    isStealDeferred = isModeActionDeferred = false;

    suppressInventory = false;
    suppressInventoryMessage.clear();
    PlayerEntity* player = GetPlayerEntity();
    // The hook may be unset. A message from it marks the window as suppressed, but the push still
    // completes; the closing is left to Update.
    if (player && InventoryServices::SuppressInventory)
        if (std::optional<std::string> message = InventoryServices::SuppressInventory(*player))
        {
            suppressInventory = true;
            suppressInventoryMessage = std::move(*message);
        }

    // The identify spell is cast without a shop, so the building record is neither copied nor
    // checked.
    if (!usingIdentifySpell)
    {
        if (GameManager::HasInstance())
            if (const PlayerEnterExit* enterExit = GameManager::Instance()->PlayerEnterExit())
                buildingDiscoveryData = enterExit->BuildingDiscoveryData();
        // A key below 1 brings up the message and skips the building's list of accepted groups.
        // The push goes on and the item sources below are still set.
        if (buildingDiscoveryData.buildingKey < 1)
            KorvanmereUI::MessageBox(InternalText("oldSaveNoTrade"), true);
        else if (windowMode == WindowModes::Sell)
            itemTypesAccepted = StoreBuysItemType(buildingDiscoveryData.buildingType);
    }

    localItems = player ? &player->Items() : nullptr;
    // In Repair mode the remote side is the player's own OtherItems, and null without a player.
    // The other modes use the collection from SetMerchantItems, or the window's own one.
    remoteItems = windowMode == WindowModes::Repair ? (player ? &player->OtherItems() : nullptr) : merchantItems;
    remoteTargetType = RemoteTargetTypes::Merchant;

    // On a later push this returns from the wagon to the player's items and redraws. On the first
    // push the button is still missing and Setup does the work.
    if (wagonButton)
    {
        SelectWagon(false);
        Refresh(true);
    }
}

void KorvanmereTradeWindow::Update()
{
    // The inventory's update runs the set-up on the first frame, closes on
    // the toggle key and shuts a suppressed window with its message.
    KorvanmereInventoryWindow::Update();
}

void KorvanmereTradeWindow::OnPop()
{
    // Like the push, this skips the inventory's version. The selection is then cleared on every
    // close, whether or not a deal was made.
    KorvanmerePopupWindow::OnPop();
    ClearSelectedItems();
}

} // namespace km
