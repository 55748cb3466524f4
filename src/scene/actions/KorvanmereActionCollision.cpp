/*
 * Turns character controller contacts into activations of the action on the same object, in two
 * stages. OnCharacterCollided classes a contact as walking on or into the object and stores it
 * with the player; FixedUpdate later hands it to the action's Receive and clears it. Colliding
 * links the two: while it is set, further contacts are ignored, so the first one is the one
 * delivered.
 */
#include "scene/actions/KorvanmereActionCollision.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "scene/actions/ActionServices.h"

namespace km {

void KorvanmereActionCollision::Start()
{
    if (!action)
        action = GetComponent<KorvanmereAction>();
}

void KorvanmereActionCollision::OnCharacterCollided(const ControllerColliderHit& hit, Transform& other)
{
    PlayerCollisionHandler::OnCharacterCollided(hit, other);
    if (Colliding)
        return;

    using TriggerTypes = KorvanmereAction::TriggerTypes;
    const Vector3 direction = (hit.point - other.position()).normalized();
    // Walking on needs the contact almost straight below the player's position: an offset of (0.3,
    // -0.9, 0) normalizes to y = -0.95 and passes, while (0.5, -0.9, 0) gives -0.87 and does not.
    TriggerTypes type = direction.y < -0.9f ? TriggerTypes::WalkOn : TriggerTypes::WalkInto;
    // A plate walked onto from its edge: the contact is sideways, so look
    // straight down from the bottom of the controller for the plate itself.
    if (type == TriggerTypes::WalkInto && hit.controller && hit.collider && action &&
        action->TriggerFlag == KMBlock::RdbTriggerFlags::Collision01)
    {
        const Transform& body = hit.controller->transform();
        const Vector3 bottom = body.position() - Vector3(0.0f, hit.controller->height() / 2.0f, 0.0f);
        for (const RaycastHit& below : Physics::RayHits(bottom, Vector3::down(), hit.controller->skinWidth(),
                                                         Physics::AllLayers, Triggers::Hit))
            if (below.collider == hit.collider)
            {
                type = TriggerTypes::WalkOn;
                break;
            }
    }
    CollisionType = type;
    Colliding = true;
    player = &other.sceneObject();
}

void KorvanmereActionCollision::FixedUpdate()
{
    timer += Time::deltaTime();
    if (timer < Timeout || !Colliding)
        return;
    if (ActionServices::IsMoveActionHeld())
    {
        if (KorvanmereAction* target = action.Get())
            target->Receive(player.Get(), CollisionType);
        timer = 0.0f;
    }
    // The contact is dropped even when no move is held, so an old touch cannot fire once the
    // player starts walking.
    Colliding = false;
    CollisionType = KorvanmereAction::TriggerTypes::None;
}

} // namespace km
