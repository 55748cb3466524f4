#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

namespace km {

// Raised when a save folder cannot be written whole; the message says why
// ("No space left on device", "Permission denied" ...). The old folder is
// then as it was.
class SaveWriteError : public std::runtime_error
{
public:
    SaveWriteError(const std::string& message, bool accessDenied)
        : std::runtime_error(message), accessDenied(accessDenied)
    {
    }
    // The system refused the write (EACCES, EPERM, a read-only file system).
    bool AccessDenied() const { return accessDenied; }

private:
    bool accessDenied;
};

// Writes one save folder whole or not at all. The files go into a staging
// folder beside the save ("SAVE3.saving"), together with the old folder's
// files that this save does not write or remove (a kept "bio.txt", files of
// others); every file and the staging folder are synced, then the staging
// folder and the save swap places in one step (renameat2 with
// RENAME_EXCHANGE; where the file system lacks it, two renames through
// "SAVE3.old", which ClearLeftovers can finish). A crash or failure at any
// moment leaves the old save or the new one, never a mixture. Neither
// staging name is a listed save folder. Main thread or one worker at a time
// per folder.
class SaveFolderWriter
{
public:
    static constexpr const char* stagingSuffix = ".saving";
    static constexpr const char* oldSuffix = ".old";

    // Stages at which a test hook may make a commit fail.
    enum class Stage
    {
        FilesStaged, // every file is in the staging folder, synced
        BeforeSwap,  // just before the staging folder replaces the save
    };
    using StageHook = std::function<void(Stage stage)>;

    explicit SaveFolderWriter(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return folder; }
    // Writes the file with these bytes; `fileName` is a bare file name
    // (std::invalid_argument otherwise).
    void Add(const std::string& fileName, std::string bytes);
    // Writes the file only when the old folder has none.
    void AddIfAbsent(const std::string& fileName, std::string bytes);
    // Leaves the file out of the new folder.
    void Remove(const std::string& fileName);

    // Writes the folder; throws SaveWriteError, the old folder untouched
    // and the staging folder removed.
    void Commit();

    // Clears what an interrupted commit left in the save root: staging
    // folders are removed; an ".old" folder whose save is missing becomes
    // the save again, else it is removed.
    static void ClearLeftovers(const std::filesystem::path& saveRoot);

    // Installs a stage hook for tests; an empty hook removes it.
    static void SetStageHook(StageHook hook);

private:
    std::filesystem::path folder;
    std::map<std::string, std::string> files;
    std::map<std::string, std::string> filesIfAbsent;
    std::set<std::string> removed;
};

} // namespace km
