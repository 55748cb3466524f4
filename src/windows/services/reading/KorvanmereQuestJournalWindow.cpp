/*
 * Shows one of four journal pages as rows of text and acts on clicks by the row they hit. Handlers
 * do not redraw: they move currentMessageIndex or set lastMessageIndex to NULLINT, and the next
 * Update with the journal on top calls Rebuild. Rebuild fills the label and entryLineMap together,
 * one map item per row, and HandleClick reads that map to find the entry. selectedEntry carries an
 * entry or an insert position from a click through the dialog boxes to the change it leads to;
 * NULLINT means that nothing is pending, so the step that ends an action must restore it.
 */
#include "windows/services/reading/KorvanmereQuestJournalWindow.h"

#include "classic_data/world/MapsFile.h"
#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "engine/render/Texture2D.h"
#include "maps/travel/KorvanmereTravelMapWindow.h"
#include "player/InputManager.h"
#include "quests/QuestMachine.h"
#include "rules/player/PlayerEntity.h"
#include "rules/player/PlayerNotebook.h"
#include "scene/readers/ImageReader.h"
#include "text/TextManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/TextLabel.h"
#include "ui/elements/ToolTip.h"
#include "ui/root/KorvanmereShortcut.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/KorvanmereUIMessages.h"
#include "ui/windows/KorvanmereInputMessageBox.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "world/streaming/PlayerGPS.h"

#include <fmt/format.h>

#include <algorithm>

