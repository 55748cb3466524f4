#pragma once

#include "engine/math/Vector2.h"
#include "player/KeyBindings.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace km {

// The class-wide half of the on-screen touch controls: the two tables the
// input manager polls every frame (pressed states by key code, values by
// axis action), whether the controls are active, and the looking stick's
// drag. The scene half (the canvases, buttons and sticks of the android
// layer) fills them; off a mobile platform every query answers 0 or false.
// Main thread only.
class TouchscreenInputManager
{
public:
    using Actions = KeyBindings::Actions;
    using AxisActions = KeyBindings::AxisActions;

    // --- the tables ---
    // Stores the state; a numbered controller's button (350..509) is kept as
    // the same button of any controller (330 + number).
    static void SetKey(int32_t key, bool pressed);
    // The stored state of exactly that code; false off a mobile platform.
    static bool GetKey(int32_t key);
    // What the input manager polls: false off a mobile platform, else GetKey.
    static bool GetPollKey(int32_t key) { return GetKey(key); }
    static void SetPollKey(int32_t key, bool pressed) { SetKey(key, pressed); }
    // Holds (or lets go of) a key for one holder: the key stays pressed while
    // any holder holds it, so two buttons on one key never release each other.
    static void HoldKey(int32_t key, bool pressed);
    static void SetAxis(AxisActions action, float value);
    // The stored value; 0 off a mobile platform or when none was stored.
    static float GetAxis(AxisActions action);
    // Presses the key bound to the action (0 when unbound) during exactly
    // one frame's updates, the frame after the call; two calls in one frame
    // hold it in the same single frame. Needs the routine host.
    static void TriggerAction(Actions action);
    // Lets every key and axis go.
    static void ReleaseAll();

    // --- activity ---
    // The preference "IsTouchscreenInputEnabled" (integer, 1 on; on while absent), read on every query.
    static constexpr const char* touchscreenInputEnabledKey = "IsTouchscreenInputEnabled";
    static bool IsTouchscreenInputEnabled();
    static void SetIsTouchscreenInputEnabled(bool value);
    // The game runs on a phone (the mobile profile), or in the editor with debugInEditor.
    static bool isMobilePlatform();
    static void SetDebugInEditor(bool value);
    // A game window holds the game paused outside the touch edit mode (set by the scene half each frame).
    static bool IsInKorvanmereGUI();
    static void SetIsInKorvanmereGUI(bool value);
    // Enabled, mobile and no pausing window open.
    static bool IsTouchscreenActive();
    // Active and some axis is non-zero or some key is held.
    static bool IsTouchscreenTouched();

    // --- look ---
    // The touch-look sensitivity (default 1).
    static float TouchscreenSensitivity();
    static void SetTouchscreenSensitivity(float value);
    // This frame's drag of the floating stick that currently looks around, in pixels; none when none does.
    static std::optional<Vector2> MouseLookJoystickDelta();
    static void SetMouseLookJoystickDelta(std::optional<Vector2> delta);

    // Empties the tables and flags (used between tests).
    static void Reset();
};

} // namespace km
