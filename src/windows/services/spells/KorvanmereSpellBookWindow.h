#pragma once

#include "rules/records/EffectBundleSettings.h"
#include "scene/DiscoveredBuilding.h"
#include "text/macros/IMacroContextProvider.h"
#include "engine/math/Rect.h"
#include "ui/root/KorvanmereShortcut.h"
#include "ui/windows/KorvanmerePopupWindow.h"
#include "ui/windows/MessageBoxButtons.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace km {

class BaseScreenComponent;
class Button;
class IEntityEffect;
class KorvanmereMessageBox;
class MacroDataSource;
class ListBox;
class Panel;
class SpellIconCollection;
class SpellIconPickerWindow;
class TextLabel;
class Texture2D;
class VerticalScrollBar;

// The classic spellbook screen. In normal mode it lists the player's spells
// as "cost - name" (greyed when the cost is over the current magicka),
// shows the selected spell's name, icon, target, element and up to three
// effects, readies a spell for casting (a double click or Return on a row)
// and deletes, moves, sorts, renames and re-icons spells. In buy mode (a
// guild's shop, one window per visit) it lists the standard spells and the
// custom offers for sale and sells the selected one for gold.
//
// The UI root keeps one normal-mode window (type SpellBook) and pushes it
// on "kmuiOpenSpellBookWindow"; every push rebuilds the list and selects
// the first spell. Native units, relative to the 259 x 164 main panel
// centred in the 320 x 200 native panel. Main thread only.
class KorvanmereSpellBookWindow : public KorvanmerePopupWindow, public IMacroContextProvider
{
public:
    static constexpr const char* spellBookTextureFilename = "SPBK00I0.IMG";
    static constexpr const char* spellBookBuyModeTextureFilename = "SPBK01I0.IMG";
    static constexpr int32_t noSpellBook = 1703;
    static constexpr int32_t notEnoughGold = 454;
    static constexpr int32_t spellsListRows = 16;
    static constexpr int32_t holidayHalfPrice = 43;
    static constexpr const char* lycanthropeTag = "lycanthrope";
    static constexpr const char* vampireTag = "vampire";

    KorvanmereSpellBookWindow(IUserInterfaceManager* uiManager, std::shared_ptr<IUserInterfaceWindow> previous = nullptr,
                              bool buyMode = false);
    ~KorvanmereSpellBookWindow() override;

    // --- window base ---
    void Update() override;
    void OnPush() override;
    void OnPop() override;

    // The macros of buy mode: the trade price, the shop's name, the
    // player's first name (a new source each call, kept until the next).
    MacroDataSource* GetMacroDataSource() override;

    // --- state read by tests and the macros ---
    bool BuyMode() const { return buyMode; }
    const std::vector<EffectBundleSettings>& OfferedSpells() const { return offeredSpells; }
    int32_t PresentedCost() const { return presentedCost; }
    const DiscoveredBuilding& BuildingDiscoveryData() const { return buildingDiscoveryData; }
    void SetBuildingDiscoveryData(const DiscoveredBuilding& value) { buildingDiscoveryData = value; }
    // The trade price of the selected offered spell at this shop's quality.
    virtual int32_t GetTradePrice();

    // --- controls (after set-up) ---
    km::ListBox& SpellsListBox() const { return *spellsListBox; }
    VerticalScrollBar& SpellsListScrollBar() const { return *spellsListScrollBar; }
    TextLabel& SpellNameLabel() const { return *spellNameLabel; }
    TextLabel* MagickaLabel() const { return magickaLabel.get(); }
    TextLabel* PriceLabel() const { return spellCostLabel.get(); }
    TextLabel* GoldLabel() const { return goldLabel.get(); }
    Panel& SpellIconPanel() const { return *spellIconPanel; }
    Panel& SpellTargetIconPanel() const { return *spellTargetIconPanel; }
    Panel& SpellElementIconPanel() const { return *spellElementIconPanel; }
    Panel& SpellEffectPanel(int32_t index) const { return *spellEffectPanels[static_cast<size_t>(index)]; }
    // The upper (group) and lower (sub-group) label of an effect panel (0 to 2).
    std::pair<TextLabel*, TextLabel*> GetEffectLabels(int32_t panelIndex) const;
    SpellIconPickerWindow* IconPicker() const { return iconPicker.get(); }
    Panel* MainPanel() const { return mainPanel.get(); }

protected:
    void Setup() override;

