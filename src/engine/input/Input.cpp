/*
 * Input is kept in two halves: the Report methods write to Pending, the reading methods look at
 * Current, and Poll carries one over to the other once per frame. Reads therefore stay the same
 * within a frame, except where ConsumeKey, ConsumeInputString or switching composition off changes
 * Current directly. Key changes wait in a queue, so a quick tap still shows both its press and its
 * release. Motion, scroll and typed text add up between polls, while axes and held keys are levels
 * that last until reported otherwise. All of it lives in the single InputState returned by State.
 */
#include "engine/input/Input.h"

#include "engine/render/Screen.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <map>
#include <vector>

namespace km {

namespace {

using KeySet = std::bitset<KeyCodeCount>;

// Slot 0 holds axis values reported by name, slots 1..8 the controllers.
constexpr size_t AxisSlots = JoystickCount + 1;
using AxisTable = std::array<std::array<float, Input::AxisCount>, AxisSlots>;

// The numbered buttons are treated as one unbroken run, controller after controller, so a code's
// offset from here modulo JoystickButtonCount is its button number. The KeyCode enum must keep
// that layout.
constexpr int32_t FirstNumberedButton = static_cast<int32_t>(KeyCode::Joystick1Button0);
constexpr int32_t LastNumberedButton = FirstNumberedButton + JoystickCount * JoystickButtonCount - 1;
constexpr int32_t FirstGenericButton = static_cast<int32_t>(KeyCode::JoystickButton0);

// A touch between its first report and the Poll that reports its end. `began` stays true until one
// Poll has reported the touch, and a lifted finger stays in the map with `ended` set until its
// Ended phase has been delivered.
struct Finger
{
    Vector2 position;
    Vector2 lastPosition;
    bool began = true;
    bool ended = false;
};

// An axis reported by a name of its own.
struct NamedAxis
{
    // Last value reported; Poll copies it to `raw` and moves `smoothed` towards it, so readers
    // never see a value change in mid-frame.
    float pending = 0.0f;
    float raw = 0.0f;
    float smoothed = 0.0f;
};

// One change of a key, mouse button or controller button, in the order reported.
struct KeyChange
{
    // Index into a KeySet, as returned by KeyIndex, so never 0.
    uint16_t key = 0;
    bool pressed = false;
};

// Events reported since the last poll.
struct Pending
{
    // The keys held as last reported.
    KeySet held;
    // Their changes not yet made a frame's state: each frame takes at most
    // one change per key, so a press and release reported between two polls
    // are a press in one frame and a release in the next.
    std::vector<KeyChange> changes;
    // Generic controller buttons reported as such (not through a numbered controller).
    std::bitset<JoystickButtonCount> genericReported;
    Vector2 mousePosition;
    // Motion and scroll are sums since the last Poll, which sets them back to zero; the position
    // is simply the last one reported.
    Vector2 mouseDelta;
    Vector2 scroll;
    // Poll does not clear these: a stick held still sends no new reports, yet its value must stay.
    AxisTable axes{};
    std::array<bool, AxisSlots> connected{};
    std::map<int32_t, Finger> fingers;
    std::string text;
    std::string composition;
    bool submitted = false;
    // Never cleared by Poll, so the mouse counts as present from its first report until Reset.
    bool mouseSeen = false;
};

// This frame's state.
struct Current
{
    KeySet held;
    // Edges of this frame alone. Both can be set for one key when it was released and pressed
    // again between two polls.
    KeySet down;
    KeySet up;
    Vector2 mousePosition;
    Vector2 mouseDelta;
    Vector2 scroll;
    std::array<float, Input::AxisCount> rawAxes{};
    std::array<float, Input::AxisCount> smoothedAxes{};
    bool controllerConnected = false;
    std::vector<Touch> touches;
    std::string text;
    std::string composition;
    bool submitted = false;
    bool mousePresent = false;
};

// Everything the static Input methods work on, held in one object so that Reset can replace it as
// a whole.
struct InputState
{
    Pending pending;
    Current current;
    KeySet applied; // held as the frames have taken the changes so far
    std::map<std::string, NamedAxis, std::less<>> namedAxes;
    bool cursorLocked = false;
    bool cursorVisible = true;
    bool pointerCaptured = false;
    bool mouseSendsTouches = false;
    KeySet consumed; // taken by a text field until released
    Vector2 capturedPosition;
    IMECompositionMode compositionMode = IMECompositionMode::Auto;
    Vector2 compositionCursorPos;
};

// Built on first use, so it is ready even for a call made during static initialisation elsewhere.
InputState& State()
{
    static InputState state;
    return state;
}

// Maps KeyCode::None and codes out of range to 0, which callers treat as "no key". Bit 0 of the
// key sets is therefore never set.
size_t KeyIndex(KeyCode key)
{
    const auto value = static_cast<int32_t>(key);
    return value > 0 && value < KeyCodeCount ? static_cast<size_t>(value) : 0;
}

// A button outside 0 to 6 becomes None, so reading it gives false and reporting it does nothing.
KeyCode MouseKey(int32_t button)
{
    if (button < 0 || button > 6)
        return KeyCode::None;
    return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::Mouse0) + button);
}

