#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <map>

namespace km {

namespace {

using KeySet = std::bitset<KeyCodeCount>;

struct Finger
{
    Vector2 position;
    Vector2 lastPosition;
    bool began = true;
    bool ended = false;
};

// Events reported since the last poll.
struct Pending
{
    KeySet held;
    KeySet pressed;
    KeySet released;
    Vector2 mousePosition;
    Vector2 mouseDelta;
    Vector2 scroll;
    std::array<float, ControllerAxisCount> axes{};
    bool controllerConnected = false;
    std::map<std::string, float, std::less<>> namedAxes;
    std::map<int32_t, Finger> fingers;
    std::string text;
    bool mouseSeen = false;
};

// This frame's state.
struct Current
{
    KeySet held;
    KeySet down;
    KeySet up;
    Vector2 mousePosition;
    Vector2 mouseDelta;
    Vector2 scroll;
    std::array<float, ControllerAxisCount> axes{};
    bool controllerConnected = false;
    std::map<std::string, float, std::less<>> namedAxes;
    std::vector<Touch> touches;
    std::string text;
    bool mousePresent = false;
};

struct InputState
{
    Pending pending;
    Current current;
    bool cursorLocked = false;
    bool cursorVisible = true;
};

InputState& State()
{
    static InputState state;
    return state;
}

size_t KeyIndex(KeyCode key)
{
    const auto value = static_cast<int32_t>(key);
    return value > 0 && value < KeyCodeCount ? static_cast<size_t>(value) : 0;
}

KeyCode MouseKey(int32_t button)
{
    if (button < 0 || button > 6)
        return KeyCode::None;
    return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::Mouse0) + button);
}

} // namespace

bool Input::GetKey(KeyCode key)
{
    const size_t i = KeyIndex(key);
    return i && State().current.held[i];
}

bool Input::GetKeyDown(KeyCode key)
{
    const size_t i = KeyIndex(key);
    return i && State().current.down[i];
}

bool Input::GetKeyUp(KeyCode key)
{
    const size_t i = KeyIndex(key);
    return i && State().current.up[i];
}

bool Input::anyKey() { return State().current.held.any(); }
bool Input::anyKeyDown() { return State().current.down.any(); }
bool Input::GetMouseButton(int32_t button) { return GetKey(MouseKey(button)); }
bool Input::GetMouseButtonDown(int32_t button) { return GetKeyDown(MouseKey(button)); }
bool Input::GetMouseButtonUp(int32_t button) { return GetKeyUp(MouseKey(button)); }

Vector3 Input::mousePosition()
{
    const Vector2 p = State().current.mousePosition;
    return {p.x, p.y, 0.0f};
}

Vector2 Input::mouseDelta() { return State().current.mouseDelta; }
Vector2 Input::mouseScrollDelta() { return State().current.scroll; }
bool Input::mousePresent() { return State().current.mousePresent; }

float Input::GetControllerAxis(ControllerAxis axis)
{
    const auto i = static_cast<size_t>(axis);
    return i < ControllerAxisCount ? State().current.axes[i] : 0.0f;
}

bool Input::controllerConnected() { return State().current.controllerConnected; }

float Input::GetAxisRaw(std::string_view name)
{
    const auto& current = State().current;
    if (name == "Mouse X")
        return current.mouseDelta.x;
    if (name == "Mouse Y")
        return current.mouseDelta.y;
    if (name == "Mouse ScrollWheel")
        return current.scroll.y;
    auto found = current.namedAxes.find(name);
    return found == current.namedAxes.end() ? 0.0f : found->second;
}

int32_t Input::touchCount() { return static_cast<int32_t>(State().current.touches.size()); }

Touch Input::GetTouch(int32_t index)
{
    const auto& touches = State().current.touches;
    if (index < 0 || index >= static_cast<int32_t>(touches.size()))
        return {};
    return touches[static_cast<size_t>(index)];
}

bool Input::touchSupported() { return true; }
const std::string& Input::inputString() { return State().current.text; }
bool Input::cursorLocked() { return State().cursorLocked; }
void Input::SetCursorLocked(bool locked) { State().cursorLocked = locked; }
bool Input::cursorVisible() { return State().cursorVisible; }
void Input::SetCursorVisible(bool visible) { State().cursorVisible = visible; }

