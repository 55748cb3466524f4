/*
 * Computes distance on the ground plane by Pythagoras: from (0, 5, 0) to (3, 9, 4) gives 5.
 */
#include "player/scanning/VectorMeasurement.h"

#include <cmath>

namespace km {

float VectorMeasurement::Distance(const Vector3& newPosition) const
{
    const float dx = newPosition.x - InitialPosition.x;
    const float dz = newPosition.z - InitialPosition.z;
    return std::sqrt(dx * dx + dz * dz);
}

} // namespace km
