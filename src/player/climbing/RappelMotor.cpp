/*
 * Drives a rappel as a chain of stages that RappelChecks advances: Activated, Swooping, Grappling
 * and back to Inactive. A wall reported behind a falling player picks the direction, and
 * SetGrappleDirection turns it into a horizontal heading. Swoop and Curl then carry the player
 * along a timed arc that starts at swoopBasePosition. Grappling pushes along the same heading
 * until climbing begins or a short distance is covered.
 */
#include "player/climbing/RappelMotor.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Handle.h"
#include "engine/time/Time.h"
#include "player/InputManager.h"
#include "player/climbing/ClimbingMotor.h"
#include "player/motor/AcrobatMotor.h"
#include "player/motor/MotionServices.h"
#include "player/motor/MotorContext.h"
#include "player/motor/PlayerGroundMotor.h"
#include "player/motor/PlayerMotor.h"
#include "player/motor/PlayerSpeedChanger.h"
#include "player/scanning/PlayerMoveScanner.h"
#include "scene/GameRulesServices.h"

#include <algorithm>
#include <cmath>

namespace km {

void RappelMotor::Start()
{
    FindCompanions();
    const Handle<RappelMotor> self(this);
    // The predicate outlives this call, so it holds a handle instead of a bare pointer and answers
    // false when Get yields null.
    MotionServices::PreventSaveWhile([self] {
        const RappelMotor* motor = self.Get();
        return motor && motor->PreventsSaving();
    });
}

bool RappelMotor::FindCompanions()
{
    if (acrobatMotor && controller && speedChanger && groundMotor && climbingMotor && playerScanner && playerMotor)
        return true;
    acrobatMotor = GetComponent<AcrobatMotor>();
    controller = GetComponent<CharacterController>();
    speedChanger = GetComponent<PlayerSpeedChanger>();
    groundMotor = GetComponent<PlayerGroundMotor>();
    climbingMotor = GetComponent<ClimbingMotor>();
    playerScanner = GetComponent<PlayerMoveScanner>();
    playerMotor = GetComponent<PlayerMotor>();
    return acrobatMotor && controller && speedChanger && groundMotor && climbingMotor && playerScanner &&
           playerMotor;
}

void RappelMotor::ResetRappelState()
{
    measure.reset();
    rappelDirection = RappelDirection::None;
    rappelStage = RappelStage::Inactive;
    rappelTimer = 0.0f;
    isRappelling = false;
}

void RappelMotor::RappelChecks()
{
    if (!FindCompanions())
        return;
    if (rappelStage == RappelStage::Inactive)
        measure.reset();
    else if (playerMotor->IsGrounded())
    {
        ResetRappelState();
        return;
    }

    const InputManager* input = InputManager::Instance();
    const bool back = input->HasAction(InputManager::Actions::MoveBackwards);
    // Holding back while falling starts a rappel; a jump is excluded, and so is a fall out of
    // climbing or slipping. Only the Inactive stage passes, so a key that stays down cannot
    // restart a rappel under way.
    if (KorvanmereCore::Settings().AdvancedClimbing() && !climbingMotor->WasClimbing() &&
        !climbingMotor->IsSlipping() && back && acrobatMotor->Falling() && !acrobatMotor->Jumping() &&
        rappelStage == RappelStage::Inactive)
    {
        if (playerScanner->AboveBehindWall)
            rappelDirection = RappelDirection::UpBehind;
        else if (playerScanner->BelowBehindWall)
            rappelDirection = RappelDirection::DownBehind;
        if (rappelDirection != RappelDirection::None)
        {
            rappelStage = RappelStage::Activated;
            isRappelling = true;
        }
    }

    const Vector3 position = controller->transform().position();
    const Vector3 forward = controller->transform().forward();
    if (back)
    {
        // The scan starts 0.8 radii in front and looks backwards, a quarter of the height up when
        // climbing and down otherwise: 0.45 for a height of 1.8. It follows the start test above,
        // which therefore read what the scanner held before this call.
        const float quarter = controller->height() * 0.25f;
        const Vector3 vertical = climbingMotor->IsClimbing() ? Vector3::up() * quarter : Vector3::down() * quarter;
        playerScanner->FindAdjacentSurface(position + vertical + forward * (controller->radius() * 0.8f), -forward,
                                           RotationDirection::YZCounterClockwise);
    }

    // The stage stays Activated, so the distance is tested anew in the next step: 2.0 holds the
    // swoop back, while 3.0 or a distance of 0 lets it go ahead.
    if (rappelDirection == RappelDirection::DownBehind && rappelStage == RappelStage::Activated &&
        playerScanner->StepHitDistance > 0.0f && playerScanner->StepHitDistance < 2.9f)
    {
        // The ground is too close below: the player just falls.
        isRappelling = false;
        return;
    }

    const float dt = Time::deltaTime();
    switch (rappelStage)
    {
    case RappelStage::Activated:
        MotorContext::ShowLocalizedHUDText("rappelMode");
        rappelStage = RappelStage::Swooping;
        SetGrappleDirection();
        swoopBasePosition = position;
        measure.reset();
        rappelTimer = 0.0f;
        break;
    case RappelStage::Swooping:
        Swoop(dt);
        break;
    case RappelStage::Grappling:
    {
        if (!measure)
            measure.emplace(position);
        if (!climbingMotor->IsClimbing() && measure->Distance(position) < 1.0f)
        {
            // Normalizing first keeps the speed steady although the push is stored back: a stored
            // length of 5 becomes 1 again before it is scaled.
            const Vector3 push = grappleDirection.normalized() * (speedChanger->BaseSpeed() * 1.15f);
            grappleDirection = push;
            groundMotor->MoveWithMovingPlatform(push);
            return;
        }
        // Reached once climbing has taken hold or the player is 1.0 or more from where Grappling
        // began, so a push that meets no wall still ends.
        ResetRappelState();
        break;
    }
    case RappelStage::Inactive:
        break;
    }
}

void RappelMotor::SetGrappleDirection()
{
    Vector3 direction;
    if (rappelDirection == RappelDirection::UpBehind && playerScanner->AboveBehindWall)
        direction = playerScanner->AboveBehindWall->grabDirection;
    else if (rappelDirection == RappelDirection::DownBehind && playerScanner->BelowBehindWall)
        direction = playerScanner->BelowBehindWall->grabDirection;
    else if (rappelDirection != RappelDirection::UpBehind && rappelDirection != RappelDirection::DownBehind)
        playerScanner->CutAndPasteFrontUnderCeilingTo(direction);
    // Only the heading counts, so height is dropped. A remainder shorter than about 0.001, whose
    // square is 1e-6, gives no usable direction and is replaced by the way the player faces.
    direction.y = 0.0f;
    grappleDirection = direction.sqrMagnitude() < 1e-6f ? controller->transform().forward() : direction;
}

void RappelMotor::Swoop(float dt)
{
    if (IPlayerEntity* entity = MotorContext::Entity())
        entity->TallySkill(KMCareer::Skills::Climbing, 1);
    const bool detached = rappelDirection == RappelDirection::DownUnder || rappelDirection == RappelDirection::FrontUp;
    const Vector3 d = detached ? playerScanner->WallDetachedVector : grappleDirection;
    rappelTimer += dt;
    switch (rappelDirection)
    {
    case RappelDirection::UpBehind:
        Curl(1.6f, -0.19f, 0.7f, d);
        break;
    case RappelDirection::FrontUp:
        if (updateSwoopBasePosition)
        {
            swoopBasePosition = controller->transform().position();
            updateSwoopBasePosition = false;
            rappelTimer = 0.0f;
        }
        Curl(0.4f, 0.7f, 0.175f, d, 0.35f);
        break;
    case RappelDirection::DownBehind:
        Curl(-1.6f, -0.17f, 0.7f, d);
        break;
    case RappelDirection::DownUnder:
        Curl(-1.4f, -0.1f, 0.7f, d);
        if (rappelStage == RappelStage::Grappling)
        {
            rappelDirection = RappelDirection::FrontUp;
            updateSwoopBasePosition = true;
        }
        break;
    case RappelDirection::None:
        break;
    }
    controller->transform().SetPosition(rappelPosition);
}

void RappelMotor::Curl(float rise, float distance, float duration, const Vector3& d, float timeDivisor)
{
    const float t = rappelTimer;
    if (t > duration)
    {
        rappelStage = RappelStage::Grappling;
        return;
    }
    // Height grows linearly while the horizontal part follows half a sine wave, out and back. For
    // UpBehind at 0.35 of 0.7 seconds s is 0.5: the player is 0.8 up and pulled by the full -0.19
    // times d; at 0.7 it is 1.6 up with no offset left. FrontUp divides by 0.35 but ends at 0.175,
    // so it stops at the widest point, 0.2 up.
    const float s = t / (timeDivisor > 0.0f ? timeDivisor : duration);
    const float vertical = std::clamp(s, 0.0f, 1.0f);
    const float horizontal = std::clamp(std::sin(s * Mathf::PI), 0.0f, 1.0f);
    rappelPosition.y = swoopBasePosition.y + rise * vertical;
    rappelPosition.x = swoopBasePosition.x + distance * d.x * horizontal;
    rappelPosition.z = swoopBasePosition.z + distance * d.z * horizontal;
}

} // namespace km
