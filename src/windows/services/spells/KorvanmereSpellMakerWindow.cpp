/*
 * Lets the player assemble a spell from effect slots and buy it. Two list windows pick an effect
 * template, AddAndEditSlot puts it in a free slot and opens the effect editor, and the editor's
 * change events flow back through UpdateSpellCosts into that slot and the cost labels. A slot is
 * in use when its Key is not empty, and editOrDeleteSlot names the slot being edited or deleted,
 * with -1 for none. UpdateAllowedButtons derives the permitted targets and elements from the used
 * slots. Buying copies the design into a bundle, and closing the confirmation starts a new design.
 */
#include "windows/services/spells/KorvanmereSpellMakerWindow.h"

#include "classic_data/images/KMSize.h"
#include "engine/render/Texture2D.h"
#include "magic/BaseEntityEffect.h"
#include "magic/EntityEffectBroker.h"
#include "magic/MagicRegistration.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/player/PlayerEntity.h"
#include "scene/readers/ImageReader.h"
#include "sound/SoundClips.h"
#include "text/TextManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIWindowFactory.h"
#include "ui/elements/TextBox.h"
#include "ui/windows/KorvanmereInputMessageBox.h"
#include "ui/windows/KorvanmereListPickerWindow.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/services/spells/KorvanmereEffectSettingsEditorWindow.h"
#include "windows/services/spells/SpellIconCollection.h"
#include "windows/services/spells/SpellIconPickerWindow.h"
#include "windows/services/spells/SpellbookItem.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

namespace km {

using B = KorvanmereShortcut::Buttons;

namespace {

std::string InternalText(const std::string& key)
{
    return TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false);
}

// A target's position here is the index of its button and of its highlight image, so the order
// must match the tip table in SetupButtons and the rows of the icon picture. It is also the order
// in which SelectFirstAllowedTargetType looks for a replacement.
constexpr std::array<TargetTypes, 5> targetOrder{TargetTypes::CasterOnly, TargetTypes::ByTouch,
                                                 TargetTypes::SingleTargetAtRange, TargetTypes::AreaAroundCaster,
                                                 TargetTypes::AreaAtRange};
// Follows the same index rule as targetOrder. Magic stands last, so a fallback search takes a
// permitted Fire, Cold, Poison or Shock before it.
constexpr std::array<ElementTypes, 5> elementOrder{ElementTypes::Fire, ElementTypes::Cold, ElementTypes::Poison,
                                                   ElementTypes::Shock, ElementTypes::Magic};

// Without a root UI the click is silent and the handler behind it still runs.
void PlayClick()
{
    if (KorvanmereUI* root = KorvanmereUI::Current())
        root->PlayOneShot(SoundClips::ButtonClick);
}

// The cast gives null when there is no collection or it is of another type, so callers test the
// result and fall back to the classic icon count or to no picture.
SpellIconCollection* Icons() { return dynamic_cast<SpellIconCollection*>(KorvanmereUI::SpellIconCollection()); }

} // namespace

KorvanmereSpellMakerWindow::KorvanmereSpellMakerWindow(IUserInterfaceManager* uiManager,
                                                       std::shared_ptr<IUserInterfaceWindow> previous)
    : KorvanmerePopupWindow(uiManager, std::move(previous))
{
}

KorvanmereSpellMakerWindow::~KorvanmereSpellMakerWindow() = default;

// Finds the owning pointer to this window by comparing the manager's top window with this. The
// result is null while another window lies on top, so code that passes Self() as a previous window
// has to run while this one is topmost.
std::shared_ptr<IUserInterfaceWindow> KorvanmereSpellMakerWindow::Self() const
{
    KorvanmereUI* root = KorvanmereUI::Current();
    std::shared_ptr<IUserInterfaceWindow> top = root ? root->UserInterfaceManager().TopWindowPtr() : nullptr;
    return top.get() == this ? top : nullptr;
}

void KorvanmereSpellMakerWindow::ShowMessage(int32_t recordId)
{
    // The box is given no standard buttons, so ClickAnywhereToClose is set to let a plain click
    // dismiss it.
    auto box = std::make_shared<KorvanmereMessageBox>(UIManager(), CommonMessageBoxButtons::Nothing, recordId, Self());
    box->ClickAnywhereToClose = true;
    box->Show();
}

void KorvanmereSpellMakerWindow::ShowMessage(const std::string& text)
{
    auto box = std::make_shared<KorvanmereMessageBox>(UIManager(), CommonMessageBoxButtons::Nothing, text, Self());
    box->ClickAnywhereToClose = true;
    box->Show();
}

// Maps by position in targetOrder, not by flag value; a value that is not listed, such as a
// combination of flags, gives -1.
int32_t KorvanmereSpellMakerWindow::TargetIndex(TargetTypes target)
{
    const auto it = std::find(targetOrder.begin(), targetOrder.end(), target);
    return it == targetOrder.end() ? -1 : static_cast<int32_t>(it - targetOrder.begin());
}

