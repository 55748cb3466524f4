#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

#include <optional>

namespace km {

// The tilt (degrees) that lays a prop flat on the wall ahead of it: two rays
// of `maxDistance` along `direction` (normalised) from the prop's x and z
// at the bottom and top of its bounds; 90 - atan2(2 e.y, lower - upper)
// when both hit at different distances, none otherwise.
std::optional<float> WallTilt(const Vector3& position, const Bounds& bounds, const Vector3& direction,
                              float maxDistance);

} // namespace km
