#pragma once

#include <cstdint>

namespace km {

// The tunable numbers of one effect of a bundle: duration, chance and
// magnitude, each a base value and a value added per step of caster levels.
struct EffectSettings
{
    int32_t DurationBase = 0;
    int32_t DurationPlus = 0;
    int32_t DurationPerLevel = 0;
    int32_t ChanceBase = 0;
    int32_t ChancePlus = 0;
    int32_t ChancePerLevel = 0;
    int32_t MagnitudeBaseMin = 0;
    int32_t MagnitudeBaseMax = 0;
    int32_t MagnitudePlusMin = 0;
    int32_t MagnitudePlusMax = 0;
    int32_t MagnitudePerLevel = 0;

    bool operator==(const EffectSettings&) const = default;
};

} // namespace km
