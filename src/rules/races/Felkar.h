#pragma once

#include "rules/races/RaceTemplate.h"

namespace km {

// The Felkar race template.
class Felkar : public RaceTemplate
{
public:
    Felkar() : RaceTemplate(Races::Felkar) {}
};

} // namespace km
