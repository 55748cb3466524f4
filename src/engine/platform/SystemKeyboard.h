#pragma once

#include "engine/Event.h"

#include <string>

namespace km {

// The system's on-screen keyboard behind a hidden one-line text field.
// Show opens it with a text; every change the user makes raises changed
// with the whole new text, the keyboard's submit key raises submitted, and
// closing the keyboard any other way hides the field and raises ended.
//
// The field reads what the platform types into Input while it is shown:
// the typed text is appended, Backspace removes the last character, Return
// or keypad Enter (or the on-screen keyboard's submit) submits and Escape
// (Android's back key) ends. While the field is shown the keyboard is its
// own: game code and the interface see neither the keys pressed (until they
// are released) nor the typed text. On a desktop the window's text input
// runs while the field is shown; headless, tests report keys and text to
// Input as a platform would. Main thread only.
class SystemKeyboard
{
public:
    // Shows the field with this text and gives it the keyboard.
    static void Show(std::string text);
    // Hides the field without an event.
    static void Hide();
    static bool visible();
    static const std::string& text();
    // Replaces the field's text without an event.
    static void SetText(std::string text);

    static Event<const std::string&>& changed();
    static Event<const std::string&>& submitted();
    static Event<>& ended();

    // Frame loop use, after Input::Poll: takes this frame's typing.
    static void Update();
    // Hidden, empty, without handlers (used between tests).
    static void Reset();
};

} // namespace km
