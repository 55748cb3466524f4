/*
 * Turns look input into camera and body rotation, and settles each frame whether the pointer is
 * locked or free. Update handles the cursor first, returns early when the view must not turn, and
 * otherwise steps the view and writes it out through ApplyAngles. The view is held twice: as
 * target and eased view in degrees with y growing upwards, and as cameraPitch and cameraYaw in
 * radians with pitch growing downwards. LookStep rebuilds the radians from the eased view, so a
 * change to the radians alone is overwritten unless Init copies it back.
 */
#include "player/PlayerMouseLook.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/UpdateOrder.h"
#include "engine/time/Time.h"
#include "player/InputManager.h"
#include "player/PlayerServices.h"

#include <algorithm>
#include <cmath>

namespace km {

namespace {

using Actions = InputManager::Actions;

float SecondsSinceInputBoxClosed()
{
    // Infinity stands for "no box ever closed": it passes the CursorToggleDelay test, so the
    // cursor can be toggled without a registered hook.
    if (!PlayerServices::TimeClosedInputMessageBox)
        return Mathf::Infinity;
    const std::optional<float> closed = PlayerServices::TimeClosedInputMessageBox();
    return closed ? Time::realtimeSinceStartup() - *closed : Mathf::Infinity;
}

bool IsBowReadied() { return PlayerServices::IsBowReadied && PlayerServices::IsBowReadied(); }

} // namespace

PlayerMouseLook* PlayerMouseLook::Current() { return SingleInstance<PlayerMouseLook>::Current(); }

void PlayerMouseLook::Awake()
{
    UpdateOrder::Set<PlayerMouseLook>(updateOrder);
    SingleInstance<PlayerMouseLook>::Set(this);
}

void PlayerMouseLook::Start() { Init(); }

float PlayerMouseLook::Yaw() const { return cameraYaw * Mathf::Rad2Deg; }
void PlayerMouseLook::SetYaw(float degrees) { cameraYaw = degrees * Mathf::Deg2Rad; }
float PlayerMouseLook::Pitch() const { return cameraPitch * Mathf::Rad2Deg; }
void PlayerMouseLook::SetPitch(float degrees) { cameraPitch = ClampPitch(degrees) * Mathf::Deg2Rad; }

float PlayerMouseLook::ClampPitch(float degrees) const
{
    // The inner clamp applies the adjustable limits, the outer one the fixed PitchLimit: with the
    // default limits, 90 comes out as 89.1.
    return std::clamp(std::clamp(degrees, pitchMin, pitchMax), -PitchLimit, PitchLimit);
}

void PlayerMouseLook::Init()
{
    // The pitch changes sign because the look vectors grow upwards: looking 30 degrees down is
    // stored as y = -30.
    lookTarget = lookCurrent = Vector2(Yaw(), -Pitch());
}

// Moving target and eased view by the same amount keeps the distance between them, so easing in
// progress is unaffected. The transforms are not written here; the next ApplyAngles shows the
// turn.
void PlayerMouseLook::AddYaw(float degrees)
{
    cameraYaw += degrees * Mathf::Deg2Rad;
    lookTarget.x += degrees;
    lookCurrent.x += degrees;
}

void PlayerMouseLook::SetFacing(float yaw, float pitch)
{
    pitch = ClampPitch(pitch);
    cameraPitch = pitch * Mathf::Deg2Rad;
    cameraYaw = yaw * Mathf::Deg2Rad;
    // With target and eased view equal, no distance is left to ease. The yaw may lie outside
    // 0..360 here; the next LookStep brings the target back into range.
    lookTarget = lookCurrent = Vector2(yaw, -pitch);
    ApplyAngles();
}

void PlayerMouseLook::SetFacing(Vector2 facing) { SetFacing(facing.x, -facing.y); }

void PlayerMouseLook::SetFacing(const Vector3& forward)
{
    const Vector3 angles = Quaternion::LookRotation(forward).eulerAngles();
    // Euler angles run 0..360: an upward look (a negative pitch) comes as
    // just under 360 and would otherwise clamp to looking straight down.
    SetFacing(angles.y, angles.x > 180.0f ? angles.x - 360.0f : angles.x);
}

void PlayerMouseLook::SetHorizontalFacing(const Vector3& forward)
{
    SetFacing(Quaternion::LookRotation(forward).eulerAngles().y, 0.0f);
}

void PlayerMouseLook::SetPitchMaxLimit(float degrees)
{
    pitchMax = std::clamp(degrees, PitchMin, PitchMax);
    // Setting the current pitch again pulls cameraPitch into the new range at once.
    SetPitch(Pitch());
}

void PlayerMouseLook::SetPitchMinLimit(float degrees)
{
    pitchMin = std::clamp(degrees, PitchMin, PitchMax);
    SetPitch(Pitch());
}

// The cap of 0.9 leaves LookStep a fraction of at least 0.1, so the view keeps moving towards its
// target.
void PlayerMouseLook::SetSmoothing(float value) { smoothing = std::clamp(value, 0.0f, SmoothingMax); }

bool PlayerMouseLook::MouseLookLockState() const
{
    // Touch controls without a mouse would leave the pointer free; the desktop always locks.
    return true;
}

bool PlayerMouseLook::WantsPointerCapture() const
{
    // forceHideCursor also locks the cursor in Update, but the view does not turn then, so it
    // rules capture out.
    return lockCursor && enableMouseLook && !cursorActive && !forceHideCursor && !GameManager::IsGamePaused();
}

float PlayerMouseLook::GetFrameRateScaledFractionOfProgression(float fractionAt60FPS)
{
    // Both ends are answered early: 0 would divide by zero below, and 1 would give 0 / 0 in a
    // frame of zero length.
    if (fractionAt60FPS >= 1.0f)
        return 1.0f;
    if (fractionAt60FPS <= 0.0f)
        return 0.0f;
    // A fraction of 0.5 gives remaining = 1: a frame of 1/60 s then yields 1 - 1/2 = 0.5, and one
    // of 1/30 s yields 1 - 1/3, about 0.67. While remaining is above zero the result stays below 1
    // even in a very long frame, so the view cannot overshoot.
    const float remaining = (1.0f - fractionAt60FPS) / fractionAt60FPS;
    const float dt = std::max(0.0f, Time::unscaledDeltaTime());
    return 1.0f - remaining / (remaining + 60.0f * dt);
}

// The order matters: a forced hide beats cursor mode, and cursor mode beats looking. While a swing
// holds the view, the eased view is handed back to SetFacing, which drops any easing still to
// come, so no leftover turn plays out afterwards.
void PlayerMouseLook::Update()
{
    InputManager* input = InputManager::Instance();
    // ActivateCursor is not read in this state, so cursorActive keeps its value until the forced
    // hide ends.
    if (forceHideCursor)
    {
        Input::SetCursorLocked(MouseLookLockState());
        input->SetCursorVisible(false);
        return;
    }

    const bool paused = GameManager::IsGamePaused();
    if (!paused && input->ActionStarted(Actions::ActivateCursor) && SecondsSinceInputBoxClosed() > CursorToggleDelay)
        cursorActive = !cursorActive;
    if (cursorActive)
    {
        Input::SetCursorLocked(false);
        input->SetCursorVisible(true);
        return;
    }

    // In the pause-driven mode enableMouseLook still holds the value from the previous Update
    // here, so a change of pause reaches the cursor one frame later.
    if (lockCursor && enableMouseLook)
    {
        Input::SetCursorLocked(MouseLookLockState());
        input->SetCursorVisible(false);
    }
    else
    {
        Input::SetCursorLocked(false);
        input->SetCursorVisible(true);
    }

    if (simpleCursorLock)
    {
        if (Input::GetKeyDown(KeyCode::Escape))
            enableMouseLook = !enableMouseLook;
        // A click that turns looking back on falls through, so the view already turns in the same
        // frame.
        if (!enableMouseLook)
        {
            if (input->GetMouseButtonDown(0) || input->GetMouseButtonDown(1))
                enableMouseLook = true;
            if (!enableMouseLook)
                return;
        }
    }
    else
    {
        // Assigned anew each frame, so a value set from outside lasts only until this point unless
        // simpleCursorLock is on.
        enableMouseLook = !paused;
        if (paused)
            return;
    }

    // A swing made by moving the mouse holds the view still (not with a bow).
    if (input->HasAction(Actions::SwingWeapon) && KorvanmereCore::Settings().WeaponSwingMode() == 0 && !IsBowReadied())
        SetFacing(lookCurrent.x, -lookCurrent.y);
    else
        LookStep(*input);
    ApplyAngles();
}

void PlayerMouseLook::LookStep(const InputManager& input)
{
    // Unscaled time keeps stick speed and easing independent of the game's time scale. dt * 60 is
    // 1 at 60 frames per second, so a stick value of 1 with sensitivity 2 and scale 1 turns 2
    // degrees a frame, or 120 a second; the touch stick turns twice as fast.
    const float dt = Time::unscaledDeltaTime();
    const float m = sensitivityScale;
    const float j = joystickSensitivityScale;
    const float v = invertMouseY ? -1.0f : 1.0f;
    // The mouse gives a distance per frame; the sticks give rates.
    lookTarget.x += sensitivity.x * m * input.MouseLookX() + dt * 60.0f * sensitivity.x * j * input.JoyLookX() +
                    2.0f * dt * 60.0f * sensitivity.x * j * input.TouchJoyLookX();
    // The inversion covers the whole sum, so it reverses the sticks as well as the mouse.
    lookTarget.y += v * (sensitivity.y * m * input.MouseLookY() + dt * 60.0f * sensitivity.y * j * input.JoyLookY() +
                         2.0f * dt * 60.0f * sensitivity.y * j * input.TouchJoyLookY());
    // Both values move by whole turns, so that easing never turns the long way round.
    if (lookTarget.x < 0.0f || lookTarget.x >= 360.0f)
    {
        // A target of 370 with the eased view at 350 becomes 10 and -10, still 20 apart; a target
        // of -5 becomes 355. The eased view itself may therefore lie outside 0..360.
        const float turns = std::floor(lookTarget.x / 360.0f) * 360.0f;
        lookTarget.x -= turns;
        lookCurrent.x -= turns;
    }
    lookTarget.y = std::clamp(lookTarget.y, pitchMin, pitchMax);

    // A controller gets a smoothing of at least 0.5: with a setting of 0.2 the fraction is 0.5
    // instead of 0.8.
    const float fraction = input.UsingController() && smoothing < 0.5f ? 0.5f : 1.0f - smoothing;
    const float p = GetFrameRateScaledFractionOfProgression(fraction);
    lookCurrent = lookCurrent * (1.0f - p) + lookTarget * p;

    cameraPitch = ClampPitch(-lookCurrent.y) * Mathf::Deg2Rad;
    cameraYaw = lookCurrent.x * Mathf::Deg2Rad;
}

// Whole local rotations are written, so roll is zero and a rotation set elsewhere on these
// transforms is replaced.
void PlayerMouseLook::ApplyAngles()
{
    const float pitch = cameraPitch * Mathf::Rad2Deg;
    const float yaw = cameraYaw * Mathf::Rad2Deg;
    if (SceneObject* body = characterBody.Get())
    {
        transform().SetLocalEulerAngles({pitch, 0.0f, 0.0f});
        body->transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
    }
    else
    {
        transform().SetLocalEulerAngles({pitch, yaw, 0.0f});
    }
}

} // namespace km
