/*
 * Finds a hit's transform through its collider, or null without one.
 */
#include "engine/physics/ControllerColliderHit.h"

#include "engine/physics/colliders/Collider.h"

namespace km {

Transform* ControllerColliderHit::transform() const { return collider ? &collider->transform() : nullptr; }

} // namespace km
