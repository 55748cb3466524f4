#include "core/app/PersistentFolderLock.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace km {

namespace fs = std::filesystem;

namespace {

// The process id the holder wrote into the lock file; empty when unreadable.
std::string HolderOf(int descriptor)
{
    char text[32] = {};
    const ssize_t read = ::pread(descriptor, text, sizeof(text) - 1, 0);
    std::string holder(text, read > 0 ? static_cast<size_t>(read) : 0);
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == '\r' || holder.back() == ' '))
        holder.pop_back();
    return holder.find_first_not_of("0123456789") == std::string::npos ? holder : std::string();
}

} // namespace

PersistentFolderLock::~PersistentFolderLock() { Release(); }

PersistentFolderLock::Result PersistentFolderLock::Acquire(const fs::path& lockedFolder)
{
    // A second lock of our own on the same file would be refused by our first.
    if (Held() && folder == lockedFolder)
        return Result::Acquired;
    Release();
    problem.clear();
    const fs::path path = lockedFolder / FileName;
    const int opened = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (opened < 0)
    {
        problem = fmt::format("The lock file '{0}' cannot be made: {1}", path.string(), std::strerror(errno));
        return Result::Unavailable;
    }
    if (::flock(opened, LOCK_EX | LOCK_NB) != 0)
    {
        const int error = errno;
        if (error == EWOULDBLOCK)
        {
            const std::string holder = HolderOf(opened);
            ::close(opened);
            problem = fmt::format("The folder '{0}' for settings, saves and logs is in use by another running copy "
                                  "of Korvanmere{1}.",
                                  lockedFolder.string(), holder.empty() ? "" : " (process " + holder + ")");
            return Result::InUse;
        }
        ::close(opened);
        problem = fmt::format("The lock file '{0}' cannot be locked: {1}", path.string(), std::strerror(error));
        return Result::Unavailable;
    }
    // Our process id, for the message of a copy started later; the lock
    // holds without it.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(opened, 0) == 0)
        (void)!::pwrite(opened, pid.data(), pid.size(), 0);
    descriptor = opened;
    folder = lockedFolder;
    return Result::Acquired;
}

void PersistentFolderLock::Release()
{
    if (descriptor < 0)
        return;
    // Closing the file drops the lock.
    ::close(descriptor);
    descriptor = -1;
    folder.clear();
}

} // namespace km
