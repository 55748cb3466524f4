/*
 * Turns keyboard, mouse, controller and touchscreen into one set of actions, movement and look
 * values per frame. Update works in a fixed order: it keeps last frame's actions, PollKeys
 * snapshots the held keys, then keys, stick and touch add actions and forces, and ApplyLook and
 * ApplyFriction finish the values. Starts and ends come from comparing the current list with the
 * previous one. Key queries such as GetKey meet in Active, which settles combinations and records
 * the last key, so they change state although they look like reads. A pause, and a short wait
 * after it, end Update early.
 */
#include "player/InputManager.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/PlayerDeath.h"
#include "core/settings/SettingsManager.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/UpdateOrder.h"
#include "engine/time/Time.h"
#include "player/CapturedInput.h"
#include "player/KeyBindsFile.h"
#include "player/PlayerServices.h"
#include "player/PointerCaptureManager.h"
#include "player/TouchscreenInputManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace km {

namespace {

namespace fs = std::filesystem;
using TheInstance = SingleInstance<InputManager>;
using Actions = InputManager::Actions;
using AxisActions = InputManager::AxisActions;

// Keys the polling leaves out: characters that are no key of their own on
// common keyboards, and Numlock.
constexpr KeyCode UnpolledKeys[] = {
    KeyCode::None,         KeyCode::Tilde,           KeyCode::Exclaim,           KeyCode::At,
    KeyCode::Hash,         KeyCode::Dollar,          KeyCode::Percent,           KeyCode::Caret,
    KeyCode::Ampersand,    KeyCode::Asterisk,        KeyCode::LeftParen,         KeyCode::RightParen,
    KeyCode::Underscore,   KeyCode::Plus,            KeyCode::Pipe,              KeyCode::LeftCurlyBracket,
    KeyCode::RightCurlyBracket, KeyCode::Colon,      KeyCode::DoubleQuote,       KeyCode::Less,
    KeyCode::Greater,      KeyCode::Question,        KeyCode::Numlock,
};

// Modifier keys, which the any-key queries skip.
constexpr KeyCode UnacceptedAnyKeys[] = {
    KeyCode::LeftShift,   KeyCode::RightShift,   KeyCode::LeftAlt,      KeyCode::RightAlt,
    KeyCode::AltGr,       KeyCode::LeftControl,  KeyCode::RightControl, KeyCode::LeftWindows,
    KeyCode::RightWindows, KeyCode::LeftCommand, KeyCode::RightCommand,
};

bool IsUnaccepted(int32_t key)
{
    return std::any_of(std::begin(UnacceptedAnyKeys), std::end(UnacceptedAnyKeys),
                       [key](KeyCode k) { return ToCode(k) == key; });
}

// Fixes the order in which PollKeys fills the held keys and AnyKey picks its answer: plain keys by
// ascending code, then the axis codes.
std::vector<int32_t> BuildKeyCodeList()
{
    std::vector<int32_t> list;
    for (KeyCode key : AllKeyCodes())
    {
        if (std::find(std::begin(UnpolledKeys), std::end(UnpolledKeys), key) != std::end(UnpolledKeys))
            continue;
        list.push_back(KeyCodeTexts::ConvertJoystickButtonKeyCode(ToCode(key)));
    }
    std::sort(list.begin(), list.end());
    // Converting joystick buttons can map several codes to one, and a repeat would take two places
    // in heldKeys. unique only drops neighbours, hence the sort.
    list.erase(std::unique(list.begin(), list.end()), list.end());
    // Two codes per axis, one for each direction; IsDownOnDevice tells them apart by even and odd.
    for (int32_t i = 0; i < KeyCodeTexts::numAxes * 2; ++i)
        list.push_back(KeyCodeTexts::startingAxisKeyCode + i);
    return list;
}

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

} // namespace

// ------------------------------------------------------------------ instance

InputManager* InputManager::Instance()
{
    if (InputManager* found = TheInstance::Find())
        return found;
    Log::Message("No InputManager was found in the scene; creating one.");
    return TheInstance::Get(objectName);
}

bool InputManager::HasInstance() { return TheInstance::Current() != nullptr; }

