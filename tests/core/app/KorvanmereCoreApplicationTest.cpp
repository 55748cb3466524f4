/*
 * Checks where the application keeps its data, how it writes Player.log, and the prefix on KitLog
 * messages. Asking for PersistentDataPath resolves the folder by a fixed order of rules, creates
 * it and passes it to the engine; InitLog then opens the log there. The rules and the log share
 * static state, so the fixture points everything into a temporary folder and resets it around each
 * test. Tests therefore prepare their files and preferences before the first call that resolves
 * the folder.
 */
#include "core/app/KitLog.h"
#include "core/app/LogHandler.h"
#include "core/app/VersionInfo.h"
#include "core/app/AppFolderFixture.h"
#include "engine/Preferences.h"
#include "fixtures/LogCapture.h"

#include <map>
#include <set>
#include <thread>
#include <vector>

namespace km {
namespace {

namespace fs = std::filesystem;

// Starts each test with no folder resolved. The tests together show the order of the rules: a
// folder given by the caller, then a portable install, the record file, the legacy preference key
// and at last the default folder.
class FolderResolution : public fixtures::AppFolderFixture
{
protected:
    // Stores the legacy key where the old version kept it: the preference
    // store of the platform's persistent folder.
    void StoreLegacyKey(const std::string& value)
    {
        // Must run before the data folder is resolved, because resolving moves the engine's
        // persistent path away from the platform folder.
        Preferences::SetString(KorvanmereCoreApplication::LegacyPreferenceKey, value);
        ASSERT_TRUE(Preferences::Save());
        // Drops the values held in memory, so the code under test has to read the key from disk.
        Preferences::Reset();
    }

