#pragma once

#include "engine/math/Vector2.h"
#include "player/KeyBindings.h"

#include <cstdint>
#include <optional>

namespace km {

// The on-screen touch controls as the input manager and the mouse look
// read them. On the desktop there are none: the controls are never active
// and nothing fills the key table or the axes, which answer what was put
// in them (tests fill them).
class TouchscreenInputManager
{
public:
    // The controls are shown: never on the desktop.
    static bool IsTouchscreenActive() { return false; }
    // The preference of the on-screen controls (the integer preference
    // "IsTouchscreenInputEnabled", 1 on); on while the preference is absent.
    static constexpr const char* touchscreenInputEnabledKey = "IsTouchscreenInputEnabled";
    static bool IsTouchscreenInputEnabled();
    // Stores the preference at once.
    static void SetIsTouchscreenInputEnabled(bool value);
    // The user's touch-look sensitivity.
    static float TouchscreenSensitivity() { return 1.0f; }
    // The touch key table holds the key down.
    static bool GetPollKey(int32_t key);
    // A button of a numbered controller is stored as the button of the same number of any controller.
    static void SetPollKey(int32_t key, bool down);
    // The value an on-screen stick last set for an axis action; 0 when none.
    static float GetAxis(KeyBindings::AxisActions action);
    static void SetAxis(KeyBindings::AxisActions action, float value);
    // This frame's drag of the on-screen stick that currently looks around; none when none does.
    static std::optional<Vector2> MouseLookJoystickDelta() { return std::nullopt; }
    // Empties the key table and the axes (used between tests).
    static void Reset();
};

} // namespace km
