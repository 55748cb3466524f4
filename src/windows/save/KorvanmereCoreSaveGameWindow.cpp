/*
 * Shows the window that saves, loads, renames and deletes the saves of one character. The current
 * character and the text in the name box together identify a save; nearly every action looks up
 * its folder key from that pair again instead of keeping one. Pushing the window builds the
 * widgets, has the saves enumerated, applies the mode and fills the list, in that order. Selecting
 * a row copies its name into the box, and typing a name selects the matching row, so the two stay
 * in step. A load waits a couple of updates so that its label can appear first.
 */
#include "windows/save/KorvanmereCoreSaveGameWindow.h"

#include "engine/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Texture2D.h"
#include "rules/player/PlayerEntity.h"
#include "save/SaveLoadManager.h"
#include "scene/readers/TextureReplacement.h"
#include "text/TextManager.h"
#include "time/KorvanmereDateTime.h"
#include "ui/elements/Button.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/Outline.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/TextLabel.h"
#include "ui/elements/TouchscreenKeyboardManager.h"
#include "ui/elements/VerticalScrollBar.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIServices.h"
#include "ui/root/UIWindowFactory.h"
#include "ui/windows/KorvanmereInputMessageBox.h"
#include "ui/windows/KorvanmereListPickerWindow.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/save/SaveDates.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace km {

namespace {

std::shared_ptr<Panel> MakePanel(Panel& parent, Vector2 position, Vector2 size, bool outline)
{
    std::shared_ptr<Panel> panel = KorvanmereUI::AddPanel(Rect(position, size), &parent);
    panel->Outline().SetEnabled(outline);
    return panel;
}

// The label shadow is black throughout, and callers set the background separately because it may
// be replaced by a texture.
std::shared_ptr<Button> MakeButton(Panel& parent, Vector2 position, Vector2 size, const std::string& label,
                                   bool outline)
{
    std::shared_ptr<Button> button = KorvanmereUI::AddButton(position, size, &parent);
    button->Label().SetText(label);
    button->Label().SetShadowColor(Color::black());
    button->Outline().SetEnabled(outline);
    return button;
}

// The parent's component list holds the label as well, so the returned pointer is needed only to
// change it later.
std::shared_ptr<TextLabel> MakeLabel(Panel& parent, Vector2 position)
{
    auto label = std::make_shared<TextLabel>();
    label->SetPosition(position);
    parent.Components().Add(label);
    return label;
}

// The save's picture; none when the folder has none or it does not decode.
std::shared_ptr<Texture2D> LoadScreenshot(const std::filesystem::path& folder)
{
    const std::filesystem::path path = folder / SaveLoadManager::screenshotFilename;
    // With an error code, an unreadable path counts as no picture and does not throw.
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_regular_file(path, ec))
        return nullptr;
    // Opened in binary mode so that no byte of the picture is translated on the way in.
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    auto texture = std::make_shared<Texture2D>(1, 1);
    std::string error;
    if (!texture->LoadImage(bytes, &error))
    {
        // A damaged picture costs only the preview: the warning is logged and the save can still
        // be loaded.
        Log::Warning(fmt::format("KorvanmereCoreSaveGameWindow: the screenshot {0} does not decode: {1}",
                                 path.string(), error));
        return nullptr;
    }
    return texture;
}

} // namespace

// Only stores the choices. The widgets do not exist until Setup has run, so nothing here may touch
// them. displayMostRecentChar makes the list open on the character of the latest save instead of
// the current player.
KorvanmereCoreSaveGameWindow::KorvanmereCoreSaveGameWindow(IUserInterfaceManager* manager, Modes mode,
                                                           std::shared_ptr<IUserInterfaceWindow> previous,
                                                           bool displayMostRecentChar)
    : KorvanmerePopupWindow(manager, std::move(previous), 320, 200), mode(mode),
      displayMostRecentChar(displayMostRecentChar)
{
}

KorvanmereCoreSaveGameWindow::~KorvanmereCoreSaveGameWindow() = default;

std::string KorvanmereCoreSaveGameWindow::Text(const std::string& key)
{
    return TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false);
}

