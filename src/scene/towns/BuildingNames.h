#pragma once

#include "classic_data/world/KMLocation.h"

#include <cstdint>
#include <string>

namespace km {

// The display name of a town's building, by the rules' building-name
// formula (which mods may replace); empty while no rules are registered.
class BuildingNames
{
public:
    static std::string GetName(int32_t seed, KMLocation::BuildingTypes type, int32_t factionId,
                               const std::string& locationName, const std::string& regionName);
};

} // namespace km
