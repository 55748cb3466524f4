#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace km {

// A key code with the modifier keys (Ctrl, Shift, Alt, each on the left,
// the right or either side) that must be held with it: the hotkeys of
// windows, buttons and the HUD. The key is asked of the input manager, so a
// sequence follows the polled key state (combinations and secondary
// bindings included); the modifiers are read from the keyboard at the
// moment of the test.
class HotkeySequence
{
public:
    enum class KeyModifiers : int32_t
    {
        None = 0,
        LeftCtrl = 1,
        RightCtrl = 2,
        LeftShift = 4,
        RightShift = 8,
        LeftAlt = 16,
        RightAlt = 32,
        Ctrl = 64,
        Shift = 128,
        Alt = 256,
    };
    // The generic (side-less) bits.
    static constexpr KeyModifiers virtualKeys = static_cast<KeyModifiers>(448);

    // What the UI root and panels report after offering a frame's key state to their elements.
    enum class HotkeySequenceProcessStatus : int32_t
    {
        NotFound = 0,
        Handled = 1,
        Disabled = 2,
    };

    static constexpr const char* expectedSyntax = "[[Left|Right]Ctrl-][[Left|Right]Alt-][[Left|Right]Shift-]<KeyCode>";

    // No key, no modifiers.
    static const HotkeySequence None;

    // A sided modifier brings its generic bit along.
    HotkeySequence(int32_t keyCode, KeyModifiers modifiers, bool useSecondary = false);

    int32_t keyCode() const { return keyCode_; }
    KeyModifiers modifiers() const { return modifiers_; }
    // The key's partner binding (the other key of the same action) counts too.
    bool useSecondary() const { return useSecondary_; }

    bool IsSameKeyCode(int32_t otherKeyCode) const { return keyCode_ == otherKeyCode; }
    // The same modifiers on another key (without the partner binding).
    HotkeySequence WithKeyCode(int32_t newKeyCode) const;

    // "None", or modifier names and a key code name joined by "-", ignoring
    // case ("ctrl-s", "LeftShift-F5"); a text that does not read logs the
    // failure and gives None.
    static HotkeySequence FromString(std::string_view hotkeyName);
    // Ctrl, Alt and Shift prefixes, then the key's name.
    std::string ToString() const;

    static KeyModifiers GetKeyModifiers(bool leftControl, bool rightControl, bool leftShift, bool rightShift,
                                        bool leftAlt, bool rightAlt);
    // The modifiers held on the keyboard now.
    static KeyModifiers GetKeyboardKeyModifiers();
    // Every triggering bit is pressed, and no generic bit is pressed that the trigger lacks.
    static bool CheckSetModifiers(KeyModifiers pressedModifiers, KeyModifiers triggeringModifiers);

    bool IsDownWith(KeyModifiers pressedModifiers) const;
    bool IsUpWith(KeyModifiers pressedModifiers) const;
    bool IsPressedWith(KeyModifiers pressedModifiers) const;
    bool IsDown() const { return IsDownWith(GetKeyboardKeyModifiers()); }
    bool IsUp() const { return IsUpWith(GetKeyboardKeyModifiers()); }
    bool IsPressed() const { return IsPressedWith(GetKeyboardKeyModifiers()); }

    bool operator==(const HotkeySequence& other) const = default;

private:
    int32_t keyCode_;
    KeyModifiers modifiers_;
    bool useSecondary_;
};

constexpr HotkeySequence::KeyModifiers operator|(HotkeySequence::KeyModifiers a, HotkeySequence::KeyModifiers b)
{
    return static_cast<HotkeySequence::KeyModifiers>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

constexpr HotkeySequence::KeyModifiers operator&(HotkeySequence::KeyModifiers a, HotkeySequence::KeyModifiers b)
{
    return static_cast<HotkeySequence::KeyModifiers>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}

constexpr HotkeySequence::KeyModifiers operator~(HotkeySequence::KeyModifiers a)
{
    return static_cast<HotkeySequence::KeyModifiers>(~static_cast<int32_t>(a));
}

} // namespace km
