/*
 * Keeps a flag and the active state of a check mark child equal, and raises the event from SetIsOn
 * only after both have changed.
 */
#include "android/canvas/CanvasToggle.h"

#include "android/canvas/CanvasRect.h"

namespace km {

CanvasToggle::CanvasToggle(CanvasRect& parent, std::string name, std::string caption)
{
    rect = parent.AddChild(std::move(name));
    rect->sizeDelta = {220, 36};
    rect->raycastTarget = true;
    rect->handler = this;
    rect->text = std::move(caption);
    checkmark = rect->AddChild("Checkmark");
    // Anchor and pivot share the middle of the right edge, so the mark stays flush right at any
    // width.
    checkmark->SetAnchorAndPivot({1, 0.5f});
    checkmark->sizeDelta = {28, 28};
    checkmark->showImage = true;
    checkmark->color = {0.3f, 0.9f, 0.4f, 1};
    checkmark->active = false;
}

void CanvasToggle::SetIsOnWithoutNotify(bool value)
{
    isOn_ = value;
    checkmark->active = value;
}

void CanvasToggle::SetIsOn(bool value)
{
    if (value == isOn_)
        return;
    SetIsOnWithoutNotify(value);
    onValueChanged.Raise(value);
}

void CanvasToggle::OnPointerClick(const CanvasPointerEvent&)
{
    if (interactable)
        SetIsOn(!isOn_);
}

} // namespace km
