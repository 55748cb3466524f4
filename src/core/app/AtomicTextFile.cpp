/*
 * Replaces a file's content in one step by writing a ".tmp" sibling, syncing it and renaming it
 * over the target. A failure up to and including the rename removes the sibling and passes the
 * exception on. The sibling's name is fixed, so two writers of the same target would share it.
 */
#include "core/app/AtomicTextFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>
#include <unistd.h>

namespace km {

namespace fs = std::filesystem;

namespace {

std::mutex& HookMutex()
{
    static std::mutex mutex;
    return mutex;
}

AtomicTextFile::BeforeRenameHook& Hook()
{
    static AtomicTextFile::BeforeRenameHook hook;
    return hook;
}

[[noreturn]] void Fail(const fs::path& path, const char* what, int error)
{
    throw std::runtime_error(std::string(what) + " '" + path.string() + "': " + std::strerror(error));
}

void WriteAndSync(const fs::path& path, std::string_view bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        Fail(path, "Cannot create", errno);
    size_t written = 0;
    while (written < bytes.size())
    {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            // Saved before close(), which may set errno itself and hide the real cause.
            const int error = errno;
            ::close(fd);
            Fail(path, "Cannot write", error);
        }
        // write() may take fewer bytes than asked: after 4 of 10, the next pass starts at offset 4
        // with 6 left.
        written += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete content.
    if (::fsync(fd) != 0)
    {
        const int error = errno;
        ::close(fd);
        Fail(path, "Cannot flush", error);
    }
    if (::close(fd) != 0)
        Fail(path, "Cannot close", errno);
}

} // namespace

void AtomicTextFile::Write(const fs::path& path, std::string_view bytes)
{
    fs::path temporary = path;
    temporary += ".tmp";
    try
    {
        WriteAndSync(temporary, bytes);
        BeforeRenameHook hook;
        {
            std::lock_guard lock(HookMutex());
            // Copied so that the hook runs without the mutex held; it may then call
            // SetBeforeRenameHook without a deadlock.
            hook = Hook();
        }
        if (hook)
            hook(temporary);
        std::error_code error;
        fs::rename(temporary, path, error);
        if (error)
            throw std::runtime_error("Cannot replace '" + path.string() + "': " + error.message());
    }
    catch (...)
    {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw;
    }
    // Make the rename itself durable.
    const int dir = ::open(path.parent_path().empty() ? "." : path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened is no error here, as the new content is already in place.
    if (dir >= 0)
    {
        ::fsync(dir);
        ::close(dir);
    }
}

void AtomicTextFile::SetBeforeRenameHook(BeforeRenameHook hook)
{
    std::lock_guard lock(HookMutex());
    Hook() = std::move(hook);
}

} // namespace km
