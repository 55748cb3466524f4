#pragma once

#include "engine/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace km {

// Requests pointer capture while the cursor is locked and the mouse look
// wants it, releases it otherwise, and turns the capture class's reports
// into three events that CapturedInput sums: movement (y up), button
// presses and releases (by mouse button index) and scroll. It updates
// before the input manager, which reads this frame's sums; after each
// frame's updates it closes CapturedInput's frame. Lives beside the input
// manager. Main thread only.
class PointerCaptureManager : public Component
{
public:
    static constexpr int32_t updateOrder = -950;

    static Event<Vector2>& OnCapturedPointerMoved();
    static Event<int32_t, bool>& OnCapturedMouseButton();
    static Event<Vector2>& OnCapturedScroll();

    // Whether capture follows the cursor lock.
    bool toggleCapturedStateWithCursorLockState = true;

    // A mouse is present (not a desktop's mouse standing in for a finger),
    // the game manager is ready, and the player's look wants capture.
    static bool IsPointerCaptureAllowed();
    // The mouse button index of a capture class button bit: 1 -> 0 ... 64 ->
    // 6; -1 for any other value (0, chords such as 3, above 64).
    static int32_t MapAndroidButtonToScene(int32_t androidButton);
    static int32_t GetAndroidButtonStateBit(int32_t androidButton) { return androidButton; }

    // Clears the events, CapturedInput and the capture class (used between tests).
    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    Routine CloseCapturedFrames();

    bool lastLockState = false;
};

} // namespace km
