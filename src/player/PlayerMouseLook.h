#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

#include <cstdint>

namespace km {

class InputManager;

// Turns the first-person view: each frame it adds the input manager's look
// deltas (mouse or captured pointer, controller stick, touch stick, look
// keys) to a yaw and pitch target, eases the view towards it and sets the
// camera's pitch and the player body's yaw. It also owns the cursor mode,
// toggled by the ActivateCursor action, in which the pointer is free for
// clicking things in the world and the view does not turn. It sits on the
// main camera's object. Angles are degrees; positive pitch looks down.
class PlayerMouseLook : public Component
{
public:
    static constexpr int32_t updateOrder = -800;
    static constexpr float PitchMax = 90.0f;
    static constexpr float PitchMin = -90.0f;
    static constexpr float SmoothingMax = 0.9f;
    // The view never pitches further than this (1.555088 radians).
    static constexpr float PitchLimit = 89.1f;
    // Real seconds after a text input box closed during which ActivateCursor is ignored.
    static constexpr float CursorToggleDelay = 0.3f;

    // The scene's mouse look (the last one created that still lives); none when there is none.
    static PlayerMouseLook* Current();

    // Cursor mode: the pointer is free and the view does not turn.
    bool cursorActive = false;
    bool invertMouseY = false;
    // Lock and hide the system cursor while mouse look is on.
    bool lockCursor = false;
    Vector2 sensitivity{2.0f, 2.0f};
    // The mouse and the controller (and touch) look sensitivity settings.
    float sensitivityScale = 1.0f;
    float joystickSensitivityScale = 1.0f;
    bool enableMouseLook = true;
    // Escape toggles mouse look and a click turns it back on, instead of following the game's pause.
    bool simpleCursorLock = false;
    // The player body that takes the yaw; without one the camera takes both angles.
    Handle<SceneObject> characterBody;

    float Yaw() const;
    // Lasts only when Init follows; the next frame's look replaces it otherwise.
    void SetYaw(float degrees);
    float Pitch() const;
    // Clamped to the limits and to the pitch limit; lasts only when Init follows.
    void SetPitch(float degrees);
    // Takes the look target and the eased view from the current angles.
    void Init();
    // Turns the yaw, its target and the eased view by the degrees alike, so
    // that a turn from outside (a turning platform) stays and easing goes on.
    void AddYaw(float degrees);
    // Faces the direction at once, without easing.
    void SetFacing(float yaw, float pitch);
    // x yaw, y the pitch with its sign reversed.
    void SetFacing(Vector2 facing);
    // Faces along the direction.
    void SetFacing(const Vector3& forward);
    // Faces along the direction's heading, level.
    void SetHorizontalFacing(const Vector3& forward);
    float PitchMaxLimit() const { return pitchMax; }
    void SetPitchMaxLimit(float degrees);
    float PitchMinLimit() const { return pitchMin; }
    void SetPitchMinLimit(float degrees);
    float Smoothing() const { return smoothing; }
    void SetSmoothing(float value);
    // The cursor lock that mouse look uses: locked.
    bool MouseLookLockState() const;
    // The pointer should be captured: looking around while playing, no cursor mode.
    bool WantsPointerCapture() const;
    void ForceHideCursor(bool hideCursor) { forceHideCursor = hideCursor; }
    // The fraction of the remaining distance to cover this frame so that the
    // approach per second is the one that `fractionAt60FPS` gives at 60
    // frames per second.
    static float GetFrameRateScaledFractionOfProgression(float fractionAt60FPS);

    // x yaw, y the pitch with its sign reversed: the target and the eased view.
    Vector2 LookTarget() const { return lookTarget; }
    Vector2 LookCurrent() const { return lookCurrent; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void LookStep(const InputManager& input);
    void ApplyAngles();
    float ClampPitch(float degrees) const;

    Vector2 lookTarget;
    Vector2 lookCurrent;
    float cameraPitch = 0.0f; // radians
    float cameraYaw = 0.0f;   // radians
    float pitchMax = PitchMax;
    float pitchMin = PitchMin;
    bool forceHideCursor = false;
    float smoothing = 0.5f;
};

} // namespace km
