#pragma once

#include <cstdint>

namespace km {

// A rectangle of whole pixels, origin at the bottom-left of its target (as
// read-backs and viewports count).
struct PixelRect
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const PixelRect&) const = default;
};

} // namespace km
