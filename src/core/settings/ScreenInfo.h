#pragma once

#include "core/settings/FullScreenMode.h"

#include <cstdint>
#include <functional>

namespace km {

// What the settings know of the screen: the size in pixels of the display
// the game is shown on, and the operation that applies a resolution, which
// the platform layer installs and tests replace.
class ScreenInfo
{
public:
    struct Size
    {
        int32_t width = 0;
        int32_t height = 0;
    };

    // The display: the desktop's mode on desktop platforms (the platform's
    // current resolution; the headless platform's scripted one in tests),
    // the window in the mobile profile, where the window stands for the
    // display. The window's size when the platform knows no display.
    static Size DisplaySize();
    // The mobile profile: the window is the display, and a resolution is
    // always fitted to its shape.
    static bool WindowIsTheDisplay();

    // Applies a resolution and mode to the screen (and resets the main
    // camera's aspect ratio); does nothing until a handler is installed.
    using ApplyHandler = std::function<void(int32_t width, int32_t height, FullScreenMode mode)>;
    static void SetApplyHandler(ApplyHandler handler);
    static void Apply(int32_t width, int32_t height, FullScreenMode mode);

    // Removes the handler (used between tests).
    static void Reset();
};

} // namespace km
