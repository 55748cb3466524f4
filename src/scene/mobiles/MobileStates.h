#pragma once

#include <cstdint>
#include <string_view>

namespace km {

// What an enemy's sprite is playing.
enum class MobileStates : int32_t
{
    Move = 0,
    PrimaryAttack = 1,
    Hurt = 2,
    Idle = 3,
    RangedAttack1 = 4,
    Spell = 5,
    RangedAttack2 = 6,
    SeducerTransform1 = 7,
    SeducerTransform2 = 8,
};

// The member's name ("Move", "PrimaryAttack" ...), or its number as text.
std::string_view MobileStateName(MobileStates state);

} // namespace km
