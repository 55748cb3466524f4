/*
 * Runs height changes as a small state machine with one pending action. DecideHeightAction
 * compares the player motor's state with what was already handled and picks an action and its
 * duration; Update then runs that action each frame until its glide ends. Most actions resize the
 * controller on their first frame and let Glide bring the camera along, while crouching moves the
 * camera first and resizes last. Two sets of flags keep this from repeating: the toggles say that
 * a change was already asked for, controllerMounted and controllerSink that the controller was
 * already resized for it.
 */
#include "player/motor/PlayerHeightChanger.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/UpdateOrder.h"
#include "engine/time/Time.h"
#include "player/InputManager.h"
#include "player/motor/LevitateMotor.h"
#include "player/motor/MotorContext.h"
#include "player/weapons/HeadBobber.h"
#include "player/motor/PlayerMotor.h"
#include "player/transitions/PlayerEnterExit.h"
#include "world/streaming/StreamingWorldServices.h"

#include <algorithm>
#include <cmath>

namespace km {

namespace {

using Action = PlayerHeightChanger::HeightChangeAction;

bool CloseEnough(float a, float b) { return std::fabs(a - b) <= PlayerHeightChanger::heightTolerance; }

} // namespace

void PlayerHeightChanger::Awake() { UpdateOrder::Set<PlayerHeightChanger>(PlayerMotor::companionUpdateOrder); }

void PlayerHeightChanger::Start()
{
    FindCompanions();
    // Camera heights are measured from the middle of the controller, so each level is half the
    // height less the eye offset: crouched 0.45 - 0.09 = 0.36, standing 0.81, riding 1.21,
    // swimming 0.06. The offset cancels out in the crouch-to-stand distance, which is 0.45.
    camCrouchLevel = controllerCrouchHeight / 2.0f - eyeHeight;
    camStandLevel = controllerStandingHeight / 2.0f - eyeHeight;
    camRideLevel = controllerRideHeight / 2.0f - eyeHeight;
    camSwimLevel = controllerSwimHeight / 2.0f - eyeHeight;
    camCrouchToStandDist = camStandLevel - camCrouchLevel;
    startLoad = StreamingWorldServices::OnStartLoad().Add([this] { OnStartLoad(); });
}

// The load handler holds a bare this, so it must not stay connected once the component is gone.
void PlayerHeightChanger::OnDestroy() { startLoad.Disconnect(); }

// Looks up just the companions that are still null, so it is cheap to call from every entry point
// and picks up a component or camera that was not there at Start.
void PlayerHeightChanger::FindCompanions()
{
    if (!playerMotor)
        playerMotor = GetComponent<PlayerMotor>();
    if (!controller)
        controller = GetComponent<CharacterController>();
    if (!levitateMotor)
        levitateMotor = GetComponent<LevitateMotor>();
    if (!enterExit)
        enterExit = GetComponent<PlayerEnterExit>();
    if (!mainCamera)
        mainCamera = MotorContext::MainCameraObject();
}

void PlayerHeightChanger::OnStartLoad()
{
    // The saved crouch comes with the saves; the next decision must not
    // mount, sink or force a crouch a second time.
    if (!playerMotor)
        return;
    toggleRiding = playerMotor->IsRiding();
    toggleSink = playerMotor->OnExteriorWater() == PlayerMotor::OnExteriorWaterMethod::Swimming;
    // Left true on dry land, this flag would make the next decision stand a crouched player up and
    // undo the saved crouch.
    forcedSwimCrouch = LevitateSwimming();
}

bool PlayerHeightChanger::Riding() const { return playerMotor && playerMotor->IsRiding(); }
bool PlayerHeightChanger::Crouched() const { return playerMotor && playerMotor->IsCrouching(); }
// The flag has one owner at a time: the enter/exit component while its handle resolves, else the
// local copy. The two are not synchronised, so read and write it through this pair of methods.
bool PlayerHeightChanger::IsPlayerSwimming() const
{
    const PlayerEnterExit* owner = enterExit.Get();
    return owner ? owner->IsPlayerSwimming() : playerSwimming;
}

void PlayerHeightChanger::SetIsPlayerSwimming(bool value)
{
    if (PlayerEnterExit* owner = enterExit.Get())
        owner->SetIsPlayerSwimming(value);
    else
        playerSwimming = value;
}

bool PlayerHeightChanger::LevitateSwimming() const { return levitateMotor && levitateMotor->IsSwimming(); }

void PlayerHeightChanger::ChangeStandingHeightAdjustment(float amount)
{
    if (amount == standingHeightAdjustment)
        return;
    // Stored before the resize because GetNearbyFloat reads it: from 1.8, an amount of -0.1 gives
    // 1.7, which by then counts as the standing height and is kept.
    standingHeightAdjustment = amount;
    ControllerHeightChange((amount + controllerStandingHeight) - controllerStandingHeight);
}

// Snapping keeps rounding errors from piling up over many relative changes. A value within the
// tolerance of a known height becomes exactly that height, with the adjusted standing height tried
// first. When none matches, the player's state decides: 2.0 on foot, neither swimming nor
// crouched, becomes the standing height.
float PlayerHeightChanger::GetNearbyFloat(float value) const
{
    const float standing = CurrentControllerStandingHeight();
    if (CloseEnough(value, standing))
        return standing;
    for (const float nominal : {controllerCrouchHeight, controllerRideHeight, controllerSwimHeight,
                                controllerSwimHeight + controllerSwimHorseDisplacement})
        if (CloseEnough(value, nominal))
            return nominal;
    const bool swimming = IsPlayerSwimming() || LevitateSwimming();
    if (Riding() && swimming)
        return controllerSwimHeight + controllerSwimHorseDisplacement;
    if (Riding())
        return controllerRideHeight;
    if (swimming)
        return controllerSwimHeight;
    if (Crouched())
        return controllerCrouchHeight;
    return standing;
}

float PlayerHeightChanger::ControllerHeightChange(float heightChange)
{
    FindCompanions();
    if (!controller)
        return 0.0f;
    const float height = GetNearbyFloat(controller->height() + heightChange);
    controller->SetHeight(height);
    // The object's position is the middle of the controller, so shrinking from 1.8 to 0.9 lowers
    // it by 0.45 and the feet stay where they were. The move uses the requested change, not the
    // snapped height, so callers should pass the exact difference between two known heights.
    transform().SetPosition(transform().position() + Vector3(0.0f, heightChange / 2.0f, 0.0f));
    return height / 2.0f;
}

bool PlayerHeightChanger::CanStand() const
{
    if (!controller)
        return true;
    // A sphere as wide as the controller is swept up from its centre, so an obstacle off to one
    // side blocks standing too, where a single ray would miss it.
    const Sphere sphere{controller->transform().TransformPoint(controller->center()), controller->radius()};
    return !Physics::SweepHit(sphere, Vector3::up(), camCrouchToStandDist, MotorContext::CorporealMask());
}

void PlayerHeightChanger::UpdateCameraPosition(float level)
{
    if (!mainCamera)
        mainCamera = MotorContext::MainCameraObject();
    if (!mainCamera)
        return;
    // The head bobber takes the new rest height too.
    Transform& camera = mainCamera->transform();
    const Vector3 local = camera.localPosition();
    camera.SetLocalPosition(Vector3(local.x, level, local.z));
    if (HeadBobber* bobber = GetComponent<HeadBobber>())
    {
        const Vector3 rest = bobber->RestPos();
        bobber->SetRestPos(Vector3(rest.x, level, rest.z));
    }
}

// The order of the tests is their priority: levitation, deep water, riding, then crouching on
// foot. A branch that picks an action replaces the pending one, and the toggles make each change
// of state trigger once rather than every frame.
void PlayerHeightChanger::DecideHeightAction()
{
    FindCompanions();
    if (!playerMotor)
        return;
    const bool levitating = playerMotor->IsLevitating();
    const bool deepWater = playerMotor->OnExteriorWater() == PlayerMotor::OnExteriorWaterMethod::Swimming;
    const bool crouched = Crouched();
    const bool riding = Riding();

    if (crouched && levitating)
    {
        // No duration is chosen here, so the glide runs with the timerMax of the last action that
        // set one.
        heightAction = Action::DoStanding;
        return;
    }
    if (!levitating && deepWater)
    {
        // When the sinking was already asked for, control falls through to the riding tests, so
        // mounting and dismounting still work in deep water.
        if (!toggleSink)
        {
            timerMax = timerSlow;
            heightAction = Action::DoSinking;
            toggleSink = true;
            return;
        }
    }
    else if (toggleSink)
    {
        timerMax = timerSlow;
        heightAction = Action::DoUnsinking;
        toggleSink = false;
        return;
    }
    if (riding)
    {
        if (!toggleRiding)
        {
            timerMax = timerMedium;
            heightAction = Action::DoMounting;
            toggleRiding = true;
        }
        // Returns on every mounted frame, not just the first, so the crouch input has no effect
        // while riding.
        return;
    }
    if (toggleRiding)
    {
        timerMax = timerFast;
        heightAction = Action::DoDismounting;
        toggleRiding = false;
        return;
    }
    if (levitating || deepWater)
        return;

    const bool swimming = LevitateSwimming();
    const bool grounded = playerMotor->IsGrounded();
    // A swimmer may toggle the crouch by hand only with ground underfoot; off the ground the
    // forced crouch below applies.
    if (InputManager::Instance()->ActionStarted(InputManager::Actions::Crouch) && (!swimming || grounded))
    {
        timerMax = timerFast;
        heightAction = crouched ? Action::DoStanding : Action::DoCrouching;
        forcedSwimCrouch = false;
    }
    else if (playerMotor->IsClimbing())
    {
        timerMax = timerMedium;
        if (crouched)
            heightAction = Action::DoStanding;
        forcedSwimCrouch = false;
    }
    else if (swimming)
    {
        // The flag makes the crouch a single push: once it is set, the swimmer is not crouched
        // again until something clears it, such as the crouch key, a climb or leaving the water.
        if (!forcedSwimCrouch && !grounded)
        {
            timerMax = timerMedium;
            if (!crouched)
                heightAction = Action::DoCrouching;
            forcedSwimCrouch = true;
        }
    }
    else if (forcedSwimCrouch)
    {
        timerMax = timerMedium;
        if (crouched)
            heightAction = Action::DoStanding;
        forcedSwimCrouch = false;
    }
}

void PlayerHeightChanger::Update()
{
    // A pause holds both the action and its timer, so the glide resumes where it stopped.
    if (heightAction == Action::DoNothing || MotorContext::IsGamePaused())
        return;
    FindCompanions();
    if (!controller || !playerMotor)
        return;
    switch (heightAction)
    {
    case Action::DoStanding:
        // With something overhead the action stays pending and is tried again next frame, so the
        // player rises once there is room.
        if (CanStand())
            Stand();
        break;
    case Action::DoCrouching:
        Crouch();
        break;
    case Action::DoMounting:
        Mount();
        break;
    case Action::DoDismounting:
        Dismount();
        break;
    case Action::DoSinking:
        Sink();
        break;
    case Action::DoUnsinking:
        Unsink();
        break;
    case Action::DoNothing:
        break;
    }
}

// Moves the camera in a straight line from prevCamLevel to targetCamLevel. From 0.45 to 0.9 over
// 0.1 seconds, a first frame of 0.02 gives a fraction of 0.2 and a level of 0.54. The clamp stops
// a long frame from overshooting, and the timer returns to zero for the next action.
void PlayerHeightChanger::Glide()
{
    camTimer += Time::deltaTime();
    camLerp_T = std::clamp(camTimer / timerMax, 0.0f, 1.0f);
    UpdateCameraPosition(prevCamLevel + (targetCamLevel - prevCamLevel) * camLerp_T);
    if (camTimer >= timerMax)
    {
        camTimer = 0.0f;
        heightAction = Action::DoNothing;
    }
}

void PlayerHeightChanger::Stand()
{
    // True on the first frame only, because the block clears the crouch itself; later frames just
    // glide.
    if (Crouched())
    {
        const float h = controller->height();
        // Cleared before the resize, so that 0.9 + 0.9 snaps to the plain 1.8.
        standingHeightAdjustment = 0.0f;
        prevCamLevel = h / 2.0f;
        targetCamLevel = ControllerHeightChange(controllerStandingHeight - h);
        playerMotor->SetIsCrouching(false);
    }
    Glide();
}

void PlayerHeightChanger::Crouch()
{
    // The camera glides down first; the controller shrinks at the end.
    const float h = controller->height();
    camTimer += Time::deltaTime();
    camLerp_T = std::clamp(camTimer / timerMax, 0.0f, 1.0f);
    UpdateCameraPosition(h / 2.0f + (camCrouchLevel - h / 2.0f) * camLerp_T);
    if (camTimer >= timerMax)
    {
        standingHeightAdjustment = 0.0f;
        ControllerHeightChange(controllerCrouchHeight - h);
        camTimer = 0.0f;
        heightAction = Action::DoNothing;
        // Set at the very end, so until the glide is over the player still counts as standing, and
        // another crouch press asks for the same crouch instead of standing up.
        playerMotor->SetIsCrouching(true);
    }
}

void PlayerHeightChanger::Mount()
{
    if (!controllerMounted)
    {
        const float h = controller->height();
        prevCamLevel = h / 2.0f;
        float target = controllerRideHeight;
        if (playerMotor->OnExteriorWater() == PlayerMotor::OnExteriorWaterMethod::Swimming)
        {
            prevCamLevel = camSwimLevel;
            // On a mount in deep water the controller is 0.6 high, the swimming height plus the
            // horse's share. On land a standing player goes from 1.8 to 2.6 and is raised by 0.4.
            target = controllerSwimHeight + controllerSwimHorseDisplacement;
        }
        targetCamLevel = ControllerHeightChange(target - h);
        controllerMounted = true;
        playerMotor->SetIsCrouching(false);
    }
    Glide();
}

void PlayerHeightChanger::Dismount()
{
    if (controllerMounted)
    {
        const float h = controller->height();
        // On land the adjusted standing height is the goal; in deep water the rider slips from 0.6
        // to 0.3 and goes on swimming.
        float target = CurrentControllerStandingHeight();
        prevCamLevel = camRideLevel;
        if (playerMotor->OnExteriorWater() == PlayerMotor::OnExteriorWaterMethod::Swimming)
        {
            prevCamLevel = h / 2.0f;
            target = controllerSwimHeight;
        }
        targetCamLevel = ControllerHeightChange(target - h);
        controllerMounted = false;
        playerMotor->SetIsCrouching(false);
    }
    Glide();
}

void PlayerHeightChanger::Sink()
{
    if (!controllerSink)
    {
        // The change is taken between known heights for the current state: -0.6 from a crouch,
        // -2.0 from the saddle, -1.5 from an unadjusted stand. The crouch is cleared further down,
        // after it has served to choose the case.
        float change = 0.0f;
        if (Crouched())
        {
            change = -(controllerCrouchHeight - controllerSwimHeight);
            prevCamLevel = camCrouchLevel;
        }
        else if (Riding())
        {
            change = -(controllerRideHeight - (controllerSwimHeight + controllerSwimHorseDisplacement));
            prevCamLevel = camRideLevel;
        }
        else
        {
            change = -(CurrentControllerStandingHeight() - controllerSwimHeight);
            prevCamLevel = camStandLevel;
        }
        targetCamLevel = ControllerHeightChange(change);
        controllerSink = true;
        isInWaterTile = true;
        playerMotor->SetIsCrouching(false);
        // The motor reads this flag in its fixed step to switch to swimming speed, so it has to
        // follow the sinking and be cleared by Unsink.
        SetIsPlayerSwimming(true);
    }
    Glide();
}

void PlayerHeightChanger::Unsink()
{
    if (controllerSink)
    {
        float change = 0.0f;
        if (Riding())
        {
            prevCamLevel = camSwimLevel + controllerSwimHorseDisplacement;
            change = controllerRideHeight - (controllerSwimHeight + controllerSwimHorseDisplacement);
        }
        else
        {
            prevCamLevel = camSwimLevel;
            // Mirrors Sink for a player on foot: 1.8 - 0.3 = 1.5 up, always to standing, even if
            // the player was crouched before sinking.
            change = CurrentControllerStandingHeight() - controllerSwimHeight;
        }
        targetCamLevel = ControllerHeightChange(change);
        controllerSink = false;
        isInWaterTile = false;
        playerMotor->SetIsCrouching(false);
        SetIsPlayerSwimming(false);
    }
    Glide();
}

} // namespace km
