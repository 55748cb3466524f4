#pragma once

#include "android/canvas/CanvasPointer.h"
#include "player/KeyBindings.h"

#include <cstdint>

namespace km {

class Canvas;
class CanvasRect;
class TouchscreenButton;

// A stick fixed inside a touch button's rectangle: dragging from the
// button's centre writes the two axis actions of the touch table, as a free
// stick (softly snapped onto an axis within 22.5 degrees) or as a D-pad of
// eight directions. Its knob follows the finger. Main thread only.
class StaticTouchscreenJoystickOrDPad : public CanvasPointerHandler
{
public:
    using AxisActions = KeyBindings::AxisActions;

    CanvasRect* background = nullptr;
    CanvasRect* knob = nullptr;
    AxisActions horizontalAxisAction = AxisActions::MovementHorizontal;
    AxisActions verticalAxisAction = AxisActions::MovementVertical;
    float deadzone = 0.08f;
    bool isDPad = false;
    bool hideKnobWhenUntouched = true;
    Vector2 TouchStartPos;
    Vector2 inputVector;
    float joystickRadius = 0.0f;
    bool isTouching = false;
    Canvas* myCam = nullptr;
    TouchscreenButton* myButton = nullptr;
    int32_t myTouchFingerID = -1;
    bool enabled = false;

    // The first frame's set-up: radius and knob.
    void Start();
    // The knob is 0.6 of the background; the radius half the background's
    // screen width less half the knob's.
    void SetJoystickRadius();
    void UpdateVirtualAxes(Vector2 value);
    // (0, 0) inside the dead zone, else the nearest of the eight unit directions.
    Vector2 SnapTo8Directions(Vector2 v) const;
    // Within 22.5 degrees of an axis the other component becomes 0.
    static Vector2 SnapSoftlyTo8Directions(Vector2 v);
    // After the frame's updates: a tracked finger that is gone releases.
    void CheckLostFinger();

    void OnPointerDown(const CanvasPointerEvent& event) override;
    void OnDrag(const CanvasPointerEvent& event) override;
    void OnPointerUp(const CanvasPointerEvent& event) override;

private:
    void DragStep(Vector2 pointer);
    void PlaceKnob(Vector2 screenPoint);
};

// The finger among the current touches within 3 pixels of a point; -1 when none.
int32_t FindFingerNear(Vector2 screenPoint);
// Whether the system's mouse cursor shows (a desktop mouse standing in for a finger does not count).
bool SystemCursorVisible();

} // namespace km
