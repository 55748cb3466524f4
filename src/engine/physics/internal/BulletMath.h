#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace km {

// Conversions between the engine's math types and Bullet's. Both use the
// same components; only the scene is left-handed, which changes no formula.
inline btVector3 ToBullet(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBullet(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBullet(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBullet(const btQuaternion& q) { return Quaternion(q.x(), q.y(), q.z(), q.w()); }

inline btVector3 ComponentMin(const btVector3& a, const btVector3& b)
{
    return btVector3(btMin(a.x(), b.x()), btMin(a.y(), b.y()), btMin(a.z(), b.z()));
}

inline btVector3 ComponentMax(const btVector3& a, const btVector3& b)
{
    return btVector3(btMax(a.x(), b.x()), btMax(a.y(), b.y()), btMax(a.z(), b.z()));
}

// The box of a box moved by `motion` (the swept volume's bounds).
inline void SweptBox(btVector3& min, btVector3& max, const btVector3& motion)
{
    min = ComponentMin(min, min + motion);
    max = ComponentMax(max, max + motion);
}

} // namespace km