// Gives the name that the save, load, rename and delete actions work on. Before Setup there is no
// box, and the name is empty.
std::string KorvanmereCoreSaveGameWindow::TypedName() const
{
    return saveNameTextBox ? saveNameTextBox->Text() : std::string();
}

// Builds the widgets once and connects their events. Positions are relative to the parent panel,
// so moving a panel carries its contents along. Texts and states that depend on saving or loading
// are left to SetMode and the lists to UpdateSavesList.
void KorvanmereCoreSaveGameWindow::Setup()
{
    mainPanel = MakePanel(*nativePanel, Vector2(), Vector2(280.0f, 170.0f), true);
    mainPanel->SetHorizontalAlignment(HorizontalAlignment::Center);
    mainPanel->SetVerticalAlignment(VerticalAlignment::Middle);
    // The string is the name under which a replacement texture is looked up, so changing it breaks
    // existing replacements.
    SetBackground(*mainPanel, mainPanelBackgroundColor, "mainPanelBackgroundColor");

    promptLabel = MakeLabel(*mainPanel, Vector2(4.0f, 4.0f));
    promptLabel->SetShadowPosition(Vector2());

    namePanel = MakePanel(*mainPanel, Vector2(4.0f, 12.0f), Vector2(272.0f, 9.0f), true);
    SetBackground(*namePanel, namePanelBackgroundColor, "namePanelBackgroundColor");
    saveNameTextBox = std::make_shared<km::TextBox>();
    saveNameTextBox->SetPosition(Vector2(2.0f, 2.0f));
    // RenameSaveButton_OnMouseClick uses the same limit, so a renamed save can never be longer
    // than one typed here.
    saveNameTextBox->SetMaxCharacters(maxSaveNameCharacters);
    saveNameTextBox->OnType.Add([this] { SaveNameTextBox_OnType(); }).Release();
    namePanel->Components().Add(saveNameTextBox);

    savesPanel = MakePanel(*mainPanel, Vector2(4.0f, 25.0f), Vector2(100.0f, 141.0f), true);
    savesList = std::make_shared<ListBox>();
    savesList->SetPosition(Vector2(2.0f, 2.0f));
    savesList->SetSize(Vector2(91.0f, 129.0f));
    // The scroll bar below gets the same row count; with different values its position would not
    // match the visible rows.
    savesList->SetRowsDisplayed(listRows);
    savesList->SetTextColor(savesListTextColor);
    SetBackground(*savesList, savesListBackgroundColor, "savesListBackgroundColor");
    savesList->SetShadowPosition(Vector2());
    savesList->SetSelectedShadowPosition(Vector2());
    savesList->OnSelectItem.Add([this] { SavesList_OnSelectItem(); }).Release();
    // List and scroll bar follow each other. The bar is moved without raising its event, because
    // that event would set the list's index again. The bar is created further down, which is fine
    // since this runs only when the list scrolls.
    savesList->OnScroll.Add([this] { savesScroller->SetScrollIndexWithoutRaisingScrollEvent(savesList->ScrollIndex()); })
        .Release();
    // A double click does the same as the go button and the Return key, including the check of the
    // name and the question before overwriting.
    savesList->OnMouseDoubleClick.Add([this](BaseScreenComponent*, Vector2) { SaveLoadEventHandler(); }).Release();
    savesPanel->Components().Add(savesList);

    savesScroller = std::make_shared<VerticalScrollBar>();
    savesScroller->SetPosition(Vector2(94.0f, 2.0f));
    savesScroller->SetSize(Vector2(5.0f, 129.0f));
    savesScroller->SetDisplayUnits(listRows);
    savesScroller->OnScroll.Add([this] { savesList->SetScrollIndex(savesScroller->ScrollIndex()); }).Release();
    savesPanel->Components().Add(savesScroller);

    // Starts in the dull name panel colour; UpdateSelectedSaveInfo gives it its active colour once
    // a save is selected.
    renameSaveButton = MakeButton(*savesPanel, Vector2(2.0f, 132.0f), Vector2(48.0f, 8.0f), Text("renameSave"), false);
    SetBackground(*renameSaveButton, namePanelBackgroundColor, "renameSaveButtonBackgroundColor");
    renameSaveButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { RenameSaveButton_OnMouseClick(); })
        .Release();
    deleteSaveButton = MakeButton(*savesPanel, Vector2(51.0f, 132.0f), Vector2(48.0f, 8.0f), Text("deleteSave"), false);
    SetBackground(*deleteSaveButton, namePanelBackgroundColor, "deleteSaveButtonBackgroundColor");
    deleteSaveButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { DeleteSaveButton_OnMouseClick(); })
        .Release();

    // Created without a label, since SetMode writes the save or load text.
    goButton = MakeButton(*mainPanel, Vector2(108.0f, 150.0f), Vector2(40.0f, 16.0f), std::string(), true);
    SetBackground(*goButton, saveButtonBackgroundColor, "saveButtonBackgroundColor");
    goButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { SaveLoadEventHandler(); }).Release();
    switchClassicButton =
        MakeButton(*mainPanel, Vector2(172.0f, 150.0f), Vector2(40.0f, 16.0f), Text("classicSave"), true);
    SetBackground(*switchClassicButton, classicButtonColor, "switchClassicButtonBackgroundColor");
    switchClassicButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { SwitchClassicButton_OnMouseClick(); })
        .Release();
    cancelButton = MakeButton(*mainPanel, Vector2(236.0f, 150.0f), Vector2(40.0f, 16.0f), Text("cancel"), true);
    SetBackground(*cancelButton, cancelButtonBackgroundColor, "cancelButtonBackgroundColor");
    cancelButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { CloseWindow(); }).Release();

    screenshotPanel = MakePanel(*mainPanel, Vector2(108.0f, 25.0f), Vector2(168.0f, 95.0f), true);
    SetBackground(*screenshotPanel, savesListBackgroundColor, "screenshotPanelBackgroundColor");
    screenshotPanel->SetBackgroundTextureLayout(BackgroundLayout::ScaleToFit);
    saveVersionLabel = MakeLabel(*screenshotPanel, Vector2(1.0f, 1.0f));
    saveVersionLabel->SetTextColor(saveFolderColor);
    saveVersionLabel->SetShadowColor(Color::black());
    saveFolderLabel = MakeLabel(*screenshotPanel, Vector2(0.0f, 1.0f));
    saveFolderLabel->SetHorizontalAlignment(HorizontalAlignment::Right);
    saveFolderLabel->SetTextColor(saveFolderColor);
    saveFolderLabel->SetShadowColor(Color::black());
    // Blue under the pointer: a click opens the folder.
    saveFolderLabel->OnMouseEnter.Add([this](BaseScreenComponent*) {
        saveFolderLabel->SetBackgroundColor(Color(0.0f, 0.0f, 1.0f, 1.0f));
    }).Release();
    saveFolderLabel->OnMouseLeave.Add([this](BaseScreenComponent*) { saveFolderLabel->SetBackgroundColor(Color::clear()); })
        .Release();
    saveFolderLabel->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { SaveFolderLabel_OnMouseClick(); })
        .Release();

    infoPanel = MakePanel(*mainPanel, Vector2(108.0f, 122.0f), Vector2(168.0f, 26.0f), false);
    saveTimeLabel = MakeLabel(*infoPanel, Vector2(0.0f, 0.0f));
    saveTimeLabel->SetHorizontalAlignment(HorizontalAlignment::Center);
    saveTimeLabel->SetShadowPosition(Vector2());
    gameTimeLabel = MakeLabel(*infoPanel, Vector2(0.0f, 9.0f));
    gameTimeLabel->SetHorizontalAlignment(HorizontalAlignment::Center);
    gameTimeLabel->SetShadowPosition(Vector2());

    // As wide as its label needs, its right edge on the screenshot's.
    switchCharButton = MakeButton(*mainPanel, Vector2(216.0f, 2.0f), Vector2(60.0f, 8.0f), Text("switchChar"), false);
    // Allows 4 units around the text and keeps the width between 60 and 168. A label 80 wide gives
    // 84 and starts at 276 - 84 = 192; one 40 wide gives 60 and starts at 216. At the upper limit
    // the button spans exactly the width of the screenshot.
    const float switchCharWidth =
        std::min(168.0f, std::max(60.0f, static_cast<float>(switchCharButton->Label().TextWidth()) + 4.0f));
    switchCharButton->SetPosition(Vector2(276.0f - switchCharWidth, 2.0f));
    switchCharButton->SetSize(Vector2(switchCharWidth, 8.0f));
    SetBackground(*switchCharButton, saveButtonBackgroundColor, "switchCharButtonBackgroundColor");
    switchCharButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { SwitchCharButton_OnMouseClick(); })
        .Release();

    // Stays without text until a load is accepted, when the callback in SaveLoadEventHandler fills
    // it in.
    loadingLabel = MakeLabel(*mainPanel, Vector2(140.0f, 85.0f));
    loadingLabel->SetHorizontalAlignment(HorizontalAlignment::Center);
    loadingLabel->SetVerticalAlignment(VerticalAlignment::Middle);
    loadingLabel->SetBackgroundColor(Color(0.5f, 0.5f, 0.5f, 1.0f));
    loadingLabel->SetTextColor(Color::white());

    // Lets the player type a save name at once, without clicking the box first.
    SetFocus(saveNameTextBox.get());
}

