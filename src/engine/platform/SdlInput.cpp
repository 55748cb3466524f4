/*
 * Turns SDL2 events into reports to Input and, in the other direction, carries the wishes game
 * code left in Input and SystemKeyboard out through SDL. Handle sorts events by type; controller
 * events first pass through the slot table, where the index plus one is the controller's number.
 * Open and Close fill and empty those slots, and the key map translates scancodes, buttons and
 * axes. ApplyState compares each wish with the value it last applied, so SDL is called only on a
 * change.
 */
#include "engine/platform/SdlInput.h"

#include "engine/input/Input.h"
#include "engine/platform/SdlKeyMap.h"
#include "engine/platform/SystemKeyboard.h"
#include "engine/render/Screen.h"

#include <SDL.h>

#include <iterator>

namespace km {

namespace {

// Button numbers of the direction pad (up, down, left, right).
constexpr int32_t PadUp = 11;
constexpr int32_t PadRight = 14;

} // namespace

SdlInput::SdlInput(SDL_Window* window) : window_(window) {}

// Closes the controllers still open, so this must run before SDL itself shuts down.
SdlInput::~SdlInput()
{
    for (Controller& slot : controllers_)
        if (slot.controller)
            SDL_GameControllerClose(slot.controller);
}

int32_t SdlInput::ControllerNumber(int32_t instanceId) const
{
    // An empty slot is skipped by its null controller, so a stale or default id cannot match it.
    for (size_t i = 0; i < controllers_.size(); ++i)
        if (controllers_[i].controller && controllers_[i].instanceId == instanceId)
            return static_cast<int32_t>(i) + 1;
    return 0;
}

// Takes the first free slot, so with 1 and 3 in use the next controller becomes number 2. With all
// eight taken the loop ends and the controller stays unopened; its later events find number 0 and
// are dropped.
void SdlInput::Open(int32_t deviceIndex)
{
    const SDL_JoystickID instanceId = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A negative id means the device index is no longer valid. A controller that already has a
    // number is left alone, so a repeated event cannot open it twice.
    if (instanceId < 0 || ControllerNumber(instanceId) != 0)
        return;
    for (size_t i = 0; i < controllers_.size(); ++i)
    {
        Controller& slot = controllers_[i];
        if (slot.controller)
            continue;
        slot.controller = SDL_GameControllerOpen(deviceIndex);
        // A failed open leaves the pointer null, so the slot still counts as free for the next
        // controller.
        if (!slot.controller)
            return;
        slot.instanceId = instanceId;
        slot.pad = {};
        Input::ReportJoystickConnected(static_cast<int32_t>(i) + 1, true);
        return;
    }
}

void SdlInput::Close(int32_t instanceId)
{
    const int32_t number = ControllerNumber(instanceId);
    if (number == 0)
        return;
    Controller& slot = controllers_[static_cast<size_t>(number - 1)];
    SDL_GameControllerClose(slot.controller);
    // The number was found before this line, which resets the id and pad state; afterwards
    // ControllerNumber no longer finds the controller.
    slot = Controller{};
    Input::ReportJoystickConnected(number, false);
}

// Derives the two direction-pad axes from the four held buttons. It needs a number from 1 to 8 and
// a pad button from 11 to 14, which Handle checks; both index arrays directly.
void SdlInput::ReportPadButton(int32_t number, int32_t padButton, bool pressed)
{
    Controller& slot = controllers_[static_cast<size_t>(number - 1)];
    slot.pad[static_cast<size_t>(padButton - PadUp)] = pressed;
    // Opposite directions held together cancel to 0, and releasing one brings the other back: left
    // and right give 0, then letting go of left gives 1.
    const float x = (slot.pad[3] ? 1.0f : 0.0f) - (slot.pad[2] ? 1.0f : 0.0f);
    const float y = (slot.pad[0] ? 1.0f : 0.0f) - (slot.pad[1] ? 1.0f : 0.0f);
    Input::ReportJoystickAxis(number, 7, x);
    Input::ReportJoystickAxis(number, 8, y);
}

// True means the event belongs to input, even when nothing was reported for it, such as a key
// repeat; the caller then looks no further. False leaves window and quit events to the caller.
bool SdlInput::Handle(const SDL_Event& event)
{
    const int32_t height = Screen::height();
    switch (event.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        if (event.key.repeat)
            return true;
        const KeyCode key = KeyCodeFromScancode(event.key.keysym.scancode);
        const bool down = event.type == SDL_KEYDOWN;
        Input::ReportKey(key, down);
        // Return on a shown on-screen keyboard also counts as submitting the text, beside its
        // ordinary key report.
        if (down && window_ && (key == KeyCode::Return || key == KeyCode::KeypadEnter) &&
            SDL_IsScreenKeyboardShown(window_))
            Input::ReportTextSubmitted();
        return true;
    }
    case SDL_TEXTINPUT:
        Input::ReportText(event.text.text);
        // Committed text replaces the text being composed, so the composition is emptied.
        Input::ReportComposition({});
        return true;
    case SDL_TEXTEDITING: Input::ReportComposition(event.edit.text); return true;
    case SDL_MOUSEMOTION:
        // SDL counts y downwards from the top, Input upwards from the bottom: at height 720, y 20
        // becomes 700. The relative motion below is negated for the same reason.
        Input::ReportMousePosition({static_cast<float>(event.motion.x), static_cast<float>(height - event.motion.y)});
        Input::ReportMouseMotion({static_cast<float>(event.motion.xrel), static_cast<float>(-event.motion.yrel)});
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        // SDL numbers left 1, middle 2, right 3, then the extra buttons; the
        // game left 0, right 1, middle 2, then 3 to 6.
        static constexpr int32_t Buttons[] = {-1, 0, 2, 1, 3, 4, 5, 6};
        // Index 0 is only filler, as SDL counts buttons from 1; a button numbered 8 or more has no
        // entry and is ignored.
        if (event.button.button < std::size(Buttons))
            Input::ReportMouseButton(Buttons[event.button.button], event.type == SDL_MOUSEBUTTONDOWN);
        return true;
    }
    case SDL_MOUSEWHEEL:
    {
        // A flipped wheel reports reversed signs; multiplying by -1 gives both settings the same
        // direction.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        Input::ReportMouseScroll({flip * static_cast<float>(event.wheel.x), flip * static_cast<float>(event.wheel.y)});
        return true;
    }
    // For an added device `which` is a device index; for a removed one, and in the button and axis
    // events, it is the instance id.
    case SDL_CONTROLLERDEVICEADDED: Open(event.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: Close(event.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    {
        const int32_t number = ControllerNumber(event.cbutton.which);
        const int32_t button = ControllerButtonNumber(event.cbutton.button);
        if (number == 0 || button < 0)
            return true;
        const bool pressed = event.type == SDL_CONTROLLERBUTTONDOWN;
        Input::ReportKey(JoystickButtonKey(number, button), pressed);
        // Direction-pad buttons are reported twice, as keys above and as axes 7 and 8 here.
        if (button >= PadUp && button <= PadRight)
            ReportPadButton(number, button, pressed);
        return true;
    }
    case SDL_CONTROLLERAXISMOTION:
    {
        const int32_t number = ControllerNumber(event.caxis.which);
        const ControllerAxisTarget target = ControllerAxisOf(event.caxis.axis);
        if (number != 0 && target.axis != 0)
            Input::ReportJoystickAxis(number, target.axis, target.sign * ControllerAxisValue(event.caxis.value));
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    {
        // Normalised 0..1 from the top-left to pixels from the bottom-left.
        const Vector2 position{event.tfinger.x * static_cast<float>(Screen::width()),
                               (1.0f - event.tfinger.y) * static_cast<float>(height)};
        // On a 1920 by 1080 screen a finger at (0.25, 0.25) arrives as (480, 810).
        Input::ReportTouch(static_cast<int32_t>(event.tfinger.fingerId), position, event.type != SDL_FINGERUP);
        return true;
    }
    default: return false;
    }
}

void SdlInput::ApplyState()
{
    const bool relative = Input::cursorLocked() || Input::pointerCaptured();
    if (relative != relativeMode_)
    {
        relativeMode_ = relative;
        SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE);
    }
    if (Input::cursorVisible() != cursorVisible_)
    {
        cursorVisible_ = Input::cursorVisible();
        SDL_ShowCursor(cursorVisible_ ? SDL_ENABLE : SDL_DISABLE);
    }
    if (Input::mouseSendsTouches() != mouseSendsTouches_)
    {
        mouseSendsTouches_ = Input::mouseSendsTouches();
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, mouseSendsTouches_ ? "1" : "0");
    }
    if (SystemKeyboard::visible() != keyboardShown_)
    {
        keyboardShown_ = SystemKeyboard::visible();
        // A desktop keeps its text input on for the other text fields; a
        // device closes its on-screen keyboard.
        if (keyboardShown_)
            SDL_StartTextInput();
        else if (SDL_HasScreenKeyboardSupport())
            SDL_StopTextInput();
    }
    const Vector2 composition = Input::compositionCursorPos();
    // The stored position starts at (-1, -1), so the first position other than that is passed on.
    if (composition.x != compositionX_ || composition.y != compositionY_)
    {
        compositionX_ = composition.x;
        compositionY_ = composition.y;
        SDL_Rect rect{static_cast<int>(composition.x), static_cast<int>(composition.y), 1, 1};
        SDL_SetTextInputRect(&rect);
    }
}

} // namespace km
