/*
 * Records platform requests in public members and answers them at once from queues and flags that
 * the caller fills beforehand.
 */
#include "engine/platform/HeadlessPlatform.h"

#include "engine/CommandLine.h"
#include "engine/platform/Window.h"

namespace km {

void HeadlessPlatform::SetDisplayMode(int32_t width, int32_t height, FullScreenMode mode)
{
    displayModes.push_back({width, height, mode});
    Window::SetDisplayMode(width, height, mode); // without a window: the screen's size
}

void HeadlessPlatform::SetVSyncCount(int32_t count)
{
    vSyncCounts.push_back(count);
    Window::SetVSyncCount(count);
}

std::optional<std::string> HeadlessPlatform::NextAnswer()
{
    // Past the script, a scripted run's --import path answers every pick.
    if (pickAnswers.empty())
    {
        const std::string& path = CommandLine::Current().importPath;
        return path.empty() ? std::nullopt : std::optional<std::string>(path);
    }
    // A scripted nullopt is a cancelled pick and is used up like a path: {"/a", nullopt} gives
    // "/a", then a cancel, then whatever --import says.
    std::optional<std::string> answer = std::move(pickAnswers.front());
    pickAnswers.pop_front();
    return answer;
}

void HeadlessPlatform::PickFolder(PickCallback callback)
{
    // Counted before the callback runs, so the callback already sees it. Without a callback no
    // scripted answer is used up.
    ++folderPicks;
    if (callback)
        callback(NextAnswer());
}

void HeadlessPlatform::PickFile(const std::string& mimeType, PickCallback callback)
{
    filePicks.push_back(mimeType);
    if (callback)
        callback(NextAnswer());
}

void HeadlessPlatform::ExportFile(const std::string& path, std::function<void(bool saved)> done)
{
    exports.push_back(path);
    bool saved = false;
    // Unlike a pick, an export uses up its answer even when there is no callback to tell.
    if (!exportAnswers.empty())
    {
        saved = exportAnswers.front();
        exportAnswers.pop_front();
    }
    if (done)
        done(saved);
}

bool HeadlessPlatform::OpenUrl(const std::string& url)
{
    openedUrls.push_back(url);
    // The request is recorded even when the flag makes it fail.
    return urlsOpen;
}

bool HeadlessPlatform::OpenFolder(const std::filesystem::path& folder)
{
    openedFolders.push_back(folder);
    return foldersOpen;
}

} // namespace km
