#pragma once

#include "engine/math/Vector3.h"

namespace km {

// A half-line: an origin and a unit direction.
struct Ray
{
    Vector3 origin;
    Vector3 direction = Vector3::forward();

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace km
