/*
 * Collects changes to a save folder in memory, then builds a complete replacement beside it and
 * swaps that in. Add, AddIfAbsent and Remove touch nothing on disk; Commit carries over the old
 * entries, writes and syncs the new ones, swaps the folders and syncs their parent. Failed system
 * calls in the helpers become SaveWriteError through Fail. ClearLeftovers is the counterpart for a
 * commit that was cut off midway, and works from the folder suffixes alone.
 */
#include "save/SaveFolderWriter.h"

#include "engine/HookSlot.h"
#include "engine/Log.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace km {

namespace fs = std::filesystem;

namespace {

HookSlot<void(SaveFolderWriter::Stage)>& StageHookSlot()
{
    static HookSlot<void(SaveFolderWriter::Stage)> slot;
    return slot;
}

void RunHook(SaveFolderWriter::Stage stage) { StageHookSlot().Run(stage); }

bool IsDenied(int error) { return error == EACCES || error == EPERM || error == EROFS; }

[[noreturn]] void Fail(const std::string& what, int error)
{
    throw SaveWriteError(fmt::format("{0}: {1}", what, std::strerror(error)), IsDenied(error));
}

void CheckBareName(const std::string& name)
{
    // An embedded zero byte is refused because the system calls take C strings: "a\0b" would end
    // up as a file named "a".
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos ||
        name.find('\0') != std::string::npos)
        throw std::invalid_argument(fmt::format("'{0}' is not a bare file name.", name));
}

void WriteSynced(const fs::path& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        Fail(fmt::format("cannot create '{0}'", path.filename().string()), errno);
    const char* data = bytes.data();
    size_t size = bytes.size();
    // One call may take fewer bytes than asked: if 4 of 10 are written, the next turn starts 4
    // bytes further with 6 left. Empty content skips the loop, and the file is still created and
    // synced.
    while (size > 0)
    {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0)
        {
            // Interrupted by a signal before a byte was written, so the same range is tried again.
            if (errno == EINTR)
                continue;
            // Kept before the close, which may overwrite errno.
            const int error = errno;
            ::close(fd);
            Fail(fmt::format("cannot write '{0}'", path.filename().string()), error);
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    if (::fsync(fd) != 0)
    {
        const int error = errno;
        ::close(fd);
        Fail(fmt::format("cannot write '{0}'", path.filename().string()), error);
    }
    // Closing can still report a write error that was held back, so its result counts as part of
    // the write.
    if (::close(fd) != 0)
        Fail(fmt::format("cannot write '{0}'", path.filename().string()), errno);
}

// Syncing a file doesn't make its name in the folder durable; that takes an fsync of the folder
// itself.
void SyncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        Fail(fmt::format("cannot open '{0}'", folder.filename().string()), errno);
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (result != 0)
        Fail(fmt::format("cannot sync '{0}'", folder.filename().string()), error);
}

// Carries an old entry into the staging folder: a hard link for a file
// (saved files are only ever replaced, never changed in place), a copy
// where links are refused, a recursive copy for a folder.
void CarryOver(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    if (fs::is_directory(from, error))
    {
        fs::copy(from, to, fs::copy_options::recursive, error);
        if (error)
            Fail(fmt::format("cannot keep '{0}'", from.filename().string()), error.value());
        return;
    }
    // Whatever made the link fail, the copy is tried next, and it is the copy's error that gets
    // reported.
    if (::link(from.c_str(), to.c_str()) == 0)
        return;
    fs::copy_file(from, to, error);
    if (error)
        Fail(fmt::format("cannot keep '{0}'", from.filename().string()), error.value());
}

fs::path Sibling(const fs::path& folder, const char* suffix)
{
    return folder.parent_path() / (folder.filename().string() + suffix);
}

} // namespace

SaveFolderWriter::SaveFolderWriter(fs::path folder) : folder(std::move(folder)) {}

void SaveFolderWriter::Add(const std::string& fileName, std::string bytes)
{
    CheckBareName(fileName);
    // The last call for a name wins, so an earlier Remove or AddIfAbsent of it is dropped.
    removed.erase(fileName);
    filesIfAbsent.erase(fileName);
    files[fileName] = std::move(bytes);
}

void SaveFolderWriter::AddIfAbsent(const std::string& fileName, std::string bytes)
{
    CheckBareName(fileName);
    // Ignored after an Add of the same name. After a Remove the name stays in `removed`, so the
    // old file is not carried over and these bytes are written instead.
    if (!files.contains(fileName))
        filesIfAbsent[fileName] = std::move(bytes);
}

void SaveFolderWriter::Remove(const std::string& fileName)
{
    CheckBareName(fileName);
    files.erase(fileName);
    filesIfAbsent.erase(fileName);
    removed.insert(fileName);
}

