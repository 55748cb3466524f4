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

// The crafting stations that list an effect (bit flags).
enum class MagicCraftingStations : int32_t
{
    None = 0,
    SpellMaker = 1,
    PotionMaker = 2,
    ItemMaker = 4,
};

// How the item maker offers an effect as an enchantment (bit flags).
enum class ItemMakerFlags : int32_t
{
    None = 0,
    AllowMultiplePrimaryInstances = 1,
    AllowMultipleSecondaryInstances = 2,
    AlphaSortSecondaryList = 4,
    WeaponOnly = 8,
};

// OnCast: the chance rolled at the start decides whether the effect takes
// hold; Custom: the effect applies its chance itself.
enum class ChanceFunction : int32_t
{
    OnCast = 0,
    Custom = 1,
};

// Bit operations of the flag enumerations above.
#define KM_EFFECT_FLAG_OPERATORS(E)                                                                                    \
    constexpr E operator|(E a, E b) { return static_cast<E>(static_cast<int32_t>(a) | static_cast<int32_t>(b)); }      \
    constexpr E operator&(E a, E b) { return static_cast<E>(static_cast<int32_t>(a) & static_cast<int32_t>(b)); }      \
    constexpr E operator~(E a) { return static_cast<E>(~static_cast<int32_t>(a)); }                                    \
    constexpr bool HasAnyFlag(E value, E flags) { return (static_cast<int32_t>(value) & static_cast<int32_t>(flags)) != 0; } \
    constexpr bool HasAllFlags(E value, E flags)                                                                       \
    {                                                                                                                  \
        return (static_cast<int32_t>(value) & static_cast<int32_t>(flags)) == static_cast<int32_t>(flags);             \
    }

KM_EFFECT_FLAG_OPERATORS(TargetTypes)
KM_EFFECT_FLAG_OPERATORS(ElementTypes)
KM_EFFECT_FLAG_OPERATORS(BundleRuntimeFlags)
KM_EFFECT_FLAG_OPERATORS(MagicCraftingStations)
KM_EFFECT_FLAG_OPERATORS(ItemMakerFlags)

constexpr EnchantmentPayloadFlags operator~(EnchantmentPayloadFlags a)
{
    return static_cast<EnchantmentPayloadFlags>(~static_cast<int32_t>(a));
}
constexpr bool HasAllFlags(EnchantmentPayloadFlags value, EnchantmentPayloadFlags flags)
{
    return (static_cast<int32_t>(value) & static_cast<int32_t>(flags)) == static_cast<int32_t>(flags);
}

} // namespace km