// Prefers a replacement texture of the given name and uses the plain colour only when there is
// none.
void KorvanmereCoreSaveGameWindow::SetBackground(BaseScreenComponent& element, const Color& color,
                                                 const std::string& textureName)
{
    std::shared_ptr<Texture2D> texture;
    if (TextureReplacement::TryImportTexture(textureName, true, texture))
    {
        element.SetBackgroundTexture(std::move(texture));
        Log::Message(fmt::format("KorvanmereCoreSaveGameWindow: '{0}' is filled with a replacement texture, a legacy "
                                 "way of customizing the interface that a later version may drop",
                                 textureName));
        return;
    }
    element.SetBackgroundColor(color);
}

// Chosen for buttons by overload. An installed customization hook has the first say, and if it
// declines, the button gets the plain colour without a search for a replacement texture. That
// search happens only when no hook is installed.
void KorvanmereCoreSaveGameWindow::SetBackground(Button& button, const Color& color, const std::string& textureName)
{
    if (UIServices::TryCustomizeButton)
    {
        if (!UIServices::TryCustomizeButton(button, textureName))
            button.SetBackgroundColor(color);
        return;
    }
    std::shared_ptr<Texture2D> texture;
    if (TextureReplacement::TryImportTexture(textureName, true, texture))
        button.SetBackgroundTexture(std::move(texture));
    else
        button.SetBackgroundColor(color);
}

