/*
 * Turns the two enumerations into the names used in layout files and back. Each name table is
 * indexed by the enumeration's number, and ParseIndex serves both readers, so a table and its
 * enumeration must keep the same order and length.
 */
#include "android/touch/TouchscreenButtonType.h"

#include <array>
#include <charconv>

namespace km {

namespace {

constexpr std::array<std::string_view, 6> TypeNames{"Button", "Joystick", "DPad", "CameraJoystick", "CameraDPad",
                                                    "Drawer"};
constexpr std::array<std::string_view, 9> AnchorNames{"TopLeft",     "TopMiddle",   "TopRight",
                                                      "MiddleLeft",  "MiddleMiddle", "MiddleRight",
                                                      "BottomLeft",  "BottomMiddle", "BottomRight"};

// Tries the names first, then a whole decimal number within the table. For the six types "3" gives
// CameraJoystick, while "6", "-1", "3x", an empty text and a number too large for int32_t give
// none.
template <size_t N>
std::optional<int32_t> ParseIndex(const std::array<std::string_view, N>& names, std::string_view text)
{
    for (size_t i = 0; i < N; ++i)
        if (names[i] == text)
            return static_cast<int32_t>(i);
    int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (!text.empty() && error == std::errc() && end == text.data() + text.size() && number >= 0 &&
        number < static_cast<int32_t>(N))
        return number;
    return std::nullopt;
}

} // namespace

std::string_view TouchscreenButtonTypeName(TouchscreenButtonType type)
{
    // A negative value becomes a huge size_t, so the one comparison rejects both ends of the range
    // with an empty name.
    const auto i = static_cast<size_t>(type);
    return i < TypeNames.size() ? TypeNames[i] : std::string_view{};
}

std::optional<TouchscreenButtonType> ParseTouchscreenButtonType(std::string_view text)
{
    if (const auto i = ParseIndex(TypeNames, text))
        return static_cast<TouchscreenButtonType>(*i);
    return std::nullopt;
}

std::string_view TouchscreenButtonAnchorName(TouchscreenButtonAnchor anchor)
{
    const auto i = static_cast<size_t>(anchor);
    return i < AnchorNames.size() ? AnchorNames[i] : std::string_view{};
}

std::optional<TouchscreenButtonAnchor> ParseTouchscreenButtonAnchor(std::string_view text)
{
    if (const auto i = ParseIndex(AnchorNames, text))
        return static_cast<TouchscreenButtonAnchor>(*i);
    return std::nullopt;
}

} // namespace km
