#pragma once

#include "engine/math/Vector3.h"

#include <cstdint>
#include <string_view>

namespace km {

// The pointer as the game reads it, captured or not. On the desktop the
// pointer is captured through the platform's relative mouse mode: the
// cursor stays put and hidden, only motion arrives, and a simulated pointer
// follows it.
class CapturedInput
{
public:
    static bool IsPointerCaptured();
    static void SetPointerCaptured(bool captured);
    // The simulated pointer while captured, else the mouse (screen pixels, origin at the bottom-left).
    static Vector3 mousePosition();
    // "Mouse X" and "Mouse Y": this frame's pointer motion (0.1 per pixel);
    // "Mouse ScrollWheel": the wheel; any other name: the platform's axis.
    static float GetAxis(std::string_view axisName);
    // The mouse button codes (Mouse0..Mouse6) through the buttons below,
    // other codes from the keyboard and controllers.
    static bool GetKey(int32_t key);
    // Buttons 0 to 6: held, pressed this frame, released this frame.
    static bool GetMouseButton(int32_t button);
    static bool GetMouseButtonDown(int32_t button);
    static bool GetMouseButtonUp(int32_t button);
};

} // namespace km
