#pragma once

#include "classic_data/tables/EnchantmentTypes.h"

#include <cstdint>

namespace km {

// A classic enchantment: its kind (None for an empty slot) and a parameter.
struct KorvanmereEnchantment
{
    EnchantmentTypes type = EnchantmentTypes::None;
    int16_t param = 0;

    bool operator==(const KorvanmereEnchantment&) const = default;
};

} // namespace km
