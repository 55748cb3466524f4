#pragma once

#include "classic_data/character/Races.h"

#include <cstdint>

namespace km {

// A player race as the rules see it. This holds the race number only; the
// rules model fills the rest of a race's description.
struct RaceTemplate
{
    // The race number, a Races value.
    int32_t ID = static_cast<int32_t>(Races::Zizaru);

    RaceTemplate() = default;
    explicit RaceTemplate(Races race) : ID(static_cast<int32_t>(race)) {}
};

} // namespace km
