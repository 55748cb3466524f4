/*
 * Walks a real temporary folder tree with the desktop folder browser and checks the rows shown,
 * the path line, the OK button and the two events. Tests call the browser's handlers directly:
 * they set a selection by index and then call the handler that a click or double click would
 * reach. Listed reads the rows from top to bottom, so the expectations also fix their order, and
 * the \"..\" row shifts the indexes of the real folders by one.
 */
#include "android/setup/FolderBrowser.h"

#include "ui/ControlsFixture.h"

#include "fixtures/TempDir.h"
#include "ui/elements/Button.h"
#include "ui/elements/Checkbox.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/TextLabel.h"

#include <filesystem>

namespace km {
namespace {

namespace fs = std::filesystem;

class FolderBrowserTest : public fixtures::ControlsFixture
{
protected:
    FolderBrowserTest()
    {
        fs::create_directories(dir / "Games" / "Korvanmere Demo");
        fs::create_directories(dir / "Games" / ".hidden");
        fs::create_directories(dir / "Games" / "Other");
        browser = Add(std::make_shared<FolderBrowser>());
        // Release keeps the listener attached although the connection is not stored; the counters
        // tell how often each event was raised.
        browser->OnPathChanged.Add([this] { ++pathChanges; }).Release();
        browser->OnConfirmPath.Add([this] { ++confirms; }).Release();
    }

    // Takes the texts from the list's labels rather than from Folders(), so it checks what the
    // player sees.
    std::vector<std::string> Listed() const
    {
        std::vector<std::string> items;
        for (int32_t i = 0; i < browser->FolderList().Count(); ++i)
            items.push_back(browser->FolderList().GetItem(i).textLabel->Text());
        return items;
    }

    fixtures::TempDir dir;
    std::shared_ptr<FolderBrowser> browser;
    int32_t pathChanges = 0;
    int32_t confirms = 0;
};

TEST_F(FolderBrowserTest, StartsAtTheRootAndWalksDownAndUp)
{
    EXPECT_EQ(browser->CurrentPath(), "/");
    EXPECT_EQ(browser->Size(), Vector2(200.0f, 100.0f)) << "never smaller than 200 x 100";
    // front() on an empty vector is undefined, so the test stops here if there is nothing. The
    // root belongs to the machine running the test, so no names are expected.
    ASSERT_FALSE(browser->Folders().empty());
    EXPECT_NE(browser->Folders().front(), "..") << "no parent entry at the drive root";

    browser->OpenFolder((dir / "Games").string());
    EXPECT_EQ(Listed(), (std::vector<std::string>{"..", "Korvanmere Demo", "Other"})) << "hidden folders left out";
    EXPECT_EQ(pathChanges, 1);

    browser->ShowHiddenFilesCheck().SetIsChecked(true);
    browser->HiddenFileCheck_OnToggleState();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"..", ".hidden", "Korvanmere Demo", "Other"}));

    // With hidden folders shown, .hidden holds row 1 and Korvanmere Demo moves to row 2.
    browser->FolderList().SetSelectedIndex(2);
    browser->FolderList_OnUseSelectedItem();
    EXPECT_EQ(browser->CurrentPath(), (dir / "Games" / "Korvanmere Demo").string());
    EXPECT_EQ(Listed(), (std::vector<std::string>{".."}));
    // Row 0 is the parent entry, so using it goes up instead of into a folder of that name.
    browser->FolderList().SetSelectedIndex(0);
    browser->FolderList_OnUseSelectedItem();
    EXPECT_EQ(browser->CurrentPath(), (dir / "Games").string());
    // One change for opening Games, one for going down and one for going up. Showing the hidden
    // folders listed the same path again and did not count.
    EXPECT_EQ(pathChanges, 3);
}

TEST_F(FolderBrowserTest, ThePathLineShowsTheLast43Characters)
{
    // The three names and the two separators between them make 61 characters, so the path is
    // longer than 43 wherever the temporary folder lies.
    const fs::path deep = dir / "a-rather-long-folder-name" / "and-another-long-one" / "KorvanmereDemo";
    fs::create_directories(deep);
    browser->OpenFolder(deep.string());
    const std::string path = deep.string();
    ASSERT_GT(path.size(), 43u);
    // The end is kept because it names the folder the player is in. The ASSERT above also keeps
    // the subtraction from wrapping below zero.
    EXPECT_EQ(browser->PathLabel().Text(), path.substr(path.size() - 43));
    browser->OpenFolder("/");
    EXPECT_EQ(browser->PathLabel().Text(), "/");
}

TEST_F(FolderBrowserTest, AFolderThatCannotBeListedShowsNothing)
{
    browser->OpenFolder((dir / "Games" / "Other").string());
    EXPECT_EQ(Listed(), (std::vector<std::string>{".."}));
    // Removing the folder while it is open tells two cases apart: an empty folder still lists the
    // way up, one that cannot be read lists nothing. The drive list keeps its entry, so the player
    // still has a way out.
    fs::remove_all(dir / "Games" / "Other");
    browser->RefreshFolders();
    EXPECT_TRUE(Listed().empty()) << "not even ..";
    EXPECT_EQ(browser->DriveList().Count(), 1);
}

TEST_F(FolderBrowserTest, WithConfirmingOffOkIsRedAndOpensTheSelection)
{
    browser->OpenFolder((dir / "Games").string());
    browser->SetConfirmEnabled(false);
    Frame();
    EXPECT_EQ(browser->ConfirmButton().BackgroundColor(), FolderBrowser::confirmDisabledButtonColor);
    // Hidden folders are off here, so row 1 is Korvanmere Demo.
    browser->FolderList().SetSelectedIndex(1);
    browser->ConfirmButton_OnMouseClick();
    EXPECT_EQ(browser->CurrentPath(), (dir / "Games" / "Korvanmere Demo").string());
    EXPECT_EQ(confirms, 0);

    browser->SetConfirmEnabled(true);
    Frame();
    EXPECT_EQ(browser->ConfirmButton().BackgroundColor(), FolderBrowser::confirmEnabledButtonColor);
    // The same click now confirms: the event is raised once and the path stays where it was.
    browser->ConfirmButton_OnMouseClick();
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(browser->CurrentPath(), (dir / "Games" / "Korvanmere Demo").string());
}

} // namespace
} // namespace km
