#pragma once

#include <cstdint>

namespace km {

// A colour of four bytes.
struct Color32
{
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}

    // Packed as bytes r, g, b, a in memory order.
    constexpr bool operator==(const Color32& o) const = default;
};

} // namespace km
