#pragma once

#include "engine/platform/PlatformBackend.h"

namespace km {

// The platform of a desktop with the game window open (SDL2). There is no
// system picker: a path box asks (PathBox), unless the command line gave
// --import PATH, which answers every pick. Orientation is only recorded, and
// a restart is left to the user, who is told it is required.
class DesktopPlatform final : public PlatformBackend
{
public:
    std::vector<Resolution> resolutions() override;
    Resolution currentResolution() override;
    void SetDisplayMode(int32_t width, int32_t height, FullScreenMode mode) override;
    void SetVSyncCount(int32_t count) override;
    void SetOrientation(ScreenOrientation) override {}
    void PickFolder(PickCallback callback) override;
    void PickFile(const std::string& mimeType, PickCallback callback) override;
    void ExportFile(const std::string& path, std::function<void(bool saved)> done) override;
    bool OpenUrl(const std::string& url) override;
    // Runs the desktop's folder opener ("xdg-open"; "open" on macOS, found
    // on PATH) with the folder as its only argument, never through a shell;
    // without an opener it logs where the folder is and gives false.
    bool OpenFolder(const std::filesystem::path& folder) override;
    void RequestRestart() override;
};

} // namespace km
