/*
 * Listens to the character controller's hits and forwards them to the touched object's handler.
 * Start makes the connection and OnDestroy ends it; without a controller no contact arrives.
 */
#include "player/motor/PlayerCollision.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/colliders/Collider.h"
#include "scene/actions/PlayerCollisionHandler.h"

namespace km {

void PlayerCollision::Start()
{
    CharacterController* controller = GetComponent<CharacterController>();
    if (!controller)
        return;
    // The callback holds a handle instead of a raw this, so a hit arriving after the component is
    // gone is ignored.
    const Handle<PlayerCollision> self(this);
    hitConnection = controller->hit().Add([self](const ControllerColliderHit& hit) {
        if (PlayerCollision* collision = self.Get())
            collision->OnControllerHit(hit);
    });
}

void PlayerCollision::OnDestroy() { hitConnection.Disconnect(); }

void PlayerCollision::OnControllerHit(const ControllerColliderHit& hit)
{
    if (!hit.collider)
        return;
    SceneObject& object = hit.collider->sceneObject();
    // A missing handler is remembered too, so standing on a plain floor costs one lookup, not one
    // per contact.
    if (cachedObject.Get() != &object)
    {
        cachedObject = Handle<SceneObject>(&object);
        cachedCH = Handle<PlayerCollisionHandler>(object.GetComponent<PlayerCollisionHandler>());
    }
    if (PlayerCollisionHandler* handler = cachedCH.Get())
        handler->OnCharacterCollided(hit, transform());
}

} // namespace km
