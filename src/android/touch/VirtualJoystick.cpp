/*
 * Turns one finger's press, drag and release into a stick vector and two axis values, or in
 * mouse-look mode into a drag summed per frame. OnPointerDown fixes the centre and start time,
 * DragStep measures from that centre, and OnPointerUp zeroes the vector. Start must run first,
 * because DragStep does nothing until a radius is known. One static pointer shared by all
 * joysticks names the one that is looking.
 */
#include "android/touch/VirtualJoystick.h"

#include "android/canvas/Canvas.h"
#include "android/platform/AndroidScreenManager.h"
#include "android/touch/FingerStillDown.h"
#include "android/touch/StaticTouchscreenJoystickOrDPad.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "player/TouchscreenInputManager.h"

#include <cmath>

namespace km {

namespace {

VirtualJoystick*& MouseLooking()
{
    static VirtualJoystick* looking = nullptr;
    return looking;
}

} // namespace

bool VirtualJoystick::JoystickTapsShouldActivateCenterObject() { return Preferences::GetInt(TapsPreferenceKey, 1) == 1; }

void VirtualJoystick::SetJoystickTapsShouldActivateCenterObject(bool value)
{
    Preferences::SetInt(TapsPreferenceKey, value ? 1 : 0);
    Preferences::Save();
}

VirtualJoystick* VirtualJoystick::JoystickThatIsCurrentlyMouseLooking() { return MouseLooking(); }

void VirtualJoystick::ResetStatics() { MouseLooking() = nullptr; }

// Clears the shared pointer only if it is this joystick's, so that it neither dangles nor cuts off
// another stick's look.
VirtualJoystick::~VirtualJoystick()
{
    if (MouseLooking() == this)
        MouseLooking() = nullptr;
}

void VirtualJoystick::Start()
{
    rootRectTF = rect;
    while (rootRectTF && rootRectTF->parent())
        rootRectTF = rootRectTF->parent();
    if (rootRectTF)
        UpdateSizeOfRectTF(rootRectTF->size().x);
    // The distance the knob's centre can travel before its edge meets the base's: widths of 200
    // and 80 give 100 - 40 = 60.
    if (background && knob && myCam)
        joystickRadius = myCam->ScreenRect(*background).width * 0.5f - myCam->ScreenRect(*knob).width * 0.5f;
    SetJoystickVisibility(false);
    // A further change during the countdown sets it back to 5 instead of adding to it.
    screenChanged_ = AndroidScreenManager::ScreenResolutionChanged().Add([this](Vector2Int) { resizeFramesLeft = 5; });
}

void VirtualJoystick::UpdateSizeOfRectTF(float screenWidth)
{
    Log::Message("VirtualJoystick: Updating size of rect tf");
    if (!rect)
        return;
    Vector2 s = rect->size();
    s.x = screenWidth * 0.5f;
    rect->SetSize(s);
}

// Reads the root's width afresh at each step, so a width that settles a few frames late is still
// picked up.
void VirtualJoystick::ResizeStep()
{
    if (resizeFramesLeft <= 0 || !rootRectTF)
        return;
    --resizeFramesLeft;
    UpdateSizeOfRectTF(rootRectTF->size().x);
}

void VirtualJoystick::SetJoystickVisibility(bool visible)
{
    visible_ = visible;
    const bool shown = visible && !isInMouseLookMode;
    if (background)
        background->active = shown;
    if (knob)
        knob->active = shown;
}

void VirtualJoystick::UpdateVirtualAxes(Vector2 value)
{
    if (isInMouseLookMode)
        return;
    TouchscreenInputManager::SetAxis(horizontalAxisAction, value.x);
    TouchscreenInputManager::SetAxis(verticalAxisAction, value.y);
}

void VirtualJoystick::OnPointerDown(const CanvasPointerEvent& event)
{
    if (SystemCursorVisible())
        return;
    CurrentPointerEventData = event;
    TouchStartPos = event.position;
    TouchStartTime = Time::time();
    if (background && myCam)
    {
        background->anchoredPosition = background->AnchoredPositionFor(myCam->CanvasPoint(event.position));
        if (knob)
            knob->anchoredPosition = {0, 0};
    }
    SetJoystickVisibility(true);
    isTouching = true;
    DragStep(event.position);
    myTouchFingerID = FindFingerNear(TouchStartPos);
    // The first stick to press keeps the look; a second one does not take it over.
    if (isInMouseLookMode && !MouseLooking())
        MouseLooking() = this;
}

void VirtualJoystick::OnDrag(const CanvasPointerEvent& event)
{
    if (!isTouching)
        return;
    CurrentPointerEventData = event;
    // Several drags can arrive in one frame, so they add up: (3, 0) and (2, 1) give (5, 1) until
    // EndFrame.
    frameDrag_ = {frameDrag_.x + event.delta.x, frameDrag_.y + event.delta.y};
    DragStep(event.position);
}

void VirtualJoystick::DragStep(Vector2 pointer)
{
    if (joystickRadius <= 0.0f)
        return;
    Vector2 input{(pointer.x - TouchStartPos.x) / joystickRadius, (pointer.y - TouchStartPos.y) / joystickRadius};
    const float sq = input.x * input.x + input.y * input.y;
    // Limits the length but keeps the direction: with radius 60, a finger 90 across and 120 up
    // gives (1.5, 2), length 2.5, hence (0.6, 0.8).
    if (sq > 1.0f)
    {
        const float length = std::sqrt(sq);
        input = {input.x / length, input.y / length};
    }
    inputVector = input;
    // Placed before the dead zone and snapping apply, so the knob follows the finger even where
    // the output is zero.
    if (knob && myCam)
        knob->anchoredPosition = knob->AnchoredPositionFor(myCam->CanvasPoint(
            {TouchStartPos.x + input.x * joystickRadius, TouchStartPos.y + input.y * joystickRadius}));
    // Both parts must be inside the dead zone: at 0.2 each way, (0.1, 0.5) passes with its small x
    // intact.
    if (std::fabs(inputVector.x) < deadzone.x && std::fabs(inputVector.y) < deadzone.y)
        inputVector = {0, 0};
    else if (verticalAxisAction == AxisActions::MovementVertical)
        inputVector = StaticTouchscreenJoystickOrDPad::SnapSoftlyTo8Directions(inputVector);
    UpdateVirtualAxes(inputVector);
}

void VirtualJoystick::OnPointerUp(const CanvasPointerEvent&)
{
    // Makes a second release harmless, for instance one that follows CheckLostFinger's.
    if (!isTouching)
        return;
    SetJoystickVisibility(false);
    inputVector = {0, 0};
    UpdateVirtualAxes({0, 0});
    isTouching = false;
    if (MouseLooking() == this)
        MouseLooking() = nullptr;
    myTouchFingerID = -1;
}

void VirtualJoystick::OnPointerClick(const CanvasPointerEvent& event)
{
    if (!JoystickTapsShouldActivateCenterObject())
        return;
    // With radius 60 a tap may stray less than 6 on each axis. TouchStartPos and TouchStartTime
    // outlive the release, so the test also works after OnPointerUp.
    const float limit = 0.1f * joystickRadius;
    if (std::fabs(event.position.x - TouchStartPos.x) < limit && std::fabs(event.position.y - TouchStartPos.y) < limit &&
        Time::time() - TouchStartTime < 0.5f)
        TouchscreenInputManager::TriggerAction(KeyBindings::Actions::ActivateCenterObject);
}

void VirtualJoystick::CheckLostFinger()
{
    if (!isTouching || myTouchFingerID < 0 || IsFingerStillDown(myTouchFingerID))
        return;
    Log::Message("Touch ended");
    // An empty event will do, as OnPointerUp ignores its argument.
    OnPointerUp({});
}

} // namespace km
