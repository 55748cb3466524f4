/*
 * Follows a hit record's collider to its transform, nullptr without one.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/colliders/Collider.h"

namespace km {

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

} // namespace km
