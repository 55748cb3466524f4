#pragma once

#include "engine/platform/FullScreenMode.h"
#include "engine/platform/SdlInput.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace km {

class GLDevice;

// The game window: an SDL2 window with an OpenGL 3.3 core context. It feeds
// the platform's events to Input, Screen and Application.
class Window
{
public:
    // Opens the window; returns nullptr with the reason in `error` when there
    // is no display or no suitable OpenGL.
    static std::unique_ptr<Window> Open(const std::string& title, int32_t width, int32_t height, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Passes the events since the last call to Input (and a close request to Application::Quit).
    void PumpEvents();
    // Shows the finished frame.
    void Present();
    // The open window, or nullptr.
    static Window* current();
    SDL_Window* sdlWindow() const { return window_; }
    void* glContext() const { return context_; }
    // The graphics device drawing into the window.
    GLDevice& device() { return *device_; }
    int32_t drawableWidth() const;
    int32_t drawableHeight() const;

    // Gives the open window this size and screen mode (a full-screen window
    // takes the desktop's size; a window is moved inside the display when
    // its new size reaches past an edge). Without a window (headless) the
    // screen takes the size and the full-screen flag.
    static void SetDisplayMode(int32_t width, int32_t height, FullScreenMode mode);
    // Vertical sync: 0 off, 1 every refresh, 2 every second refresh. Applies
    // to the open window and to windows opened later.
    static void SetVSyncCount(int32_t count);
    static int32_t vSyncCount();

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<GLDevice> device_;
    std::unique_ptr<SdlInput> input_;
};

} // namespace km
