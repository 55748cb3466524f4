/*
 * Drives sway, bob and nod of the camera from a single phase, timer, measured in radians. Start
 * collects the components and derives the phase speed; each Update then picks a style, looks up
 * its amounts, advances the phase or winds it back, lets SwimBounce replace the height, and writes
 * the camera last. Frames that return early touch neither camera nor timers, so the motion resumes
 * from where it stood.
 */
#include "player/weapons/HeadBobber.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/UpdateOrder.h"
#include "engine/time/Time.h"
#include "player/InputManager.h"
#include "player/PlayerMouseLook.h"
#include "player/climbing/ClimbingMotor.h"
#include "player/footsteps/PlayerFootsteps.h"
#include "player/motor/LevitateMotor.h"
#include "player/motor/MotorContext.h"
#include "player/motor/PlayerMotor.h"
#include "player/transitions/PlayerEnterExit.h"
#include "scene/GameRulesServices.h"

#include <algorithm>
#include <cmath>

namespace km {

HeadBobber::Amounts HeadBobber::AmountsOf(BobbingStyle style)
{
    switch (style)
    {
    case BobbingStyle::Crouching:
        return {0.08f, 0.07f, 0.5f, 0.2f};
    case BobbingStyle::Running:
        return {0.09f, 0.11f, 0.6f, 0.15f};
    case BobbingStyle::Horse:
        return {0.03f, 0.115f, 0.2f, 0.1f};
    // Zero amounts keep the stride out of swimming, which leaves SwimBounce as the source of the
    // vertical motion.
    case BobbingStyle::Swimming:
        return {0.0f, 0.0f, 0.0f, 0.0f};
    case BobbingStyle::Walking:
    default:
        return {0.045f, 0.062f, 0.25f, 0.1f};
    }
}

void HeadBobber::Awake() { UpdateOrder::Set<HeadBobber>(updateOrder); }

void HeadBobber::Start()
{
    playerMotor = GetComponent<PlayerMotor>();
    mainCamera = MotorContext::MainCameraObject();
    playerEnterExit = GetComponent<PlayerEnterExit>();
    climbingMotor = GetComponent<ClimbingMotor>();
    levitateMotor = GetComponent<LevitateMotor>();
    if (mainCamera)
        restPos = mainCamera->transform().localPosition();
    // Read once, so later changes of the interval are not followed; an interval of 2.5 gives 1.25,
    // which is also the value kept when there is no footsteps component.
    if (const PlayerFootsteps* footsteps = GetComponent<PlayerFootsteps>())
        bobSpeed = footsteps->WalkStepInterval / 2.0f;
}

// The order decides when several states hold: swimming wins over all, and running wins over
// crouching and riding. Update has already checked playerMotor, which is used here without a test.
BobbingStyle HeadBobber::ChooseStyle() const
{
    if (const PlayerEnterExit* enterExit = playerEnterExit ? playerEnterExit : PlayerEnterExit::Current();
        enterExit && enterExit->IsPlayerSwimming())
        return BobbingStyle::Swimming;
    if (playerMotor->IsRunning())
        return BobbingStyle::Running;
    if (playerMotor->IsCrouching())
        return BobbingStyle::Crouching;
    if (playerMotor->IsRiding())
        return BobbingStyle::Horse;
    return BobbingStyle::Walking;
}

void HeadBobber::Update()
{
    if (!mainCamera || !playerMotor || !KorvanmereCore::Settings().HeadBobbing())
        return;
    const IPlayerEntity* entity = MotorContext::Entity();
    if (entity && entity->CurrentHealth() < 1)
        return;
    const PlayerMouseLook* look = PlayerMouseLook::Current();
    if ((look && look->cursorActive) || MotorContext::IsGamePaused())
        return;
    if ((climbingMotor && climbingMotor->IsClimbing()) || !playerMotor->IsGrounded())
        return;

    bobStyle = ChooseStyle();
    amounts = AmountsOf(bobStyle);
    Transform& camera = mainCamera->transform();
    Vector3 position = restPos;
    Vector3 rotation;
    const float dt = Time::deltaTime();
    const Vector3& move = playerMotor->MoveDirection();
    // Phase grows with horizontal speed: a move of length 4 at bobSpeed 1.25 and dt 0.02 adds 0.1
    // radians, so faster movement bobs faster.
    const float step = std::sqrt(move.x * move.x + move.z * move.z) * bobSpeed * dt * bobScalar;

    const InputManager* input = InputManager::HasInstance() ? InputManager::Instance() : nullptr;
    const bool moving = input && (input->Horizontal() != 0.0f || input->Vertical() != 0.0f);
    const auto swing = [&] {
        // The absolute sine keeps the height at or above rest and gives two bobs for each full
        // side-to-side sway.
        position = Vector3(std::cos(timer) * amounts.bobX, restPos.y + std::fabs(std::sin(timer) * amounts.bobY),
                           restPos.z);
        rotation = Vector3(std::fabs(std::sin(timer) * amounts.nodX), -std::sin(timer) * amounts.nodY, 0.0f);
    };
    if (moving)
    {
        float phase = timer;
        // A positive value means movement resumed before the stop had finished easing. The phase
        // restarts at PI, where the sine is zero and the ease-in weight below starts near 0.
        if (endTransitionTimer > 0.0f)
        {
            endTransitionTimer = 0.0f;
            phase = Mathf::PI;
        }
        timer = phase + step;
        beginTransitionTimer += step;
        swing();
        // Blends from rest by the share of the half period covered: just after a restart at PI, a
        // step of 0.1 gives a weight of about 0.03.
        if (beginTransitionTimer <= Mathf::PI)
            position = restPos + (position - restPos) * std::clamp(std::fmod(timer, Mathf::PI) / Mathf::PI, 0.0f, 1.0f);
        bIsStopping = true;
        endTransitionTimer = 0.0f;
    }
    else if (bIsStopping)
    {
        if (endTransitionTimer <= endTimerMax)
        {
            if (timer > 0.0f)
                timer = std::max(timer - step, 0.0f);
            beginTransitionTimer = 0.0f;
            endTransitionTimer += dt;
            const Vector3 from = camera.localPosition();
            // The blend starts from the camera's present position, not from where the stop began,
            // so it closes in faster than linearly; at 0.25 s it covers half of the remaining
            // distance, and from 0.5 s the weight is 1.
            position = from + (restPos - from) * std::clamp(2.0f * endTransitionTimer, 0.0f, 1.0f);
            rotation = Vector3(std::fabs(std::sin(timer) * amounts.nodX), -std::sin(timer) * amounts.nodY, 0.0f);
        }
        else
        {
            endTransitionTimer = 0.0f;
            // Leaves the phase where the next ease-in starts from weight 0.
            timer = Mathf::PI;
            bIsStopping = false;
        }
    }
    if (timer > 2.0f * Mathf::PI)
        timer = 0.0f;

    const bool climbingOrLevitating =
        (climbingMotor && climbingMotor->IsClimbing()) || (levitateMotor && levitateMotor->IsLevitating());
    float y = position.y;
    // While levitating, SwimBounce is not called at all, so its timers stand still.
    if (!climbingOrLevitating && SwimBounce(bobStyle == BobbingStyle::Swimming, y))
        position = Vector3(position.x, y, 0.0f);

    // Written even when the player stands still, so a lasting change of the camera's local
    // position has to go through SetRestPos.
    camera.SetLocalPosition(position);
    camera.Rotate(rotation);
}

bool HeadBobber::SwimBounce(bool swimming, float& y)
{
    // The first swimming frame only arms the bounce and leaves y alone; the dip starts on the next
    // call.
    if (swimming && !readyToBounce)
    {
        readyToBounce = true;
        bounceTimerDown = 0.0f;
        bounceTimerUp = 0.0f;
        return false;
    }
    if (!readyToBounce)
        return false;
    const float dt = Time::deltaTime();
    if (bounceTimerDown < 0.1f)
    {
        // Swimming stretches the 0.1 ramp to 1 s down and, with the 0.4 factor below, 0.25 s up.
        // Once out of the water, a bounce under way finishes at full rate, at most 0.1 s each way.
        bounceTimerDown += swimming ? dt * 0.1f : dt;
        y = restPos.y - swimDip * std::clamp(bounceTimerDown / 0.1f, 0.0f, 1.0f);
        return true;
    }
    if (bounceTimerUp < 0.1f)
    {
        bounceTimerUp += swimming ? dt * 0.4f : dt;
        y = restPos.y - swimDip + swimDip * std::clamp(bounceTimerUp / 0.1f, 0.0f, 1.0f);
        return true;
    }
    // Disarming lets the next swimming call reset both timers and begin another bounce.
    readyToBounce = false;
    return false;
}

} // namespace km