void InputManager::Awake()
{
    UpdateOrder::Set<InputManager>(updateOrder);
    // Room for every action twice over, so that the frame never allocates.
    currentActions.reserve(2 * ActionCount);
    previousActions.reserve(2 * ActionCount);
    // While playing, a second manager takes its whole scene object down and leaves before it
    // registers. Outside play it stays, unregistered, and still gets its capture component below.
    if (InputManager* existing = TheInstance::Current(); existing && existing != this)
    {
        if (Application::isPlaying())
        {
            Log::Warning("Multiple InputManager instances detected in scene!");
            Destroy(&sceneObject());
            return;
        }
    }
    else
    {
        TheInstance::Set(this);
    }
    if (!GetComponent<PointerCaptureManager>())
        sceneObject().AddComponent<PointerCaptureManager>();
}

void InputManager::Start()
{
    moveAcceleration = KorvanmereCore::Settings().MovementAcceleration();
    KeyBindsFile::LoadAtStartup(*this);
    // OnApplicationQuit saves only once this is set, so a manager that never loaded its bindings
    // does not write them.
    started = true;
}

void InputManager::OnApplicationQuit()
{
    if (!started)
        return;
    try
    {
        SaveKeyBinds();
    }
    catch (const std::exception& e)
    {
        Log::Error(fmt::format("Could not save the key bindings: {0}", e.what()));
    }
}

void InputManager::OnDestroy()
{
    // A duplicate removed by Awake is not the registered one and must not clear it.
    if (TheInstance::Current() == this)
        TheInstance::Clear();
}

// ------------------------------------------------------------------ the file

fs::path InputManager::GetKeyBindsSavePath() { return KeyBindsFile::Path(); }
bool InputManager::HasKeyBindsSave() { return KeyBindsFile::Exists(); }
void InputManager::SaveKeyBinds() { KeyBindsFile::Save(*this); }

// ------------------------------------------------------------------ actions

bool InputManager::HasAction(Actions action) const
{
    return std::find(currentActions.begin(), currentActions.end(), action) != currentActions.end();
}

// True on the frame an action appears: in this frame's list but not in last frame's. After a pause
// Update fills the previous list with the actions still held, so those do not start.
bool InputManager::ActionStarted(Actions action) const
{
    return HasAction(action) && std::find(previousActions.begin(), previousActions.end(), action) == previousActions.end();
}

bool InputManager::ActionComplete(Actions action) const
{
    return !HasAction(action) && std::find(previousActions.begin(), previousActions.end(), action) != previousActions.end();
}

void InputManager::AddAction(Actions action)
{
    if (!HasAction(action))
        currentActions.push_back(action);
}

// Emptying both lists means the dropped actions do not report ActionComplete. The held keys are
// kept, so an action whose key stays down starts again when an ordinary Update next reads it.
void InputManager::ClearAllActions()
{
    currentActions.clear();
    previousActions.clear();
    horizontal = vertical = 0.0f;
    mouseLookX = mouseLookY = 0.0f;
    joyLookX = joyLookY = 0.0f;
    touchJoyLookX = touchJoyLookY = 0.0f;
    mouseX = mouseY = 0.0f;
}

// ------------------------------------------------------------------ key state

std::span<const int32_t> InputManager::KeyCodeList()
{
    static const std::vector<int32_t> list = BuildKeyCodeList();
    return list;
}

// Only the first heldKeyCounter entries count; those behind them are left over from earlier
// frames.
bool InputManager::Held(int32_t key) const
{
    for (int32_t i = 0; i < heldKeyCounter; ++i)
        if (heldKeys[static_cast<size_t>(i)] == key)
            return true;
    return false;
}

bool InputManager::WasHeld(int32_t key) const
{
    for (int32_t i = 0; i < previousKeyCounter; ++i)
        if (previousKeys[static_cast<size_t>(i)] == key)
            return true;
    return false;
}

bool InputManager::Test(int32_t key, KeyTest test) const
{
    switch (test)
    {
    case KeyTest::Held: return Held(key);
    case KeyTest::Pressed: return Held(key) && !WasHeld(key);
    case KeyTest::Released: return previousKeyCounter >= 1 && WasHeld(key) && !Held(key);
    }
    return false;
}

