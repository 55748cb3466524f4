/*
 * Gives the game one static front for screen, picker, browser and screenshot services. Platform
 * requests go to a backend chosen anew at each call, after values are clamped and unsuitable
 * addresses or folders refused. The screen mode, quality level, orientation and restart flag are
 * kept here, so they read back the same whichever backend is in use. Screenshots pass the backend
 * by: Graphics supplies the image at the end of the frame, and it is encoded and written from
 * there.
 */
#include "engine/platform/Platform.h"

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/render/Image.h"

#include <algorithm>
#include <cctype>

namespace km {

namespace {

// Both built-in backends exist side by side for the whole run, so what the headless one recorded
// is still there after a window has opened and closed.
struct PlatformState
{
    std::unique_ptr<PlatformBackend> set;
    DesktopPlatform desktop;
    HeadlessPlatform headless;
    FullScreenMode mode = FullScreenMode::Windowed;
    int32_t qualityLevel = Platform::MaxQualityLevel;
    Event<int32_t> qualityLevelChanged;
    ScreenOrientation orientation = ScreenOrientation::Any;
    bool restartRequested = false;
};

PlatformState& State()
{
    static PlatformState state;
    return state;
}

} // namespace

PlatformBackend& Platform::backend()
{
    PlatformState& s = State();
    if (s.set)
        return *s.set;
    // Checked on every call: opening or closing the window switches the backend without any
    // further step.
    if (Window::current())
        return s.desktop;
    return s.headless;
}

void Platform::SetBackend(std::unique_ptr<PlatformBackend> backend) { State().set = std::move(backend); }

std::vector<Resolution> Platform::resolutions() { return Resolution::SortedDistinct(backend().resolutions()); }
Resolution Platform::currentResolution() { return backend().currentResolution(); }

void Platform::SetResolution(int32_t width, int32_t height, FullScreenMode mode)
{
    backend().SetDisplayMode(width, height, mode);
    // Records the mode that was asked for; the backend gives no result that could say otherwise.
    State().mode = mode;
}

FullScreenMode Platform::fullScreenMode() { return State().mode; }

void Platform::SetVSyncCount(int32_t count) { backend().SetVSyncCount(std::clamp(count, 0, 2)); }
// Read back from Window, not from the state here, so a set backend that does not pass the count on
// leaves this value as it was.
int32_t Platform::vSyncCount() { return Window::vSyncCount(); }

int32_t Platform::qualityLevel() { return State().qualityLevel; }

void Platform::SetQualityLevel(int32_t level)
{
    PlatformState& s = State();
    level = std::clamp(level, 0, MaxQualityLevel);
    // Compared after clamping: at level 5, a request for 9 becomes 5 and raises nothing.
    if (level == s.qualityLevel)
        return;
    // Stored before the event is raised, so a handler that reads qualityLevel() sees the new
    // value.
    s.qualityLevel = level;
    s.qualityLevelChanged.Raise(level);
}

Event<int32_t>& Platform::qualityLevelChanged() { return State().qualityLevelChanged; }

ScreenOrientation Platform::orientation() { return State().orientation; }

void Platform::SetOrientation(ScreenOrientation orientation)
{
    State().orientation = orientation;
    backend().SetOrientation(orientation);
}

void Platform::PickFolder(PlatformBackend::PickCallback callback) { backend().PickFolder(std::move(callback)); }

void Platform::PickFile(const std::string& mimeType, PlatformBackend::PickCallback callback)
{
    backend().PickFile(mimeType, std::move(callback));
}

void Platform::ExportFile(const std::string& path, std::function<void(bool saved)> done)
{
    backend().ExportFile(path, std::move(done));
}

bool Platform::IsOpenableUrl(const std::string& url)
{
    const size_t colon = url.find(':');
    if (colon == std::string::npos)
        return false;
    std::string scheme = url.substr(0, colon);
    // The unsigned char matters: tolower is undefined for the negative values a plain char can
    // hold.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string rest = url.substr(colon + 1);
    if (scheme == "mailto")
        return !rest.empty();
    return (scheme == "http" || scheme == "https") && rest.size() > 2 && rest.starts_with("//");
}

bool Platform::OpenUrl(const std::string& url)
{
    // A web page or a mail, never a local file or another program's scheme.
    if (!IsOpenableUrl(url))
        return false;
    return backend().OpenUrl(url);
}

bool Platform::OpenFolder(const std::filesystem::path& folder, const std::filesystem::path& root)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // canonical follows links, removes ".." and needs the path to exist. The root gets its own
    // error code because the is_directory check below overwrites this one.
    const fs::path resolved = fs::canonical(folder, error);
    std::error_code rootError;
    const fs::path resolvedRoot = fs::canonical(root, rootError);
    const auto refuse = [&](const std::string& why) {
        Log::Warning("Not opening the folder " + folder.string() + ": " + why);
        return false;
    };
    if (folder.empty() || error || !fs::is_directory(resolved, error))
        return refuse("it is not a folder");
    if (root.empty() || rootError)
        return refuse("there is no folder it may be in");
    // Strictly inside: the root itself is not one of the folders listed in it.
    const auto [end, inside] = std::mismatch(resolvedRoot.begin(), resolvedRoot.end(), resolved.begin(), resolved.end());
    // Whole path components are compared. For the root "/data/mods", "/data/mods/a" passes with
    // "a" left over, "/data/mods" has nothing left over and is refused, and "/data/mods2" already
    // differs at its last component.
    if (end != resolvedRoot.end() || inside == resolved.end())
        return refuse("it is outside " + root.string());
    // The resolved path is handed on, the same one that was checked, and not the caller's spelling
    // of it.
    return backend().OpenFolder(resolved);
}

void Platform::RequestRestart()
{
    // Stays set until Reset, whatever the backend does with the request.
    State().restartRequested = true;
    backend().RequestRestart();
}

bool Platform::restartRequested() { return State().restartRequested; }

void Platform::CaptureScreenshot(const std::filesystem::path& path, int32_t quality, ScreenshotCallback done)
{
    // Everything is captured by value because the lambda runs at the end of the frame, when this
    // call has returned.
    Graphics::CaptureEndOfFrame([path, quality, done](const Image& image) {
        std::string error;
        bool written = false;
        // An image without pixels is not encoded and nothing is written; the callback still hears
        // why.
        if (image.width <= 0 || image.height <= 0)
            error = "the screen has no pixels";
        else
        {
            const std::vector<uint8_t> jpeg = Image::EncodeJpeg(image.width, image.height, image.pixels, quality);
            written = AtomicFile::TryWrite(path, jpeg, error);
        }
        if (done)
            done(written, error);
    });
}

void Platform::Reset()
{
    PlatformState& s = State();
    s.set.reset();
    // A fresh backend brings back the default modes and flags and drops scripted answers and
    // records left by an earlier test.
    s.headless = HeadlessPlatform();
    s.mode = FullScreenMode::Windowed;
    // Set directly and not through SetQualityLevel, so no handler is told of the change.
    s.qualityLevel = MaxQualityLevel;
    s.qualityLevelChanged.Clear();
    s.orientation = ScreenOrientation::Any;
    s.restartRequested = false;
}

} // namespace km
