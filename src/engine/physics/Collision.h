#pragma once

#include "engine/math/Vector3.h"

namespace km {

class Collider;

// A contact between two solid colliders, at least one of them carried by a
// kinematic body, as seen from one side: `thisCollider` is the listener's
// own collider, `collider` the other one; the normal points from the other
// collider towards this one.
struct Collision
{
    Collider* collider = nullptr;
    Collider* thisCollider = nullptr;
    Vector3 point;
    Vector3 normal;
};

} // namespace km