    // Whether the platform folder's store still holds the legacy key on disk.
    bool LegacyKeyOnDisk()
    {
        // Searches the raw file instead of asking Preferences, which might answer from memory.
        return ReadFile(Platform() / Preferences::FileName).find(KorvanmereCoreApplication::LegacyPreferenceKey) !=
               std::string::npos;
    }
};

TEST_F(FolderResolution, DefaultFolderIsCreatedUnderThePlatformFolderAndGivenToTheEngine)
{
    // This single call resolves the folder, creates it and hands it to the engine; the lines below
    // check each effect.
    const fs::path folder = KorvanmereCoreApplication::PersistentDataPath();
    EXPECT_EQ(folder, DefaultFolder());
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(Paths::PersistentDataPath(), folder);
    EXPECT_FALSE(KorvanmereCoreApplication::HasCustomPersistentDataPath());
    // The platform folder itself is what the app's folder list reports.
    EXPECT_EQ(AppPaths::PersistentDataPath(), Platform());
}

TEST_F(FolderResolution, PortableInstallWinsOverTheRecordedFolder)
{
    // An empty marker file is enough; its presence is what counts.
    WriteFile(Base() / "Portable.txt", "");
    WriteFile(Platform() / "KorvanmereCoreDataPath.txt", (temp_.Path() / "custom").string());
    EXPECT_TRUE(KorvanmereCoreApplication::IsPortableInstall());
    EXPECT_EQ(KorvanmereCoreApplication::PersistentDataPath(), Base() / "PortableAppdata");
    EXPECT_TRUE(fs::is_directory(Base() / "PortableAppdata"));
}

TEST_F(FolderResolution, FolderGivenOnTheCommandLineIsUsedAsItIsOverEveryRule)
{
    WriteFile(Base() / "Portable.txt", "");
    const fs::path given = temp_.Path() / "given";
    // The portable marker is in place, so without this call the answer would be PortableAppdata.
    KorvanmereCoreApplication::UsePersistentDataPath(given);
    EXPECT_EQ(KorvanmereCoreApplication::PersistentDataPath(), given);
    EXPECT_EQ(Paths::PersistentDataPath(), given);
    EXPECT_TRUE(fs::is_directory(given));
}

TEST_F(FolderResolution, RecordedFolderIsReadWithoutSurroundingWhiteSpace)
{
    const fs::path custom = temp_.Path() / "custom folder";
    // The leading blanks and the line end have to go, but the blank inside "custom folder" has to
    // stay.
    WriteFile(Platform() / "KorvanmereCoreDataPath.txt", "  " + custom.string() + "\r\n");
    EXPECT_EQ(KorvanmereCoreApplication::CustomPersistentDataPath(), custom.string());
    EXPECT_EQ(KorvanmereCoreApplication::PersistentDataPath(), custom);
    EXPECT_TRUE(fs::is_directory(custom));
}

TEST_F(FolderResolution, LegacyPreferenceKeyMigratesIntoTheRecordFile)
{
    const fs::path custom = temp_.Path() / "legacy";
    StoreLegacyKey(custom.string());
    ASSERT_TRUE(LegacyKeyOnDisk());

    // Reading the path carries out the migration: the record file is written and the old key is
    // removed from disk.
    EXPECT_EQ(KorvanmereCoreApplication::PersistentDataPath(), custom);
    EXPECT_EQ(ReadFile(Platform() / "KorvanmereCoreDataPath.txt"), custom.string());
    EXPECT_FALSE(LegacyKeyOnDisk());

    // The next run reads the record file.
    ResetAll();
    EXPECT_EQ(KorvanmereCoreApplication::PersistentDataPath(), custom);
    EXPECT_EQ(Paths::PersistentDataPath(), custom);
}

TEST_F(FolderResolution, SetAndResetCustomFolder)
{
    // Leaves an old key behind to show that setting a folder removes it. If it stayed, a later run
    // without a record file could take "stale" as its folder.
    StoreLegacyKey("stale");
    const fs::path custom = temp_.Path() / "moved";

    KorvanmereCoreApplication::SetCustomPersistentDataPath(custom.string());
    // The new folder applies at once, without a reset in between.
    EXPECT_EQ(KorvanmereCoreApplication::PersistentDataPath(), custom);
    EXPECT_EQ(Paths::PersistentDataPath(), custom);
    EXPECT_FALSE(fs::exists(custom)); // only recorded, not created
    EXPECT_TRUE(KorvanmereCoreApplication::HasCustomPersistentDataPath());
    EXPECT_FALSE(LegacyKeyOnDisk());

    // Deletes the record file and resolves again, so the default folder is in force immediately,
    // for the engine as well.
    KorvanmereCoreApplication::ResetCustomPersistentDataPath();
    EXPECT_FALSE(KorvanmereCoreApplication::HasCustomPersistentDataPath());
    EXPECT_FALSE(fs::exists(Platform() / "KorvanmereCoreDataPath.txt"));
    EXPECT_EQ(KorvanmereCoreApplication::PersistentDataPath(), DefaultFolder());
    EXPECT_EQ(Paths::PersistentDataPath(), DefaultFolder());
}

// Adds nothing to the base fixture; it gives the log tests a group of their own.
class PlayerLog : public fixtures::AppFolderFixture
{
};

TEST_F(PlayerLog, ExistingLogBecomesThePreviousLogAndTheNewOneStartsEmpty)
{
    const fs::path folder = KorvanmereCoreApplication::PersistentDataPath();
    WriteFile(folder / "Player.log", "last run\n");
    // This text is lost in the rotation, since only one previous log is kept.
    WriteFile(folder / "Player-prev.log", "two runs ago\n");

    KorvanmereCoreApplication::InitLog();
    EXPECT_EQ(ReadFile(folder / "Player-prev.log"), "last run\n");
    EXPECT_EQ(ReadFile(folder / "Player.log"), "");

    Log::Warning("low on torches");
    Log::Message("plain");
    Log::Error("bad");
    // The log is still open when it is read, so each line must have reached the file by the time
    // the call returns.
    EXPECT_EQ(ReadFile(folder / "Player.log"), "[Warning] low on torches\nplain\n[Error] bad\n");
}

TEST_F(PlayerLog, PrefixesByLogType)
{
    EXPECT_EQ(LogHandler::Prefix(LogType::Error), "[Error] ");
    EXPECT_EQ(LogHandler::Prefix(LogType::Assert), "[Assert] ");
    EXPECT_EQ(LogHandler::Prefix(LogType::Warning), "[Warning] ");
    EXPECT_EQ(LogHandler::Prefix(LogType::Log), "");
    EXPECT_EQ(LogHandler::Prefix(LogType::Exception), "[Exception] ");
}

TEST_F(PlayerLog, ExceptionWithDetailIsWrittenWholeWithoutPrefix)
{
    LogHandler handler(temp_.Path());
    // With a detail, the entry is the message, a line break and the detail, with no prefix; the
    // empty detail in the next call brings the "[Exception] " prefix back.
    handler.Handle(LogType::Exception, "std::runtime_error: boom", "at Frame()\nat Main()");
    handler.Handle(LogType::Exception, "no detail", "");
    EXPECT_EQ(ReadFile(temp_ / "Player.log"), "std::runtime_error: boom\nat Frame()\nat Main()\n[Exception] no detail\n");
}

TEST_F(PlayerLog, FailureToKeepThePreviousLogIsTheFirstLine)
{
    // A non-empty folder named like the previous log cannot be deleted.
    WriteFile(temp_ / "Player.log", "old\n");
    // WriteFile creates the parent folders, so "Player-prev.log" becomes a folder with one file in
    // it.
    WriteFile(temp_ / "Player-prev.log" / "blocker", "x");
    LogHandler handler(temp_.Path());
    handler.LogFormat(LogType::Log, "next");
    const std::string text = ReadFile(temp_ / "Player.log");
    // rfind with position 0 tests whether the text starts with the phrase. The handler goes on
    // working after the failure, as the later line shows.
    EXPECT_EQ(text.rfind("Could not preserve previous log: ", 0), 0u) << text;
    EXPECT_NE(text.find("\nnext\n"), std::string::npos);
}

TEST_F(PlayerLog, LinesFromManyThreadsNeverInterleave)
{
    constexpr int threads = 8;
    constexpr int lines = 300;
    {
        // The inner scope ends the handler before the file is read. The workers hold it by
        // reference, so they're all joined first.
        LogHandler handler(temp_.Path());
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&handler, t] {
                // Each thread repeats a letter of its own 200 times, so a line mixed from two
                // threads is easy to spot.
                const std::string text = "thread " + std::to_string(t) + " " + std::string(200, static_cast<char>('a' + t));
                for (int i = 0; i < lines; ++i)
                    handler.LogFormat(LogType::Warning, text + " #" + std::to_string(i));
            });
        for (auto& worker : workers)
            worker.join();
    }
    std::ifstream in(temp_ / "Player.log");
    std::string line;
    std::set<std::string> seen;
    while (std::getline(in, line))
    {
        ASSERT_EQ(line.rfind("[Warning] thread ", 0), 0u) << line;
        // "[Warning] thread " is 17 characters long, so the digit stands at index 17. This works
        // only while there are at most 10 threads.
        const int t = line[17] - '0';
        const std::string expected = "[Warning] thread " + std::to_string(t) + " " + std::string(200, static_cast<char>('a' + t)) + " #";
        ASSERT_EQ(line.substr(0, expected.size()), expected);
        seen.insert(line);
    }
    // 8 * 300 = 2400 different lines are expected; a lost line, or one written twice in place of
    // another, makes the set smaller.
    EXPECT_EQ(seen.size(), static_cast<size_t>(threads * lines));
}

