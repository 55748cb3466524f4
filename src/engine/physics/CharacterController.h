#pragma once

#include "engine/Event.h"
#include "engine/math/Vector3.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/physics/CollisionFlags.h"
#include "engine/physics/ControllerColliderHit.h"

namespace km {

// An upright capsule moved by Move: it stops at solid colliders, keeping
// `skinWidth` between its surface and theirs, slides along walls, walks up
// faces no steeper than `slopeLimit` and climbs steps up to `stepOffset`
// high. Triggers, colliders it ignores (Physics::IgnorePair) and layers its
// layer does not collide with do not stop it. Others see it as a capsule
// collider of `radius` and `height` around `center` (object space), which
// is neither turned nor scaled with the object; changing the height keeps
// that centre where it is.
class CharacterController : public Collider
{
public:
    CharacterController() = default;
    // A copy has the dimensions, not the motion state or the hit handlers.
    CharacterController(const CharacterController& other);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<CharacterController>(*this); }

    float height() const { return height_; }
    // Below twice the radius the capsule is a sphere.
    void SetHeight(float height);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    // Degrees from horizontal, 0 to 90.
    float slopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees);
    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float height);
    float skinWidth() const { return skinWidth_; }
    void SetSkinWidth(float width);

    // The distance the last move went, per second of its frame or step.
    const Vector3& velocity() const { return velocity_; }
    // Whether the last move ended touching something below.
    bool isGrounded() const { return HasFlag(collisionFlags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return collisionFlags_; }

    // Moves by `motion` (scene units) and returns where the capsule touched
    // something. Each contact of the move is reported through hit() before
    // this returns. A disabled controller does not move, nor does one given
    // a motion that is not a number.
    CollisionFlags Move(const Vector3& motion);
    // Moves at `velocity` (units per second; its y is ignored) for the
    // current time step with gravity (Physics::gravity) pulling it down; the
    // fall speed builds up while in the air and is lost on landing. Time
    // steps longer than 0.02 s are moved in parts of at most 0.02 s.
    // Returns whether it ends grounded.
    bool MoveWithGravity(const Vector3& velocity);

    // Raised during Move for each contact: the collider touched, the point,
    // the normal and the direction of the part of the move that touched it.
    Event<const ControllerColliderHit&>& hit() { return hit_; }

private:
    std::unique_ptr<ColliderShape> BuildShape(const Vector3& worldScale) const override;
    CollisionFlags MoveOnce(const Vector3& motion);

    float height_ = 2.0f;
    float radius_ = 0.5f;
    Vector3 center_;
    float slopeLimit_ = 45.0f;
    float stepOffset_ = 0.3f;
    float skinWidth_ = 0.08f;
    Vector3 velocity_;
    CollisionFlags collisionFlags_ = CollisionFlags::None;
    float fallSpeed_ = 0.0f;
    Event<const ControllerColliderHit&> hit_;
};

} // namespace km
