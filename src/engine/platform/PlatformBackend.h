#pragma once

#include "engine/platform/FullScreenMode.h"
#include "engine/platform/Resolution.h"
#include "engine/platform/ScreenOrientation.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace km {

// What the platform does for Platform: one implementation for desktops
// (SDL2), one for headless runs and tests.
class PlatformBackend
{
public:
    // The picked path, or none when the user cancelled.
    using PickCallback = std::function<void(std::optional<std::string> path)>;

    virtual ~PlatformBackend() = default;

    // The display's full-screen modes, in any order.
    virtual std::vector<Resolution> resolutions() = 0;
    // The desktop's mode.
    virtual Resolution currentResolution() = 0;
    virtual void SetDisplayMode(int32_t width, int32_t height, FullScreenMode mode) = 0;
    virtual void SetVSyncCount(int32_t count) = 0;
    virtual void SetOrientation(ScreenOrientation orientation) = 0;
    // Each answers through the callback once, later or at once.
    virtual void PickFolder(PickCallback callback) = 0;
    virtual void PickFile(const std::string& mimeType, PickCallback callback) = 0;
    // Offers the file to be saved where the user chooses; `done(true)` once saved.
    virtual void ExportFile(const std::string& path, std::function<void(bool saved)> done) = 0;
    virtual bool OpenUrl(const std::string& url) = 0;
    // Shows an existing folder (an absolute path, already checked) in the
    // file browser; false when none could be asked.
    virtual bool OpenFolder(const std::filesystem::path& folder) = 0;
    virtual void RequestRestart() = 0;
};

} // namespace km
