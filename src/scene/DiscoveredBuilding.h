#pragma once

#include "classic_data/world/KMLocation.h"

#include <cstdint>
#include <optional>
#include <string>

namespace km {

// What the player knows of one building of a town: the name shown for it,
// the generated name an override replaced, its faction, quality and type,
// the lockpicking skill last used on its door and a name the player gave it.
// A value: the position tracker keeps the collection; the building the
// player is in, the shop and guild windows and the saved player position
// keep copies.
struct DiscoveredBuilding
{
    int32_t buildingKey = 0;
    std::string displayName;
    std::string oldDisplayName;
    bool isOverrideName = false;
    int32_t factionID = 0;
    int32_t quality = 0;
    KMLocation::BuildingTypes buildingType = KMLocation::BuildingTypes::Alchemist;
    // 0 when nobody tried the lock yet.
    int32_t lastLockpickAttempt = 0;
    // Absent when the player gave the building no name.
    std::optional<std::string> customUserDisplayName;

    bool operator==(const DiscoveredBuilding&) const = default;
};

} // namespace km
