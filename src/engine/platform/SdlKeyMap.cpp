/*
 * Translates SDL2's numbers for keys, controller buttons and controller axes into the game's own.
 * Keys go through a lookup array indexed by scancode, built once from a readable list of pairs;
 * buttons go through a short array in SDL's order, and axes through a switch that also gives a
 * sign. Axis readings are scaled separately, so a caller multiplies the scaled value by the sign
 * of its axis. Numbers that have no counterpart give a neutral answer instead of an error.
 */
#include "engine/platform/SdlKeyMap.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

namespace km {

namespace {

// One pair of the key list: a physical key and the key code it reports.
struct Entry
{
    SDL_Scancode scancode;
    KeyCode key;
};

// The order of the pairs does not matter, since BuildLookup places each by its scancode. Several
// scancodes may share a key code, as the three backslash keys do, but a scancode listed twice
// would keep only its last key code. The two GUI keys are the exception across platforms: Command
// on Apple systems, Windows keys elsewhere.
constexpr Entry Table[] = {
    {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace}, {SDL_SCANCODE_TAB, KeyCode::Tab},
    {SDL_SCANCODE_CLEAR, KeyCode::Clear}, {SDL_SCANCODE_RETURN, KeyCode::Return},
    {SDL_SCANCODE_PAUSE, KeyCode::Pause}, {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
    {SDL_SCANCODE_SPACE, KeyCode::Space}, {SDL_SCANCODE_APOSTROPHE, KeyCode::Quote},
    {SDL_SCANCODE_COMMA, KeyCode::Comma}, {SDL_SCANCODE_MINUS, KeyCode::Minus},
    {SDL_SCANCODE_PERIOD, KeyCode::Period}, {SDL_SCANCODE_SLASH, KeyCode::Slash},
    {SDL_SCANCODE_0, KeyCode::Alpha0}, {SDL_SCANCODE_1, KeyCode::Alpha1}, {SDL_SCANCODE_2, KeyCode::Alpha2},
    {SDL_SCANCODE_3, KeyCode::Alpha3}, {SDL_SCANCODE_4, KeyCode::Alpha4}, {SDL_SCANCODE_5, KeyCode::Alpha5},
    {SDL_SCANCODE_6, KeyCode::Alpha6}, {SDL_SCANCODE_7, KeyCode::Alpha7}, {SDL_SCANCODE_8, KeyCode::Alpha8},
    {SDL_SCANCODE_9, KeyCode::Alpha9}, {SDL_SCANCODE_SEMICOLON, KeyCode::Semicolon},
    {SDL_SCANCODE_EQUALS, KeyCode::Equals}, {SDL_SCANCODE_LEFTBRACKET, KeyCode::LeftBracket},
    {SDL_SCANCODE_BACKSLASH, KeyCode::Backslash}, {SDL_SCANCODE_NONUSHASH, KeyCode::Backslash},
    {SDL_SCANCODE_NONUSBACKSLASH, KeyCode::Backslash}, {SDL_SCANCODE_RETURN2, KeyCode::Return}, {SDL_SCANCODE_RIGHTBRACKET, KeyCode::RightBracket},
    {SDL_SCANCODE_GRAVE, KeyCode::BackQuote},
    {SDL_SCANCODE_A, KeyCode::A}, {SDL_SCANCODE_B, KeyCode::B}, {SDL_SCANCODE_C, KeyCode::C},
    {SDL_SCANCODE_D, KeyCode::D}, {SDL_SCANCODE_E, KeyCode::E}, {SDL_SCANCODE_F, KeyCode::F},
    {SDL_SCANCODE_G, KeyCode::G}, {SDL_SCANCODE_H, KeyCode::H}, {SDL_SCANCODE_I, KeyCode::I},
    {SDL_SCANCODE_J, KeyCode::J}, {SDL_SCANCODE_K, KeyCode::K}, {SDL_SCANCODE_L, KeyCode::L},
    {SDL_SCANCODE_M, KeyCode::M}, {SDL_SCANCODE_N, KeyCode::N}, {SDL_SCANCODE_O, KeyCode::O},
    {SDL_SCANCODE_P, KeyCode::P}, {SDL_SCANCODE_Q, KeyCode::Q}, {SDL_SCANCODE_R, KeyCode::R},
    {SDL_SCANCODE_S, KeyCode::S}, {SDL_SCANCODE_T, KeyCode::T}, {SDL_SCANCODE_U, KeyCode::U},
    {SDL_SCANCODE_V, KeyCode::V}, {SDL_SCANCODE_W, KeyCode::W}, {SDL_SCANCODE_X, KeyCode::X},
    {SDL_SCANCODE_Y, KeyCode::Y}, {SDL_SCANCODE_Z, KeyCode::Z}, {SDL_SCANCODE_DELETE, KeyCode::Delete},
    {SDL_SCANCODE_KP_0, KeyCode::Keypad0}, {SDL_SCANCODE_KP_1, KeyCode::Keypad1},
    {SDL_SCANCODE_KP_2, KeyCode::Keypad2}, {SDL_SCANCODE_KP_3, KeyCode::Keypad3},
    {SDL_SCANCODE_KP_4, KeyCode::Keypad4}, {SDL_SCANCODE_KP_5, KeyCode::Keypad5},
    {SDL_SCANCODE_KP_6, KeyCode::Keypad6}, {SDL_SCANCODE_KP_7, KeyCode::Keypad7},
    {SDL_SCANCODE_KP_8, KeyCode::Keypad8}, {SDL_SCANCODE_KP_9, KeyCode::Keypad9},
    {SDL_SCANCODE_KP_PERIOD, KeyCode::KeypadPeriod}, {SDL_SCANCODE_KP_DIVIDE, KeyCode::KeypadDivide},
    {SDL_SCANCODE_KP_MULTIPLY, KeyCode::KeypadMultiply}, {SDL_SCANCODE_KP_MINUS, KeyCode::KeypadMinus},
    {SDL_SCANCODE_KP_PLUS, KeyCode::KeypadPlus}, {SDL_SCANCODE_KP_ENTER, KeyCode::KeypadEnter},
    {SDL_SCANCODE_KP_EQUALS, KeyCode::KeypadEquals},
    {SDL_SCANCODE_UP, KeyCode::UpArrow}, {SDL_SCANCODE_DOWN, KeyCode::DownArrow},
    {SDL_SCANCODE_RIGHT, KeyCode::RightArrow}, {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
    {SDL_SCANCODE_INSERT, KeyCode::Insert}, {SDL_SCANCODE_HOME, KeyCode::Home}, {SDL_SCANCODE_END, KeyCode::End},
    {SDL_SCANCODE_PAGEUP, KeyCode::PageUp}, {SDL_SCANCODE_PAGEDOWN, KeyCode::PageDown},
    {SDL_SCANCODE_F1, KeyCode::F1}, {SDL_SCANCODE_F2, KeyCode::F2}, {SDL_SCANCODE_F3, KeyCode::F3},
    {SDL_SCANCODE_F4, KeyCode::F4}, {SDL_SCANCODE_F5, KeyCode::F5}, {SDL_SCANCODE_F6, KeyCode::F6},
    {SDL_SCANCODE_F7, KeyCode::F7}, {SDL_SCANCODE_F8, KeyCode::F8}, {SDL_SCANCODE_F9, KeyCode::F9},
    {SDL_SCANCODE_F10, KeyCode::F10}, {SDL_SCANCODE_F11, KeyCode::F11}, {SDL_SCANCODE_F12, KeyCode::F12},
    {SDL_SCANCODE_F13, KeyCode::F13}, {SDL_SCANCODE_F14, KeyCode::F14}, {SDL_SCANCODE_F15, KeyCode::F15},
    {SDL_SCANCODE_F16, KeyCode::F16}, {SDL_SCANCODE_F17, KeyCode::F17}, {SDL_SCANCODE_F18, KeyCode::F18},
    {SDL_SCANCODE_F19, KeyCode::F19}, {SDL_SCANCODE_F20, KeyCode::F20}, {SDL_SCANCODE_F21, KeyCode::F21},
    {SDL_SCANCODE_F22, KeyCode::F22}, {SDL_SCANCODE_F23, KeyCode::F23}, {SDL_SCANCODE_F24, KeyCode::F24},
    {SDL_SCANCODE_NUMLOCKCLEAR, KeyCode::Numlock}, {SDL_SCANCODE_CAPSLOCK, KeyCode::CapsLock},
    {SDL_SCANCODE_SCROLLLOCK, KeyCode::ScrollLock}, {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},
    {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift}, {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
    {SDL_SCANCODE_LCTRL, KeyCode::LeftControl}, {SDL_SCANCODE_RALT, KeyCode::RightAlt},
    {SDL_SCANCODE_LALT, KeyCode::LeftAlt}, {SDL_SCANCODE_MODE, KeyCode::AltGr},
#ifdef __APPLE__
    {SDL_SCANCODE_LGUI, KeyCode::LeftCommand}, {SDL_SCANCODE_RGUI, KeyCode::RightCommand},
#else
    {SDL_SCANCODE_LGUI, KeyCode::LeftWindows}, {SDL_SCANCODE_RGUI, KeyCode::RightWindows},
#endif
    {SDL_SCANCODE_HELP, KeyCode::Help},
    {SDL_SCANCODE_PRINTSCREEN, KeyCode::Print}, {SDL_SCANCODE_SYSREQ, KeyCode::SysReq},
    {SDL_SCANCODE_MENU, KeyCode::Menu}, {SDL_SCANCODE_APPLICATION, KeyCode::Menu},
};

// Spreads the pairs over an array with one place per scancode, so that a lookup is a single index
// instead of a search through the list.
std::array<KeyCode, SDL_NUM_SCANCODES> BuildLookup()
{
    // The braces zero the array, so a scancode missing from the list yields the key code whose
    // value is 0.
    std::array<KeyCode, SDL_NUM_SCANCODES> lookup{};
    for (const Entry& entry : Table)
        lookup[static_cast<size_t>(entry.scancode)] = entry.key;
    return lookup;
}

} // namespace

KeyCode KeyCodeFromScancode(int32_t scancode)
{
    // Built on the first call and kept for the rest of the run; C++ guarantees that a local static
    // is initialised once.
    static const auto lookup = BuildLookup();
    // The range check must come before the indexing: a scancode outside the array has no place in
    // it and gives None.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES)
        return KeyCode::None;
    return lookup[static_cast<size_t>(scancode)];
}

// Uses SDL's button value as an index. SDL's order differs from the game's: its back button is 4
// and becomes 6, while its left shoulder is 9 and becomes 4.
int32_t ControllerButtonNumber(int32_t button)
{
    // The usual numbering of a two-stick pad: face buttons, shoulders,
    // back and start, stick clicks, guide, then the direction pad.
    static constexpr int32_t Numbers[] = {
        0,  // A
        1,  // B
        2,  // X
        3,  // Y
        6,  // back
        10, // guide
        7,  // start
        8,  // left stick
        9,  // right stick
        4,  // left shoulder
        5,  // right shoulder
        11, // pad up
        12, // pad down
        13, // pad left
        14, // pad right
        15, // misc
        16, 17, 18, 19, // paddles
    };
    // Ties the array's length to SDL's list: the 20 entries cover the values 0 to 19, and the
    // touchpad button, 20, is the first without a number. Adding or losing an entry stops the
    // build instead of shifting the numbers unnoticed.
    static_assert(std::size(Numbers) == SDL_CONTROLLER_BUTTON_TOUCHPAD);
    // Catches SDL's invalid button, -1, as well as the touchpad and anything after it; the caller
    // takes -1 as nothing to report.
    if (button < 0 || button >= static_cast<int32_t>(std::size(Numbers)))
        return -1;
    return Numbers[button];
}

// SDL's stick y values grow downwards, hence the -1 for both vertical axes: a stick pushed fully
// up reads -1 and is reported as 1. Triggers rest at 0 and only grow, so they keep their sign. An
// unknown axis gets number 0, which SdlInput checks before reporting.
ControllerAxisTarget ControllerAxisOf(int32_t sdlAxis)
{
    switch (sdlAxis)
    {
    case SDL_CONTROLLER_AXIS_LEFTX: return {1, 1.0f};
    case SDL_CONTROLLER_AXIS_LEFTY: return {2, -1.0f};
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return {3, 1.0f};
    case SDL_CONTROLLER_AXIS_RIGHTX: return {4, 1.0f};
    case SDL_CONTROLLER_AXIS_RIGHTY: return {5, -1.0f};
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return {6, 1.0f};
    default: return {0, 0.0f};
    }
}

float ControllerAxisValue(int32_t raw)
{
    // The negative end reaches one step further than the positive one, so -32768 / 32767 falls
    // just below -1 and is clamped.
    const float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    const float magnitude = std::fabs(value);
    // Compares the magnitude, so the dead zone is the same on both sides of the centre: readings
    // from -6225 to 6225 give 0.
    if (magnitude <= ControllerDeadZone)
        return 0.0f;
    // Subtracting the dead zone lets the value start near 0 at its edge instead of jumping to
    // 0.19. A raw 16384 is about 0.5, which gives (0.5 - 0.19) / 0.81, about 0.38; full deflection
    // gives 0.81 / 0.81 = 1. The sign, lost in the magnitude, is copied back from the original
    // value.
    return std::copysign((magnitude - ControllerDeadZone) / (1.0f - ControllerDeadZone), value);
}

} // namespace km