// Prepares the window each time it is shown. The base class's Update is called by name so that the
// layout gets built without running this class's key handling, which could act on the same key
// press that opened the window.
void KorvanmereCoreSaveGameWindow::OnPush()
{
    KorvanmerePopupWindow::OnPush();
    // The first update builds the layout once the content root is ready.
    KorvanmerePopupWindow::Update();
    SaveLoadManager* manager = SaveLoadManager::Instance();
    // Everything below uses the widgets and the manager, so the method stops here if either is
    // missing.
    if (!manager || !IsSetup())
    {
        Log::Error("KorvanmereCoreSaveGameWindow: pushed without a save/load manager or before the content root.");
        return;
    }
    // Must come before SetMode and UpdateSavesList, as both ask the manager about the saves it
    // found.
    manager->EnumerateSaves();
    const PlayerEntity* player = PlayerEntity::Current();
    // Only a first choice: UpdateSavesList replaces it when displayMostRecentChar is set and a
    // save exists.
    currentPlayerName = player ? player->Name() : std::string();
    SetMode(mode);
    UpdateSavesList();
    // The list is sorted newest first, so row 0 is the character's latest save. When saving, no
    // row is chosen beforehand, so that an old save is not offered for overwriting.
    if (mode == Modes::LoadGame && savesList->Count() > 0)
        savesList->SelectIndex(0);
    // The old setting is kept first and put back in OnPop. Input composition is needed for names
    // in scripts that are typed through an input method.
    prevIME = Input::imeCompositionMode();
    Input::SetImeCompositionMode(IMECompositionMode::On);
}

