#pragma once

#include "android/canvas/CanvasPointer.h"
#include "engine/Event.h"

#include <string>

namespace km {

class CanvasRect;

// A push button on a touch canvas: a tap raises `onClick`.
class CanvasButton : public CanvasPointerHandler
{
public:
    CanvasButton(CanvasRect& parent, std::string name, std::string caption);

    CanvasRect* rect = nullptr;
    Event<> onClick;
    bool interactable = true;

    void OnPointerClick(const CanvasPointerEvent&) override;
};

} // namespace km
