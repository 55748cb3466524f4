/*
 * Lets the player hang from a ceiling and move along beneath it. HangingChecks drives the rest: it
 * tests for contact overhead, starts, keeps or ends the hang, and then moves the player while the
 * hang lasts. A climb turns into a hang after a short wait with little sideways drift, a rappel at
 * once. Starting a hang ends the climb in ClimbingMotor, whose skill check also decides whether
 * the grip holds.
 */
#include "player/climbing/HangingMotor.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Sphere.h"
#include "engine/time/Time.h"
#include "player/InputManager.h"
#include "player/climbing/ClimbingMotor.h"
#include "player/climbing/RappelMotor.h"
#include "player/motor/AcrobatMotor.h"
#include "player/motor/LevitateMotor.h"
#include "player/motor/MotorContext.h"
#include "player/motor/PlayerGroundMotor.h"
#include "player/motor/PlayerMotor.h"
#include "player/motor/PlayerSpeedChanger.h"
#include "player/scanning/PlayerMoveScanner.h"

#include <algorithm>

namespace km {

namespace {

using Actions = InputManager::Actions;

bool Held(Actions action) { return InputManager::Instance()->HasAction(action); }

} // namespace

void HangingMotor::Start() { FindCompanions(); }

bool HangingMotor::FindCompanions()
{
    // The levitate and rappel motors are left out of this test, so they can be null even after
    // success and need a check before use.
    if (acrobatMotor && controller && speedChanger && groundMotor && climbingMotor && scanner && playerMotor)
        return true;
    acrobatMotor = GetComponent<AcrobatMotor>();
    levitateMotor = GetComponent<LevitateMotor>();
    controller = GetComponent<CharacterController>();
    speedChanger = GetComponent<PlayerSpeedChanger>();
    groundMotor = GetComponent<PlayerGroundMotor>();
    rappelMotor = GetComponent<RappelMotor>();
    climbingMotor = GetComponent<ClimbingMotor>();
    scanner = GetComponent<PlayerMoveScanner>();
    playerMotor = GetComponent<PlayerMotor>();
    return acrobatMotor && controller && speedChanger && groundMotor && climbingMotor && scanner && playerMotor;
}

// Only x and z are kept, so height gained on the wall does not count as drift. The controller must
// already be found.
void HangingMotor::GetLastHorizontalPositon()
{
    const Vector3 p = controller->transform().position();
    lastHorizontalPosition = Vector2(p.x, p.z);
}

void HangingMotor::HangingChecks()
{
    if (!FindCompanions() || !KorvanmereCore::Settings().AdvancedClimbing())
        return;
    const bool levitating = levitateMotor && levitateMotor->IsLevitating();
    if (levitating)
        return;

    isWithinHangingDistance = HasFlag(playerMotor->CollisionFlags(), CollisionFlags::Above);
    const bool exit = Held(Actions::Crouch) || Held(Actions::Jump);
    const Vector3 p = controller->transform().position();
    // The reference position stays put while a start is being timed, so drift adds up from where
    // the attempt began. Leaving the tolerance drops to the last branch below, which zeroes the
    // timer and takes a new reference.
    const bool close = Vector2::Distance(Vector2(p.x, p.z), lastHorizontalPosition) < startHangingHorizontalTolerance;
    const bool rappelling = rappelMotor && rappelMotor->IsRappelling();

    bool began = false;
    if (close && isWithinHangingDistance && Held(Actions::MoveForwards) && climbingMotor->IsClimbing() &&
        !isHanging)
        began = HangingTransition(HangingTransitionState::BeginAfterTimer);
    else if (isWithinHangingDistance && rappelling && !isHanging)
        began = HangingTransition(HangingTransitionState::BeginImmediately);
    else if (!isHanging)
    {
        showHangingModeMessage = true;
        startTimer = 0.0f;
        GetLastHorizontalPositon();
    }

    // Tested after the start, so crouch or jump also ends a hang begun in this same call.
    if (exit || !isWithinHangingDistance || levitating)
        StopHanging();
    else if (began || isHanging)
    {
        const float divisor = playerMotor->systemTimerUpdatesDivisor;
        // Checks come every 5 timer ticks while losing grip, else every 14.
        const float period = divisor * (isLosingGrip ? regainHoldSkillCheckFrequency : 14.0f);
        if (hangingContinueTimer <= period)
            hangingContinueTimer += Time::deltaTime();
        else
        {
            hangingContinueTimer = 0.0f;
            // A failed check does not end the hang here; it only shortens the wait until the next
            // check, and a success restores the longer one.
            isLosingGrip = !climbingMotor->ClimbingSkillCheck(continueHangMinChance);
        }
    }

    if (isHanging)
    {
        MoveUnderCeiling();
        LookForSurfaces();
        acrobatMotor->SetFalling(false);
    }
}

void HangingMotor::StopHanging()
{
    isHanging = false;
    showHangingModeMessage = true;
    startTimer = 0.0f;
    GetLastHorizontalPositon();
}

// Unlike StopHanging, this leaves the reference position alone and so does not need the
// controller.
void HangingMotor::CancelHanging()
{
    isHanging = false;
    showHangingModeMessage = true;
    startTimer = 0.0f;
}

// Returns true once a begin state has reached StartHanging, and false for an exit, for None and
// while the timer is still running.
bool HangingMotor::HangingTransition(HangingTransitionState state)
{
    switch (state)
    {
    case HangingTransitionState::ExitImmediately:
        StopHanging();
        return false;
    case HangingTransitionState::BeginImmediately:
        StartHanging();
        startTimer = 0.0f;
        return true;
    case HangingTransitionState::BeginAfterTimer:
        startTimer += Time::deltaTime();
        // With the fallback divisor the wait is about 0.549 seconds: at 0.02 seconds a call, the
        // 27th call reaches 0.54 and still waits, the 28th reaches 0.56 and starts the hang.
        if (startTimer <= (playerMotor ? playerMotor->systemTimerUpdatesDivisor : 0.0549254f) * 10.0f)
            return false;
        StartHanging();
        startTimer = 0.0f;
        return true;
    case HangingTransitionState::None:
        break;
    }
    return false;
}

void HangingMotor::StartHanging()
{
    if (isHanging)
        return;
    if (showHangingModeMessage)
        MotorContext::ShowLocalizedHUDText("hangingMode");
    showHangingModeMessage = false;
    isHanging = true;
    if (climbingMotor)
        climbingMotor->StopClimbing(true);
}

void HangingMotor::MoveUnderCeiling()
{
    const Vector3 position = controller->transform().position();
    // The sweep supplies the ceiling's normal. Without a hit the player is not moved in this call,
    // but the hang itself goes on.
    const std::optional<RaycastHit> hit = Physics::SweepHit(Sphere{position, scanner->HeadHitRadius}, Vector3::up(),
                                                            2.0f, MotorContext::CorporealMask());
    if (!hit)
        return;
    const float speed = speedChanger->GetClimbingSpeed(playerMotor->Speed());
    const Vector3 forward = controller->transform().forward();
    const Vector3 right = controller->transform().right();
    Vector3 d;
    if (Held(Actions::MoveForwards))
        d += forward;
    else if (Held(Actions::MoveBackwards))
        d -= forward;
    if (Held(Actions::MoveRight))
        d += right;
    else if (Held(Actions::MoveLeft))
        d -= right;
    if (d.sqrMagnitude() == 0.0f)
    {
        groundMotor->MoveWithMovingPlatform(Vector3(0.0f, 0.001f, 0.0f));
        return;
    }
    const Vector3 n = hit->normal;
    // Removing the part along the normal keeps the direction parallel to a sloped ceiling, and
    // normalizing keeps diagonal movement from being faster.
    d = (d - n * Vector3::Dot(d, n)).normalized();
    // The normal points away from the ceiling, so subtracting a fifth of it presses the player
    // against the surface. Under a flat ceiling with n = (0, -1, 0) and speed 3, y is 0.6; at
    // speed 0.5 it would be 0.1 and is raised to 0.2. The hang needs this contact, because
    // HangingChecks ends it without a collision above.
    const Vector3 move(speed * d.x - 0.2f * speed * n.x, std::max(speed * d.y - 0.2f * speed * n.y, 0.2f),
                       speed * d.z - 0.2f * speed * n.z);
    groundMotor->MoveWithMovingPlatform(move);
}

// Moving back searches from ahead of and above the player towards the rear; moving forward
// searches downwards from slightly behind and below. Sideways movement alone starts no search.
void HangingMotor::LookForSurfaces()
{
    const Vector3 position = controller->transform().position();
    const Vector3 forward = controller->transform().forward();
    if (Held(Actions::MoveBackwards))
        scanner->FindAdjacentSurface(position + forward * 0.4f + Vector3::up() * 0.5f, -forward,
                                     RotationDirection::YZClockwise);
    else if (Held(Actions::MoveForwards))
        scanner->FindAdjacentSurface(position - forward * 0.2f + Vector3::down() * 0.2f, Vector3::down(),
                                     RotationDirection::YZCounterClockwise);
}

} // namespace km