// Another held key spoils the answer if it forms a bound combination with this one or itself
// begins one. Holding W to walk therefore does not stop Ctrl from counting as first, as long as
// Ctrl-W is not bound and W starts no combination.
bool InputManager::IsOnlyKeyThatMatters(int32_t modifier) const
{
    for (int32_t i = 0; i < heldKeyCounter; ++i)
    {
        const int32_t other = heldKeys[static_cast<size_t>(i)];
        if (other == modifier)
            continue;
        if (IsBoundCombination(GetComboCode(modifier, other)) || modifierHeldFirstDict.Contains(other))
            return false;
    }
    return true;
}

// GetKey and its relatives end here. notRelease asks for the last-key record, which a release does
// not make; checkModifierFirst lets a bound combination swallow its plain second key. For a
// combination the first key must be held, and the second decides pressed or released, so a release
// counts only while the first key is still down.
bool InputManager::Active(int32_t key, KeyTest test, bool notRelease, bool checkModifierFirst)
{
    if (key == 0)
        return false;
    if (IsComboKeyCode(key))
    {
        // A combination counts only while its first key was held first: alone,
        // or at least before any key that forms a bound combination with it.
        const auto [modifier, second] = GetCombo(key);
        const bool modifierActive = Active(modifier, KeyTest::Held, notRelease, true);
        bool heldFirst = false;
        // The flag remembers the order between calls. With Ctrl-S bound, Ctrl alone sets it, and S
        // added later leaves it set, since neither branch runs. With S down first,
        // IsOnlyKeyThatMatters is false and the flag stays false until S is let go.
        if (bool* flag = modifierHeldFirstDict.Find(modifier))
        {
            if (!modifierActive)
                *flag = false;
            else if (IsOnlyKeyThatMatters(modifier))
                *flag = true;
            heldFirst = *flag;
        }
        else
        {
            // A combination no binding uses keeps no flag: it counts while its first key is held alone.
            heldFirst = modifierActive && IsOnlyKeyThatMatters(modifier);
        }
        if (!heldFirst)
            return false;
        // False for checkModifierFirst, or this very combination would swallow its own second key.
        const bool result = Active(second, test, notRelease, false);
        // The nested calls recorded the single keys, so the combination's code has to replace them
        // here. lastSingleKeyDown keeps the second key.
        if (result && notRelease)
            lastKeyDown = key;
        return result;
    }
    if (!Test(key, test))
        return false;
    if (checkModifierFirst && heldModifier != 0)
    {
        // The key is swallowed by a bound combination with the modifier held first.
        const bool* flag = modifierHeldFirstDict.Find(heldModifier);
        // With Ctrl held first and Ctrl-S bound, a query for plain S ends here, so a binding on S
        // alone does not fire as well.
        if (flag && *flag && IsBoundCombination(GetComboCode(heldModifier, key)))
            return false;
    }
    if (!notRelease)
        return true;
    lastKeyDown = key;
    lastSingleKeyDown = key;
    return true;
}

// A release can come on a frame with no key held, so that case looks at the previous count
// instead. The partner binding is tried only when the key itself fails; a partner of 0 is turned
// down by Active.
bool InputManager::KeyQuery(int32_t key, bool useSecondary, KeyTest test)
{
    const bool release = test == KeyTest::Released;
    if ((release ? previousKeyCounter : heldKeyCounter) == 0)
        return false;
    if (Active(key, test, !release, true))
        return true;
    return useSecondary && Active(GetSecondaryBinding(key), test, !release, true);
}

bool InputManager::GetKey(int32_t key, bool useSecondary) { return KeyQuery(key, useSecondary, KeyTest::Held); }
bool InputManager::GetKeyDown(int32_t key, bool useSecondary) { return KeyQuery(key, useSecondary, KeyTest::Pressed); }
bool InputManager::GetKeyUp(int32_t key, bool useSecondary) { return KeyQuery(key, useSecondary, KeyTest::Released); }

bool InputManager::UIButton(int32_t button, KeyTest test)
{
    if (button < 0 || button >= JoystickUIActionCount)
        return false;
    const bool pointer = test == KeyTest::Held      ? CapturedInput::GetMouseButton(button)
                         : test == KeyTest::Pressed ? CapturedInput::GetMouseButtonDown(button)
                                                    : CapturedInput::GetMouseButtonUp(button);
    if (pointer)
        return true;
    const bool release = test == KeyTest::Released;
    if (!enableController || (release ? previousKeyCounter : heldKeyCounter) == 0)
        return false;
    return Active(joystickUICache[static_cast<size_t>(button)], test, !release, true);
}