// Queues real changes only: a key reported pressed three times in a row, as with key repeat,
// leaves one entry in `changes`.
void SetHeld(Pending& pending, size_t i, bool pressed)
{
    if (pending.held[i] == pressed)
        return;
    pending.held[i] = pressed;
    pending.changes.push_back({static_cast<uint16_t>(i), pressed});
}

// Takes the waiting changes into this frame, in order: per key at most a
// release and then a press. A press ends the key's frame, so a press and
// release reported between two polls are a press in this frame and a
// release in the next; a release and press again are both seen now.
void TakeKeyChanges(InputState& state, KeySet& down, KeySet& up)
{
    // Keys with a change already put off. Their later changes must be put off too, or they would
    // overtake the earlier one.
    KeySet waiting;
    std::vector<KeyChange> later;
    for (const KeyChange& change : state.pending.changes)
    {
        const size_t key = change.key;
        // For a key that was up, press, release, press gives a press now, while the other two
        // wait. For a key that was held, release, press, release gives up and down now, and the
        // last release waits for the next frame.
        if (waiting[key] || down[key] || (!change.pressed && up[key]))
        {
            waiting[key] = true;
            later.push_back(change);
            continue;
        }
        if (state.applied[key] == change.pressed)
            continue;
        state.applied[key] = change.pressed;
        (change.pressed ? down : up)[key] = true;
    }
    // What was put off becomes the start of the next frame's queue, ahead of anything reported
    // later.
    state.pending.changes.swap(later);
}

// The generic button is held while it was reported so or while any
// controller holds the button of that number.
void UpdateGenericButton(Pending& pending, int32_t button)
{
    // With button 3 held on controllers 1 and 2, letting go on controller 1 leaves generic button
    // 3 held; SetHeld then sees no change and queues nothing.
    bool held = pending.genericReported[static_cast<size_t>(button)];
    for (int32_t joystick = 0; joystick < JoystickCount && !held; ++joystick)
        held = pending.held[static_cast<size_t>(FirstNumberedButton + joystick * JoystickButtonCount + button)];
    SetHeld(pending, static_cast<size_t>(FirstGenericButton + button), held);
}

