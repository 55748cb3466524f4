/*
 * Keeps a text, its label and the system keyboard in step while the field has the focus.
 * Activation connects three keyboard events: typed text comes back through SetText, while
 * submitting and closing both end in EndEdit, which disconnects them. focused_ guards both ends,
 * so the events are connected once and each edit ends once.
 */
#include "android/canvas/CanvasTextField.h"

#include "android/canvas/CanvasRect.h"
#include "engine/platform/SystemKeyboard.h"

namespace km {

CanvasTextField::CanvasTextField(CanvasRect& parent, std::string name)
{
    rect = parent.AddChild(std::move(name));
    rect->sizeDelta = {220, 36};
    rect->raycastTarget = true;
    rect->showImage = true;
    rect->color = {0.95f, 0.95f, 0.95f, 1};
    rect->handler = this;
    textRect = rect->AddChild("Text");
    textRect->anchorMin = {0, 0};
    textRect->anchorMax = {1, 1};
    textRect->sizeDelta = {-12, 0};
    textRect->textColor = {0.1f, 0.1f, 0.1f, 1};
}

CanvasTextField::~CanvasTextField()
{
    if (focused_)
        SystemKeyboard::Hide();
}

void CanvasTextField::SetTextWithoutNotify(std::string text)
{
    text_ = std::move(text);
    textRect->text = text_;
    // Text set by code during an edit must reach the keyboard too, or the next key press would
    // bring back the old text.
    if (focused_)
        SystemKeyboard::SetText(text_);
}

void CanvasTextField::SetText(std::string text)
{
    if (text == text_)
        return;
    SetTextWithoutNotify(std::move(text));
    onValueChanged.Raise(text_);
}

void CanvasTextField::ActivateInputField()
{
    if (focused_)
        return;
    focused_ = true;
    changed_ = SystemKeyboard::changed().Add([this](const std::string& typed) { SetText(typed); });
    submitted_ = SystemKeyboard::submitted().Add([this](const std::string&) { EndEdit(true); });
    ended_ = SystemKeyboard::ended().Add([this] { EndEdit(false); });
    SystemKeyboard::Show(text_);
}

void CanvasTextField::DeactivateInputField()
{
    if (!focused_)
        return;
    SystemKeyboard::Hide();
    EndEdit(false);
}

void CanvasTextField::EndEdit(bool submitted)
{
    if (!focused_)
        return;
    // Cleared before hiding: should Hide raise the ended event at once, the nested call returns at
    // the guard and onEndEdit is not raised twice.
    focused_ = false;
    SystemKeyboard::Hide();
    changed_.Disconnect();
    submitted_.Disconnect();
    ended_.Disconnect();
    if (submitted)
        onSubmit.Raise(text_);
    onEndEdit.Raise(text_);
}

void CanvasTextField::OnPointerClick(const CanvasPointerEvent&)
{
    if (interactable)
        ActivateInputField();
}

} // namespace km