void Input::ReportKey(KeyCode key, bool pressed)
{
    const size_t i = KeyIndex(key);
    if (!i)
        return;
    auto& pending = State().pending;
    if (pressed && !pending.held[i])
        pending.pressed[i] = true;
    if (!pressed && pending.held[i])
        pending.released[i] = true;
    pending.held[i] = pressed;
}

void Input::ReportMouseButton(int32_t button, bool pressed) { ReportKey(MouseKey(button), pressed); }

void Input::ReportMousePosition(Vector2 position)
{
    auto& pending = State().pending;
    pending.mousePosition = position;
    pending.mouseSeen = true;
}

void Input::ReportMouseMotion(Vector2 delta)
{
    auto& pending = State().pending;
    pending.mouseDelta += delta;
    pending.mouseSeen = true;
}

void Input::ReportMouseScroll(Vector2 delta) { State().pending.scroll += delta; }

void Input::ReportControllerAxis(ControllerAxis axis, float value)
{
    const auto i = static_cast<size_t>(axis);
    if (i < ControllerAxisCount)
        State().pending.axes[i] = std::clamp(value, -1.0f, 1.0f);
}

void Input::ReportControllerConnected(bool connected) { State().pending.controllerConnected = connected; }

void Input::ReportAxis(std::string_view name, float value)
{
    State().pending.namedAxes.insert_or_assign(std::string(name), value);
}

void Input::ReportTouch(int32_t fingerId, Vector2 position, bool down)
{
    auto& fingers = State().pending.fingers;
    auto found = fingers.find(fingerId);
    if (down)
    {
        if (found == fingers.end() || found->second.ended)
            fingers.insert_or_assign(fingerId, Finger{position, position, true, false});
        else
            found->second.position = position;
    }
    else if (found != fingers.end())
    {
        found->second.position = position;
        found->second.ended = true;
    }
}

void Input::ReportText(std::string_view text) { State().pending.text += text; }

void Input::ReleaseAll()
{
    auto& pending = State().pending;
    for (size_t i = 1; i < static_cast<size_t>(KeyCodeCount); ++i)
        if (pending.held[i])
            ReportKey(static_cast<KeyCode>(i), false);
    for (auto& [id, finger] : pending.fingers)
        finger.ended = true;
}

void Input::Poll()
{
    auto& state = State();
    auto& pending = state.pending;
    auto& current = state.current;
    current.held = pending.held;
    current.down = pending.pressed;
    current.up = pending.released;
    pending.pressed.reset();
    pending.released.reset();
    current.mousePosition = pending.mousePosition;
    current.mouseDelta = pending.mouseDelta;
    current.scroll = pending.scroll;
    current.mousePresent = current.mousePresent || pending.mouseSeen;
    pending.mouseDelta = {};
    pending.scroll = {};
    current.axes = pending.axes;
    current.controllerConnected = pending.controllerConnected;
    current.namedAxes = pending.namedAxes;
    current.text = std::move(pending.text);
    pending.text.clear();

    current.touches.clear();
    for (auto it = pending.fingers.begin(); it != pending.fingers.end();)
    {
        Finger& finger = it->second;
        Touch touch;
        touch.fingerId = it->first;
        touch.position = finger.position;
        touch.deltaPosition = finger.position - finger.lastPosition;
        finger.lastPosition = finger.position;
        bool remove = false;
        if (finger.began)
        {
            // A finger that went down and up between two frames begins now and ends next frame.
            touch.phase = TouchPhase::Began;
            finger.began = false;
        }
        else if (finger.ended)
        {
            touch.phase = TouchPhase::Ended;
            remove = true;
        }
        else
        {
            touch.phase = touch.deltaPosition.sqrMagnitude() > 0.0f ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        current.touches.push_back(touch);
        it = remove ? pending.fingers.erase(it) : std::next(it);
    }
}

void Input::Reset() { State() = InputState{}; }

} // namespace km
