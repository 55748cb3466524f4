#pragma once

#include "classic_data/tables/KMCareer.h"

#include <optional>
#include <string_view>

namespace km {

// The 35 skills by the names quest lines give them, spelled exactly as the
// skill enumeration's members ("LongBlade", "CriticalStrike").
struct SkillNames
{
    // None for any other text, also a different case ("longblade").
    static std::optional<KMCareer::Skills> Parse(std::string_view name);
};

} // namespace km
