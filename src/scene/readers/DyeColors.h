#pragma once

#include <cstdint>

namespace km {

// What a dye changes: the clothing indices 96-111 or the metal indices 112-127.
enum class DyeTargets : int32_t
{
    Clothing = 0,
    WeaponsAndArmor = 1,
};

// Dyes of clothing (0-9) and of weapons and armour by metal (15 up).
enum class DyeColors : int32_t
{
    Blue = 0,
    Grey = 1,
    Red = 2,
    DarkBrown = 3,
    Purple = 4,
    LightBrown = 5,
    White = 6,
    Aquamarine = 7,
    Yellow = 8,
    Green = 9,
    Iron = 15,
    Steel = 16,
    Chain = 18,
    Unchanged = 18,
    SilverOrElven = 18,
    Silver = 18,
    Elven = 19,
    Dwarven = 20,
    Mithril = 21,
    Adamantium = 22,
    Ebony = 23,
    Orcish = 24,
    Voraic = 25,
};

enum class MetalTypes : int32_t
{
    None = 0,
    Iron = 1,
    Steel = 2,
    Silver = 3,
    Elven = 4,
    Dwarven = 5,
    Mithril = 6,
    Adamantium = 7,
    Ebony = 8,
    Orcish = 9,
    Voraic = 10,
};

} // namespace km
