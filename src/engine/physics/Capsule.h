#pragma once

#include "engine/math/Vector3.h"

namespace km {

// A capsule for casts and overlap tests, in world space: `point1` and
// `point2` are the centres of its two end spheres (equal for a sphere).
struct Capsule
{
    Vector3 point1;
    Vector3 point2;
    float radius = 0.0f;
};

} // namespace km
