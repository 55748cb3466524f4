#pragma once

#include "classic_data/world/KMLocation.h"
#include "classic_data/world/KMRegion.h"

#include <cstdint>
#include <string>

namespace km {

// What one travelling frame sees of the game, gathered before the travel
// loop's checks run over it.
struct TravelFrame
{
    bool gamePaused = false;
    // A window other than the HUD, the overlay, the allowed window or the
    // travel map is on top.
    bool otherWindowOnTop = false;
    // The player's health as a fraction of the maximum, current fatigue (64ths of a point).
    float healthFraction = 1.0f;
    int32_t fatigue = 0;
    // The location on the player's map pixel, when there is one.
    bool hasLocation = false;
    KMLocation location;
    std::string locationName;
    KMRegion::LocationTypes locationType = KMRegion::LocationTypes::TownCity;
    int32_t climateIndex = 0;
    bool enemiesNearby = false;
    int32_t diseaseCount = 0;
    // Unscaled real time in seconds.
    float realtime = 0.0f;
    int32_t luck = 50;
    int32_t stealth = 0;
    // The follow key went down this frame.
    bool followKeyDown = false;
};

} // namespace km