    virtual void SetDefaults();
    virtual void RefreshSpellsList(bool preservePosition);
    virtual void PopulateSpellsList(const std::vector<EffectBundleSettings>& spells,
                                    std::optional<int32_t> availableSpellPoints);
    virtual void LoadSpellsForSale();
    virtual void LoadTextures();
    virtual void SetupMain();
    virtual void SetupButtons();
    virtual void SetupIcons();
    virtual void ShowIcons(bool show);
    virtual void SetupLabels();
    virtual void UpdateGold();
    virtual void UpdateSelection();
    virtual std::string GetTargetTypeDescription(TargetTypes targetType);
    virtual std::string GetElementDescription(ElementTypes elementType);
    virtual void ClearEffectLabels();
    virtual void SetEffectLabels(const std::string& key, int32_t effectIndex);
    virtual void ShowEffectPopup(IEntityEffect& effect);
    virtual std::shared_ptr<Texture2D> GetSpellIcon(const SpellIcon& icon);
    virtual std::shared_ptr<Texture2D> GetSpellTargetIcon(TargetTypes targetType);
    virtual std::shared_ptr<Texture2D> GetSpellElementIcon(ElementTypes elementType);

public:
    // --- handlers (public so the game and tests can drive them) ---
    virtual void SpellEffectPanelClick(BaseScreenComponent* sender);
    virtual void SpellsListBox_OnSelectItem();
    virtual void SpellsListBox_OnUseSelectedItem();
    virtual void SpellsListBox_OnMouseScroll();
    virtual void SpellsListScrollBar_OnScroll();
    virtual void UpArrowButton_OnMouseClick();
    virtual void DownArrowButton_OnMouseClick();
    virtual void DeleteButton_OnMouseClick();
    virtual void DeleteSpellConfirm_OnButtonClick(KorvanmereMessageBox* sender, MessageBoxButtons button);
    virtual void ExitButton_OnMouseClick();
    virtual void ExitButton_OnKeyboardEvent(bool keyDown);
    virtual void SwapButton_OnMouseClick(bool down);
    virtual void SortSpellsConfirm_OnButtonClick(KorvanmereMessageBox* sender, MessageBoxButtons button);
    virtual void SpellIconPanel_OnMouseClick();
    virtual void IconPicker_OnClose();
    virtual void BuyButton_OnMouseClick();
    virtual void ConfirmTrade_OnButtonClick(KorvanmereMessageBox* sender, MessageBoxButtons button);
    void SortButton_OnMouseClick();
    void SpellNameLabel_OnMouseClick();
    void RenameSpellPromptHandler(const std::string& input);

private:
    std::shared_ptr<Button> AddButton(const Rect& rect, KorvanmereShortcut::Buttons shortcut,
                                      std::function<void()> onClick);
    // The player's spell at the list's selected index; false when none.
    bool SelectedPlayerSpell(EffectBundleSettings& spell) const;
    // The offered spell at the list's selected index; nullptr when none.
    const EffectBundleSettings* SelectedOfferedSpell() const;
    SpellIconCollection* Icons() const;
    // This window as the manager holds it while it is on top (the previous
    // window of the boxes it opens); nullptr otherwise.
    std::shared_ptr<IUserInterfaceWindow> Self() const;
    // A box over this window, closed by a click anywhere.
    void ShowMessage(std::shared_ptr<KorvanmereMessageBox> box);
    void ReadToggleClosedBinding();
    void PlaySound(int32_t clip) const;

    bool buyMode = false;
    std::vector<EffectBundleSettings> offeredSpells;
    int32_t deleteSpellIndex = -1;
    EffectBundleSettings renamedSpell;
    int32_t toggleClosedBinding = 0;
    int32_t presentedCost = 0;
    DiscoveredBuilding buildingDiscoveryData;
    bool isCloseWindowDeferred = false;
    bool exitKeyDeferred = false;

    std::shared_ptr<Texture2D> baseTexture;
    std::shared_ptr<Panel> mainPanel;
    std::shared_ptr<km::ListBox> spellsListBox;
    std::shared_ptr<VerticalScrollBar> spellsListScrollBar;
    std::shared_ptr<Button> upArrowButton, downArrowButton, deleteOrBuyButton, upButton, sortButton, downButton,
        exitButton;
    std::shared_ptr<Panel> spellIconPanel, spellTargetIconPanel, spellElementIconPanel;
    std::array<std::shared_ptr<Panel>, 3> spellEffectPanels;
    std::array<std::pair<std::shared_ptr<TextLabel>, std::shared_ptr<TextLabel>>, 3> effectLabels;
    std::shared_ptr<TextLabel> spellNameLabel, magickaLabel, spellCostLabel, goldLabel;
    std::shared_ptr<SpellIconPickerWindow> iconPicker;
    std::unique_ptr<MacroDataSource> macroDataSource;
};

} // namespace km
