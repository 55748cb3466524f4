#pragma once

#include "rules/records/EnchantmentParam.h"

#include <cstdint>
#include <string>
#include <utility>

namespace km {

// An enchantment that another enchantment brings with it: an effect key and
// its parameter. Made from a classic parameter, the custom part is empty, so
// it matches by the classic parameter.
struct ForcedEnchantment
{
    std::string key;
    EnchantmentParam param;

    ForcedEnchantment() = default;
    ForcedEnchantment(std::string key, int16_t classicParam) : key(std::move(key)), param{classicParam, {}} {}

    bool operator==(const ForcedEnchantment&) const = default;
};

} // namespace km