int32_t KorvanmereSpellMakerWindow::ElementIndex(ElementTypes element)
{
    const auto it = std::find(elementOrder.begin(), elementOrder.end(), element);
    return it == elementOrder.end() ? -1 : static_cast<int32_t>(it - elementOrder.begin());
}

// ---------------------------------------------------------------- lifecycle

void KorvanmereSpellMakerWindow::Setup()
{
    // The order matters: SetupButtons ends by selecting a target and an element, which needs the
    // highlight images from LoadTextures and the cost labels from SetupLabels. The effect editor
    // does not exist yet at that point, which is why UpdateSpellCosts tests it for null.
    LoadTextures();
    ParentPanel()->SetBackgroundColor(GetScreenDimColor());
    NativePanel()->SetBackgroundColor(Color(0, 0, 0, 0.75f));
    NativePanel()->SetBackgroundTexture(baseTexture);
    SetupLabels();
    SetupButtons();
    SetupPickers();
    SetIcon(selectedIcon);
    SetStatusLabels();

    IUserInterfaceManager* manager = UIManager();
    // The arguments are stored as an IUserInterfaceManager* and a shared_ptr to
    // IUserInterfaceWindow; std::any only gives a value back under its exact type, so a
    // constructor registered with the factory must ask for these two.
    const UIWindowArgs args{std::any(manager), std::any(Self())};
    effectEditor = std::dynamic_pointer_cast<KorvanmereEffectSettingsEditorWindow>(
        UIWindowFactory::GetInstanceWithArgs(UIWindowType::EffectSettingsEditor, args));
    // The cast yields null when the factory returns nothing or a window of an unrelated type; the
    // standard editor then takes its place, so effectEditor is set from here on.
    if (!effectEditor)
        effectEditor = std::make_shared<KorvanmereEffectSettingsEditorWindow>(manager, Self());
    // One editor serves all slots, so these handlers are attached once and rely on
    // editOrDeleteSlot to know which slot an event belongs to.
    effectEditor->OnSettingsChanged().Add([this] { EffectEditor_OnSettingsChanged(); }).Release();
    effectEditor->OnClose().Add([this] { EffectEditor_OnClose(); }).Release();
    iconPicker = std::dynamic_pointer_cast<SpellIconPickerWindow>(
        UIWindowFactory::GetInstanceWithArgs(UIWindowType::SpellIconPicker, args));
    if (!iconPicker)
        iconPicker = std::make_shared<SpellIconPickerWindow>(manager, Self());
    iconPicker->OnClose().Add([this] { IconPicker_OnClose(); }).Release();
}

void KorvanmereSpellMakerWindow::OnPush()
{
    KorvanmerePopupWindow::OnPush();
    // SetDefaults clears the slots too, but it also resets the flags, the icon and, once the
    // window is set up, the labels and the selection.
    InitEffectSlots();
    SetDefaults();
}

void KorvanmereSpellMakerWindow::SetDefaults()
{
    allowedTargets = defaultTargetFlags;
    allowedElements = defaultElementFlags;
    selectedIcon = SpellIcon{"", defaultSpellIcon};
    editOrDeleteSlot = -1;
    effectEntries = {};
    // Before Setup there are no labels or buttons to touch, so only the data is reset; Setup later
    // draws from these same fields.
    if (!IsSetup() || !spellNameLabel)
        return;
    for (const auto& label : effectLabels)
        label->SetText("");
    spellNameLabel->SetText("");
    // With all slots empty this selects CasterOnly and Magic and, through SetSpellTarget, brings
    // both costs back to 0. The slots therefore have to be cleared before this call.
    UpdateAllowedButtons();
    SetIcon(selectedIcon);
    SetStatusLabels();
}

void KorvanmereSpellMakerWindow::LoadTextures()
{
    baseTexture = ImageReader::GetTexture(baseTextureFilename, 0, 0, true, alternateAlphaIndex);
    std::shared_ptr<Texture2D> selections = ImageReader::GetTexture(goldSelectIconsFilename);
    // Coordinates refer to a 40 x 80 picture of five rows, each 16 high, with a 24-wide target
    // image at x 0 and a 16-wide element image at x 24. Row k = 2 starts at y 32 and holds the
    // images for SingleTargetAtRange and Poison.
    const KMSize source(40, 80);
    for (size_t k = 0; k < 5; ++k)
    {
        const float y = 16.0f * static_cast<float>(k);
        selectedTargetImages[k] = ImageReader::GetSubTexture(selections, Rect(0, y, 24, 16), source);
        selectedElementImages[k] = ImageReader::GetSubTexture(selections, Rect(24, y, 16, 16), source);
    }
}

