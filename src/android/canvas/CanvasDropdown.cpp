/*
 * Shows one option of a list and steps through the list by taps. Changes of options or value end
 * in RefreshShownValue, which copies the chosen text to the caption. value_ stays a valid index,
 * or 0 for an empty list, and Text relies on that. Only SetValue raises onValueChanged, and taps
 * go through it.
 */
#include "android/canvas/CanvasDropdown.h"

#include "android/canvas/Canvas.h"
#include "android/canvas/CanvasRect.h"

#include <algorithm>

namespace km {

CanvasDropdown::CanvasDropdown(Canvas& canvas, CanvasRect& parent, std::string name) : canvas_(canvas)
{
    rect = parent.AddChild(std::move(name));
    rect->sizeDelta = {220, 36};
    rect->raycastTarget = true;
    rect->showImage = true;
    rect->color = {0.15f, 0.15f, 0.15f, 0.9f};
    rect->handler = this;
    caption = rect->AddChild("Label");
    caption->anchorMin = {0, 0};
    caption->anchorMax = {1, 1};
    // Stretched over the parent less 16 units of width: 220 - 16 = 204.
    caption->sizeDelta = {-16, 0};
}

void CanvasDropdown::ClearOptions()
{
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void CanvasDropdown::AddOptions(const std::vector<std::string>& options)
{
    // value_ is kept, so after ClearOptions the first added option shows, without an event.
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshShownValue();
}

void CanvasDropdown::SetValueWithoutNotify(int value)
{
    value_ = options_.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
    RefreshShownValue();
}

void CanvasDropdown::SetValue(int value)
{
    const int before = value_;
    SetValueWithoutNotify(value);
    // Compared after clamping: with three options at index 2, SetValue(9) stays at 2 and raises
    // nothing.
    if (value_ != before)
        onValueChanged.Raise(value_);
}

std::string CanvasDropdown::Text() const
{
    return options_.empty() ? std::string() : options_[static_cast<size_t>(value_)];
}

int CanvasDropdown::IndexOf(const std::string& text) const
{
    const auto found = std::find(options_.begin(), options_.end(), text);
    return found == options_.end() ? -1 : static_cast<int>(found - options_.begin());
}

void CanvasDropdown::OnPointerClick(const CanvasPointerEvent& event)
{
    if (!interactable || options_.size() < 2)
        return;
    const Rect r = canvas_.ScreenRect(*rect);
    const int count = static_cast<int>(options_.size());
    // Adding count - 1 steps back without a negative remainder: of 5 options, 0 goes to (0 + 4) %
    // 5 = 4.
    const int step = event.position.x >= r.x + r.width * 0.5f ? 1 : count - 1;
    SetValue((value_ + step) % count);
}

void CanvasDropdown::RefreshShownValue() { caption->text = Text(); }

} // namespace km
