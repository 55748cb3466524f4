/*
 * Reports enabling and disabling to the physics world through the same BodyChanged call.
 */
#include "engine/physics/KinematicBody.h"

#include "engine/physics/internal/PhysicsWorld.h"

namespace km {

void KinematicBody::OnEnable() { PhysicsWorld::Get().BodyChanged(*this); }

void KinematicBody::OnDisable() { PhysicsWorld::Get().BodyChanged(*this); }

} // namespace km
