/*
 * Runs the spellbook screen in two modes set at construction: browsing the player's own spells, or
 * buying from a list of offers. Setup builds the controls in dependency order, and each later push
 * refills the list and selects its first row. The list's selected index is the shared key: it is
 * looked up in the player's spells or in offeredSpells, so rows must stay in the same order as
 * their source. Selecting a row leads to UpdateSelection, which redraws the name, effects, icons
 * and price. Keys that close the window are noted when pressed and act when released.
 */
#include "windows/services/spells/KorvanmereSpellBookWindow.h"

#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "engine/render/Texture2D.h"
#include "magic/BaseEntityEffect.h"
#include "magic/MagicRegistration.h"
#include "magic/EntityEffectBroker.h"
#include "player/InputManager.h"
#include "player/transitions/PlayerEnterExit.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/player/PlayerEntity.h"
#include "sound/SoundClips.h"
#include "text/TextManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/elements/VerticalScrollBar.h"
#include "ui/root/KorvanmereUI.h"
#include "windows/services/spells/SpellIconCollection.h"
#include "windows/services/spells/SpellIconPickerWindow.h"

#include <fmt/format.h>

namespace km {

using B = KorvanmereShortcut::Buttons;

namespace {

std::string InternalText(const char* key)
{
    return TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false);
}

// A row over the magicka: each colour three quarters of the way to grey.
Color Greyed(const Color& color) { return Color::Lerp(color, Color(0.5f, 0.5f, 0.5f, 1.0f), 0.75f); }

} // namespace

// The mode given here decides which buttons and labels Setup creates, so a window cannot change
// mode once it is set up.
KorvanmereSpellBookWindow::KorvanmereSpellBookWindow(IUserInterfaceManager* uiManager,
                                                     std::shared_ptr<IUserInterfaceWindow> previous, bool buyMode)
    : KorvanmerePopupWindow(uiManager, std::move(previous)), buyMode(buyMode)
{
    // The window closes itself on the release of its keys.
    SetAllowCancel(false);
}

// Defaulted here rather than in the header, where MacroDataSource is only forward declared: the
// unique_ptr member needs the complete type to delete it.
KorvanmereSpellBookWindow::~KorvanmereSpellBookWindow() = default;

// The dynamic_cast yields nullptr when the UI has no collection or holds another type, so callers
// must test the result.
SpellIconCollection* KorvanmereSpellBookWindow::Icons() const
{
    return dynamic_cast<SpellIconCollection*>(KorvanmereUI::SpellIconCollection());
}

// A bare this cannot be handed out as an owner, so the manager's shared pointer is borrowed. It is
// matched by address, and the result is nullptr when there is no UI root or another window is on
// top.
std::shared_ptr<IUserInterfaceWindow> KorvanmereSpellBookWindow::Self() const
{
    KorvanmereUI* root = KorvanmereUI::Current();
    std::shared_ptr<IUserInterfaceWindow> top = root ? root->UserInterfaceManager().TopWindowPtr() : nullptr;
    return top.get() == this ? top : nullptr;
}

// Takes a plain integer, so callers cast from SoundClips and this casts back. Without a UI root
// nothing is played.
void KorvanmereSpellBookWindow::PlaySound(int32_t clip) const
{
    if (KorvanmereUI* root = KorvanmereUI::Current())
        root->PlayOneShot(static_cast<SoundClips>(clip));
}

// Called from both Setup and OnPush, so a changed key binding takes effect the next time the
// window opens. Without an input manager the last value stays; 0 counts as no key in Update.
void KorvanmereSpellBookWindow::ReadToggleClosedBinding()
{
    if (InputManager::HasInstance())
        toggleClosedBinding = InputManager::Instance()->GetBinding(InputManager::Actions::CastSpell);
}

// ---------------------------------------------------------------- lifecycle

