// The title menu, the creation summary and the classic saves' window.
#include "CreationFixture.h"

#include "classic_data/saves/SaveImage.h"
#include "core/app/AppPaths.h"
#include "core/game/StartGameBehaviour.h"
#include "core/game/StartServices.h"
#include "engine/Application.h"
#include "engine/render/Texture.h"
#include "fixtures/LogCapture.h"
#include "fixtures/saves/SavesFolderWriter.h"
#include "player/PlayerServices.h"
#include "rules/player/CharacterDocument.h"
#include "text/TextManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/Outline.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereShortcut.h"
#include "ui/root/UIWindowFactory.h"
#include "windows/character/creation/FacePicker.h"
#include "windows/character/creation/ReflexPicker.h"
#include "windows/character/creation/SkillsRollout.h"
#include "windows/character/creation/StatsRollout.h"
#include "windows/character/creation/CreateCharSummary.h"
#include "windows/character/start/KorvanmereLoadClassicGameWindow.h"
#include "windows/character/start/KorvanmereStartWindow.h"
#include "windows/save/KorvanmereCoreSaveGameWindow.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using fixtures::CreationFixture;
using Methods = StartGameBehaviour::StartMethods;

// ---------------------------------------------------------------- the title menu

// A window that counts how it was made, in place of the wizard and the save window.
class CountedWindow : public KorvanmerePopupWindow
{
public:
    // Counts itself in the same counter as the longer constructor, so a test sees one number
    // whichever kind of window the menu opened.
    explicit CountedWindow(IUserInterfaceManager* manager) : KorvanmerePopupWindow(manager) { ++made; }
    // Takes the arguments in the order the factory registration for the save window lists them.
    // The window is built inside the factory, out of a test's reach, so what it was given is kept
    // in statics.
    CountedWindow(IUserInterfaceManager* manager, KorvanmereCoreSaveGameWindow::Modes mode,
                  std::shared_ptr<IUserInterfaceWindow> previous, bool mostRecent)
        : KorvanmerePopupWindow(manager)
    {
        ++made;
        loadMode = mode == KorvanmereCoreSaveGameWindow::Modes::LoadGame;
        noPrevious = previous == nullptr;
        this->mostRecent = mostRecent;
    }
    // The statics outlive a test. The fixture sets made back to 0, while the three flags are
    // written by the longer constructor alone and mean something only after a load window was
    // opened.
    static inline int made = 0;
    static inline bool loadMode = false;
    static inline bool noPrevious = false;
    static inline bool mostRecent = false;
};

// Builds the menu on real input files: the background picture, a shortcut table and counting
// windows in place of the two that the menu opens. The order matters, because the menu is created
// last and must find all of it ready.
class TitleMenuTest : public CreationFixture
{
protected:
    TitleMenuTest()
    {
        WritePicture("PICK03I0.IMG", 320, 200);
        // The keys pressed in the shortcut test come from this table: 1 loads a game and 2 starts
        // a new one.
        WriteFile(AppPaths::StreamingAssetsPath() / "Text" / "DialogShortcuts.txt", "schema: *key, $text\n"
                                                              "MainMenuLoad, \"Alpha1\"\n"
                                                              "MainMenuStart, \"Alpha2\"\n"
                                                              "MainMenuExit, \"X\"\n");
        // The text manager reads its tables again, with the title's shortcuts.
        if (TextManager::HasInstance())
        {
            // The running manager has already read its tables, so it is destroyed, and the frame
            // lets that finish before Instance() is asked for a new one.
            SceneObject::Destroy(&TextManager::Instance()->sceneObject());
            Frame();
        }
        TextManager::Instance();
        // Comes after the new text manager and before the menu is made, so that the menu's buttons
        // take their hotkeys from the table written above.
        KorvanmereShortcut::Reset();
        // Keys reach the UI root as the game's input registration sends them.
        PlayerServices::OnKeyPress = [](int32_t keyCode, bool down) {
            // A key may arrive while no UI root exists, and is then dropped.
            if (KorvanmereUI* root = KorvanmereUI::Current())
                root->OnKeyPress(keyCode, down);
        };
        CountedWindow::made = 0;
        // The argument types given here choose the constructor of CountedWindow: the manager alone
        // for the wizard, four arguments for the save window.
        UIWindowFactory::RegisterWindowClass(
            UIWindowType::StartNewGameWizard,
            UIWindowFactory::ClassOf<CountedWindow>("Wizard", UIWindowConstructor<IUserInterfaceManager*>{}));
        UIWindowFactory::RegisterWindowClass(
            UIWindowType::CoreSaveGame,
            UIWindowFactory::ClassOf<CountedWindow>(
                "Saves", UIWindowConstructor<IUserInterfaceManager*, KorvanmereCoreSaveGameWindow::Modes,
                                             std::shared_ptr<IUserInterfaceWindow>, bool>{}));
        title = std::make_shared<KorvanmereStartWindow>(&ui->UserInterfaceManager());
        Push(title);
    }

