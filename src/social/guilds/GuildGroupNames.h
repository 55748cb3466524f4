#pragma once

#include "classic_data/world/FactionFile.h"

#include <optional>
#include <string>

namespace km {

// The names of the guild groups as the console and the log write them.
struct GuildGroupNames
{
    static std::string Name(FactionFile::GuildGroups group);
    // The group of that exact name (case-sensitive); none otherwise.
    static std::optional<FactionFile::GuildGroups> Parse(const std::string& name);
};

} // namespace km
