#pragma once

#include "rules/records/EffectSettings.h"
#include "rules/records/EnchantmentParam.h"

#include <optional>
#include <string>

namespace km {

// One effect of a bundle: the key of its effect template, its numbers and,
// for an enchantment, its parameter.
struct EffectEntry
{
    std::string Key;
    EffectSettings Settings;
    std::optional<km::EnchantmentParam> EnchantmentParam;

    bool operator==(const EffectEntry&) const = default;
};

// An effect entry of an older bundle format: carried, never built into effects.
struct LegacyEffectEntry
{
    int32_t Group = 0;
    int32_t SubGroup = 0;
    EffectSettings Settings;

    bool operator==(const LegacyEffectEntry&) const = default;
};

} // namespace km
