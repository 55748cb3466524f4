#pragma once

#include "classic_data/world/KMLocation.h"
#include "engine/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "rules/items/ItemCollection.h"
#include "scene/loot/ItemGroups.h"
#include "scene/DiscoveredBuilding.h"
#include "text/macros/IMacroContextProvider.h"
#include "ui/windows/MessageBoxButtons.h"
#include "windows/character/inventory/KorvanmereInventoryWindow.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace km {

class IGuild;
class KorvanmereMessageBox;
class TradeMacroDataSource;

// The merchant screen: the inventory window in one of five trade modes,
// with the player's items on the local side, the merchant's goods (or the
// items put up for sale, identification or repair) on the remote side, a
// cost and gold strip at the top and a column of trade buttons. Nothing is
// paid until the player confirms the quoted price; in a shop the player may
// try to steal the picked goods instead. Made per visit through the window
// factory (type Trade) with the manager, the previous window, the mode and
// an optional guild. Main thread only.
//
// Construction, textures, layout, push and pop: KorvanmereTradeWindow.cpp;
// the two lists and their clicks: TradeWindowLists.cpp; the cost strip and
// the prices: TradeWindowCosts.cpp; the confirmation and payment:
// TradeWindowPayment.cpp; identification by spell and stealing:
// TradeWindowIdentifyAndSteal.cpp.
class KorvanmereTradeWindow : public KorvanmereInventoryWindow, public IMacroContextProvider
{
public:
    enum class WindowModes : int32_t
    {
        Inventory = 0,
        Sell = 1,
        Buy = 2,
        Repair = 3,
        Identify = 4,
        SellMagic = 5,
    };

    static constexpr int32_t TradeMessageBaseId = 260;
    static constexpr int32_t NotEnoughGoldId = 454;
    static constexpr int32_t doesNotNeedToBeRepairedTextId = 24;
    static constexpr int32_t magicItemsCannotBeRepairedTextId = 33;
    static constexpr const char* costPanelTextureName = "SHOP00I0.IMG";
    static constexpr const char* buyButtonsTextureName = "INVE08I0.IMG";
    static constexpr const char* sellButtonsTextureName = "INVE10I0.IMG";
    static constexpr const char* sellButtonsGoldTextureName = "INVE11I0.IMG";
    static constexpr const char* repairButtonsTextureName = "INVE12I0.IMG";
    static constexpr const char* identifyButtonsTextureName = "INVE14I0.IMG";
    static constexpr int32_t letterOfCreditTemplateIndex = 275;
    // Weight of one gold piece in kg, for the purse after a sale.
    static constexpr float goldUnitWeightInKg = 0.0025f;

    static constexpr Color repairItemBackgroundColor{0.17f, 0.32f, 0.7f, 0.6f};

    KorvanmereTradeWindow(IUserInterfaceManager* uiManager, std::shared_ptr<IUserInterfaceWindow> previous,
                          WindowModes windowMode, IGuild* guild);
    ~KorvanmereTradeWindow() override;

    // What a building's shop buys in Sell mode; empty for a type without a row.
    static const std::vector<ItemGroups>& StoreBuysItemType(KMLocation::BuildingTypes buildingType);

    // --- properties; openers set them before pushing ---
    ItemCollection& MerchantItems() { return *merchantItems; }
    void SetMerchantItems(ItemCollection* items);
    ItemCollection& BasketItems() { return basketItems; }
    const std::vector<ItemGroups>& ItemTypesAccepted() const { return itemTypesAccepted; }
    void SetItemTypesAccepted(std::vector<ItemGroups> value) { itemTypesAccepted = std::move(value); }
    WindowModes WindowMode() const { return windowMode; }
    IGuild* Guild() const { return guild; }
    bool UsingIdentifySpell() const { return usingIdentifySpell; }
    void SetUsingIdentifySpell(bool value) { usingIdentifySpell = value; }
    int32_t IdentifySpellChance() const { return identifySpellChance; }
    void SetIdentifySpellChance(int32_t value) { identifySpellChance = value; }
    int32_t IdentifySpellCost() const { return identifySpellCost; }
    void SetIdentifySpellCost(int32_t value) { identifySpellCost = value; }
    const DiscoveredBuilding& BuildingDiscoveryData() const { return buildingDiscoveryData; }
    // The shop's record; the push copies it from the player's enter/exit state.
    void SetBuildingDiscoveryData(const DiscoveredBuilding& value) { buildingDiscoveryData = value; }
    int32_t Cost() const { return cost; }

    // Raised after a deal or a theft attempt with the mode, the units and the value.
    Event<WindowModes, int32_t, int32_t>& OnTrade() { return onTrade; }

    // The price of the current deal; throws std::logic_error in Inventory mode.
    int32_t GetTradePrice();

