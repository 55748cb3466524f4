#include "core/app/PersistentFolderLock.h"

#include "core/app/AppFolderFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace km {
namespace {

namespace fs = std::filesystem;

class PersistentFolderLockTest : public fixtures::AppFolderFixture
{
};

// The first game holds its folder: a second start on it stops before it
// puts the first game's log aside, and names the folder and that game.
TEST_F(PersistentFolderLockTest, ASecondCopyOnTheFolderStopsBeforeItTouchesTheFirstOnesLog)
{
    const fs::path folder = KorvanmereCoreApplication::PersistentDataPath();
    PersistentFolderLock firstGame;
    ASSERT_EQ(firstGame.Acquire(folder), PersistentFolderLock::Result::Acquired);
    WriteFile(folder / "Player.log", "the first game's log\n");

    try
    {
        KorvanmereCoreApplication::SubsystemInit();
        ADD_FAILURE() << "the second copy started";
    }
    catch (const PersistentFolderInUse& e)
    {
        EXPECT_EQ(std::string(e.what()), "The folder '" + folder.string() +
                                             "' for settings, saves and logs is in use by another running copy of "
                                             "Korvanmere (process " +
                                             std::to_string(::getpid()) + ").");
    }
    EXPECT_EQ(ReadFile(folder / "Player.log"), "the first game's log\n");
    EXPECT_FALSE(fs::exists(folder / "Player-prev.log"));

    // Once the first game has ended, the folder serves the next start.
    firstGame.Release();
    ResetAll();
    EXPECT_NO_THROW(KorvanmereCoreApplication::SubsystemInit());
    EXPECT_EQ(ReadFile(folder / "Player-prev.log"), "the first game's log\n");
    PersistentFolderLock third;
    EXPECT_EQ(third.Acquire(folder), PersistentFolderLock::Result::InUse) << "the started game holds it";
    // Moving the persistent folder while running moves the lock with it.
    const fs::path moved = temp_.Path() / "moved";
    fs::create_directories(moved);
    KorvanmereCoreApplication::SetCustomPersistentDataPath(moved.string());
    EXPECT_EQ(third.Acquire(folder), PersistentFolderLock::Result::Acquired);
    PersistentFolderLock fourth;
    EXPECT_EQ(fourth.Acquire(moved), PersistentFolderLock::Result::InUse);
}

// A game that dies without a word (kill -9) keeps no one out: the system
// drops its lock with the process.
TEST_F(PersistentFolderLockTest, TheLockOfACopyThatIsKilledIsDroppedWithIt)
{
    const fs::path folder = temp_.Path() / "shared";
    fs::create_directories(folder);
    const std::string lockFile = (folder / PersistentFolderLock::FileName).string();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // The other copy: only calls that are safe after fork.
        const int descriptor = ::open(lockFile.c_str(), O_RDWR | O_CREAT, 0644);
        const char held = descriptor >= 0 && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
        (void)!::write(ready[1], &held, 1);
        for (;;)
            ::pause();
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_EQ(held, 'y');

    PersistentFolderLock lock;
    EXPECT_EQ(lock.Acquire(folder), PersistentFolderLock::Result::InUse);
    EXPECT_NE(lock.Problem().find("in use by another running copy of Korvanmere"), std::string::npos)
        << lock.Problem();
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(lock.Acquire(folder), PersistentFolderLock::Result::Acquired);
    EXPECT_TRUE(lock.Held());
}

} // namespace
} // namespace km
