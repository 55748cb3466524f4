#include "engine/platform/DesktopPlatform.h"

#include "engine/CommandLine.h"
#include "engine/Log.h"
#include "engine/platform/PathBox.h"
#include "engine/platform/Window.h"

#include <SDL.h>

#include <filesystem>

namespace km {

namespace {

int DisplayIndex()
{
    Window* window = Window::current();
    const int index = window ? SDL_GetWindowDisplayIndex(window->sdlWindow()) : 0;
    return index < 0 ? 0 : index;
}

// --import PATH answers every pick of a scripted run.
bool AnswerFromCommandLine(const PlatformBackend::PickCallback& callback)
{
    const std::string& path = CommandLine::Current().importPath;
    if (path.empty())
        return false;
    if (callback)
        callback(path);
    return true;
}

} // namespace

std::vector<Resolution> DesktopPlatform::resolutions()
{
    std::vector<Resolution> modes;
    const int display = DisplayIndex();
    const int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i)
    {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(display, i, &mode) == 0)
            modes.push_back({mode.w, mode.h, mode.refresh_rate});
    }
    return modes;
}

Resolution DesktopPlatform::currentResolution()
{
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(DisplayIndex(), &mode) != 0)
        return {};
    return {mode.w, mode.h, mode.refresh_rate};
}

void DesktopPlatform::SetDisplayMode(int32_t width, int32_t height, FullScreenMode mode)
{
    Window::SetDisplayMode(width, height, mode);
}

void DesktopPlatform::SetVSyncCount(int32_t count) { Window::SetVSyncCount(count); }

void DesktopPlatform::PickFolder(PickCallback callback)
{
    if (!AnswerFromCommandLine(callback))
        PathBox::Ask(PathBox::Kind::Folder, "Choose a folder", std::move(callback));
}

void DesktopPlatform::PickFile(const std::string& mimeType, PickCallback callback)
{
    if (!AnswerFromCommandLine(callback))
        PathBox::Ask(PathBox::Kind::File, "Choose a file (" + mimeType + ")", std::move(callback));
}

void DesktopPlatform::ExportFile(const std::string& path, std::function<void(bool saved)> done)
{
    const std::string name = std::filesystem::path(path).filename().string();
    PathBox::Ask(PathBox::Kind::SaveFile, "Save " + name + " as", [path, name, done](std::optional<std::string> to) {
        bool saved = false;
        if (to)
        {
            namespace fs = std::filesystem;
            fs::path target(*to);
            std::error_code error;
            if (fs::is_directory(target, error))
                target /= name;
            saved = fs::copy_file(path, target, fs::copy_options::overwrite_existing, error);
            if (!saved)
                Log::Error("Cannot save " + path + " as " + target.string() + ": " + error.message());
        }
        if (done)
            done(saved);
    });
}

bool DesktopPlatform::OpenUrl(const std::string& url)
{
    if (SDL_OpenURL(url.c_str()) == 0)
        return true;
    Log::Warning("Cannot open " + url + ": " + SDL_GetError());
    return false;
}

void DesktopPlatform::RequestRestart()
{
    Log::Warning("A restart is required: close Korvanmere and start it again for the change to take effect");
}

} // namespace km
