#pragma once

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

#include <cstdint>

namespace km {

// What a GUI event is about. Each frame the drawing pass delivers the input
// events that arrived since the last frame in order, then Layout, then
// Repaint; only drawing in the repaint counts.
enum class GuiEventType
{
    MouseDown,
    MouseUp,
    MouseMove,
    ScrollWheel,
    KeyDown,
    KeyUp,
    Layout,
    Repaint,
};

// Modifier keys held when the event happened (flags).
enum class EventModifiers : uint32_t
{
    None = 0,
    Shift = 1,
    Control = 2,
    Alt = 4,
    Command = 8,
    Numeric = 16,
    CapsLock = 32,
    FunctionKey = 64,
};

constexpr EventModifiers operator|(EventModifiers a, EventModifiers b)
{
    return static_cast<EventModifiers>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr EventModifiers operator&(EventModifiers a, EventModifiers b)
{
    return static_cast<EventModifiers>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool HasModifier(EventModifiers set, EventModifiers modifier)
{
    return (set & modifier) != EventModifiers::None;
}

// One event of the 2D pass. A pressed key gives a KeyDown with its key code
// (character 0); typed text gives one KeyDown per character with the
// character (a Unicode code point) and key code None. Held keys repeat their
// KeyDown.
struct GuiEvent
{
    GuiEventType type = GuiEventType::Repaint;
    KeyCode keyCode = KeyCode::None;
    char32_t character = 0;
    EventModifiers modifiers = EventModifiers::None;
    // Mouse events: the pointer in pixels from the screen's top-left corner,
    // the button (0 left, 1 right, 2 middle, 3, 4) and, for the wheel, the
    // scroll amount (positive y is towards the user, as wheel deltas are).
    Vector2 mousePosition;
    int32_t button = 0;
    Vector2 delta;

    bool isKey() const { return type == GuiEventType::KeyDown || type == GuiEventType::KeyUp; }
    bool isMouse() const
    {
        return type == GuiEventType::MouseDown || type == GuiEventType::MouseUp || type == GuiEventType::MouseMove ||
               type == GuiEventType::ScrollWheel;
    }
    bool shift() const { return HasModifier(modifiers, EventModifiers::Shift); }
    bool control() const { return HasModifier(modifiers, EventModifiers::Control); }
    bool alt() const { return HasModifier(modifiers, EventModifiers::Alt); }

    static GuiEvent Key(GuiEventType type, KeyCode key, EventModifiers modifiers = EventModifiers::None)
    {
        GuiEvent e;
        e.type = type;
        e.keyCode = key;
        e.modifiers = modifiers;
        return e;
    }
    static GuiEvent Character(char32_t character, EventModifiers modifiers = EventModifiers::None)
    {
        GuiEvent e;
        e.type = GuiEventType::KeyDown;
        e.character = character;
        e.modifiers = modifiers;
        return e;
    }
    static GuiEvent Mouse(GuiEventType type, Vector2 position, int32_t button = 0)
    {
        GuiEvent e;
        e.type = type;
        e.mousePosition = position;
        e.button = button;
        return e;
    }
};

} // namespace km
