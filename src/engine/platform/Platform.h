#pragma once

#include "engine/Event.h"
#include "engine/platform/PlatformBackend.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace km {

// Platform services behind one front: screen modes, vertical sync, the
// quality preset, the orientation, file and folder pickers, opening a web
// page, a restart request and end-of-frame screenshots. On a desktop they go
// to SDL2 (pickers ask for a path in a box, or take --import PATH); headless
// they go to HeadlessPlatform, which tests script. Main thread only.
class Platform
{
public:
    static constexpr int32_t MaxQualityLevel = 5;

    // The backend in use: the one set, else the desktop's while a window is
    // open, else the headless one.
    static PlatformBackend& backend();
    // Replaces the backend (tests); nullptr goes back to the default.
    static void SetBackend(std::unique_ptr<PlatformBackend> backend);

    // Full-screen resolutions, sorted by width, height and refresh rate, each once.
    static std::vector<Resolution> resolutions();
    static Resolution currentResolution();
    // Size and screen mode of the game window (headless: of the screen).
    static void SetResolution(int32_t width, int32_t height, FullScreenMode mode);
    static FullScreenMode fullScreenMode();
    // 0 off, 1 every refresh, 2 every second refresh (clamped to 0..2).
    static void SetVSyncCount(int32_t count);
    static int32_t vSyncCount();
    // The renderer's quality preset 0..5 (clamped); qualityLevelChanged is
    // raised when it changes.
    static int32_t qualityLevel();
    static void SetQualityLevel(int32_t level);
    static Event<int32_t>& qualityLevelChanged();
    // Recorded on desktops, whose screens do not turn.
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation orientation);

    static void PickFolder(PlatformBackend::PickCallback callback);
    // `mimeType` like "application/zip" or "image/*".
    static void PickFile(const std::string& mimeType, PlatformBackend::PickCallback callback);
    static void ExportFile(const std::string& path, std::function<void(bool saved)> done);
    // Web and mail addresses only (http, https, mailto); false for others
    // and when no browser could be asked.
    static bool OpenUrl(const std::string& url);
    static bool IsOpenableUrl(const std::string& url);
    // Shows a folder in the platform's file browser. Only an existing folder
    // inside `root` is opened, both resolved first so that neither ".." nor
    // a link leads out; false when refused (logged) or when no file browser
    // could be asked.
    static bool OpenFolder(const std::filesystem::path& folder, const std::filesystem::path& root);
    // Desktops cannot restart the game themselves: they say a restart is required.
    static void RequestRestart();
    static bool restartRequested();

    // Writes the finished screen of this frame as a JPEG file (top row
    // first, as JPEG files are) at the end of the frame, through a temporary
    // file; `done` gets whether it was written and why not.
    using ScreenshotCallback = std::function<void(bool written, const std::string& error)>;
    static void CaptureScreenshot(const std::filesystem::path& path, int32_t quality = 75, ScreenshotCallback done = {});

    // Back to start-up state (used between tests).
    static void Reset();
};

} // namespace km