void KorvanmereSpellBookWindow::Setup()
{
    // The order matters: SetupMain uses the loaded picture, the buttons, icons and labels are
    // children of mainPanel, and RefreshSpellsList and SetDefaults write to the list and labels,
    // so they run once all of these exist.
    LoadTextures();
    ParentPanel()->SetBackgroundColor(GetScreenDimColor());
    SetupMain();
    SetupButtons();
    SetupIcons();
    SetupLabels();
    iconPicker = std::make_shared<SpellIconPickerWindow>(UIManager(), Self());
    // The handler holds a bare this, so it does not keep the window alive, and the picker and
    // window do not own each other in a circle through it.
    iconPicker->OnClose().Add([this] { IconPicker_OnClose(); }).Release();
    RefreshSpellsList(false);
    SetDefaults();
    ReadToggleClosedBinding();
}

void KorvanmereSpellBookWindow::OnPush()
{
    KorvanmerePopupWindow::OnPush();
    ReadToggleClosedBinding();
    // Clears any press left from an earlier showing. The release of the key that opened the window
    // therefore does not close it at once; a new press has to come first.
    isCloseWindowDeferred = false;
    exitKeyDeferred = false;
    if (buyMode)
    {
        GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
        PlayerEnterExit* enterExit = game ? game->PlayerEnterExit() : nullptr;
        // Shop details are taken only while the player is indoors. Otherwise the earlier value
        // stays, including one given through SetBuildingDiscoveryData.
        if (enterExit && enterExit->IsPlayerInside())
            buildingDiscoveryData = enterExit->BuildingDiscoveryData();
    }
    // A push can come before Setup has run, when the controls are still null pointers. In that
    // case Setup itself fills the list and sets the defaults.
    if (IsSetup())
    {
        RefreshSpellsList(false);
        SetDefaults();
    }
    PlaySound(static_cast<int32_t>(buyMode ? SoundClips::ButtonClick : SoundClips::OpenBook));
}

void KorvanmereSpellBookWindow::OnPop()
{
    KorvanmerePopupWindow::OnPop();
    PlaySound(static_cast<int32_t>(buyMode ? SoundClips::ButtonClick : SoundClips::PageTurn));
}

void KorvanmereSpellBookWindow::Update()
{
    KorvanmerePopupWindow::Update();
    KorvanmereUI* root = KorvanmereUI::Current();
    // When the UI root has matched a hotkey sequence in this frame, the closing keys are skipped,
    // so one key press does not serve both purposes.
    if (root && root->HotkeySequenceProcessed() != HotkeySequence::HotkeySequenceProcessStatus::NotFound)
        return;
    if (!InputManager::HasInstance())
        return;
    InputManager& input = *InputManager::Instance();
    // Closing takes two steps: a press sets the flag, and a release seen in a later update closes
    // the window. Closing on the press would leave the release to whatever is on top next. The
    // back button works even when no cast key is bound.
    if ((toggleClosedBinding != 0 && input.GetKeyDown(toggleClosedBinding, true)) || input.GetBackButtonDown())
        isCloseWindowDeferred = true;
    else if (isCloseWindowDeferred &&
             ((toggleClosedBinding != 0 && input.GetKeyUp(toggleClosedBinding, true)) || input.GetBackButtonUp()))
    {
        isCloseWindowDeferred = false;
        CloseWindow();
    }
}

// Shows magicka as current over maximum, for example 35/60, then selects the first row, or none if
// the list is empty.
void KorvanmereSpellBookWindow::SetDefaults()
{
    PlayerEntity* player = PlayerEntity::Current();
    if (!buyMode && magickaLabel && player)
        magickaLabel->SetText(fmt::format("{0}/{1}", player->CurrentMagicka(), player->MaxMagicka()));
    if (spellsListBox->Count() > 0)
        spellsListBox->SelectIndex(0);
    else
        spellsListBox->SelectNone();
    // Called directly so the details are also brought up to date when the selection did not
    // change, as when the first row was already selected or the list is empty.
    UpdateSelection();
}

// ---------------------------------------------------------------- set-up

void KorvanmereSpellBookWindow::LoadTextures()
{
    // The picture depends on the mode. A failed load is only logged, and the window goes on with a
    // null background.
    baseTexture = KorvanmereUI::GetTextureFromImg(buyMode ? spellBookBuyModeTextureFilename
                                                          : spellBookTextureFilename);
    if (!baseTexture)
        Log::Error("KorvanmereSpellBookWindow: could not load the spellbook picture.");
}

