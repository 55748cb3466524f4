#pragma once

#include "engine/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace km {

class PlayerCollisionHandler;
struct ControllerColliderHit;

// Passes each contact of the player's character controller to the
// PlayerCollisionHandler of the object touched, when it has one: once per
// contact, the handler of the last object touched kept at hand. On the
// player's object. Main thread only.
class PlayerCollision : public Component
{
protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnControllerHit(const ControllerColliderHit& hit);

    Handle<SceneObject> cachedObject;
    Handle<PlayerCollisionHandler> cachedCH;
    Connection hitConnection;
};

} // namespace km
