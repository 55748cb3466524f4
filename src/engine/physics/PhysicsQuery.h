#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Triggers.h"
#include "engine/scene/Handle.h"

#include <cstdint>

namespace km {

class Collider;

// One query as the query log records it (Physics::SetQueryLogEnabled).
struct PhysicsQuery
{
    enum class Kind
    {
        Ray,
        RayAll,
        SphereSweep,
        SphereSweepAll,
        CapsuleSweep,
        CapsuleSweepAll,
        SphereOverlap,
        SphereOverlapAny,
        CapsuleOverlap,
        CapsuleOverlapAny,
    };

    Kind kind = Kind::Ray;
    // Ray origin, sphere centre or the capsule's first point.
    Vector3 origin;
    // The capsule's second point (the origin for the other kinds).
    Vector3 origin2;
    // Unit cast direction (zero for overlaps).
    Vector3 direction;
    float distance = 0.0f;
    float radius = 0.0f;
    uint32_t layerMask = 0;
    Triggers triggers = Triggers::Ignore;
    bool hit = false;
    int32_t hitCount = 0;
    // The first (nearest) collider found.
    Handle<Collider> collider;
};

} // namespace km
