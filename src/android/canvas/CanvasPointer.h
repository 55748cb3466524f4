#pragma once

#include "engine/math/Vector2.h"

#include <cstdint>

namespace km {

// One finger's press as the touch canvases report it. Positions are screen
// pixels, origin bottom-left.
struct CanvasPointerEvent
{
    int32_t pointerId = -1;
    Vector2 position;
    Vector2 pressPosition;
    // The movement since the last event of this press.
    Vector2 delta;
};

// Receives the presses that land on a rectangle: down, drag while held,
// up (also for a lost finger) and click (released over the same handler).
class CanvasPointerHandler
{
public:
    virtual ~CanvasPointerHandler() = default;
    virtual void OnPointerDown(const CanvasPointerEvent&) {}
    virtual void OnDrag(const CanvasPointerEvent&) {}
    virtual void OnPointerUp(const CanvasPointerEvent&) {}
    virtual void OnPointerClick(const CanvasPointerEvent&) {}
};

} // namespace km