void SaveFolderWriter::Commit()
{
    const fs::path staging = Sibling(folder, stagingSuffix);
    std::error_code error;
    // A staging folder left by an earlier commit would make the mkdir below fail.
    fs::remove_all(staging, error);
    if (::mkdir(staging.c_str(), 0755) != 0)
        Fail(fmt::format("cannot create '{0}'", staging.filename().string()), errno);

    // Removes the staging folder unless it has become the save.
    struct StagingGuard
    {
        fs::path path;
        bool keep = false;
        ~StagingGuard()
        {
            if (!keep)
            {
                std::error_code ignored;
                fs::remove_all(path, ignored);
            }
        }
    } guard{staging};

    const bool hadFolder = fs::is_directory(folder, error);
    // Asking about a missing folder may leave an error code behind, which the check after the loop
    // would take for a failed read.
    error.clear();
    if (hadFolder)
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        {
            const std::string name = entry.path().filename().string();
            // Files about to be written must not be linked here: WriteSynced opens with O_TRUNC,
            // and through a hard link that would empty the old save's file as well.
            if (files.contains(name) || removed.contains(name))
                continue;
            CarryOver(entry.path(), staging / name);
        }
    if (error)
        Fail(fmt::format("cannot read '{0}'", folder.filename().string()), error.value());

    for (const auto& [name, bytes] : files)
        WriteSynced(staging / name, bytes);
    // Runs after the carry-over, so an old file kept in the staging folder counts as present and
    // wins over these bytes.
    for (const auto& [name, bytes] : filesIfAbsent)
        if (!fs::exists(staging / name, error))
            WriteSynced(staging / name, bytes);
    SyncFolder(staging);
    RunHook(Stage::FilesStaged);
    RunHook(Stage::BeforeSwap);

    if (!hadFolder)
    {
        if (::rename(staging.c_str(), folder.c_str()) != 0)
            Fail(fmt::format("cannot create '{0}'", folder.filename().string()), errno);
        guard.keep = true;
    }
    else if (::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, folder.c_str(), RENAME_EXCHANGE) == 0)
    {
        // The staging name now holds the old files; the guard removes them.
    }
    else if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)
    {
        // No exchange here: move the old save aside, then the new one in.
        const fs::path old = Sibling(folder, oldSuffix);
        // A rename can't replace a folder that still has entries, so an earlier ".old" has to go
        // first.
        fs::remove_all(old, error);
        if (::rename(folder.c_str(), old.c_str()) != 0)
            Fail(fmt::format("cannot replace '{0}'", folder.filename().string()), errno);
        if (::rename(staging.c_str(), folder.c_str()) != 0)
        {
            // Saved before the rename that puts the old save back, since that call may change
            // errno.
            const int failure = errno;
            ::rename(old.c_str(), folder.c_str());
            Fail(fmt::format("cannot replace '{0}'", folder.filename().string()), failure);
        }
        guard.keep = true;
        fs::remove_all(old, error);
    }
    else
    {
        Fail(fmt::format("cannot replace '{0}'", folder.filename().string()), errno);
    }
    try
    {
        SyncFolder(folder.parent_path());
    }
    catch (const SaveWriteError& failure)
    {
        // The swap is done; only its durability across a power cut is in doubt.
        Log::Warning(failure.what());
    }
}

void SaveFolderWriter::ClearLeftovers(const fs::path& saveRoot)
{
    std::error_code error;
    std::vector<fs::path> entries;
    // The paths are gathered first because the loop below renames and removes entries of this same
    // folder.
    for (const fs::directory_entry& entry : fs::directory_iterator(saveRoot, error))
        entries.push_back(entry.path());
    for (const fs::path& path : entries)
    {
        const std::string name = path.filename().string();
        const auto endsWith = [&](std::string_view suffix) {
            // The strict comparison leaves out a name that is nothing but the suffix; otherwise
            // the save name derived below would be empty and stand for the root itself.
            return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
        };
        if (endsWith(stagingSuffix))
        {
            fs::remove_all(path, error);
        }
        else if (endsWith(oldSuffix))
        {
            // "SAVE3.old" belongs to "SAVE3". If that is missing, the commit stopped between its
            // two renames and the old folder gets its name back; if it exists, the old folder is
            // surplus.
            const fs::path save = saveRoot / name.substr(0, name.size() - std::strlen(oldSuffix));
            if (!fs::exists(save, error))
                fs::rename(path, save, error);
            else
                fs::remove_all(path, error);
        }
    }
}

void SaveFolderWriter::SetStageHook(StageHook hook) { StageHookSlot().Set(std::move(hook)); }

} // namespace km
