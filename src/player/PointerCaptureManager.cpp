/*
 * Polls the capture class each frame, begins or ends capture to match the cursor lock, and raises
 * its reports as events. Update settles the capture state first and then reads movement, buttons
 * and scroll. A routine begun in Start closes CapturedInput's frame at the end of each frame. The
 * events are static and shared, so subscribers need no manager object.
 */
#include "player/PointerCaptureManager.h"

#include "core/app/KorvanmereCoreApplication.h"
#include "core/game/GameManager.h"
#include "engine/input/Input.h"
#include "engine/routine/WaitForEndOfFrame.h"
#include "engine/scene/UpdateOrder.h"
#include "player/CapturedInput.h"
#include "player/PlayerMouseLook.h"
#include "player/PointerCaptureNativeInterface.h"

namespace km {

namespace {

struct ManagerEvents
{
    Event<Vector2> moved;
    Event<int32_t, bool> button;
    Event<Vector2> scroll;
};

// Built on first use, so a subscriber may arrive before any manager exists.
ManagerEvents& Events()
{
    static ManagerEvents events;
    return events;
}

} // namespace

Event<Vector2>& PointerCaptureManager::OnCapturedPointerMoved() { return Events().moved; }
Event<int32_t, bool>& PointerCaptureManager::OnCapturedMouseButton() { return Events().button; }
Event<Vector2>& PointerCaptureManager::OnCapturedScroll() { return Events().scroll; }

void PointerCaptureManager::ResetStatics()
{
    CapturedInput::Reset();
    PointerCaptureNativeInterface::Reset();
    Events().moved.Clear();
    Events().button.Clear();
    Events().scroll.Clear();
}

bool PointerCaptureManager::IsPointerCaptureAllowed()
{
    if (!Input::mousePresent() || KorvanmereCoreApplication::MouseStandsInForTouch())
        return false;
    // Asked before Instance(), whose result is dereferenced below without a test.
    if (!GameManager::HasInstance())
        return false;
    if (!GameManager::Instance()->IsReady)
        return false;
    const PlayerMouseLook* look = PlayerMouseLook::Current();
    return look && look->WantsPointerCapture();
}

// Compares whole values instead of testing bits, so a chord is not taken for one of its buttons: 4
// equals 1 << 2 and gives 2, while 3 equals no single bit.
int32_t PointerCaptureManager::MapAndroidButtonToScene(int32_t androidButton)
{
    for (int32_t index = 0; index < CapturedInput::ButtonCount; ++index)
        if (androidButton == 1 << index)
            return index;
    return -1;
}

void PointerCaptureManager::Awake()
{
    UpdateOrder::Set<PointerCaptureManager>(updateOrder);
    CapturedInput::Initialize();
}

void PointerCaptureManager::Start()
{
    lastLockState = Input::cursorLocked();
    StartRoutine(CloseCapturedFrames());
}

void PointerCaptureManager::Update()
{
    using Native = PointerCaptureNativeInterface;
    const bool locked = Input::cursorLocked();
    if (toggleCapturedStateWithCursorLockState)
    {
        // Both are needed: the lock must be in force and the look must want capture. Losing either
        // one ends a running capture below.
        const bool wanted = locked && IsPointerCaptureAllowed();
        const bool captured = Native::isPointerCaptured();
        if (wanted && !captured)
        {
            // The simulated position starts where the real pointer stands, and is taken before
            // capture begins because captured movement arrives only as distances.
            const Vector3 mouse = Input::mousePosition();
            CapturedInput::SetSimulatedMousePosition(Vector2(mouse.x, mouse.y));
            Native::beginCapture();
        }
        else if (!wanted && captured)
        {
            Native::endCapture();
        }
    }

    // Asked again, since the block above may just have begun or ended the capture.
    if (Native::isPointerCaptured())
    {
        const float dx = Native::getLastDx();
        const float dy = Native::getLastDy();
        if (dx != 0.0f || dy != 0.0f)
            OnCapturedPointerMoved().Raise(Vector2(dx, -dy)); // the capture class's y runs down
    }
    // Zero means no button changed. The button's bit in the state tells press from release: button
    // 2 with state 3 is a press of index 1, and with state 1 its release.
    if (const int32_t button = Native::getLastActionButton(); button != 0)
    {
        const int32_t index = MapAndroidButtonToScene(button);
        if (index != -1)
            OnCapturedMouseButton().Raise(index, (button & Native::getLastButtonState()) != 0);
    }
    // Scroll, like the buttons, is read without asking whether the pointer is captured; only
    // movement depends on that.
    const float vertical = Native::getLastVerticalScrollDelta();
    const float horizontal = Native::getLastHorizontalScrollDelta();
    if (vertical != 0.0f || horizontal != 0.0f)
        OnCapturedScroll().Raise(Vector2(horizontal, vertical));
    lastLockState = locked;
}

void PointerCaptureManager::OnDisable()
{
    // Nobody would release a capture this manager left behind.
    if (PointerCaptureNativeInterface::isPointerCaptured())
        PointerCaptureNativeInterface::endCapture();
}

Routine PointerCaptureManager::CloseCapturedFrames()
{
    // The loop has no end of its own. Waiting comes first, so the sums of the starting frame are
    // not closed before that frame is over.
    while (true)
    {
        co_await WaitForEndOfFrame();
        CapturedInput::ManualAfterFrameUpdate();
    }
}

} // namespace km
