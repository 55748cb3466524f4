/*
 * Handles the player's jumps, steering in the air, gravity and the measuring of falls, mostly by
 * changing the moveDirection its caller passes in. A fall opens in CheckInitFall, which notes the
 * height, and closes in CheckFallingDamage, which compares it with the landing height and messages
 * the player's object. The flags jumping and falling tie the methods together.
 */
#include "player/motor/AcrobatMotor.h"

#include "engine/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "player/InputManager.h"
#include "player/climbing/ClimbingMotor.h"
#include "player/climbing/RappelMotor.h"
#include "player/motor/FrictionMotor.h"
#include "player/motor/MotorContext.h"
#include "player/motor/PlayerMotor.h"
#include "player/scanning/PlayerMoveScanner.h"
#include "player/transport/TransportManager.h"
#include "scene/GameRulesServices.h"

#include <fmt/format.h>

namespace km {

void AcrobatMotor::Start() { FindCompanions(); }

void AcrobatMotor::FindCompanions()
{
    if (!playerMotor)
        playerMotor = GetComponent<PlayerMotor>();
    if (!controller)
        controller = GetComponent<CharacterController>();
    if (!frictionMotor)
        frictionMotor = GetComponent<FrictionMotor>();
    if (!playerScanner)
        playerScanner = GetComponent<PlayerMoveScanner>();
}

void AcrobatMotor::HandleJumpInput(Vector3& moveDirection)
{
    FindCompanions();
    if (!playerMotor)
        return;
    const IPlayerEntity* entity = MotorContext::Entity();
    const TransportManager* transport = playerMotor->TransportManager();
    const ClimbingMotor* climbing = playerMotor->ClimbingMotor();
    // A jump needs 0.1 of grounded time unless the player was just climbing. These refusals leave
    // jumping as it was, so it still holds when CheckInitFall asks about it.
    if ((entity && (entity->IsParalyzed() || entity->IsSlowFalling())) ||
        playerMotor->OnExteriorWater() == PlayerMotor::OnExteriorWaterMethod::Swimming ||
        (transport && transport->TransportMode() == TransportModes::Cart) ||
        (playerMotor->GroundedTime() < 0.1f && !(climbing && climbing->WasClimbing())))
        return;
    if (!InputManager::Instance()->HasAction(InputManager::Actions::Jump))
    {
        jumping = false;
        return;
    }

    // The fixed value is for riders; on foot it is replaced by one built from skill, athleticism
    // and spells.
    float multiplier = 1.75f;
    if (!playerMotor->IsRiding())
    {
        const float skill = entity ? static_cast<float>(entity->GetLiveSkillValue(KMCareer::Skills::Jumping)) : 0.0f;
        // Skill 50 adds half of playerJumpSkillMultiplier to the base of 1.
        multiplier = 1.0f + playerJumpSkillMultiplier * skill / 100.0f;
        if (entity && entity->Athleticism())
        {
            multiplier += athleticismMultiplier;
            if (entity->ImprovedAthleticism())
                multiplier += improvedAthleticismMultiplier;
        }
        if (entity && entity->IsEnhancedJumping())
            multiplier += jumpSpellMultiplier;
    }
    // Assigned, not added, so any downward speed from before does not weaken the jump.
    moveDirection.y = multiplier * jumpSpeed;
    jumping = true;
    if (!playerMotor->IsStandingStill())
        moveDirection += transform().forward() * (jumpSpeed * 0.05f);
    if (playerMotor->IsCrouching())
        moveDirection.y *= crouchingJumpDelta;
}

void AcrobatMotor::CheckAirControl(Vector3& moveDirection, float speed)
{
    FindCompanions();
    const IPlayerEntity* entity = MotorContext::Entity();
    const RappelMotor* rappel = GetComponent<RappelMotor>();
    const bool steering =
        (rappel && rappel->IsRappelling()) || airControl || (entity && entity->IsEnhancedJumping());
    if (!steering || !playerMotor || !frictionMotor || !frictionMotor->PlayerControl())
        return;
    const Vector3 axes = playerMotor->MovementInput() * speed;
    // Replaces the horizontal motion outright and passes the vertical speed through the same
    // transform, which keeps it unchanged only while the player stands upright.
    moveDirection = transform().TransformDirection(Vector3(axes.x, moveDirection.y, axes.z));
}

void AcrobatMotor::HitHead(Vector3& moveDirection)
{
    // Only upward speed is turned round; without that test a falling player touching something
    // above would be thrown upwards.
    if (playerMotor && HasFlag(playerMotor->CollisionFlags(), CollisionFlags::Above) && moveDirection.y > 0.0f)
        moveDirection.y = -moveDirection.y;
}

void AcrobatMotor::CheckInitFall(Vector3& moveDirection)
{
    // Only the first call of a fall counts. The height noted is where the fall began, so the top
    // of a jump is not added.
    if (falling)
        return;
    falling = true;
    fallStartLevel = transform().position().y;
    // Stepping off an edge starts from rest, which discards the downward pull built up on the
    // ground; a jump keeps its upward speed.
    if (!jumping)
        moveDirection.y = 0.0f;
}

void AcrobatMotor::ApplyGravity(Vector3& moveDirection)
{
    FindCompanions();
    const float dt = Time::deltaTime();
    const IPlayerEntity* entity = MotorContext::Entity();
    if (falling && entity && entity->IsSlowFalling())
    {
        // The start follows the player down, so if slow falling ends midway only the rest of the
        // drop counts.
        fallStartLevel = transform().position().y;
        moveDirection.y = -slowFallSpeed * dt;
        return;
    }
    const bool climbing = playerMotor && playerMotor->IsClimbing();
    if (!climbing && playerScanner && controller)
    {
        // For a controller 1.8 high the band runs from 0.75 to 1.85. Ground found within it gets
        // an extra pull that holds the player to it; a longer drop is left to gravity.
        const float low = controller->height() / 2.0f - 0.15f;
        const float step = playerScanner->StepHitDistance;
        if (step > low && step < low + 1.1f)
            moveDirection.y -= stepDownPull;
    }
    moveDirection.y -= gravity * dt;
}

void AcrobatMotor::CheckFallingDamage()
{
    FindCompanions();
    if (!falling)
        return;
    // Cleared before the water test, so a fall that ends in water is closed as well.
    falling = false;
    // Deep water under the player softens any fall. The tile index is the
    // world's outdoors only: inside it is left from the last exterior.
    if (!MotorContext::IsPlayerInside() && playerMotor && playerMotor->PlayerTileMapIndex() == 0)
        return;
    // With a threshold of 5, a drop of 6 reports damage, 4 a hard fall and 2 nothing. Landing
    // higher gives a negative distance.
    const float fallDistance = fallStartLevel - transform().position().y;
    // A climb that is not a slip reports nothing, once climbing is there.
    if (fallDistance > fallingDamageThreshold)
        FallingDamageAlert(fallDistance);
    else if (fallDistance > fallingDamageThreshold / 2.0f)
        BadFallDetected(fallDistance);
}

// Keeps the distance right when the player's height is shifted in mid-fall: start 100 and player
// 90, both moved by -50, still make 10.
void AcrobatMotor::AdjustFallStart(float y)
{
    if (falling)
        fallStartLevel += y;
}

// Ends a fall without reporting it.
void AcrobatMotor::ClearFallingDamage()
{
    falling = false;
    fallStartLevel = transform().position().y;
}

void AcrobatMotor::FallingDamageAlert(float fallDistance)
{
    Log::Message(fmt::format("Player fell {0:.2f} units: fall damage", fallDistance));
    sceneObject().SendMessage("ApplyPlayerFallDamage", fallDistance);
}

void AcrobatMotor::BadFallDetected(float fallDistance)
{
    Log::Message(fmt::format("Player fell {0:.2f} units: hard fall", fallDistance));
    sceneObject().SendMessage("HardFallAlert", fallDistance);
}

} // namespace km
