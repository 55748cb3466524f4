#pragma once

#include <cstdint>

namespace km {

// The ship the player owns.
enum class ShipType : int32_t
{
    None = -1,
    Small = 0,
    Large = 1,
};

} // namespace km
