/*
 * Drives the save and load window against a temporary folder of small saves and checks what it
 * shows, asks and writes. A test writes its saves, opens the window through the factory in load or
 * save mode, then acts by calling the window's handlers directly or by reporting mouse and key
 * input and running frames. Results are read from the window's controls, the message box on top,
 * the SaveLoadManager and the files on disk. The last test covers the long date text by itself and
 * needs no window.
 */
#include "CreationFixture.h"
#include "fixtures/OnScreenKeyboard.h"

#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Platform.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "save/SaveFixture.h"
#include "save/SaveLoadManager.h"
#include "scene/readers/ITextureReplacement.h"
#include "scene/readers/TextureReplacement.h"
#include "ui/elements/Button.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/UIWindowFactory.h"
#include "ui/windows/KorvanmereInputMessageBox.h"
#include "ui/windows/KorvanmereListPickerWindow.h"
#include "windows/WindowsRegistration.h"
#include "windows/character/creation/CreationSupport.h"
#include "windows/save/KorvanmereCoreSaveGameWindow.h"
#include "windows/save/SaveDates.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using Modes = KorvanmereCoreSaveGameWindow::Modes;

// 2026-12-28 00:00 in ticks from year 1.
constexpr int64_t december28 = 639340128000000000;
// One hour in the same 100-nanosecond ticks, so 24 * hour is exactly one calendar day in the dates
// below.
constexpr int64_t hour = 36'000'000'000;

// Shares one manager, one save folder and a player called "Nameless" among the helpers. A save
// written under that name belongs to the current character; one under another name belongs to
// someone else and stays out of the first list.
class CoreSaveGameWindowTest : public fixtures::CreationFixture
{
protected:
    CoreSaveGameWindowTest()
    {
        // The manager must exist and point at the temporary folder before a window opens, because
        // the window lists what the manager finds there. The members are built before this body
        // runs, so saves.Path() is ready.
        manager = SceneObject::Create("SaveLoadManager")->AddComponent<SaveLoadManager>();
        manager->SetCoreSavePath(saves.Path());
        player->SetName("Nameless");
    }
    // Undoes the registration made in Open, so that the next test starts with an empty factory.
    // This runs before the members and the base fixture are destroyed.
    ~CoreSaveGameWindowTest() override { UIWindowFactory::Reset(); }

    // Tests call this before Open so that the window finds the saves as it fills its list. The
    // realTime ticks decide the row order, not the folder number or the order of the calls.
    void MakeSave(const std::string& folder, const std::string& character, const std::string& saveName,
                  int64_t realTime)
    {
        fixtures::WriteSaveInfo(saves.Path(), folder, character, saveName, realTime);
    }

    // The window made by the factory as the pause window makes it, pushed.
    std::shared_ptr<KorvanmereCoreSaveGameWindow> Open(Modes mode, bool mostRecent = false)
    {
        WindowsRegistration::RegisterWithGame();
        // std::any hands a value back only under the exact type it was stored with. That is why
        // the manager is cast to its interface pointer and the absent window is passed as a typed,
        // empty shared_ptr instead of a bare nullptr.
        auto window = std::dynamic_pointer_cast<KorvanmereCoreSaveGameWindow>(UIWindowFactory::GetInstanceWithArgs(
            UIWindowType::CoreSaveGame, {std::any(static_cast<IUserInterfaceManager*>(&ui->UserInterfaceManager())),
                                         std::any(mode), std::any(std::shared_ptr<IUserInterfaceWindow>()),
                                         std::any(mostRecent)}));
        // An EXPECT, because the ASSERT macros return without a value and so don't compile in a
        // function that returns one.
        EXPECT_NE(window, nullptr);
        Push(window);
        return window;
    }

    // Reads the visible text of the rows from top to bottom, so that one comparison checks both
    // the content and the order of a list.
    static std::vector<std::string> Rows(const ListBox& list)
    {
        std::vector<std::string> rows;
        for (int32_t i = 0; i < list.Count(); ++i)
            rows.push_back(list.GetItem(i).textLabel->Text());
        return rows;
    }

