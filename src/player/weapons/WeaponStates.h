#pragma once

#include <cstdint>

namespace km {

// The swing of the player's on-screen weapon.
enum class WeaponStates : int32_t
{
    Idle = 0,
    StrikeDown = 1,
    StrikeDownLeft = 2,
    StrikeLeft = 3,
    StrikeRight = 4,
    StrikeDownRight = 5,
    StrikeUp = 6,
};

} // namespace km