void KorvanmereSpellMakerWindow::SetupLabels()
{
    const auto label = [this](float x, float y) {
        return KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(), Vector2(x, y), "", NativePanel());
    };
    tipLabel = label(5, 22);
    maxSpellPointsLabel = label(43, 149);
    moneyLabel = label(39, 158);
    goldCostLabel = label(59, 167);
    spellPointCostLabel = label(70, 176);
    spellNameLabel = label(60, 185);
    // The slot panels lie 32 units apart, at y 30, 62 and 94. Each click handler copies i, so a
    // panel keeps its own slot number after the loop ends.
    for (int32_t i = 0; i < maxEffectsPerSpell; ++i)
    {
        const auto slot = static_cast<size_t>(i);
        effectPanels[slot] =
            KorvanmereUI::AddPanel(Rect(3, 30.0f + 32.0f * static_cast<float>(i), 230, 9), NativePanel());
        effectPanels[slot]->SetHorizontalAlignment(HorizontalAlignment::Center);
        effectPanels[slot]->OnMouseClick.Add([this, i](BaseScreenComponent*, Vector2) { EditOrDeleteSlot(i); })
            .Release();
        effectLabels[slot] =
            KorvanmereUI::AddTextLabel(KorvanmereUI::LargeFont(), Vector2(0, 0), "", effectPanels[slot].get());
        effectLabels[slot]->SetHorizontalAlignment(HorizontalAlignment::Center);
        effectLabels[slot]->SetShadowPosition(Vector2(0, 0));
    }
}

// The tip ID travels in the button's tag, where TipButton_OnMouseEnter reads it back to look up
// the text. One hover handler can therefore serve all buttons made here.
std::shared_ptr<Button> KorvanmereSpellMakerWindow::AddTipButton(const Rect& rect, const std::string& tipID,
                                                                 std::function<void()> onClick,
                                                                 KorvanmereShortcut::Buttons shortcut)
{
    std::shared_ptr<Button> button = KorvanmereUI::AddButton(rect, NativePanel());
    button->SetTag(tipID);
    button->SetHotkey(KorvanmereShortcut::GetBinding(shortcut));
    button->OnMouseClick.Add([onClick = std::move(onClick)](BaseScreenComponent*, Vector2) {
        // The sound comes before the handler because the handler may close this window or open
        // another.
        PlayClick();
        onClick();
    }).Release();
    button->OnMouseEnter.Add([this](BaseScreenComponent* sender) { TipButton_OnMouseEnter(sender); }).Release();
    button->OnMouseLeave.Add([this](BaseScreenComponent* sender) { TipButton_OnMouseLeave(sender); }).Release();
    return button;
}

void KorvanmereSpellMakerWindow::SetupButtons()
{
    AddTipButton(Rect(244, 114, 28, 28), "addEffect", [this] { AddEffectButton_OnMouseClick(); },
                 B::SpellMakerAddEffect);
    AddTipButton(Rect(244, 147, 24, 16), "buySpell", [this] { BuyButton_OnMouseClick(); }, B::SpellMakerBuySpell);
    AddTipButton(Rect(244, 163, 24, 16), "newSpell", [this] { NewSpellButton_OnMouseClick(); },
                 B::SpellMakerNewSpell);
    AddTipButton(Rect(244, 179, 24, 16), "exit", [this] { ExitButton_OnMouseClick(); }, B::SpellMakerExit);
    AddTipButton(Rect(59, 184, 142, 7), "nameSpell", [this] { NameSpellButton_OnMouseClick(); },
                 B::SpellMakerNameSpell);
    // Entry k here must describe targetOrder[k], and entry k of the next table elementOrder[k];
    // otherwise a button would show the tip and shortcut of one choice and select another.
    const std::array<std::pair<const char*, B>, 5> targets{{{"casterOnly", B::SpellMakerTargetCaster},
                                                            {"byTouch", B::SpellMakerTargetTouch},
                                                            {"singleTargetAtRange", B::SpellMakerTargetSingleAtRange},
                                                            {"areaAroundCaster", B::SpellMakerTargetAroundCaster},
                                                            {"areaAtRange", B::SpellMakerTargetAreaAtRange}}};
    const std::array<std::pair<const char*, B>, 5> elements{{{"fireBased", B::SpellMakerElementFire},
                                                             {"coldBased", B::SpellMakerElementCold},
                                                             {"poisonBased", B::SpellMakerElementPoison},
                                                             {"shockBased", B::SpellMakerElementShock},
                                                             {"magicBased", B::SpellMakerElementMagic}}};
    for (size_t k = 0; k < 5; ++k)
    {
        // The rows start at y 114, 130, 146, 162 and 178, with the target button on the left and
        // the element button to its right.
        const float y = 114.0f + 16.0f * static_cast<float>(k);
        const TargetTypes target = targetOrder[k];
        const ElementTypes element = elementOrder[k];
        targetButtons[k] = AddTipButton(Rect(275, y, 24, 16), targets[k].first,
                                        [this, target] { SetSpellTarget(target); }, targets[k].second);
        elementButtons[k] = AddTipButton(Rect(299, y, 16, 16), elements[k].first,
                                         [this, element] { SetSpellElement(element); }, elements[k].second);
    }
    AddTipButton(Rect(275, 80, 9, 16), "nextIcon", [this] { NextIconButton_OnMouseClick(); }, B::SpellMakerNextIcon);
    AddTipButton(Rect(275, 96, 9, 16), "previousIcon", [this] { PreviousIconButton_OnMouseClick(); },
                 B::SpellMakerPrevIcon);
    selectIconButton = AddTipButton(Rect(288, 94, 16, 16), "selectIcon", [this] { SelectIconButton_OnMouseClick(); },
                                    B::SpellMakerSelectIcon);
    // Runs only after the target and element buttons exist, so that the starting selection gets
    // its highlight image.
    UpdateAllowedButtons();
}

