#pragma once

#include "engine/math/Curve.h"

namespace km {

// The curves of the game scene that follow the time of day, over the day's
// progress t (0 at 06:00, 1 at 18:00).
struct EnvironmentCurves
{
    // Sky frame progress: a straight line from 0 to 63/64, so that
    // truncating the value x 64 runs the 64 day frames from dawn (0) to dusk (63).
    static Curve SkyCurve();
    // Daylight intensity: 0 at dawn and dusk, easing up to 1 by t 0.2 and
    // staying there until t 0.8.
    static Curve LightCurve();
};

} // namespace km
