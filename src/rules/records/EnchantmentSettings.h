#pragma once

#include "classic_data/tables/EnchantmentTypes.h"

#include <cstdint>
#include <string>

namespace km {

// One enchantment choice on an item, as the item maker lists it: the key of
// the effect that carries it and either a classic type and parameter or a
// custom parameter.
struct EnchantmentSettings
{
    int32_t Version = 0;
    std::string EffectKey;
    EnchantmentTypes ClassicType = EnchantmentTypes::None;
    int16_t ClassicParam = 0;
    std::string CustomParam;
    std::string PrimaryDisplayName;
    std::string SecondaryDisplayName;
    // Enchantment points the choice costs (negative for side effects).
    int32_t EnchantCost = 0;
    // For an enchantment forced by another, that one's hash; 0 otherwise.
    int32_t ParentEnchantment = 0;

    bool operator==(const EnchantmentSettings&) const = default;
};

// An enchantment of an item that is not a classic one: its effect's key and
// its parameter.
struct CustomEnchantment
{
    std::string EffectKey;
    std::string CustomParam;

    bool operator==(const CustomEnchantment&) const = default;
};

} // namespace km
