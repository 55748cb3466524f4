#pragma once

#include <cstdint>

namespace km {

// The kinds of weapon the first-person weapon display knows.
enum class WeaponTypes : int32_t
{
    None = -1,
    LongBlade = 0,
    LongBlade_Magic = 1,
    Staff = 2,
    Staff_Magic = 3,
    Dagger = 4,
    Dagger_Magic = 5,
    Mace = 6,
    Mace_Magic = 7,
    Flail = 8,
    Flail_Magic = 9,
    Warhammer = 10,
    Warhammer_Magic = 11,
    Battleaxe = 12,
    Battleaxe_Magic = 13,
    Bow = 14,
    Melee = 15,
    Werecreature = 16,
};

} // namespace km
