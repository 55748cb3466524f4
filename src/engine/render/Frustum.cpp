/*
 * Turns a matrix into six normalised inward planes once, in the constructor; the box and point
 * tests then only evaluate signed distances against them and stop at the first plane that rejects.
 */
#include "engine/render/Frustum.h"

#include <cmath>

namespace km {

Frustum::Frustum(const Matrix4x4& m)
{
    const Vector4 row0 = m.GetRow(0), row1 = m.GetRow(1), row2 = m.GetRow(2), row3 = m.GetRow(3);
    planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (Vector4& plane : planes_)
    {
        // Dividing by the normal's length makes p.w and the results true distances. A zero normal
        // is left as it is, which avoids a division by zero.
        const float length = std::sqrt(plane.x * plane.x + plane.y * plane.y + plane.z * plane.z);
        if (length > 0.0f)
            plane = plane / length;
    }
}

bool Frustum::Intersects(const Bounds& bounds) const
{
    const Vector3& c = bounds.center;
    const Vector3& e = bounds.extents;
    for (const Vector4& p : planes_)
    {
        const float distance = p.x * c.x + p.y * c.y + p.z * c.z + p.w;
        // The radius is the box's half-size along the plane normal: extents (1, 2, 3) and normal
        // (0, 1, 0) give 2, so the box is rejected once its centre lies more than 2 behind the
        // plane.
        const float radius = std::fabs(p.x) * e.x + std::fabs(p.y) * e.y + std::fabs(p.z) * e.z;
        if (distance + radius < 0.0f)
            return false;
    }
    return true;
}

bool Frustum::Contains(const Vector3& point) const
{
    for (const Vector4& p : planes_)
        if (p.x * point.x + p.y * point.y + p.z * point.z + p.w < 0.0f)
            return false;
    return true;
}

} // namespace km
