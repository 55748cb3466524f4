#pragma once

#include <cstdint>

namespace km {

// What the rest window is doing: choosing, resting a number of hours,
// resting until healed, or loitering a number of hours. Kept on the player
// entity (PlayerEntity::CurrentRestMode) as its integer value.
enum class RestModes : int32_t
{
    Selection = 0,
    TimedRest = 1,
    FullRest = 2,
    Loiter = 3,
};

} // namespace km
