#pragma once

#include <vector>

namespace km {

class TextBox;

// The text boxes that an on-screen keyboard may type into. Every text box
// that is not read-only registers itself while it lives; the touch layer
// opens the system keyboard for one of them and reports the text it
// submits, which the boxes and lists read for one frame (SubmittedInput,
// the engine's submitted-text flag). Until the touch layer exists nobody
// opens a keyboard: this is only the register. Main thread only.
class TouchscreenKeyboardManager
{
public:
    // A box registered twice stays listed once.
    static void RegisterTextbox(TextBox* box);
    // Nothing for a box that is not registered.
    static void UnregisterTextbox(TextBox* box);
    static bool IsRegistered(const TextBox* box);
    // The registered boxes in registration order.
    static const std::vector<TextBox*>& RegisteredTextboxes();
    // True in the frame in which the on-screen keyboard submitted its text.
    static bool SubmittedInput();
    // Forgets every box (used between tests).
    static void Reset();
};

} // namespace km
