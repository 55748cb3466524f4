#pragma once

#include <cstdint>
#include <functional>

namespace km {

// The screen size in pixels as the game lays itself out over it: the
// display's current resolution on mobile platforms, whose platform layer
// registers it, and the window's size (the engine's screen) elsewhere.
class AScreen
{
public:
    struct Size
    {
        int32_t width = 0;
        int32_t height = 0;
    };

    static int32_t width();
    static int32_t height();

    // The display resolution of a mobile platform; the window size when empty.
    static std::function<Size()> DisplaySize;

    // Unregisters the display resolution (used between tests).
    static void Reset();
};

} // namespace km
