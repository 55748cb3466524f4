#pragma once

#include <cstdint>

namespace km {

// The size of the screen (the window's drawable area, or the headless size).
class Screen
{
public:
    static int32_t width();
    static int32_t height();
    static bool fullScreen();
    // Frame loop use; the window reports its size here.
    static void SetSize(int32_t width, int32_t height);
    static void SetFullScreen(bool fullScreen);
    static void Reset();
};

} // namespace km
