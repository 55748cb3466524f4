#pragma once

#include <cstdint>

namespace km {

// The seven body parts that armour covers; an entity keeps one armour
// value per part, indexed by these values.
enum class BodyParts : int32_t
{
    None = -1,
    Head = 0,
    RightArm = 1,
    LeftArm = 2,
    Chest = 3,
    Hands = 4,
    Legs = 5,
    Feet = 6,
};

} // namespace km
