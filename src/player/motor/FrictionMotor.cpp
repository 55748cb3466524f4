/*
 * Turns the ground under the player into the movement vector of a grounded step. GroundedMovement
 * first has SetSliding refresh the shared hit and sliding flag, then fills in a slide along that
 * hit's normal or a walk from the motor's input. In that call only a walk goes on to
 * HeadDipHandling. The probe length and slide limit come from the controller in Start, the contact
 * point from a caller.
 */
#include "player/motor/FrictionMotor.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/scene/SceneObject.h"
#include "player/motor/MotorContext.h"
#include "player/motor/PlayerHeightChanger.h"
#include "player/motor/PlayerMotor.h"
#include "scene/GameRulesServices.h"
#include "scene/factory/SceneObjectHelper.h"

#include <algorithm>
#include <cmath>

namespace km {

namespace {

float SlopeAngle(const Vector3& normal)
{
    if (normal.sqrMagnitude() == 0.0f)
        return 0.0f;
    // Rounding can push the dot product just past 1, where acos gives NaN; the clamp prevents
    // that.
    const float cosine = std::clamp(Vector3::Dot(normal.normalized(), Vector3::up()), -1.0f, 1.0f);
    return std::acos(cosine) * 57.29578f;
}

} // namespace

void FrictionMotor::Start()
{
    playerMotor = GetComponent<PlayerMotor>();
    heightChanger = GetComponent<PlayerHeightChanger>();
    controller = GetComponent<CharacterController>();
    if (controller)
    {
        rayDistance = controller->height() * 0.5f + controller->radius();
        slideLimit = controller->slopeLimit() - 0.1f;
    }
}

void FrictionMotor::SetSliding()
{
    sliding = false;
    const uint32_t mask = MotorContext::CorporealMask();
    std::optional<RaycastHit> probe = Physics::RayHit(transform().position(), Vector3::down(), rayDistance, mask);
    // When the short ray misses, a second starts one unit above the contact point and reaches far
    // down. If both miss, the stored hit is cleared, so no old collider or normal decides this
    // step.
    if (!probe)
        probe = Physics::RayHit(contactPoint + Vector3::up(), Vector3::down(), 1000000.0f, mask);
    hit = probe ? *probe : RaycastHit{};
    sliding = SlopeAngle(hit.normal) > slideLimit;
}

void FrictionMotor::GroundedMovement(Vector3& moveDirection)
{
    SetSliding();
    const bool tagged = hit.collider && hit.collider->sceneObject().CompareTag(SlideTag);
    if ((sliding && slideWhenOverSlopeLimit) || (slideOnTaggedObjects && tagged))
    {
        const Vector3 n = hit.normal;
        // Flipping the normal's y and projecting it onto the slope gives the way down: a normal of
        // (0.6, 0.8, 0) yields (0.8, -0.6, 0), which at speed 12 is a move of (9.6, -7.2, 0).
        const Vector3 downhill = Vector3::ProjectOnPlane(Vector3(n.x, -n.y, n.z), n).normalized();
        moveDirection = downhill * slideSpeed;
        playerControl = false;
        return;
    }

    if (!playerMotor)
        return;
    moveDirection = transform().TransformDirection(playerMotor->MovementInput()) * playerMotor->Speed();
    playerControl = true;
    const IPlayerEntity* entity = MotorContext::Entity();
    if (!(entity && entity->IsParalyzed()))
        HeadDipHandling();
}

void FrictionMotor::HeadDipHandling()
{
    if (!heightChanger || (playerMotor && playerMotor->IsCrouching()))
        return;
    const Vector3 forward = transform().forward();
    const std::optional<RaycastHit> overhang =
        Physics::RayHit(transform().position() + Vector3(0.0f, 1.15f, 0.0f), forward, 0.5f, MotorContext::DefaultMask());
    const SceneObject* camera = MotorContext::MainCameraObject();
    const bool eyesFree = !camera || !Physics::RayHit(camera->transform().position(), forward, 0.5f, MotorContext::DefaultMask());
    // The dip needs the lower ray blocked by static geometry and the camera's ray free; an
    // obstacle that also blocks the camera's ray brings no dip.
    if (eyesFree && overhang && overhang->collider &&
        SceneObjectHelper::IsStaticGeometry(&overhang->collider->sceneObject()))
    {
        if (heightChanger->StandingHeightAdjustment() != headDipAdjustment)
            heightChanger->SetStandingHeightAdjustment(headDipAdjustment);
    }
    else if (heightChanger->StandingHeightAdjustment() != 0.0f)
    {
        heightChanger->SetStandingHeightAdjustment(0.0f);
    }
}

} // namespace km
