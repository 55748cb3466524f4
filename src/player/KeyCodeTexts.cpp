/*
 * Translates integer key codes to text and back. Single keys, axis directions and combinations
 * share one entry point each way, and a combination is handled by passing its two keys through
 * that same entry point. Text that names no key yields 0, which the combination parser relies on
 * to reject a pair with a bad half.
 */
#include "player/KeyCodeTexts.h"

#include <fmt/format.h>

#include <array>
#include <cctype>

namespace km {

namespace {

constexpr int32_t AxisKeyCodeCount = KeyCodeTexts::numAxes * 2;

struct AxisTexts
{
    std::array<std::string, AxisKeyCodeCount> keyTexts;
    std::array<std::string, AxisKeyCodeCount> axisNames;

    // Two neighbouring codes share an axis: index 5 gives axis 5 / 2 + 1 = 3 and button 1, so code
    // 5005 is "JoystickAxis3Button1" on "Axis3".
    AxisTexts()
    {
        for (int32_t i = 0; i < AxisKeyCodeCount; ++i)
        {
            const int32_t axis = i / 2 + 1;
            axisNames[static_cast<size_t>(i)] = fmt::format("Axis{0}", axis);
            keyTexts[static_cast<size_t>(i)] = fmt::format("JoystickAxis{0}Button{1}", axis, i % 2);
        }
    }
};

const AxisTexts& Axes()
{
    // Built on first use and kept until the program ends, so the views handed out stay valid.
    static const AxisTexts texts;
    return texts;
}

std::string_view TrimStart(std::string_view text)
{
    // std::isspace is undefined for negative values, which a plain char can hold; hence the cast.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    return text;
}

std::string_view TrimEnd(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

} // namespace

bool KeyCodeTexts::IsAxisKeyCode(int32_t key)
{
    return key >= startingAxisKeyCode && key < startingAxisKeyCode + AxisKeyCodeCount;
}

std::string_view KeyCodeTexts::AxisKeyCodeToString(int32_t key)
{
    if (!IsAxisKeyCode(key))
        return {};
    return Axes().keyTexts[static_cast<size_t>(key - startingAxisKeyCode)];
}

std::string_view KeyCodeTexts::AxisKeyCodeToInputAxis(int32_t key)
{
    if (!IsAxisKeyCode(key))
        return {};
    return Axes().axisNames[static_cast<size_t>(key - startingAxisKeyCode)];
}

int32_t KeyCodeTexts::GetComboCode(int32_t a, int32_t b)
{
    // With both values non-negative, the OR reaches 0x8000 exactly when one of them does. The
    // limit keeps the shifted key inside a positive int32_t and bars a combination from being part
    // of another.
    if (a < 0 || b < 0 || (a | b) >= 0x8000)
        return 0;
    // Keys 2 and 3 give 2 x 65536 + 3 = 131075, which GetCombo splits back into 2 and 3.
    return a << 16 | b;
}

int32_t KeyCodeTexts::GetComboCode(std::string_view text)
{
    const size_t plus = text.find('+');
    if (plus == std::string_view::npos)
        return 0;
    std::string_view second = text.substr(plus + 1);
    // Text from a second '+' on is dropped. Neither half then holds a '+', so the calls below
    // cannot recurse further.
    second = second.substr(0, second.find('+'));
    const int32_t a = ParseKeyCodeString(TrimEnd(text.substr(0, plus)));
    const int32_t b = ParseKeyCodeString(TrimStart(second));
    if (a == 0 || b == 0)
        return 0;
    return GetComboCode(a, b);
}

std::string KeyCodeTexts::GetKeyString(int32_t key)
{
    if (IsComboKeyCode(key))
        return GetComboString(key);
    if (IsAxisKeyCode(key))
        return std::string(AxisKeyCodeToString(key));
    const std::string_view name = KeyCodeName(static_cast<KeyCode>(key));
    return name.empty() ? std::to_string(key) : std::string(name);
}

std::string KeyCodeTexts::GetComboString(int32_t comboCode)
{
    const auto [a, b] = GetCombo(comboCode);
    return GetComboString(a, b);
}

std::string KeyCodeTexts::GetComboString(int32_t a, int32_t b)
{
    return fmt::format("{0} + {1}", GetKeyString(a), GetKeyString(b));
}

int32_t KeyCodeTexts::ParseKeyCodeString(std::string_view text)
{
    if (const auto key = KeyCodeFromName(text))
        return ToCode(*key);
    for (int32_t i = 0; i < AxisKeyCodeCount; ++i)
        if (Axes().keyTexts[static_cast<size_t>(i)] == text)
            return startingAxisKeyCode + i;
    return GetComboCode(text);
}

int32_t KeyCodeTexts::ConvertJoystickButtonKeyCode(int32_t key)
{
    const int32_t first = ToCode(KeyCode::Joystick1Button0);
    if (key < first || key > ToCode(KeyCode::Joystick8Button19))
        return key;
    // Code 393 lies 43 past 350; 43 % 20 = 3, so it becomes 333.
    return ToCode(KeyCode::JoystickButton0) + (key - first) % JoystickButtonCount;
}

} // namespace km
