#pragma once

#include "engine/math/Vector3.h"

namespace km {

// A sphere for casts and overlap tests, in world space.
struct Sphere
{
    Vector3 center;
    float radius = 0.0f;
};

} // namespace km
