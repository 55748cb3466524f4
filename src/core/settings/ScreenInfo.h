#pragma once

#include "core/settings/FullScreenMode.h"

#include <cstdint>
#include <functional>

namespace km {

// What the settings know of the screen: its current size in pixels (the
// window's size on desktop platforms, the display's on mobile ones) and the
// operation that applies a resolution. The platform layer tells the size and
// installs the operation; tests set both.
class ScreenInfo
{
public:
    // 0 while the size is unknown.
    static int32_t Width();
    static int32_t Height();
    static void SetSize(int32_t width, int32_t height);

    // Applies a resolution and mode to the screen (and resets the main
    // camera's aspect ratio); does nothing until a handler is installed.
    using ApplyHandler = std::function<void(int32_t width, int32_t height, FullScreenMode mode)>;
    static void SetApplyHandler(ApplyHandler handler);
    static void Apply(int32_t width, int32_t height, FullScreenMode mode);

    static void Reset();
};

} // namespace km
