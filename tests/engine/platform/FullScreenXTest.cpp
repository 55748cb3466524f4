#include "../EngineTestBase.h"
#include "../WindowedRun.h"

#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace km {
namespace {

// An X server of the test's own: Xvfb with one screen and no window manager,
// so that nobody but the game moves or sizes its window.
class PrivateXServer
{
public:
    // The display name (":N"), or empty with the reason in `error`.
    std::string Start(int32_t width, int32_t height, std::string& error)
    {
        int fds[2];
        if (pipe(fds) != 0)
        {
            error = "no pipe";
            return {};
        }
        fcntl(fds[0], F_SETFD, FD_CLOEXEC); // only the writing end is the server's
        const std::string fd = std::to_string(fds[1]);
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        // -noreset: the server stays as it is when the game's first run closes its
        // last connection, so the next run does not meet it mid-reset.
        std::vector<std::string> args = {"Xvfb",      "-displayfd", fd,    "-screen",  "0",
                                         screen,      "-nolisten",  "tcp", "-noreset"};
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        const int spawned = posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, argv.data(), environ);
        close(fds[1]);
        if (spawned != 0)
        {
            close(fds[0]);
            pid_ = 0;
            error = "Xvfb is not installed (the xvfb package)";
            return {};
        }
        // Xvfb writes the number of the display it took once it listens.
        std::string number;
        pollfd wait{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&wait, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty())
        {
            error = "Xvfb did not start";
            return {};
        }
        return ":" + number;
    }

    ~PrivateXServer()
    {
        if (pid_ <= 0)
            return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }

private:
    pid_t pid_ = 0;
};

// What one frame saw: the screen's size, the game window's place and size
// ({x, y, width, height}) and the colours of the X screen's four corners, as
// the X server has them.
struct Seen
{
    std::pair<int32_t, int32_t> screen;
    std::array<int32_t, 4> window{};
    std::vector<unsigned long> corners;
};

Seen Look()
{
    Seen seen;
    seen.screen = {Screen::width(), Screen::height()};
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!Window::current() || !SDL_GetWindowWMInfo(Window::current()->sdlWindow(), &info) ||
        info.subsystem != SDL_SYSWM_X11)
        return seen;
    Display* display = info.info.x11.display;
    XWindowAttributes window{};
    XGetWindowAttributes(display, info.info.x11.window, &window);
    seen.window = {window.x, window.y, window.width, window.height};
    XWindowAttributes root{};
    XGetWindowAttributes(display, DefaultRootWindow(display), &root);
    for (const auto& [x, y] : {std::pair{0, 0}, {root.width - 1, 0}, {0, root.height - 1},
                               {root.width - 1, root.height - 1}})
    {
        XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
        seen.corners.push_back(image ? XGetPixel(image, 0, 0) & 0xffffff : 0);
        if (image)
            XDestroyImage(image);
    }
    return seen;
}

// Sets DISPLAY for its life.
class DisplayOverride
{
public:
    explicit DisplayOverride(const std::string& display)
    {
        if (const char* old = std::getenv("DISPLAY"))
            old_ = old;
        setenv("DISPLAY", display.c_str(), 1);
    }
    ~DisplayOverride()
    {
        if (old_)
            setenv("DISPLAY", old_->c_str(), 1);
        else
            unsetenv("DISPLAY");
    }

private:
    std::optional<std::string> old_;
};

class FullScreenXTest : public EngineTest
{
protected:
    // Starts the test's own X server of this size and points DISPLAY at it;
    // without one the test is skipped (outside CI) or fails.
    void UseOwnXServer(int32_t width, int32_t height)
    {
        std::string error;
        const std::string display = server_.Start(width, height, error);
        if (display.empty())
        {
            if (!std::getenv("CI"))
                GTEST_SKIP() << error;
            FAIL() << error;
        }
        displayOverride_.emplace(display);
    }

private:
    PrivateXServer server_;
    std::optional<DisplayOverride> displayOverride_;
};

