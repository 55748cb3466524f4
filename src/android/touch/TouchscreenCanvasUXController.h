#pragma once

namespace km {

class CanvasRect;
class TouchscreenInputManagerBehaviour;
struct TouchscreenLayoutsPanel;

// Re-lays the editor's panels after a change: the edited button's panel
// grows and shows the knob list and the stick sensitivities for a stick-like
// type; the layout settings panel grows and shows the look speed while one
// of the floating sticks looks; the hide command shows only for a selected
// button. A hidden group takes no presses and draws nothing.
class TouchscreenCanvasUXController
{
public:
    TouchscreenCanvasUXController(TouchscreenInputManagerBehaviour& manager, TouchscreenLayoutsPanel& panel);

    float selectedButtonAdvancedExpanded2Height = 490.0f;
    float selectedButtonAdvancedUnexpandedHeight = 329.0f;
    float configPanelExpandedHeight = 383.4f;
    float configPanelUnexpandedHeight = 334.3f;

    void UpdateUIUX();
    static void SetGroupEnabled(CanvasRect& group, bool enabled);

private:
    TouchscreenInputManagerBehaviour& manager_;
    TouchscreenLayoutsPanel& panel_;
};

} // namespace km
