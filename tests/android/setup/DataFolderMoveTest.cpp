/*
 * Runs the routine that moves the persistent data folder and checks the copied files, the recorded
 * path and what the wizard is told. The fixture fills a custom current folder and leaves a stale
 * save in the default one; Move starts the routine with a listener, steps frames until Running
 * falls and returns the outcome as a MoveRun. A run can end in a restart, in a failure message or
 * in a question about overwriting. After the question nothing is resumed: the caller starts a new
 * run with overwriteConfirmed set.
 */
#include "android/setup/DataFolderMove.h"

#include "core/app/AppFolderFixture.h"
#include "core/app/KorvanmereCoreApplication.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace km {
namespace {

namespace fs = std::filesystem;

// Has no behaviour of its own; it is there for the routine to be started on.
struct MoveHost : Component
{
};

// One move run to its end, with what the wizard was told.
struct MoveRun
{
    std::vector<std::pair<float, std::string>> progress;
    // Empty means that no failure was reported, which tests check before they look at files.
    std::string failed;
    // Stays 0 unless the routine asks, so a count above 0 also proves that the question was put.
    int32_t overwriteCount = 0;
    bool accessAsked = false;
    std::string moved;
    bool restarted = false;
};

class DataFolderMoveTest : public fixtures::AppFolderFixture
{
protected:
    DataFolderMoveTest()
    {
        Engine::Reset();
        KorvanmereCoreApplication::SetCustomPersistentDataPath(Current().string());
        // One file of each kind that a move has to carry: settings, a save and game data. Each has
        // its own content, so a copy can be told from an older file at the target.
        WriteFile(Current() / "settings.ini", "[Video]");
        WriteFile(Current() / "Saves" / "SAVE0" / "SaveData.txt", "aldric");
        WriteFile(Current() / "Korvanmere" / "VESSA2" / "ARCH3D.BSA", "models");
        // A stale save in the default folder, which the move leaves out.
        WriteFile(DefaultFolder() / "Saves" / "OLD" / "SaveData.txt", "stale");
    }
    ~DataFolderMoveTest() override { Engine::Reset(); }

    fs::path Current() const { return Platform() / "Custom"; }

