#pragma once

#include <glm/vec4.hpp>

#include <cstdint>

namespace km {

// A colour of four bytes. Arrays of it are the 32-bit colour arrays that the
// image readers produce (bottom row first), so it is kept exactly 4 bytes.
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

    // A floating-point colour (components 0..1) as a 32-bit colour: each
    // component clamped to 0..1, times 255, rounded to nearest (halves to even).
    static KMColor FromColor(const glm::vec4& color);

    friend constexpr bool operator==(const KMColor&, const KMColor&) = default;
};

static_assert(sizeof(KMColor) == 4, "KMColor must stay a packed RGBA8 value");

} // namespace km
