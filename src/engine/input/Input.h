#pragma once

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace km {

// The analogue axes of a game controller, each -1..1 (triggers 0..1).
enum class ControllerAxis
{
    LeftX,
    LeftY,
    RightX,
    RightY,
    LeftTrigger,
    RightTrigger,
};
inline constexpr int32_t ControllerAxisCount = 6;

// The input state of the current frame: keys, mouse buttons and controller
// buttons by key code, mouse position and motion, controller axes, touches
// and typed text. The platform backend (or a test) reports events between
// frames; Poll, at the start of each frame, makes them this frame's state.
// A key pressed and released between two frames counts as down and up in
// the same frame.
class Input
{
public:
    // --- reading (game code) ---
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    // Mouse buttons 0 (left), 1 (right), 2 (middle), 3 and 4.
    static bool GetMouseButton(int32_t button);
    static bool GetMouseButtonDown(int32_t button);
    static bool GetMouseButtonUp(int32_t button);
    // Screen pixels, origin at the bottom-left; z is 0.
    static Vector3 mousePosition();
    // Mouse motion this frame in pixels (x right, y up), also while the cursor is locked.
    static Vector2 mouseDelta();
    static Vector2 mouseScrollDelta();
    static bool mousePresent();
    static float GetControllerAxis(ControllerAxis axis);
    static bool controllerConnected();
    // Named axes: "Mouse X", "Mouse Y" (motion this frame), "Mouse ScrollWheel",
    // and any axis a test or backend sets; 0 for unknown names.
    static float GetAxisRaw(std::string_view name);
    static int32_t touchCount();
    static Touch GetTouch(int32_t index);
    static bool touchSupported();
    // Text typed this frame (UTF-8).
    static const std::string& inputString();

    // Cursor: locked (hidden, relative motion only) and visible.
    static bool cursorLocked();
    static void SetCursorLocked(bool locked);
    static bool cursorVisible();
    static void SetCursorVisible(bool visible);

    // --- reporting (backends and tests); takes effect at the next Poll ---
    static void ReportKey(KeyCode key, bool pressed);
    static void ReportMouseButton(int32_t button, bool pressed);
    // Position in screen pixels, origin at the bottom-left.
    static void ReportMousePosition(Vector2 position);
    static void ReportMouseMotion(Vector2 delta);
    static void ReportMouseScroll(Vector2 delta);
    static void ReportControllerAxis(ControllerAxis axis, float value);
    static void ReportControllerConnected(bool connected);
    static void ReportAxis(std::string_view name, float value);
    // Touch by finger id; `down` false lifts the finger.
    static void ReportTouch(int32_t fingerId, Vector2 position, bool down);
    static void ReportText(std::string_view text);
    // Releases every key and button (focus lost).
    static void ReleaseAll();

    // Frame loop use: makes the reported events this frame's state.
    static void Poll();
    // Forgets all state (used between tests).
    static void Reset();
};

} // namespace km
