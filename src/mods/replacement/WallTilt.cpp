/*
 * Works out a wall's slope from two parallel rays, one at the bottom and one at the top of the
 * prop's bounds.
 */
#include "mods/replacement/WallTilt.h"

#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "utility/KMCLayerMasks.h"

#include <cmath>

namespace km {

std::optional<float> WallTilt(const Vector3& position, const Bounds& bounds, const Vector3& direction,
                              float maxDistance)
{
    const Vector3 c = bounds.center, e = bounds.extents;
    const uint32_t mask = KMCLayerMasks::CorporealMask();
    const auto lower = Physics::RayHit(Vector3(position.x, c.y - e.y, position.z), direction, maxDistance, mask);
    const auto upper = Physics::RayHit(Vector3(position.x, c.y + e.y, position.z), direction, maxDistance, mask);
    if (!lower || !upper || lower->distance == upper->distance)
        return std::nullopt;
    // With e.y = 1, lower = 0.5 and upper = 0.3, atan2(2, 0.2) is about 84.3 degrees, so the tilt
    // is about 5.7. A wall leaning the other way gives a negative tilt.
    return 90.0f - std::atan2(2.0f * e.y, lower->distance - upper->distance) * Mathf::Rad2Deg;
}

} // namespace km
