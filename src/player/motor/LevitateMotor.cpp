/*
 * Gathers a frame's levitating or swimming movement into one vector and hands it to the ground
 * motor. Update makes two contributions through AddMovement, first the movement axes turned by the
 * camera, then a vertical one from the actions or from sinking. AddMovement picks the speed and
 * limits the height, Update performs the move and clears the vector. The two flags decide whether
 * Update does anything, and changing either cancels the motor's own movement.
 */
#include "player/motor/LevitateMotor.h"

#include "core/game/GameServices.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/UpdateOrder.h"
#include "player/InputManager.h"
#include "player/motor/MotorContext.h"
#include "player/motor/PlayerGroundMotor.h"
#include "player/motor/PlayerMotor.h"
#include "player/motor/PlayerSpeedChanger.h"
#include "scene/GameRulesServices.h"

#include <array>

namespace km {

namespace {

using Actions = InputManager::Actions;

constexpr float nudge = 0.0001f;

} // namespace

void LevitateMotor::Awake() { UpdateOrder::Set<LevitateMotor>(PlayerMotor::companionUpdateOrder); }

void LevitateMotor::Start() { FindCompanions(); }

// Looks up just the companions still null, so the setters and AddMovement also work when called
// before Start.
void LevitateMotor::FindCompanions()
{
    if (!playerMotor)
        playerMotor = GetComponent<PlayerMotor>();
    if (!speedChanger)
        speedChanger = GetComponent<PlayerSpeedChanger>();
    if (!groundMotor)
        groundMotor = GetComponent<PlayerGroundMotor>();
    if (!controller)
        controller = GetComponent<CharacterController>();
}

void LevitateMotor::SetLevitating(bool levitating)
{
    FindCompanions();
    // Without a player motor the request is dropped and the flag keeps its value; repeating the
    // current state does not cancel the movement again.
    if (!playerMotor || levitating == playerLevitating)
        return;
    playerMotor->SetCancelMovement(true);
    playerLevitating = levitating;
}

void LevitateMotor::SetSwimming(bool swimming)
{
    FindCompanions();
    if (!playerMotor || swimming == playerSwimming)
        return;
    playerMotor->SetCancelMovement(true);
    playerSwimming = swimming;
}

float LevitateMotor::WaterSurfaceHeight()
{
    // A block water level of 400, for example, puts the surface at a height of -10.
    return -static_cast<float>(GameServices::Place().blockWaterLevel) * 0.025f;
}

void LevitateMotor::Update()
{
    FindCompanions();
    const SceneObject* camera = MotorContext::MainCameraObject();
    const IPlayerEntity* entity = MotorContext::Entity();
    if (!playerMotor || !groundMotor || !camera || !(playerLevitating || playerSwimming) ||
        (entity && entity->IsParalyzed()))
        return;

    const InputManager* input = InputManager::Instance();
    const Vector3 axes = playerMotor->MovementInput();
    if (axes.x != 0.0f || axes.z != 0.0f)
        AddMovement(camera->transform().TransformDirection(axes), false);

    // The limit itself is still allowed: a weight of 62.5 gives exactly 250 and floats, 63 gives
    // 252 and sinks. Levitation and god mode lift the limit.
    const bool overloaded = entity && entity->CarriedWeight() * 4.0f > overloadedWeight && !playerLevitating &&
                            !entity->GodMode();
    const bool waterWalking = entity && entity->IsWaterWalking();
    Vector3 vertical;
    // Sinking is tested first, so an overloaded swimmer cannot rise with the jump action; climbing
    // or water walking restores the normal controls.
    if (playerSwimming && overloaded && !playerMotor->IsClimbing() && !waterWalking)
        vertical = Vector3::down();
    else if (input->HasAction(Actions::Jump) || input->HasAction(Actions::FloatUp))
        vertical = Vector3::up();
    else if (input->HasAction(Actions::Crouch) || input->HasAction(Actions::FloatDown))
        vertical = Vector3::down();
    AddMovement(vertical, true);

    if (moveDirection.sqrMagnitude() < 1e-10f)
    {
        // Tiny moves keep the controller touching its surroundings, so its
        // collision flags stay current.
        static constexpr std::array<Vector3, 6> nudges{Vector3::up(), Vector3::down(), Vector3::left(),
                                                        Vector3::right(), Vector3::forward(), Vector3::back()};
        for (const Vector3& direction : nudges)
            groundMotor->MoveWithMovingPlatform(direction * nudge);
    }
    groundMotor->MoveWithMovingPlatform(moveDirection);
    // Contributions add up, so without this reset each frame would repeat the movement of the
    // frames before.
    moveDirection = Vector3::zero();
}

void LevitateMotor::AddMovement(const Vector3& direction, bool upOrDown)
{
    FindCompanions();
    float y = direction.y;
    // A swimmer's view does not make it dive or rise; only the vertical contribution does. The
    // rest is not rescaled, so looking 60 degrees down halves the forward speed.
    if (!upOrDown && playerSwimming && !playerLevitating)
        y = 0.0f;
    if (playerSwimming)
    {
        const IPlayerEntity* entity = MotorContext::Entity();
        if (entity && entity->IsWaterWalking())
        {
            moveSpeed = playerMotor ? playerMotor->Speed() : 0.0f;
            moveDirection += Vector3(direction.x, y, direction.z) * moveSpeed;
            return;
        }
        if (!playerLevitating)
        {
            // The head, 0.32 above the controller's centre, stops at the surface.
            const float centre = controller ? controller->transform().position().y : transform().position().y;
            // Only upward movement is stopped: with the surface at -10, a centre at -10.3 puts the
            // head at -9.98 and y becomes 0, while sinking stays possible.
            if (y > 0.0f && centre + 1.25f - 0.93f >= WaterSurfaceHeight())
                y = 0.0f;
            if (speedChanger)
                moveSpeed = speedChanger->GetSwimSpeed(speedChanger->GetBaseSpeed());
        }
    }
    moveDirection += Vector3(direction.x, y, direction.z) * moveSpeed;
    // The swimming speed holds for one contribution; the next starts from the levitation speed
    // unless it picks its own.
    moveSpeed = levitateMoveSpeed;
}

} // namespace km