    // Joins the labels of the top message box with nothing between them, and gives an empty string
    // when no box is on top. Callers therefore search for a phrase with find, which also fails
    // cleanly when the box is absent.
    std::string BoxText() const
    {
        auto box = TopBox();
        if (!box)
            return {};
        std::string text;
        for (const auto& label : box->Label()->TextLabels())
            text += label->Text();
        return text;
    }

    static std::string Internal(const std::string& key) { return CreationSupport::InternalText(key); }

    // The mouse on the middle of an element, as the screen has it (y up).
    static void PointAt(BaseScreenComponent& component)
    {
        const Rect r = component.Rectangle();
        // The rectangle counts y downwards and the mouse upwards on a screen 720 high. An element
        // at y 100 with height 20 has its middle at 110, which is reported as 610.
        Input::ReportMousePosition(Vector2(r.x + r.width / 2.0f, 720.0f - (r.y + r.height / 2.0f)));
    }
    // A left click on the element: pressed for one frame, then clear of the
    // double-click window.
    static void ClickOn(BaseScreenComponent& component)
    {
        // The element is used here and not again, so a click that closes the window it belongs to
        // leaves no reference in use during the frames that follow.
        PointAt(component);
        Input::ReportMouseButton(0, true);
        Frame(0.05f);
        Input::ReportMouseButton(0, false);
        Frame(0.05f);
        // Without this pause a second ClickOn could be taken together with the first as a
        // double-click.
        Frame(0.4f);
    }
    static void DoubleClickOn(BaseScreenComponent& component)
    {
        // Both presses land on the same point, 0.1 seconds apart from one press to the next. The
        // longer frame comes after the pair, so the two count together but a later click does not
        // join them.
        PointAt(component);
        for (int i = 0; i < 2; ++i)
        {
            Input::ReportMouseButton(0, true);
            Frame(0.05f);
            Input::ReportMouseButton(0, false);
            Frame(0.05f);
        }
        Frame(0.4f);
    }
    // The button of the box on top that stands for `which`.
    Button* BoxButton(MessageBoxButtons which) const
    {
        auto box = TopBox();
        if (!box)
            return nullptr;
        // The pointer form of any_cast gives null when a tag holds some other type, so such
        // buttons are passed over without an exception. The returned pointer belongs to the box
        // and must not outlive it.
        for (const auto& button : box->Buttons())
            if (const auto* tag = std::any_cast<MessageBoxButtons>(&button->Tag()); tag && *tag == which)
                return button.get();
        return nullptr;
    }

    fixtures::TempDir saves{"km-save-window"};
    // A plain pointer to the component on the scene object; the fixture does not delete it.
    SaveLoadManager* manager = nullptr;
};

