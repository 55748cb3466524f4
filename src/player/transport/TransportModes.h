#pragma once

#include <cstdint>

namespace km {

// The player's mode of travel. The ship is a one-step action, never a lasting mode.
enum class TransportModes : int32_t
{
    Foot = 0,
    Horse = 1,
    Cart = 2,
    Ship = 3,
};

} // namespace km
