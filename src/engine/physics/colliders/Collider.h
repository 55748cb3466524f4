#pragma once

#include "engine/math/Bounds.h"
#include "engine/scene/Component.h"

#include <memory>

namespace km {

class KinematicBody;
class PhysicsWorld;
struct ColliderProxy;
struct ColliderShape;

// Base of the shapes the collision world holds. An enabled collider on an
// active object is in the world; a disabled one, or one on an inactive or
// destroyed object, is never hit and touches nothing. Moving the transform,
// or any parent, moves the collider: the world reads it back before the next
// query or fixed step. A trigger is never solid: queries report it only when
// asked, character controllers pass through it, and overlapping it sends
// trigger events (ContactListener). The object's layer is the collider's
// collision group.
class Collider : public Component
{
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // The world-space box around the collider; an empty box at the object's
    // position while the collider is not in the world.
    Bounds bounds() const;
    // The kinematic body that carries this collider (on its object or on a
    // parent), or nullptr for a static collider.
    KinematicBody* attachedBody() const;

protected:
    Collider() = default;
    // A copy (SceneObject::Clone) has the settings, not the place in the world.
    Collider(const Collider& other) : Component(other), isTrigger_(other.isTrigger_) {}

    // Subclasses that override these call the base versions.
    void OnEnable() override;
    void OnDisable() override;
    // A shape setting changed: the shape is rebuilt before the next query.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    // The shape for the object's current world scale, or nullptr when there
    // is nothing to collide with (a mesh collider without a mesh).
    virtual std::unique_ptr<ColliderShape> BuildShape(const Vector3& worldScale) const = 0;

    bool isTrigger_ = false;
    ColliderProxy* proxy_ = nullptr;
};

} // namespace km
