/*
 * Replaces a file by writing its bytes to a hidden sibling and renaming that over the target.
 * Write does the work in a fixed order: write, sync, close, rename, then sync the folder. A
 * failing step throws, and the TemporaryFile on the stack then closes and deletes the sibling
 * during unwinding. The text overload and TryWrite both go through the byte version.
 */
#include "engine/AtomicFile.h"
#include "engine/HookSlot.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace km {

namespace fs = std::filesystem;

namespace {

HookSlot<void(AtomicFile::Stage)>& StageHookSlot()
{
    static HookSlot<void(AtomicFile::Stage)> slot;
    return slot;
}

void RunHook(AtomicFile::Stage stage) { StageHookSlot().Run(stage); }

[[noreturn]] void Fail(const fs::path& path, const std::string& what, int error)
{
    throw AtomicWriteError("Cannot write \"" + path.string() + "\": " + what + ": " + std::strerror(error));
}

// Removes the temporary file unless the write got as far as the rename.
struct TemporaryFile
{
    std::string path;
    int fd = -1;
    bool keep = false;

    ~TemporaryFile()
    {
        if (fd >= 0)
            ::close(fd);
        // The path stays empty until mkstemp has succeeded, so a failed creation deletes nothing.
        if (!keep && !path.empty())
            ::unlink(path.c_str());
    }
};

// write() may accept fewer bytes than asked: if 4 of 10 are taken, data moves on by 4 and the loop
// asks for the remaining 6. An empty file makes no call at all.
void WriteAll(int fd, const uint8_t* data, size_t size, const fs::path& target)
{
    while (size > 0)
    {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0)
        {
            // A signal interrupted the call before anything was written, so the same range is
            // tried again.
            if (errno == EINTR)
                continue;
            Fail(target, "writing the temporary file", errno);
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
}

void SyncFolder(const fs::path& folder)
{
    // Makes the rename itself durable; failure here loses nothing, so it is ignored.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

void AtomicFile::Write(const fs::path& path, std::span<const uint8_t> bytes)
{
    if (path.empty() || !path.has_filename())
        throw AtomicWriteError("Cannot write a file without a name: \"" + path.string() + "\"");
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code folderError;
    fs::create_directories(folder, folderError);
    if (folderError)
        Fail(path, "creating its folder", folderError.value());

    TemporaryFile temporary;
    // The temporary file sits beside the target because rename cannot move a file across file
    // systems.
    std::string pattern = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    // mkstemp replaces the X characters in the buffer itself, so afterwards pattern holds the real
    // name.
    temporary.fd = ::mkstemp(pattern.data());
    if (temporary.fd < 0)
        Fail(path, "creating a temporary file", errno);
    temporary.path = pattern;

    // Keep the old file's permissions; a new file gets the usual 0644.
    struct stat old{};
    // mkstemp creates the file readable by its owner only, so the mode is set explicitly. An old
    // file with mode 0600 keeps 0600.
    const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    ::fchmod(temporary.fd, mode);

    WriteAll(temporary.fd, bytes.data(), bytes.size(), path);
    // Synced before the rename; otherwise a power loss could leave the new name pointing at
    // incomplete data.
    if (::fsync(temporary.fd) != 0)
        Fail(path, "syncing the temporary file", errno);
    if (::close(temporary.fd) != 0)
    {
        // The descriptor must not be closed a second time by the destructor, even when close
        // reported an error.
        temporary.fd = -1;
        Fail(path, "closing the temporary file", errno);
    }
    temporary.fd = -1;
    RunHook(Stage::TemporaryWritten);

    RunHook(Stage::BeforeRename);
    if (::rename(temporary.path.c_str(), path.c_str()) != 0)
        Fail(path, "renaming the temporary file over it", errno);
    // The temporary name no longer exists after the rename, so the destructor has nothing to
    // delete.
    temporary.keep = true;
    SyncFolder(folder);
}

void AtomicFile::Write(const fs::path& path, std::string_view text)
{
    Write(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool AtomicFile::TryWrite(const fs::path& path, std::span<const uint8_t> bytes, std::string& error)
{
    try
    {
        Write(path, bytes);
        return true;
    }
    catch (const std::exception& e)
    {
        error = e.what();
        return false;
    }
}

void AtomicFile::SetStageHook(StageHook hook) { StageHookSlot().Set(std::move(hook)); }

} // namespace km
