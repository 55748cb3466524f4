/*
 * Builds the mod list window and keeps its two panels in step: the rows with their scroll bar and
 * order buttons at the left, the selected mod's details at the right. Setup makes and places the
 * widgets, then GetLoadedMods fills rows and records from ModManager. Update compares the list's
 * selection with currentSelection and has UpdateModPanel redraw the details when they differ; it
 * also opens waiting boxes and starts the next closing stage. The message box helpers at the end
 * serve the button handlers and closing stages as well.
 */
#include "mods/ui/ModLoaderInterfaceWindow.h"

#include "mods/core/Mod.h"
#include "mods/core/ModInfo.h"
#include "mods/core/ModManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/Checkbox.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/Outline.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/elements/VerticalScrollBar.h"
#include "ui/root/KorvanmereShortcut.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"

#include <fmt/format.h>

#include <utility>

namespace km {
namespace {

std::string Heading(const std::string& key) { return fmt::format("{0}: ", ModManager::GetText(key)); }

// A button of the list's style: outlined, with the buttons' background.
std::shared_ptr<Button> OutlinedButton(const Rect& rect, const std::string& key, Panel& panel)
{
    std::shared_ptr<Button> button = KorvanmereUI::AddTextButton(rect, ModManager::GetText(key), &panel);
    button->SetBackgroundColor(ModLoaderInterfaceWindow::textColor);
    return button;
}

std::shared_ptr<TextLabel> DetailLabel(Vector2 position, Panel& panel)
{
    std::shared_ptr<TextLabel> label = KorvanmereUI::AddTextLabel(nullptr, position, "", &panel);
    label->SetMaxCharacters(ModLoaderInterfaceWindow::maxDetailCharacters);
    return label;
}

// The layout's sizes are made for the classic font; the scalable font is
// wider. A text wider than its `room` (native units) is drawn smaller, so
// that it stays inside its button or panel.
void FitText(TextLabel& label, float room, float scale = 1.0f)
{
    // The starting scale is set first, so the width is measured at a known size; without that, a
    // label shrunk for a long text would stay small for a short one. At scale 1, a width of 50 in
    // a room of 38 gives 0.76. A room of zero or less leaves the starting scale.
    label.SetTextScale(scale);
    const float width = label.Size().x;
    if (room > 0.0f && width > room)
        label.SetTextScale(scale * room / width);
}

// Lets a handler without parameters serve an event that passes two. The handler is copied into the
// stored function, so whatever it captures by pointer must still exist when the button is clicked.
template <typename F>
void OnClick(Button& button, F handler)
{
    button.OnMouseClick.Add([handler](BaseScreenComponent*, Vector2) { handler(); }).Release();
}

} // namespace

// The panels, the list, its scroll bar and the check box are made here, but the buttons and labels
// are created in Setup, so methods that touch those need Setup to have run.
ModLoaderInterfaceWindow::ModLoaderInterfaceWindow(IUserInterfaceManager* manager)
    : KorvanmerePopupWindow(manager), modPanel(std::make_shared<Panel>()), modListPanel(std::make_shared<Panel>()),
      modList(std::make_shared<km::ListBox>()), modListScrollBar(std::make_shared<VerticalScrollBar>()),
      modEnabledCheckBox(std::make_shared<Checkbox>())
{
    modPanel->SetBackgroundColor(backgroundColor);
    modListPanel->SetBackgroundColor(backgroundColor);
}

ModLoaderInterfaceWindow::~ModLoaderInterfaceWindow() = default;

void ModLoaderInterfaceWindow::Setup()
{
    ParentPanel()->SetBackgroundColor(Color::clear());
    Panel& native = *NativePanel();

    modListPanel->SetSize(Vector2(120.0f, 175.0f));
    modListPanel->SetHorizontalAlignment(HorizontalAlignment::Left);
    modListPanel->SetVerticalAlignment(VerticalAlignment::Middle);
    modListPanel->Outline().SetEnabled(true);
    native.Components().Add(modListPanel);
    modPanel->SetSize(Vector2(200.0f, 175.0f));
    modPanel->SetHorizontalAlignment(HorizontalAlignment::Right);
    modPanel->SetVerticalAlignment(VerticalAlignment::Middle);
    modPanel->Outline().SetEnabled(true);
    native.Components().Add(modPanel);
    Panel& list = *modListPanel;
    Panel& detail = *modPanel;

    modsFound = KorvanmereUI::AddTextLabel(nullptr, Vector2(0.0f, 20.0f), Heading("modsFound"), &list);
    modsFound->SetHorizontalAlignment(HorizontalAlignment::Center);
    // At the right of the top row: centred, it would lie under the back
    // button at the left.
    importModButton = OutlinedButton(Rect(0.0f, 2.0f, 40.0f, 12.0f), "importMod", list);
    importModButton->SetHorizontalAlignment(HorizontalAlignment::Right);
    OnClick(*importModButton, [this] { ImportMod_OnMouseClick(); });

    // Centred in the 175-high panel, a list of 115 covers 30 to 145. The order buttons at 150 end
    // at 162, and the 12-high buttons at the bottom start at 163, so changing one of these sizes
    // means moving the others.
    modList->SetSize(Vector2(110.0f, 115.0f));
    modList->SetHorizontalAlignment(HorizontalAlignment::Center);
    modList->SetVerticalAlignment(VerticalAlignment::Middle);
    modList->SetBackgroundColor(Color(0.1f, 0.1f, 0.1f, 0.5f));
    modList->SetRowsDisplayed(rowsShown);
    modList->SetRowAlignment(HorizontalAlignment::Left);
    modList->SetLeftMargin(modList->LeftMargin() + 4);
    modList->SetTextColor(unselectedTextColor);
    modList->SetSelectedTextColor(textColor);
    modList->SetShadowPosition(Vector2(0.0f, 0.0f));
    modList->SetSelectedShadowColor(Color::black());
    modList->SetSelectedShadowPosition(KorvanmereUI::KorvanmereDefaultShadowPos);
    // List and bar each follow the other's scrolling. The bar is set without raising its own
    // event; otherwise its handler below would set the list's scroll index again from within the
    // list's event.
    modList->OnScroll.Add([this] {
        modListScrollBar->SetScrollIndexWithoutRaisingScrollEvent(modList->ScrollIndex());
    }).Release();
    list.Components().Add(modList);
    modListScrollBar->SetSize(Vector2(5.0f, 115.0f));
    modListScrollBar->SetHorizontalAlignment(HorizontalAlignment::Right);
    modListScrollBar->SetVerticalAlignment(VerticalAlignment::Middle);
    modListScrollBar->SetBackgroundColor(Color(0.5f, 0.5f, 0.5f, 1.0f));
    modListScrollBar->SetDisplayUnits(rowsShown);
    modListScrollBar->OnScroll.Add([this] { modList->SetScrollIndex(modListScrollBar->ScrollIndex()); }).Release();
    list.Components().Add(modListScrollBar);

    backButton = KorvanmereUI::AddButton(Rect(0.0f, 0.0f, 45.0f, 12.0f), &list);
    backButton->SetHorizontalAlignment(HorizontalAlignment::Left);
    backButton->SetVerticalAlignment(VerticalAlignment::Top);
    backButton->Label().SetText(fmt::format("< {0}", ModManager::GetText("backToOptions")));
    backButton->Label().SetShadowPosition(Vector2(0.0f, 0.0f));
    backButton->Label().SetTextColor(Color(0.5f, 0.5f, 0.5f, 1.0f));
    backButton->SetToolTip(DefaultToolTip());
    backButton->SetToolTipText(ModManager::GetText("backToOptionsInfo"));
    backButton->SetHotkey(KorvanmereShortcut::GetBinding(KorvanmereShortcut::Buttons::GameSetupBackToOptions));
    OnClick(*backButton, [this] { BackButton_OnMouseClick(); });

    decreaseLoadOrderButton = OutlinedButton(Rect(21.0f, 150.0f, 40.0f, 12.0f), "lower", list);
    OnClick(*decreaseLoadOrderButton, [this] { DecreaseLoadOrderButton_OnMouseClick(); });
    increaseLoadOrderButton = OutlinedButton(Rect(62.0f, 150.0f, 40.0f, 12.0f), "increase", list);
    OnClick(*increaseLoadOrderButton, [this] { IncreaseLoadOrderButton_OnMouseClick(); });
    enableAllButton = OutlinedButton(Rect(21.0f, 0.0f, 40.0f, 12.0f), "enableAll", list);
    enableAllButton->SetVerticalAlignment(VerticalAlignment::Bottom);
    enableAllButton->SetToolTipText(ModManager::GetText("enableAllInfo"));
    OnClick(*enableAllButton, [this] { EnableAllButton_OnMouseClick(); });
    disableAllButton = OutlinedButton(Rect(62.0f, 0.0f, 40.0f, 12.0f), "disableAll", list);
    disableAllButton->SetVerticalAlignment(VerticalAlignment::Bottom);
    disableAllButton->SetToolTipText(ModManager::GetText("disableAllInfo"));
    OnClick(*disableAllButton, [this] { DisableAllButton_OnMouseClick(); });

    modTitleLabel = DetailLabel(Vector2(0.0f, 5.0f), detail);
    modTitleLabel->SetHorizontalAlignment(HorizontalAlignment::Center);
    modNoteLabel = KorvanmereUI::AddTextLabel(nullptr, Vector2(0.0f, 14.0f), "", &detail);
    modNoteLabel->SetHorizontalAlignment(HorizontalAlignment::Center);
    modNoteLabel->SetTextScale(noteTextScale);
    modEnabledCheckBox->SetPosition(Vector2(1.0f, 25.0f));
    modEnabledCheckBox->Label().SetText(ModManager::GetText("enabled"));
    modEnabledCheckBox->Label().SetTextColor(selectedTextColor);
    modEnabledCheckBox->SetCheckBoxColor(selectedTextColor);
    modEnabledCheckBox->SetIsChecked(true);
    modEnabledCheckBox->SetToolTip(DefaultToolTip());
    modEnabledCheckBox->SetToolTipText(ModManager::GetText("enabledInfo"));
    modEnabledCheckBox->OnToggleState.Add([this] { ModEnabledCheckBox_OnToggleState(); }).Release();
    detail.Components().Add(modEnabledCheckBox);
    modLoadPriorityLabel = DetailLabel(Vector2(60.0f, 25.0f), detail);
    modLoadPriorityLabel->SetMaxCharacters(-1);
    modVersionLabel = DetailLabel(Vector2(5.0f, 40.0f), detail);
    modAuthorLabel = DetailLabel(Vector2(5.0f, 50.0f), detail);
    modAuthorContactLabel = DetailLabel(Vector2(5.0f, 60.0f), detail);
    modKMKITVersionLabel = DetailLabel(Vector2(5.0f, 70.0f), detail);

    // The background is left to UpdateModPanel, which chooses it by whether the mod has a
    // description. The heights given here to this button, the extract button and the refresh
    // button are those of the layout without settings; PlaceDetailButtons moves them later.
    showModDescriptionButton = KorvanmereUI::AddTextButton(Rect(0.0f, 95.0f, 75.0f, 12.0f),
                                                           ModManager::GetText("modDescription"), &detail);
    OnClick(*showModDescriptionButton, [this] { ShowModDescriptionButton_OnMouseClick(); });
    modSettingsButton = OutlinedButton(Rect(0.0f, 103.0f, 60.0f, 12.0f), "settings", detail);
    modSettingsButton->SetToolTipText(ModManager::GetText("settingsInfo"));
    OnClick(*modSettingsButton, [this] { ModSettingsButton_OnMouseClick(); });
    extractFilesButton = OutlinedButton(Rect(0.0f, 117.0f, 60.0f, 12.0f), "extractText", detail);
    extractFilesButton->SetToolTipText(ModManager::GetText("extractTextInfo"));
    OnClick(*extractFilesButton, [this] { ExtractFilesButton_OnMouseClick(); });
    refreshButton = OutlinedButton(Rect(0.0f, 139.0f, 50.0f, 12.0f), "refresh", detail);
    refreshButton->SetToolTipText(ModManager::GetText("RrefreshInfo"));
    refreshButton->SetHotkey(KorvanmereShortcut::GetBinding(KorvanmereShortcut::Buttons::GameSetupRefresh));
    OnClick(*refreshButton, [this] { RefreshButton_OnMouseClick(); });
    for (Button* button : {showModDescriptionButton.get(), modSettingsButton.get(), extractFilesButton.get(),
                           refreshButton.get()})
        button->SetHorizontalAlignment(HorizontalAlignment::Center);
    saveAndCloseButton = OutlinedButton(Rect(0.0f, 0.0f, 70.0f, 12.0f), "saveClose", detail);
    saveAndCloseButton->SetHorizontalAlignment(HorizontalAlignment::Center);
    saveAndCloseButton->SetVerticalAlignment(VerticalAlignment::Bottom);
    saveAndCloseButton->SetToolTipText(ModManager::GetText("saveCloseInfo"));
    saveAndCloseButton->SetHotkey(KorvanmereShortcut::GetBinding(KorvanmereShortcut::Buttons::GameSetupSaveAndClose));
    OnClick(*saveAndCloseButton, [this] { SaveAndCloseButton_OnMouseClick(); });
    removeModButton = OutlinedButton(Rect(0.0f, 0.0f, 50.0f, 12.0f), "removeMod", detail);
    removeModButton->SetHorizontalAlignment(HorizontalAlignment::Right);
    removeModButton->SetVerticalAlignment(VerticalAlignment::Bottom);
    removeModButton->SetToolTipText(ModManager::GetText("removeModInfo"));
    OnClick(*removeModButton, [this] { RemoveModButton_OnMouseClick(); });

    // Runs once captions and sizes are set, as FitText needs both. Two units are kept back, so a
    // 40-wide button leaves 38 for its text.
    for (Button* button : {importModButton.get(), backButton.get(), decreaseLoadOrderButton.get(),
                           increaseLoadOrderButton.get(), enableAllButton.get(), disableAllButton.get(),
                           showModDescriptionButton.get(), modSettingsButton.get(), extractFilesButton.get(),
                           refreshButton.get(), saveAndCloseButton.get(), removeModButton.get()})
        FitText(button->Label(), button->Size().x - 2.0f);

    // The list is filled first: the scroll position needs its selection, and UpdateModPanel reads
    // the records. A negative index, for no selection, becomes 0.
    GetLoadedMods();
    modList->SetScrollIndex(std::max(0, modList->SelectedIndex()));
    UpdateModPanel();
    SetupImportProgressPanel();
}

void ModLoaderInterfaceWindow::ColourRow(int32_t index, bool enabled)
{
    modList->GetItem(index).textColor = enabled ? unselectedTextColor : disabledModTextColor;
}

// Rebuilds rows and records from the manager in one loop, which keeps record i and row i on the
// same mod. The records are copies, so later edits do not touch the mods until saving. Without a
// manager both end up empty.
void ModLoaderInterfaceWindow::GetLoadedMods()
{
    ModManager* manager = ModManager::Instance();
    const std::vector<std::shared_ptr<Mod>> mods = manager ? manager->GetAllMods() : std::vector<std::shared_ptr<Mod>>();
    modList->ClearItems();
    modSettings.assign(mods.size(), ModSettings{});
    for (size_t i = 0; i < mods.size(); ++i)
    {
        modSettings[i] = ModSettings{mods[i]->modInfo, mods[i]->Enabled};
        modList->AddItem(mods[i]->modInfo.ModTitle.value_or(""));
        ColourRow(static_cast<int32_t>(i), mods[i]->Enabled);
    }
    // The rebuilt list may be shorter: a selection of 5 in a list of 4 rows fails the test, and
    // row 0 is selected instead.
    if (modList->SelectedIndex() < 0 || modList->SelectedIndex() >= modList->Count())
        modList->SelectIndex(0);
}

// Without settings the three 12-high buttons start at 95, 117 and 139, with gaps of 10. With
// settings they start at 83, 123 and 143 around the settings button, which stays at 103, with gaps
// of 8. A description button at 95 would reach down to 107 and overlap the settings button, so the
// positions must change together with its enabled state.
void ModLoaderInterfaceWindow::PlaceDetailButtons(bool hasSettings)
{
    modSettingsButton->SetEnabled(hasSettings);
    const float description = hasSettings ? 83.0f : 95.0f;
    const float extract = hasSettings ? 123.0f : 117.0f;
    const float refresh = hasSettings ? 143.0f : 139.0f;
    showModDescriptionButton->SetPosition(Vector2(showModDescriptionButton->Position().x, description));
    extractFilesButton->SetPosition(Vector2(extractFilesButton->Position().x, extract));
    refreshButton->SetPosition(Vector2(refreshButton->Position().x, refresh));
}

void ModLoaderInterfaceWindow::UpdateModPanel()
{
    // Bare headings are written first, so that nothing of the formerly selected mod stays in the
    // labels when there is no mod to show.
    modLoadPriorityLabel->SetText(Heading("modLoadPriority"));
    modTitleLabel->SetText(Heading("modTitle"));
    modVersionLabel->SetText(Heading("modVersion"));
    modAuthorLabel->SetText(Heading("modAuthor"));
    modAuthorContactLabel->SetText(Heading("modAuthorContact"));
    modKMKITVersionLabel->SetText(Heading("modKMKITVersion"));
    modNoteLabel->SetText("");
    // A refresh leaves currentSelection at -1 when the number of mods changed; the headings then
    // stand alone until Update picks up the list's selection.
    if (modList->Count() == 0 || currentSelection < 0)
    {
        PlaceDetailButtons(false);
        FitDetailTexts();
        return;
    }
    const int32_t row = modList->SelectedIndex();
    if (row < 0 || row >= static_cast<int32_t>(modSettings.size()) || !modSettings[static_cast<size_t>(row)].modInfo)
        return;
    const ModSettings& record = modSettings[static_cast<size_t>(row)];
    const ModInfo& info = *record.modInfo;
    // Check box and priority come from the window's own record and row, so they show changes that
    // are not saved yet.
    modEnabledCheckBox->SetIsChecked(record.enabled);
    modLoadPriorityLabel->SetText(Heading("modLoadPriority") + std::to_string(row));
    modTitleLabel->SetText(Heading("modTitle") + info.ModTitle.value_or(""));
    modVersionLabel->SetText(Heading("modVersion") + info.ModVersion.value_or(""));
    modAuthorLabel->SetText(Heading("modAuthor") + info.ModAuthor.value_or(""));
    modAuthorContactLabel->SetText(Heading("modAuthorContact") + info.ContactInfo.value_or(""));
    modKMKITVersionLabel->SetText(Heading("modKMKITVersion") + info.KMCore_Version.value_or(""));

    // The mod supplies what the record lacks: the version check, code, scripts and settings. It
    // may be null, so each use below tests it.
    Mod* mod = ModManager::Instance() ? ModManager::Instance()->GetMod(info.ModTitle.value_or("")) : nullptr;
    const std::optional<bool> satisfied = mod ? mod->IsGameVersionSatisfied() : std::nullopt;
    // An optional without a value is not equal to false, so a version that could not be judged
    // keeps the default colour, and a definite mismatch gets the warning colour.
    modKMKITVersionLabel->SetTextColor(satisfied == false ? versionWarningColor
                                                          : KorvanmereUI::KorvanmereDefaultTextColor);
    const std::string& description = info.ModDescription.value_or("");
    // A description of just spaces and line breaks counts as blank, by the same test with which
    // the button's click handler returns without a box.
    const bool blank = description.find_first_not_of(" \t\r\n") == std::string::npos;
    showModDescriptionButton->SetBackgroundColor(blank ? disabledButtonBackground : textColor);
    // One note is shown and the first match wins: a mod with code gets that note even if it also
    // has script files.
    if (mod && mod->HasCode())
        modNoteLabel->SetText(ModManager::GetText("builtInMod"));
    else if (mod && !mod->ScriptFiles().empty())
        modNoteLabel->SetText(ModManager::GetText("scriptsNotRun"));
    PlaceDetailButtons(mod && mod->HasSettings());
    FitDetailTexts();
}

// Must run after the texts are set, since FitText measures them. With the panel 200 wide, the
// title gets 196, the priority at x 60 gets 200 - 60 - 2 = 138, and a label at x 5 gets 193.
void ModLoaderInterfaceWindow::FitDetailTexts()
{
    const float width = modPanel->Size().x;
    FitText(*modTitleLabel, width - 4.0f);
    FitText(*modNoteLabel, width - 4.0f, noteTextScale);
    FitText(*modLoadPriorityLabel, width - modLoadPriorityLabel->Position().x - 2.0f);
    for (TextLabel* label : {modVersionLabel.get(), modAuthorLabel.get(), modAuthorContactLabel.get(),
                             modKMKITVersionLabel.get()})
        FitText(*label, width - label->Position().x - 2.0f);
}

void ModLoaderInterfaceWindow::Update()
{
    KorvanmerePopupWindow::Update();
    if (!refusalsShown)
    {
        // Once, on the first frame shown: packages that are not listed say why.
        refusalsShown = true;
        if (ModManager* manager = ModManager::Instance(); manager && !manager->RefusedPackages().empty())
        {
            std::string refused;
            for (const std::string& package : manager->RefusedPackages())
                refused += (refused.empty() ? "" : "; ") + package;
            ShowMessageBox(FormatModText("packagesNotLoaded", refused + "."));
        }
    }
    // Catches a selection changed in the list, by the order buttons or by a refresh, without those
    // handlers having to fill the panel for the new row. An empty list is left out, as it has no
    // record to show.
    if (modList->Count() > 0 && modList->SelectedIndex() != currentSelection)
    {
        currentSelection = modList->SelectedIndex();
        UpdateModPanel();
    }
    modListScrollBar->SetTotalUnits(modList->Count());
    modListScrollBar->SetDisplayUnits(modList->RowsDisplayed());
    // While the thumb is dragged the bar leads and the list follows; at other times the bar
    // follows the list.
    if (modListScrollBar->DraggingThumb())
        modList->SetScrollIndex(modListScrollBar->ScrollIndex());
    else
        modListScrollBar->SetScrollIndexWithoutRaisingScrollEvent(modList->ScrollIndex());
    // exchange empties the member as it hands over the names. Left filled, it would open the box
    // again on the next update.
    if (!unsortedMods.empty())
        ShowUnsortedMods(std::exchange(unsortedMods, {}));
    if (moveNextStage)
    {
        // Cleared before the call, because a stage with nothing to ask sets the flag again at
        // once. Clearing it afterwards would lose that, and the closing would stop there.
        moveNextStage = false;
        MoveNextStage();
    }
}

// The box is given shared_from_this(), so the window must already be owned by a shared_ptr. The
// callbacks are copied into the handler, as the answer comes after this method has returned.
// Either may be empty and is then skipped: removing a mod passes no onNo.
void ModLoaderInterfaceWindow::ShowConfirmationBox(const std::string& text, std::function<void()> onYes,
                                                   std::function<void()> onNo)
{
    // Wrapped, so that a long title or question stays on the screen.
    auto box = std::make_shared<KorvanmereMessageBox>(UIManager(), shared_from_this(), true);
    box->SetText(text);
    box->AddButton(MessageBoxButtons::Yes);
    box->AddButton(MessageBoxButtons::No, true);
    box->OnButtonClick().Add([onYes, onNo](KorvanmereMessageBox* sender, MessageBoxButtons button) {
        if (button == MessageBoxButtons::Yes)
        {
            if (onYes)
                onYes();
        }
        else if (onNo)
        {
            onNo();
        }
        // The box closes after the callback, so a callback runs while it is still open. The
        // closing stages therefore just set moveNextStage there and leave the next box to Update.
        sender->CancelWindow();
    }).Release();
    box->Show();
}

void ModLoaderInterfaceWindow::ShowMessageBox(const std::string& text)
{
    // Line breaks become spaces in a copy, so the caller's text is unchanged; "\r\n" gives two
    // spaces.
    std::string flat = text;
    for (char& c : flat)
        if (c == '\r' || c == '\n')
            c = ' ';
    auto box = std::make_shared<KorvanmereMessageBox>(UIManager(), shared_from_this(), true);
    box->SetText(flat);
    box->ClickAnywhereToClose = true;
    box->Show();
}

} // namespace km