void KorvanmereSpellMakerWindow::SetupPickers()
{
    // Both pickers are built once and reused. Their previous window is set again before each push,
    // because Self() depends on which window is on top at the time of the call.
    effectGroupPicker = std::make_shared<KorvanmereListPickerWindow>(UIManager(), Self());
    effectGroupPicker->ListBox().OnUseSelectedItem.Add([this] { AddEffectGroupListBox_OnUseSelectedItem(); })
        .Release();
    effectSubGroupPicker = std::make_shared<KorvanmereListPickerWindow>(UIManager(), Self());
    effectSubGroupPicker->ListBox().OnUseSelectedItem.Add([this] { AddEffectSubGroup_OnUseSelectedItem(); })
        .Release();
}

void KorvanmereSpellMakerWindow::SetStatusLabels()
{
    const PlayerEntity* player = PlayerEntity::Current();
    // This label stands for the four status labels, which SetupLabels creates together; before
    // that there is nothing to write to. Without a player, magicka and gold show as 0.
    if (!maxSpellPointsLabel)
        return;
    maxSpellPointsLabel->SetText(std::to_string(player ? player->MaxMagicka() : 0));
    moneyLabel->SetText(std::to_string(player ? player->GoldPieces() : 0));
    goldCostLabel->SetText(std::to_string(totalGoldCost));
    spellPointCostLabel->SetText(std::to_string(totalSpellPointCost));
}

// ---------------------------------------------------------------- slots

void KorvanmereSpellMakerWindow::InitEffectSlots()
{
    effectEntries = {};
    editOrDeleteSlot = -1;
}

// Empties the slot that editOrDeleteSlot points to, and does nothing when that is -1. The other
// slots keep their places, so a gap can remain between used ones.
void KorvanmereSpellMakerWindow::ClearPendingDeleteEffectSlot()
{
    if (editOrDeleteSlot == -1)
        return;
    effectEntries[static_cast<size_t>(editOrDeleteSlot)] = EffectEntry{};
    UpdateSlotText(editOrDeleteSlot, "");
    // The link must be cut before UpdateAllowedButtons. That call can change the target and so
    // reach UpdateSpellCosts, which would write the editor's entry back into the slot just
    // emptied.
    editOrDeleteSlot = -1;
    UpdateAllowedButtons();
}

void KorvanmereSpellMakerWindow::UpdateSlotText(int32_t slot, const std::string& text)
{
    if (slot >= 0 && slot < maxEffectsPerSpell)
        effectLabels[static_cast<size_t>(slot)]->SetText(text);
}

// Fills gaps first: with slots 0 and 2 in use it returns 1. The result is -1 when all slots are
// taken.
int32_t KorvanmereSpellMakerWindow::GetFirstFreeEffectSlotIndex() const
{
    for (int32_t i = 0; i < maxEffectsPerSpell; ++i)
        if (effectEntries[static_cast<size_t>(i)].Key.empty())
            return i;
    return -1;
}

int32_t KorvanmereSpellMakerWindow::GetFirstUsedEffectSlotIndex() const
{
    for (int32_t i = 0; i < maxEffectsPerSpell; ++i)
        if (!effectEntries[static_cast<size_t>(i)].Key.empty())
            return i;
    return -1;
}

int32_t KorvanmereSpellMakerWindow::CountUsedEffectSlots() const
{
    return static_cast<int32_t>(std::count_if(effectEntries.begin(), effectEntries.end(),
                                              [](const EffectEntry& entry) { return !entry.Key.empty(); }));
}

// Leaves out empty slots and keeps the order, so a design using slots 0 and 2 becomes a list of
// two effects.
std::vector<EffectEntry> KorvanmereSpellMakerWindow::GetEffectEntries() const
{
    std::vector<EffectEntry> used;
    for (const EffectEntry& entry : effectEntries)
        if (!entry.Key.empty())
            used.push_back(entry);
    return used;
}

// Recomputes both totals from scratch and refreshes the labels. While an effect is being edited
// this is also the step that stores the editor's current settings in the slot, so the slot
// contents may change here.
void KorvanmereSpellMakerWindow::UpdateSpellCosts()
{
    totalGoldCost = 0;
    totalSpellPointCost = 0;
    // Both costs stay 0 until the editor has been set up and at least one slot is in use.
    if (effectEditor && effectEditor->IsSetup() && CountUsedEffectSlots() > 0)
    {
        // Edits show at once.
        if (editOrDeleteSlot != -1 && effectEditor->EffectTemplate())
            effectEntries[static_cast<size_t>(editOrDeleteSlot)] = effectEditor->GetEffectEntry();
        // The array goes in whole, empty slots included. The target is an input of the cost and
        // the element is not, so SetSpellTarget calls this method and SetSpellElement has no need
        // to.
        const FormulaHelper::SpellCost cost =
            FormulaHelper::CalculateTotalEffectCosts(effectEntries, selectedTarget, nullptr, false);
        totalGoldCost = cost.goldCost;
        totalSpellPointCost = cost.spellPointCost;
    }
    SetStatusLabels();
}

