#pragma once

#include <cstdint>

namespace km {

// What an enchantment payload reports back to the item code.
struct PayloadCallbackResults
{
    // Damage added to a weapon strike.
    int32_t strikesModulateDamage = 0;
    // Condition the item loses.
    int32_t durabilityLoss = 0;
    // The item is used up and removed.
    bool removeItem = false;

    bool operator==(const PayloadCallbackResults&) const = default;
};

} // namespace km
