#pragma once

#include "scene/DiscoveredBuilding.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace km {

// A location of the world map that the player visited or learned about,
// with the buildings of it whose names the player knows (keyed by building
// key). Kept by the position tracker under its map pixel id.
struct DiscoveredLocation
{
    using BuildingDictionary = std::map<int32_t, DiscoveredBuilding>;

    int32_t mapID = 0;
    // x + y * 1000 of the location's map pixel; also its key in the collection.
    int32_t mapPixelID = 0;
    std::string regionName;
    std::string locationName;
    // Absent until the first building is discovered.
    std::optional<BuildingDictionary> discoveredBuildings;

    bool operator==(const DiscoveredLocation&) const = default;
};

// Every discovered location by map pixel id.
using DiscoveryDictionary = std::map<int32_t, DiscoveredLocation>;

} // namespace km