// On an X server without a window manager a full-screen window covers the
// whole screen, and the game draws at the screen's size; back in a window
// it stands where it stood, at the asked size.
TEST_F(FullScreenXTest, AFullScreenWindowCoversAScreenWithoutAWindowManager)
{
    constexpr int32_t width = 640, height = 400;
    UseOwnXServer(width, height);
    if (IsSkipped() || HasFatalFailure())
        return;

    const unsigned long blue = 0x0000ff;
    for (FullScreenMode mode : {FullScreenMode::FullScreenWindow, FullScreenMode::ExclusiveFullScreen})
    {
        SCOPED_TRACE(mode == FullScreenMode::FullScreenWindow ? "full-screen window" : "exclusive full screen");
        Engine::Reset();
        struct Switcher : Component
        {
            FullScreenMode mode{};
            std::vector<Seen>* seen = nullptr;
            void Update() override
            {
                if (Time::frameCount() == 1)
                    Platform::SetResolution(width, height, mode);
                if (Time::frameCount() == 4)
                {
                    seen->push_back(Look()); // the frames before were drawn full screen
                    Platform::SetResolution(200, 150, FullScreenMode::Windowed);
                }
                if (Time::frameCount() == 7)
                    seen->push_back(Look());
            }
        };
        std::vector<Seen> seen;
        SceneManager::RegisterScene(0, [&] {
            auto* switcher = SceneObject::Create("s")->AddComponent<Switcher>();
            switcher->mode = mode;
            switcher->seen = &seen;
        });
        Engine::SetClearColor(Color(0.0f, 0.0f, 1.0f, 1.0f));
        const int32_t result = RunWindowed("SDL_VIDEODRIVER", "x11", 8);
        ASSERT_EQ(result, 0) << Engine::lastError();
        ASSERT_EQ(seen.size(), 2u);

        EXPECT_EQ(seen[0].screen, std::pair(width, height));
        EXPECT_EQ(seen[0].window, (std::array{0, 0, width, height}));
        EXPECT_EQ(seen[0].corners, std::vector<unsigned long>(4, blue)) << "the game's clear colour in every corner";
        EXPECT_EQ(seen[1].screen, std::pair(200, 150));
        // Back where the 64 x 48 window first stood, centred, at the asked size.
        EXPECT_EQ(seen[1].window, (std::array{(width - 64) / 2, (height - 48) / 2, 200, 150}));
    }
}

// The game's first window stands centred at its first size; a larger size
// that would reach past the bottom edge moves it up, and one as large as the
// screen moves it to the screen's corner.
TEST_F(FullScreenXTest, AWindowMadeLargerStaysInsideTheScreen)
{
    constexpr int32_t width = 640, height = 400;
    UseOwnXServer(width, height);
    if (IsSkipped() || HasFatalFailure())
        return;
    Engine::Reset();
    struct Resizer : Component
    {
        std::vector<Seen>* seen = nullptr;
        void Update() override
        {
            if (Time::frameCount() == 1)
                Platform::SetResolution(320, 300, FullScreenMode::Windowed);
            if (Time::frameCount() == 4)
            {
                seen->push_back(Look());
                Platform::SetResolution(width, height, FullScreenMode::Windowed);
            }
            if (Time::frameCount() == 7)
                seen->push_back(Look());
        }
    };
    std::vector<Seen> seen;
    SceneManager::RegisterScene(0, [&] { SceneObject::Create("r")->AddComponent<Resizer>()->seen = &seen; });
    ASSERT_EQ(RunWindowed("SDL_VIDEODRIVER", "x11", 8), 0) << Engine::lastError();
    ASSERT_EQ(seen.size(), 2u);
    // The 64 x 48 window stood at ((640 - 64) / 2, (400 - 48) / 2): 300 rows
    // from there would end at 476.
    EXPECT_EQ(seen[0].window, (std::array{(width - 64) / 2, height - 300, 320, 300}));
    EXPECT_EQ(seen[1].window, (std::array{0, 0, width, height}));
}

} // namespace
} // namespace km