// Never passes the target: from 0.98 towards 1 with a step of 0.06 it returns exactly 1.
float MoveTowards(float current, float target, float maxDelta)
{
    if (std::fabs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

} // namespace

// At most two digits are accepted, so the value cannot overflow. 0 means "not a numbered axis",
// and callers subtract 1 from any other result to index their arrays.
int32_t Input::AxisIndex(std::string_view name)
{
    if (name.size() < 5 || name.size() > 6 || name.substr(0, 4) != "Axis")
        return 0;
    int32_t value = 0;
    for (char c : name.substr(4))
    {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
    }
    // Refuses a leading zero, so "Axis01" is not another spelling of "Axis1"; "Axis0" and "Axis17"
    // give 0 as well.
    if (name[4] == '0' || value < 1 || value > AxisCount)
        return 0;
    return value;
}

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

// Covers mouse and controller buttons too, since they share the key set; consumed keys do not
// count.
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

// Numbered axes are tried first, then the mouse names, then axes reported by name; an unknown name
// reads as 0. Mouse motion is not limited to -1..1: 25 pixels to the right give 2.5.
float Input::GetAxisRaw(std::string_view name)
{
    const auto& state = State();
    const auto& current = state.current;
    if (const int32_t axis = AxisIndex(name))
        return current.rawAxes[static_cast<size_t>(axis - 1)];
    if (name == "Mouse X")
        return current.mouseDelta.x * MouseAxisScale;
    if (name == "Mouse Y")
        return current.mouseDelta.y * MouseAxisScale;
    if (name == "Mouse ScrollWheel")
        return current.scroll.y;
    auto found = state.namedAxes.find(name);
    return found == state.namedAxes.end() ? 0.0f : found->second.raw;
}

// Names with no smoothed value, such as the mouse axes, fall through to GetAxisRaw.
float Input::GetAxis(std::string_view name)
{
    const auto& state = State();
    if (const int32_t axis = AxisIndex(name))
        return state.current.smoothedAxes[static_cast<size_t>(axis - 1)];
    auto found = state.namedAxes.find(name);
    if (found != state.namedAxes.end())
        return found->second.smoothed;
    return GetAxisRaw(name);
}

bool Input::controllerConnected() { return State().current.controllerConnected; }
int32_t Input::touchCount() { return static_cast<int32_t>(State().current.touches.size()); }

// An index out of range gives a default Touch rather than an error.
Touch Input::GetTouch(int32_t index)
{
    const auto& touches = State().current.touches;
    if (index < 0 || index >= static_cast<int32_t>(touches.size()))
        return {};
    return touches[static_cast<size_t>(index)];
}

bool Input::touchSupported() { return true; }
// Returns a reference to the live string, whose content changes at the next Poll or
// ConsumeInputString; copy it to keep it longer.
const std::string& Input::inputString() { return State().current.text; }

IMECompositionMode Input::imeCompositionMode() { return State().compositionMode; }

void Input::SetImeCompositionMode(IMECompositionMode mode)
{
    auto& state = State();
    state.compositionMode = mode;
    if (mode == IMECompositionMode::Off)
    {
        // Clearing both halves makes the composition read as empty at once, and keeps the next
        // Poll from bringing the old text back.
        state.pending.composition.clear();
        state.current.composition.clear();
    }
}

const std::string& Input::compositionString() { return State().current.composition; }
Vector2 Input::compositionCursorPos() { return State().compositionCursorPos; }
void Input::SetCompositionCursorPos(Vector2 position) { State().compositionCursorPos = position; }
bool Input::textSubmitted() { return State().current.submitted; }

bool Input::cursorLocked() { return State().cursorLocked; }
void Input::SetCursorLocked(bool locked) { State().cursorLocked = locked; }
bool Input::cursorVisible() { return State().cursorVisible; }
void Input::SetCursorVisible(bool visible) { State().cursorVisible = visible; }
bool Input::pointerCaptured() { return State().pointerCaptured; }

void Input::SetPointerCaptured(bool captured)
{
    auto& state = State();
    // The start point is taken only when capture begins, so repeating the call while captured does
    // not make the simulated pointer jump back.
    if (captured && !state.pointerCaptured)
        state.capturedPosition = state.current.mousePosition;
    state.pointerCaptured = captured;
}

Vector3 Input::capturedPointerPosition()
{
    const Vector2 p = State().capturedPosition;
    return {p.x, p.y, 0.0f};
}

bool Input::mouseSendsTouches() { return State().mouseSendsTouches; }
void Input::SetMouseSendsTouches(bool sends) { State().mouseSendsTouches = sends; }

// Clearing the current bits hides the key from code that reads it later in this frame; the
// `consumed` mark makes Poll go on hiding it. The pending and applied states are left alone, so
// the real release is still noticed.
void Input::ConsumeKey(KeyCode key)
{
    const size_t i = KeyIndex(key);
    if (!i)
        return;
    auto& state = State();
    state.consumed[i] = true;
    state.current.held[i] = state.current.down[i] = state.current.up[i] = false;
}

// Text already reported for the next frame is kept.
void Input::ConsumeInputString() { State().current.text.clear(); }

void Input::ReportKey(KeyCode key, bool pressed)
{
    const size_t i = KeyIndex(key);
    if (!i)
        return;
    auto& pending = State().pending;
    const auto code = static_cast<int32_t>(i);
    if (code >= FirstNumberedButton && code <= LastNumberedButton)
    {
        // The numbered button must be stored first, because UpdateGenericButton works out the
        // generic one from the held numbered buttons.
        SetHeld(pending, i, pressed);
        UpdateGenericButton(pending, (code - FirstNumberedButton) % JoystickButtonCount);
    }
    else if (code >= FirstGenericButton && code < FirstGenericButton + JoystickButtonCount)
    {
        // Kept apart from the held set so that a generic release cannot let go of a button that a
        // numbered controller still holds.
        pending.genericReported[static_cast<size_t>(code - FirstGenericButton)] = pressed;
        UpdateGenericButton(pending, code - FirstGenericButton);
    }
    else
    {
        SetHeld(pending, i, pressed);
    }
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

void Input::ReportJoystickAxis(int32_t joystick, int32_t axis, float value)
{
    // NaN is refused because std::clamp would pass it on and the smoothed axis would never
    // recover. Controller 0 is refused because that slot belongs to ReportAxis.
    if (joystick < 1 || joystick > JoystickCount || axis < 1 || axis > AxisCount || std::isnan(value))
        return;
    State().pending.axes[static_cast<size_t>(joystick)][static_cast<size_t>(axis - 1)] = std::clamp(value, -1.0f, 1.0f);
}

void Input::ReportJoystickConnected(int32_t joystick, bool connected)
{
    if (joystick < 1 || joystick > JoystickCount)
        return;
    auto& pending = State().pending;
    pending.connected[static_cast<size_t>(joystick)] = connected;
    if (!connected)
    {
        // Axis values last until the next report, so without this a stick deflected at unplugging
        // would stay deflected. The buttons go through ReportKey, so game code sees ordinary
        // releases.
        pending.axes[static_cast<size_t>(joystick)].fill(0.0f);
        for (int32_t button = 0; button < JoystickButtonCount; ++button)
            ReportKey(JoystickButtonKey(joystick, button), false);
    }
}

// Numbered axes are clamped to -1..1, but an axis with a name of its own keeps its value as
// reported. Its entry is made at the first report and stays until Reset.
void Input::ReportAxis(std::string_view name, float value)
{
    if (std::isnan(value))
        return;
    auto& state = State();
    if (const int32_t axis = AxisIndex(name))
    {
        state.pending.axes[0][static_cast<size_t>(axis - 1)] = std::clamp(value, -1.0f, 1.0f);
        return;
    }
    auto found = state.namedAxes.find(name);
    if (found == state.namedAxes.end())
        found = state.namedAxes.emplace(std::string(name), NamedAxis{}).first;
    found->second.pending = value;
}

void Input::ReportTouch(int32_t fingerId, Vector2 position, bool down)
{
    auto& fingers = State().pending.fingers;
    auto found = fingers.find(fingerId);
    if (down)
    {
        // A finger that comes down again before Poll has delivered its lift starts over as a new
        // touch; otherwise a repeated report only moves it. Lifting an unknown finger does
        // nothing.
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

// Replaces the previous composition, where ReportText appends, since each report carries the whole
// text being composed.
void Input::ReportComposition(std::string_view text)
{
    auto& state = State();
    if (state.compositionMode == IMECompositionMode::Off)
        return;
    state.pending.composition.assign(text);
}

void Input::ReportTextSubmitted() { State().pending.submitted = true; }

// Only queues the releases, so they show as key-up at the next Poll, and fingers get their Ended
// phase. Controller axes and named axes keep their values.
void Input::ReleaseAll()
{
    auto& pending = State().pending;
    for (size_t i = 1; i < static_cast<size_t>(KeyCodeCount); ++i)
        if (pending.held[i])
            ReportKey(static_cast<KeyCode>(i), false);
    for (auto& [id, finger] : pending.fingers)
        finger.ended = true;
}

// Runs once per frame, before game code reads input. A second call in the same frame would drop
// the first one's key edges, motion and text.
void Input::Poll()
{
    auto& state = State();
    auto& pending = state.pending;
    auto& current = state.current;
    KeySet down;
    KeySet up;
    TakeKeyChanges(state, down, up);
    // A taken key stays hidden until released; its release is hidden too,
    // and a press after the release is a press of its own.
    const KeySet swallowed = state.consumed & ~up;
    current.held = state.applied & ~swallowed;
    current.down = down & ~swallowed;
    // Masked with the old `consumed` set, not with `swallowed`: a key released in this frame has
    // already left `swallowed`, and its release would show.
    current.up = up & ~state.consumed;
    state.consumed = swallowed;
    current.mousePosition = pending.mousePosition;
    current.mouseDelta = pending.mouseDelta;
    current.scroll = pending.scroll;
    current.mousePresent = current.mousePresent || pending.mouseSeen;
    pending.mouseDelta = {};
    pending.scroll = {};
    // The swap hands over the text and the clear then drops last frame's, so both strings can
    // reuse their memory.
    current.text.swap(pending.text);
    pending.text.clear();
    if (current.composition != pending.composition)
        current.composition = pending.composition;
    current.submitted = pending.submitted;
    pending.submitted = false;

    if (state.pointerCaptured)
    {
        // Uses the motion just copied into `current`. The position itself is clamped, so motion
        // beyond an edge is not stored: at x 1900 on a 1920 wide screen, +50 gives 1920, and -10
        // then gives 1910.
        Vector2& p = state.capturedPosition;
        p += current.mouseDelta;
        p.x = std::clamp(p.x, 0.0f, static_cast<float>(Screen::width()));
        p.y = std::clamp(p.y, 0.0f, static_cast<float>(Screen::height()));
    }

    // Each axis takes the value of the controller deflected furthest.
    const float step = AxisSmoothingRate * std::max(0.0f, Time::unscaledDeltaTime());
    current.controllerConnected = false;
    for (size_t slot = 1; slot < AxisSlots; ++slot)
        current.controllerConnected = current.controllerConnected || pending.connected[slot];
    for (size_t axis = 0; axis < static_cast<size_t>(AxisCount); ++axis)
    {
        // Sizes are compared but the sign is kept: -0.8 on one controller beats 0.5 on another. On
        // a tie the lower slot wins.
        float value = 0.0f;
        for (size_t slot = 0; slot < AxisSlots; ++slot)
            if (std::fabs(pending.axes[slot][axis]) > std::fabs(value))
                value = pending.axes[slot][axis];
        current.rawAxes[axis] = value;
        // At 0.02 s per frame the step is 3 * 0.02 = 0.06, so going from 0 to 1 takes about a
        // third of a second. With no time passed the smoothed value stays put.
        current.smoothedAxes[axis] = MoveTowards(current.smoothedAxes[axis], value, step);
    }
    for (auto& [name, axis] : state.namedAxes)
    {
        axis.raw = axis.pending;
        axis.smoothed = MoveTowards(axis.smoothed, axis.raw, step);
    }

    // The list is rebuilt each frame in rising finger id, the order of the map, so an index may
    // mean another finger in the next frame.
    current.touches.clear();
    for (auto it = pending.fingers.begin(); it != pending.fingers.end();)
    {
        Finger& finger = it->second;
        Touch touch;
        touch.fingerId = it->first;
        touch.position = finger.position;
        touch.deltaPosition = finger.position - finger.lastPosition;
        // Must follow the delta above, which is the movement since the previous Poll.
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
            // Erased only after its Ended touch has been added to the list, so each lift is seen
            // for one frame.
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

// Also drops cursor, capture and composition settings, consumed keys and named axes, not just the
// key state.
void Input::Reset() { State() = InputState{}; }

} // namespace km
