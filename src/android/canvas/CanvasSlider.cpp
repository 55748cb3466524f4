/*
 * Builds a slider from two rectangles and turns a pointer's screen x into a value. Presses and
 * drags both pass through SetFromScreenX to SetValue, which leaves storing, clamping and the fill
 * to SetValueWithoutNotify. The event is raised last, so its listeners find the new value already
 * in place.
 */
#include "android/canvas/CanvasSlider.h"

#include "android/canvas/Canvas.h"
#include "android/canvas/CanvasRect.h"

#include <algorithm>

namespace km {

CanvasSlider::CanvasSlider(Canvas& canvas, CanvasRect& parent, std::string name, float minimum, float maximum)
    : minValue(minimum), maxValue(maximum), canvas_(canvas)
{
    rect = parent.AddChild(std::move(name));
    rect->sizeDelta = {220, 28};
    rect->raycastTarget = true;
    rect->showImage = true;
    rect->color = {0.2f, 0.2f, 0.2f, 0.8f};
    rect->handler = this;
    fill = rect->AddChild("Fill");
    // Pinned to the left edge with no size of its own, so anchorMax.x alone makes the width a
    // fraction of the slider.
    fill->anchorMin = {0, 0};
    fill->anchorMax = {0, 1};
    fill->pivot = {0, 0.5f};
    fill->sizeDelta = {0, 0};
    fill->showImage = true;
    fill->color = {0.4f, 0.6f, 1, 1};
    value_ = minValue;
}

void CanvasSlider::SetValueWithoutNotify(float value)
{
    // std::clamp needs its bounds in order, so a backwards range works too: from 10 to 0, value 4
    // fills (4 - 10) / -10 = 0.6.
    value_ = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    const float span = maxValue - minValue;
    fill->anchorMax.x = span != 0.0f ? (value_ - minValue) / span : 0.0f;
}

void CanvasSlider::SetValue(float value)
{
    const float before = value_;
    SetValueWithoutNotify(value);
    if (value_ != before)
        onValueChanged.Raise(value_);
}

void CanvasSlider::SetFromScreenX(float x)
{
    if (!interactable)
        return;
    const Rect r = canvas_.ScreenRect(*rect);
    const float t = r.width > 0 ? std::clamp((x - r.x) / r.width, 0.0f, 1.0f) : 0.0f;
    SetValue(minValue + t * (maxValue - minValue));
}

void CanvasSlider::OnPointerDown(const CanvasPointerEvent& event) { SetFromScreenX(event.position.x); }
void CanvasSlider::OnDrag(const CanvasPointerEvent& event) { SetFromScreenX(event.position.x); }

} // namespace km