bool InputManager::GetMouseButton(int32_t button) { return UIButton(button, KeyTest::Held); }
bool InputManager::GetMouseButtonDown(int32_t button) { return UIButton(button, KeyTest::Pressed); }
bool InputManager::GetMouseButtonUp(int32_t button) { return UIButton(button, KeyTest::Released); }

// Escape is read from Input and not from the polled keys, so a bound combination cannot swallow
// it; the controller's key goes through Active and can be swallowed.
bool InputManager::GetBackButton()
{
    return Input::GetKey(KeyCode::Escape) ||
           (enableController && heldKeyCounter > 0 && Active(joystickUICache[3], KeyTest::Held, true, true));
}

bool InputManager::GetBackButtonDown()
{
    return Input::GetKeyDown(KeyCode::Escape) ||
           (enableController && heldKeyCounter > 0 && Active(joystickUICache[3], KeyTest::Pressed, true, true));
}

bool InputManager::GetBackButtonUp()
{
    return Input::GetKeyUp(KeyCode::Escape) ||
           (enableController && previousKeyCounter > 0 && Active(joystickUICache[3], KeyTest::Released, false, true));
}

// Returns the first match in list order, not the key pressed first, and 0 when there is none. Keys
// swallowed by a combination are reported too, since checkModifierFirst is false. Unless a release
// is asked for, the match becomes the last key.
int32_t InputManager::AnyKey(KeyTest test, bool allowUnaccepted, bool ignoreAxisBinds)
{
    for (int32_t key : KeyCodeList())
    {
        if (!allowUnaccepted && IsUnaccepted(key))
            continue;
        if (ignoreAxisBinds && IsUsedInAxisBinding(key))
            continue;
        if (Active(key, test, test != KeyTest::Released, false))
            return key;
    }
    return 0;
}

int32_t InputManager::GetAnyKeyDown(bool allowUnaccepted) { return AnyKey(KeyTest::Pressed, allowUnaccepted, false); }
int32_t InputManager::GetAnyKeyUp(bool allowUnaccepted) { return AnyKey(KeyTest::Released, allowUnaccepted, false); }
int32_t InputManager::GetAnyKeyDownIgnoreAxisBinds(bool allowUnaccepted)
{
    return AnyKey(KeyTest::Pressed, allowUnaccepted, true);
}
int32_t InputManager::GetAnyKeyUpIgnoreAxisBinds(bool allowUnaccepted)
{
    return AnyKey(KeyTest::Released, allowUnaccepted, true);
}

// Compares axis names, so both directions of a bound axis count as used, whichever one the key
// stands for.
bool InputManager::IsUsedInAxisBinding(int32_t key) const
{
    if (!IsAxisKeyCode(key))
        return false;
    const std::string_view axis = AxisKeyCodeToInputAxis(key);
    return axis == movementAxisBindingCache[0] || axis == movementAxisBindingCache[1] ||
           axis == cameraAxisBindingCache[0] || axis == cameraAxisBindingCache[1];
}

// ------------------------------------------------------------------ movement

float InputManager::Horizontal() const
{
    // The dead zone gives an exact 0, and the limits apply after it. Limits are stored as positive
    // sizes: with negHorizontalLimit at 0.5, a value of -0.8 past the dead zone comes out as -0.5,
    // and a limit of 0 shuts that direction.
    if (horizontal <= deadZone && horizontal >= -deadZone)
        return 0.0f;
    return std::clamp(horizontal, -negHorizontalLimit, posHorizontalLimit);
}

float InputManager::Vertical() const
{
    if (vertical <= deadZone && vertical >= -deadZone)
        return 0.0f;
    return std::clamp(vertical, -negVerticalLimit, posVerticalLimit);
}

void InputManager::SetNegHorizontalLimit(float value) { negHorizontalLimit = std::clamp(value, 0.0f, 1.0f); }
void InputManager::SetPosHorizontalLimit(float value) { posHorizontalLimit = std::clamp(value, 0.0f, 1.0f); }
void InputManager::SetNegVerticalLimit(float value) { negVerticalLimit = std::clamp(value, 0.0f, 1.0f); }
void InputManager::SetPosVerticalLimit(float value) { posVerticalLimit = std::clamp(value, 0.0f, 1.0f); }

