/*
 * Moves the box's centre through the matrix and sums each row's absolute terms times the extents,
 * so that every corner stays inside.
 */
#include "engine/render/WorldBounds.h"

#include <cmath>

namespace km {

Bounds WorldBounds(const Bounds& local, const Matrix4x4& m)
{
    Bounds world;
    world.center = m.MultiplyPoint3x4(local.center);
    const Vector3& e = local.extents;
    for (int row = 0; row < 3; ++row)
        world.extents[row] = std::fabs(m(row, 0)) * e.x + std::fabs(m(row, 1)) * e.y + std::fabs(m(row, 2)) * e.z;
    return world;
}

} // namespace km
