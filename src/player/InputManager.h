#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "player/KeyBindings.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace km {

class Texture;

// The one input component of the game. Once per frame it samples the
// keyboard, the mouse (or the captured pointer), the controller's buttons
// and axes and the touch controls' tables, and from them builds this
// frame's actions under the key bindings, the movement values the motors
// read, the look deltas the mouse look applies, and a cursor that the
// controller's stick moves. Every other component asks it instead of the
// devices. The bindings are kept in the persistent folder's key-bindings
// file, loaded at start, completed from the defaults and saved at once and
// at quit.
class InputManager : public Component, public KeyBindings
{
public:
    static constexpr const char* objectName = "InputManager";
    static constexpr int32_t updateOrder = -900;
    static constexpr int32_t totalHeldKeys = 6;
    static constexpr float deadZone = 0.05f;
    static constexpr float inputWaitTotal = 0.0833f;
    static constexpr float moveAccelerationConst = 9.8f;
    static constexpr float controllerCursorHorizontalSpeed = 900.0f;
    static constexpr float controllerCursorVerticalSpeed = 900.0f;
    static constexpr int32_t controllerCursorWidth = 32;
    static constexpr int32_t controllerCursorHeight = 32;

    // The manager in the scene; when there is none, one is created on a new
    // object named "InputManager" (and that is logged).
    static InputManager* Instance();
    static bool HasInstance();

    // --- actions (this frame) ---
    bool HasAction(Actions action) const;
    // In this frame's actions, not in the last frame's.
    bool ActionStarted(Actions action) const;
    // In the last frame's actions, not in this frame's.
    bool ActionComplete(Actions action) const;
    std::vector<Actions> CurrentActions() const { return currentActions; }
    // Adds the action to this frame's actions unless it is there.
    void AddAction(Actions action);
    // Forgets both frames' actions, movement and look.
    void ClearAllActions();

    // --- keys: held, went down this frame, released this frame ---
    // Combination codes are allowed; with useSecondary the key's partner
    // (the other binding of the same action) counts too.
    bool GetKey(int32_t key, bool useSecondary = false);
    bool GetKeyDown(int32_t key, bool useSecondary = false);
    bool GetKeyUp(int32_t key, bool useSecondary = false);
    bool GetKey(KeyCode key, bool useSecondary = false) { return GetKey(ToCode(key), useSecondary); }
    bool GetKeyDown(KeyCode key, bool useSecondary = false) { return GetKeyDown(ToCode(key), useSecondary); }
    bool GetKeyUp(KeyCode key, bool useSecondary = false) { return GetKeyUp(ToCode(key), useSecondary); }
    // Buttons 0 (left), 1 (right), 2 (middle) and 3, or the controller
    // buttons bound to stand in for them; false for other buttons.
    bool GetMouseButton(int32_t button);
    bool GetMouseButtonDown(int32_t button);
    bool GetMouseButtonUp(int32_t button);
    // Escape, or the controller's back button.
    bool GetBackButton();
    bool GetBackButtonDown();
    bool GetBackButtonUp();
    // The first key (in polling order) that went down or up this frame;
    // None when none. Without allowUnaccepted the modifier keys are skipped;
    // the IgnoreAxisBinds forms also skip axis directions of bound axes.
    int32_t GetAnyKeyDown(bool allowUnaccepted = false);
    int32_t GetAnyKeyUp(bool allowUnaccepted = false);
    int32_t GetAnyKeyDownIgnoreAxisBinds(bool allowUnaccepted = false);
    int32_t GetAnyKeyUpIgnoreAxisBinds(bool allowUnaccepted = false);
    bool AnyKeyDown() { return GetAnyKeyDown() != 0; }
    bool AnyKeyUp() { return GetAnyKeyUp() != 0; }
    bool AnyKeyDownIgnoreAxisBinds() { return GetAnyKeyDownIgnoreAxisBinds() != 0; }
    bool AnyKeyUpIgnoreAxisBinds() { return GetAnyKeyUpIgnoreAxisBinds() != 0; }
    // The key codes polled each frame, in polling order.
    static std::span<const int32_t> KeyCodeList();
    int32_t LastKeyDown() const { return lastKeyDown; }
    void SetLastKeyDown(int32_t key) { lastKeyDown = key; }
    int32_t LastSingleKeyDown() const { return lastSingleKeyDown; }
    void SetLastSingleKeyDown(int32_t key) { lastSingleKeyDown = key; }
    // The key is a direction of one of the four bound axes.
    bool IsUsedInAxisBinding(int32_t key) const;

    // --- movement and look ---
    // Strafe and forward, -1..1: 0 inside the dead zone, then within the limits.
    float Horizontal() const;
    float Vertical() const;
    float NegHorizontalLimit() const { return negHorizontalLimit; }
    void SetNegHorizontalLimit(float value);
    float PosHorizontalLimit() const { return posHorizontalLimit; }
    void SetPosHorizontalLimit(float value);
    float NegVerticalLimit() const { return negVerticalLimit; }
    void SetNegVerticalLimit(float value);
    float PosVerticalLimit() const { return posVerticalLimit; }
    void SetPosVerticalLimit(float value);
    void ApplyHorizontalForce(float scale);
    void ApplyVerticalForce(float scale);
    float MouseX() const { return mouseX; }
    float MouseY() const { return mouseY; }
    float MouseLookX() const { return mouseLookX; }
    float MouseLookY() const { return mouseLookY; }
    float JoyLookX() const { return joyLookX; }
    float JoyLookY() const { return joyLookY; }
    float TouchJoyLookX() const { return touchJoyLookX; }
    float TouchJoyLookY() const { return touchJoyLookY; }
    float LookX() const { return mouseLookX + joyLookX + touchJoyLookX + keyboardLookX; }
    float LookY() const { return mouseLookY + joyLookY + touchJoyLookY + keyboardLookY; }
    bool InvertLookX() const { return invertLookX; }
    void SetInvertLookX(bool value) { invertLookX = value; }
    bool InvertLookY() const { return invertLookY; }
    void SetInvertLookY(bool value) { invertLookY = value; }
    // Scrolling from the camera stick.
    float GetUIScrollMovement() const;