    MoveRun Move(const fs::path& target, bool resetToDefault = false, bool overwriteConfirmed = false)
    {
        MoveRun run;
        auto listener = std::make_shared<DataFolderMove::Listener>();
        listener->progress = [&run](float p, const std::string& s) { run.progress.emplace_back(p, s); };
        listener->failed = [&run](const std::string& m) { run.failed = m; };
        listener->askOverwrite = [&run](int32_t n) { run.overwriteCount = n; };
        listener->needsAllFilesAccess = [&run] { run.accessAsked = true; };
        listener->moved = [&run](const std::string& p) { run.moved = p; };
        listener->restart = [&run] { run.restarted = true; };
        auto* host = SceneObject::Create("host")->AddComponent<MoveHost>();
        host->StartRoutine(DataFolderMove::ApplyDataPathChangeRoutine(target.string(), resetToDefault,
            overwriteConfirmed, listener));
        // Ends after at most 200 frames of 0.05 seconds, so a routine that never finishes fails
        // the checks instead of hanging.
        for (int32_t i = 0; i < 200 && DataFolderMove::Running(); ++i)
            Engine::RunFrame(0.05f);
        return run;
    }
};

TEST_F(DataFolderMoveTest, CopiesTheCurrentFolderRecordsItAndRestarts)
{
    // The folder does not exist yet, so the routine has to create it and has no files to ask
    // about.
    const fs::path target = Platform() / "Moved";
    const MoveRun run = Move(target);
    EXPECT_EQ(run.failed, "");
    EXPECT_TRUE(run.restarted);
    EXPECT_EQ(ReadFile(target / "Saves" / "SAVE0" / "SaveData.txt"), "aldric");
    EXPECT_EQ(ReadFile(target / "Korvanmere" / "VESSA2" / "ARCH3D.BSA"), "models");
    EXPECT_FALSE(fs::exists(target / "Saves" / "OLD")) << "the default folder's stale saves stay out";
    EXPECT_TRUE(fs::exists(Current() / "settings.ini")) << "the old folder stays as it was";
    // Position 0 means that the file starts with the path; whatever follows it, such as a line
    // end, is allowed.
    EXPECT_EQ(ReadFile(KorvanmereCoreApplication::CustomPersistentDataPathFilePath()).find(target.string()), 0u)
        << "KorvanmereCoreDataPath.txt names the new folder";
    // The routine tries out the target by writing a file with this prefix, which must not stay
    // behind among the player's data.
    for (const fs::path& item : fs::directory_iterator(target))
        EXPECT_FALSE(item.filename().string().starts_with(".kmc_write_test")) << "the probe is removed";

    // Whole percents: 5, 10, up to 95, then 100 with "Restarting...".
    ASSERT_GE(run.progress.size(), 4u);
    EXPECT_EQ(run.progress[0], std::make_pair(5.0f, std::string("Checking files...")));
    EXPECT_EQ(run.progress[1], std::make_pair(10.0f, std::string("Copying data...")));
    // The size check above matters here: size() is unsigned, so size() - 2 would wrap round to a
    // huge index if there were fewer than two entries.
    EXPECT_EQ(run.progress[run.progress.size() - 2].first, 95.0f);
    EXPECT_EQ(run.progress.back(), std::make_pair(100.0f, std::string("Restarting...")));
}

TEST_F(DataFolderMoveTest, RefusesATargetInsideOrHoldingTheCurrentFolder)
{
    struct Case
    {
        const char* what;
        fs::path target;
        const char* message;
    };
    // A target inside the source would become part of what is being copied. The detour shows that
    // paths are compared after they are resolved: Custom/x/../Sub is Custom/Sub, although x does
    // not exist.
    const Case cases[] = {
        {"inside", Current() / "Saves" / "Elsewhere", DataFolderMove::insideMessage},
        {"inside, by a detour", Current() / "x" / ".." / "Sub", DataFolderMove::insideMessage},
        {"holding it", Platform(), DataFolderMove::containsMessage},
    };
    for (const Case& c : cases)
    {
        const MoveRun run = Move(c.target);
        EXPECT_EQ(run.failed, c.message) << c.what;
        EXPECT_FALSE(run.restarted) << c.what;
    }
    // A refusal must come before the path file is written, or the next start would use the refused
    // folder.
    EXPECT_EQ(KorvanmereCoreApplication::CustomPersistentDataPath(), Current().string()) << "nothing recorded";
}

TEST_F(DataFolderMoveTest, AFolderWithDataFilesAsksFirstWithTheirCount)
{
    const fs::path target = Platform() / "Full";
    WriteFile(target / "settings.ini", "old");
    // A lone settings.ini gives a count of 1, which takes the singular wording below.
    EXPECT_EQ(Move(target).overwriteCount, 1);
    EXPECT_EQ(DataFolderMove::OverwriteQuestion(1),
        "This folder already contains 1 data file that will be overwritten. Continue?");
    // With these two the target holds the same three files as the current folder, so the count
    // rises from 1 to 3.
    WriteFile(target / "Saves" / "SAVE0" / "SaveData.txt", "old");
    WriteFile(target / "Korvanmere" / "VESSA2" / "ARCH3D.BSA", "old");
    const MoveRun asked = Move(target);
    EXPECT_EQ(asked.overwriteCount, 3);
    EXPECT_FALSE(asked.restarted);
    EXPECT_EQ(DataFolderMove::OverwriteQuestion(3),
        "This folder already contains 3 data files that will be overwritten. Continue?");

    // The third argument stands for the player's yes. The run goes through without asking again,
    // and "[Video]" in place of "old" shows that the file was overwritten.
    const MoveRun confirmed = Move(target, false, true);
    EXPECT_TRUE(confirmed.restarted);
    EXPECT_EQ(ReadFile(target / "settings.ini"), "[Video]");
}

TEST_F(DataFolderMoveTest, BackToTheDefaultFolderForgetsTheRecord)
{
    // Without a record to begin with, the check that it is gone would pass for no reason.
    ASSERT_TRUE(KorvanmereCoreApplication::HasCustomPersistentDataPath());
    // The data is still copied, but the record is removed instead of being rewritten. The default
    // folder already holds the stale save, yet this run gets to its restart without a
    // confirmation.
    const MoveRun run = Move(KorvanmereCoreApplication::DefaultPersistentDataPath(), true);
    EXPECT_EQ(run.failed, "");
    EXPECT_TRUE(run.restarted);
    EXPECT_FALSE(KorvanmereCoreApplication::HasCustomPersistentDataPath());
    EXPECT_EQ(ReadFile(DefaultFolder() / "Saves" / "SAVE0" / "SaveData.txt"), "aldric");
}

} // namespace
} // namespace km
