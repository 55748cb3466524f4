#pragma once

#include "rules/races/RaceTemplate.h"

namespace km {

// The WoodElf race template.
class WoodElf : public RaceTemplate
{
public:
    WoodElf() : RaceTemplate(Races::WoodElf) {}
};

} // namespace km