    // --- controller and cursor ---
    bool EnableController() const { return enableController; }
    void SetEnableController(bool value) { enableController = value; }
    float JoystickDeadzone() const { return joystickDeadzone; }
    void SetJoystickDeadzone(float value) { joystickDeadzone = value; }
    float JoystickMovementThreshold() const { return joystickMovementThreshold; }
    void SetJoystickMovementThreshold(float value) { joystickMovementThreshold = value; }
    bool MaximizeJoystickMovement() const { return maximizeJoystickMovement; }
    void SetMaximizeJoystickMovement(bool value) { maximizeJoystickMovement = value; }
    float JoystickCursorSensitivity() const { return joystickUIMouseSensitivity; }
    void SetJoystickCursorSensitivity(float value);
    // The controller moves the cursor.
    bool UsingController() const;
    // The controller cursor while it is used, else the pointer (screen pixels, origin at the bottom-left).
    Vector3 MousePosition() const;
    // The screen rectangle of the controller cursor (origin at the top-left).
    const Rect& ControllerCursorRect() const { return controllerCursorRect; }
    bool CursorVisible() const { return cursorVisible; }
    void SetCursorVisible(bool value) { cursorVisible = value; }
    bool IsPaused() const { return isPaused; }
    void SetIsPaused(bool value) { isPaused = value; }
    bool ToggleAutorun() const { return toggleAutorun; }
    void SetToggleAutorun(bool value) { toggleAutorun = value; }
    bool ToggleRun() const { return toggleRun; }
    void SetToggleRun(bool value) { toggleRun = value; }

    // The picture of the controller cursor, set by the scene (none: not drawn).
    const Texture* controllerCursorImage = nullptr;

    // --- the key-bindings file ---
    // "KeyBinds.txt" (or "KeyBinds-{suffix}.txt") in the persistent data
    // folder; throws std::runtime_error when that name would leave the folder.
    std::filesystem::path GetKeyBindsSavePath();
    bool HasKeyBindsSave();
    // Writes the bindings (replacing the file in one step), rebuilds the
    // derived tables and raises OnSavedKeyBinds; throws when it cannot write.
    void SaveKeyBinds();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDrawGui() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    enum class KeyTest
    {
        Held,
        Pressed,
        Released,
    };

    bool Held(int32_t key) const;
    bool WasHeld(int32_t key) const;
    bool Test(int32_t key, KeyTest test) const;
    bool Active(int32_t key, KeyTest test, bool notRelease, bool checkModifierFirst);
    bool IsOnlyKeyThatMatters(int32_t modifier) const;
    bool KeyQuery(int32_t key, bool useSecondary, KeyTest test);
    bool UIButton(int32_t button, KeyTest test);
    int32_t AnyKey(KeyTest test, bool allowUnaccepted, bool ignoreAxisBinds);
    bool IsDownOnDevice(int32_t key) const;

    void ApplyForce(float& value, float scale, bool& positiveImpulse, bool& negativeImpulse) const;
    void PollKeys();
    void UpdateControllerCursor();
    void ReadKeyboardActions();
    std::vector<Actions> HeldKeyboardActions();
    void ReadControllerMovement();
    void ApplyLook();
    void ApplyFriction();
    bool IsPlayerDying() const;

    std::vector<Actions> currentActions;
    std::vector<Actions> previousActions;
    std::array<int32_t, totalHeldKeys> heldKeys{};
    std::array<int32_t, totalHeldKeys> previousKeys{};
    int32_t heldKeyCounter = 0;
    int32_t previousKeyCounter = 0;
    int32_t heldModifier = 0;

    float horizontal = 0.0f;
    float vertical = 0.0f;
    float negHorizontalLimit = 1.0f;
    float posHorizontalLimit = 1.0f;
    float negVerticalLimit = 1.0f;
    float posVerticalLimit = 1.0f;
    bool posHorizontalImpulse = false;
    bool negHorizontalImpulse = false;
    bool posVerticalImpulse = false;
    bool negVerticalImpulse = false;
    bool moveAcceleration = false;

    float mouseX = 0.0f;
    float mouseY = 0.0f;
    float mouseLookX = 0.0f;
    float mouseLookY = 0.0f;
    float keyboardLookX = 0.0f;
    float keyboardLookY = 0.0f;
    float joyLookX = 0.0f;
    float joyLookY = 0.0f;
    float touchJoyLookX = 0.0f;
    float touchJoyLookY = 0.0f;
    bool invertLookX = false;
    bool invertLookY = false;

    bool enableController = false;
    float joystickDeadzone = 0.0f;
    float joystickMovementThreshold = 0.95f;
    bool maximizeJoystickMovement = false;
    float joystickUIMouseSensitivity = 1.0f;

    bool usingControllerCursor = false;
    bool pauseController = false;
    Vector2 controllerCursorPosition;
    Rect controllerCursorRect;
    bool cursorVisible = true;

    bool isPaused = false;
    bool wasPaused = false;
    float inputWaitTimer = 0.0f;
    // The actions whose keys were held in the last frame without actions
    // (paused or waiting): still held when actions return, they count as
    // held before, not as started.
    std::vector<Actions> heldWithoutActions;

    bool toggleAutorun = false;
    bool toggleRun = false;
    int32_t lastKeyDown = 0;
    int32_t lastSingleKeyDown = 0;
    bool started = false;
};

} // namespace km
