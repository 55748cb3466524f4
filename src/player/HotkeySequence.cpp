/*
 * Reads hotkey texts into a key code and modifier bits, writes them back out, and tests them
 * against what is pressed. The constructor completes the bits, and both ToString and
 * CheckSetModifiers rely on that. A test takes two separate readings: the key goes through
 * InputManager, with its bindings and combinations, while the modifiers come straight from Input
 * or from the caller. FromString answers a malformed text with None and a log line, so its caller
 * gets a value either way.
 */
#include "player/HotkeySequence.h"

#include "classic_data/files/TextCase.h"
#include "core/settings/SettingsText.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "player/InputManager.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <optional>
#include <utility>
#include <vector>

namespace km {

namespace {

using KeyModifiers = HotkeySequence::KeyModifiers;

// The nine flags added up, 1 + 2 + 4 and so on to 256; the largest number ParseModifier takes.
constexpr int32_t AllModifierBits = 511;

// True when at least one bit is shared, not only when all are; asking for a left and right pair
// therefore means either side.
bool Has(KeyModifiers set, KeyModifiers bits) { return (set & bits) != KeyModifiers::None; }

std::optional<int32_t> Decimal(std::string_view text)
{
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number: "12x" stops early and fails, and an overflow sets the
    // error.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<KeyModifiers> ParseModifier(std::string_view text)
{
    static constexpr std::pair<std::string_view, KeyModifiers> Names[] = {
        {"None", KeyModifiers::None},         {"LeftCtrl", KeyModifiers::LeftCtrl},
        {"RightCtrl", KeyModifiers::RightCtrl}, {"LeftShift", KeyModifiers::LeftShift},
        {"RightShift", KeyModifiers::RightShift}, {"LeftAlt", KeyModifiers::LeftAlt},
        {"RightAlt", KeyModifiers::RightAlt}, {"Ctrl", KeyModifiers::Ctrl},
        {"Shift", KeyModifiers::Shift},       {"Alt", KeyModifiers::Alt},
    };
    text = SettingsText::Trim(text);
    for (const auto& [name, value] : Names)
        if (TextCase::EqualsIgnoreCase(name, text))
            return value;
    // A number stands for raw bits, so "65" gives LeftCtrl with Ctrl, while "512" is out of range
    // and refused.
    if (const auto number = Decimal(text); number && *number >= 0 && *number <= AllModifierBits)
        return static_cast<KeyModifiers>(*number);
    return std::nullopt;
}

// A key code name ignoring case, or the decimal number of a key code that has a name.
std::optional<int32_t> ParseKey(std::string_view text)
{
    text = SettingsText::Trim(text);
    if (const auto key = KeyCodeFromNameIgnoreCase(text))
        return ToCode(*key);
    if (const auto number = Decimal(text); number && !KeyCodeName(static_cast<KeyCode>(*number)).empty())
        return number;
    return std::nullopt;
}

} // namespace

const HotkeySequence HotkeySequence::None(0, KeyModifiers::None, false);

HotkeySequence::HotkeySequence(int32_t keyCode, KeyModifiers modifiers, bool useSecondary)
    : keyCode_(keyCode), modifiers_(modifiers), useSecondary_(useSecondary)
{
    // CheckSetModifiers looks for extra modifiers by the generic bits alone, so a sided bit must
    // carry its generic one: LeftCtrl, 1, is stored as 65. A generic bit given alone stays as it
    // is and accepts either side.
    if (Has(modifiers_, KeyModifiers::LeftCtrl | KeyModifiers::RightCtrl))
        modifiers_ = modifiers_ | KeyModifiers::Ctrl;
    if (Has(modifiers_, KeyModifiers::LeftShift | KeyModifiers::RightShift))
        modifiers_ = modifiers_ | KeyModifiers::Shift;
    if (Has(modifiers_, KeyModifiers::LeftAlt | KeyModifiers::RightAlt))
        modifiers_ = modifiers_ | KeyModifiers::Alt;
}

HotkeySequence HotkeySequence::WithKeyCode(int32_t newKeyCode) const { return {newKeyCode, modifiers_, false}; }

HotkeySequence HotkeySequence::FromString(std::string_view hotkeyName)
{
    if (hotkeyName == "None")
        return None;
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Cuts at each dash, so "ctrl-s" gives "ctrl" and "s". The parts are views into hotkeyName. A
    // leading dash yields an empty modifier, which fails below.
    for (size_t dash = hotkeyName.find('-'); dash != std::string_view::npos; dash = hotkeyName.find('-', start))
    {
        parts.push_back(hotkeyName.substr(start, dash - start));
        start = dash + 1;
    }
    parts.push_back(hotkeyName.substr(start));

    KeyModifiers modifiers = KeyModifiers::None;
    bool ok = true;
    // The last part is the key and is left out here; the first bad modifier ends the loop.
    for (size_t i = 0; i + 1 < parts.size() && ok; ++i)
    {
        const auto modifier = ParseModifier(parts[i]);
        ok = modifier.has_value();
        if (ok)
            modifiers = modifiers | *modifier;
    }
    const auto key = ok ? ParseKey(parts.back()) : std::nullopt;
    if (!key)
    {
        Log::Message(fmt::format("Failed parsing hotkey {0}, expected {1}", hotkeyName, expectedSyntax));
        return None;
    }
    return {*key, modifiers, false};
}

std::string HotkeySequence::ToString() const
{
    std::string text;
    auto prefix = [&](KeyModifiers generic, KeyModifiers left, KeyModifiers right, std::string_view name) {
        if (!Has(modifiers_, generic))
            return;
        const bool hasLeft = Has(modifiers_, left);
        const bool hasRight = Has(modifiers_, right);
        // A side is named only when exactly one is set; with both or neither the plain name is
        // written, so bits 67 print as "Ctrl-".
        if (hasLeft != hasRight)
            text += hasLeft ? "Left" : "Right";
        text += name;
        text += '-';
    };
    prefix(KeyModifiers::Ctrl, KeyModifiers::LeftCtrl, KeyModifiers::RightCtrl, "Ctrl");
    prefix(KeyModifiers::Alt, KeyModifiers::LeftAlt, KeyModifiers::RightAlt, "Alt");
    prefix(KeyModifiers::Shift, KeyModifiers::LeftShift, KeyModifiers::RightShift, "Shift");
    const std::string_view name = KeyCodeName(static_cast<KeyCode>(keyCode_));
    text += name.empty() ? std::to_string(keyCode_) : std::string(name);
    return text;
}

KeyModifiers HotkeySequence::GetKeyModifiers(bool leftControl, bool rightControl, bool leftShift, bool rightShift,
                                             bool leftAlt, bool rightAlt)
{
    KeyModifiers modifiers = KeyModifiers::None;
    if (leftControl)
        modifiers = modifiers | KeyModifiers::LeftCtrl | KeyModifiers::Ctrl;
    if (rightControl)
        modifiers = modifiers | KeyModifiers::RightCtrl | KeyModifiers::Ctrl;
    if (leftShift)
        modifiers = modifiers | KeyModifiers::LeftShift | KeyModifiers::Shift;
    if (rightShift)
        modifiers = modifiers | KeyModifiers::RightShift | KeyModifiers::Shift;
    if (leftAlt)
        modifiers = modifiers | KeyModifiers::LeftAlt | KeyModifiers::Alt;
    if (rightAlt)
        modifiers = modifiers | KeyModifiers::RightAlt | KeyModifiers::Alt;
    return modifiers;
}

KeyModifiers HotkeySequence::GetKeyboardKeyModifiers()
{
    return GetKeyModifiers(Input::GetKey(KeyCode::LeftControl), Input::GetKey(KeyCode::RightControl),
                           Input::GetKey(KeyCode::LeftShift), Input::GetKey(KeyCode::RightShift),
                           Input::GetKey(KeyCode::LeftAlt), Input::GetKey(KeyCode::RightAlt));
}

// The first test wants all the trigger's bits, the second refuses foreign generic ones. With
// trigger LeftCtrl (65), left Ctrl plus left Shift is 197: 197 & 65 is 65, but Shift's 128
// remains, so it fails. Holding both Ctrl keys (67) passes. An empty trigger passes only with no
// modifier held.
bool HotkeySequence::CheckSetModifiers(KeyModifiers pressedModifiers, KeyModifiers triggeringModifiers)
{
    if ((pressedModifiers & triggeringModifiers) != triggeringModifiers)
        return false;
    return (pressedModifiers & virtualKeys & ~triggeringModifiers) == KeyModifiers::None;
}

// The key is asked first, and that query may update InputManager's last key even when the
// modifiers then fail.
bool HotkeySequence::IsDownWith(KeyModifiers pressedModifiers) const
{
    return InputManager::Instance()->GetKeyDown(keyCode_, useSecondary_) &&
           CheckSetModifiers(pressedModifiers, modifiers_);
}

// The modifiers are matched on the frame the key goes up, so with IsUp, letting go of Ctrl before
// the key misses the hotkey.
bool HotkeySequence::IsUpWith(KeyModifiers pressedModifiers) const
{
    return InputManager::Instance()->GetKeyUp(keyCode_, useSecondary_) &&
           CheckSetModifiers(pressedModifiers, modifiers_);
}

bool HotkeySequence::IsPressedWith(KeyModifiers pressedModifiers) const
{
    return InputManager::Instance()->GetKey(keyCode_, useSecondary_) &&
           CheckSetModifiers(pressedModifiers, modifiers_);
}

} // namespace km
