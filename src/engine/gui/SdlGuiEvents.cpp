/*
 * Each SDL event that concerns the GUI is rebuilt as a GuiEvent and queued through
 * GuiEvents::Post; other event types are dropped. Small helpers first translate SDL's modifier
 * bits and button numbers to the engine's. Positions keep SDL's window coordinates, with y growing
 * downwards.
 */
#include "engine/gui/SdlGuiEvents.h"

#include "engine/Unicode.h"
#include "engine/gui/GuiEvents.h"
#include "engine/platform/SdlKeyMap.h"

#include <SDL.h>

#include <cstdint>
#include <string_view>
#include <utility>

namespace km {

namespace {

// KMOD_SHIFT, KMOD_CTRL, KMOD_ALT and KMOD_GUI each combine a left and a right bit, so testing for
// any common bit lets either side count. Left Shift with Caps Lock gives Shift | CapsLock.
EventModifiers ModifiersOf(uint16_t mod)
{
    static constexpr std::pair<uint16_t, EventModifiers> modifiers[] = {
        {KMOD_SHIFT, EventModifiers::Shift},  {KMOD_CTRL, EventModifiers::Control}, {KMOD_ALT, EventModifiers::Alt},
        {KMOD_GUI, EventModifiers::Command},  {KMOD_NUM, EventModifiers::Numeric},  {KMOD_CAPS, EventModifiers::CapsLock},
    };
    EventModifiers m = EventModifiers::None;
    for (const auto& [sdl, modifier] : modifiers)
        if (mod & sdl)
            m = m | modifier;
    return m;
}

EventModifiers CurrentModifiers() { return ModifiersOf(static_cast<uint16_t>(SDL_GetModState())); }

// Returns -1 for 0 and for numbers above 5, which tells Post to drop the event. SDL button 3
// (right) becomes 1, and 4 becomes 3.
int32_t ButtonOf(uint8_t sdlButton)
{
    // SDL numbers left 1, middle 2, right 3; the engine left 0, right 1, middle 2.
    static constexpr int32_t buttons[] = {-1, 0, 2, 1, 3, 4};
    return sdlButton < 6 ? buttons[sdlButton] : -1;
}

} // namespace

void SdlGuiEvents::Post(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // A key event carries its own modifier state, so that is used here; the other events ask
        // SDL for the current one.
        GuiEvents::Post(GuiEvent::Key(event.type == SDL_KEYDOWN ? GuiEventType::KeyDown : GuiEventType::KeyUp,
                                      KeyCodeFromScancode(event.key.keysym.scancode),
                                      ModifiersOf(event.key.keysym.mod)));
        break;
    case SDL_TEXTINPUT:
    {
        const std::string_view text(event.text.text);
        const EventModifiers modifiers = CurrentModifiers();
        size_t i = 0;
        char32_t c = 0;
        // One text event can hold several characters, so the UTF-8 is decoded and posted code
        // point by code point.
        while (Unicode::NextCodePoint(text, i, c))
            GuiEvents::Post(GuiEvent::Character(c, modifiers));
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        const int32_t button = ButtonOf(event.button.button);
        if (button < 0)
            break;
        GuiEvent e = GuiEvent::Mouse(event.type == SDL_MOUSEBUTTONDOWN ? GuiEventType::MouseDown : GuiEventType::MouseUp,
                                     {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}, button);
        e.modifiers = CurrentModifiers();
        GuiEvents::Post(e);
        break;
    }
    case SDL_MOUSEMOTION:
    {
        GuiEvent e = GuiEvent::Mouse(GuiEventType::MouseMove,
                                     {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
        e.delta = {static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel)};
        e.modifiers = CurrentModifiers();
        GuiEvents::Post(e);
        break;
    }
    case SDL_MOUSEWHEEL:
    {
        // The pointer position is asked from SDL, since only the scroll amounts are read from the
        // wheel event.
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        GuiEvent e = GuiEvent::Mouse(GuiEventType::ScrollWheel, {static_cast<float>(x), static_cast<float>(y)});
        // SDL's positive y scrolls away from the user.
        e.delta = {static_cast<float>(event.wheel.x), -static_cast<float>(event.wheel.y)};
        e.modifiers = CurrentModifiers();
        GuiEvents::Post(e);
        break;
    }
    default: break;
    }
}

} // namespace km
