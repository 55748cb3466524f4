#pragma once

#include <cstdint>

namespace km {

// A colour record of four bytes, as palettes hand out their entries.
class KMColor
{
public:
    uint8_t R = 0;
    uint8_t G = 0;
    uint8_t B = 0;
    uint8_t A = 0;

    constexpr KMColor() = default;
    constexpr KMColor(uint8_t r, uint8_t g, uint8_t b) : R(r), G(g), B(b), A(255) {}
    constexpr KMColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) : R(r), G(g), B(b), A(a) {}

    friend constexpr bool operator==(const KMColor&, const KMColor&) = default;
};

} // namespace km
