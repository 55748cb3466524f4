#pragma once

#include "magic/ForcedEnchantment.h"

#include <cstdint>
#include <vector>

namespace km {

// The enchantments forced when the soul of a monster kind (a MobileTypes
// value) is bound into an item.
struct ForcedEnchantmentSet
{
    int32_t soulType = 0;
    std::vector<ForcedEnchantment> forcedEffects;

    bool operator==(const ForcedEnchantmentSet&) const = default;
};

} // namespace km