// Puts the template in the first free slot and opens the editor on it. Nothing changes when the
// template is not a BaseEntityEffect or no slot is free.
void KorvanmereSpellMakerWindow::AddAndEditSlot(IEntityEffect* effectTemplate)
{
    auto* effect = dynamic_cast<BaseEntityEffect*>(effectTemplate);
    const int32_t slot = GetFirstFreeEffectSlotIndex();
    if (!effect || slot < 0)
        return;
    effectEditor->SetEffectTemplate(effectTemplate);
    EffectEntry entry;
    // The Key alone marks the slot as used. It is set by hand because the editor may not be set up
    // on the first use, and its entry is read only once it is.
    entry.Key = effect->Key();
    if (effectEditor->IsSetup())
        entry = effectEditor->GetEffectEntry();
    // Closing the editor does not empty the slot again; the effect leaves through the delete
    // choice or a reset of the whole design.
    effectEntries[static_cast<size_t>(slot)] = entry;
    UpdateSlotText(slot, effect->DisplayName());
    UpdateAllowedButtons();
    // From here on, change events of the editor are written into this slot, until
    // EffectEditor_OnClose cuts the link.
    editOrDeleteSlot = slot;
    effectEditor->SetPreviousWindow(Self());
    UIManager()->PushWindow(effectEditor);
}

void KorvanmereSpellMakerWindow::AddEffectButton_OnMouseClick()
{
    // With all three slots taken the player gets a message before any picker opens, so a choice is
    // never made that AddAndEditSlot would have to drop.
    if (CountUsedEffectSlots() >= maxEffectsPerSpell)
    {
        ShowMessage(slotsFull);
        return;
    }
    EntityEffectBroker* broker = MagicRegistration::Broker();
    effectGroupPicker->ListBox().ClearItems();
    if (broker)
        for (const std::string& group : broker->GetGroupNames(true, thisMagicStation))
            effectGroupPicker->ListBox().AddItem(group);
    effectGroupPicker->ListBox().SelectIndex(0);
    // Clears the tip before the picker covers the window. An empty label also means that the next
    // button entered will not set lockTip.
    tipLabel->SetText("");
    effectGroupPicker->SetPreviousWindow(Self());
    UIManager()->PushWindow(effectGroupPicker);
}

void KorvanmereSpellMakerWindow::AddEffectGroupListBox_OnUseSelectedItem()
{
    // Reached with the group picker still on top. A group either leads straight to the editor or
    // fills the second picker, whose choice ends in AddEffectSubGroup_OnUseSelectedItem.
    effectSubGroupPicker->ListBox().ClearItems();
    EntityEffectBroker* broker = MagicRegistration::Broker();
    const std::string group = effectGroupPicker->ListBox().SelectedItem();
    enumeratedEffectTemplates = broker ? broker->GetEffectTemplates(group, thisMagicStation)
                                       : std::vector<BaseEntityEffect*>{};
    // The group names come from the same broker and station, so an empty result is treated as an
    // error. A missing broker ends here as well.
    if (enumeratedEffectTemplates.empty())
        throw std::runtime_error(fmt::format("Could not find any effect templates for group {0}", group));
    // A lone template without a subgroup name leaves nothing to choose, so the second picker is
    // skipped. A lone template that has a name is still listed.
    if (enumeratedEffectTemplates.size() == 1 && enumeratedEffectTemplates[0]->SubGroupName().empty())
    {
        effectGroupPicker->CloseWindow();
        AddAndEditSlot(enumeratedEffectTemplates[0]);
        return;
    }
    // The vector itself is sorted, not just the displayed names, because the chosen list index is
    // later used directly as an index into it. Equal names keep the broker's order.
    std::stable_sort(enumeratedEffectTemplates.begin(), enumeratedEffectTemplates.end(),
                     [](const BaseEntityEffect* a, const BaseEntityEffect* b) {
                         return a->SubGroupName() < b->SubGroupName();
                     });
    for (const BaseEntityEffect* effect : enumeratedEffectTemplates)
        effectSubGroupPicker->ListBox().AddItem(effect->SubGroupName());
    effectSubGroupPicker->ListBox().SelectIndex(0);
    KorvanmereUI* root = KorvanmereUI::Current();
    // Self() would be null here because the group picker is on top; the actual top window is used,
    // so the subgroup picker returns to the group list.
    effectSubGroupPicker->SetPreviousWindow(root ? root->UserInterfaceManager().TopWindowPtr() : nullptr);
    UIManager()->PushWindow(effectSubGroupPicker);
}

