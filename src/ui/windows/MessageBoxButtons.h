#pragma once

#include <cstdint>
#include <string_view>

namespace km {

// The classic dialog buttons; each value is the button's record in the
// classic button file "BUTTONS.RCI".
enum class MessageBoxButtons : int32_t
{
    Accept = 0,
    Reject = 1,
    Cancel = 2,
    Yes = 3,
    No = 4,
    OK = 5,
    Male = 6,
    Female = 7,
    Add = 8,
    Delete = 9,
    Edit = 10,
    Counter = 11,
    _12MON = 12,
    _36MON = 13,
    Copy = 14,
    Guilty = 15,
    NotGuilty = 16,
    Debate = 17,
    Lie = 18,
    Anchor = 19,
    Teleport = 20,
};

inline constexpr int32_t messageBoxButtonCount = 21;

// The member's name ("Yes", "_12MON"); empty outside the enumeration.
std::string_view MessageBoxButtonName(MessageBoxButtons button);

// Button rows that dialogs commonly ask for.
enum class CommonMessageBoxButtons : int32_t
{
    Nothing = 0,        // no buttons
    YesNo = 1,          // Yes, then No as the default button
    AnchorTeleport = 2, // Anchor, then Teleport, no default
};

} // namespace km