// With acceleration the value moves by scale times the step and stays within -1 and 1; without it
// the last call in a frame wins. The impulse flags tell ApplyFriction which directions were
// driven; a scale of 0 marks neither.
void InputManager::ApplyForce(float& value, float scale, bool& positiveImpulse, bool& negativeImpulse) const
{
    if (moveAcceleration)
        value = std::clamp(value + scale * moveAccelerationConst * Time::deltaTime(), -1.0f, 1.0f);
    else
        value = scale;
    if (scale < 0.0f)
        negativeImpulse = true;
    else if (scale > 0.0f)
        positiveImpulse = true;
}

void InputManager::ApplyHorizontalForce(float scale)
{
    ApplyForce(horizontal, scale, posHorizontalImpulse, negHorizontalImpulse);
}

void InputManager::ApplyVerticalForce(float scale) { ApplyForce(vertical, scale, posVerticalImpulse, negVerticalImpulse); }

float InputManager::GetUIScrollMovement() const
{
    float x = Input::GetAxis(cameraAxisBindingCache[0]);
    float y = Input::GetAxis(cameraAxisBindingCache[1]);
    if (GetAxisActionInversion(AxisActions::CameraHorizontal))
        x = -x;
    if (GetAxisActionInversion(AxisActions::CameraVertical))
        y = -y;
    if (Length(x, y) <= joystickDeadzone)
        return 0.0f;
    return x - y;
}

void InputManager::SetJoystickCursorSensitivity(float value) { joystickUIMouseSensitivity = std::max(0.0f, value); }

bool InputManager::UsingController() const { return usingControllerCursor && enableController && !pauseController; }

Vector3 InputManager::MousePosition() const
{
    if (UsingController())
        return {controllerCursorPosition.x, controllerCursorPosition.y, 0.0f};
    return CapturedInput::mousePosition();
}

// ------------------------------------------------------------------ the frame

bool InputManager::IsDownOnDevice(int32_t key) const
{
    bool down = false;
    if (IsAxisKeyCode(key))
    {
        if (enableController)
        {
            const float value = Input::GetAxisRaw(AxisKeyCodeToInputAxis(key));
            // An even code is the positive half of the axis, an odd one the negative. Raw values
            // are used without a dead zone here, so the smallest reported deflection counts as
            // held.
            down = key % 2 == 0 ? value > 0.0f : value < 0.0f;
        }
    }
    else
    {
        down = CapturedInput::GetKey(key);
    }
    return down || TouchscreenInputManager::GetPollKey(key);
}

void InputManager::PollKeys()
{
    // Cleared first because Active reads it: a modifier left from last frame could swallow keys in
    // the last loop.
    heldModifier = 0;
    previousKeyCounter = heldKeyCounter;
    previousKeys = heldKeys;
    heldKeyCounter = 0;
    for (int32_t key : KeyCodeList())
    {
        bool held = false;
        // Once totalHeldKeys places are full, further keys count as up; such a key held last frame
        // is then reported as released.
        if (IsDownOnDevice(key) && heldKeyCounter < totalHeldKeys)
        {
            heldKeys[static_cast<size_t>(heldKeyCounter++)] = key;
            held = true;
        }
        const bool wasHeld = WasHeld(key);
        // Called on changes only, with true for down and false for up. The handler runs while
        // heldKeys is still being filled, so keys later in the list are not in it yet.
        if (held != wasHeld && PlayerServices::OnKeyPress)
            PlayerServices::OnKeyPress(key, held);
    }
    // The last held first key of a bound combination is the held modifier.
    for (size_t i = 0; i < modifierHeldFirstDict.size(); ++i)
    {
        const int32_t key = modifierHeldFirstDict[i].first;
        if (GetKey(key, true))
            heldModifier = key;
    }
}

