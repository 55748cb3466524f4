#pragma once

#include "engine/math/Vector3.h"
#include "engine/render/Ray.h"

#include <cstdint>

namespace km {

// One surface the move scanner found: the ray that hit it (its origin the
// hit point, its direction a unit vector lying in the surface), how many
// turns the search made before the hit (0 to 3), that ray's length, and the
// direction into the surface (the reverse of its normal).
class AdjacentSurface
{
public:
    float turnHitDistance = 0.0f;
    int32_t adjacentTurns = 0;
    Ray adjacentSurfaceRay;
    Vector3 grabDirection;

    AdjacentSurface(const Ray& ray, const Vector3& grabDirection, int32_t turns, float hitDistance);
};

} // namespace km
