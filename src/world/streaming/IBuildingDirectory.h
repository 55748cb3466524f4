#pragma once

#include "classic_data/world/KMLocation.h"

#include <cstdint>

namespace km {

// The table of a town's buildings by building key, as the discoveries read
// it. The town's building directory implements it; the streaming world
// hands out the one of the player's current location.
class IBuildingDirectory
{
public:
    // What the discoveries take of one building.
    struct Building
    {
        uint16_t NameSeed = 0;
        KMLocation::BuildingTypes BuildingType = KMLocation::BuildingTypes::Alchemist;
        int32_t FactionId = 0;
        int32_t Quality = 0;
    };

    virtual ~IBuildingDirectory() = default;

    // The location's map id (MapTableData.MapId).
    virtual int32_t MapID() const = 0;
    // The location the directory was filled from.
    virtual const KMLocation& LocationData() const = 0;
    // False (and a cleared record) for a key the town does not have.
    virtual bool GetBuildingSummary(int32_t buildingKey, Building& building) const = 0;
};

} // namespace km
