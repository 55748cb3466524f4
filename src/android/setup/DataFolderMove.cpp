/*
 * Moves the data folder by copying its files to the new place and then switching the stored path;
 * the source files are left where they are. ApplyDataPathChangeRoutine is the outer layer: it
 * holds the running flag, steps the operation and turns exceptions into the failed callback. The
 * operation does its checks before copying, and it can end early with a request for file access or
 * for consent to overwrite, after which a new call has to be made. The path is switched only after
 * the copy has finished, so an error before that leaves the current setting in force.
 */
#include "android/setup/DataFolderMove.h"

#include "classic_data/files/TextCase.h"
#include "core/app/AndroidUtils.h"
#include "core/app/KorvanmereCoreApplication.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/routine/NextFrame.h"
#include "engine/routine/WaitForSecondsRealtime.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace km {
namespace {

bool running = false;

std::string Resolved(const std::string& path)
{
    std::error_code error;
    // Resolves links in the part of the path that exists and normalizes the rest, so a target
    // folder that hasn't been created yet works too.
    fs::path full = fs::weakly_canonical(fs::absolute(path), error);
    if (error)
        full = fs::absolute(path).lexically_normal();
    std::string text = full.string();
    // Trailing separators would make equal folders compare as different. The length test keeps a
    // bare "/" intact.
    while (text.size() > 1 && (text.back() == '/' || text.back() == '\\'))
        text.pop_back();
    return text;
}

// Compares text only, so both paths should have gone through Resolved first.
bool SamePath(const std::string& a, const std::string& b)
{
    return TextCase::EqualsIgnoreCase(a, b);
}

// Writes and removes a new, uniquely named file: the folder can be written.
void ProbeWritable(const fs::path& folder)
{
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const fs::path probe = folder / fmt::format(".kmc_write_test-{:x}", static_cast<uint64_t>(stamp));
    // The "x" makes the open fail if the name already exists, so the probe can't overwrite a file
    // of the user's.
    std::FILE* file = std::fopen(probe.c_str(), "wx");
    if (!file)
        throw std::runtime_error("Cannot write into " + folder.string());
    const bool written = std::fputs("ok", file) >= 0;
    std::fclose(file);
    std::error_code error;
    fs::remove(probe, error);
    // Tested only after closing and removing the file, so that a failed write doesn't leave the
    // probe behind.
    if (!written)
        throw std::runtime_error("Cannot write into " + folder.string());
}

struct RunningGuard
{
    std::shared_ptr<DataFolderMove::Listener> listener;
    ~RunningGuard()
    {
        // Cleared before the callback, so a listener may start another move from ended.
        running = false;
        if (listener && listener->ended)
            listener->ended();
    }
};

} // namespace

bool DataFolderMove::Running()
{
    return running;
}

// Gives one folder or none. The list is empty when the current folder is missing or is the target
// itself; the move then copies nothing but still switches the path. The target must already be
// resolved.
std::vector<std::string> DataFolderMove::GetDataPathMigrationSources(const std::string& currentPath,
    const std::string& targetPath)
{
    std::vector<std::string> sources;
    std::error_code error;
    if (!currentPath.empty() && fs::is_directory(currentPath, error) && !SamePath(Resolved(currentPath), targetPath))
        sources.push_back(Resolved(currentPath));
    return sources;
}

// Cuts text without checking the prefix, so the path has to lie under the root. "/a/b/" and
// "/a/b/c/d.txt" give "c/d.txt", and the root itself gives an empty string.
std::string DataFolderMove::GetRelativeDataPath(const std::string& rootPath, const std::string& path)
{
    std::string root = rootPath;
    while (!root.empty() && (root.back() == '/' || root.back() == '\\'))
        root.pop_back();
    root += '/';
    return path.size() > root.size() ? path.substr(root.size()) : std::string();
}

// Counts the source files whose relative path is already taken in the target. Other files in the
// target don't count, since the copy won't touch them.
int32_t DataFolderMove::CountExistingTargetFiles(const std::vector<std::string>& sourcePaths, const std::string& targetPath)
{
    int32_t count = 0;
    std::error_code error;
    for (const std::string& source : sourcePaths)
        for (fs::recursive_directory_iterator it(source, error), end; !error && it != end; it.increment(error))
            if (it->is_regular_file(error) && fs::exists(fs::path(targetPath) / GetRelativeDataPath(source, it->path().string())))
                ++count;
    return count;
}

std::string DataFolderMove::OverwriteQuestion(int32_t overwriteCount)
{
    return fmt::format("This folder already contains {0} data file{1} that will be overwritten. Continue?",
        overwriteCount, overwriteCount == 1 ? "" : "s");
}

