#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace km {

// What a touch button does in play; layout files store the value's name.
// The numbers order buttons in a layout (buttons first, drawers last).
enum class TouchscreenButtonType : int32_t
{
    Button = 0,
    Joystick = 1,
    DPad = 2,
    CameraJoystick = 3,
    CameraDPad = 4,
    Drawer = 5,
};

// The point of the screen (or of a button) a position is measured from.
enum class TouchscreenButtonAnchor : int32_t
{
    TopLeft = 0,
    TopMiddle = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleMiddle = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomMiddle = 7,
    BottomRight = 8,
};

// The names of both enumerations as layout files write them, and their
// reading: the exact, case-sensitive name, or a number written as text that
// stands for the value of that number. Anything else is none.
std::string_view TouchscreenButtonTypeName(TouchscreenButtonType type);
std::optional<TouchscreenButtonType> ParseTouchscreenButtonType(std::string_view text);
std::string_view TouchscreenButtonAnchorName(TouchscreenButtonAnchor anchor);
std::optional<TouchscreenButtonAnchor> ParseTouchscreenButtonAnchor(std::string_view text);

} // namespace km