// Hands the cursor between mouse and stick: mouse movement takes it, a stick past the dead zone
// takes it back. Update calls this before its pause check, so the cursor still moves while
// isPaused is set.
void InputManager::UpdateControllerCursor()
{
    if (movementAxisBindingCache[0].empty() || movementAxisBindingCache[1].empty())
        return;
    const float mx = Input::GetAxisRaw(movementAxisBindingCache[0]);
    const float my = Input::GetAxisRaw(movementAxisBindingCache[1]);
    const float cx = Input::GetAxisRaw(cameraAxisBindingCache[0]);
    const float cy = Input::GetAxisRaw(cameraAxisBindingCache[1]);
    const bool mouseMoved = CapturedInput::GetAxis("Mouse X") != 0.0f || CapturedInput::GetAxis("Mouse Y") != 0.0f;
    pauseController = mouseMoved;
    const bool stickMoved = Length(mx, my) > joystickDeadzone || Length(cx, cy) > joystickDeadzone;
    if ((!usingControllerCursor || mouseMoved || !enableController) && stickMoved)
    {
        usingControllerCursor = true;
        const Vector3 pointer = CapturedInput::mousePosition();
        controllerCursorPosition = {pointer.x, pointer.y};
    }
    // Comes after the block above, so the mouse wins when both move in one frame.
    if (mouseMoved)
        usingControllerCursor = false;
    if (!cursorVisible || !usingControllerCursor || !enableController || pauseController ||
        Length(mx, my) <= joystickDeadzone)
        return;
    const float dx = GetAxisActionInversion(AxisActions::MovementHorizontal) ? -mx : mx;
    const float dy = GetAxisActionInversion(AxisActions::MovementVertical) ? -my : my;
    // Unscaled time keeps the cursor moving when the game's time is slowed or stopped.
    const float dt = Time::unscaledDeltaTime();
    const auto width = static_cast<float>(Screen::width());
    const auto height = static_cast<float>(Screen::height());
    controllerCursorPosition.x = std::clamp(
        controllerCursorPosition.x + dx * joystickUIMouseSensitivity * controllerCursorHorizontalSpeed * dt, 0.0f, width);
    controllerCursorPosition.y = std::clamp(
        controllerCursorPosition.y + dy * joystickUIMouseSensitivity * controllerCursorVerticalSpeed * dt, 0.0f, height);
    // The vertical position is flipped for drawing: at height 1080, y 1000 becomes 80.
    controllerCursorRect = Rect(controllerCursorPosition.x, height - controllerCursorPosition.y,
                                static_cast<float>(controllerCursorWidth), static_cast<float>(controllerCursorHeight));
}

std::vector<InputManager::Actions> InputManager::HeldKeyboardActions()
{
    std::vector<Actions> held;
    for (const auto& [key, action] : existingKeyDict)
        if (GetKey(key, true))
            held.push_back(action);
    return held;
}

void InputManager::ReadKeyboardActions()
{
    for (size_t i = 0; i < existingKeyDict.size(); ++i)
    {
        const auto [key, action] = existingKeyDict[i];
        if (!GetKey(key, true))
            continue;
        // Pushed without AddAction's check, so two held keys of one action would list it twice;
        // HasAction and the others do not mind, as they look for a first match.
        currentActions.push_back(action);
        switch (action)
        {
        case Actions::MoveForwards: ApplyVerticalForce(1.0f); break;
        // Going backwards ends autorun from the next frame on; Update has already applied its push
        // to this one.
        case Actions::MoveBackwards:
            toggleAutorun = false;
            ApplyVerticalForce(-1.0f);
            break;
        case Actions::TurnLeft: keyboardLookX = -1.0f; break;
        case Actions::TurnRight: keyboardLookX = 1.0f; break;
        case Actions::MoveLeft: ApplyHorizontalForce(-1.0f); break;
        case Actions::MoveRight: ApplyHorizontalForce(1.0f); break;
        case Actions::LookUp: keyboardLookY = 1.0f; break;
        case Actions::LookDown: keyboardLookY = -1.0f; break;
        default: break;
        }
    }
}

