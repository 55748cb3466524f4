#include "engine/platform/Window.h"

#include "engine/Application.h"
#include "engine/gui/ImGuiLayer.h"
#include "engine/gui/SdlGuiEvents.h"
#include "engine/platform/Cursor.h"
#include "engine/input/Input.h"
#include "engine/render/gl/GLDevice.h"
#include "engine/render/Screen.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

namespace km {

namespace {

// The open window, if any, and the vertical-sync count windows use.
Window* currentWindow = nullptr;
int32_t currentVSyncCount = 1;
// Where the open window stood before it took the display's bounds for full
// screen; it goes back there in a window.
std::optional<std::pair<int, int>> windowedPosition;

// Gives a windowed window the bounds it is about to take full screen (the
// display's, or its origin and the given size): a window manager would move
// and size it on the full-screen request, but on an X server without one
// nobody does, and SDL would take the desktop's size for the window's while
// the window stays as it was. A full-screen window has those bounds already.
void CoverDisplay(SDL_Window* sdl, int32_t width, int32_t height)
{
    if (SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN)
        return;
    const int display = SDL_GetWindowDisplayIndex(sdl);
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0)
        return;
    std::pair<int, int> position;
    SDL_GetWindowPosition(sdl, &position.first, &position.second);
    windowedPosition = position;
    SDL_SetWindowPosition(sdl, bounds.x, bounds.y);
    SDL_SetWindowSize(sdl, width > 0 ? width : bounds.w, height > 0 ? height : bounds.h);
}

void ReturnToWindowedPosition(SDL_Window* sdl)
{
    if (!windowedPosition)
        return;
    SDL_SetWindowPosition(sdl, windowedPosition->first, windowedPosition->second);
    windowedPosition.reset();
}

// Moves a window that reaches past the usable area of its display back
// inside it, its frame included: a window made larger than it first stood
// (centred at its first size) would hang off the screen's edge. One larger
// than the area stands at its top-left corner.
void KeepInsideDisplay(SDL_Window* sdl)
{
    const int display = SDL_GetWindowDisplayIndex(sdl);
    SDL_Rect area{};
    if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &area) != 0)
        return;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(sdl, &top, &left, &bottom, &right) != 0)
        top = left = bottom = right = 0;
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(sdl, &x, &y);
    SDL_GetWindowSize(sdl, &width, &height);
    const int keptX = std::max(area.x + left, std::min(x, area.x + area.w - right - width));
    const int keptY = std::max(area.y + top, std::min(y, area.y + area.h - bottom - height));
    if (keptX != x || keptY != y)
        SDL_SetWindowPosition(sdl, keptX, keptY);
}

} // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, int32_t width, int32_t height, std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        error = std::string("No display available: ") + SDL_GetError();
        return nullptr;
    }
    // Without a display SDL falls back to drivers that show nothing; those
    // count only when asked for by name (SDL_VIDEODRIVER, as tests do).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(requested && driver == requested))
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        SDL_Quit();
        error = "No display available: neither an X11 nor a Wayland display was found (DISPLAY and WAYLAND_DISPLAY "
                "are not set or cannot be opened)";
        return nullptr;
    }
    // Controllers are optional; their absence is no error.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    std::unique_ptr<Window> window(new Window());
    window->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window->window_)
    {
        error = std::string("Cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_)
    {
        error = std::string("Cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_SetSwapInterval(currentVSyncCount);
    window->input_ = std::make_unique<SdlInput>(window->window_);
    try
    {
        // SDL's off-screen driver keeps the surface of the window's first
        // size whatever size the window takes later, so its framebuffer would
        // lack the rows and columns beyond that. Nothing is shown there
        // anyway: the screen becomes a framebuffer of the device's own,
        // sized to the window at every frame.
        const GLDevice::Screen screen = driver == "offscreen" ? GLDevice::Screen::Offscreen : GLDevice::Screen::Window;
        window->device_ = std::make_unique<GLDevice>(screen);
    }
    catch (const std::exception& e)
    {
        error = std::string("Cannot set up OpenGL rendering: ") + e.what();
        return nullptr;
    }
    Screen::SetSize(window->drawableWidth(), window->drawableHeight());
    currentWindow = window.get();
    Cursor::Apply();
    return window;
}

Window::~Window()
{
    if (currentWindow == this)
        Cursor::WindowClosing();
    if (currentWindow == this)
    {
        currentWindow = nullptr;
        windowedPosition.reset();
    }
    device_.reset();
    input_.reset();
    if (context_)
        SDL_GL_DeleteContext(context_);
    if (window_)
        SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    SDL_Quit();
}

Window* Window::current() { return currentWindow; }

int32_t Window::drawableWidth() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int32_t Window::drawableHeight() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void Window::SetDisplayMode(int32_t width, int32_t height, FullScreenMode mode)
{
    const bool fullScreen = mode == FullScreenMode::ExclusiveFullScreen || mode == FullScreenMode::FullScreenWindow;
    Window* window = currentWindow;
    if (!window)
    {
        Screen::SetSize(width, height);
        Screen::SetFullScreen(fullScreen);
        return;
    }
    SDL_Window* sdl = window->window_;
    switch (mode)
    {
    case FullScreenMode::ExclusiveFullScreen:
    {
        // The display mode nearest the asked size.
        SDL_DisplayMode wanted{};
        wanted.w = width;
        wanted.h = height;
        SDL_DisplayMode closest{};
        const int display = SDL_GetWindowDisplayIndex(sdl);
        if (SDL_GetClosestDisplayMode(display < 0 ? 0 : display, &wanted, &closest))
        {
            SDL_SetWindowDisplayMode(sdl, &closest);
            CoverDisplay(sdl, closest.w, closest.h);
        }
        else
            CoverDisplay(sdl, 0, 0);
        SDL_SetWindowFullscreen(sdl, SDL_WINDOW_FULLSCREEN);
        break;
    }
    case FullScreenMode::FullScreenWindow:
        CoverDisplay(sdl, 0, 0);
        SDL_SetWindowFullscreen(sdl, SDL_WINDOW_FULLSCREEN_DESKTOP);
        break;
    case FullScreenMode::MaximizedWindow:
        SDL_SetWindowFullscreen(sdl, 0);
        ReturnToWindowedPosition(sdl);
        SDL_SetWindowSize(sdl, width, height);
        SDL_MaximizeWindow(sdl);
        break;
    case FullScreenMode::Windowed:
        SDL_SetWindowFullscreen(sdl, 0);
        SDL_RestoreWindow(sdl);
        ReturnToWindowedPosition(sdl);
        SDL_SetWindowSize(sdl, width, height);
        KeepInsideDisplay(sdl);
        break;
    }
    Screen::SetSize(window->drawableWidth(), window->drawableHeight());
    Screen::SetFullScreen(fullScreen);
}

void Window::SetVSyncCount(int32_t count)
{
    currentVSyncCount = count < 0 ? 0 : count;
    if (currentWindow)
        SDL_GL_SetSwapInterval(currentVSyncCount);
}

int32_t Window::vSyncCount() { return currentVSyncCount; }

void Window::PumpEvents()
{
    input_->ApplyState();
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        ImGuiLayer::ProcessEvent(event);
        SdlGuiEvents::Post(event);
        if (input_->Handle(event))
            continue;
        if (event.type == SDL_QUIT)
            Application::Quit();
        else if (event.type == SDL_WINDOWEVENT)
        {
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                Screen::SetSize(drawableWidth(), drawableHeight());
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                Application::SetFocused(true);
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            {
                Application::SetFocused(false);
                Input::ReleaseAll();
            }
        }
    }
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

} // namespace km