void KorvanmereCoreSaveGameWindow::OnPop()
{
    KorvanmerePopupWindow::OnPop();
    Input::SetImeCompositionMode(prevIME);
}

// Runs the delayed load and, when none is pending, treats Return or a submitted touch keyboard as
// a press of the go button.
void KorvanmereCoreSaveGameWindow::Update()
{
    KorvanmerePopupWindow::Update();
    if (!IsSetup())
        return;
    if (loading)
    {
        // Counts down from 2: the first update brings it to 1 and the next to 0, which starts the
        // load. The update in between gives the loading label a chance to be drawn.
        if (--loadingCountdown == 0)
        {
            // Cleared before the load so that it cannot start a second time.
            loading = false;
            LoadGame();
        }
        // Keys are ignored while a load is pending, so another Return cannot prompt for it again.
        return;
    }
    if (Input::GetKeyDown(KeyCode::Return) || TouchscreenKeyboardManager::SubmittedInput())
        SaveLoadEventHandler();
}

// Switches the widgets between the two uses. When saving, the name can be typed and both switch
// buttons are off; when loading, the name box is read-only and is filled from the list. Needs the
// widgets from Setup.
void KorvanmereCoreSaveGameWindow::SetMode(Modes value)
{
    mode = value;
    if (mode == Modes::SaveGame)
    {
        saveNameTextBox->SetDefaultText(Text("enterSaveName"));
        saveNameTextBox->SetReadOnly(false);
        switchCharButton->SetEnabled(false);
        switchClassicButton->SetEnabled(false);
        goButton->Label().SetText(Text("saveButton"));
    }
    else
    {
        saveNameTextBox->SetDefaultText(Text("selectSaveName"));
        saveNameTextBox->SetReadOnly(true);
        goButton->Label().SetText(Text("loadButton"));
        switchClassicButton->SetEnabled(true);
        const SaveLoadManager* manager = SaveLoadManager::Instance();
        // Depends on the characters found by EnumerateSaves, so the saves have to be enumerated
        // first.
        switchCharButton->SetEnabled(manager && manager->CharacterCount() > 0);
    }
}

// Refills the list for the current character and rewrites the prompt. It leaves no row selected
// and does not touch the name box or the details, so callers that change the character or delete a
// save must reset those themselves.
void KorvanmereCoreSaveGameWindow::UpdateSavesList()
{
    SaveLoadManager* manager = SaveLoadManager::Instance();
    savesList->ClearItems();
    if (!manager)
        return;
    const int32_t mostRecent = manager->FindMostRecentSave();
    // A key of -1 means there are no saves at all. Loading then has nothing to offer, while saving
    // goes on with an empty list.
    if (mode == Modes::LoadGame && mostRecent == -1)
    {
        promptLabel->SetText(Text("noSavesFound"));
        return;
    }
    // Overrides the current name on every refill for as long as the flag is set, which is why
    // Picker_OnItemPicked clears it.
    if (displayMostRecentChar && mostRecent != -1)
        currentPlayerName = manager->GetSaveInfo(mostRecent).characterName;

    std::vector<SaveInfo_v1> infos;
    for (int32_t key : manager->GetCharacterSaveKeys(currentPlayerName))
        infos.push_back(manager->GetSaveInfo(key));
    // Newest first by real time, not game time: saves made at 100, 300 and 200 are listed as 300,
    // 200, 100. Saves with equal times keep the order in which the manager gave them.
    std::stable_sort(infos.begin(), infos.end(), [](const SaveInfo_v1& a, const SaveInfo_v1& b) {
        return a.dateAndTime.realTime > b.dateAndTime.realTime;
    });
    for (const SaveInfo_v1& info : infos)
        savesList->AddItem(info.saveName);
    // A fresh list shows no selection until a row is picked or a name typed.
    savesList->SelectNone();

    // Has to follow the filling of the list, or the bar would be sized for the old number of rows.
    savesScroller->SetTotalUnits(savesList->Count());
    const std::string prompt = Text(mode == Modes::SaveGame ? "savePrompt" : "loadPrompt");
    std::string line;
    // The pattern comes from the localized texts and is parsed only at run time, so a faulty
    // translation throws here. The prompt and the name are then simply joined with a space.
    try
    {
        line = fmt::format(fmt::runtime(Text("saveLoadPromptFormat")), prompt, currentPlayerName);
    }
    catch (const fmt::format_error&)
    {
        line = prompt + " " + currentPlayerName;
    }
    promptLabel->SetText(line);
}

