#pragma once

#include <cstdint>
#include <string>

namespace km {

// The parameter of one enchantment: the classic parameter (-1 for none) or
// the parameter of an enchantment defined outside the classic tables.
struct EnchantmentParam
{
    int16_t ClassicParam = -1;
    std::string CustomParam;

    bool operator==(const EnchantmentParam&) const = default;
};

} // namespace km
