#pragma once

#include "rules/races/RaceTemplate.h"

namespace km {

// The DarkElf race template.
class DarkElf : public RaceTemplate
{
public:
    DarkElf() : RaceTemplate(Races::DarkElf) {}
};

} // namespace km
