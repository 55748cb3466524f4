#pragma once

#include "classic_data/tables/KMCareer.h"

#include <array>
#include <optional>
#include <string_view>

namespace km {

// The member names of the attributes and skills as quest lines spell them:
// exactly, case included ("Lockpicking", never "lockpicking").
struct CareerNames
{
    static const std::array<std::string_view, 8>& StatNames();
    static const std::array<std::string_view, 35>& SkillNames();
    // None for a name off the list.
    static std::optional<KMCareer::Stats> StatOf(std::string_view name);
    static std::optional<KMCareer::Skills> SkillOf(std::string_view name);
};

} // namespace km