void KorvanmereSpellBookWindow::SetupMain()
{
    mainPanel = KorvanmereUI::AddPanel(Rect(0, 0, 259, 164), NativePanel());
    mainPanel->SetHorizontalAlignment(HorizontalAlignment::Center);
    mainPanel->SetVerticalAlignment(VerticalAlignment::Middle);
    mainPanel->SetBackgroundTexture(baseTexture);

    spellsListBox = std::make_shared<km::ListBox>();
    spellsListBox->SetPosition(Vector2(5, 13));
    spellsListBox->SetSize(Vector2(110, 130));
    spellsListBox->SetRowsDisplayed(spellsListRows);
    spellsListBox->SetMaxCharacters(22);
    spellsListBox->SetAlwaysAcceptKeyboardInput(true);
    // This handler ends in UpdateSelection, which writes to labels and icon panels made later in
    // Setup. No row may be selected until those exist.
    spellsListBox->OnSelectItem.Add([this] { SpellsListBox_OnSelectItem(); }).Release();
    if (buyMode)
        spellsListBox->OnMouseDoubleClick.Add([this](BaseScreenComponent*, Vector2) { BuyButton_OnMouseClick(); })
            .Release();
    else
        spellsListBox->OnUseSelectedItem.Add([this] { SpellsListBox_OnUseSelectedItem(); }).Release();
    // List and scroll bar follow each other: this handler copies the list's position to the bar,
    // and the bar's own handler copies its position to the list.
    spellsListBox->OnScroll.Add([this] { SpellsListBox_OnMouseScroll(); }).Release();
    mainPanel->Components().Add(spellsListBox);

    spellsListScrollBar = std::make_shared<VerticalScrollBar>();
    spellsListScrollBar->SetPosition(Vector2(122, 28));
    spellsListScrollBar->SetSize(Vector2(7, 103));
    spellsListScrollBar->SetDisplayUnits(spellsListRows);
    spellsListScrollBar->OnScroll.Add([this] { SpellsListScrollBar_OnScroll(); }).Release();
    mainPanel->Components().Add(spellsListScrollBar);
}

// Needs mainPanel to exist. The stored callback takes no arguments, so the wrapper drops the
// sender and mouse position that the click event passes.
std::shared_ptr<Button> KorvanmereSpellBookWindow::AddButton(const Rect& rect, KorvanmereShortcut::Buttons shortcut,
                                                             std::function<void()> onClick)
{
    std::shared_ptr<Button> button = KorvanmereUI::AddButton(rect, mainPanel.get());
    button->SetHotkey(KorvanmereShortcut::GetBinding(shortcut));
    button->OnMouseClick.Add([onClick = std::move(onClick)](BaseScreenComponent*, Vector2) { onClick(); }).Release();
    return button;
}

void KorvanmereSpellBookWindow::SetupButtons()
{
    upArrowButton = KorvanmereUI::AddButton(Rect(121, 11, 9, 16), mainPanel.get());
    upArrowButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { UpArrowButton_OnMouseClick(); }).Release();
    downArrowButton = KorvanmereUI::AddButton(Rect(121, 132, 9, 16), mainPanel.get());
    downArrowButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { DownArrowButton_OnMouseClick(); })
        .Release();
    // One member serves both modes: the same rectangle holds Buy or Delete. The up, sort and down
    // buttons are created only in normal mode and stay null in buy mode.
    if (buyMode)
        deleteOrBuyButton = AddButton(Rect(3, 152, 38, 9), B::SpellbookBuy, [this] { BuyButton_OnMouseClick(); });
    else
    {
        deleteOrBuyButton =
            AddButton(Rect(3, 152, 38, 9), B::SpellbookDelete, [this] { DeleteButton_OnMouseClick(); });
        upButton = AddButton(Rect(48, 152, 38, 9), B::SpellbookUp, [this] { SwapButton_OnMouseClick(false); });
        sortButton = AddButton(Rect(90, 152, 38, 9), B::SpellbookSort, [this] { SortButton_OnMouseClick(); });
        downButton = AddButton(Rect(132, 152, 38, 9), B::SpellbookDown, [this] { SwapButton_OnMouseClick(true); });
    }
    exitButton = KorvanmereUI::AddButton(Rect(216, 149, 43, 15), mainPanel.get());
    exitButton->SetHotkey(KorvanmereShortcut::GetBinding(B::SpellbookExit));
    exitButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { ExitButton_OnMouseClick(); }).Release();
    // The exit shortcut acts on its release.
    KorvanmereUI::ActOnKeyRelease(*exitButton, exitKeyDeferred, [this] { ExitButton_OnKeyboardEvent(true); },
                                  [this] { ExitButton_OnKeyboardEvent(false); });
}