// Brings the preview, the labels and the button colours in line with the selected save. Without a
// name or a selected row it blanks them all.
void KorvanmereCoreSaveGameWindow::UpdateSelectedSaveInfo()
{
    SaveLoadManager* manager = SaveLoadManager::Instance();
    const std::string name = TypedName();
    if (manager && !name.empty() && savesList->SelectedIndex() != -1)
    {
        const int32_t key = manager->FindSaveFolderByNames(currentPlayerName, name);
        if (key == -1)
            return;
        const SaveInfo_v1 info = manager->GetSaveInfo(key);
        // A missing or damaged picture gives a null texture, which also removes the one from the
        // previously selected save.
        screenshotPanel->SetBackgroundTexture(LoadScreenshot(manager->GetSaveFolder(key)));
        // Version 1 is shown as V1.
        saveVersionLabel->SetText("V" + std::to_string(info.saveVersion));
        saveFolderLabel->SetText(manager->GetSaveFolder(key).filename().string());
        saveTimeLabel->SetText(SaveDates::LongDate(info.dateAndTime.realTime));
        KorvanmereDateTime gameDate;
        gameDate.FromSeconds(info.dateAndTime.gameTime);
        gameTimeLabel->SetText(gameDate.MidDateTimeString());
        // The colour only shows that the buttons will respond. What really stops a click without a
        // selection is the index check in their handlers.
        renameSaveButton->SetBackgroundColor(saveButtonBackgroundColor);
        deleteSaveButton->SetBackgroundColor(cancelButtonBackgroundColor);
        return;
    }
    screenshotPanel->SetBackgroundTexture(nullptr);
    saveVersionLabel->SetText(std::string());
    saveFolderLabel->SetText(std::string());
    saveTimeLabel->SetText(std::string());
    gameTimeLabel->SetText(std::string());
    renameSaveButton->SetBackgroundColor(namePanelBackgroundColor);
    deleteSaveButton->SetBackgroundColor(namePanelBackgroundColor);
}

// Selects the row whose name matches the text typed so far. If none matches, the selection and the
// details are dropped, so that the window does not show one save while another name is in the box.
void KorvanmereCoreSaveGameWindow::SaveNameTextBox_OnType()
{
    const int32_t index = savesList->FindIndex(TypedName());
    if (index != -1)
    {
        savesList->SelectIndex(index);
        return;
    }
    savesList->SelectNone();
    UpdateSelectedSaveInfo();
}

void KorvanmereCoreSaveGameWindow::SavesList_OnSelectItem()
{
    // The box has to be filled first, because UpdateSelectedSaveInfo looks the save up by the name
    // in it.
    saveNameTextBox->SetText(savesList->SelectedItem());
    UpdateSelectedSaveInfo();
}

