/*
 * Builds a captioned rectangle under a parent and turns clicks on it into an onClick event.
 */
#include "android/canvas/CanvasButton.h"

#include "android/canvas/CanvasRect.h"

namespace km {

CanvasButton::CanvasButton(CanvasRect& parent, std::string name, std::string caption)
{
    rect = parent.AddChild(std::move(name));
    rect->sizeDelta = {220, 36};
    rect->raycastTarget = true;
    rect->showImage = true;
    rect->color = {0.3f, 0.3f, 0.35f, 1};
    // The rectangle keeps this pointer, so the button must stay in place while presses can reach
    // it.
    rect->handler = this;
    rect->text = std::move(caption);
}

void CanvasButton::OnPointerClick(const CanvasPointerEvent&)
{
    // A disabled button still receives the press; only the event is withheld.
    if (interactable)
        onClick.Raise();
}

} // namespace km
