#pragma once

#include "android/canvas/CanvasPointer.h"
#include "engine/Event.h"

#include <string>
#include <vector>

namespace km {

class Canvas;
class CanvasRect;

// A list of options on a touch canvas showing the chosen one. A tap on its
// right half picks the next option, on its left half the one before
// (wrapping round), so one thumb walks through a long list.
class CanvasDropdown : public CanvasPointerHandler
{
public:
    CanvasDropdown(Canvas& canvas, CanvasRect& parent, std::string name);

    CanvasRect* rect = nullptr;
    CanvasRect* caption = nullptr;
    Event<int> onValueChanged;
    bool interactable = true;

    const std::vector<std::string>& options() const { return options_; }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& options);
    int value() const { return value_; }
    // Clamped to the options; raises the change only when the value differs.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    // The chosen option's text ("" without options).
    std::string Text() const;
    // The first option with this text, or -1.
    int IndexOf(const std::string& text) const;
    void OnPointerClick(const CanvasPointerEvent& event) override;

private:
    void RefreshShownValue();
    Canvas& canvas_;
    std::vector<std::string> options_;
    int value_ = 0;
};

} // namespace km
