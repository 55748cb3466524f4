/*
 * Holds the state of one spell design together with the operations that change it. The handlers
 * alter slots, selection, icon and name; the update methods then derive the permitted flags, the
 * costs and the labels from these. The public getters only read, and those returning a reference
 * to a widget need Setup to have created it first.
 */
#pragma once

#include "rules/records/EffectEntry.h"
#include "rules/records/EffectTypes.h"
#include "scene/SpellIcon.h"
#include "engine/math/Rect.h"
#include "ui/root/KorvanmereShortcut.h"
#include "ui/windows/KorvanmerePopupWindow.h"
#include "ui/windows/MessageBoxButtons.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace km {

// Only pointers, references and shared_ptr to these types appear below, so their full definitions
// are not needed here; code that uses what a getter returns includes the matching header itself.
class BaseEntityEffect;
class Button;
class IEntityEffect;
class KorvanmereEffectSettingsEditorWindow;
class KorvanmereListPickerWindow;
class KorvanmereMessageBox;
class Panel;
class SpellIconPickerWindow;
class TextLabel;
class Texture2D;

// The mages' guild spell maker: up to three effects of the templates that
// allow the spell maker go into a new spell, each set in the effect
// settings editor; the player chooses the target (only those every effect
// allows), the element (Magic or one some effect allows), the icon and the
// name, sees the gold and spell-point cost, and buys the spell into the
// spellbook. One persistent window (type SpellMaker); every push starts a
// new spell. Native units of the 320 x 200 panel. Main thread only.
class KorvanmereSpellMakerWindow : public KorvanmerePopupWindow
{
public:
    // Passed to the effect broker so that it lists only groups and templates for this station.
    static constexpr MagicCraftingStations thisMagicStation = MagicCraftingStations::SpellMaker;
    static constexpr const char* baseTextureFilename = "INFO01I0.IMG";
    static constexpr const char* goldSelectIconsFilename = "MASK01I0.IMG";
    static constexpr int32_t alternateAlphaIndex = 12;
    // Sizes the slot, panel and label arrays. The panels are spaced 32 units apart from y 30, so a
    // larger value also needs room in the layout.
    static constexpr int32_t maxEffectsPerSpell = 3;
    static constexpr int32_t defaultSpellIcon = 1;
    // Binary 11111. This is the starting mask for the targets, from which each effect in use can
    // only remove bits.
    static constexpr int32_t defaultTargetFlags = 31;
    // The starting mask for the elements, to which each effect in use can only add bits, so this
    // one stays permitted.
    static constexpr int32_t defaultElementFlags = 16;
    // The classic texts of the purchase and the slots.
    static constexpr int32_t notEnoughGold = 1702;
    static constexpr int32_t noSpellBook = 1703;
    static constexpr int32_t noName = 1704;
    static constexpr int32_t spellInscribed = 1705;
    static constexpr int32_t slotsFull = 1707;
    static constexpr int32_t editOrDelete = 1708;

    KorvanmereSpellMakerWindow(IUserInterfaceManager* uiManager,
                               std::shared_ptr<IUserInterfaceWindow> previous = nullptr);
    ~KorvanmereSpellMakerWindow() override;

    void OnPush() override;

    // --- the design ---
    int32_t TotalGoldCost() const { return totalGoldCost; }
    int32_t TotalSpellPointCost() const { return totalSpellPointCost; }
    // Returns the slots as they stand, including empty ones, whose Key is empty; GetEffectEntries
    // gives the compacted list.
    const std::array<EffectEntry, maxEffectsPerSpell>& EffectEntries() const { return effectEntries; }
    TargetTypes SelectedTarget() const { return selectedTarget; }
    ElementTypes SelectedElement() const { return selectedElement; }
    int32_t AllowedTargets() const { return allowedTargets; }
    int32_t AllowedElements() const { return allowedElements; }
    const SpellIcon& SelectedIcon() const { return selectedIcon; }
    // Gives -1 while no slot is being edited or deleted.
    int32_t EditOrDeleteSlotIndex() const { return editOrDeleteSlot; }
    TextLabel& SpellNameLabel() const { return *spellNameLabel; }
    // The slot is not checked here and must lie between 0 and 2.
    TextLabel& SlotLabel(int32_t slot) const { return *effectLabels[static_cast<size_t>(slot)]; }
    TextLabel& GoldCostLabel() const { return *goldCostLabel; }
    TextLabel& SpellPointCostLabel() const { return *spellPointCostLabel; }
    TextLabel& TipLabel() const { return *tipLabel; }
    Button& SelectIconButton() const { return *selectIconButton; }
    // The image a target or element button shows (none while unselected).
    std::shared_ptr<Texture2D> TargetButtonImage(TargetTypes target) const;
    std::shared_ptr<Texture2D> ElementButtonImage(ElementTypes element) const;

    // This window keeps ownership of the windows returned here and below. The pointers are null
    // until Setup has run.
    KorvanmereEffectSettingsEditorWindow* EffectEditor() const { return effectEditor.get(); }
    KorvanmereListPickerWindow* GroupPicker() const { return effectGroupPicker.get(); }
    KorvanmereListPickerWindow* SubGroupPicker() const { return effectSubGroupPicker.get(); }
    SpellIconPickerWindow* IconPicker() const { return iconPicker.get(); }

