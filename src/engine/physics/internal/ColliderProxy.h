#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/internal/ColliderShape.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace km {

class Collider;
class KinematicBody;
struct TransformLink;

// A collider's entry in the collision world.
struct ColliderProxy
{
    Collider* collider = nullptr;
    int32_t id = 0; // the collider's instance identifier
    TransformLink* link = nullptr;
    btCollisionObject object; // its user pointer is this proxy
    std::unique_ptr<ColliderShape> shape;
    Vector3 shapeScale;       // the world scale the shape was built for
    bool shapeDirty = true;
    bool inWorld = false;     // has a shape and is in Bullet's world
    bool isController = false;
    KinematicBody* body = nullptr; // the kinematic body carrying it, resolved at each read
    // Pose at the end of the last fixed step, for sub-steps of movers.
    btTransform previous;
    bool hasPrevious = false;
    // Colliders this one ignores (instance identifiers).
    std::vector<int32_t> ignored;

    // Moves with its transform between fixed steps: sub-steps interpolate it,
    // and only movers look for contacts.
    bool IsMover() const { return body != nullptr || isController; }
    const btTransform& pose() const { return object.getWorldTransform(); }

    static ColliderProxy* Of(const btCollisionObject* object)
    {
        return static_cast<ColliderProxy*>(object->getUserPointer());
    }
};

} // namespace km
