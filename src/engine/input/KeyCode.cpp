/*
 * Translates key codes to names and back, and computes the codes of controller buttons. A fixed
 * table supplies most names, while those of the numbered controller buttons are generated. Both go
 * into one KeyNames object, built at the first lookup and never changed afterwards, so the views
 * and spans handed out stay valid. The lookups only read from it, and report an unknown name or
 * code through an empty result.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace km {

namespace {

// Several names may share one code, and their order then matters: the first is what KeyCodeName
// returns, while the others are still understood when read. Entries need not follow the numeric
// order of the codes. The numbered controller buttons are left out because KeyNames generates
// them.
constexpr std::pair<KeyCode, std::string_view> Names[] = {
    {KeyCode::None, "None"},
    {KeyCode::Backspace, "Backspace"},
    {KeyCode::Tab, "Tab"},
    {KeyCode::Clear, "Clear"},
    {KeyCode::Return, "Return"},
    {KeyCode::Pause, "Pause"},
    {KeyCode::Escape, "Escape"},
    {KeyCode::Space, "Space"},
    {KeyCode::Exclaim, "Exclaim"},
    {KeyCode::DoubleQuote, "DoubleQuote"},
    {KeyCode::Hash, "Hash"},
    {KeyCode::Dollar, "Dollar"},
    {KeyCode::Percent, "Percent"},
    {KeyCode::Ampersand, "Ampersand"},
    {KeyCode::Quote, "Quote"},
    {KeyCode::LeftParen, "LeftParen"},
    {KeyCode::RightParen, "RightParen"},
    {KeyCode::Asterisk, "Asterisk"},
    {KeyCode::Plus, "Plus"},
    {KeyCode::Comma, "Comma"},
    {KeyCode::Minus, "Minus"},
    {KeyCode::Period, "Period"},
    {KeyCode::Slash, "Slash"},
    {KeyCode::Alpha0, "Alpha0"},
    {KeyCode::Alpha1, "Alpha1"},
    {KeyCode::Alpha2, "Alpha2"},
    {KeyCode::Alpha3, "Alpha3"},
    {KeyCode::Alpha4, "Alpha4"},
    {KeyCode::Alpha5, "Alpha5"},
    {KeyCode::Alpha6, "Alpha6"},
    {KeyCode::Alpha7, "Alpha7"},
    {KeyCode::Alpha8, "Alpha8"},
    {KeyCode::Alpha9, "Alpha9"},
    {KeyCode::Colon, "Colon"},
    {KeyCode::Semicolon, "Semicolon"},
    {KeyCode::Less, "Less"},
    {KeyCode::Equals, "Equals"},
    {KeyCode::Greater, "Greater"},
    {KeyCode::Question, "Question"},
    {KeyCode::At, "At"},
    {KeyCode::LeftBracket, "LeftBracket"},
    {KeyCode::Backslash, "Backslash"},
    {KeyCode::RightBracket, "RightBracket"},
    {KeyCode::Caret, "Caret"},
    {KeyCode::Underscore, "Underscore"},
    {KeyCode::BackQuote, "BackQuote"},
    {KeyCode::A, "A"},
    {KeyCode::B, "B"},
    {KeyCode::C, "C"},
    {KeyCode::D, "D"},
    {KeyCode::E, "E"},
    {KeyCode::F, "F"},
    {KeyCode::G, "G"},
    {KeyCode::H, "H"},
    {KeyCode::I, "I"},
    {KeyCode::J, "J"},
    {KeyCode::K, "K"},
    {KeyCode::L, "L"},
    {KeyCode::M, "M"},
    {KeyCode::N, "N"},
    {KeyCode::O, "O"},
    {KeyCode::P, "P"},
    {KeyCode::Q, "Q"},
    {KeyCode::R, "R"},
    {KeyCode::S, "S"},
    {KeyCode::T, "T"},
    {KeyCode::U, "U"},
    {KeyCode::V, "V"},
    {KeyCode::W, "W"},
    {KeyCode::X, "X"},
    {KeyCode::Y, "Y"},
    {KeyCode::Z, "Z"},
    {KeyCode::LeftCurlyBracket, "LeftCurlyBracket"},
    {KeyCode::Pipe, "Pipe"},
    {KeyCode::RightCurlyBracket, "RightCurlyBracket"},
    {KeyCode::Tilde, "Tilde"},
    {KeyCode::Delete, "Delete"},
    {KeyCode::Keypad0, "Keypad0"},
    {KeyCode::Keypad1, "Keypad1"},
    {KeyCode::Keypad2, "Keypad2"},
    {KeyCode::Keypad3, "Keypad3"},
    {KeyCode::Keypad4, "Keypad4"},
    {KeyCode::Keypad5, "Keypad5"},
    {KeyCode::Keypad6, "Keypad6"},
    {KeyCode::Keypad7, "Keypad7"},
    {KeyCode::Keypad8, "Keypad8"},
    {KeyCode::Keypad9, "Keypad9"},
    {KeyCode::KeypadPeriod, "KeypadPeriod"},
    {KeyCode::KeypadDivide, "KeypadDivide"},
    {KeyCode::KeypadMultiply, "KeypadMultiply"},
    {KeyCode::KeypadMinus, "KeypadMinus"},
    {KeyCode::KeypadPlus, "KeypadPlus"},
    {KeyCode::KeypadEnter, "KeypadEnter"},
    {KeyCode::KeypadEquals, "KeypadEquals"},
    {KeyCode::UpArrow, "UpArrow"},
    {KeyCode::DownArrow, "DownArrow"},
    {KeyCode::RightArrow, "RightArrow"},
    {KeyCode::LeftArrow, "LeftArrow"},
    {KeyCode::Insert, "Insert"},
    {KeyCode::Home, "Home"},
    {KeyCode::End, "End"},
    {KeyCode::PageUp, "PageUp"},
    {KeyCode::PageDown, "PageDown"},
    {KeyCode::F1, "F1"},
    {KeyCode::F2, "F2"},
    {KeyCode::F3, "F3"},
    {KeyCode::F4, "F4"},
    {KeyCode::F5, "F5"},
    {KeyCode::F6, "F6"},
    {KeyCode::F7, "F7"},
    {KeyCode::F8, "F8"},
    {KeyCode::F9, "F9"},
    {KeyCode::F10, "F10"},
    {KeyCode::F11, "F11"},
    {KeyCode::F12, "F12"},
    {KeyCode::F13, "F13"},
    {KeyCode::F14, "F14"},
    {KeyCode::F15, "F15"},
    {KeyCode::Numlock, "Numlock"},
    {KeyCode::CapsLock, "CapsLock"},
    {KeyCode::ScrollLock, "ScrollLock"},
    {KeyCode::RightShift, "RightShift"},
    {KeyCode::LeftShift, "LeftShift"},
    {KeyCode::RightControl, "RightControl"},
    {KeyCode::LeftControl, "LeftControl"},
    {KeyCode::RightAlt, "RightAlt"},
    {KeyCode::LeftAlt, "LeftAlt"},
    // The first name of each code is the one written.
    {KeyCode::RightCommand, "RightCommand"},
    {KeyCode::RightApple, "RightApple"},
    {KeyCode::RightMeta, "RightMeta"},
    {KeyCode::LeftCommand, "LeftCommand"},
    {KeyCode::LeftApple, "LeftApple"},
    {KeyCode::LeftMeta, "LeftMeta"},
    {KeyCode::LeftWindows, "LeftWindows"},
    {KeyCode::RightWindows, "RightWindows"},
    {KeyCode::AltGr, "AltGr"},
    {KeyCode::Help, "Help"},
    {KeyCode::Print, "Print"},
    {KeyCode::SysReq, "SysReq"},
    {KeyCode::Break, "Break"},
    {KeyCode::Menu, "Menu"},
    {KeyCode::Mouse0, "Mouse0"},
    {KeyCode::Mouse1, "Mouse1"},
    {KeyCode::Mouse2, "Mouse2"},
    {KeyCode::Mouse3, "Mouse3"},
    {KeyCode::Mouse4, "Mouse4"},
    {KeyCode::Mouse5, "Mouse5"},
    {KeyCode::Mouse6, "Mouse6"},
    {KeyCode::JoystickButton0, "JoystickButton0"},
    {KeyCode::JoystickButton1, "JoystickButton1"},
    {KeyCode::JoystickButton2, "JoystickButton2"},
    {KeyCode::JoystickButton3, "JoystickButton3"},
    {KeyCode::JoystickButton4, "JoystickButton4"},
    {KeyCode::JoystickButton5, "JoystickButton5"},
    {KeyCode::JoystickButton6, "JoystickButton6"},
    {KeyCode::JoystickButton7, "JoystickButton7"},
    {KeyCode::JoystickButton8, "JoystickButton8"},
    {KeyCode::JoystickButton9, "JoystickButton9"},
    {KeyCode::JoystickButton10, "JoystickButton10"},
    {KeyCode::JoystickButton11, "JoystickButton11"},
    {KeyCode::JoystickButton12, "JoystickButton12"},
    {KeyCode::JoystickButton13, "JoystickButton13"},
    {KeyCode::JoystickButton14, "JoystickButton14"},
    {KeyCode::JoystickButton15, "JoystickButton15"},
    {KeyCode::JoystickButton16, "JoystickButton16"},
    {KeyCode::JoystickButton17, "JoystickButton17"},
    {KeyCode::JoystickButton18, "JoystickButton18"},
    {KeyCode::JoystickButton19, "JoystickButton19"},
    {KeyCode::F16, "F16"},
    {KeyCode::F17, "F17"},
    {KeyCode::F18, "F18"},
    {KeyCode::F19, "F19"},
    {KeyCode::F20, "F20"},
    {KeyCode::F21, "F21"},
    {KeyCode::F22, "F22"},
    {KeyCode::F23, "F23"},
    {KeyCode::F24, "F24"},
};

// Changes the ASCII letters A to Z only, whatever the locale, and leaves other bytes as they are.
// Table names and searched names both pass through here, so they are folded alike.
std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// Every name by code and by text, built once.
struct KeyNames
{
    // Indexed by the code's value; an empty view marks a code without a name.
    std::array<std::string_view, KeyCodeCount> byCode{};
    // Owns the generated text that `byCode` and `exact` merely view. The array never grows, so its
    // strings stay where they are. Copying a KeyNames would leave the copy's views pointing into
    // the original, so the one object is only passed by reference.
    std::array<std::string, JoystickCount * JoystickButtonCount> joystickNames;
    // The keys are views of string literals or of `joystickNames`, so a lookup needs no string of
    // its own.
    std::unordered_map<std::string_view, KeyCode> exact;
    // Owns its keys, since the lower-case text from Lower is a temporary.
    std::unordered_map<std::string, KeyCode> ignoringCase;
    // Codes that have a name, in rising order and each once, however many names it has.
    std::vector<KeyCode> all;

    KeyNames()
    {
        auto add = [this](KeyCode code, std::string_view name) {
            auto& slot = byCode[static_cast<size_t>(code)];
            // Only the first name is kept for writing. RightCommand comes before RightApple in the
            // table, so if they share a code, that code is written as RightCommand.
            if (slot.empty())
                slot = name;
            // Every name is entered here, also a second one for the same code. If the same text
            // came up twice, emplace would keep the first code.
            exact.emplace(name, code);
            ignoringCase.emplace(Lower(name), code);
        };
        // The table goes in before the generated names, so it would win if both named the same
        // code.
        for (const auto& [code, name] : Names)
            add(code, name);
        for (int32_t joystick = 1; joystick <= JoystickCount; ++joystick)
            for (int32_t button = 0; button < JoystickButtonCount; ++button)
            {
                const size_t index = static_cast<size_t>((joystick - 1) * JoystickButtonCount + button);
                // The string must be in its final place before `add` takes a view of it.
                // Controller 2, button 3 goes to index JoystickButtonCount + 3 and reads
                // "Joystick2Button3".
                joystickNames[index] = "Joystick" + std::to_string(joystick) + "Button" + std::to_string(button);
                add(JoystickButtonKey(joystick, button), joystickNames[index]);
            }
        // Walking the codes instead of the table gives numeric order, skips the gaps and lists a
        // code with several names once. KeyCode::None has a name, so it is in the list too.
        for (int32_t code = 0; code < KeyCodeCount; ++code)
            if (!byCode[static_cast<size_t>(code)].empty())
                all.push_back(static_cast<KeyCode>(code));
    }
};

// The language guarantees that a static local is built once, even when several threads make the
// first call together. Being const afterwards, it can be read without a lock.
const KeyNames& TheNames()
{
    static const KeyNames names;
    return names;
}

} // namespace

// Controller 0 stands for the generic buttons that belong to no particular controller; 1 to
// JoystickCount are the numbered ones. Arguments out of range give None, which Input::ReportKey
// ignores.
KeyCode JoystickButtonKey(int32_t joystick, int32_t button)
{
    if (button < 0 || button >= JoystickButtonCount || joystick < 0 || joystick > JoystickCount)
        return KeyCode::None;
    // Relies on the enum listing the buttons without gaps, controller by controller: controller 3,
    // button 2 is Joystick1Button0 + 2 * JoystickButtonCount + 2.
    const int32_t first = joystick == 0 ? static_cast<int32_t>(KeyCode::JoystickButton0)
                                        : static_cast<int32_t>(KeyCode::Joystick1Button0) +
                                              (joystick - 1) * JoystickButtonCount;
    return static_cast<KeyCode>(first + button);
}

// The result is empty both for a value outside the enum's range and for a code in range that has
// no name. Otherwise the view lasts as long as the program's static data.
std::string_view KeyCodeName(KeyCode key)
{
    const auto code = static_cast<int32_t>(key);
    if (code < 0 || code >= KeyCodeCount)
        return {};
    return TheNames().byCode[static_cast<size_t>(code)];
}

// Case counts: "LeftShift" is found, "leftshift" is not. Any of a code's names is accepted, so
// reading a name and writing the code again may give a different spelling. The text "None" yields
// KeyCode::None, which differs from the nullopt of an unknown name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name)
{
    const auto& exact = TheNames().exact;
    auto found = exact.find(name);
    if (found == exact.end())
        return std::nullopt;
    return found->second;
}

// The name is folded the same way as the stored keys, so "LEFTSHIFT" and "leftshift" both find
// LeftShift. Spaces are not trimmed.
std::optional<KeyCode> KeyCodeFromNameIgnoreCase(std::string_view name)
{
    const auto& names = TheNames().ignoringCase;
    auto found = names.find(Lower(name));
    if (found == names.end())
        return std::nullopt;
    return found->second;
}

// Views the shared list without copying it.
std::span<const KeyCode> AllKeyCodes() { return TheNames().all; }

} // namespace km
