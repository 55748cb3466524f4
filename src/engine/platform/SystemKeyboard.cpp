/*
 * Keeps the text of one hidden field in a single shared state and edits it from each frame's
 * input. Update reads the keys and typed text first, then takes them away from game code and the
 * interface, and only then changes the text and raises events. Handlers may call back into the
 * class, so visibility is checked again after the first event.
 */
#include "engine/platform/SystemKeyboard.h"

#include "engine/Unicode.h"
#include "engine/gui/GuiEvents.h"
#include "engine/input/Input.h"


namespace km {

namespace {

struct KeyboardState
{
    bool visible = false;
    std::string text;
    Event<const std::string&> changed;
    Event<const std::string&> submitted;
    Event<> ended;
};

KeyboardState& State()
{
    static KeyboardState state;
    return state;
}

// Key codes below the first mouse button; mouse buttons are never consumed or discarded here.
constexpr int32_t LastKeyboardKey = static_cast<int32_t>(KeyCode::Mouse0) - 1;

// The keyboard's events for the interface (keys and typed characters).
bool KeyboardEvent(const GuiEvent& event)
{
    return (event.type == GuiEventType::KeyDown || event.type == GuiEventType::KeyUp) &&
           static_cast<int32_t>(event.keyCode) <= LastKeyboardKey;
}

// Works on code points, so a character of several UTF-8 bytes is removed whole; an empty text
// stays empty.
void RemoveLastCharacter(std::string& text)
{
    std::u32string codes = Unicode::CodePoints(text);
    if (codes.empty())
        return;
    codes.pop_back();
    text = Unicode::FromCodePoints(codes);
}

} // namespace

void SystemKeyboard::Show(std::string text)
{
    KeyboardState& state = State();
    state.text = std::move(text);
    state.visible = true;
}

void SystemKeyboard::Hide() { State().visible = false; }

bool SystemKeyboard::visible() { return State().visible; }

const std::string& SystemKeyboard::text() { return State().text; }

void SystemKeyboard::SetText(std::string text) { State().text = std::move(text); }

Event<const std::string&>& SystemKeyboard::changed() { return State().changed; }
Event<const std::string&>& SystemKeyboard::submitted() { return State().submitted; }
Event<>& SystemKeyboard::ended() { return State().ended; }

void SystemKeyboard::Update()
{
    KeyboardState& state = State();
    if (!state.visible)
        return;
    // Everything is read before the consuming calls below.
    const bool backspace = Input::GetKeyDown(KeyCode::Backspace);
    const bool submit =
        Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) || Input::textSubmitted();
    const bool end = Input::GetKeyDown(KeyCode::Escape);
    const std::string typed = Input::inputString();
    // The keyboard is the field's while it is shown, as a focused text field's is.
    for (int32_t key = 1; key <= LastKeyboardKey; ++key)
        if (Input::GetKeyDown(static_cast<KeyCode>(key)))
            Input::ConsumeKey(static_cast<KeyCode>(key));
    Input::ConsumeInputString();
    GuiEvents::Discard(KeyboardEvent);

    std::string text = state.text;
    // Backspace goes before typing: "abc" with Backspace and "d" in one frame becomes "abd", with
    // one changed event.
    if (backspace)
        RemoveLastCharacter(text);
    size_t i = 0;
    char32_t code = 0;
    while (Unicode::NextCodePoint(typed, i, code))
        if (code >= 0x20 && code != 0x7F) // control characters are keys, not text
            Unicode::AppendCodePoint(text, code);
    if (text != state.text)
    {
        // Stored before the event, so a handler that asks for text() sees the new text.
        state.text = text;
        state.changed.Raise(state.text);
    }
    // A changed handler may have hidden the field, which drops both outcomes. Submit wins over end
    // and leaves the field shown.
    if (submit && state.visible)
        state.submitted.Raise(state.text);
    else if (end && state.visible)
    {
        // Hidden before the event, so a handler can show the field again.
        state.visible = false;
        state.ended.Raise();
    }
}

void SystemKeyboard::Reset()
{
    KeyboardState& state = State();
    state.visible = false;
    state.text.clear();
    state.changed.Clear();
    state.submitted.Clear();
    state.ended.Clear();
}

} // namespace km
