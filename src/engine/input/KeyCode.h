#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace km {

// The game's key codes: keyboard keys, mouse buttons and controller buttons,
// with the numbers and names of the key-bindings file. Printable keys use
// their lower-case ASCII value. JoystickButtonN is button N of any
// controller; JoystickCButtonN (C = 1..8) is button N of controller C.
enum class KeyCode : int32_t
{
    None = 0,
    Backspace = 8,
    Tab = 9,
    Clear = 12,
    Return = 13,
    Pause = 19,
    Escape = 27,
    Space = 32,
    Exclaim = 33,
    DoubleQuote = 34,
    Hash = 35,
    Dollar = 36,
    Percent = 37,
    Ampersand = 38,
    Quote = 39,
    LeftParen = 40,
    RightParen = 41,
    Asterisk = 42,
    Plus = 43,
    Comma = 44,
    Minus = 45,
    Period = 46,
    Slash = 47,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Colon = 58,
    Semicolon = 59,
    Less = 60,
    Equals = 61,
    Greater = 62,
    Question = 63,
    At = 64,
    LeftBracket = 91,
    Backslash = 92,
    RightBracket = 93,
    Caret = 94,
    Underscore = 95,
    BackQuote = 96,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    LeftCurlyBracket = 123,
    Pipe = 124,
    RightCurlyBracket = 125,
    Tilde = 126,
    Delete = 127,

    Keypad0 = 256, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPeriod = 266,
    KeypadDivide,
    KeypadMultiply,
    KeypadMinus,
    KeypadPlus,
    KeypadEnter,
    KeypadEquals,
    UpArrow = 273,
    DownArrow,
    RightArrow,
    LeftArrow,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, F13, F14, F15,
    Numlock = 300,
    CapsLock,
    ScrollLock,
    RightShift,
    LeftShift,
    RightControl,
    LeftControl,
    RightAlt,
    LeftAlt,
    // Three names each for the two command (meta) keys.
    RightApple = 309,
    RightCommand = 309,
    RightMeta = 309,
    LeftApple = 310,
    LeftCommand = 310,
    LeftMeta = 310,
    LeftWindows = 311,
    RightWindows = 312,
    AltGr = 313,
    Help = 315,
    Print = 316,
    SysReq = 317,
    Break = 318,
    Menu = 319,

    Mouse0 = 323, Mouse1, Mouse2, Mouse3, Mouse4, Mouse5, Mouse6,

    JoystickButton0 = 330, JoystickButton1, JoystickButton2, JoystickButton3, JoystickButton4,
    JoystickButton5, JoystickButton6, JoystickButton7, JoystickButton8, JoystickButton9,
    JoystickButton10, JoystickButton11, JoystickButton12, JoystickButton13, JoystickButton14,
    JoystickButton15, JoystickButton16, JoystickButton17, JoystickButton18, JoystickButton19,

#define KM_JOYSTICK_BUTTONS(c)                                                                                   \
    Joystick##c##Button0 = 350 + 20 * (c - 1), Joystick##c##Button1, Joystick##c##Button2, Joystick##c##Button3,  \
        Joystick##c##Button4, Joystick##c##Button5, Joystick##c##Button6, Joystick##c##Button7,                  \
        Joystick##c##Button8, Joystick##c##Button9, Joystick##c##Button10, Joystick##c##Button11,                \
        Joystick##c##Button12, Joystick##c##Button13, Joystick##c##Button14, Joystick##c##Button15,              \
        Joystick##c##Button16, Joystick##c##Button17, Joystick##c##Button18, Joystick##c##Button19
    KM_JOYSTICK_BUTTONS(1),
    KM_JOYSTICK_BUTTONS(2),
    KM_JOYSTICK_BUTTONS(3),
    KM_JOYSTICK_BUTTONS(4),
    KM_JOYSTICK_BUTTONS(5),
    KM_JOYSTICK_BUTTONS(6),
    KM_JOYSTICK_BUTTONS(7),
    KM_JOYSTICK_BUTTONS(8),
#undef KM_JOYSTICK_BUTTONS

    F16 = 670, F17, F18, F19, F20, F21, F22, F23, F24,
};

// One past the largest key code, for tables indexed by key code.
inline constexpr int32_t KeyCodeCount = 679;

// Controllers with numbered buttons, and buttons per controller.
inline constexpr int32_t JoystickCount = 8;
inline constexpr int32_t JoystickButtonCount = 20;

// Button `button` (0..19) of any controller (joystick 0) or of controller
// `joystick` (1..8); None outside those ranges.
KeyCode JoystickButtonKey(int32_t joystick, int32_t button);

// The key's name as written above ("LeftShift", "Alpha1", "Mouse0",
// "Joystick2Button3"; "RightCommand" and "LeftCommand" for 309 and 310);
// empty for values that are no key.
std::string_view KeyCodeName(KeyCode key);
// The key of a name, matched exactly (each of the three names of 309 and
// 310 is read), or nothing.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
// As KeyCodeFromName, ignoring the case of letters.
std::optional<KeyCode> KeyCodeFromNameIgnoreCase(std::string_view name);
// Every key code once, in ascending order (None included).
std::span<const KeyCode> AllKeyCodes();

} // namespace km
