/*
 * Presses the Android browser's import button with a scripted answer from the file picker and
 * checks the label, the progress bar, the resulting path and the events. The fixture points the
 * persistent and cache folders at a temporary one, since the import works in them, and restores
 * them afterwards. ImportAnswering makes the whole trip: queue the answer, click, let the picker
 * reply, then run the import out. The last test feeds SetProgress directly.
 */
#include "android/setup/FolderBrowserAndroid.h"

#include "ui/ControlsFixture.h"

#include "android/setup/ClassicDataImport.h"
#include "engine/Paths.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Platform.h"
#include "fixtures/TempDir.h"
#include "fixtures/archives/ZipWriter.h"
#include "ui/elements/TextLabel.h"

#include <filesystem>

namespace km {
namespace {

namespace fs = std::filesystem;

class FolderBrowserAndroidTest : public fixtures::ControlsFixture
{
protected:
    // The old paths are read in the initializer list, before the body replaces them; both are
    // global and are put back in the destructor.
    FolderBrowserAndroidTest() : persistent(Paths::PersistentDataPath()), cache(Paths::CachePath())
    {
        Paths::SetPersistentDataPath(dir / "persistent");
        Paths::SetCachePath(dir / "cache");
        browser = Add(std::make_shared<FolderBrowserAndroid>());
        // The returned connection is not kept, so Release has to leave the listener attached
        // beyond this statement.
        browser->OnPathChanged.Add([this] { events.push_back("changed"); }).Release();
        browser->OnConfirmPath.Add([this] { events.push_back("confirm"); }).Release();
    }

    ~FolderBrowserAndroidTest() override
    {
        Paths::SetPersistentDataPath(persistent);
        Paths::SetCachePath(cache);
    }

    static HeadlessPlatform& Headless() { return dynamic_cast<HeadlessPlatform&>(Platform::backend()); }

    // A click, the picker answering `answer`, and frames until the import ends.
    void ImportAnswering(std::optional<std::string> answer)
    {
        // The answer has to be queued before the click that uses it. An empty optional stands for
        // a cancelled pick.
        Headless().pickAnswers = {std::move(answer)};
        browser->ImportDataButton_OnMouseClick();
        // The text is there as soon as the click returns, before a frame has run.
        EXPECT_EQ(browser->PathLabel().Text(), "Loading data...");
        // The import starts only after the picker's reply. Without these frames Running would
        // still be false and the loop below would end at once, which is also what it does when
        // nothing gets imported.
        for (int32_t i = 0; i < 6; ++i)
            Frame();
        for (int32_t i = 0; i < 400 && ClassicDataImport::Running(); ++i)
            Frame();
        Frame();
    }

    fs::path persistent;
    fs::path cache;
    fixtures::TempDir dir;
    std::shared_ptr<FolderBrowserAndroid> browser;
    std::vector<std::string> events;
};

TEST_F(FolderBrowserAndroidTest, ImportsThePickedArchiveAndRaisesBothEvents)
{
    EXPECT_EQ(browser->Size(), Vector2(200.0f, 100.0f));
    EXPECT_FALSE(browser->ProgressShown());
    fixtures::ZipWriter zip;
    fixtures::AddValidDataFolder(zip, "Korvanmere Demo/VESSA2");
    zip.Write(dir / "demo-data.zip");
    ImportAnswering((dir / "demo-data.zip").string());
    // The picker is opened once and is asked for zip files by their MIME type.
    EXPECT_EQ(Headless().filePicks, (std::vector<std::string>{"application/zip"}));
    EXPECT_EQ(browser->CurrentPath(), (dir / "persistent" / "Korvanmere").string());
    EXPECT_TRUE(fs::is_directory(dir / "persistent" / "Korvanmere" / "VESSA2"));
    EXPECT_EQ(browser->PathLabel().Text(), (dir / "demo-data.zip").string());
    // The order counts: the new path is announced before it is confirmed.
    EXPECT_EQ(events, (std::vector<std::string>{"changed", "confirm"}));
    EXPECT_TRUE(browser->ConfirmEnabled());
    EXPECT_FALSE(browser->ProgressShown());
    // Hiding the bar does not clear its text, so the last report can still be read here.
    EXPECT_EQ(browser->ProgressText().Text(), "Finalizing... 100%");
}

TEST_F(FolderBrowserAndroidTest, ACancelledPickOrAnotherFileImportsNothing)
{
    // Both answers go to the same browser, so the second also shows that a cancelled pick does not
    // block the next click. The .rar file does not exist; its path is turned down with the label
    // cleared and no error shown.
    for (std::optional<std::string> answer : {std::optional<std::string>(), std::optional<std::string>("/x/data.rar")})
    {
        ImportAnswering(answer);
        EXPECT_EQ(browser->PathLabel().Text(), "") << answer.value_or("(cancel)");
        EXPECT_FALSE(browser->ProgressShown());
        EXPECT_TRUE(events.empty());
    }
}

TEST_F(FolderBrowserAndroidTest, AFailedImportShowsItsReasonInRed)
{
    fixtures::ZipWriter zip;
    fixtures::AddValidDataFolder(zip, "VESSA2", "WOODS.WLD");
    // The upper-case extension is deliberate: the check that turns away .rar must accept .ZIP as
    // well.
    zip.Write(dir / "partial.ZIP");
    ImportAnswering((dir / "partial.ZIP").string());
    EXPECT_EQ(browser->PathLabel().Text(), "Archive is missing WOODS.WLD");
    EXPECT_EQ(browser->PathLabel().TextColor(), FolderBrowserAndroid::errorColor);
    EXPECT_FALSE(browser->ConfirmEnabled());
    EXPECT_TRUE(events.empty());
    // With no earlier import to keep, a failed one must not leave even an empty folder.
    EXPECT_FALSE(fs::exists(dir / "persistent" / "Korvanmere"));
}

TEST_F(FolderBrowserAndroidTest, SetProgressFillsTheBarAndRoundsThePercent)
{
    browser->SetProgress(50.0f, "Copying data...");
    EXPECT_EQ(browser->ProgressBarFill().Size(), Vector2(89.0f, 8.0f)); // (180 - 2) / 2 by 10 - 2
    EXPECT_EQ(browser->ProgressText().Text(), "Copying data... 50%");
    // 140 is held to 100, which fills the inner width: 180 - 2 = 178.
    browser->SetProgress(140.0f, "Copying data...");
    EXPECT_EQ(browser->ProgressBarFill().Size().x, 178.0f);
    browser->SetProgress(33.4f, "Unzipping...");
    EXPECT_EQ(browser->ProgressText().Text(), "Unzipping... 33%");
}

} // namespace
} // namespace km
