#pragma once

#include <cstdint>

namespace km {

// How an enemy meets the player.
enum class MobileReactions : int32_t
{
    Hostile = 0,
    Passive = 1,
    Custom = 2,
};

} // namespace km
