#pragma once

#include "core/settings/FullScreenMode.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace km {

// What the settings know of the screen: the display the game is shown on
// (when there is one) and the operation that applies a resolution; the
// program installs both (StartupScreen) and tests replace them.
class ScreenInfo
{
public:
    struct Size
    {
        int32_t width = 0;
        int32_t height = 0;
    };

    // The display: in the mobile profile the window, which stands for it;
    // elsewhere what the installed handler answers (the program's: the
    // platform's display while a window is open); none headless, where
    // there is no display to fit a window into.
    using DisplayHandler = std::function<std::optional<Size>()>;
    static void SetDisplayHandler(DisplayHandler handler);
    static std::optional<Size> DisplaySize();
    // The display when there is one, else the engine's screen.
    static Size DisplayOrScreenSize();
    // The mobile profile: the window is the display, and a resolution is
    // always fitted to its shape.
    static bool WindowIsTheDisplay();

    // Applies a resolution and mode to the screen (and resets the main
    // camera's aspect ratio); does nothing until a handler is installed.
    using ApplyHandler = std::function<void(int32_t width, int32_t height, FullScreenMode mode)>;
    static void SetApplyHandler(ApplyHandler handler);
    static void Apply(int32_t width, int32_t height, FullScreenMode mode);

    // Removes the handlers (used between tests).
    static void Reset();
};

} // namespace km
