#pragma once

#include "rules/races/RaceTemplate.h"

namespace km {

// The Sauren race template.
class Sauren : public RaceTemplate
{
public:
    Sauren() : RaceTemplate(Races::Sauren) {}
};

} // namespace km
