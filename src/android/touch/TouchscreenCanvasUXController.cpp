/*
 * Derives the visibility and height of the editor's panels from the type list, the two joystick
 * switches and the button being edited. UpdateUIUX computes everything afresh and keeps no state,
 * so it can be called after any change, once the panel's controls exist.
 */
#include "android/touch/TouchscreenCanvasUXController.h"

#include "android/canvas/CanvasRect.h"
#include "android/layouts/TouchscreenLayoutsPanel.h"
#include "android/touch/TouchscreenButton.h"
#include "android/touch/TouchscreenInputManagerBehaviour.h"

namespace km {

TouchscreenCanvasUXController::TouchscreenCanvasUXController(TouchscreenInputManagerBehaviour& manager,
                                                             TouchscreenLayoutsPanel& panel)
    : manager_(manager), panel_(panel)
{
}

void TouchscreenCanvasUXController::SetGroupEnabled(CanvasRect& group, bool enabled)
{
    group.active = enabled;
    group.groupAlpha = enabled ? 1.0f : 0.0f;
}

void TouchscreenCanvasUXController::UpdateUIUX()
{
    const int type = panel_.typeDropdown->value();
    // Types 1 to 4 are the joysticks and pads; Button (0) and Drawer (5) have no knob or stick
    // sensitivity.
    const bool stickLike = type >= 1 && type <= 4;
    panel_.selectedButtonPanel->sizeDelta.y =
        stickLike ? selectedButtonAdvancedExpanded2Height : selectedButtonAdvancedUnexpandedHeight;
    panel_.knobDropdown->rect->active = stickLike;
    SetGroupEnabled(*panel_.horizontalSensitivityGroup, stickLike);
    SetGroupEnabled(*panel_.verticalSensitivityGroup, stickLike);

    // A switch that is off means that stick looks, so a single one off is enough to expand the
    // panel.
    const bool oneLooks = !panel_.leftJoystickToggle->isOn() || !panel_.rightJoystickToggle->isOn();
    panel_.configPanel->sizeDelta.y = oneLooks ? configPanelExpandedHeight : configPanelUnexpandedHeight;
    SetGroupEnabled(*panel_.touchSensitivityGroup, oneLooks);

    const TouchscreenButton* editing = manager_.CurrentlyEditingButton();
    // The edit-controls button can be neither hidden nor deleted here, as it is the way in and out
    // of the editor.
    panel_.removeButton->rect->active = editing && !editing->isToggleForEditOnScreenControls;
    panel_.deleteSelectedButton->rect->active = panel_.removeButton->rect->active;
}

} // namespace km
