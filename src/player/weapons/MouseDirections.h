#pragma once

#include <cstdint>

namespace km {

// The direction of an attack, from a gesture, a click or a stick flick.
enum class MouseDirections : int32_t
{
    None = 0,
    UpLeft = 1,
    Up = 2,
    UpRight = 3,
    Left = 4,
    Right = 5,
    DownLeft = 6,
    Down = 7,
    DownRight = 8,
};

} // namespace km
