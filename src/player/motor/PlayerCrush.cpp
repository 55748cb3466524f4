/*
 * Makes the player crouch under a moving ceiling and kills it if the ceiling keeps closing in.
 * Each frame Update compares the scanner's head distance with a threshold taken from the
 * controller's height. The distance is kept in previousHeightHit, so death takes two readings, the
 * second smaller than the first.
 */
#include "player/motor/PlayerCrush.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/UpdateOrder.h"
#include "player/motor/MotorContext.h"
#include "player/motor/PlayerHeightChanger.h"
#include "player/motor/PlayerMotor.h"
#include "player/scanning/PlayerMoveScanner.h"
#include "scene/GameRulesServices.h"
#include "scene/actions/KorvanmereAction.h"
#include "scene/factory/SceneObjectHelper.h"

namespace km {

using HeightChangeAction = PlayerHeightChanger::HeightChangeAction;

void PlayerCrush::Awake() { UpdateOrder::Set<PlayerCrush>(PlayerMotor::companionUpdateOrder); }

void PlayerCrush::Start()
{
    heightChanger = GetComponent<PlayerHeightChanger>();
    playerMotor = GetComponent<PlayerMotor>();
    controller = GetComponent<CharacterController>();
    moveScanner = GetComponent<PlayerMoveScanner>();
    previousHeightHit = 0.0f;
}

void PlayerCrush::Update()
{
    IPlayerEntity* entity = MotorContext::Entity();
    if (!entity || !heightChanger || !playerMotor || !controller || !moveScanner)
        return;
    if (entity->CurrentHealth() < 1 || MotorContext::IsGamePaused() || playerMotor->IsSwimming() ||
        playerMotor->IsLevitating() || playerMotor->OnExteriorWater() == PlayerMotor::OnExteriorWaterMethod::Swimming)
        return;

    const bool crouched = playerMotor->IsCrouching();
    const float height = controller->height();
    // Standing allows less room: a height of 1.8 gives 0.9 - 0.18 = 0.72, while a crouched height
    // of 0.9 gives 0.45.
    const float threshold = height / 2.0f - (crouched ? 0.0f : height / 10.0f);
    const float h = moveScanner->HeadHitDistance;
    // A distance of 0 or less does not count as a ceiling. Clearing the stored reading makes the
    // next contact start afresh.
    if (!(h > 0.0f && h < threshold))
    {
        previousHeightHit = 0.0f;
        return;
    }

    if (const Collider* ceiling = moveScanner->HeadRaycastHit().collider)
    {
        const SceneObject& object = ceiling->sceneObject();
        if (SceneObjectHelper::IsStaticGeometry(&object))
            return;
        const KorvanmereAction* action = object.GetComponent<KorvanmereAction>();
        // Only action objects in motion can crush; a resting one, or one with the box description,
        // ends the check and leaves the stored reading as it was.
        if (!action || !action->IsMoving() || action->ModelDescription == BoxModelDescription)
            return;
        if (!crouched)
        {
            if (heightChanger->HeightAction() != HeightChangeAction::DoCrouching)
                heightChanger->SetHeightAction(HeightChangeAction::DoCrouching);
        }
        else if (playerMotor->IsGrounded() && previousHeightHit > 0.0f && previousHeightHit > h)
        {
            entity->SetHealth(0);
        }
    }
    previousHeightHit = h;
}

} // namespace km