void KorvanmereSpellMakerWindow::AddEffectSubGroup_OnUseSelectedItem()
{
    const int32_t index = effectSubGroupPicker->ListBox().SelectedIndex();
    // The pickers close from the top down, and both before AddAndEditSlot, which hands Self() to
    // the editor as its previous window and needs this window on top for that.
    effectSubGroupPicker->CloseWindow();
    effectGroupPicker->CloseWindow();
    // The index can be -1 or stale against the list, and then no effect is added.
    if (index >= 0 && index < static_cast<int32_t>(enumeratedEffectTemplates.size()))
        AddAndEditSlot(enumeratedEffectTemplates[static_cast<size_t>(index)]);
}

// Clicks on an empty slot panel are ignored, as are slot numbers outside 0 to 2.
void KorvanmereSpellMakerWindow::EditOrDeleteSlot(int32_t slot)
{
    if (slot < 0 || slot >= maxEffectsPerSpell || effectEntries[static_cast<size_t>(slot)].Key.empty())
        return;
    // The slot is remembered while the box is open, as the button event carries only the box and
    // the button. Cancelling sets it back to -1.
    editOrDeleteSlot = slot;
    auto box = std::make_shared<KorvanmereMessageBox>(UIManager(), Self());
    box->SetTextTokens(editOrDelete);
    box->AddButton(MessageBoxButtons::Edit);
    box->AddButton(MessageBoxButtons::Delete);
    box->OnButtonClick().Add([this](KorvanmereMessageBox* sender, MessageBoxButtons button) {
        EditOrDeleteSpell_OnButtonClick(sender, button);
    }).Release();
    box->OnCancel().Add([this](KorvanmerePopupWindow*) { EditOrDeleteSpell_OnCancel(); }).Release();
    box->Show();
}

void KorvanmereSpellMakerWindow::EditOrDeleteSpell_OnCancel() { editOrDeleteSlot = -1; }

void KorvanmereSpellMakerWindow::EditOrDeleteSpell_OnButtonClick(KorvanmereMessageBox* sender,
                                                                 MessageBoxButtons button)
{
    // The box closes first, so that this window is on top again when Self() is passed to the
    // editor below.
    sender->CloseWindow();
    if (editOrDeleteSlot < 0)
        return;
    if (button == MessageBoxButtons::Edit)
    {
        // editOrDeleteSlot keeps its value on this path, so that changes made in the editor return
        // to the slot the entry came from.
        effectEditor->SetEffectEntry(effectEntries[static_cast<size_t>(editOrDeleteSlot)]);
        effectEditor->SetPreviousWindow(Self());
        UIManager()->PushWindow(effectEditor);
    }
    else if (button == MessageBoxButtons::Delete)
    {
        PlayClick();
        ClearPendingDeleteEffectSlot();
        // Needed although UpdateAllowedButtons has already run: that call reaches the costs only
        // when it sets a target, and deleting one of several effects often leaves the target as it
        // was.
        UpdateSpellCosts();
    }
}

void KorvanmereSpellMakerWindow::EffectEditor_OnClose()
{
    // The link goes first, so that a cost update set off by UpdateAllowedButtons does not copy
    // from an editor that has closed.
    editOrDeleteSlot = -1;
    UpdateAllowedButtons();
}

void KorvanmereSpellMakerWindow::EffectEditor_OnSettingsChanged() { UpdateSpellCosts(); }

// ---------------------------------------------------------------- targets and elements

void KorvanmereSpellMakerWindow::UpdateAllowedButtons()
{
    // Both masks are rebuilt from their defaults each time, since a removed effect may give back a
    // target it had ruled out or take away an element only it allowed.
    allowedTargets = defaultTargetFlags;
    allowedElements = defaultElementFlags;
    if (CountUsedEffectSlots() == 0)
    {
        SetSpellTarget(TargetTypes::CasterOnly);
        SetSpellElement(ElementTypes::Magic);
        EnforceSelectedButtons();
        return;
    }
    EntityEffectBroker* broker = MagicRegistration::Broker();
    for (const EffectEntry& entry : effectEntries)
    {
        if (entry.Key.empty())
            continue;
        // An entry whose template cannot be found has no say in the masks.
        const BaseEntityEffect* effect = broker ? broker->GetEffectTemplate(entry.Key) : nullptr;
        if (!effect)
            continue;
        // Targets are intersected and elements united. Two effects allowing target bits 14 and 12
        // leave 31 & 14 & 12 = 12, while element bits 1 and 2 add up to 16 | 1 | 2 = 19.
        allowedTargets &= static_cast<int32_t>(effect->Properties().AllowedTargets);
        allowedElements |= static_cast<int32_t>(effect->Properties().AllowedElements);
    }
    EnforceSelectedButtons();
}

void KorvanmereSpellMakerWindow::EnforceSelectedButtons()
{
    // A selection that is still permitted is left alone, so adding an effect does not undo the
    // player's choice without need.
    if ((allowedTargets & static_cast<int32_t>(selectedTarget)) == 0)
        SelectFirstAllowedTargetType();
    if ((allowedElements & static_cast<int32_t>(selectedElement)) == 0)
        SelectFirstAllowedElementType();
}

