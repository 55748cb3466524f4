#pragma once

#include <cstdint>

namespace km {

// The classic diseases a bite or a curse can give (the values the disease
// effects are keyed by).
enum class Diseases : int32_t
{
    None = -1,
    Plague = 1,
    YellowFever = 2,
    StomachRot = 3,
    Consumption = 4,
    BrainFever = 5,
    SwampRot = 6,
    Cholera = 8,
    Leprosy = 9,
    RedDeath = 11,
    TyphoidFever = 13,
    Dementia = 14,
};

// The disease's name as the log writes it; its number for one not listed.
const char* DiseaseName(Diseases disease);

} // namespace km
