#pragma once

#include "rules/races/RaceTemplate.h"

namespace km {

// The Zizaru race template.
class Zizaru : public RaceTemplate
{
public:
    Zizaru() : RaceTemplate(Races::Zizaru) {}
};

} // namespace km
