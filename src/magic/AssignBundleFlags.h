#pragma once

#include "rules/records/EffectTypes.h"

#include <cstdint>

namespace km {

// How a bundle is assigned to an entity (bit flags).
enum class AssignBundleFlags : int32_t
{
    None = 0,
    ShowNonPlayerFailures = 1,
    BypassSavingThrows = 2,
    SpecialInfection = 4,
    BypassChance = 8,
};

KM_EFFECT_FLAG_OPERATORS(AssignBundleFlags)

} // namespace km