void KorvanmereSpellBookWindow::SetupIcons()
{
    // Shared recipe for the three small icon panels. The pictures are not set here;
    // UpdateSelection supplies them for each selected spell.
    const auto iconPanel = [this](const Rect& rect) {
        std::shared_ptr<Panel> panel = KorvanmereUI::AddPanel(rect, mainPanel.get());
        panel->SetBackgroundColor(Color::black());
        panel->SetBackgroundTextureLayout(BackgroundLayout::StretchToFill);
        panel->SetToolTip(DefaultToolTip());
        return panel;
    };
    spellIconPanel = iconPanel(Rect(149.25f, 14, 16, 16));
    spellIconPanel->SetToolTipText(InternalText("selectIcon"));
    spellIconPanel->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { SpellIconPanel_OnMouseClick(); })
        .Release();
    spellTargetIconPanel = iconPanel(Rect(182, 14, 25, 16));
    spellElementIconPanel = iconPanel(Rect(223, 14, 16, 16));

    for (int32_t i = 0; i < 3; ++i)
    {
        const auto index = static_cast<size_t>(i);
        // The three effect panels are 28 high and start 38 apart, at y 40, 78 and 116, leaving a
        // gap of 10 between them.
        std::shared_ptr<Panel> panel =
            KorvanmereUI::AddPanel(Rect(138, 40.0f + 38.0f * static_cast<float>(i), 118, 28), mainPanel.get());
        panel->SetName(fmt::format("effect{0}Panel", i + 1));
        // All three panels share one handler, which is given the clicked panel as sender so that
        // they can be told apart.
        panel->OnMouseClick.Add([this](BaseScreenComponent* sender, Vector2) { SpellEffectPanelClick(sender); })
            .Release();
        const auto label = [&panel](float y) {
            std::shared_ptr<TextLabel> text = KorvanmereUI::AddDefaultShadowedTextLabel(Vector2(0, y), panel.get());
            text->SetHorizontalAlignment(HorizontalAlignment::Center);
            text->SetMaxCharacters(24);
            text->SetShadowColor(KorvanmereUI::KorvanmereAlternateShadowColor1);
            return text;
        };
        // Upper label first, then lower, as GetEffectLabels returns them. The label helper reads
        // panel by reference, so both must be made before panel is moved into the array on the
        // next line.
        effectLabels[index] = {label(5), label(17)};
        spellEffectPanels[index] = std::move(panel);
    }
}

void KorvanmereSpellBookWindow::ShowIcons(bool show)
{
    spellIconPanel->SetEnabled(show);
    spellTargetIconPanel->SetEnabled(show);
    spellElementIconPanel->SetEnabled(show);
}

void KorvanmereSpellBookWindow::SetupLabels()
{
    spellNameLabel = KorvanmereUI::AddDefaultShadowedTextLabel(Vector2(123, 2), mainPanel.get());
    spellNameLabel->SetMaxCharacters(18);
    spellNameLabel->SetShadowColor(KorvanmereUI::KorvanmereAlternateShadowColor1);
    // Each mode creates only its own labels: magickaLabel stays null in buy mode, spellCostLabel
    // and goldLabel in normal mode. Code that runs in both modes must check the mode or the
    // pointer.
    if (!buyMode)
    {
        spellNameLabel->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { SpellNameLabel_OnMouseClick(); })
            .Release();
        magickaLabel = KorvanmereUI::AddDefaultShadowedTextLabel(Vector2(214, 2), mainPanel.get());
        magickaLabel->SetShadowColor(KorvanmereUI::KorvanmereAlternateShadowColor1);
        return;
    }
    spellCostLabel = KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(), Vector2(76, 154), "", mainPanel.get());
    goldLabel = KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(), Vector2(116, 154), "", mainPanel.get());
    UpdateGold();
}

