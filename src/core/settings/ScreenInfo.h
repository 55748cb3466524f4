#pragma once

#include "core/settings/FullScreenMode.h"

#include <cstdint>
#include <functional>

namespace km {

// What the settings know of the screen: its current size in pixels (the
// engine's screen size: the window's drawable area on desktop platforms)
// and the operation that applies a resolution, which the platform layer
// installs and tests replace.
class ScreenInfo
{
public:
    static int32_t Width();
    static int32_t Height();

    // Applies a resolution and mode to the screen (and resets the main
    // camera's aspect ratio); does nothing until a handler is installed.
    using ApplyHandler = std::function<void(int32_t width, int32_t height, FullScreenMode mode)>;
    static void SetApplyHandler(ApplyHandler handler);
    static void Apply(int32_t width, int32_t height, FullScreenMode mode);

    // Removes the handler (used between tests).
    static void Reset();
};

} // namespace km
