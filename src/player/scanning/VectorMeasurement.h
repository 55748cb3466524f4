#pragma once

#include "engine/math/Vector3.h"

namespace km {

// Horizontal distances from a remembered point (heights do not count).
class VectorMeasurement
{
public:
    Vector3 InitialPosition;

    explicit VectorMeasurement(const Vector3& initialPosition) : InitialPosition(initialPosition) {}

    // The distance in x and z only.
    float Distance(const Vector3& newPosition) const;
};

} // namespace km
