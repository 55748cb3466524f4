#pragma once

#include "engine/routine/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace km {

// Moves the game's own data folder (settings, bindings, saves, the imported
// classic data) to a new folder: checks the folder (resolved, outside and
// not holding the current one, writable by a new probe file), asks before
// overwriting, copies the current folder's files over frames, records the
// new folder (or the return to the default) and restarts. Nothing is
// recorded before the copy has finished. One move at a time; main thread.
class DataFolderMove
{
public:
    struct Listener
    {
        std::function<void(float percent, const std::string& status)> progress;
        // The move stopped to ask for all-files access or for overwriting.
        std::function<void()> needsAllFilesAccess;
        std::function<void(int32_t overwriteCount)> askOverwrite;
        std::function<void(const std::string& message)> failed;
        // Recorded; the restart follows.
        std::function<void(const std::string& targetPath)> moved;
        // The end of the move however it ended.
        std::function<void()> ended;
        std::function<void()> restart;
    };

    static constexpr const char* insideMessage = "Choose a folder outside the current data folder.";
    static constexpr const char* containsMessage = "Choose a folder that does not hold the current data folder.";

    // The move, catching its errors (they go to `failed`).
    static Routine ApplyDataPathChangeRoutine(std::string newPath, bool resetToDefault, bool overwriteConfirmed,
        std::shared_ptr<Listener> listener);
    // The move itself; its errors end it.
    static Routine ApplyDataPathChangeOperation(std::string newPath, bool resetToDefault, bool overwriteConfirmed,
        std::shared_ptr<Listener> listener);
    static bool Running();

    // The folders to copy: the current folder when it exists and is not the
    // target (the default folder's stale files stay out).
    static std::vector<std::string> GetDataPathMigrationSources(const std::string& currentPath,
        const std::string& targetPath);
    static int32_t CountExistingTargetFiles(const std::vector<std::string>& sourcePaths, const std::string& targetPath);
    static std::string GetRelativeDataPath(const std::string& rootPath, const std::string& path);
    static Routine CopyDirectoryContentsRoutine(std::vector<std::string> sourcePaths, std::string targetPath,
        std::shared_ptr<Listener> listener);
    // "This folder already contains 1 data file ..." / "3 data files".
    static std::string OverwriteQuestion(int32_t overwriteCount);
};

} // namespace km