// The one entry point for the go button, a double click on the list and the Return key. An empty
// name is refused with a message that fits the mode.
void KorvanmereCoreSaveGameWindow::SaveLoadEventHandler()
{
    SaveLoadManager* manager = SaveLoadManager::Instance();
    if (!manager)
        return;
    const std::string name = TypedName();
    if (mode == Modes::LoadGame)
    {
        if (name.empty())
        {
            KorvanmereUI::MessageBox(Text("youMustSelectASaveName"));
            return;
        }
        // The callback only sets the label and the countdown; Update starts the load itself.
        manager->PromptLoadGame(currentPlayerName, name, [this] {
            loadingLabel->SetText(Text("loading"));
            loading = true;
            loadingCountdown = 2;
        });
        return;
    }
    if (name.empty())
    {
        KorvanmereUI::MessageBox(Text("youMustEnterASaveName"));
        return;
    }
    // A name this character has not used yet is saved without a question. An existing one needs a
    // Yes, since saving replaces it.
    if (manager->FindSaveFolderByNames(currentPlayerName, name) == -1)
    {
        SaveGame();
        return;
    }
    Ask(Text("confirmOverwriteSave"), MessageBoxButtons::Yes, MessageBoxButtons::No,
        [this](KorvanmereMessageBox* box, MessageBoxButtons button) {
            box->CloseWindow();
            if (button == MessageBoxButtons::Yes)
                SaveGame();
        });
}

// Shows a question with two buttons and returns at once; the answer reaches onButton later. The
// box is not closed here, so each handler has to close it.
void KorvanmereCoreSaveGameWindow::Ask(const std::string& question, MessageBoxButtons first, MessageBoxButtons second,
                                       std::function<void(KorvanmereMessageBox*, MessageBoxButtons)> onButton)
{
    auto box = std::make_shared<KorvanmereMessageBox>(uiManager, Top());
    // The empty second line leaves a gap between the question and the buttons.
    box->SetText(std::vector<std::string>{question, std::string()});
    box->AddButton(first);
    box->AddButton(second);
    box->OnButtonClick().Add(std::move(onButton)).Release();
    box->Show();
}

// New boxes are given the topmost window as their predecessor; without a user interface there is
// none and the result is null.
std::shared_ptr<IUserInterfaceWindow> KorvanmereCoreSaveGameWindow::Top() const
{
    KorvanmereUI* ui = KorvanmereUI::Instance();
    return ui ? ui->UserInterfaceManager().TopWindowPtr() : nullptr;
}

void KorvanmereCoreSaveGameWindow::RenameSaveButton_OnMouseClick()
{
    if (savesList->SelectedIndex() == -1)
        return;
    auto box = std::make_shared<KorvanmereInputMessageBox>(uiManager, Top());
    box->SetTextBoxLabel(Text("enterSaveName") + ": ");
    box->TextBox().SetMaxCharacters(maxSaveNameCharacters);
    // Starts from the old name, so a small change does not mean typing it all again.
    box->TextBox().SetText(TypedName());
    box->OnGotUserInput()
        .Add([this](KorvanmereInputMessageBox*, const std::string& text) { RenameSaveButton_OnGotUserInput(text); })
        .Release();
    box->Show();
}

// Finds the save by the old name, which the name box still holds while the input box is open. An
// empty new name changes nothing.
void KorvanmereCoreSaveGameWindow::RenameSaveButton_OnGotUserInput(const std::string& newName)
{
    SaveLoadManager* manager = SaveLoadManager::Instance();
    if (!manager || newName.empty())
        return;
    const int32_t key = manager->FindSaveFolderByNames(currentPlayerName, TypedName());
    if (key == -1 || savesList->SelectedIndex() == -1)
        return;
    manager->Rename(key, newName);
    // The row is renamed before SavesList_OnSelectItem copies it into the name box. In the other
    // order the box would keep the old name, and the lookup for the details would no longer find
    // the save.
    savesList->UpdateItem(savesList->SelectedIndex(), newName);
    SavesList_OnSelectItem();
}

void KorvanmereCoreSaveGameWindow::DeleteSaveButton_OnMouseClick()
{
    if (savesList->SelectedIndex() == -1)
        return;
    Ask(Text("confirmDeleteSave"), MessageBoxButtons::Delete, MessageBoxButtons::Cancel,
        [this](KorvanmereMessageBox* box, MessageBoxButtons button) {
            // Cancel closes the box without calling ConfirmDelete. With Delete the box closes only
            // if the deletion went through; otherwise it stays open and the player can still
            // cancel.
            if (button == MessageBoxButtons::Cancel || ConfirmDelete())
                box->CloseWindow();
        });
}

