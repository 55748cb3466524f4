#pragma once

#include "engine/audio/AudioClip.h"
#include "player/HotkeySequence.h"
#include "ui/elements/Panel.h"

#include <memory>
#include <string>

namespace km {

class TextLabel;

// The clickable panel of every screen. A click plays its ClickSound once
// through the UI root and posts its ClickMessage (a UI message) when it has
// one; a double click posts its DoubleClickMessage, and, as it always
// follows a click in the same update, it also sounds and posts the click's.
// The owner's own click handlers run after these. The button answers its
// Hotkey: the panel holding it offers each frame's key event to it, and a
// match is first given to the button's keyboard handlers; when none takes
// a key going down, it clicks the button. A matching key is consumed going
// down and going up. Its caption (Label) is centred on it in the UI root's
// text colours; the button updates and draws it itself (it is not among its
// children). Main thread only.
class Button : public Panel
{
public:
    Button();
    ~Button() override;

    TextLabel& Label() const { return *label; }
    const AudioClipPtr& ClickSound() const { return clickSound; }
    void SetClickSound(AudioClipPtr value) { clickSound = std::move(value); }
    // HotkeySequence::None (no key) until set.
    const HotkeySequence& Hotkey() const { return shortcutKey; }
    void SetHotkey(const HotkeySequence& value) { shortcutKey = value; }

    // Posted on a click and a double click when not empty.
    std::string ClickMessage;
    std::string DoubleClickMessage;
    // Marks the dialog's default button (dialogs read it).
    bool DefaultButton = false;

    // The panel, then the caption.
    void Update() override;
    void Draw() override;

    // The UI root's key event tested against the hotkey with the given
    // modifiers (going down when the event is a key-down, else going up);
    // true on a match, whoever took it.
    bool ProcessHotkeySequences(HotkeySequence::KeyModifiers keyModifiers);

protected:
    bool ProcessButtonHotkey(HotkeySequence::KeyModifiers keyModifiers) override
    {
        return ProcessHotkeySequences(keyModifiers);
    }

private:
    std::shared_ptr<TextLabel> label;
    AudioClipPtr clickSound;
    HotkeySequence shortcutKey = HotkeySequence::None;
};

} // namespace km
