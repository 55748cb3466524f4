#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace km {

// Raised at start when another running copy of the game holds the lock on
// the persistent data folder; the message names the folder and that copy.
class PersistentFolderInUse : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The lock that one running copy of the game holds on its persistent data
// folder for as long as it runs: two copies on one folder would write over
// each other's saves, settings and "Player.log". It is an exclusive flock on
// "Korvanmere.lock" in the folder, which holds the holder's process id; the
// system drops the lock when the process ends in any way (a crash, kill -9),
// so a stale file never keeps a game out. The file itself stays. Main
// thread only.
class PersistentFolderLock
{
public:
    static constexpr const char* FileName = "Korvanmere.lock";

    enum class Result
    {
        Acquired,
        // Another running copy holds the lock.
        InUse,
        // The lock file cannot be made (a read-only folder): nothing can be
        // locked, and the game goes on without the lock.
        Unavailable,
    };

    PersistentFolderLock() = default;
    ~PersistentFolderLock();
    PersistentFolderLock(const PersistentFolderLock&) = delete;
    PersistentFolderLock& operator=(const PersistentFolderLock&) = delete;

    // Takes the lock on `folder`, giving up one held on another folder
    // first. InUse and Unavailable leave `Problem()` saying why.
    Result Acquire(const std::filesystem::path& folder);
    // Gives the lock up; nothing when none is held.
    void Release();

    bool Held() const { return descriptor >= 0; }
    const std::filesystem::path& Folder() const { return folder; }
    // Why the last Acquire did not take the lock; empty after it did.
    const std::string& Problem() const { return problem; }

private:
    int descriptor = -1;
    std::filesystem::path folder;
    std::string problem;
};

} // namespace km
