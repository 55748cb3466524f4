#pragma once

#include "engine/physics/Collision.h"

namespace km {

class Collider;

// A component that also derives from ContactListener (and is enabled)
// receives the trigger and collision events of the colliders on its object,
// and of every collider that the kinematic body on its object carries.
//
// Two colliders are in contact when they touch or overlap and at least one
// of them moves: it is carried by a kinematic body or is a character
// controller. With a trigger on either side that is a trigger contact; two
// solid colliders make a collision contact when a kinematic body carries one
// of them (a controller's solid contacts go to its hit event instead).
// Colliders of one body, pairs that ignore each other and layers that do not
// collide are never in contact; concave meshes and terrains touch only
// convex shapes.
//
// Events are sent after each fixed step: exits first, then enters (per
// sub-step), then stays, each group in the order of the colliders' instance
// identifiers. An exit is also sent at once when a collider in contact is
// disabled, deactivated or destroyed; a destroyed collider's object counts as
// gone from the moment Destroy is called.
class ContactListener
{
public:
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

protected:
    ~ContactListener() = default;
};

} // namespace km
