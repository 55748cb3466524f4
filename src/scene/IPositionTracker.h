#pragma once

#include "classic_data/world/KMLocation.h"
#include "classic_data/world/KMRegion.h"

#include <cstdint>

namespace km {

// Where the player is in the world map, as scene code reads it from the
// position tracker of the world library (registered in StreamedWorld).
class IPositionTracker
{
public:
    virtual ~IPositionTracker() = default;

    // World climate settings of the player's map pixel.
    virtual KMLocation::ClimateSettings ClimateSettings() const = 0;
    // The location on the player's map pixel; an empty record when there is none.
    virtual KMLocation CurrentLocation() const = 0;
    virtual bool HasCurrentLocation() const = 0;
    virtual KMRegion::LocationTypes CurrentLocationType() const = 0;
    // The current location's map id; -1 without a location.
    virtual int32_t CurrentMapID() const = 0;
    // Inside the current location's rectangle, with its margin of one block.
    virtual bool IsPlayerInLocationRect() const = 0;
};

} // namespace km
