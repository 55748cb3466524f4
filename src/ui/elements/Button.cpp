/*
 * Mouse clicks and hotkey presses meet in OnMouseClick, so the handler the constructor adds there
 * gives both the same sound and message. The hotkey path gets there through TriggerMouseClick, and
 * only when no keyboard handler is attached. The caption is driven by hand after the panel in both
 * Update and Draw, which puts its text over the background.
 */
#include "ui/elements/Button.h"

#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"

namespace km {

Button::Button() : label(std::make_shared<TextLabel>())
{
    // Without a parent the caption would be laid out against the screen instead of this button.
    SetParentOf(*label, this);
    label->SetHorizontalAlignment(HorizontalAlignment::Center);
    label->SetVerticalAlignment(VerticalAlignment::Middle);
    label->SetTextColor(KorvanmereUI::KorvanmereDefaultTextColor);
    label->SetShadowColor(KorvanmereUI::KorvanmereDefaultShadowColor);
    label->SetShadowPosition(KorvanmereUI::KorvanmereDefaultShadowPos);

    // The button's own handlers come first: the sound and the messages
    // happen before its owner hears of the click.
    OnMouseClick
        .Add([this](BaseScreenComponent*, Vector2) {
            if (clickSound)
                if (KorvanmereUI* root = KorvanmereUI::Current())
                    root->PlayOneShot(clickSound);
            // Read at click time, so a message changed after construction takes effect.
            if (!ClickMessage.empty())
                KorvanmereUI::PostMessage(ClickMessage);
        })
        .Release();
    OnMouseDoubleClick
        .Add([this](BaseScreenComponent*, Vector2) {
            if (!DoubleClickMessage.empty())
                KorvanmereUI::PostMessage(DoubleClickMessage);
        })
        .Release();
}

Button::~Button() = default;

void Button::Update()
{
    if (!Enabled())
        return;
    Panel::Update();
    label->Update();
}

void Button::Draw()
{
    if (!Enabled())
        return;
    Panel::Draw();
    label->Draw();
}

bool Button::ProcessHotkeySequences(HotkeySequence::KeyModifiers keyModifiers)
{
    const KorvanmereUI* root = KorvanmereUI::Current();
    if (!root || shortcutKey == HotkeySequence::None)
        return false;
    const GuiEvent& keyEvent = root->KeyEvent();
    const bool down = keyEvent.type == GuiEventType::KeyDown;
    // Any event type other than KeyDown is tested as a release.
    if (!(down ? shortcutKey.IsDownWith(keyModifiers) : shortcutKey.IsUpWith(keyModifiers)))
        return false;
    // KeyboardEvent must stay first: it also has to run for releases. Its handler may destroy the
    // button, so no member is touched once it returns true.
    if (!KeyboardEvent(keyEvent) && down)
        TriggerMouseClick();
    return true;
}

} // namespace km
