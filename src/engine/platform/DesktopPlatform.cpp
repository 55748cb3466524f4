/*
 * Answers platform requests through SDL, the game's Window and a path box. Display queries ask SDL
 * about the screen the window is on, while mode and vertical sync changes pass on to Window. A
 * pick looks at the command line before it opens a box, so its callback may run before the pick
 * call returns or in a later frame. Exporting copies a file, opening a folder starts a child
 * process, and both report failure by a false result and a log line.
 */
#include "engine/platform/DesktopPlatform.h"

#include "engine/CommandLine.h"
#include "engine/Log.h"
#include "engine/platform/PathBox.h"
#include "engine/platform/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace km {

namespace {

// SDL gives a negative index when it fails; that and a missing window both fall back to display 0,
// so the mode queries get a usable index.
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
    // True even without a callback: the pick counts as answered and no box opens. The path is
    // passed on unchecked.
    return true;
}

// The desktop's folder opener on PATH; empty when there is none.
std::filesystem::path FindFolderOpener()
{
#if defined(__APPLE__)
    const char* name = "open";
#else
    const char* name = "xdg-open";
#endif
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    while (!rest.empty())
    {
        // Takes one entry per round: "/usr/bin:/bin" gives "/usr/bin" and leaves "/bin"; the next
        // round finds no colon, takes the whole rest and leaves it empty, which ends the loop.
        const size_t colon = rest.find(':');
        const std::string_view entry = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        // An empty PATH entry traditionally means the working directory; skipping it keeps a
        // program lying there from being run.
        if (entry.empty())
            continue;
        const std::filesystem::path candidate = std::filesystem::path(entry) / name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

} // namespace

std::vector<Resolution> DesktopPlatform::resolutions()
{
    std::vector<Resolution> modes;
    const int display = DisplayIndex();
    // A negative count, SDL's sign of failure, skips the loop and gives an empty list. SDL may
    // list modes that differ only in pixel format, so repeats are possible here;
    // Platform::resolutions() sorts them out.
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
    // Asks for the desktop's own mode, which stays the same while a full-screen window has
    // switched the display to another.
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
    // The callback is only borrowed by the command line check, so it is still whole when it is
    // moved into the box.
    if (!AnswerFromCommandLine(callback))
        PathBox::Ask(PathBox::Kind::Folder, "Choose a folder", std::move(callback));
}

void DesktopPlatform::PickFile(const std::string& mimeType, PickCallback callback)
{
    // The MIME type is only shown in the title; it does not limit which file may be chosen.
    if (!AnswerFromCommandLine(callback))
        PathBox::Ask(PathBox::Kind::File, "Choose a file (" + mimeType + ")", std::move(callback));
}

void DesktopPlatform::ExportFile(const std::string& path, std::function<void(bool saved)> done)
{
    const std::string name = std::filesystem::path(path).filename().string();
    // The path and name are captured by value because the box usually answers long after this call
    // has returned.
    PathBox::Ask(PathBox::Kind::SaveFile, "Save " + name + " as", [path, name, done](std::optional<std::string> to) {
        bool saved = false;
        if (to)
        {
            namespace fs = std::filesystem;
            fs::path target(*to);
            std::error_code error;
            // With the name "save.zip", an answer that is an existing folder "/home/out" becomes
            // "/home/out/save.zip"; any other answer is taken as the full file name.
            if (fs::is_directory(target, error))
                target /= name;
            // An existing target is replaced. The error_code form reports a failure instead of
            // throwing out of the callback.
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

bool DesktopPlatform::OpenFolder(const std::filesystem::path& folder)
{
    const std::filesystem::path opener = FindFolderOpener();
    if (opener.empty())
    {
        Log::Message("No file browser to open the folder; it is " + folder.string());
        return false;
    }
    // The path goes as one argument to a fixed program: nothing in it is read as a command.
    std::string program = opener.string();
    // argv needs writable char pointers, so both paths are kept in local strings that live until
    // posix_spawn has returned.
    std::string argument = folder.string();
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawn returns the error number itself, hence strerror(failed) and not errno. It does
    // not search PATH, which is why the full program path was looked up first.
    const int failed = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (failed != 0)
    {
        Log::Warning("Cannot open the folder " + argument + ": " + std::strerror(failed));
        return false;
    }
    // The opener returns at once; it is waited for aside so that it leaves no zombie.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    // Only the start of the opener is known here; its exit status is dropped, so true does not
    // mean that a folder was shown.
    return true;
}

void DesktopPlatform::RequestRestart()
{
    Log::Warning("A restart is required: close Korvanmere and start it again for the change to take effect");
}

} // namespace km
