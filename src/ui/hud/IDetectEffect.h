#pragma once

#include "world/streaming/PlayerGPS.h"

#include <vector>

namespace km {

// A running detect effect (detect enemy, magic or treasure) as the HUD
// compass reads it: the nearby objects it currently detects, and whether it
// has ended. Each detect effect registers with the compass when it starts
// and deregisters when it ends.
class IDetectEffect
{
public:
    virtual ~IDetectEffect() = default;
    virtual bool HasEnded() const = 0;
    virtual const std::vector<PlayerGPS::NearbyObject>& DetectedObjects() const = 0;
};

} // namespace km
