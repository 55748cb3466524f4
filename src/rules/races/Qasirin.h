#pragma once

#include "rules/races/RaceTemplate.h"

namespace km {

// The Qasirin race template.
class Qasirin : public RaceTemplate
{
public:
    Qasirin() : RaceTemplate(Races::Qasirin) {}
};

} // namespace km
