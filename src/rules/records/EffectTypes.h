#pragma once

#include "player/weapons/ElementTypes.h"

#include <cstdint>

namespace km {

// The enumerations that travel with spell bundles and enchantments, shared
// by the rules, magic and the windows that make spells and items.

// How a spell reaches its target (bit flags).
enum class TargetTypes : int32_t
{
    None = 0,
    CasterOnly = 1,
    ByTouch = 2,
    SingleTargetAtRange = 4,
    AreaAroundCaster = 8,
    AreaAtRange = 16,
};

// What a bundle is.
enum class BundleTypes : int32_t
{
    None = 0,
    Spell = 1,
    Disease = 2,
    Poison = 3,
    HeldMagicItem = 4,
    Potion = 5,
};

// Flags a bundle gets at run time (bit flags).
enum class BundleRuntimeFlags : int32_t
{
    None = 0,
    ItemRecastEnabled = 1,
};

// The item events on which an enchantment's payload runs (bit flags).
enum class EnchantmentPayloadFlags : int32_t
{
    None = 0,
    Enchanted = 1,
    Used = 2,
    Equipped = 4,
    Unequipped = 8,
    Held = 16,
    Strikes = 32,
    Breaks = 64,
    MagicRound = 128,
    RerollEffect = 256,
};

constexpr EnchantmentPayloadFlags operator|(EnchantmentPayloadFlags a, EnchantmentPayloadFlags b)
{
    return static_cast<EnchantmentPayloadFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

constexpr EnchantmentPayloadFlags operator&(EnchantmentPayloadFlags a, EnchantmentPayloadFlags b)
{
    return static_cast<EnchantmentPayloadFlags>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}

} // namespace km
