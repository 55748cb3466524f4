#pragma once

#include "player/OrderedTable.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace km {

// The key-bindings file's record, member by member as the file holds it:
// texts only; the key bindings give them their meaning. A member the file
// lacks stays empty (std::nullopt).
struct KeyBindData_v1
{
    using Texts = OrderedTable<std::string, std::string>;

    // The most entries read from one member: the game's own files hold a
    // few dozen, so a member with more is plainly not one of them; the
    // rest is left out, and logged.
    static constexpr size_t MaxEntries = 4096;

    // Key text to action name: primary bindings and kept unknown entries.
    std::optional<Texts> actionKeyBinds;
    // The same for secondary bindings.
    std::optional<Texts> secondaryActionKeyBinds;
    // Input axis name to axis action name.
    std::optional<Texts> axisActionKeyBinds;
    // Axis action name to "True" or "False".
    std::optional<Texts> axisActionInversions;
    // Key text to controller UI action name.
    std::optional<Texts> joystickUIKeyBinds;
    std::optional<std::vector<std::string>> removedPrimaryActions;

    // Reads the JSON text; throws std::runtime_error when it is no JSON
    // object or a member has the wrong type (members with other names are
    // ignored; null counts as missing).
    static KeyBindData_v1 FromJson(std::string_view text);
    // The same; `cut` tells whether a member held more than MaxEntries
    // entries, so that the rest was left out.
    static KeyBindData_v1 FromJson(std::string_view text, bool& cut);
    // Indented JSON with all six members in the order above (missing ones as
    // empty objects or an empty array).
    std::string ToJson() const;
};

} // namespace km
