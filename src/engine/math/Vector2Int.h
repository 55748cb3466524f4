#pragma once

#include <cstdint>

namespace km {

// A 2D vector or point of 32-bit integers (sizes in texels or native units).
struct Vector2Int
{
    int32_t x = 0;
    int32_t y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int32_t x_, int32_t y_) : x(x_), y(y_) {}

    constexpr bool operator==(const Vector2Int&) const = default;
};

} // namespace km
