/*
 * Keeps the ray, grab direction, turn count and distance exactly as given, unchecked.
 */
#include "player/scanning/AdjacentSurface.h"

namespace km {

AdjacentSurface::AdjacentSurface(const Ray& ray, const Vector3& grab, int32_t turns, float hitDistance)
    : turnHitDistance(hitDistance), adjacentTurns(turns), adjacentSurfaceRay(ray), grabDirection(grab)
{
}

} // namespace km