// Does nothing in normal mode, where goldLabel is null. Without a player the amount shown is 0.
void KorvanmereSpellBookWindow::UpdateGold()
{
    PlayerEntity* player = PlayerEntity::Current();
    if (goldLabel)
        goldLabel->SetText(std::to_string(player ? player->GetGoldAmount() : 0));
}

// ---------------------------------------------------------------- the list

void KorvanmereSpellBookWindow::RefreshSpellsList(bool preservePosition)
{
    // Both positions are read before the list is emptied, because they describe the old rows and
    // are needed again further down.
    const int32_t scrollIndex = spellsListBox->ScrollIndex();
    const int32_t selectedIndex = spellsListBox->SelectedIndex();
    spellsListBox->ClearItems();
    if (buyMode)
    {
        // The offers are loaded before the rows are made from them, so row n stands for
        // offeredSpells[n]. No magicka limit is passed, so rows for sale are not greyed.
        LoadSpellsForSale();
        PopulateSpellsList(offeredSpells, std::nullopt);
    }
    else if (PlayerEntity* player = PlayerEntity::Current())
    {
        PopulateSpellsList(player->GetSpells(), player->CurrentMagicka());
    }
    // When the position is not kept, the caller is left to choose the selection, as Setup and
    // OnPush do through SetDefaults.
    if (!preservePosition)
        return;
    spellsListBox->SetScrollIndex(scrollIndex);
    // The list may have shrunk. If row 9 of ten was selected and nine rows remain, index 9 is past
    // the end and row 8 is selected instead; an empty list selects nothing.
    if (selectedIndex >= spellsListBox->Count())
    {
        if (spellsListBox->Count() > 0)
            spellsListBox->SelectIndex(spellsListBox->Count() - 1);
        else
            spellsListBox->SelectNone();
    }
    else
        spellsListBox->SelectIndex(selectedIndex);
}

// Adds one row per spell, in order and without skipping any, since the row index is later used to
// find the spell. An empty availableSpellPoints turns greying off.
void KorvanmereSpellBookWindow::PopulateSpellsList(const std::vector<EffectBundleSettings>& spells,
                                                   std::optional<int32_t> availableSpellPoints)
{
    for (const EffectBundleSettings& spell : spells)
    {
        int32_t cost = FormulaHelper::CalculateTotalEffectCosts(spell.Effects, spell.TargetType, nullptr,
                                                                spell.MinimumCastingCost)
                           .spellPointCost;
        // Spells with this tag cost nothing. The cost is replaced before the row text and the
        // magicka check, so both see 0.
        if (spell.Tag == lycanthropeTag)
            cost = 0;
        ListBox::ListItemPtr item = spellsListBox->AddItem(fmt::format("{0} - {1}", cost, spell.Name));
        // Only a cost above the magicka is greyed: with 40 points, a spell of 40 keeps its colours
        // and one of 41 is greyed. All four text colours change, so the row stays grey when
        // selected or highlighted.
        if (availableSpellPoints && cost > *availableSpellPoints)
        {
            item->textColor = Greyed(item->textColor);
            item->selectedTextColor = Greyed(item->selectedTextColor);
            item->highlightedTextColor = Greyed(item->highlightedTextColor);
            item->highlightedSelectedTextColor = Greyed(item->highlightedSelectedTextColor);
        }
    }
}

// The index is tested first, so GetSpell is not called with a negative index when no row is
// selected. Callers should use spell only after a true result.
bool KorvanmereSpellBookWindow::SelectedPlayerSpell(EffectBundleSettings& spell) const
{
    const PlayerEntity* player = PlayerEntity::Current();
    const int32_t index = spellsListBox->SelectedIndex();
    return player && index >= 0 && player->GetSpell(index, spell);
}

