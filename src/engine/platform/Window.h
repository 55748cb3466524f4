#pragma once

#include "engine/platform/SdlInput.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace km {

class GLRenderer;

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
    GLRenderer& renderer() { return *renderer_; }
    int32_t drawableWidth() const;
    int32_t drawableHeight() const;

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<GLRenderer> renderer_;
    std::unique_ptr<SdlInput> input_;
};

} // namespace km