    // --- handlers (public so the game and tests can drive them) ---
    virtual void AddEffectButton_OnMouseClick();
    virtual void BuyButton_OnMouseClick();
    virtual void SpellHasBeenInscribed_OnClose();
    virtual void NewSpellButton_OnMouseClick();
    virtual void ExitButton_OnMouseClick();
    // Has an effect only if the target is in the allowed mask; the same holds for the element
    // below.
    virtual void SetSpellTarget(TargetTypes targetType);
    virtual void SetSpellElement(ElementTypes elementType);
    virtual void SelectIconButton_OnMouseClick();
    virtual void PreviousIconButton_OnMouseClick();
    void NextIconButton_OnMouseClick();
    virtual void NameSpellButton_OnMouseClick();
    virtual void AddEffectGroupListBox_OnUseSelectedItem();
    virtual void AddEffectSubGroup_OnUseSelectedItem();
    virtual void EditOrDeleteSpell_OnCancel();
    virtual void EditOrDeleteSpell_OnButtonClick(KorvanmereMessageBox* sender, MessageBoxButtons button);
    virtual void EffectEditor_OnClose();
    virtual void EffectEditor_OnSettingsChanged();
    virtual void IconPicker_OnClose();
    virtual void EditOrDeleteSlot(int32_t slot);
    virtual void EnterName_OnGotUserInput(const std::string& input);
    // The stored icon can differ from the one passed in, because an unknown pack is replaced by a
    // classic icon.
    virtual void SetIcon(const SpellIcon& icon);

protected:
    void Setup() override;
    virtual void SetDefaults();
    virtual void LoadTextures();
    virtual void SetupLabels();
    virtual void SetupPickers();
    virtual void SetupButtons();
    virtual void SetStatusLabels();
    virtual std::shared_ptr<Button> AddTipButton(const Rect& rect, const std::string& tipID,
                                                 std::function<void()> onClick, KorvanmereShortcut::Buttons shortcut);
    virtual void InitEffectSlots();
    virtual void ClearPendingDeleteEffectSlot();
    virtual void UpdateSlotText(int32_t slot, const std::string& text);
    virtual void AddAndEditSlot(IEntityEffect* effectTemplate);
    // Must be called after each change to the set of used slots, otherwise the masks and the
    // selection no longer fit the effects.
    virtual void UpdateAllowedButtons();
    virtual void SelectFirstAllowedTargetType();
    virtual void SelectFirstAllowedElementType();
    virtual void TipButton_OnMouseEnter(BaseScreenComponent* sender);
    virtual void TipButton_OnMouseLeave(BaseScreenComponent* sender);

    int32_t GetFirstFreeEffectSlotIndex() const;
    int32_t GetFirstUsedEffectSlotIndex() const;
    int32_t CountUsedEffectSlots() const;
    void EnforceSelectedButtons();
    std::vector<EffectEntry> GetEffectEntries() const;
    // Besides computing the costs, this copies the editor's settings into the linked slot.
    void UpdateSpellCosts();

private:
    std::shared_ptr<IUserInterfaceWindow> Self() const;
    void ShowMessage(int32_t recordId);
    void ShowMessage(const std::string& text);
    static int32_t TargetIndex(TargetTypes target);
    static int32_t ElementIndex(ElementTypes element);

    // An empty Key marks a free slot, and free slots may lie between used ones.
    std::array<EffectEntry, maxEffectsPerSpell> effectEntries;
    // Either -1 or a valid index. While it is set, UpdateSpellCosts overwrites that slot with the
    // editor's entry.
    int32_t editOrDeleteSlot = -1;
    int32_t allowedTargets = defaultTargetFlags;
    int32_t allowedElements = defaultElementFlags;
    TargetTypes selectedTarget = TargetTypes::CasterOnly;
    ElementTypes selectedElement = ElementTypes::Magic;
    SpellIcon selectedIcon{"", defaultSpellIcon};
    // Kept from the last UpdateSpellCosts call; the purchase charges this value without computing
    // it again.
    int32_t totalGoldCost = 0;
    int32_t totalSpellPointCost = 0;
    // True while a new tip has replaced an old one whose leave event is still due.
    bool lockTip = false;
    // Non-owning pointers to the broker's templates, in the same order as the subgroup picker's
    // list, so that its selected index fits.
    std::vector<BaseEntityEffect*> enumeratedEffectTemplates;

    std::shared_ptr<Texture2D> baseTexture;
    // The images and the buttons below share the index order of targetOrder and elementOrder.
    std::array<std::shared_ptr<Texture2D>, 5> selectedTargetImages, selectedElementImages;
    std::array<std::shared_ptr<Button>, 5> targetButtons, elementButtons;
    std::shared_ptr<Button> selectIconButton;
    std::shared_ptr<TextLabel> tipLabel, maxSpellPointsLabel, moneyLabel, goldCostLabel, spellPointCostLabel,
        spellNameLabel;
    std::array<std::shared_ptr<Panel>, maxEffectsPerSpell> effectPanels;
    std::array<std::shared_ptr<TextLabel>, maxEffectsPerSpell> effectLabels;
    // Created in Setup and reused for each slot, as are the icon picker and the two list pickers.
    std::shared_ptr<KorvanmereEffectSettingsEditorWindow> effectEditor;
    std::shared_ptr<SpellIconPickerWindow> iconPicker;
    std::shared_ptr<KorvanmereListPickerWindow> effectGroupPicker, effectSubGroupPicker;
};

} // namespace km