// The pointer refers into offeredSpells and must not be kept across a refresh, which loads the
// offers again. UpdateSelection takes a copy for this reason.
const EffectBundleSettings* KorvanmereSpellBookWindow::SelectedOfferedSpell() const
{
    const int32_t index = spellsListBox->SelectedIndex();
    if (index < 0 || index >= static_cast<int32_t>(offeredSpells.size()))
        return nullptr;
    return &offeredSpells[static_cast<size_t>(index)];
}

// ---------------------------------------------------------------- selection

void KorvanmereSpellBookWindow::UpdateSelection()
{
    // The number of rows may have changed since the last call, so the bar gets its range and
    // position anew. The position is set silently, so the bar does not scroll the list in return.
    spellsListScrollBar->Reset(spellsListRows, spellsListBox->Count(), spellsListBox->ScrollIndex());
    spellsListScrollBar->SetTotalUnits(spellsListBox->Count());
    spellsListScrollBar->SetScrollIndexWithoutRaisingScrollEvent(spellsListBox->ScrollIndex());

    EffectBundleSettings spell;
    if (buyMode)
    {
        const EffectBundleSettings* offered = SelectedOfferedSpell();
        // With nothing selected the texts are blanked and the icons hidden, so no details of an
        // earlier spell remain on screen.
        if (!offered)
        {
            spellNameLabel->SetText("");
            ClearEffectLabels();
            ShowIcons(false);
            if (spellCostLabel)
                spellCostLabel->SetText("");
            return;
        }
        spell = *offered;
        // The price is four times the spell point cost, so 30 points give 120 gold. The last
        // argument is false here, while the list rows pass the spell's own MinimumCastingCost, so
        // the price need not be four times the number in the row.
        presentedCost = 4 * FormulaHelper::CalculateTotalEffectCosts(spell.Effects, spell.TargetType, nullptr, false)
                                .spellPointCost;
        // On this holiday the price is halved, 120 becoming 60, with a floor of 1: a price of 0
        // becomes 1 on that day.
        if (FormulaHelper::GetHolidayId(PlayerEntity::GameMinutes(), 0) == holidayHalfPrice)
            presentedCost = std::max(presentedCost >> 1, 1);
        spellCostLabel->SetText(std::to_string(presentedCost));
    }
    else if (!SelectedPlayerSpell(spell))
    {
        spellNameLabel->SetText("");
        ClearEffectLabels();
        ShowIcons(false);
        return;
    }

    spellNameLabel->SetText(spell.Name);
    for (int32_t i = 0; i < 3; ++i)
    {
        const auto index = static_cast<size_t>(i);
        // Slots past the end of the spell's effects get an empty key, which blanks them. A spell
        // with two effects clears the third panel, and effects after the third are not shown.
        SetEffectLabels(index < spell.Effects.size() ? spell.Effects[index].Key : std::string(), i);
    }
    spellIconPanel->SetBackgroundTexture(GetSpellIcon(spell.Icon));
    spellTargetIconPanel->SetBackgroundTexture(GetSpellTargetIcon(spell.TargetType));
    spellTargetIconPanel->SetToolTipText(GetTargetTypeDescription(spell.TargetType));
    spellElementIconPanel->SetBackgroundTexture(GetSpellElementIcon(spell.ElementType));
    spellElementIconPanel->SetToolTipText(GetElementDescription(spell.ElementType));
    // The icons are shown last, after their pictures and tooltips have been replaced, since an
    // empty selection may have hidden them.
    ShowIcons(true);
}

// A value outside the listed cases gives an empty tooltip text.
std::string KorvanmereSpellBookWindow::GetTargetTypeDescription(TargetTypes targetType)
{
    switch (targetType)
    {
    case TargetTypes::CasterOnly: return InternalText("casterOnly");
    case TargetTypes::ByTouch: return InternalText("byTouch");
    case TargetTypes::SingleTargetAtRange: return InternalText("singleTargetAtRange");
    case TargetTypes::AreaAroundCaster: return InternalText("areaAroundCaster");
    case TargetTypes::AreaAtRange: return InternalText("areaAtRange");
    default: return {};
    }
}

