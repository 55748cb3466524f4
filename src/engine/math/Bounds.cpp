/*
 * Answers box queries from the two corners, worked out from centre and half-size on each call.
 */
#include "engine/math/Bounds.h"

#include <algorithm>

namespace km {

// On one axis, min 2 and max 6 give extent 2 and centre 4.
void Bounds::SetMinMax(const Vector3& min, const Vector3& max)
{
    extents = (max - min) * 0.5f;
    center = min + extents;
}

// Points on a face count as inside.
bool Bounds::Contains(const Vector3& p) const
{
    const Vector3 lo = min();
    const Vector3 hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

// The boxes must overlap on all three axes; touching faces are enough.
bool Bounds::Intersects(const Bounds& o) const
{
    const Vector3 lo = min(), hi = max(), olo = o.min(), ohi = o.max();
    return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
}

void Bounds::Encapsulate(const Vector3& point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other)
{
    Encapsulate(other.min());
    Encapsulate(other.max());
}

// std::clamp needs lo <= hi, so extents must not be negative. A point inside comes back unchanged,
// which makes SqrDistance 0.
Vector3 Bounds::ClosestPoint(const Vector3& p) const
{
    const Vector3 lo = min(), hi = max();
    return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
}

float Bounds::SqrDistance(const Vector3& p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

} // namespace km
