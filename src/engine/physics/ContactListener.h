#pragma once

#include "engine/physics/Collision.h"

namespace km {

class Collider;

// A component that also derives from ContactListener receives the trigger
// and collision events of the colliders on its object, and of every collider
// that the kinematic body on its object carries. Events are sent after each
// fixed step (exits first, then enters, then stays, each in the order of the
// colliders' instance identifiers); an exit is also sent at once when a
// collider in contact is disabled, deactivated or destroyed.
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
