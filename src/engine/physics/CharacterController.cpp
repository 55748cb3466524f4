/*
 * Turns requested motions into collision-limited movement of an upright capsule. Move runs one
 * pass through MoveOnce, while MoveWithGravity splits the frame into parts, integrates the fall
 * speed and runs MoveOnce for each. MoveOnce syncs the physics world, lets ControllerMotion work
 * out the path, writes the position back and only then raises the hit event. The stored collision
 * flags link successive moves, because they decide whether the next one starts grounded.
 */
#include "engine/physics/CharacterController.h"

#include "engine/Guarded.h"
#include "engine/physics/Physics.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderShape.h"
#include "engine/physics/internal/ControllerMotion.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace km {

// Clone() uses this constructor, so a new dimension field must be added to the list or clones get
// its default.
CharacterController::CharacterController(const CharacterController& other)
    : Collider(other), height_(other.height_), radius_(other.radius_), center_(other.center_),
      slopeLimit_(other.slopeLimit_), stepOffset_(other.stepOffset_), skinWidth_(other.skinWidth_)
{
}

void CharacterController::SetHeight(float height)
{
    height_ = std::max(height, 0.0f);
    ShapeChanged();
}

void CharacterController::SetRadius(float radius)
{
    // The floor keeps the capsule from having no thickness, even for a zero or negative radius.
    radius_ = std::max(radius, 1e-4f);
    ShapeChanged();
}

void CharacterController::SetCenter(const Vector3& center)
{
    center_ = center;
    ShapeChanged();
}

void CharacterController::SetSlopeLimit(float degrees) { slopeLimit_ = std::clamp(degrees, 0.0f, 90.0f); }
void CharacterController::SetStepOffset(float height) { stepOffset_ = std::max(height, 0.0f); }
void CharacterController::SetSkinWidth(float width) { skinWidth_ = std::max(width, 0.0f); }

std::unique_ptr<ColliderShape> CharacterController::BuildShape(const Vector3&) const
{
    // The second argument is half the straight part between the end spheres: height 2 and radius
    // 0.5 give 1 - 0.5 = 0.5, while height 0.8 gives a negative value that is raised to 0, leaving
    // a sphere.
    auto shape = ColliderShape::Capsule(radius_, std::max(height_ * 0.5f - radius_, 0.0f), 1);
    shape->localCentre = center_;
    shape->followsRotation = false;
    return shape;
}

CollisionFlags CharacterController::Move(const Vector3& motion)
{
    const Vector3 start = transform().position();
    const CollisionFlags flags = MoveOnce(motion);
    const float dt = Time::deltaTime();
    // Measured from the position reached, not from `motion`, so a blocked move reports little or
    // no velocity. A zero time step would divide by zero and reports zero instead.
    velocity_ = dt > 0.0f ? (transform().position() - start) / dt : Vector3::zero();
    return flags;
}

bool CharacterController::MoveWithGravity(const Vector3& velocity)
{
    const float dt = Time::deltaTime();
    const Vector3 start = transform().position();
    // With 0.02 s parts, 0.05 s gives 2.5 and so 3 parts; the 1e-3 slack stops rounding from
    // turning exactly one part into two. The substep limit caps the count, making parts longer
    // when it applies. That limit is at least 1, which std::clamp needs.
    const int32_t parts =
        std::clamp(static_cast<int32_t>(std::ceil(dt / Physics::SubstepTime - 1e-3f)), 1, Physics::maxSubstepsPerFrame());
    const float h = dt / static_cast<float>(parts);
    const float gravity = Physics::gravity().y;
    for (int32_t part = 0; part < parts; ++part)
    {
        // Move does not touch the fall speed, so a Move that landed between two calls leaves an
        // old one behind; it is dropped here.
        if (isGrounded() && fallSpeed_ < 0.0f)
            fallSpeed_ = 0.0f;
        // Uses the speed from before the update plus the gravity term, so splitting a free fall
        // does not change its path. From rest with gravity -9.81 and h = 0.02, dy is -0.001962 and
        // the speed becomes -0.1962. Under downward gravity a standing controller keeps pressing
        // down, which renews its Below flag.
        const float dy = fallSpeed_ * h + 0.5f * gravity * h * h;
        fallSpeed_ += gravity * h;
        const CollisionFlags flags = MoveOnce(Vector3(velocity.x * h, dy, velocity.z * h));
        // Landing stops a fall and a ceiling stops a rise; a contact on the side being left behind
        // does not cancel the speed.
        if ((HasFlag(flags, CollisionFlags::Below) && fallSpeed_ < 0.0f) ||
            (HasFlag(flags, CollisionFlags::Above) && fallSpeed_ > 0.0f))
            fallSpeed_ = 0.0f;
    }
    velocity_ = dt > 0.0f ? (transform().position() - start) / dt : Vector3::zero();
    return isGrounded();
}

CollisionFlags CharacterController::MoveOnce(const Vector3& motion)
{
    // This exit and the one below leave the stored flags alone, so isGrounded() still describes
    // the last move that ran.
    if (!isActiveAndEnabled() || !std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z))
        return CollisionFlags::None;
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Sync();
    const ColliderProxy* self = world.ProxyOf(*this);
    if (!self || !self->inWorld)
        return CollisionFlags::None;

    ControllerShape shape;
    shape.radius = radius_;
    // Matches the minimum in BuildShape, so the moving capsule and the one others collide with
    // have the same size.
    shape.height = std::max(height_, 2.0f * radius_);
    shape.skinWidth = skinWidth_;
    shape.slopeLimit = slopeLimit_;
    shape.stepOffset = stepOffset_;
    ControllerMotion motionOver(world, *self, shape);

    Transform& t = transform();
    // Holds the distance from the object's position to the capsule's centre, so that the same
    // amount can be taken off again after the move.
    const Vector3 offset = t.TransformPoint(center_) - t.position();
    btVector3 centre = ToBullet(t.position() + offset);
    std::vector<ControllerContact> contacts;
    // Updates `centre` in place and fills `contacts`; isGrounded() still reads the previous move's
    // flags here, as the new ones are assigned afterwards.
    collisionFlags_ = motionOver.Move(centre, ToBullet(motion), isGrounded(), contacts);
    t.SetPosition(FromBullet(centre) - offset);

    // Reported once the move is over; a handler may destroy what was touched.
    std::vector<std::pair<ControllerColliderHit, Handle<Collider>>> records;
    records.reserve(contacts.size());
    for (const ControllerContact& contact : contacts)
    {
        ControllerColliderHit record;
        record.controller = this;
        record.collider = contact.proxy->collider;
        record.point = FromBullet(contact.point);
        record.normal = FromBullet(contact.normal.normalized());
        record.moveDirection = FromBullet(contact.direction);
        record.moveLength = contact.length;
        // The handle is stored beside the raw pointer so that the loop below can tell whether the
        // collider still exists before passing the record on.
        records.emplace_back(record, Handle<Collider>(record.collider));
    }
    const Handle<Collider> alive(this);
    for (const auto& entry : records)
        if (entry.second && alive)
            CallGuarded([&] { hit_.Raise(entry.first); });
    return collisionFlags_;
}

} // namespace km