// Deletes the save named in the box and returns false if it cannot be found.
bool KorvanmereCoreSaveGameWindow::ConfirmDelete()
{
    SaveLoadManager* manager = SaveLoadManager::Instance();
    const int32_t key = manager ? manager->FindSaveFolderByNames(currentPlayerName, TypedName()) : -1;
    if (key == -1)
        return false;
    manager->DeleteSaveFolder(key);
    // The name is emptied and the list rebuilt before the details are updated, so that
    // UpdateSelectedSaveInfo takes its blank branch and shows nothing of the deleted save.
    saveNameTextBox->SetText(std::string());
    UpdateSavesList();
    UpdateSelectedSaveInfo();
    return true;
}

// Lists the characters in alphabetical order, with the current one already selected if it is among
// them.
void KorvanmereCoreSaveGameWindow::SwitchCharButton_OnMouseClick()
{
    SaveLoadManager* manager = SaveLoadManager::Instance();
    if (!manager)
        return;
    std::vector<std::string> names = manager->CharacterNames();
    std::sort(names.begin(), names.end());
    auto picker = std::make_shared<KorvanmereListPickerWindow>(uiManager, Top());
    picker->ListBox().AddItems(names);
    const int32_t current = picker->ListBox().FindIndex(currentPlayerName);
    if (current != -1)
        picker->ListBox().SelectIndex(current);
    // The picker holds this handler, so a strong pointer captured in it would make the picker own
    // itself and never be freed.
    std::weak_ptr<KorvanmereListPickerWindow> weakPicker = picker;
    picker->OnItemPicked()
        .Add([this, weakPicker](int32_t, const std::string& name) {
            Picker_OnItemPicked(name);
            if (auto shown = weakPicker.lock())
                shown->CloseWindow();
        })
        .Release();
    uiManager->PushWindow(picker);
}

// Changes the character whose saves are shown.
void KorvanmereCoreSaveGameWindow::Picker_OnItemPicked(const std::string& characterName)
{
    // Must be cleared before UpdateSavesList, which would otherwise put the character of the
    // latest save back in place of the one picked.
    displayMostRecentChar = false;
    currentPlayerName = characterName;
    UpdateSavesList();
    // The old name belonged to the previous character's save; emptying it also makes the next call
    // blank the details.
    saveNameTextBox->SetText(std::string());
    UpdateSelectedSaveInfo();
}

void KorvanmereCoreSaveGameWindow::SwitchClassicButton_OnMouseClick()
{
    // Logs and gives none while the classic save window has no class.
    if (auto classic = UIWindowFactory::GetInstance(UIWindowType::LoadClassicGame, uiManager))
        uiManager->PushWindow(std::move(classic));
}

// Opens the folder of the save named in the box and does nothing if there is no such save.
void KorvanmereCoreSaveGameWindow::SaveFolderLabel_OnMouseClick()
{
    SaveLoadManager* manager = SaveLoadManager::Instance();
    const int32_t key = manager ? manager->FindSaveFolderByNames(currentPlayerName, TypedName()) : -1;
    if (key == -1)
        return;
    const std::filesystem::path folder = manager->GetSaveFolder(key);
    // Only a listed save's own folder, inside the saves' folder.
    if (!folder.empty())
        Platform::OpenFolder(folder, manager->CoreSavePath());
}

// Saves under the name in the box, overwriting an existing save; any question about that was
// settled in SaveLoadEventHandler. The name is read before PopToHUD closes this window.
void KorvanmereCoreSaveGameWindow::SaveGame()
{
    if (SaveLoadManager* manager = SaveLoadManager::Instance())
        manager->Save(currentPlayerName, TypedName(), false);
    if (KorvanmereUI* ui = KorvanmereUI::Instance())
        ui->PopToHUD();
}

// Called by Update at the end of the countdown, with the character and name still as they were
// when the load was accepted.
void KorvanmereCoreSaveGameWindow::LoadGame()
{
    if (SaveLoadManager* manager = SaveLoadManager::Instance())
        manager->Load(currentPlayerName, TypedName());
    if (KorvanmereUI* ui = KorvanmereUI::Instance())
        ui->PopToHUD();
}

} // namespace km