void KorvanmereSpellMakerWindow::SelectFirstAllowedTargetType()
{
    // Takes the first permitted entry in button order. When none is permitted, the current
    // selection stays.
    for (TargetTypes target : targetOrder)
        if ((allowedTargets & static_cast<int32_t>(target)) != 0)
        {
            SetSpellTarget(target);
            return;
        }
}

void KorvanmereSpellMakerWindow::SelectFirstAllowedElementType()
{
    for (ElementTypes element : elementOrder)
        if ((allowedElements & static_cast<int32_t>(element)) != 0)
        {
            SetSpellElement(element);
            return;
        }
}

// Refuses a target that is unlisted or not permitted and leaves selection and highlight as they
// were, so a click on a barred button has no effect beyond its sound.
void KorvanmereSpellMakerWindow::SetSpellTarget(TargetTypes targetType)
{
    const int32_t index = TargetIndex(targetType);
    if (index < 0 || (allowedTargets & static_cast<int32_t>(targetType)) == 0)
        return;
    // The highlights are cleared on all buttons first, so that one at most is lit. The null tests
    // let this run before SetupButtons.
    for (const auto& button : targetButtons)
        if (button)
            button->SetBackgroundTexture(nullptr);
    if (targetButtons[static_cast<size_t>(index)])
        targetButtons[static_cast<size_t>(index)]->SetBackgroundTexture(selectedTargetImages[static_cast<size_t>(index)]);
    selectedTarget = targetType;
    // The target is part of the cost formula, so both totals have to follow the new choice.
    UpdateSpellCosts();
}

// Works like SetSpellTarget with the element mask, but leaves the costs alone because the cost
// call takes no element.
void KorvanmereSpellMakerWindow::SetSpellElement(ElementTypes elementType)
{
    const int32_t index = ElementIndex(elementType);
    if (index < 0 || (allowedElements & static_cast<int32_t>(elementType)) == 0)
        return;
    for (const auto& button : elementButtons)
        if (button)
            button->SetBackgroundTexture(nullptr);
    if (elementButtons[static_cast<size_t>(index)])
        elementButtons[static_cast<size_t>(index)]->SetBackgroundTexture(
            selectedElementImages[static_cast<size_t>(index)]);
    selectedElement = elementType;
}

std::shared_ptr<Texture2D> KorvanmereSpellMakerWindow::TargetButtonImage(TargetTypes target) const
{
    const int32_t index = TargetIndex(target);
    // The conditional yields a temporary shared_ptr, kept alive by the const reference to the end
    // of the function.
    const auto& button = index < 0 ? nullptr : targetButtons[static_cast<size_t>(index)];
    return button ? std::dynamic_pointer_cast<Texture2D>(button->BackgroundTexture()) : nullptr;
}

std::shared_ptr<Texture2D> KorvanmereSpellMakerWindow::ElementButtonImage(ElementTypes element) const
{
    const int32_t index = ElementIndex(element);
    const auto& button = index < 0 ? nullptr : elementButtons[static_cast<size_t>(index)];
    return button ? std::dynamic_pointer_cast<Texture2D>(button->BackgroundTexture()) : nullptr;
}

// ---------------------------------------------------------------- icon and name

void KorvanmereSpellMakerWindow::SetIcon(const SpellIcon& icon)
{
    SpellIconCollection* icons = Icons();
    SpellIcon chosen = icon;
    // An icon without a pack key, or from a pack that is not present, becomes a classic icon. The
    // remainder keeps the index below the classic count: an index equal to the count becomes 0.
    if (icon.key.empty() || !icons || !icons->HasPack(icon.key))
        chosen = SpellIcon{"", icon.index % SpellIconCollection::classicSpellIconsCount};
    selectedIcon = chosen;
    if (selectIconButton)
        selectIconButton->SetBackgroundTexture(icons ? icons->GetSpellIcon(selectedIcon) : nullptr);
}

void KorvanmereSpellMakerWindow::NextIconButton_OnMouseClick()
{
    SpellIconCollection* icons = Icons();
    const int32_t count = icons ? icons->GetIconCount(selectedIcon.key) : SpellIconCollection::classicSpellIconsCount;
    SpellIcon next = selectedIcon;
    // Wraps at the end and stays within the current pack: with 5 icons, index 4 is followed by 0.
    next.index = next.index + 1 >= count ? 0 : next.index + 1;
    SetIcon(next);
}

void KorvanmereSpellMakerWindow::PreviousIconButton_OnMouseClick()
{
    SpellIconCollection* icons = Icons();
    const int32_t count = icons ? icons->GetIconCount(selectedIcon.key) : SpellIconCollection::classicSpellIconsCount;
    SpellIcon previous = selectedIcon;
    // Wraps the other way: with 5 icons, index 0 is followed by 4.
    previous.index = previous.index - 1 < 0 ? count - 1 : previous.index - 1;
    SetIcon(previous);
}

