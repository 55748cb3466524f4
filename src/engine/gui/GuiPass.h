#pragma once

namespace km {

// The frame loop's drawing pass: each runnable component's
// OnDrawGui(event) for each input event posted since the last frame
// (GuiEvents), then for a layout event and a repaint event. In the repaint
// the components run from the highest GUI depth to the lowest (as each set
// it in the layout), so that lower depths end on top. Dear ImGui windows
// built meanwhile are drawn over everything at the end.
class GuiPass
{
public:
    static void Run();
    // Forgets the components' depths (used between tests).
    static void Reset();
};

} // namespace km
