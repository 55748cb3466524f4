/*
 * Keeps a second mouse state, fed by the capture manager's events, and answers each query from it,
 * from the engine's Input, or from both. Event handlers add up movement and scroll and record
 * which buttons are down; queries compare that with the previous frame's buttons to find presses
 * and releases. ManualAfterFrameUpdate closes the frame, so it has to run after the frame's
 * readers, or they would miss its edges and sums.
 */
#include "player/CapturedInput.h"

#include "engine/Connection.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "player/PointerCaptureManager.h"
#include "player/PointerCaptureNativeInterface.h"

#include <array>
#include <vector>

namespace km {

namespace {

struct CapturedState
{
    std::array<bool, CapturedInput::ButtonCount> currentButtonState{};
    std::array<bool, CapturedInput::ButtonCount> lastButtonState{};
    std::vector<int32_t> buttonsToProcess;
    Vector2 capturedScrollDeltaThisFrame;
    Vector2 capturedPointerDeltaThisFrame;
    bool isInitialized = false;
    Vector2 simulatedMousePosition;
    std::vector<Connection> subscriptions;
};

// Built on first use, so it does not depend on the initialisation order of other static objects.
CapturedState& State()
{
    static CapturedState state;
    return state;
}

// Guards the array accesses below: for -1 or 7, Current and Last answer false without indexing.
bool KnownButton(int32_t button) { return button >= 0 && button < CapturedInput::ButtonCount; }
bool Current(int32_t button) { return KnownButton(button) && State().currentButtonState[static_cast<size_t>(button)]; }
bool Last(int32_t button) { return KnownButton(button) && State().lastButtonState[static_cast<size_t>(button)]; }

// False (and logged) before Initialize: the caller answers the engine's value.
bool Ready()
{
    if (State().isInitialized)
        return true;
    Log::Error("CapturedInput not initialized!");
    return false;
}

bool Captured() { return PointerCaptureNativeInterface::isPointerCaptured(); }

} // namespace

void CapturedInput::Initialize()
{
    CapturedState& state = State();
    if (state.isInitialized)
        return;
    Log::Message("CapturedInput: Initializing and subscribing to events.");
    // The connections are stored in the state, so the subscriptions last as long as it does.
    // Deltas are added, not assigned, because several events can arrive within one frame.
    state.subscriptions.push_back(PointerCaptureManager::OnCapturedPointerMoved().Add([](Vector2 delta) {
        CapturedState& s = State();
        s.capturedPointerDeltaThisFrame += delta;
        s.simulatedMousePosition += delta; // not held to the screen
    }));
    state.subscriptions.push_back(PointerCaptureManager::OnCapturedMouseButton().Add([](int32_t button, bool down) {
        if (KnownButton(button))
            State().currentButtonState[static_cast<size_t>(button)] = down;
    }));
    state.subscriptions.push_back(PointerCaptureManager::OnCapturedScroll().Add(
        [](Vector2 delta) { State().capturedScrollDeltaThisFrame += delta; }));
    state.buttonsToProcess.clear();
    for (int32_t button = 0; button < ButtonCount; ++button)
    {
        state.currentButtonState[static_cast<size_t>(button)] = false;
        state.lastButtonState[static_cast<size_t>(button)] = false;
        state.buttonsToProcess.push_back(button);
    }
    state.isInitialized = true;
}

bool CapturedInput::IsInitialized() { return State().isInitialized; }

void CapturedInput::ManualAfterFrameUpdate()
{
    CapturedState& state = State();
    if (!state.isInitialized)
        return;
    // Current states are copied, not cleared, so a held button stays down until its release is
    // reported. Example: a press in frame 10 gives current true, last false, thus "down"; after
    // this copy both are true, and frame 11 reads it as held only.
    for (int32_t button : state.buttonsToProcess)
        state.lastButtonState[static_cast<size_t>(button)] = state.currentButtonState[static_cast<size_t>(button)];
    // Only the per-frame sums restart; the simulated position carries on from frame to frame.
    state.capturedScrollDeltaThisFrame = Vector2();
    state.capturedPointerDeltaThisFrame = Vector2();
}

void CapturedInput::SetSimulatedMousePosition(Vector2 position) { State().simulatedMousePosition = position; }

// Tests the flag directly instead of calling Ready, so asking before Initialize logs nothing.
bool CapturedInput::IsPointerCaptured() { return State().isInitialized && Captured(); }

bool CapturedInput::GetMouseButton(int32_t button)
{
    if (!Ready())
        return Input::GetMouseButton(button);
    if (Captured())
        return Current(button);
    // With the pointer free, either source counts, so a button reported down during capture still
    // reads as held until its release is reported.
    return Current(button) || Input::GetMouseButton(button);
}

bool CapturedInput::GetMouseButtonDown(int32_t button)
{
    if (!Ready())
        return Input::GetMouseButtonDown(button);
    const bool pressed = Current(button) && !Last(button);
    if (Captured())
        return pressed;
    return Input::GetMouseButtonDown(button) || pressed;
}

bool CapturedInput::GetMouseButtonUp(int32_t button)
{
    if (!Ready())
        return Input::GetMouseButtonUp(button);
    // The mirror image of a press: down at the end of last frame, up now.
    const bool released = Last(button) && !Current(button);
    if (Captured())
        return released;
    return Input::GetMouseButtonUp(button) || released;
}

int32_t CapturedInput::GetMouseButtonIndex(int32_t key)
{
    // Key 325 gives button 2; 322 and 330 lie outside the range and give -1.
    return key >= FirstMouseKey && key <= LastMouseKey ? key - FirstMouseKey : -1;
}

bool CapturedInput::GetKey(int32_t key)
{
    // Mouse keys take the same path as the button queries, so they follow the capture too; other
    // keys go straight to the engine, with no need for Initialize.
    const int32_t button = GetMouseButtonIndex(key);
    return button >= 0 ? GetMouseButton(button) : Input::GetKey(static_cast<KeyCode>(key));
}

bool CapturedInput::GetKeyDown(int32_t key)
{
    const int32_t button = GetMouseButtonIndex(key);
    return button >= 0 ? GetMouseButtonDown(button) : Input::GetKeyDown(static_cast<KeyCode>(key));
}

bool CapturedInput::GetKeyUp(int32_t key)
{
    const int32_t button = GetMouseButtonIndex(key);
    return button >= 0 ? GetMouseButtonUp(button) : Input::GetKeyUp(static_cast<KeyCode>(key));
}

float CapturedInput::GetAxis(std::string_view axisName)
{
    if (!Ready())
        return Input::GetAxisRaw(axisName);
    const CapturedState& state = State();
    const bool mouseX = axisName == "Mouse X";
    const bool mouseY = axisName == "Mouse Y";
    // Only captured movement is scaled: a delta of 20 pixels gives 20 * 0.1 = 2.0. While the
    // pointer is free, these two axes fall through to the engine's raw value and the captured sum
    // is not added.
    if (Captured() && (mouseX || mouseY))
        return (mouseX ? state.capturedPointerDeltaThisFrame.x : state.capturedPointerDeltaThisFrame.y) *
               mouseAxisSensitivity;
    // The wheel uses the vertical part alone, without the sensitivity factor.
    if (axisName == "Mouse ScrollWheel")
        return Captured() ? state.capturedScrollDeltaThisFrame.y
                          : Input::GetAxisRaw(axisName) + state.capturedScrollDeltaThisFrame.y;
    return Input::GetAxisRaw(axisName);
}

Vector3 CapturedInput::mousePosition()
{
    const CapturedState& state = State();
    // Before Initialize this is false, so the engine's position is returned without a log entry.
    if (IsPointerCaptured())
        return Vector3(state.simulatedMousePosition.x, state.simulatedMousePosition.y, 0.0f);
    return Input::mousePosition();
}

Vector2 CapturedInput::mouseScrollDelta()
{
    if (!Ready())
        return Input::mouseScrollDelta();
    const Vector2 captured = State().capturedScrollDeltaThisFrame;
    // Unlike the wheel axis, this keeps both the x and y parts.
    return Captured() ? captured : Input::mouseScrollDelta() + captured;
}

// Replacing the whole state also drops the stored connections and clears the initialised flag, so
// a later Initialize subscribes afresh.
void CapturedInput::Reset() { State() = CapturedState{}; }

} // namespace km