std::string KorvanmereSpellBookWindow::GetElementDescription(ElementTypes elementType)
{
    switch (elementType)
    {
    case ElementTypes::Fire: return InternalText("fireBased");
    case ElementTypes::Cold: return InternalText("coldBased");
    case ElementTypes::Poison: return InternalText("poisonBased");
    case ElementTypes::Shock: return InternalText("shockBased");
    case ElementTypes::Magic: return InternalText("magicBased");
    default: return {};
    }
}

void KorvanmereSpellBookWindow::ClearEffectLabels()
{
    for (int32_t i = 0; i < 3; ++i)
        SetEffectLabels({}, i);
}

// An empty key means an unused slot and blanks both labels. An unknown key, or no effect broker,
// shows an error text above the key itself, so the missing effect can be identified.
void KorvanmereSpellBookWindow::SetEffectLabels(const std::string& key, int32_t effectIndex)
{
    auto [upper, lower] = GetEffectLabels(effectIndex);
    if (key.empty())
    {
        upper->SetText("");
        lower->SetText("");
        return;
    }
    EntityEffectBroker* broker = MagicRegistration::Broker();
    const BaseEntityEffect* effect = broker ? broker->GetEffectTemplate(key) : nullptr;
    if (!effect)
    {
        upper->SetText(InternalText("effectNotFoundError"));
        lower->SetText(key);
        return;
    }
    upper->SetText(effect->GroupName());
    lower->SetText(effect->SubGroupName());
}

// The pointers stay owned by this window. The index is not range checked and must be 0 to 2, and
// the labels exist only after SetupIcons.
std::pair<TextLabel*, TextLabel*> KorvanmereSpellBookWindow::GetEffectLabels(int32_t panelIndex) const
{
    const auto& labels = effectLabels[static_cast<size_t>(panelIndex)];
    return {labels.first.get(), labels.second.get()};
}

// Without an icon collection the result is nullptr, which UpdateSelection passes on as the panel's
// background. The target and element versions work the same way.
std::shared_ptr<Texture2D> KorvanmereSpellBookWindow::GetSpellIcon(const SpellIcon& icon)
{
    SpellIconCollection* icons = Icons();
    return icons ? icons->GetSpellIcon(icon) : nullptr;
}

std::shared_ptr<Texture2D> KorvanmereSpellBookWindow::GetSpellTargetIcon(TargetTypes targetType)
{
    SpellIconCollection* icons = Icons();
    return icons ? icons->GetSpellTargetIcon(targetType) : nullptr;
}

std::shared_ptr<Texture2D> KorvanmereSpellBookWindow::GetSpellElementIcon(ElementTypes elementType)
{
    SpellIconCollection* icons = Icons();
    return icons ? icons->GetSpellElementIcon(elementType) : nullptr;
}

// ---------------------------------------------------------------- list controls

void KorvanmereSpellBookWindow::SpellsListBox_OnSelectItem() { UpdateSelection(); }

void KorvanmereSpellBookWindow::SpellsListBox_OnMouseScroll()
{
    // Set without raising the bar's scroll event, which would otherwise call
    // SpellsListScrollBar_OnScroll and set the list again.
    spellsListScrollBar->SetScrollIndexWithoutRaisingScrollEvent(spellsListBox->ScrollIndex());
}

void KorvanmereSpellBookWindow::SpellsListScrollBar_OnScroll()
{
    spellsListBox->SetScrollIndex(spellsListScrollBar->ScrollIndex());
}

// The arrow buttons move the selection by one row rather than only scrolling the view.
void KorvanmereSpellBookWindow::UpArrowButton_OnMouseClick()
{
    PlaySound(static_cast<int32_t>(SoundClips::PageTurn));
    spellsListBox->SelectPrevious();
}

void KorvanmereSpellBookWindow::DownArrowButton_OnMouseClick()
{
    PlaySound(static_cast<int32_t>(SoundClips::PageTurn));
    spellsListBox->SelectNext();
}

void KorvanmereSpellBookWindow::ExitButton_OnMouseClick() { CloseWindow(); }

// Called with true on the press and false on the release of the exit shortcut. Only the release
// closes the window; a mouse click closes it directly through ExitButton_OnMouseClick.
void KorvanmereSpellBookWindow::ExitButton_OnKeyboardEvent(bool keyDown)
{
    if (!keyDown)
        CloseWindow();
}

} // namespace km
