#pragma once

#include <cstdint>

namespace km {

// How quickly the player reacts, chosen at character creation.
enum class PlayerReflexes : int32_t
{
    VeryHigh = 0,
    High = 1,
    Average = 2,
    Low = 3,
    VeryLow = 4,
};

} // namespace km