Routine DataFolderMove::CopyDirectoryContentsRoutine(std::vector<std::string> sourcePaths, std::string targetPath,
    std::shared_ptr<Listener> listener)
{
    // Each file keeps its source folder, because its relative path is cut from that folder.
    std::vector<std::pair<std::string, fs::path>> files; // source folder, file
    for (const std::string& source : sourcePaths)
    {
        if (!fs::is_directory(source))
            continue;
        for (const auto& item : fs::recursive_directory_iterator(source))
        {
            const fs::path relative = GetRelativeDataPath(source, item.path().string());
            // Folders are created during the walk, so empty ones arrive as well.
            if (item.is_directory())
                fs::create_directories(fs::path(targetPath) / relative);
            else if (item.is_regular_file())
                files.emplace_back(source, item.path());
        }
        co_await NextFrame();
    }
    for (size_t i = 0; i < files.size(); ++i)
    {
        const fs::path target = fs::path(targetPath) / GetRelativeDataPath(files[i].first, files[i].second.string());
        fs::create_directories(target.parent_path());
        fs::copy_file(files[i].second, target, fs::copy_options::overwrite_existing);
        // Copying covers 10 to 95 percent: four files give 31.25, 52.5, 73.75 and 95. The last
        // step to 100 belongs to the restart.
        if (listener->progress)
            listener->progress(static_cast<float>(i + 1) * 85.0f / static_cast<float>(files.size()) + 10.0f,
                "Copying data...");
        // Yields after the first file and then after each tenth further one, so long copies let
        // frames through without waiting a frame per file.
        if (i % 10 == 0)
            co_await NextFrame();
    }
}

Routine DataFolderMove::ApplyDataPathChangeOperation(std::string newPath, bool resetToDefault, bool overwriteConfirmed,
    std::shared_ptr<Listener> listener)
{
    auto progress = [&listener](float percent, const char* status) {
        if (listener->progress)
            listener->progress(percent, status);
    };
    const std::string currentPath = Resolved(KorvanmereCoreApplication::PersistentDataPath().string());
    const std::string targetPath = Resolved(newPath);
    co_await NextFrame();

    // A reset to the default folder skips the access request.
    if (!resetToDefault && AndroidUtils::RequiresAllFilesAccess(targetPath) && !AndroidUtils::HasAllFilesAccess())
    {
        if (listener->needsAllFilesAccess)
            listener->needsAllFilesAccess();
        co_return;
    }
    // Neither inside the current folder nor holding it (the same folder is fine).
    if (!SamePath(currentPath, targetPath))
    {
        // With one folder inside the other, the copy could walk into folders it is creating
        // itself.
        if (AndroidUtils::IsPathInside(currentPath, targetPath))
            throw std::runtime_error(insideMessage);
        if (AndroidUtils::IsPathInside(targetPath, currentPath))
            throw std::runtime_error(containsMessage);
    }
    fs::create_directories(targetPath);
    ProbeWritable(targetPath);
    const std::vector<std::string> sources = GetDataPathMigrationSources(currentPath, targetPath);
    progress(5, "Checking files...");
    co_await NextFrame();

    const int32_t overwriteCount = CountExistingTargetFiles(sources, targetPath);
    // Nothing has been copied at this point. The caller starts again with overwriteConfirmed set,
    // and the checks and the count are then repeated.
    if (overwriteCount >= 1 && !overwriteConfirmed)
    {
        if (listener->askOverwrite)
            listener->askOverwrite(overwriteCount);
        co_return;
    }
    progress(10, "Copying data...");
    co_await NextFrame();

    // Stepped by hand, so a copy error is thrown out of this routine before the path below is
    // switched.
    Routine copy = CopyDirectoryContentsRoutine(sources, targetPath, listener);
    while (copy.Step())
        co_await copy.Waiting();

    if (resetToDefault)
        KorvanmereCoreApplication::ResetCustomPersistentDataPath();
    else
        KorvanmereCoreApplication::SetCustomPersistentDataPath(targetPath);
    Log::Message(fmt::format("Moved the data folder to {}", targetPath));
    if (listener->moved)
        listener->moved(targetPath);
    progress(100, "Restarting...");
    // Gives the last status time to be seen before the restart.
    co_await WaitForSecondsRealtime(0.2f);
    if (listener->restart)
        listener->restart();
}

Routine DataFolderMove::ApplyDataPathChangeRoutine(std::string newPath, bool resetToDefault, bool overwriteConfirmed,
    std::shared_ptr<Listener> listener)
{
    if (running)
        co_return; // a second change while one runs is ignored
    running = true;
    // Created after the test above, so an ignored call neither clears the flag nor raises ended.
    RunningGuard guard{listener};
    Routine operation = ApplyDataPathChangeOperation(newPath, resetToDefault, overwriteConfirmed, listener);
    std::string failure;
    try
    {
        while (operation.Step())
            co_await operation.Waiting();
    }
    catch (const std::exception& e)
    {
        failure = e.what();
    }
    // Reported while the guard still exists, so failed comes before ended and Running() is still
    // true during it.
    if (!failure.empty() && listener->failed)
        listener->failed(failure);
}

} // namespace km
