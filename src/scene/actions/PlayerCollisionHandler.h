#pragma once

#include "engine/scene/Component.h"

namespace km {

struct ControllerColliderHit;
class Transform;

// A component that wants to know when the player's character controller
// touches its object. The player's collision dispatcher calls
// OnCharacterCollided on the handler of each object the controller touches,
// with the player's transform as `other`. The base does nothing.
class PlayerCollisionHandler : public Component
{
public:
    virtual void OnCharacterCollided(const ControllerColliderHit& hit, Transform& other);
};

} // namespace km
