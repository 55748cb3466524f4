#pragma once

#include "engine/platform/PlatformBackend.h"

#include <deque>
#include <string>
#include <vector>

namespace km {

// The platform without a display: screen modes go to the headless screen,
// pickers answer from a script (then from --import, else cancelled), and
// everything asked is recorded for tests to read.
class HeadlessPlatform final : public PlatformBackend
{
public:
    struct DisplayModeRequest
    {
        int32_t width = 0;
        int32_t height = 0;
        FullScreenMode mode = FullScreenMode::Windowed;
        bool operator==(const DisplayModeRequest&) const = default;
    };

    // What resolutions() and currentResolution() answer.
    std::vector<Resolution> modes{{640, 480, 60}, {1280, 720, 60}, {1920, 1080, 60}};
    Resolution desktop{1920, 1080, 60};
    // Answers of the next folder and file picks, in order.
    std::deque<std::optional<std::string>> pickAnswers;
    // Whether the next exports are saved, in order (none left: not saved).
    std::deque<bool> exportAnswers;
    // Whether a browser opens URLs, and a file browser folders.
    bool urlsOpen = true;
    bool foldersOpen = true;

    // What was asked.
    std::vector<DisplayModeRequest> displayModes;
    std::vector<int32_t> vSyncCounts;
    std::vector<ScreenOrientation> orientations;
    int32_t folderPicks = 0;
    std::vector<std::string> filePicks; // MIME types
    std::vector<std::string> exports;
    std::vector<std::string> openedUrls;
    std::vector<std::filesystem::path> openedFolders;
    int32_t restarts = 0;

    std::vector<Resolution> resolutions() override { return modes; }
    Resolution currentResolution() override { return desktop; }
    void SetDisplayMode(int32_t width, int32_t height, FullScreenMode mode) override;
    void SetVSyncCount(int32_t count) override;
    void SetOrientation(ScreenOrientation orientation) override { orientations.push_back(orientation); }
    void PickFolder(PickCallback callback) override;
    void PickFile(const std::string& mimeType, PickCallback callback) override;
    void ExportFile(const std::string& path, std::function<void(bool saved)> done) override;
    bool OpenUrl(const std::string& url) override;
    bool OpenFolder(const std::filesystem::path& folder) override;
    void RequestRestart() override { ++restarts; }

private:
    std::optional<std::string> NextAnswer();
};

} // namespace km
