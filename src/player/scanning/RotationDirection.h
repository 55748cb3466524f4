#pragma once

#include <cstdint>

namespace km {

// How the surface search turns its ray around an edge: about the vertical
// axis (side walls) or about the player's right axis (walls above, below
// and ahead).
enum class RotationDirection : int32_t
{
    XZClockwise = 0,
    XZCounterClockwise = 1,
    YZClockwise = 2,
    YZCounterClockwise = 3,
};

} // namespace km
