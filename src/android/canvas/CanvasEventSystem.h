#pragma once

#include "android/canvas/Canvas.h"
#include "android/canvas/CanvasPointer.h"

#include <span>
#include <vector>

namespace km {

// Turns this frame's touches (Input) into pointer events of the touch
// canvases, per finger: a finger that begins on a raycast target presses
// the handler found from it upwards; moving drags that handler; lifting (or
// a cancelled or vanished finger) releases it, and a release over the same
// handler also clicks. Canvases are searched topmost first. Main thread only.
class CanvasEventSystem
{
public:
    // `canvases`: topmost first; disabled ones take nothing.
    void Process(std::span<Canvas* const> canvases);
    // Releases every press (the controls were switched off, say).
    void ReleaseAll();
    // Forgets a handler that is going away, without events.
    void Forget(const CanvasPointerHandler* handler);
    // The fingers currently pressing something.
    size_t PressCount() const { return presses_.size(); }

private:
    struct Press
    {
        int32_t fingerId = -1;
        CanvasPointerHandler* handler = nullptr;
        CanvasPointerEvent event;
        bool seen = false;
    };
    static CanvasPointerHandler* HandlerAt(std::span<Canvas* const> canvases, Vector2 point);

    std::vector<Press> presses_;
    std::vector<Press> ended_;
};

} // namespace km
