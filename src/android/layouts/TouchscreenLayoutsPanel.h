#pragma once

#include "android/canvas/CanvasButton.h"
#include "android/canvas/CanvasDropdown.h"
#include "android/canvas/CanvasSlider.h"
#include "android/canvas/CanvasTextField.h"
#include "android/canvas/CanvasToggle.h"
#include "android/touch/SliderTextDriver.h"

#include <memory>

namespace km {

class Canvas;
class CanvasRect;

// The layout editor's controls on the edit canvas: the layout settings
// panel (left) and the edited button's panel (in the middle, inside the
// options panel the touch manager shows while a button is selected). It
// only builds them; the layouts manager connects them.
struct TouchscreenLayoutsPanel
{
    // The controls' least opacity: below it they (the edit toggle too)
    // could no longer be found to turn it up again.
    static constexpr float MinimumOpacity = 0.15f;

    TouchscreenLayoutsPanel(Canvas& canvas, CanvasRect& editRoot, CanvasRect& selectedButtonOptions);

    // --- the layout settings panel ---
    CanvasRect* configPanel = nullptr;
    std::unique_ptr<CanvasDropdown> layoutsDropdown;
    std::unique_ptr<CanvasTextField> layoutNameField;
    std::unique_ptr<CanvasButton> deleteLayoutButton;
    std::unique_ptr<CanvasButton> importLayoutButton;
    std::unique_ptr<CanvasButton> exportLayoutButton;
    std::unique_ptr<CanvasButton> importButtonImageButton;
    std::unique_ptr<CanvasButton> resetTransformsButton;
    std::unique_ptr<CanvasButton> resetMappingsButton;
    std::unique_ptr<CanvasSlider> opacitySlider;
    std::unique_ptr<CanvasToggle> snapToggle;
    std::unique_ptr<CanvasToggle> tapsToggle;
    std::unique_ptr<CanvasToggle> leftJoystickToggle;
    std::unique_ptr<CanvasToggle> rightJoystickToggle;
    std::unique_ptr<CanvasDropdown> addButtonDropdown;
    std::unique_ptr<CanvasButton> createNewButtonButton;
    CanvasRect* touchSensitivityGroup = nullptr;
    std::unique_ptr<CanvasSlider> touchSensitivitySlider;

    // --- the edited button's panel ---
    CanvasRect* selectedButtonPanel = nullptr;
    std::unique_ptr<CanvasTextField> buttonNameField;
    std::unique_ptr<CanvasDropdown> actionDropdown;
    std::unique_ptr<CanvasDropdown> keyDropdown;
    std::unique_ptr<CanvasDropdown> typeDropdown;
    std::unique_ptr<CanvasDropdown> anchorDropdown;
    std::unique_ptr<CanvasDropdown> labelAnchorDropdown;
    std::unique_ptr<CanvasDropdown> faceDropdown;
    std::unique_ptr<CanvasButton> removeButton;
    std::unique_ptr<CanvasButton> deleteSelectedButton;
    std::unique_ptr<CanvasDropdown> knobDropdown;
    CanvasRect* horizontalSensitivityGroup = nullptr;
    CanvasRect* verticalSensitivityGroup = nullptr;
    std::unique_ptr<CanvasSlider> horizontalSensitivitySlider;
    std::unique_ptr<CanvasSlider> verticalSensitivitySlider;

    // The sliders' value captions, refreshed once a frame.
    SliderTextDriver captions[4];
    void UpdateCaptions();
    // Gives every picture-showing rectangle under `root` that has none the
    // built-in blank face (tinted by its colour), so that panels, buttons,
    // fills and check marks show.
    static void GiveBlankPictures(CanvasRect& root);
};

} // namespace km