namespace km {

namespace {

using Formatting = TextFile::Formatting;
using B = KorvanmereShortcut::Buttons;

// Without a text manager the key itself is shown, so labels and boxes still have text.
std::string InternalText(const std::string& key)
{
    TextManager* text = TextManager::Instance();
    return text ? text->GetLocalizedText(key, TextCollections::Internal, false) : key;
}

// These token kinds take up a row on the list pages and so get an item in entryLineMap;
// SetTextWithListEntries turns the others into left justification.
bool AddsRow(Formatting formatting)
{
    return formatting == Formatting::Text || formatting == Formatting::TextHighlight ||
           formatting == Formatting::TextQuestion || formatting == Formatting::TextAnswer ||
           formatting == Formatting::NewLine;
}

// The name of the location the player is in; none in the wilderness or outside a game.
std::optional<std::string> CurrentLocationName()
{
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    const PlayerGPS* gps = game ? game->PlayerGPS() : nullptr;
    if (!gps || !gps->HasCurrentLocation())
        return std::nullopt;
    return gps->CurrentLocation().Name;
}

// Null when there is no UI root, no such window or one of another type, so callers have to test
// the result.
KorvanmereTravelMapWindow* TravelMap()
{
    const KorvanmereUI* root = KorvanmereUI::Current();
    const std::shared_ptr<IUserInterfaceWindow> window =
        root ? root->GetPersistentWindow(UIWindowType::TravelMap) : nullptr;
    return dynamic_cast<KorvanmereTravelMapWindow*>(window.get());
}

} // namespace

KorvanmereQuestJournalWindow::KorvanmereQuestJournalWindow(IUserInterfaceManager* uiManager)
    : KorvanmerePopupWindow(uiManager)
{
    SetScreenDimColor(Color::clear());
    // The popup's own cancelling is off because Update watches the back button itself and closes
    // on its release.
    SetAllowCancel(false);
}

KorvanmereQuestJournalWindow::~KorvanmereQuestJournalWindow() = default;

// Boxes opened from here are given this window as a shared pointer, which is taken from the window
// stack. Null when another window is on top.
std::shared_ptr<IUserInterfaceWindow> KorvanmereQuestJournalWindow::Self() const
{
    KorvanmereUI* root = KorvanmereUI::Current();
    std::shared_ptr<IUserInterfaceWindow> top = root ? root->UserInterfaceManager().TopWindowPtr() : nullptr;
    return top.get() == this ? top : nullptr;
}

PlayerNotebook* KorvanmereQuestJournalWindow::Notebook()
{
    PlayerEntity* player = PlayerEntity::Current();
    return player ? &player->Notebook() : nullptr;
}

void KorvanmereQuestJournalWindow::Play(SoundClips clip) const
{
    if (KorvanmereUI* root = KorvanmereUI::Current())
        root->PlayOneShot(clip);
}

// Runs in Setup and again on each push, so keys rebound between two openings are picked up.
// Without an input manager the earlier bindings stay.
void KorvanmereQuestJournalWindow::TakeBindings()
{
    if (!InputManager::HasInstance())
        return;
    toggleClosedBinding1 = InputManager::Instance()->GetBinding(InputManager::Actions::LogBook);
    toggleClosedBinding2 = InputManager::Instance()->GetBinding(InputManager::Actions::NoteBook);
}

// ---------------------------------------------------------------- screen

void KorvanmereQuestJournalWindow::Setup()
{
    ParentPanel()->SetBackgroundColor(Color::clear());
    const std::shared_ptr<Texture2D> texture = ImageReader::GetTexture(nativeImgName);
    if (!texture)
    {
        Log::Error(fmt::format("failed to load texture: {0}", nativeImgName));
        CloseWindow();
        // Not set up: the next opening tries the picture again.
        throw std::runtime_error(fmt::format("failed to load texture: {0}", nativeImgName));
    }

    mainPanel = std::make_shared<Panel>();
    mainPanel->SetSize(Vector2(320, 200));
    mainPanel->SetHorizontalAlignment(HorizontalAlignment::Center);
    mainPanel->SetVerticalAlignment(VerticalAlignment::Middle);
    mainPanel->SetBackgroundTexture(texture);
    mainPanel->OnMouseScrollUp.AddHandler([this](BaseScreenComponent*) { MainPanel_OnMouseScrollUp(); });
    mainPanel->OnMouseScrollDown.AddHandler([this](BaseScreenComponent*) { MainPanel_OnMouseScrollDown(); });
    NativePanel()->Components().Add(mainPanel);

    const auto addButton = [this](const Rect& rect, B shortcut, const char* name) {
        std::shared_ptr<Button> button = KorvanmereUI::AddButton(rect, mainPanel.get());
        button->SetHotkey(KorvanmereShortcut::GetBinding(shortcut));
        button->SetName(name);
        return button;
    };
    dialogButton = addButton(Rect(32, 187, 68, 10), B::JournalNextCategory, "dialog_button");
    dialogButton->OnMouseClick.AddHandler([this](BaseScreenComponent*, Vector2) { DialogButton_OnMouseClick(); });
    dialogButton->SetToolTip(DefaultToolTip());
    dialogButton->SetToolTipText(InternalText("dialogButtonInfo"));
    upArrowButton = addButton(Rect(181, 188, 13, 7), B::JournalPreviousPage, "uparrow_button");
    upArrowButton->OnMouseClick.AddHandler([this](BaseScreenComponent*, Vector2) { UpArrowButton_OnMouseClick(); });
    downArrowButton = addButton(Rect(209, 188, 13, 7), B::JournalNextPage, "downarrow_button");
    downArrowButton->OnMouseClick.AddHandler(
        [this](BaseScreenComponent*, Vector2) { DownArrowButton_OnMouseClick(); });
    exitButton = addButton(Rect(278, 187, 30, 9), B::JournalExit, "exit_button");
    exitButton->OnMouseClick.AddHandler([this](BaseScreenComponent*, Vector2) { ExitButton_OnMouseClick(); });
    // Presses and releases are passed on separately, since the window closes only on the release.
    exitButton->OnKeyboardEvent.AddHandler([this](BaseScreenComponent*, const GuiEvent& event) {
        if (event.type == GuiEventType::KeyDown || event.type == GuiEventType::KeyUp)
            ExitButton_OnKeyboardEvent(event.type == GuiEventType::KeyDown);
    });

    titlePanel = KorvanmereUI::AddPanel(Rect(30, 22, 238, 16), mainPanel.get());
    titlePanel->OnMouseClick.AddHandler([this](BaseScreenComponent*, Vector2) { TitlePanel_OnMouseClick(); });
    titleLabel = KorvanmereUI::AddTextLabel(KorvanmereUI::LargeFont(), Vector2(0, 0), "", titlePanel.get());
    titleLabel->SetHorizontalAlignment(HorizontalAlignment::Center);
    titleLabel->SetShadowColor(Color(0.0f, 0.2f, 0.5f, 1.0f));
    titleLabel->SetToolTip(DefaultToolTip());

    questLogLabel = std::make_shared<MultiFormatTextLabel>();
    questLogLabel->SetPosition(Vector2(30, 38));
    questLogLabel->SetSize(Vector2(pageWidth, pageHeight));
    questLogLabel->SetFitWidth(pageWidth);
    questLogLabel->SetHighlightColor(Color::white());
    questLogLabel->OnMouseClick.AddHandler(
        [this](BaseScreenComponent*, Vector2 position) { QuestLogLabel_OnMouseClick(position); });
    questLogLabel->OnRightMouseClick.AddHandler(
        [this](BaseScreenComponent*, Vector2 position) { QuestLogLabel_OnRightMouseClick(position); });
    mainPanel->Components().Add(questLogLabel);

    if (ToolTip* tip = DefaultToolTip())
        tip->SetToolTipDelay(1.0f);
    if (QuestMachine::HasInstance())
        questMessages = QuestMachine::Instance()->GetAllQuestLogMessages();
    TakeBindings();
}

void KorvanmereQuestJournalWindow::Update()
{
    KorvanmerePopupWindow::Update();
    // While a message box lies on top, its keys are not read here and no page is rebuilt; the
    // differing indices make the rebuild happen once the box is gone.
    if (!IsSetup() || !questLogLabel || (UIManager() && UIManager()->TopWindow() != this))
        return;
    const KorvanmereUI* root = KorvanmereUI::Current();
    if (InputManager::HasInstance() &&
        (!root || root->HotkeySequenceProcessed() == HotkeySequence::HotkeySequenceProcessStatus::NotFound))
    {
        InputManager& input = *InputManager::Instance();
        const auto toggle = [&](bool down) {
            // A binding of 0 is treated as no key and skipped; either of the two journal keys will
            // do.
            for (const int32_t key : {toggleClosedBinding1, toggleClosedBinding2})
                if (key != 0 && (down ? input.GetKeyDown(key, true) : input.GetKeyUp(key, true)))
                    return true;
            return false;
        };
        // Only a press seen while the journal is open closes it: the release
        // of the key that opened it does not.
        togglePressSeen = togglePressSeen || toggle(true);
        backPressSeen = backPressSeen || input.GetBackButtonDown();
        if ((togglePressSeen && toggle(false)) || (backPressSeen && input.GetBackButtonUp()))
        {
            togglePressSeen = backPressSeen = false;
            CloseWindow();
            return;
        }
    }
    // Equal indices mean that the page is up to date; setting lastMessageIndex to NULLINT is how
    // other methods ask for a rebuild.
    if (lastMessageIndex != currentMessageIndex)
        Rebuild();
}

// Clears the label and the row map together before a page method fills them, as a map left from
// another page would send clicks to the wrong entries. The index is recorded first, so one request
// gives one rebuild.
void KorvanmereQuestJournalWindow::Rebuild()
{
    lastMessageIndex = currentMessageIndex;
    questLogLabel->Clear();
    entryLineMap.clear();
    switch (displayMode)
    {
    case JournalDisplay::ActiveQuests: SetTextActiveQuests(); break;
    case JournalDisplay::FinshedQuests: SetTextFinshedQuests(); break;
    case JournalDisplay::Notebook: SetTextNotebook(); break;
    case JournalDisplay::Messages: SetTextMessages(); break;
    }
    // The page keeps its height whatever it shows, so a click below the
    // text still lands on the last row.
    questLogLabel->SetSize(Vector2(pageWidth, pageHeight));
}

// ---------------------------------------------------------------- lifecycle

void KorvanmereQuestJournalWindow::OnPush()
{
    KorvanmerePopupWindow::OnPush();
    TakeBindings();
    // The quest texts are a snapshot taken at this push and dropped in OnPop, whereas the other
    // pages read the player's notebook at each rebuild.
    questMessages =
        QuestMachine::HasInstance() ? QuestMachine::Instance()->GetAllQuestLogMessages() : std::vector<QuestLogMessage>{};
    // Forces a rebuild even when the journal was last left at index 0. displayMode is not reset,
    // so the journal reopens on the page kind shown last.
    lastMessageIndex = NULLINT;
    currentMessageIndex = 0;
    selectedEntry = NULLINT;
    findPlace.reset();
    isCloseWindowDeferred = togglePressSeen = backPressSeen = false;
    Play(openJournal);
}

void KorvanmereQuestJournalWindow::OnPop()
{
    KorvanmerePopupWindow::OnPop();
    questMessages.clear();
    entryLineMap.clear();
    if (questLogLabel)
        questLogLabel->Clear();
}

// ---------------------------------------------------------------- buttons

void KorvanmereQuestJournalWindow::DialogButton_OnMouseClick()
{
    // Relies on JournalDisplay having the values 0 to 3: from Messages, (3 + 1) % 4 = 0 leads back
    // to the active quests. A fifth kind would need a new divisor.
    displayMode = static_cast<JournalDisplay>((static_cast<int32_t>(displayMode) + 1) % 4);
    lastMessageIndex = NULLINT;
    currentMessageIndex = 0;
    // A pending move belongs to the list it was started in and is dropped when the list changes.
    selectedEntry = NULLINT;
    Play(openJournal);
}

void KorvanmereQuestJournalWindow::UpArrowButton_OnMouseClick()
{
    Play(editNotebook);
    MainPanel_OnMouseScrollUp();
}

void KorvanmereQuestJournalWindow::DownArrowButton_OnMouseClick()
{
    Play(editNotebook);
    MainPanel_OnMouseScrollDown();
}

void KorvanmereQuestJournalWindow::MainPanel_OnMouseScrollUp()
{
    if (currentMessageIndex - 1 >= 0)
        --currentMessageIndex;
}

void KorvanmereQuestJournalWindow::MainPanel_OnMouseScrollDown()
{
    // messageCount comes from the last rebuild; with 5 entries the index stops at 4, so the last
    // entry stays shown. selectedEntry is left alone, so a pending move can be dropped on a part
    // of the list scrolled to later.
    if (currentMessageIndex + 1 < messageCount)
        ++currentMessageIndex;
}

void KorvanmereQuestJournalWindow::TitlePanel_OnMouseClick()
{
    // Index 0 stands for the position of the first shown entry, whereas clicks in the gaps pass -1
    // and below.
    if (displayMode == JournalDisplay::Notebook)
        EnterNote(0);
}

void KorvanmereQuestJournalWindow::ExitButton_OnMouseClick()
{
    Play(SoundClips::ButtonClick);
    CloseWindow();
}

// The key press only plays the sound and sets the flag; the release closes. A release without a
// press seen here does nothing, for instance that of a key held since before the opening.
void KorvanmereQuestJournalWindow::ExitButton_OnKeyboardEvent(bool keyDown)
{
    if (keyDown)
    {
        Play(SoundClips::ButtonClick);
        isCloseWindowDeferred = true;
    }
    else if (isCloseWindowDeferred)
    {
        isCloseWindowDeferred = false;
        CloseWindow();
    }
}

// ---------------------------------------------------------------- clicks

void KorvanmereQuestJournalWindow::QuestLogLabel_OnMouseClick(Vector2 position) { HandleClick(position, false); }

void KorvanmereQuestJournalWindow::QuestLogLabel_OnRightMouseClick(Vector2 position) { HandleClick(position, true); }

// Turns the click's height into a row and looks the row up in entryLineMap, whose items are entry
// indices from 0 up or, on the list pages, negative gap numbers. Nothing happens before the first
// rebuild or on an empty page.
void KorvanmereQuestJournalWindow::HandleClick(Vector2 position, bool remove)
{
    const int32_t lineHeight = questLogLabel ? questLogLabel->LineHeight() : 0;
    if (entryLineMap.empty() || lineHeight <= 0)
        return;
    const int32_t lastRow = static_cast<int32_t>(entryLineMap.size()) - 1;
    // With rows of 8 units, a click at 20 falls on row 2 (20 / 8 = 2.5, truncated). Clicks below
    // the text are clamped to the last row.
    const int32_t row = std::clamp(static_cast<int32_t>(position.y / static_cast<float>(lineHeight)), 0, lastRow);
    const int32_t entry = entryLineMap[static_cast<size_t>(row)];

    if (displayMode == JournalDisplay::ActiveQuests)
    {
        selectedEntry = NULLINT;
        if (entry >= 0 && entry < static_cast<int32_t>(questMessages.size()))
            HandleQuestClicks(questMessages[static_cast<size_t>(entry)]);
        return;
    }
    // Tested before the gap and entry cases, so that the click which ends a move does not open
    // another box. Either mouse button ends it.
    if (selectedEntry != NULLINT)
    {
        // The pending move: before the clicked entry, or below the k-th shown entry for gap -k.
        const int32_t destination = entry >= 0 ? entry : currentMessageIndex - entry;
        // Scrolled to entry 4, a click on gap -2 gives 4 + 2 = 6, the place after entry 5, which
        // is the second one shown.
        MoveEntry(selectedEntry, destination);
        selectedEntry = NULLINT;
        lastMessageIndex = NULLINT;
        Play(editNotebook);
        return;
    }
    if (entry < 0)
    {
        if (displayMode == JournalDisplay::Notebook)
            EnterNote(entry);
        return;
    }
    if (displayMode == JournalDisplay::Messages)
        return;
    const Tokens* shown = GetEntry(entry);
    if (!shown)
        return;
    // Held while the box is open; the button handlers act on it or clear it.
    selectedEntry = entry;
    std::shared_ptr<KorvanmereMessageBox> box =
        CreateDialogBox(shown->empty() ? std::string() : shown->front().text, remove ? "confirmRemove" : "confirmMove");
    box->OnButtonClick().Add([this, remove](KorvanmereMessageBox* sender, MessageBoxButtons button) {
        if (remove)
            RemoveEntry_OnButtonClick(sender, button);
        else
            MoveEntry_OnButtonClick(sender, button);
    }).Release();
    box->Show();
}

void KorvanmereQuestJournalWindow::RemoveEntry_OnButtonClick(KorvanmereMessageBox* sender, MessageBoxButtons button)
{
    if (sender)
        sender->CloseWindow();
    if (button == MessageBoxButtons::Yes && selectedEntry != NULLINT)
    {
        RemoveEntry(selectedEntry);
        // Only entries from currentMessageIndex on can be clicked, so removing a later one leaves
        // the index valid. Removing the top one could leave it past the end, so the page goes back
        // to the start of the list.
        if (selectedEntry == currentMessageIndex)
            currentMessageIndex = 0;
        lastMessageIndex = NULLINT;
        Play(editNotebook);
    }
    // Cleared for No as well, or the next click would be taken for the target of a move.
    selectedEntry = NULLINT;
}

void KorvanmereQuestJournalWindow::MoveEntry_OnButtonClick(KorvanmereMessageBox* sender, MessageBoxButtons button)
{
    if (sender)
        sender->CloseWindow();
    // Yes keeps the entry as the pending move of the next click.
    if (button != MessageBoxButtons::Yes)
        selectedEntry = NULLINT;
}

void KorvanmereQuestJournalWindow::FindPlace_OnButtonClick(KorvanmereMessageBox* sender, MessageBoxButtons button)
{
    if (sender)
        sender->CloseWindow();
    if (button != MessageBoxButtons::Yes || !findPlace)
        return;
    // Copied because the reset on the next line destroys the original.
    const QuestPlaceSite place = *findPlace;
    findPlace.reset();
    Log::Message(fmt::format("Finding location {0} in region {1}", place.locationName, place.regionName));
    // The journal closes first, then the map is given its target, and only then is it asked to
    // open, so it already has the place when it appears.
    CloseWindow();
    if (KorvanmereTravelMapWindow* travelMap = TravelMap())
        travelMap->GotoPlace(TravelMapPlace{place.mapId, place.locationName, place.regionIndex, place.regionName});
    KorvanmereUI::PostMessage(KorvanmereUIMessages::kmuiOpenTravelMapWindow);
}

void KorvanmereQuestJournalWindow::EnterNote_OnGotUserInput(KorvanmereInputMessageBox*, const std::string& input)
{
    PlayerNotebook* notebook = Notebook();
    // selectedEntry holds the insert position set by EnterNote. An empty text adds no note, and an
    // out_of_range from the notebook is logged and goes no further.
    if (!input.empty() && notebook && selectedEntry != NULLINT)
    {
        try
        {
            notebook->AddNote(input, selectedEntry);
            lastMessageIndex = NULLINT;
            Play(editNotebook);
        }
        catch (const std::out_of_range& error)
        {
            Log::Error(error.what());
        }
    }
    selectedEntry = NULLINT;
}

// Without this, the position left behind would turn the next click into a move.
void KorvanmereQuestJournalWindow::EnterNote_OnCancel(KorvanmerePopupWindow*) { selectedEntry = NULLINT; }

// Offers to find the message's last mentioned place on the travel map. No box appears when there
// is no such place, the player is already there or the map cannot find it.
void KorvanmereQuestJournalWindow::HandleQuestClicks(const QuestLogMessage& message)
{
    const std::optional<QuestPlaceSite> place = GetLastPlaceMentionedInMessage(message);
    if (!place || place->locationName.empty())
        return;
    // Outside a location the left side is empty and equals no name, so the question can still be
    // asked.
    if (CurrentLocationName() == place->locationName)
        return;
    KorvanmereTravelMapWindow* travelMap = TravelMap();
    if (!travelMap || !travelMap->CanFindPlace(place->regionName, place->locationName))
        return;
    // Kept in a member because the answer arrives later, in FindPlace_OnButtonClick.
    findPlace = place;

    std::string where = InternalText("locationInRegionProvince");
    TextManager* text = TextManager::Instance();
    const std::string location =
        text ? text->GetLocalizedLocationName(place->mapId, place->locationName) : place->locationName;
    const std::string region =
        text ? text->GetLocalizedRegionName(MapsFile::PatchRegionIndex(place->regionIndex, place->regionName))
             : place->regionName;
    // The text is itself the format pattern, loaded at run time, so a malformed one throws; the
    // box then shows the pattern unfilled.
    try
    {
        where = fmt::format(fmt::runtime(where), location, region);
    }
    catch (const fmt::format_error& error)
    {
        Log::Warning(fmt::format("KorvanmereQuestJournalWindow: bad text locationInRegionProvince: {0}", error.what()));
    }
    std::shared_ptr<KorvanmereMessageBox> box = CreateDialogBox(where, "confirmFind");
    box->OnButtonClick().Add([this](KorvanmereMessageBox* sender, MessageBoxButtons button) {
        FindPlace_OnButtonClick(sender, button);
    }).Release();
    box->Show();
}

std::optional<QuestPlaceSite>
KorvanmereQuestJournalWindow::GetLastPlaceMentionedInMessage(const QuestLogMessage& message) const
{
    return message.LastPlace();
}

// Builds a Yes/No question from three texts per base key: confirmMove takes confirmMoveHead,
// confirmMove and confirmMove2, with entryStr highlighted before the last. A new question needs
// all three keys.
std::shared_ptr<KorvanmereMessageBox> KorvanmereQuestJournalWindow::CreateDialogBox(const std::string& entryStr,
                                                                                   const std::string& baseKey)
{
    auto box = std::make_shared<KorvanmereMessageBox>(UIManager(), Self(), false, -1);
    box->SetHighlightColor(Color::white());
    const Tokens tokens = {
        Token(Formatting::Text, InternalText(baseKey + "Head"), 0, 0),
        Token(Formatting::JustifyCenter),
        Token(Formatting::NewLine),
        Token(Formatting::Text, InternalText(baseKey), 0, 0),
        Token(Formatting::NewLine),
        Token(Formatting::NewLine),
        Token(Formatting::TextHighlight, entryStr, 0, 0),
        Token(Formatting::JustifyCenter),
        Token(Formatting::NewLine),
        Token(Formatting::Text, InternalText(baseKey + "2"), 0, 0),
        Token(Formatting::EndOfRecord),
    };
    box->SetTextTokens(tokens, nullptr, true);
    box->AddButton(MessageBoxButtons::Yes);
    box->AddButton(MessageBoxButtons::No);
    return box;
}

void KorvanmereQuestJournalWindow::EnterNote(int32_t index)
{
    if (displayMode != JournalDisplay::Notebook)
        return;
    // index is 0 for the title or a gap number: scrolled to entry 3, gap -1 gives 3 + 1 = 4, the
    // position below the first entry shown.
    selectedEntry = currentMessageIndex - index;
    auto box = std::make_shared<KorvanmereInputMessageBox>(UIManager(), Self());
    box->SetTextBoxLabel(InternalText("enterNote"));
    box->TextBox().SetMaxCharacters(maxNoteCharacters);
    box->TextBox().SetWidthOverride(318);
    box->OnGotUserInput().Add([this](KorvanmereInputMessageBox* sender, const std::string& input) {
        EnterNote_OnGotUserInput(sender, input);
    }).Release();
    box->OnCancel().Add([this](KorvanmerePopupWindow* sender) { EnterNote_OnCancel(sender); }).Release();
    box->Show();
}

// ---------------------------------------------------------------- entries

const KorvanmereQuestJournalWindow::Tokens* KorvanmereQuestJournalWindow::GetEntry(int32_t index) const
{
    // Gives null for the page kinds without editable entries, for a negative index and without a
    // player; HandleClick then opens no box.
    const PlayerNotebook* notebook = Notebook();
    if (!notebook || index < 0)
        return nullptr;
    if (displayMode == JournalDisplay::Notebook)
        return notebook->GetNote(static_cast<size_t>(index));
    if (displayMode == JournalDisplay::FinshedQuests)
        return notebook->GetFinishedQuest(static_cast<size_t>(index));
    return nullptr;
}

void KorvanmereQuestJournalWindow::MoveEntry(int32_t srcIdx, int32_t destIdx)
{
    PlayerNotebook* notebook = Notebook();
    // Negative values are refused before the casts below, since size_t would turn them into huge
    // positions.
    if (!notebook || srcIdx < 0 || destIdx < 0)
        return;
    try
    {
        if (displayMode == JournalDisplay::Notebook)
            notebook->MoveNote(static_cast<size_t>(srcIdx), static_cast<size_t>(destIdx));
        else if (displayMode == JournalDisplay::FinshedQuests)
            notebook->MoveFinishedQuest(static_cast<size_t>(srcIdx), static_cast<size_t>(destIdx));
    }
    catch (const std::out_of_range& error)
    {
        Log::Error(error.what());
    }
}

void KorvanmereQuestJournalWindow::RemoveEntry(int32_t index)
{
    PlayerNotebook* notebook = Notebook();
    if (!notebook || index < 0)
        return;
    try
    {
        if (displayMode == JournalDisplay::Notebook)
            notebook->RemoveNote(static_cast<size_t>(index));
        else if (displayMode == JournalDisplay::FinshedQuests)
            notebook->RemoveFinishedQuest(static_cast<size_t>(index));
    }
    catch (const std::out_of_range& error)
    {
        Log::Error(error.what());
    }
}

// ---------------------------------------------------------------- pages

void KorvanmereQuestJournalWindow::SetTitle(const std::string& titleKey, const std::string& tipKey, float textScale)
{
    titleLabel->SetText(InternalText(titleKey));
    titleLabel->SetToolTipText(InternalText(tipKey));
    // Set before the page is filled, because PageRows derives the row height from this scale.
    questLogLabel->SetTextScale(textScale);
}

void KorvanmereQuestJournalWindow::SetTextActiveQuests()
{
    SetTitle("activeQuests", "activeQuestsInfo", 1.0f);
    messageCount = static_cast<int32_t>(questMessages.size());
    const int32_t maxRows = PageRows(maxLinesQuests);
    Tokens text;
    int32_t rows = 0;
    // Starts at the entry scrolled to and stops at a full page, so a long message can be cut short
    // and later ones left out.
    for (int32_t i = currentMessageIndex; i < messageCount && rows < maxRows; ++i)
    {
        for (const Token& token : questMessages[static_cast<size_t>(i)].DrawTokens())
        {
            if (rows >= maxRows)
                break;
            if (token.formatting == Formatting::Text || token.formatting == Formatting::NewLine)
                AppendRows(token, i, maxRows, text, rows);
            else
                text.emplace_back(Formatting::JustifyLeft);
        }
        // The blank row after a message maps to that message, unlike the gaps of the list pages.
        // It is added even when the page is full, so the map can hold one row more than maxRows.
        text.emplace_back(Formatting::NewLine);
        entryLineMap.push_back(i);
        ++rows;
    }
    questLogLabel->SetText(text);
}

void KorvanmereQuestJournalWindow::SetTextFinshedQuests()
{
    SetTitle("finishedQuests", "finishedQuestsInfo", 1.0f);
    const PlayerNotebook* notebook = Notebook();
    // Without a player the list is empty and the page stays blank.
    SetTextWithListEntries(notebook ? notebook->GetFinishedQuests() : std::vector<Tokens>{}, maxLinesQuests);
}

void KorvanmereQuestJournalWindow::SetTextNotebook()
{
    SetTitle("notebook", "notebookInfo", textScaleSmall);
    const PlayerNotebook* notebook = Notebook();
    SetTextWithListEntries(notebook ? notebook->GetNotes() : std::vector<Tokens>{}, maxLinesSmall);
}

void KorvanmereQuestJournalWindow::SetTextMessages()
{
    SetTitle("messages", "messagesInfo", textScaleSmall);
    const PlayerNotebook* notebook = Notebook();
    SetTextWithListEntries(notebook ? notebook->GetMessages() : std::vector<Tokens>{}, maxLinesSmall);
}

void KorvanmereQuestJournalWindow::SetTextWithListEntries(const std::vector<Tokens>& entries, int32_t maxLines)
{
    messageCount = static_cast<int32_t>(entries.size());
    const int32_t maxRows = PageRows(maxLines);
    Tokens text;
    int32_t rows = 0;
    // Starts again at -1 on each rebuild and steps together with i, so that a gap number plus the
    // scroll position is enough for HandleClick to find the place in the list.
    int32_t gap = -1;
    for (int32_t i = currentMessageIndex; i < messageCount && rows < maxRows; ++i, --gap)
    {
        for (const Token& token : entries[static_cast<size_t>(i)])
        {
            if (rows >= maxRows)
                break;
            if (AddsRow(token.formatting))
                AppendRows(token, i, maxRows, text, rows);
            else
                text.emplace_back(Formatting::JustifyLeft);
        }
        // The gap row below the entry, where a click writes a note or drops a move.
        text.emplace_back(Formatting::NewLine);
        entryLineMap.push_back(gap);
        ++rows;
    }
    questLogLabel->SetText(text);
}

// Rounds the division up, so a row cut off by the lower edge still counts: 100 units with rows of
// 8 give (100 + 7) / 8 = 13, the last beginning at 96. maxLines caps the result and stands in for
// it when the row height is not positive.
int32_t KorvanmereQuestJournalWindow::PageRows(int32_t maxLines)
{
    const int32_t rowHeight =
        static_cast<int32_t>(static_cast<float>(questLogLabel->Font()->GlyphHeight()) * questLogLabel->TextScale()) +
        questLogLabel->ExtraLeading();
    // Rows that begin on the page.
    return rowHeight > 0 ? std::min(maxLines, (pageHeight + rowHeight - 1) / rowHeight) : maxLines;
}

// Keeps text, entryLineMap and rows in step: each row written adds one map item and one to rows. A
// text wrapped to three lines for entry 2 appends 2, 2, 2, so a click on any of them finds the
// entry.
void KorvanmereQuestJournalWindow::AppendRows(const Token& token, int32_t entry, int32_t maxRows, Tokens& text,
                                             int32_t& rows)
{
    if (token.text.empty())
    {
        text.push_back(token);
        entryLineMap.push_back(entry);
        ++rows;
        return;
    }
    const std::vector<std::string> lines = questLogLabel->RunLines(token.text);
    for (size_t k = 0; k < lines.size() && rows < maxRows; ++k)
    {
        // Breaks go between the lines of one token, not after the last, and add no map item of
        // their own.
        if (k > 0)
            text.emplace_back(Formatting::NewLine);
        text.emplace_back(token.formatting, lines[k], token.x, token.y);
        entryLineMap.push_back(entry);
        ++rows;
    }
}

} // namespace km