void KorvanmereSpellMakerWindow::SelectIconButton_OnMouseClick()
{
    iconPicker->SetPreviousWindow(Self());
    UIManager()->PushWindow(iconPicker);
}

void KorvanmereSpellMakerWindow::IconPicker_OnClose()
{
    // When the picker holds no choice, the current icon is kept.
    if (iconPicker->SelectedIcon())
        SetIcon(*iconPicker->SelectedIcon());
}

void KorvanmereSpellMakerWindow::NameSpellButton_OnMouseClick()
{
    auto box = std::make_shared<KorvanmereInputMessageBox>(UIManager(), Self());
    box->SetTextBoxLabel(InternalText("enterSpellName") + " ");
    // The label is the only place where the name is stored, so the box starts from its text and
    // the entered name goes back into it.
    box->TextBox().SetText(spellNameLabel->Text());
    box->OnGotUserInput().Add([this](KorvanmereInputMessageBox*, const std::string& input) {
        EnterName_OnGotUserInput(input);
    }).Release();
    box->Show();
}

// Empty input is accepted here and clears the name; BuyButton_OnMouseClick is where a missing name
// is refused.
void KorvanmereSpellMakerWindow::EnterName_OnGotUserInput(const std::string& input) { spellNameLabel->SetText(input); }

// ---------------------------------------------------------------- tips

void KorvanmereSpellMakerWindow::TipButton_OnMouseEnter(BaseScreenComponent* sender)
{
    if (!sender || !sender->Tag().has_value())
        return;
    // When the pointer moves straight from one button to the next, the enter event can arrive
    // before the leave event of the old one. A label that still has text shows this, and lockTip
    // makes that late leave spare the new tip.
    if (!tipLabel->Text().empty())
        lockTip = true;
    // any_cast throws for another type, so a button wired to this handler must carry a std::string
    // tag.
    std::string tip = InternalText(std::any_cast<std::string>(sender->Tag()));
    if (auto* button = dynamic_cast<Button*>(sender))
    {
        const std::string shortcut = button->Hotkey().ToString();
        if (!shortcut.empty() && shortcut != "None")
            tip += fmt::format(" ({0})", shortcut);
    }
    tipLabel->SetText(tip);
}

void KorvanmereSpellMakerWindow::TipButton_OnMouseLeave(BaseScreenComponent*)
{
    // Example: entering A sets tip A, entering B sets the lock and tip B, leaving A only lifts the
    // lock, and leaving B then clears the label.
    if (lockTip)
        lockTip = false;
    else
        tipLabel->SetText("");
}

// ---------------------------------------------------------------- buying

void KorvanmereSpellMakerWindow::BuyButton_OnMouseClick()
{
    PlayerEntity* player = PlayerEntity::Current();
    // The checks run in the order spellbook, effects, gold, name, and the first failure shows its
    // message and ends the purchase. No gold is taken until all have passed.
    if (!SpellbookItem::PlayerCarriesOne())
    {
        ShowMessage(noSpellBook);
        return;
    }
    if (CountUsedEffectSlots() == 0)
    {
        ShowMessage(InternalText("noEffectsError"));
        return;
    }
    // Gold equal to the cost is enough. A missing player is handled as too little gold, which also
    // makes the pointer valid for the lines below.
    if (!player || player->GetGoldAmount() < totalGoldCost)
    {
        ShowMessage(notEnoughGold);
        return;
    }
    if (spellNameLabel->Text().empty())
    {
        ShowMessage(noName);
        return;
    }
    player->DeductGoldAmount(totalGoldCost);

    EffectBundleSettings spell;
    spell.Version = 1;
    spell.BundleType = BundleTypes::Spell;
    spell.TargetType = selectedTarget;
    spell.ElementType = selectedElement;
    spell.Name = spellNameLabel->Text();
    // The index is stored twice, alone and inside the full icon, which also carries the pack key.
    spell.IconIndex = selectedIcon.index;
    spell.Icon = selectedIcon;
    spell.Effects = GetEffectEntries();
    player->AddSpell(spell);
    if (KorvanmereUI* root = KorvanmereUI::Current())
        root->PlayOneShot(SoundClips::ParchmentScratching);

    auto box = std::make_shared<KorvanmereMessageBox>(UIManager(), CommonMessageBoxButtons::Nothing, spellInscribed,
                                                      Self());
    box->ClickAnywhereToClose = true;
    // The reset waits for the confirmation to close, so the finished design stays visible behind
    // the box.
    box->OnClose().Add([this] { SpellHasBeenInscribed_OnClose(); }).Release();
    box->Show();
}

void KorvanmereSpellMakerWindow::SpellHasBeenInscribed_OnClose()
{
    SetDefaults();
    // The design is back on the default icon, so the picker's scroll position is reset with it.
    if (iconPicker)
        iconPicker->ResetScrollPosition();
}

// Drops the current design at once, without a question and without touching the player's gold.
void KorvanmereSpellMakerWindow::NewSpellButton_OnMouseClick() { SetDefaults(); }

void KorvanmereSpellMakerWindow::ExitButton_OnMouseClick() { CloseWindow(); }

} // namespace km
