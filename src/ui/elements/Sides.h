#pragma once

#include <cstdint>

namespace km {

// Sides of a rectangle: the lines an outline draws, the side an element is
// offset from (flags).
enum class Sides : int32_t
{
    None = 0,
    Top = 1,
    Bottom = 2,
    Left = 4,
    Right = 8,
    All = 15,
};

constexpr Sides operator|(Sides a, Sides b) { return static_cast<Sides>(static_cast<int32_t>(a) | static_cast<int32_t>(b)); }
constexpr bool HasSide(Sides set, Sides side) { return (static_cast<int32_t>(set) & static_cast<int32_t>(side)) != 0; }

} // namespace km