// Four saves are written out of time order, and "Theirs" is the newest of all. It must still be
// missing from the list, which shows that rows are filtered by character before the newest one is
// selected.
TEST_F(CoreSaveGameWindowTest, LoadModeListsTheCharactersSavesNewestFirstAndShowsTheSelectedOne)
{
    MakeSave("SAVE0", "Nameless", "Old", december28 - 48 * hour);
    MakeSave("SAVE1", "Other", "Theirs", december28 + 5 * hour);
    MakeSave("SAVE2", "Nameless", "Newest", december28 + 3 * hour);
    MakeSave("SAVE3", "Nameless", "Middle", december28 - 24 * hour);
    // Only the newest save has a picture; "Middle" has a damaged one.
    const std::vector<Color32> pixels(16 * 9, Color32(10, 200, 30, 255));
    fixtures::WriteFile(saves.Path() / "SAVE2" / SaveLoadManager::screenshotFilename,
                        Image::EncodeJpeg(16, 9, pixels));
    fixtures::WriteFile(saves.Path() / "SAVE3" / SaveLoadManager::screenshotFilename,
                        std::vector<uint8_t>{0xFF, 0xD8, 0x00});
    auto window = Open(Modes::LoadGame);

    EXPECT_EQ(Rows(*window->SavesList()), (std::vector<std::string>{"Newest", "Middle", "Old"}));
    EXPECT_NE(window->PromptLabel()->Text().find("Nameless"), std::string::npos);
    EXPECT_NE(window->PromptLabel()->Text().find(Internal("loadPrompt")), std::string::npos);
    EXPECT_TRUE(window->SaveNameTextBox()->ReadOnly());
    EXPECT_EQ(window->GoButton()->Label().Text(), Internal("loadButton"));
    EXPECT_TRUE(window->SwitchCharButton()->Enabled());
    EXPECT_TRUE(window->SwitchClassicButton()->Enabled());
    // "Switch Character" fits its button, and the button the window.
    Button& switchChar = *window->SwitchCharButton();
    // The text width is compared with the button, then the button's right edge with the panel, so
    // a longer label or a moved button fails here.
    EXPECT_LE(static_cast<float>(switchChar.Label().TextWidth()), switchChar.Size().x);
    EXPECT_LE(switchChar.Position().x + switchChar.Size().x, window->MainPanel()->Size().x);

    // The newest save is selected with its details.
    EXPECT_EQ(window->SavesList()->SelectedIndex(), 0);
    EXPECT_EQ(window->SaveNameTextBox()->Text(), "Newest");
    EXPECT_EQ(window->VersionLabel()->Text(), "V1");
    EXPECT_EQ(window->FolderLabel()->Text(), "SAVE2");
    // Three hours past midnight is still December 28, so the time of day doesn't shift the date.
    EXPECT_EQ(window->RealDateLabel()->Text(), "Monday, December 28, 2026");
    EXPECT_FALSE(window->GameDateLabel()->Text().empty());
    // An ASSERT, since the next line dereferences the texture. Its width of 16 ties the picture to
    // the image written into SAVE2.
    ASSERT_NE(window->ScreenshotPanel()->BackgroundTexture(), nullptr);
    EXPECT_EQ(window->ScreenshotPanel()->BackgroundTexture()->width(), 16);

    // A damaged picture shows none, and the other details still.
    window->SaveNameTextBox()->SetText("Middle");
    // The test calls the typing handler itself after setting the text. "Middle" follows a save
    // with a good picture, so the null texture below also proves that the earlier picture was
    // dropped.
    window->SaveNameTextBox_OnType();
    EXPECT_EQ(window->ScreenshotPanel()->BackgroundTexture(), nullptr);
    EXPECT_EQ(window->FolderLabel()->Text(), "SAVE3");

    // A name typed in another case selects that save under its own name; an
    // unknown name clears the selection and the details.
    window->SaveNameTextBox()->SetText("oLD");
    window->SaveNameTextBox_OnType();
    // "Old" lies 48 hours before December 28, which makes it the last of three rows, index 2, with
    // the date December 26.
    EXPECT_EQ(window->SavesList()->SelectedIndex(), 2);
    EXPECT_EQ(window->SaveNameTextBox()->Text(), "Old");
    EXPECT_EQ(window->FolderLabel()->Text(), "SAVE0");
    EXPECT_EQ(window->RealDateLabel()->Text(), "Saturday, December 26, 2026");
    EXPECT_EQ(window->ScreenshotPanel()->BackgroundTexture(), nullptr);
    window->SaveNameTextBox()->SetText("Nothing");
    window->SaveNameTextBox_OnType();
    EXPECT_EQ(window->SavesList()->SelectedIndex(), -1);
    EXPECT_EQ(window->FolderLabel()->Text(), "");
    EXPECT_EQ(window->VersionLabel()->Text(), "");
}

// The player is still called "Nameless", but the save of "Other" is one hour newer. With the most
// recent flag set, that save decides the character and the list holds its saves alone.
TEST_F(CoreSaveGameWindowTest, TitleMenuLoadShowsTheMostRecentCharacter)
{
    MakeSave("SAVE0", "Nameless", "Mine", december28);
    MakeSave("SAVE1", "Other", "Theirs", december28 + hour);
    auto window = Open(Modes::LoadGame, true);
    EXPECT_EQ(window->CurrentPlayerName(), "Other");
    EXPECT_EQ(Rows(*window->SavesList()), (std::vector<std::string>{"Theirs"}));
}

