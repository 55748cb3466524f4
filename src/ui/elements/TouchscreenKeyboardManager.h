#pragma once

#include "engine/Connection.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace km {

class TextBox;

// Bridges the game's text boxes to the system's on-screen keyboard, on the
// UI root in the mobile profile. Every text box that is not read-only
// registers itself while it lives. A tap on a visible, writable box opens
// the keyboard's hidden field (SystemKeyboard) seeded with the box's text;
// each change of the field is typed into the box (so the box's own limits
// hold) and the field is reseeded from the box; the keyboard's submit key
// sets SubmittedInput, which every window and element that reacts to Enter
// reads as Enter, for exactly the next frame. While the manager exists the
// boxes take characters and Enter only from its field. The first manager
// stays; a second one logs an error and destroys itself. Main thread only.
class TouchscreenKeyboardManager : public Component
{
public:
    // A width of 0 counts as this many pixels in the hit test.
    static constexpr float ZeroWidthHitWidth = 1000.0f;

    // The manager, or nullptr while none exists.
    static TouchscreenKeyboardManager* Instance();

    // --- the register of text boxes ---
    // A box registered twice stays listed once.
    static void RegisterTextbox(TextBox* box);
    // Nothing for a box that is not registered; the keyboard closes when it
    // was editing the box.
    static void UnregisterTextbox(TextBox* box);
    static bool IsRegistered(const TextBox* box);
    // The registered boxes in registration order.
    static const std::vector<TextBox*>& RegisteredTextboxes();

    // True during the one frame after the keyboard submitted.
    static bool SubmittedInput();

    // --- the keyboard ---
    // Opens the keyboard for the box (windows may call it for their own box).
    void ToggleKeyboardOn(TextBox* box);
    void ToggleKeyboardOff();
    // The field is shown and a box is being edited.
    bool IsKeyboardActive() const;
    TextBox* CurrentTextbox() const { return currentTextbox; }
    // The box is enabled up to the top window's panel, which holds it.
    static bool IsTextboxVisible(TextBox* box);
    // The first registered box, visible and writable, whose screen
    // rectangle holds the point (pixels from the top-left); nullptr when none.
    static TextBox* TextboxAt(Vector2 point);

    // Forgets every box, the flag and the manager (used between tests).
    static void Reset();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnFieldChanged(const std::string& text);
    void OnFieldSubmitted();
    void OnFieldEnded();
    static Routine RaiseSubmittedInput();

    TextBox* currentTextbox = nullptr;
    Connection changed;
    Connection submitted;
    Connection ended;
};

} // namespace km
