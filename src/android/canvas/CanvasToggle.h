#pragma once

#include "android/canvas/CanvasPointer.h"
#include "engine/Event.h"

#include <string>

namespace km {

class CanvasRect;

// A switch on a touch canvas: a tap flips it. Its check mark shows whether it is on.
class CanvasToggle : public CanvasPointerHandler
{
public:
    CanvasToggle(CanvasRect& parent, std::string name, std::string caption);

    CanvasRect* rect = nullptr;
    CanvasRect* checkmark = nullptr;
    Event<bool> onValueChanged;
    bool interactable = true;

    bool isOn() const { return isOn_; }
    // Raises the change only when the value differs.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    void OnPointerClick(const CanvasPointerEvent&) override;

private:
    bool isOn_ = false;
};

} // namespace km
