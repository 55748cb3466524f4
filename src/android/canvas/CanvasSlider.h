#pragma once

#include "android/canvas/CanvasPointer.h"
#include "engine/Event.h"

#include <string>

namespace km {

class Canvas;
class CanvasRect;

// A horizontal slider on a touch canvas: pressing or dragging along it sets
// its value between `minValue` and `maxValue`; its fill shows the fraction.
class CanvasSlider : public CanvasPointerHandler
{
public:
    CanvasSlider(Canvas& canvas, CanvasRect& parent, std::string name, float minValue, float maxValue);

    CanvasRect* rect = nullptr;
    CanvasRect* fill = nullptr;
    Event<float> onValueChanged;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool interactable = true;

    float value() const { return value_; }
    // Clamped to the range; raises the change only when the value differs.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    void OnPointerDown(const CanvasPointerEvent& event) override;
    void OnDrag(const CanvasPointerEvent& event) override;

private:
    void SetFromScreenX(float x);
    Canvas& canvas_;
    float value_ = 0.0f;
};

} // namespace km
