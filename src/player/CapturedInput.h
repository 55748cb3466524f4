#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <string_view>

namespace km {

// The mouse as the input manager and the interface read it. While the
// pointer is captured (PointerCaptureNativeInterface) axes, buttons, scroll
// and position come from what PointerCaptureManager reported this frame;
// otherwise from the engine's mouse, merged with any captured buttons and
// scroll. Button edges run between consecutive frames: a reported press
// reads as pressed-this-frame until ManualAfterFrameUpdate. Queries made
// before Initialize log "CapturedInput not initialized!" and answer the
// engine's value. Main thread only.
class CapturedInput
{
public:
    static constexpr int32_t ButtonCount = 7;
    // The key codes of mouse buttons 0 to 6.
    static constexpr int32_t FirstMouseKey = 323;
    static constexpr int32_t LastMouseKey = 329;
    static constexpr float mouseAxisSensitivity = 0.1f;

    // Subscribes to the capture manager's events (once; later calls do nothing).
    static void Initialize();
    static bool IsInitialized();
    // After each frame's updates: this frame's buttons become the last
    // frame's, and the frame sums go back to (0, 0).
    static void ManualAfterFrameUpdate();
    // Where the simulated pointer starts (screen pixels, origin at the bottom-left).
    static void SetSimulatedMousePosition(Vector2 position);

    static bool IsPointerCaptured();
    // Buttons 0 (left), 1 (right), 2 (middle), 3 to 6.
    static bool GetMouseButton(int32_t button);
    static bool GetMouseButtonDown(int32_t button);
    static bool GetMouseButtonUp(int32_t button);
    // The key codes 323 to 329 are the mouse buttons; other codes the engine's keys.
    static bool GetKey(int32_t key);
    static bool GetKeyDown(int32_t key);
    static bool GetKeyUp(int32_t key);
    // code - 323 for the mouse keys, else -1.
    static int32_t GetMouseButtonIndex(int32_t key);
    // "Mouse X", "Mouse Y" (0.1 per pixel, y up), "Mouse ScrollWheel"; other names the engine's axis.
    static float GetAxis(std::string_view axisName);
    // Screen pixels, origin at the bottom-left; z is 0.
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();

    // Unsubscribes and forgets everything (used between tests).
    static void Reset();
};

} // namespace km
