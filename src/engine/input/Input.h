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

// Whether the platform's input method may compose text (for languages
// typed through a composition window).
enum class IMECompositionMode
{
    Auto,
    On,
    Off,
};

// The input state of the current frame: keys, mouse buttons and controller
// buttons by key code, mouse position and motion, named axes, touches and
// typed text. The platform backend (or a test) reports events between
// frames; Poll, at the start of each frame, makes them this frame's state.
// Key, mouse button and controller button changes are taken in the order
// reported; a press ends its key's changes for the frame: a key pressed and
// released between two frames is down (and held) in one frame and up in the
// next, so a short tap is never lost. A release and a new press between two
// frames are both seen in one frame (up, down and held).
//
// Named axes: "Mouse X" and "Mouse Y" are this frame's mouse motion at 0.1
// per pixel (x right, y up); "Mouse ScrollWheel" the wheel's notches;
// "Axis1" to "Axis16" the controller axes, each -1..1 (for each axis the
// controller deflected furthest counts): 1 and 2 the left stick, 4 and 5 the
// right stick (right and up positive), 3 and 6 the left and right triggers
// (0..1), 7 and 8 the direction pad. Any other name is an axis that a test
// or a backend reports by name.
class Input
{
public:
    static constexpr int32_t AxisCount = 16;
    // Axis units per pixel of mouse motion.
    static constexpr float MouseAxisScale = 0.1f;
    // Units per second at which a smoothed axis follows its raw value.
    static constexpr float AxisSmoothingRate = 3.0f;

    // --- reading (game code) ---
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    // Mouse buttons 0 (left), 1 (right), 2 (middle), 3 to 6 (extra buttons).
    static bool GetMouseButton(int32_t button);
    static bool GetMouseButtonDown(int32_t button);
    static bool GetMouseButtonUp(int32_t button);
    // Screen pixels, origin at the bottom-left; z is 0.
    static Vector3 mousePosition();
    // Mouse motion this frame in pixels (x right, y up), also while the cursor is locked.
    static Vector2 mouseDelta();
    static Vector2 mouseScrollDelta();
    static bool mousePresent();
    // A named axis as it is this frame.
    static float GetAxisRaw(std::string_view name);
    // A named axis smoothed: it follows the raw value at AxisSmoothingRate
    // per second of real time (the mouse axes are not smoothed).
    static float GetAxis(std::string_view name);
    // Some controller is connected.
    static bool controllerConnected();
    static int32_t touchCount();
    static Touch GetTouch(int32_t index);
    static bool touchSupported();
    // Text typed this frame (UTF-8).
    static const std::string& inputString();

    // --- text input method ---
    static IMECompositionMode imeCompositionMode();
    static void SetImeCompositionMode(IMECompositionMode mode);
    // The text being composed in the input method, not yet typed; empty
    // when none (and always while the mode is Off).
    static const std::string& compositionString();
    // Where the composition window goes: screen pixels, origin at the top-left.
    static Vector2 compositionCursorPos();
    static void SetCompositionCursorPos(Vector2 position);
    // True in the frame in which text was submitted on an on-screen keyboard.
    static bool textSubmitted();

    // --- cursor and pointer ---
    // Cursor: locked (hidden, relative motion only) and visible.
    static bool cursorLocked();
    static void SetCursorLocked(bool locked);
    static bool cursorVisible();
    static void SetCursorVisible(bool visible);
    // Pointer capture: the platform sends relative motion only, and a
    // simulated pointer, starting where the mouse was, follows it within
    // the screen.
    static bool pointerCaptured();
    static void SetPointerCaptured(bool captured);
    // The simulated pointer (screen pixels, origin at the bottom-left).
    static Vector3 capturedPointerPosition();
    // The mouse also reports itself as one finger (a desktop standing in
    // for a touch screen).
    static bool mouseSendsTouches();
    static void SetMouseSendsTouches(bool sends);

    // --- taking input from game code (a focused text field takes it) ---
    // The key belongs to the taker until it is released: from now on it
    // reads as neither held, pressed nor released.
    static void ConsumeKey(KeyCode key);
    // This frame's typed text reads as empty.
    static void ConsumeInputString();

    // --- reporting (backends and tests); takes effect at the next Poll ---
    static void ReportKey(KeyCode key, bool pressed);
    static void ReportMouseButton(int32_t button, bool pressed);
    // Position in screen pixels, origin at the bottom-left.
    static void ReportMousePosition(Vector2 position);
    static void ReportMouseMotion(Vector2 delta);
    static void ReportMouseScroll(Vector2 delta);
    // Axis 1..16 of controller 1..8; the value is clamped to -1..1.
    static void ReportJoystickAxis(int32_t joystick, int32_t axis, float value);
    static void ReportJoystickConnected(int32_t joystick, bool connected);
    // A named axis; for "Axis1" to "Axis16" a value of no particular controller.
    static void ReportAxis(std::string_view name, float value);
    // Touch by finger id; `down` false lifts the finger.
    static void ReportTouch(int32_t fingerId, Vector2 position, bool down);
    static void ReportText(std::string_view text);
    // The input method's composition text (empty when composition ends).
    static void ReportComposition(std::string_view text);
    static void ReportTextSubmitted();
    // Releases every key and button (focus lost).
    static void ReleaseAll();

    // Frame loop use: makes the reported events this frame's state (the
    // smoothed axes move by this frame's real time).
    static void Poll();
    // Forgets all state (used between tests).
    static void Reset();

    // Index 1..16 of an axis named "Axis1".."Axis16", else 0.
    static int32_t AxisIndex(std::string_view name);
};

} // namespace km
