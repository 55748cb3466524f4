#include "scene/doors/EnclosingBox.h"

#include <cmath>

namespace km {

Bounds EnclosingBox::Of(const Vector3& center, const Quaternion& rotation, const Vector3& size)
{
    // Each world axis gets the sum of the box's turned half sizes along it.
    const Vector3 half(std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f);
    const Vector3 r = rotation * Vector3::right();
    const Vector3 u = rotation * Vector3::up();
    const Vector3 f = rotation * Vector3::forward();
    const Vector3 extents(std::fabs(r.x) * half.x + std::fabs(u.x) * half.y + std::fabs(f.x) * half.z,
                          std::fabs(r.y) * half.x + std::fabs(u.y) * half.y + std::fabs(f.y) * half.z,
                          std::fabs(r.z) * half.x + std::fabs(u.z) * half.y + std::fabs(f.z) * half.z);
    return Bounds(center, extents * 2.0f);
}

} // namespace km
