#pragma once

union SDL_Event;

namespace km {

// Turns the window's SDL events into GUI events (GuiEvents::Post): key
// presses (with repeats) and releases with their key code and modifiers,
// typed text as one key-down per character, mouse buttons, motion and wheel.
class SdlGuiEvents
{
public:
    static void Post(const SDL_Event& event);
};

} // namespace km
