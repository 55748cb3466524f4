#pragma once

#include <cstdint>

namespace km {

// The material of a weapon, as the classic item records store it.
enum class WeaponMaterialTypes : int32_t
{
    None = -1,
    Iron = 0,
    Steel = 1,
    Silver = 2,
    Elven = 3,
    Dwarven = 4,
    Mithril = 5,
    Adamantium = 6,
    Ebony = 7,
    Orcish = 8,
    Voraic = 9,
};

} // namespace km
