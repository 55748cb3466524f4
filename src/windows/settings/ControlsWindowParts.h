#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace km {

class BaseScreenComponent;
class Button;
class Checkbox;
class HorizontalSlider;
class IUserInterfaceManager;
class KorvanmereMessageBox;
class Panel;
class TextLabel;
class ToolTip;

// The pieces the three controls windows share: the binding button's texts,
// the joystick and mouse windows' rows, sliders, check boxes and themable
// backgrounds, and the click sound. Positions and sizes are native units of
// the panel given. Main thread only.
struct ControlsWindowParts
{
    // The main panel of the joystick and mouse windows: 318 x 170, centred, outlined.
    static constexpr float mainPanelWidth = 318.0f;
    static constexpr float mainPanelHeight = 170.0f;

    // Plays the interface's button click; nothing without a UI root.
    static void PlayClick();

    // --- dialogs and saving ---
    // The box closes on either answer; Yes then runs `onYes`. Shows the box.
    static void ShowAndOnYes(KorvanmereMessageBox& box, std::function<void()> onYes);
    // The "multipleAssignments" message over the top window, closed by a click anywhere.
    static void ShowMultipleAssignmentsMessage(IUserInterfaceManager* uiManager);
    // The input manager writes the key-bindings file; a failure is logged.
    static void SaveKeyBinds();
    // The start-game behaviour applies the settings to the running game (nothing without one).
    static void ApplyStartSettings();

    // The text scale of a binding row's key (a binding button elsewhere: 1).
    static constexpr float rowKeyTextScale = 0.9f;

    // The button shows `code`: its short text in the default text colour,
    // the tooltip (`toolTip`) armed only while the text is cut to "...",
    // its tooltip text the whole text.
    static void ShowKeyCode(Button& button, int32_t code, ToolTip* toolTip);
    // The same without touching the colour or the tooltip element.
    static void ShowKeyCodeText(Button& button, int32_t code);
    // A button's label reads `text` at its button's scale, smaller where
    // that would run past the button (the keys "Page Down" and "Backspace").
    static void ShowButtonText(Button& button, const std::string& text);

    // A binding row at (x, y): an 85 x 15 panel with `caption` right-aligned
    // in its left 40 x 10 and the binding button (43 x 10, named `name`,
    // label at scale 0.9, no shadows) on its right. Returns the button.
    static std::shared_ptr<Button> AddBindingRow(Panel& panel, const std::string& caption, const std::string& name,
                                                 float x, float y);
    // A 70 x 45 panel at (x, y) with `title` centred at its top and a slider
    // 70 long at (0, 6) beneath (indicator at scale 0.9): tenths from `min`
    // to `max` at `start`, or the choices with `selected` chosen.
    static std::shared_ptr<HorizontalSlider> AddSlider(Panel& panel, const std::string& title, float x, float y,
                                                       float min, float max, float start);
    static std::shared_ptr<HorizontalSlider> AddSlider(Panel& panel, const std::string& title, float x, float y,
                                                       int32_t selected, std::vector<std::string> choices);
    static std::shared_ptr<Checkbox> AddOption(Panel& panel, float x, float y, const std::string& text,
                                               bool isChecked);
    // The replacement texture of that name when one is installed (its use
    // logged), else the colour.
    static void SetBackground(BaseScreenComponent& component, const Color& color, const std::string& textureName);
    // The title label at (4, 4), centred, without shadow.
    static std::shared_ptr<TextLabel> AddTitle(Panel& panel, const std::string& text);
    // The 80 x 10 button at the panel's bottom right.
    static std::shared_ptr<Button> AddContinueButton(Panel& panel, const std::string& text);
    // The main panel of the joystick and mouse windows, in `nativePanel`.
    static std::shared_ptr<Panel> AddMainPanel(Panel& nativePanel);
};

} // namespace km