TEST_F(CoreSaveGameWindowTest, EmptyNamesAndNoSavesAreRefusedWithAMessage)
{
    {
        auto window = Open(Modes::LoadGame);
        EXPECT_EQ(window->PromptLabel()->Text(), Internal("noSavesFound"));
        EXPECT_EQ(window->SavesList()->Count(), 0);
        Press(KeyCode::Return);
        EXPECT_NE(BoxText().find(Internal("youMustSelectASaveName")), std::string::npos);
        EXPECT_FALSE(window->Loading());
        // The first pop removes the message and the second the load window, so the save window
        // below opens on a clean stack.
        ui->UserInterfaceManager().PopWindow();
        ui->UserInterfaceManager().PopWindow();
    }
    auto window = Open(Modes::SaveGame);
    EXPECT_FALSE(window->SaveNameTextBox()->ReadOnly());
    // While saving, the name may be typed freely, but switching to another character or to classic
    // saves is off. This is the reverse of load mode.
    EXPECT_FALSE(window->SwitchCharButton()->Enabled());
    EXPECT_FALSE(window->SwitchClassicButton()->Enabled());
    EXPECT_EQ(window->GoButton()->Label().Text(), Internal("saveButton"));
    // The on-screen keyboard's submit acts as Go.
    fixtures::SubmitOnScreenKeyboard(*ui);
    Frame();
    Frame();
    EXPECT_NE(BoxText().find(Internal("youMustEnterASaveName")), std::string::npos);
}

// Names are matched without regard to case, so "KEEP" turns into the stored "Keep" and counts as
// the same save. The handler must then stop at the question: no save may be in progress until it
// is answered.
TEST_F(CoreSaveGameWindowTest, SavingUnderAnExistingNameInAnotherCaseAsksToOverwrite)
{
    MakeSave("SAVE0", "Nameless", "Keep", december28);
    auto window = Open(Modes::SaveGame);
    EXPECT_EQ(window->SavesList()->SelectedIndex(), -1);
    window->SaveNameTextBox()->SetText("KEEP");
    window->SaveNameTextBox_OnType();
    EXPECT_EQ(window->SaveNameTextBox()->Text(), "Keep");
    window->SaveLoadEventHandler();
    Frame();
    EXPECT_NE(BoxText().find(Internal("confirmOverwriteSave")), std::string::npos);
    EXPECT_FALSE(manager->SaveInProgress());
}

TEST_F(CoreSaveGameWindowTest, AConfirmedLoadShowsLoadingAndLoadsTwoFramesLater)
{
    // The save holds no main record, so the load reports it and the game goes on.
    MakeSave("SAVE0", "Nameless", "Broken", december28);
    auto window = Open(Modes::LoadGame);
    // Loading is set before the handler returns, while the load itself waits for later frames.
    // That gap lets the loading label be drawn first.
    window->SaveLoadEventHandler();
    EXPECT_TRUE(window->Loading());
    EXPECT_EQ(window->LoadingLabel()->Text(), Internal("loading"));
    EXPECT_EQ(TopBox(), nullptr);
    Frame();
    Frame();
    Frame();
    // A failed load must clear the flag too, or the window would stay in its loading state behind
    // the message that names the save.
    EXPECT_FALSE(window->Loading());
    EXPECT_NE(BoxText().find("Broken"), std::string::npos);
}

