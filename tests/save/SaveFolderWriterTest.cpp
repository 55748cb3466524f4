/*
 * Checks that SaveFolderWriter changes a save folder as a whole or not at all. Changes are
 * collected with Add, AddIfAbsent and Remove, and Commit puts them in place. The tests cover a
 * normal commit, a failure thrown from the stage hook, leftovers of a swap that was cut short, and
 * a process killed while saving. RootEntries() shows beside the file contents whether a staging
 * folder stayed in the root.
 */
#include "fixtures/TempDir.h"
#include "save/SaveFolderWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace km {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Returns an empty string for a missing file, so a check that needs the file to exist has to look
// at more than equality.
std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

class SaveFolderWriterTest : public ::testing::Test
{
protected:
    // The hook is static and would otherwise still throw in the tests that follow.
    ~SaveFolderWriterTest() override { SaveFolderWriter::SetStageHook({}); }

    fs::path Save() const { return temp / "SAVE0"; }
    // Sorted, because a directory is iterated in no particular order.
    std::vector<std::string> RootEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(temp.Path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fixtures::TempDir temp{"km-save-writer"};
};

// One commit with each kind of change: SaveData.txt is replaced, bio.txt exists and so keeps its
// text, Screenshot.jpg is absent and so is added. The file in the notes subfolder is never
// mentioned to the writer and has to survive.
TEST_F(SaveFolderWriterTest, ReplacesWrittenFilesKeepsOthersAndDropsRemovedOnes)
{
    WriteFile(Save() / "SaveData.txt", "old data");
    WriteFile(Save() / "bio.txt", "my own story");
    WriteFile(Save() / "mod_gone.txt", "stale mod");
    WriteFile(Save() / "notes" / "other.txt", "someone else's file");

    SaveFolderWriter writer(Save());
    writer.Add("SaveData.txt", "new data");
    writer.AddIfAbsent("bio.txt", "generated story");
    writer.AddIfAbsent("Screenshot.jpg", "jpeg");
    writer.Remove("mod_gone.txt");
    writer.Commit();

    EXPECT_EQ(ReadFile(Save() / "SaveData.txt"), "new data");
    EXPECT_EQ(ReadFile(Save() / "bio.txt"), "my own story");
    EXPECT_EQ(ReadFile(Save() / "Screenshot.jpg"), "jpeg");
    EXPECT_EQ(ReadFile(Save() / "notes" / "other.txt"), "someone else's file");
    EXPECT_FALSE(fs::exists(Save() / "mod_gone.txt"));
    EXPECT_EQ(RootEntries(), std::vector<std::string>{"SAVE0"}) << "no staging folder is left behind";
}

TEST_F(SaveFolderWriterTest, CreatesAMissingFolder)
{
    SaveFolderWriter writer(Save());
    writer.Add("SaveInfo.txt", "info");
    writer.Commit();
    EXPECT_EQ(ReadFile(Save() / "SaveInfo.txt"), "info");
    EXPECT_EQ(RootEntries(), std::vector<std::string>{"SAVE0"});
}

TEST_F(SaveFolderWriterTest, AFailureAtAnyStageLeavesTheOldFolderAsItWas)
{
    // Both stages come before the new folder takes the old one's place, so the old content has to
    // be intact after either.
    for (SaveFolderWriter::Stage stage : {SaveFolderWriter::Stage::FilesStaged, SaveFolderWriter::Stage::BeforeSwap})
    {
        WriteFile(Save() / "SaveData.txt", "old data");
        SaveFolderWriter::SetStageHook([stage](SaveFolderWriter::Stage at) {
            // Throws only at the stage under test, so the second round passes FilesStaged and
            // fails later.
            if (at == stage)
                throw SaveWriteError("No space left on device", false);
        });
        SaveFolderWriter writer(Save());
        writer.Add("SaveData.txt", "new data");
        writer.Add("SaveInfo.txt", "new info");
        EXPECT_THROW(writer.Commit(), SaveWriteError);
        EXPECT_EQ(ReadFile(Save() / "SaveData.txt"), "old data");
        EXPECT_FALSE(fs::exists(Save() / "SaveInfo.txt"));
        EXPECT_EQ(RootEntries(), std::vector<std::string>{"SAVE0"});
    }
}

// A name has to be one plain file name. Even a/b.txt, which would stay below the folder, is
// refused, and Add itself throws, before any Commit.
TEST_F(SaveFolderWriterTest, RefusesNamesThatLeaveTheFolder)
{
    SaveFolderWriter writer(Save());
    for (const char* name : {"", ".", "..", "../escape.txt", "a/b.txt"})
        EXPECT_THROW(writer.Add(name, "x"), std::invalid_argument) << name;
}

TEST_F(SaveFolderWriterTest, ClearLeftoversFinishesOrUndoesAnInterruptedSwap)
{
    // Three states an interrupted save can leave. SAVE0 has only its half-written staging folder,
    // which is dropped. SAVE1 has only its .old folder, which gets its name back. SAVE2 has both,
    // so the current folder stays and the .old one goes.
    WriteFile(temp / "SAVE0.saving" / "SaveData.txt", "half written");
    WriteFile(temp / "SAVE1.old" / "SaveData.txt", "old of a missing save");
    WriteFile(temp / "SAVE2" / "SaveData.txt", "current");
    WriteFile(temp / "SAVE2.old" / "SaveData.txt", "outdated");

    SaveFolderWriter::ClearLeftovers(temp.Path());

    EXPECT_EQ(RootEntries(), (std::vector<std::string>{"SAVE1", "SAVE2"}));
    EXPECT_EQ(ReadFile(temp / "SAVE1" / "SaveData.txt"), "old of a missing save");
    EXPECT_EQ(ReadFile(temp / "SAVE2" / "SaveData.txt"), "current");
}

// A process killed at a random moment while saving over and over leaves a
// folder whose files all come from one save.
TEST_F(SaveFolderWriterTest, AKilledSaveLeavesOneWholeSave)
{
    static const char* names[] = {"SaveData.txt", "SaveInfo.txt", "FactionData.txt", "Screenshot.jpg"};
    // Writes the same text to all four files, so files from different saves can be told apart. The
    // letter repeats after 26 generations, and the number at the end keeps 1 and 27 distinct.
    auto writeGeneration = [&](int generation) {
        SaveFolderWriter writer(Save());
        for (const char* name : names)
            writer.Add(name, std::string(4096, 'a' + generation % 26) + std::to_string(generation));
        writer.Commit();
    };
    // A whole save has to exist before the first kill, which may come before the child has written
    // anything.
    writeGeneration(0);

    std::mt19937 random(63);
    // Microseconds, so a child runs for up to about 20 ms before it is killed.
    std::uniform_int_distribution<int> delay(0, 20000);
    for (int round = 0; round < 30; ++round)
    {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            // Never returns, so the child cannot go on into the rest of the test.
            for (int generation = 1;; ++generation)
                writeGeneration(generation);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        // Waiting makes sure the child is gone and writes nothing more before the folder is
        // examined.
        int status = 0;
        ::waitpid(child, &status, 0);

        SaveFolderWriter::ClearLeftovers(temp.Path());
        ASSERT_EQ(RootEntries(), std::vector<std::string>{"SAVE0"}) << "round " << round;
        const std::string first = ReadFile(Save() / names[0]);
        // Every generation is longer than 4096 characters. Without this check four missing files
        // would read as four equal empty strings and pass.
        ASSERT_EQ(first.size() > 4096, true) << "round " << round;
        for (const char* name : names)
            ASSERT_EQ(ReadFile(Save() / name), first) << "round " << round << " file " << name;
    }
}

} // namespace
} // namespace km
