#pragma once

#include <cstdint>

namespace km {

// The classic diseases (the values the disease effects are keyed by).
enum class Diseases : int32_t
{
    None = -1,
    WitchesPox = 0,
    Plague = 1,
    YellowFever = 2,
    StomachRot = 3,
    Consumption = 4,
    BrainFever = 5,
    SwampRot = 6,
    CalvaronsCurse = 7,
    Cholera = 8,
    Leprosy = 9,
    WoundRot = 10,
    RedDeath = 11,
    BloodRot = 12,
    TyphoidFever = 13,
    Dementia = 14,
    Chrondiasis = 15,
    WizardFever = 16,
};

// The disease's name as the log writes it; its number for one not listed.
const char* DiseaseName(Diseases disease);

} // namespace km