void InputManager::ReadControllerMovement()
{
    if (!enableController || movementAxisBindingCache[0].empty() || movementAxisBindingCache[1].empty())
        return;
    float x = Input::GetAxis(movementAxisBindingCache[0]);
    float y = Input::GetAxis(movementAxisBindingCache[1]);
    if (GetAxisActionInversion(AxisActions::MovementHorizontal))
        x = -x;
    if (GetAxisActionInversion(AxisActions::MovementVertical))
        y = -y;
    x += TouchscreenInputManager::GetAxis(AxisActions::MovementHorizontal);
    y += TouchscreenInputManager::GetAxis(AxisActions::MovementVertical);
    if (x == 0.0f && y == 0.0f)
        return;
    const float magnitude = Length(x, y);
    if (magnitude <= joystickDeadzone)
        return;
    // The whole deflection drives both directions, so a diagonal stick gives
    // full strafe and full forward values.
    float scale = joystickMovementThreshold > 0.0f ? magnitude / joystickMovementThreshold : 1.0f;
    // With a threshold of 0.8, a deflection of 0.4 gives 0.5 and anything from 0.8 up gives 1;
    // maximizeJoystickMovement skips the ramp. A threshold of 0 also means full force, which
    // avoids the division.
    if (scale > 1.0f || maximizeJoystickMovement)
        scale = 1.0f;
    float horizontalForce = 0.0f;
    float verticalForce = 0.0f;
    if (x > 0.0f)
    {
        currentActions.push_back(Actions::MoveRight);
        horizontalForce = scale;
    }
    else if (x < 0.0f)
    {
        currentActions.push_back(Actions::MoveLeft);
        horizontalForce = -scale;
    }
    if (y > 0.0f)
    {
        currentActions.push_back(Actions::MoveForwards);
        verticalForce = scale;
    }
    else if (y < 0.0f)
    {
        toggleAutorun = false;
        currentActions.push_back(Actions::MoveBackwards);
        verticalForce = -scale;
    }
    ApplyHorizontalForce(horizontalForce);
    ApplyVerticalForce(verticalForce);
}

void InputManager::ApplyLook()
{
    // While a finger is on an active touchscreen, mouse values count only if the look joystick
    // reports a drag; otherwise only the look keys get through.
    bool touchGate = true;
    if (TouchscreenInputManager::IsTouchscreenActive() && Input::touchCount() > 0)
        touchGate = TouchscreenInputManager::MouseLookJoystickDelta().has_value();
    const bool captured = CapturedInput::IsPointerCaptured();
    // While the pointer is captured the mouse wins over the look keys; otherwise the keys win.
    auto look = [&](float mouse, float keyboard) {
        if (touchGate && captured && mouse != 0.0f)
            return mouse;
        if (keyboard != 0.0f)
            return keyboard;
        return touchGate ? mouse : 0.0f;
    };
    mouseLookX = look(mouseX, keyboardLookX);
    mouseLookY = look(mouseY, keyboardLookY);
    // Runs after the choice, so the look keys are inverted along with the mouse. joyLookX may
    // already be turned by the axis setting in Update; both together cancel out.
    if (invertLookX)
    {
        mouseLookX = -mouseLookX;
        joyLookX = -joyLookX;
        touchJoyLookX = -touchJoyLookX;
    }
    if (invertLookY)
    {
        mouseLookY = -mouseLookY;
        joyLookY = -joyLookY;
        touchJoyLookY = -touchJoyLookY;
    }
}

// Lets undriven movement die away at the rate ApplyForce builds it up. Pushing against the
// movement gets both: with a step of 0.1, a value of 1 under a full backward push goes to 0.9 by
// force and to 0.8 here.
void InputManager::ApplyFriction()
{
    const float step = moveAccelerationConst * Time::deltaTime();
    auto friction = [&](float& value, bool positiveImpulse, bool negativeImpulse) {
        if (moveAcceleration)
        {
            // Stopping at 0 keeps the value from swinging past: 0.03 with a step of 0.05 gives 0,
            // not -0.02.
            if (!positiveImpulse && value > 0.0f)
                value = std::max(0.0f, value - step);
            if (!negativeImpulse && value < 0.0f)
                value = std::min(0.0f, value + step);
        }
        else if ((value > 0.0f && !positiveImpulse) || (value < 0.0f && !negativeImpulse))
        {
            value = 0.0f;
        }
    };
    friction(vertical, posVerticalImpulse, negVerticalImpulse);
    friction(horizontal, posHorizontalImpulse, negHorizontalImpulse);
}

bool InputManager::IsPlayerDying() const
{
    const SceneObject* player = SceneObject::FindWithTag("Player");
    const PlayerDeath* death = player ? player->GetComponent<PlayerDeath>() : nullptr;
    return death && death->DeathInProgress();
}