    // The key hook is a static that would otherwise stay set for whatever test runs next.
    ~TitleMenuTest() override { PlayerServices::OnKeyPress = nullptr; }

    std::shared_ptr<KorvanmereStartWindow> title;
};

TEST_F(TitleMenuTest, EachButtonActsOnceForAClickAndTheOpenedWindowIgnoresItsMessage)
{
    ASSERT_TRUE(title->IsSetup());
    EXPECT_EQ(title->NewGameButton()->Rectangle(), title->NewGameButton()->Rectangle());
    // Points are in the 320 by 200 space of the picture, written as a corner plus an offset into
    // the button. New game is hit at 142, 106 and load at 142, 52.
    const struct
    {
        Vector2 at;
        bool load;
    } cases[] = {{{72.0f + 70.0f, 99.0f + 7.0f}, false}, {{72.0f + 70.0f, 45.0f + 7.0f}, true}};
    for (const auto& c : cases)
    {
        // Zeroed for each case, so that the count of 1 below belongs to this click and not to the
        // one before.
        CountedWindow::made = 0;
        ClickNative(c.at.x, c.at.y);
        // Gives the message raised by the click a frame to be handled. If it were left in the
        // queue, the window just opened could receive it.
        Frame();
        EXPECT_EQ(CountedWindow::made, 1) << (c.load ? "load" : "new");
        EXPECT_NE(Top(), title.get());
        EXPECT_EQ(ui->UserInterfaceManager().WindowCount(), 1) << "one window over the menu";
        EXPECT_EQ(ui->UserInterfaceManager().MessageCount(), 0) << "the click's message was dropped";
        if (c.load)
        {
            // Checked for the load button only, since the wizard's constructor leaves the three
            // flags alone.
            EXPECT_TRUE(CountedWindow::loadMode && CountedWindow::noPrevious && CountedWindow::mostRecent);
        }
        // Uncovers the menu again, so that the next case clicks on it and not on the window it
        // opened.
        ui->UserInterfaceManager().PopWindow();
        Frame();
        EXPECT_EQ(Top(), title.get());
    }
    // Looked at before the exit click, to prove that neither of the earlier clicks had asked to
    // quit.
    EXPECT_FALSE(Application::quitRequested());
    ClickNative(125.0f + 20.0f, 145.0f + 7.0f);
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(TitleMenuTest, AShortcutActsOnItsReleaseOnlyWhenItWentDownHere)
{
    // Without a real hotkey the "does nothing" checks below would hold for the wrong reason, so
    // the binding is asserted before any key is sent.
    ASSERT_EQ(title->NewGameButton()->Hotkey(), KorvanmereShortcut::GetBinding(KorvanmereShortcut::Buttons::MainMenuStart));
    ASSERT_NE(title->NewGameButton()->Hotkey(), HotkeySequence::None);
    // A release alone does nothing.
    Input::ReportKey(KeyCode::Alpha2, false);
    // Two frames leave room for an action that is passed on as a message and handled one frame
    // later.
    Frame();
    Frame();
    EXPECT_EQ(CountedWindow::made, 0);
    // Down on another window, released once the menu is on top: nothing.
    auto other = std::make_shared<CountedWindow>(&ui->UserInterfaceManager());
    // The window made by hand has counted itself too, so the counter starts over.
    CountedWindow::made = 0;
    Push(other);
    Input::ReportKey(KeyCode::Alpha1, true);
    Frame();
    // The pop falls between press and release: the press of 1 went to the other window and the
    // menu sees only the release, which must not open the load window.
    ui->UserInterfaceManager().PopWindow();
    Frame();
    Input::ReportKey(KeyCode::Alpha1, false);
    Frame();
    Frame();
    EXPECT_EQ(CountedWindow::made, 0);
    // Down and up on the menu: the action, on the release.
    Input::ReportKey(KeyCode::Alpha2, true);
    Frame();
    EXPECT_EQ(CountedWindow::made, 0) << "nothing on the press";
    // The same key as in the first step, but now the menu has seen it go down, so the release
    // acts.
    Input::ReportKey(KeyCode::Alpha2, false);
    Frame();
    EXPECT_EQ(CountedWindow::made, 1);
}

TEST_F(TitleMenuTest, WithoutItsPictureTheMenuDoesNotOpen)
{
    fixtures::LogCapture log;
    // The fixture's own menu was pushed while the picture was there, so a second one is made after
    // the file is gone.
    std::filesystem::remove(Classic() / "PICK03I0.IMG");
    auto bare = std::make_shared<KorvanmereStartWindow>(&ui->UserInterfaceManager());
    Push(bare);
    // A missing picture is reported through IsSetup() and the log. Push returns normally.
    EXPECT_FALSE(bare->IsSetup());
    EXPECT_TRUE(log.Contains("KorvanmereStartWindow: Could not load native texture."));
}

// ---------------------------------------------------------------- the summary

class SummaryTest : public CreationFixture
{
protected:
    // Opens the summary over a finished character: High reflexes, face 4 and no points left to
    // spend, so that OK is accepted unless a test changes something.
    SummaryTest()
    {
        for (const char* name : {"CHAR04I0.IMG", "CHAR02I0.IMG"})
            WritePicture(name, 320, 200);
        WritePicture("CHAR02I1.IMG", 15, 20);
        WritePicture("CHAR03I1.IMG", 37, 9);
        WritePicture("CHAR05I1.IMG", 66, 45);
        fixtures::TextRscWriter text;
        text.TextRecord(14, "Spend your points.");
        WriteText(text);
        document = CharacterDocument::NewCharacter();
        document.name = "Ryn";
        document.faceIndex = 4;
        document.reflexes = PlayerReflexes::High;
        summary = std::make_shared<CreateCharSummary>(&ui->UserInterfaceManager());
        // The handle returned by Add is a temporary. After Release the handler stays connected for
        // the whole test, which the counts below rely on.
        summary->OnClose().Add([this] { ++closes; }).Release();
        summary->OnRestart().Add([this] { ++restarts; }).Release();
        // The window is given its character before it is pushed, so that its setup already has
        // values to show.
        summary->SetCharacterDocument(document);
        Push(summary);
    }

    // The window hands back this very object and not a copy, as the address check in the first
    // test shows, so it has to stay in place while the window is in use.
    CharacterDocument document;
    std::shared_ptr<CreateCharSummary> summary;
    int closes = 0;
    int restarts = 0;
};

TEST_F(SummaryTest, EditsReachTheDocumentOnlyWhenOKTakesThem)
{
    ASSERT_TRUE(summary->IsSetup());
    EXPECT_EQ(summary->TextBox().Text(), "Ryn");
    EXPECT_EQ(summary->FaceIndex(), 4);
    EXPECT_EQ(summary->ReflexPicker().GetPlayerReflexes(), PlayerReflexes::High);
    EXPECT_EQ(summary->StatsRollout().BonusPool(), 0);
    EXPECT_EQ(summary->BonusSkillPoints(), (std::array<int32_t, 3>{0, 0, 0}));
    // Strength is not edited here and serves as a control: taking the other edits must leave it as
    // it was.
    const int32_t strength = document.workingStats.LiveStrength();

    summary->TextBox().SetText("Ryna");
    summary->FacePicker().NextFace();
    summary->ReflexPicker().SetPlayerReflexes(PlayerReflexes::Low);
    // The window holds its edits in its own controls, so the document still has the old name, face
    // and reflexes before OK.
    EXPECT_EQ(document.name, "Ryn");
    EXPECT_EQ(document.faceIndex, 4);
    EXPECT_EQ(document.reflexes, PlayerReflexes::High);

    ClickNative(280.0f, 180.0f); // OK
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(summary->Cancelled());
    // The document is compared after both the click and this call, so the test does not depend on
    // which of the two writes the edits.
    CharacterDocument& updated = summary->GetUpdatedCharacterDocument();
    EXPECT_EQ(&updated, &document);
    EXPECT_EQ(document.name, "Ryna");
    EXPECT_EQ(document.faceIndex, 5);
    EXPECT_EQ(document.reflexes, PlayerReflexes::Low);
    EXPECT_EQ(document.workingStats.LiveStrength(), strength);
}

TEST_F(SummaryTest, OKRefusesPointsLeftAndABlankNameAndStays)
{
    // The two refusals differ: a point left over raises a message box, a blank name is refused
    // silently. Three spaces count as blank, just like an empty name.
    const struct
    {
        const char* name;
        bool pointLeft;
        bool box;
    } cases[] = {{"Ryn", true, true}, {"   ", false, false}, {"", false, false}};
    for (const auto& c : cases)
    {
        // Loads the untouched document again. The point left by the first case must be gone, or
        // the blank names would raise the box as well.
        summary->SetCharacterDocument(document);
        summary->TextBox().SetText(c.name);
        if (c.pointLeft)
            summary->SkillsRollout().SetMinorSkillBonusPoints(1);
        EXPECT_FALSE(summary->TryAccept()) << c.name;
        Frame();
        EXPECT_EQ(TopBox() != nullptr, c.box) << c.name;
        // Only the first case has a box to close. An unconditional pop would take the summary
        // itself away in the other two.
        if (TopBox())
            ui->UserInterfaceManager().PopWindow();
        Frame();
        EXPECT_EQ(Top(), summary.get()) << c.name;
    }
    EXPECT_EQ(closes, 0);
}

TEST_F(SummaryTest, RestartLeavesWithoutTheCloseAndEveryExitRestoresTheInputMethod)
{
    ClickNative(280.0f, 155.0f); // Restart
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(ui->UserInterfaceManager().ContainsWindow(summary.get()));

    // The three ways out, each run on the same window pushed again. TryAccept succeeds here
    // because the name is "Ryn" and no points are left.
    const std::function<void()> exits[] = {
        [&] { summary->Restart(); },
        [&] { summary->TryAccept(); },
        [&] { summary->CancelWindow(); },
    };
    for (size_t i = 0; i < std::size(exits); ++i)
    {
        // Starts from Off, so the On that follows can only come from the push and the final Off
        // from the exit.
        Input::SetImeCompositionMode(IMECompositionMode::Off);
        Push(summary);
        EXPECT_EQ(Input::imeCompositionMode(), IMECompositionMode::On) << i;
        exits[i]();
        Frame();
        Frame();
        EXPECT_FALSE(ui->UserInterfaceManager().ContainsWindow(summary.get())) << i;
        EXPECT_EQ(Input::imeCompositionMode(), IMECompositionMode::Off) << i;
    }
}

// ---------------------------------------------------------------- the classic saves

class ClassicSavesTest : public CreationFixture
{
protected:
    // Writes the save folders next to the classic data folder and points the window there. This
    // must come before Open(), as the window reads the slots when it is pushed.
    ClassicSavesTest()
    {
        WritePicture("LOAD00I0.IMG", 320, 200);
        // Six slot folders, saves only in slots 2 and 4.
        for (int slot = 0; slot < 6; ++slot)
        {
            fixtures::SaveFolderLayout save = fixtures::MakeSaveFolder("SAVE" + std::to_string(slot), "Slot " + std::to_string(slot));
            if (slot != 2 && slot != 4)
            {
                // Starts over from a blank layout that has nothing but its folder name, so that
                // the folder exists without a readable save.
                save = fixtures::SaveFolderLayout();
                save.folderName = "SAVE" + std::to_string(slot);
            }
            fixtures::WriteSaveFolder(Classic().parent_path(), save);
        }
        StartServices::ClassicSavesPath = [this] { return Classic().parent_path().string(); };
        // Found by the window, but not running the start it asks for.
        start = SceneObject::Create("Start")->AddComponent<StartGameBehaviour>();
        start->SetEnabled(false);
    }
    // The path function captures this fixture and must not remain set once it is gone.
    ~ClassicSavesTest() override { StartServices::ClassicSavesPath = nullptr; }

    // Kept out of the constructor so that a test can alter the folders, or start capturing the
    // log, before the window reads them.
    std::shared_ptr<KorvanmereLoadClassicGameWindow> Open()
    {
        auto window = std::make_shared<KorvanmereLoadClassicGameWindow>(&ui->UserInterfaceManager());
        Push(window);
        return window;
    }

    // Belongs to its scene object, not to this fixture.
    StartGameBehaviour* start = nullptr;
};

TEST_F(ClassicSavesTest, OnlyTheSavedSlotsShowAndTheFirstIsSelected)
{
    fixtures::LogCapture log;
    auto window = Open();
    ASSERT_TRUE(window->IsSetup());
    for (int slot = 0; slot < 6; ++slot)
    {
        const bool saved = slot == 2 || slot == 4;
        EXPECT_EQ(window->PictureButton(slot) != nullptr, saved) << slot;
        EXPECT_EQ(window->NameButton(slot) != nullptr, saved) << slot;
    }
    EXPECT_EQ(window->NameButton(4)->Label().Text(), "Slot 4");
    ASSERT_NE(window->PictureButton(2)->BackgroundTexture(), nullptr);
    EXPECT_EQ(window->PictureButton(2)->BackgroundTexture()->width(), SaveImage::Width);
    // Slots 0 and 1 are empty, so the first one that can be loaded is 2.
    EXPECT_EQ(window->SelectedSaveGame(), 2);
    EXPECT_TRUE(window->Outline()->Enabled());
    // One pixel left of and above the corner of slot 2's picture, which the next test clicks from
    // 40, 134.
    EXPECT_EQ(window->Outline()->Position(), Vector2(39.0f, 133.0f));
    EXPECT_EQ(window->Outline()->Size(), Vector2(81.0f, 51.0f));
    EXPECT_NE(window->LoadButton(), nullptr);
    EXPECT_TRUE(log.Contains("Could not lazy open save index 0."));
}

TEST_F(ClassicSavesTest, AClickSelectsAndADoubleClickStartsTheSlot)
{
    auto window = Open();
    ClickNative(162.0f + 50.0f, 121.0f + 4.0f); // slot 4's name
    EXPECT_EQ(window->SelectedSaveGame(), 4);
    EXPECT_EQ(window->Outline()->Position(), Vector2(199.0f, 68.0f));
    // The start object is disabled, so a request stays readable in it instead of being run and
    // cleared.
    EXPECT_EQ(start->StartMethod, Methods::DoNothing) << "a single click only selects";

    MouseAtNative(40.0f + 40.0f, 134.0f + 25.0f); // slot 2's picture, twice
    for (int i = 0; i < 2; ++i)
    {
        Input::ReportMouseButton(0, true);
        // With frames of 0.05 seconds the two presses are 0.1 seconds apart, close enough to count
        // as a double click. The first of them also moves the selection from slot 4 back to 2.
        Frame(0.05f);
        Input::ReportMouseButton(0, false);
        Frame(0.05f);
    }
    EXPECT_EQ(window->SelectedSaveGame(), 2);
    EXPECT_EQ(start->StartMethod, Methods::LoadClassicSave);
    EXPECT_EQ(start->ClassicSaveIndex(), 2);
    EXPECT_FALSE(input->CursorVisible());
}

TEST_F(ClassicSavesTest, ASlotWhoseNameDoesNotReadStaysEmptyAndIsLogged)
{
    fixtures::SaveFolderLayout unnamed = fixtures::MakeSaveFolder("SAVE4", "Slot 4");
    unnamed.saveName.reset();
    // The fixture has already written a complete slot 4. Its folder is removed first, so that no
    // old name file survives under the new one.
    std::filesystem::remove_all(Classic().parent_path() / "SAVE4");
    fixtures::WriteSaveFolder(Classic().parent_path(), unnamed);
    fixtures::LogCapture log;
    auto window = Open();
    ASSERT_TRUE(window->IsSetup());
    EXPECT_EQ(window->PictureButton(4), nullptr);
    EXPECT_EQ(window->NameButton(4), nullptr);
    EXPECT_NE(window->PictureButton(2), nullptr) << "the other slots still show";
    EXPECT_TRUE(log.Contains("Classic save slot 4 cannot be shown"));
}

TEST_F(ClassicSavesTest, NoSavesOrNoValidatedFolderLeaveOnlyTheExit)
{
    // Two different causes with the same result: a valid path without any loadable save, and an
    // empty path.
    const std::function<void()> setups[] = {
        [&] { std::filesystem::remove_all(Classic().parent_path() / "SAVE2");
              std::filesystem::remove_all(Classic().parent_path() / "SAVE4"); },
        [&] { StartServices::ClassicSavesPath = [] { return std::string(); }; },
    };
    for (const auto& setup : setups)
    {
        setup();
        auto window = Open();
        ASSERT_TRUE(window->IsSetup());
        // With no slot to select the index is -1, and neither the outline nor the load button is
        // available.
        EXPECT_EQ(window->SelectedSaveGame(), -1);
        EXPECT_EQ(window->PictureButton(2), nullptr);
        EXPECT_FALSE(window->Outline()->Enabled());
        EXPECT_EQ(window->LoadButton(), nullptr);
        ClickNative(133.0f + 28.0f, 150.0f + 9.0f); // Exit
        Frame();
        EXPECT_FALSE(ui->UserInterfaceManager().ContainsWindow(window.get()));
    }
}

} // namespace
} // namespace km