// "Second" is an hour newer and takes row 0, so "First" sits in row 1 although its folder is
// SAVE0. GetSaveInfo(0) follows the folder's number, not the row.
TEST_F(CoreSaveGameWindowTest, RenamingKeepsTheRowInPlaceAndDeletingTheLastSaveDropsTheCharacter)
{
    MakeSave("SAVE0", "Nameless", "First", december28);
    MakeSave("SAVE1", "Nameless", "Second", december28 + hour);
    MakeSave("SAVE2", "Other", "Only", december28 - hour);
    auto window = Open(Modes::LoadGame);

    // Renaming the older save: it keeps its row and its selection.
    window->SaveNameTextBox()->SetText("first");
    window->SaveNameTextBox_OnType();
    window->RenameSaveButton_OnMouseClick();
    Frame();
    EXPECT_NE(dynamic_cast<KorvanmereInputMessageBox*>(Top()), nullptr);
    // The input box is dismissed unanswered, and its result handler is then called directly with
    // chosen texts. An empty name must leave the save as it was.
    ui->UserInterfaceManager().PopWindow();
    Frame();
    window->RenameSaveButton_OnGotUserInput("");
    EXPECT_EQ(manager->GetSaveInfo(0).saveName, "First");
    window->RenameSaveButton_OnGotUserInput("Zeroth");
    // The new name changes neither the save's time nor its folder, so it stays in row 1 and
    // remains selected.
    EXPECT_EQ(Rows(*window->SavesList()), (std::vector<std::string>{"Second", "Zeroth"}));
    EXPECT_EQ(window->SavesList()->SelectedIndex(), 1);
    EXPECT_EQ(window->SaveNameTextBox()->Text(), "Zeroth");
    EXPECT_EQ(window->FolderLabel()->Text(), "SAVE0");
    // Listing the saves again before the check shows that the new name reached the folder and not
    // just the manager's memory.
    manager->EnumerateSaves();
    EXPECT_EQ(manager->GetSaveInfo(0).saveName, "Zeroth");

    // Switching to the other character and deleting its only save.
    window->Picker_OnItemPicked("Other");
    EXPECT_EQ(window->CurrentPlayerName(), "Other");
    EXPECT_EQ(Rows(*window->SavesList()), (std::vector<std::string>{"Only"}));
    EXPECT_EQ(window->SaveNameTextBox()->Text(), "");
    EXPECT_FALSE(window->ConfirmDelete()); // no name in the box
    // Switching character leaves the name box empty, which is why the first ConfirmDelete refuses.
    // Selecting the row fills in the name, and the same call then succeeds.
    window->SavesList()->SelectIndex(0);
    EXPECT_TRUE(window->ConfirmDelete());
    EXPECT_EQ(window->SavesList()->Count(), 0);
    EXPECT_EQ(window->SaveNameTextBox()->Text(), "");
    EXPECT_EQ(window->FolderLabel()->Text(), "");
    // "Other" had one save, so its name goes from the character list together with it.
    EXPECT_EQ(manager->CharacterNames(), (std::vector<std::string>{"Nameless"}));
    EXPECT_FALSE(std::filesystem::exists(saves.Path() / "SAVE2" / SaveLoadManager::saveInfoFilename));
}

TEST_F(CoreSaveGameWindowTest, ClicksRenameDeleteSwitchCharacterAndOpenTheFolder)
{
    WritePicker();
    auto fake = std::make_unique<HeadlessPlatform>();
    // The reference is taken before the move, because fake is null afterwards. It stays usable
    // until the backend is replaced at the end of the test.
    HeadlessPlatform& platform = *fake;
    Platform::SetBackend(std::move(fake));
    MakeSave("SAVE0", "Nameless", "First", december28);
    MakeSave("SAVE1", "Nameless", "Second", december28 + hour);
    MakeSave("SAVE2", "Other", "Only", december28 - hour);
    auto window = Open(Modes::LoadGame);
    Frame();

    // A click on the second row picks the older save.
    ClickOn(*window->SavesList()->GetItem(1).textLabel);
    EXPECT_EQ(window->SaveNameTextBox()->Text(), "First");

    // The folder label opens that save's folder, and only that.
    ClickOn(*window->FolderLabel());
    ASSERT_EQ(platform.openedFolders.size(), 1u);
    // The opened path is compared in canonical form, with links resolved, as a temporary folder
    // may be reached through one.
    EXPECT_EQ(platform.openedFolders[0], std::filesystem::canonical(saves.Path() / "SAVE0"));

    // Rename: the input box holds the name; Return confirms the new one.
    ClickOn(*window->RenameButton());
    auto input = std::dynamic_pointer_cast<KorvanmereInputMessageBox>(ui->UserInterfaceManager().TopWindowPtr());
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->TextBox().Text(), "First");
    input->TextBox().SetText("Renamed");
    Press(KeyCode::Return);
    Frame();
    EXPECT_EQ(Top(), window.get());
    // The rename goes through real input this time: the save keeps row 1 under its new name and is
    // still the one in the name box, so the delete below applies to it.
    EXPECT_EQ(Rows(*window->SavesList()), (std::vector<std::string>{"Second", "Renamed"}));
    EXPECT_EQ(window->SaveNameTextBox()->Text(), "Renamed");
    manager->EnumerateSaves();
    EXPECT_EQ(manager->GetSaveInfo(0).saveName, "Renamed");

    // Delete asks; Cancel keeps the save, Delete removes it.
    ClickOn(*window->DeleteButton());
    // Each ASSERT on a box button guards the dereference in the click that follows it.
    ASSERT_NE(BoxButton(MessageBoxButtons::Cancel), nullptr);
    EXPECT_NE(BoxText().find(Internal("confirmDeleteSave")), std::string::npos);
    ClickOn(*BoxButton(MessageBoxButtons::Cancel));
    EXPECT_EQ(Top(), window.get());
    EXPECT_EQ(window->SavesList()->Count(), 2);
    ClickOn(*window->DeleteButton());
    ASSERT_NE(BoxButton(MessageBoxButtons::Delete), nullptr);
    ClickOn(*BoxButton(MessageBoxButtons::Delete));
    EXPECT_EQ(Top(), window.get());
    EXPECT_EQ(Rows(*window->SavesList()), (std::vector<std::string>{"Second"}));
    EXPECT_EQ(window->SaveNameTextBox()->Text(), "");
    EXPECT_FALSE(std::filesystem::exists(saves.Path() / "SAVE0" / SaveLoadManager::saveInfoFilename));

    // The picker lists the characters alphabetically, the current one
    // selected; a double-click on another switches to its saves.
    ClickOn(*window->SwitchCharButton());
    auto picker = std::dynamic_pointer_cast<KorvanmereListPickerWindow>(ui->UserInterfaceManager().TopWindowPtr());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(Rows(picker->ListBox()), (std::vector<std::string>{"Nameless", "Other"}));
    EXPECT_EQ(picker->ListBox().SelectedIndex(), 0);
    DoubleClickOn(*picker->ListBox().GetItem(1).textLabel);
    EXPECT_EQ(Top(), window.get()) << "the picker closes on a pick";
    EXPECT_EQ(window->CurrentPlayerName(), "Other");
    EXPECT_EQ(Rows(*window->SavesList()), (std::vector<std::string>{"Only"}));
    Platform::SetBackend(nullptr);
}