void InputManager::Update()
{
    previousActions = currentActions;
    currentActions.clear();
    PollKeys();

    // Cleared ahead of the pause check, so no look movement is left over during a pause.
    // horizontal and vertical are not cleared, because acceleration and friction carry them from
    // frame to frame.
    touchJoyLookX = touchJoyLookY = 0.0f;
    mouseLookX = mouseLookY = 0.0f;
    keyboardLookX = keyboardLookY = 0.0f;
    mouseX = mouseY = 0.0f;
    joyLookX = joyLookY = 0.0f;
    posHorizontalImpulse = negHorizontalImpulse = posVerticalImpulse = negVerticalImpulse = false;

    UpdateControllerCursor();

    if (isPaused)
    {
        // Only a quick load gets through, and only while the player dies.
        inputWaitTimer = 0.0f;
        wasPaused = true;
        heldWithoutActions = HeldKeyboardActions();
        if (IsPlayerDying() && GetKey(GetBinding(Actions::QuickLoad), true))
            currentActions.push_back(Actions::QuickLoad);
        return;
    }
    // After a pause no action fires for a moment, so that the key that
    // closed a window does not act in the game.
    if (wasPaused && inputWaitTimer < inputWaitTotal)
    {
        // The pause set this to 0, and unscaled time makes the wait last the same whatever the
        // game speed.
        inputWaitTimer += Time::unscaledDeltaTime();
        heldWithoutActions = HeldKeyboardActions();
        return;
    }
    if (wasPaused)
    {
        // A key still held from the window that closed (Return that saved or
        // picked) goes on being held, but does not start its action in the
        // game: it would free the pointer or act on its own.
        previousActions = std::move(heldWithoutActions);
        // A moved-from vector has no promised content, so it is emptied explicitly.
        heldWithoutActions.clear();
    }
    wasPaused = false;

    const bool touchActive = TouchscreenInputManager::IsTouchscreenActive();
    // With a finger down on an active touchscreen the drag replaces the mouse axes, and without a
    // drag they stay 0. At a sensitivity of 2, a drag of 10 gives 5.
    if (!touchActive || Input::touchCount() == 0)
    {
        mouseX = CapturedInput::GetAxis("Mouse X");
        mouseY = CapturedInput::GetAxis("Mouse Y");
    }
    else if (const auto drag = TouchscreenInputManager::MouseLookJoystickDelta())
    {
        const float scale = TouchscreenInputManager::TouchscreenSensitivity() * 0.25f;
        mouseX = drag->x * scale;
        mouseY = drag->y * scale;
    }

    if (touchActive)
    {
        const float x = TouchscreenInputManager::GetAxis(AxisActions::CameraHorizontal);
        const float y = TouchscreenInputManager::GetAxis(AxisActions::CameraVertical);
        if (Length(x, y) > joystickDeadzone)
        {
            touchJoyLookX = x;
            touchJoyLookY = y;
        }
    }

    if (enableController && !cameraAxisBindingCache[0].empty())
    {
        const float x = Input::GetAxis(cameraAxisBindingCache[0]);
        const float y = Input::GetAxis(cameraAxisBindingCache[1]);
        if (Length(x, y) > joystickDeadzone)
        {
            joyLookX = x;
            joyLookY = y;
        }
        if (GetAxisActionInversion(AxisActions::CameraHorizontal))
            joyLookX = -joyLookX;
        if (GetAxisActionInversion(AxisActions::CameraVertical))
            joyLookY = -joyLookY;
    }

    // Comes before the keys, so that without acceleration a movement key replaces autorun's value
    // instead of the reverse.
    if (toggleAutorun)
        ApplyVerticalForce(1.0f);

    ReadKeyboardActions();
    ReadControllerMovement();
    ApplyLook();
    // Has to be last, because it needs the impulse flags from autorun, keys and stick.
    ApplyFriction();
}

// Shows at most one cursor: the system's is hidden whenever the drawn one takes over. Without an
// image nothing is drawn in its place.
void InputManager::OnDrawGui()
{
    if (!cursorVisible)
    {
        Input::SetCursorVisible(false);
        return;
    }
    if (!UsingController())
    {
        Input::SetCursorVisible(true);
        return;
    }
    Input::SetCursorVisible(false);
    if (controllerCursorImage)
        Engine::renderer().DrawTexture(controllerCursorRect, *controllerCursorImage);
}

} // namespace km