// The mobile profile on a desktop has the Android version and the mouse as
// a finger, but the desktop's log file.
TEST_F(PlayerLog, TheMobileProfileOnADesktopKeepsTheLogFile)
{
    KorvanmereCoreApplication::SetMobileProfile(true);
    // Runs after the profile is set, so the choice of log target is made with the mobile profile
    // on.
    KorvanmereCoreApplication::SubsystemInit();
    Log::Message("to the file");
    EXPECT_EQ(ReadFile(DefaultFolder() / "Player.log"), "to the file\n");
    EXPECT_EQ(VersionInfo::KorvanmereCoreVersionPlatformIndependent(), "1.1.1.8");
    EXPECT_TRUE(KorvanmereCoreApplication::MouseStandsInForTouch());
    // Switching back takes effect at once: the fourth version part disappears and the mouse is a
    // mouse again.
    KorvanmereCoreApplication::SetMobileProfile(false);
    EXPECT_EQ(VersionInfo::KorvanmereCoreVersionPlatformIndependent(), "1.1.1");
    EXPECT_FALSE(KorvanmereCoreApplication::MouseStandsInForTouch());
}

TEST(KitLog, MessagesCarryTheToolKitVersion)
{
    fixtures::LogCapture capture;
    KitLog::LogMessage("hello");
    // A fatal check, because the next lines index the first entry.
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].type, LogType::Log);
    EXPECT_EQ(capture.Entries()[0].message, "KMKIT 1.9.2: hello");
}

} // namespace
} // namespace km
