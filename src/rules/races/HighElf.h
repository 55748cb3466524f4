#pragma once

#include "rules/races/RaceTemplate.h"

namespace km {

// The HighElf race template.
class HighElf : public RaceTemplate
{
public:
    HighElf() : RaceTemplate(Races::HighElf) {}
};

} // namespace km
