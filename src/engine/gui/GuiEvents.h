#pragma once

#include "engine/gui/GuiEvent.h"

#include <functional>
#include <vector>

namespace km {

// The input events waiting for the next drawing pass. The platform backend
// posts what the window reports; headless tests post events themselves.
// Main thread only.
class GuiEvents
{
public:
    static void Post(const GuiEvent& event);
    // Frame loop use: the events posted since the last call, in order.
    static std::vector<GuiEvent> Take();
    // Drops the waiting events that something else took (a focused text field).
    static void Discard(const std::function<bool(const GuiEvent&)>& taken);
    // Drops what waits (used between tests).
    static void Reset();
};

} // namespace km