    // --- the window's operations ---
    void Update() override;
    void OnPush() override;
    void OnPop() override;
    void SetupActionButtons() override;
    void Refresh(bool refreshPaperDoll = true) override;
    void SelectActionMode(ActionModes mode) override;
    float GetCarriedWeight() override;
    void UpdateLocalTargetIcon() override;
    void UpdateRemoteTargetIcon() override;
    void FilterLocalItems() override;
    void FilterRemoteItems() override;
    void LoadTextures() override;
    void LocalItemListScroller_OnItemClick(const ItemPtr& item, ActionModes mode) override;
    void RemoteItemListScroller_OnItemClick(const ItemPtr& item, ActionModes mode) override;
    void StartGameBehaviour_OnNewGame() override;
    MacroDataSource* GetMacroDataSource() override;

    virtual void ConfirmTrade_OnButtonClick(KorvanmereMessageBox* sender, MessageBoxButtons button);
    virtual void ShowTradePopup();
    virtual void RaiseOnTradeHandler(int32_t numItems, int32_t value);

    // --- actions the buttons run; public for the game's tests ---
    void SelectWagon(bool show);
    void DoModeAction();
    void DoSteal();
    void ClearSelectedItems();
    // The cost and gold strip from the remote side (or the basket).
    void UpdateCostAndGold();
    // Repair mode: the repair time of every counter item, stored as the
    // estimate, or as the repair time with the repair started when
    // committing. Does nothing with instant repairs.
    void UpdateRepairTimes(bool commit);
    ItemPtr ItemBeingRepaired() const { return itemBeingRepaired; }

    // --- elements, for tests ---
    Panel* CostPanel() const { return costPanel.get(); }
    TextLabel* CostLabel() const { return costLabel.get(); }
    TextLabel* GoldLabel() const { return goldLabel.get(); }
    Panel* ActionButtonsPanel() const { return actionButtonsPanel.get(); }
    Button* WagonButton() const { return wagonButton.get(); }
    Button* SelectButton() const { return selectButton.get(); }
    Button* StealButton() const { return stealButton.get(); }
    Button* ModeActionButton() const { return modeActionButton.get(); }
    Button* ClearButton() const { return clearButton.get(); }

protected:
    void Setup() override;

private:
    // The holiday of today in the player's region (0: none).
    int32_t CurrentHolidayId() const;
    // The cost of one basket line, halved on the holidays that apply.
    int32_t BasketLineCost(const KorvanmereCoreItem& item, int32_t holiday) const;
    // The cost of one remote item in Sell, SellMagic or Identify mode, and
    // whether it counts towards enabling the mode action.
    int32_t RemoteItemCost(const KorvanmereCoreItem& item, bool& counts) const;
    void SetModeActionEnabled(bool enabled);
    // Moves an item back to the player's side, within what it can hold.
    void ReturnToLocal(const ItemPtr& item);
    void IdentifyBySpell();
    // Repair mode's counter, clicks, cost, labels and payment.
    void FilterRepairCounter();
    void PutOnCounter(const ItemPtr& item);
    void TakeFromCounter(const ItemPtr& item);
    void CollectFromCounter(const ItemPtr& item);
    int32_t RepairCost(bool& anyCounted) const;
    void PayForRepairs();
    void ClearCounter();
    void SetupRepairCallbacks();
    void CompleteSale(int32_t amount, bool& madeLetterOfCredit);
    const char* ActionTextureName() const;

    // Layout in native units.
    Rect costPanelRect{49, 13, 111, 9};
    Rect actionButtonsPanelRect{222, 10, 39, 190};
    Rect tradeWagonButtonRect{4, 4, 31, 14};
    Rect tradeInfoButtonRect{4, 26, 31, 14};
    Rect selectButtonRect{4, 48, 31, 14};
    Rect stealButtonRect{4, 102, 31, 14};
    Rect modeActionButtonRect{4, 124, 31, 14};
    Rect clearButtonRect{4, 146, 31, 14};
    Rect tradeItemInfoPanelRect{223, 87, 37, 32};
    Rect itemBuyInfoPanelRect{223, 76, 37, 32};

    std::shared_ptr<Panel> costPanel;
    std::shared_ptr<TextLabel> costLabel, goldLabel;
    std::shared_ptr<Panel> actionButtonsPanel;
    std::shared_ptr<Button> selectButton, stealButton, modeActionButton, clearButton;
    std::shared_ptr<Texture2D> costPanelTexture, actionButtonsTexture, actionButtonsGoldTexture;
    std::shared_ptr<Texture2D> selectSelected, selectNotSelected;

    DiscoveredBuilding buildingDiscoveryData;
    std::vector<ItemGroups> itemTypesAccepted;
    ItemCollection ownMerchantItems;
    ItemCollection* merchantItems = &ownMerchantItems;
    ItemCollection basketItems;
    int32_t cost = 0;
    bool usingIdentifySpell = false;
    int32_t identifySpellChance = 0;
    int32_t identifySpellCost = 0;
    bool isStealDeferred = false;
    bool isModeActionDeferred = false;
    ItemPtr itemBeingRepaired;
    WindowModes windowMode = WindowModes::Inventory;
    IGuild* guild = nullptr;
    std::unique_ptr<TradeMacroDataSource> macroDataSource;
    Event<WindowModes, int32_t, int32_t> onTrade;
};

} // namespace km