// The provider and the log capture are both in place before Open, because the fills are chosen,
// and the message is logged, while the window is being built.
TEST_F(CoreSaveGameWindowTest, AModsTextureOfAFillsNameReplacesItsColour)
{
    struct Fills : ITextureReplacement
    {
        bool TryImportTexture(const std::string& name, bool, std::shared_ptr<Texture2D>& tex) override
        {
            // Two names are answered and the rest declined. The declined cancel button shows that
            // a fill without a replacement keeps its plain colour.
            if (name != "mainPanelBackgroundColor" && name != "saveButtonBackgroundColor")
                return false;
            tex = std::make_shared<Texture2D>(2, 2);
            return true;
        }
    };
    TextureReplacement::Register(std::make_shared<Fills>());
    fixtures::LogCapture captured;
    auto window = Open(Modes::SaveGame);
    EXPECT_NE(window->MainPanel()->BackgroundTexture(), nullptr);
    EXPECT_NE(window->GoButton()->BackgroundTexture(), nullptr);
    EXPECT_EQ(window->CancelButton()->BackgroundTexture(), nullptr);
    EXPECT_EQ(window->CancelButton()->BackgroundColor(), KorvanmereCoreSaveGameWindow::cancelButtonBackgroundColor);
    EXPECT_TRUE(captured.Contains("'mainPanelBackgroundColor' is filled with a replacement texture"));
}

// Day 0 is a Monday, and december28 is day 739977, a multiple of 7, so it is a Monday too. One
// hour less than a day keeps the date and a full day moves it on. A negative count gives the first
// date instead of an earlier one.
TEST(SaveDatesTest, LongDatesNameTheWeekdayMonthDayAndYear)
{
    const struct
    {
        int64_t ticks;
        const char* text;
    } cases[] = {
        {0, "Monday, January 1, 1"},
        {december28, "Monday, December 28, 2026"},
        {december28 + 23 * hour, "Monday, December 28, 2026"},
        {december28 + 24 * hour, "Tuesday, December 29, 2026"},
        {-5, "Monday, January 1, 1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaveDates::LongDate(c.ticks), c.text) << c.ticks;
}

} // namespace
} // namespace km
