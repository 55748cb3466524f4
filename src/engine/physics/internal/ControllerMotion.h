#pragma once

#include "engine/physics/CollisionFlags.h"
#include "engine/physics/internal/ConvexContact.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <LinearMath/btVector3.h>

#include <vector>

namespace km {

class PhysicsWorld;
struct ColliderProxy;

// The dimensions a character controller moves with.
struct ControllerShape
{
    float radius = 0.5f;
    float height = 2.0f;
    float skinWidth = 0.08f;
    float slopeLimit = 45.0f; // degrees
    float stepOffset = 0.3f;
};

// One contact of a move, reported after the move has ended.
struct ControllerContact
{
    const ColliderProxy* proxy = nullptr;
    btVector3 point;
    btVector3 normal;
    btVector3 direction;
    float length = 0.0f;
};

// The sweep-and-slide of one character controller move over the collision
// world. The capsule keeps the skin width away from every solid surface.
// A move runs in passes: out of anything that came within the skin, up by
// the upward part of the motion, up by the step offset (when grounded and
// moving sideways), sideways sliding along what it meets (up to four
// times), then down by the step taken and the downward part of the motion.
// A step that lands higher than the step offset, or on a face steeper than
// the slope limit, is taken back.
class ControllerMotion
{
public:
    ControllerMotion(PhysicsWorld& world, const ColliderProxy& self, const ControllerShape& shape);

    // Moves the capsule's centre; returns the collision flags and fills
    // `contacts` with what the final path touched.
    CollisionFlags Move(btVector3& centre, const btVector3& motion, bool grounded,
                        std::vector<ControllerContact>& contacts);

private:
    struct Hit
    {
        bool found = false;
        SweepContact contact;
        const ColliderProxy* proxy = nullptr;
    };

    void Gather(const btVector3& centre, const btVector3& motion);
    void Depenetrate(btVector3& centre) const;
    // One straight sweep; moves the centre as far as it gets.
    Hit Cast(btVector3& centre, const btVector3& motion) const;
    CollisionFlags Sideways(btVector3& centre, const btVector3& motion, std::vector<ControllerContact>& contacts) const;
    bool Walkable(const btVector3& faceNormal) const;

    PhysicsWorld& world_;
    const ColliderProxy& self_;
    ControllerShape shape_;
    btCapsuleShape skin_; // the capsule grown by the skin width
    float minWalkableY_;
    std::vector<ColliderProxy*> candidates_;
};

} // namespace km
