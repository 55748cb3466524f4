/*
 * Turns a finger's offset from the background's centre into a vector no longer than 1, snaps it
 * and writes it to two virtual axes. OnPointerDown begins a touch and notes the finger's id,
 * OnDrag repeats the same step, and OnPointerUp zeroes the axes and centres the knob.
 * CheckLostFinger makes that release itself when the finger vanishes. The radius must be set
 * first, through Start or SetJoystickRadius, because a drag does nothing while it is 0.
 */
#include "android/touch/StaticTouchscreenJoystickOrDPad.h"

#include "android/canvas/Canvas.h"
#include "android/touch/FingerStillDown.h"
#include "android/touch/TouchscreenButton.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "player/TouchscreenInputManager.h"

#include <cmath>

namespace km {

int32_t FindFingerNear(Vector2 p)
{
    for (int32_t i = 0; i < Input::touchCount(); ++i)
    {
        const Touch t = Input::GetTouch(i);
        const float dx = t.position.x - p.x, dy = t.position.y - p.y;
        // The first touch in range wins, not the nearest. An offset of (2, 2) is 2.83 away and
        // matches; (3, 1) is 3.16 away and does not.
        if (std::sqrt(dx * dx + dy * dy) <= 3.0f)
            return t.fingerId;
    }
    return -1;
}

bool SystemCursorVisible() { return Input::cursorVisible() && !Input::mouseSendsTouches() && Input::mousePresent(); }

void StaticTouchscreenJoystickOrDPad::Start()
{
    SetJoystickRadius();
    if (knob)
    {
        if (hideKnobWhenUntouched)
            knob->active = false;
        knob->anchoredPosition = {0, 0};
    }
}

void StaticTouchscreenJoystickOrDPad::SetJoystickRadius()
{
    if (!background || !knob || !myCam)
        return;
    const Vector2 s = background->size();
    knob->SetSize({s.x * 0.6f, s.y * 0.6f});
    // Measured after the knob is resized. A background 200 pixels wide has a knob of 120 and a
    // radius of 100 - 60 = 40, so at full deflection sideways the knob's edge meets the
    // background's.
    joystickRadius = myCam->ScreenRect(*background).width * 0.5f - myCam->ScreenRect(*knob).width * 0.5f;
}

void StaticTouchscreenJoystickOrDPad::UpdateVirtualAxes(Vector2 value)
{
    // Sensitivity applies only to the axes written, after snapping; inputVector stays unscaled.
    // Without a button it is 1.
    const float h = myButton ? myButton->JoystickSensitivityHorizontal() : 1.0f;
    const float v = myButton ? myButton->JoystickSensitivityVertical() : 1.0f;
    TouchscreenInputManager::SetAxis(horizontalAxisAction, value.x * h);
    TouchscreenInputManager::SetAxis(verticalAxisAction, value.y * v);
}

Vector2 StaticTouchscreenJoystickOrDPad::SnapTo8Directions(Vector2 v) const
{
    if (std::sqrt(v.x * v.x + v.y * v.y) < deadzone)
        return {0, 0};
    constexpr float QuarterPi = 0.7853982f;
    // Counts eighths of a turn: (0.5, 0.4) lies at 0.86 of a step, rounds to 1 and gives (0.707,
    // 0.707). The result has length 1 however far the stick is pushed.
    const float k = RoundToEven(std::atan2(v.y, v.x) / QuarterPi);
    float x = std::cos(k * QuarterPi), y = std::sin(k * QuarterPi);
    // Sine and cosine of a float multiple of pi/4 leave a tiny remainder where the exact value is
    // 0.
    if (std::fabs(x) < 0.01f)
        x = 0.0f;
    if (std::fabs(y) < 0.01f)
        y = 0.0f;
    return {x, y};
}

Vector2 StaticTouchscreenJoystickOrDPad::SnapSoftlyTo8Directions(Vector2 v)
{
    // The tangent of 67.5 degrees. (0.9, 0.3) becomes (0.9, 0), as 0.9 exceeds 0.72; the length is
    // not restored.
    constexpr float Ratio = 2.4142f;
    const float ax = std::fabs(v.x), ay = std::fabs(v.y);
    if (ax > Ratio * ay)
        v.y = 0.0f;
    else if (ay > Ratio * ax)
        v.x = 0.0f;
    return v;
}

void StaticTouchscreenJoystickOrDPad::OnPointerDown(const CanvasPointerEvent& event)
{
    if (!enabled || SystemCursorVisible())
        return;
    if (knob)
        knob->active = true;
    TouchStartPos = event.position;
    if (knob)
        knob->anchoredPosition = {0, 0};
    isTouching = true;
    DragStep(event.position);
    // The id is found by position. With no touch close enough it is -1, and CheckLostFinger then
    // leaves the release to OnPointerUp.
    myTouchFingerID = FindFingerNear(TouchStartPos);
}

void StaticTouchscreenJoystickOrDPad::OnDrag(const CanvasPointerEvent& event)
{
    if (enabled && isTouching)
        DragStep(event.position);
}

void StaticTouchscreenJoystickOrDPad::DragStep(Vector2 pointer)
{
    if (!background || !myCam || joystickRadius <= 0.0f)
        return;
    const Rect r = background->CanvasRectangle();
    const Vector2 centre = myCam->ScreenPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    Vector2 input{(pointer.x - centre.x) / joystickRadius, (pointer.y - centre.y) / joystickRadius};
    // Limits the input to the unit circle: with a radius of 40, a pointer 80 to the right gives 2
    // and is cut to 1.
    const float sq = input.x * input.x + input.y * input.y;
    if (sq > 1.0f)
    {
        const float length = std::sqrt(sq);
        input = {input.x / length, input.y / length};
    }
    const Vector2 out = isDPad ? SnapTo8Directions(input) : SnapSoftlyTo8Directions(input);
    inputVector = out;
    // A free stick's knob follows the unsnapped input while the axes get the snapped one; a
    // D-pad's knob jumps to the chosen direction.
    const Vector2 v = isDPad ? out : input;
    PlaceKnob({centre.x + v.x * joystickRadius, centre.y + v.y * joystickRadius});
    UpdateVirtualAxes(out);
}

void StaticTouchscreenJoystickOrDPad::PlaceKnob(Vector2 screenPoint)
{
    if (knob)
        knob->anchoredPosition = knob->AnchoredPositionFor(myCam->CanvasPoint(screenPoint));
}

void StaticTouchscreenJoystickOrDPad::OnPointerUp(const CanvasPointerEvent&)
{
    if (!enabled)
        return;
    if (knob)
    {
        if (hideKnobWhenUntouched)
            knob->active = false;
        knob->anchoredPosition = {0, 0};
    }
    inputVector = {0, 0};
    // Drags write the axes only while touched, so the release has to write the zero itself.
    UpdateVirtualAxes({0, 0});
    isTouching = false;
    myTouchFingerID = -1;
}

void StaticTouchscreenJoystickOrDPad::CheckLostFinger()
{
    // An ordinary release has already cleared isTouching, so a lost finger is released once.
    if (!isTouching || myTouchFingerID < 0 || IsFingerStillDown(myTouchFingerID))
        return;
    Log::Message("Touch ended");
    OnPointerUp({});
}

} // namespace km
