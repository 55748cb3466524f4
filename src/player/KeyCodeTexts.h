#pragma once

#include "engine/input/KeyCode.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace km {

inline constexpr int32_t ToCode(KeyCode key) { return static_cast<int32_t>(key); }

// The key codes of the bindings and their texts. A key code is a 32-bit
// integer: 0 is None; below 5000 a key, mouse button or controller button
// (KeyCode); 5000 to 5031 one direction of one of the 16 controller axes;
// above 65536 a combination of two keys, first key x 65536 + second key.
class KeyCodeTexts
{
public:
    static constexpr int32_t startingAxisKeyCode = 5000;
    static constexpr int32_t numAxes = 16;
    static constexpr int32_t startingComboKeyCode = 65537;

    // 5000 <= key < 5032.
    static bool IsAxisKeyCode(int32_t key);
    static bool IsComboKeyCode(int32_t key) { return key >= startingComboKeyCode; }
    // "JoystickAxis{n}Button{0|1}": 0 is the positive direction of axis n.
    static std::string_view AxisKeyCodeToString(int32_t key);
    // "Axis{n}" of an axis key code; empty text for other codes.
    static std::string_view AxisKeyCodeToInputAxis(int32_t key);

    // a << 16 | b when both are keys below 0x8000, else None.
    static int32_t GetComboCode(int32_t a, int32_t b);
    // The combination in a text "first + second"; None when it names none.
    static int32_t GetComboCode(std::string_view text);
    // (first key, second key) of a combination code.
    static std::pair<int32_t, int32_t> GetCombo(int32_t comboCode)
    {
        return {comboCode / 65536, comboCode & 0xFFFF};
    }

    // The text of a key code: its name, the text of an axis key code, the
    // combination text, or the decimal number of a code without a name.
    static std::string GetKeyString(int32_t key);
    static std::string GetComboString(int32_t comboCode);
    static std::string GetComboString(int32_t a, int32_t b);
    // A key code name (case-sensitive), an axis key text or a combination
    // text; None when the text is none of these.
    static int32_t ParseKeyCodeString(std::string_view text);

    // A button of a numbered controller (350..509) as the button of the
    // same number of any controller (330..349); other codes unchanged.
    static int32_t ConvertJoystickButtonKeyCode(int32_t key);
};

} // namespace km
