#pragma once

#include "classic_data/tables/EnchantmentTypes.h"

#include <cstdint>
#include <functional>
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

    // Equal when every field but ParentEnchantment is equal.
    bool operator==(const EnchantmentSettings& other) const
    {
        return Version == other.Version && EffectKey == other.EffectKey && ClassicType == other.ClassicType &&
               ClassicParam == other.ClassicParam && CustomParam == other.CustomParam &&
               PrimaryDisplayName == other.PrimaryDisplayName &&
               SecondaryDisplayName == other.SecondaryDisplayName && EnchantCost == other.EnchantCost;
    }
    bool Equals(const EnchantmentSettings& other) const { return *this == other; }

    // The hash the item maker stores as a forced enchantment's parent: 17,
    // then h * 23 + each field's hash (empty texts skipped, ParentEnchantment
    // left out), wrapping in 32 bits. Texts hash alike within one run only.
    int32_t GetHashCode() const
    {
        const auto next = [](uint32_t h, uint32_t value) { return h * 23u + value; };
        const auto text = [](const std::string& value) {
            return static_cast<uint32_t>(std::hash<std::string>{}(value));
        };
        uint32_t h = 391u + static_cast<uint32_t>(Version);
        if (!EffectKey.empty())
            h = next(h, text(EffectKey));
        h = next(h, static_cast<uint32_t>(ClassicType));
        const uint32_t param = static_cast<uint16_t>(ClassicParam);
        h = next(h, param | (param << 16));
        for (const std::string* value : {&CustomParam, &PrimaryDisplayName, &SecondaryDisplayName})
            if (!value->empty())
                h = next(h, text(*value));
        h = next(h, static_cast<uint32_t>(EnchantCost));
        return static_cast<int32_t>(h);
    }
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
