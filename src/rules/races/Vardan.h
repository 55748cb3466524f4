#pragma once

#include "rules/races/RaceTemplate.h"

namespace km {

// The Vardan race template.
class Vardan : public RaceTemplate
{
public:
    Vardan() : RaceTemplate(Races::Vardan) {}
};

} // namespace km
