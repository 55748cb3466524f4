/*
 * Handles the touches on one button: a press picks the button for a drawer, goes to the edit-mode
 * handler, or, in play, presses keys and moves the joystick. PressKey records the codes a press
 * holds in pressedCodes_ and ReleasePressedKeys empties it, so a release needs no look at the
 * mapping. The two drawer pointers are shared by the buttons and are checked before either mode.
 */
#include "android/touch/TouchscreenButton.h"

#include "android/canvas/CanvasRect.h"
#include "android/touch/TouchscreenInputManagerBehaviour.h"
#include "engine/Log.h"
#include "player/InputManager.h"
#include "player/TouchscreenInputManager.h"

namespace km {

namespace {

int32_t BindingOf(KeyBindings::Actions action)
{
    return InputManager::HasInstance() ? InputManager::Instance()->GetBinding(action) : 0;
}

} // namespace

void TouchscreenButton::OnPointerDown(const CanvasPointerEvent& event)
{
    Log::Message("Touchscreen button pressed: " + Name());
    // The tap is used up as a pick: isPointerDown is not set here, so the matching OnPointerUp
    // finds no press and starts no click.
    if (s_drawerCurrentlyAddingTo)
    {
        TouchscreenButton* drawer = s_drawerCurrentlyAddingTo;
        if (isToggleForEditOnScreenControls)
        {
            manager_.Layouts().Popup().ShowOkay("You cannot add the Edit Controls button to a drawer.");
            skipClickOnEditControlsButton = true;
        }
        else if (drawer != this)
        {
            drawer->AddButtonToDrawer(this);
            manager_.Layouts().WriteCurrentLayoutToPath();
        }
        // The adding mode lasts for one tap, whatever it hit: the drawer itself or the refused
        // edit button ends it too.
        s_drawerCurrentlyAddingTo = nullptr;
        for (const auto& button : manager_.Layouts().allButtons())
            button->rect->color = {1, 1, 1, 1};
        return;
    }
    if (s_drawerCurrentlyRemovingFrom)
    {
        TouchscreenButton* drawer = s_drawerCurrentlyRemovingFrom;
        if (drawer != this)
        {
            drawer->RemoveButtonFromDrawer(this);
            manager_.Layouts().WriteCurrentLayoutToPath();
        }
        s_drawerCurrentlyRemovingFrom = nullptr;
        for (const auto& button : manager_.Layouts().allButtons())
            button->rect->color = {1, 1, 1, 1};
        return;
    }
    isPointerDown = true;
    wasDragging_ = false;
    pointerDownPos = event.position;
    currentPointer_ = event.position;
    pointerDownButtonSizeDelta = rect->sizeDelta;
    pointerDownButtonAnchoredPos = rect->anchoredPosition;
    if (manager_.IsEditingControls())
        OnPointerDownDuringEditMode(event);
    else
    {
        OnPointerDownDuringGameplay(event);
        joystick.OnPointerDown(event);
    }
}

void TouchscreenButton::OnDrag(const CanvasPointerEvent& event)
{
    // In edit mode a drag only records the pointer here; the joystick is not told, so its knob
    // stays put.
    currentPointer_ = event.position;
    if (!manager_.IsEditingControls())
        joystick.OnDrag(event);
}

void TouchscreenButton::OnPointerDownDuringGameplay(const CanvasPointerEvent&)
{
    if (isButtonDrawer)
    {
        if (isDrawerOpen)
        {
            shouldDrawerBeOpen = false;
            CloseDrawer();
        }
        else
        {
            shouldDrawerBeOpen = true;
            OpenDrawer();
        }
        // The saved record takes shouldDrawerBeOpen, so the flag has to be set before this write.
        manager_.Layouts().WriteCurrentLayoutToPath();
    }
    pressedInPlay_ = true;
    // Actions above Unknown are queued once and leave nothing to release. The others become their
    // bound key code, which stays held until the release.
    if (myAction > Actions::Unknown)
    {
        manager_.QueueCustomAction(myAction);
    }
    else
        PressKey(BindingOf(myAction));
    if (myKey != KeyCode::None)
        PressKey(static_cast<int32_t>(myKey));
}

// A negative slot is free. The action's key and the button's own key can be held together, one
// slot each. With no slot free the code is not pressed at all, so no key is held without a record
// for its release.
void TouchscreenButton::PressKey(int32_t code)
{
    for (int32_t& slot : pressedCodes_)
        if (slot < 0)
        {
            slot = code;
            TouchscreenInputManager::HoldKey(code, true);
            return;
        }
}

// Freeing the slot makes a second call do nothing, so a late pointer-up after ReleaseHeldKeys does
// not release a key twice.
void TouchscreenButton::ReleasePressedKeys()
{
    for (int32_t& slot : pressedCodes_)
        if (slot >= 0)
        {
            TouchscreenInputManager::HoldKey(slot, false);
            slot = -1;
        }
}

void TouchscreenButton::OnPointerUpDuringGameplay(const CanvasPointerEvent&)
{
    // The codes this press holds: a mapping changed meanwhile never strands a key.
    pressedInPlay_ = false;
    ReleasePressedKeys();
}

// Ends a press without a pointer-up, as when the editor opens. Clearing isPointerDown keeps a
// later OnPointerUp from counting as a click.
void TouchscreenButton::ReleaseHeldKeys()
{
    pressedInPlay_ = false;
    ReleasePressedKeys();
    if (joystick.isTouching)
        joystick.OnPointerUp({});
    isPointerDown = false;
}

void TouchscreenButton::OnPointerUp(const CanvasPointerEvent& event)
{
    const bool wasPressed = isPointerDown;
    isPointerDown = false;
    s_shouldShowLabels = true;
    if (manager_.IsEditingControls())
    {
        if (wasPressed)
            OnPointerUpDuringEditMode(event);
    }
    else
    {
        OnPointerUpDuringGameplay(event);
        joystick.OnPointerUp(event);
    }
    // Comes after the release above, because this click flips the edit mode that chose the branch.
    if (isToggleForEditOnScreenControls && wasPressed && !skipClickOnEditControlsButton)
        manager_.OnEditTouchscreenControlsButtonClicked(*this);
    pointerDownWasTouchingResizeButton = false;
    skipClickOnEditControlsButton = false;
}

} // namespace km
