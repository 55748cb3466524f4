#pragma once

#include "engine/Connection.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace km {

class Button;
class Checkbox;
class HorizontalSlider;
class Panel;
class TextBox;
class TextLabel;

// The advanced controls: the seven actions the classic controls picture
// has no place for (pause, console, screenshot, quick save and load,
// auto-run, run toggle), bound as edits of the controls configuration
// manager's current set, and the mouse-look and weapon options
// (sensitivity, smoothing, vertical inversion, movement acceleration, swing
// mode, bow draw-back, sneak toggle, attack threshold). Every push shows
// the settings as they are; the options are written, with the settings
// file, on the next save of the key bindings, and only those changed here
// since they were shown: a setting changed elsewhere, or a smoothing factor
// the choices do not list, is kept. Duplicate keys only colour the buttons
// here. The UI root keeps one instance (window type CoreMouseControls).
// Main thread only.
class KorvanmereCoreMouseControlsWindow : public KorvanmerePopupWindow
{
public:
    KorvanmereCoreMouseControlsWindow(IUserInterfaceManager* uiManager,
                                      std::shared_ptr<IUserInterfaceWindow> previous = nullptr);
    ~KorvanmereCoreMouseControlsWindow() override;

    // --- elements (nullptr before setup) ---
    // The binding button of an action (its enumeration name).
    Button* KeybindButton(const std::string& action) const;
    const std::vector<std::shared_ptr<Button>>& ButtonGroup() const { return buttonGroup; }
    HorizontalSlider* MouseSensitivitySlider() const { return mouseSensitivitySlider.get(); }
    HorizontalSlider* MouseSmoothingSlider() const { return mouseSmoothingSlider.get(); }
    HorizontalSlider* WeaponSwingModeSlider() const { return weaponSwingModeSlider.get(); }
    Checkbox* InvertMouseVerticalCheckbox() const { return invertMouseVerticalCheckbox.get(); }
    Checkbox* MoveSpeedCheckbox() const { return moveSpeedCheckbox.get(); }
    Checkbox* BowDrawbackCheckbox() const { return bowDrawbackCheckbox.get(); }
    Checkbox* ToggleSneakCheckbox() const { return toggleSneakCheckbox.get(); }
    TextBox* WeaponAttackThresholdTextbox() const { return weaponAttackThresholdTextbox.get(); }
    Button* ContinueButton() const { return continueButton.get(); }
    bool WaitingForInput() const { return waitingForInput; }

    void UpdateKeybindButtons();
    void CheckDuplicates();
    void SetWaitingForInput(bool value);
    // On every save of the key bindings: the options changed here into the
    // settings, the settings file, the start settings applied.
    void OnUpdateValues();

    void OnPush() override;
    void OnReturn() override;

protected:
    void Setup() override;

private:
    // The options as they were last shown or written.
    struct ShownOptions
    {
        float sensitivity = 0.0f;
        int32_t smoothing = 0;
        int32_t swingMode = 0;
        bool invert = false;
        bool acceleration = false;
        bool bowDrawback = false;
        bool toggleSneak = false;
        std::string threshold;
    };

    std::shared_ptr<Button> AddKeybindRow(const std::string& action, float x, float y);
    // The controls from the settings; they become what was shown.
    void ShowSettings();
    ShownOptions ReadControls() const;

    std::shared_ptr<Panel> mainPanel;
    std::shared_ptr<TextLabel> titleLabel;
    std::vector<std::shared_ptr<Button>> buttonGroup;
    std::shared_ptr<HorizontalSlider> mouseSensitivitySlider;
    std::shared_ptr<Checkbox> moveSpeedCheckbox;
    std::shared_ptr<Checkbox> invertMouseVerticalCheckbox;
    std::shared_ptr<HorizontalSlider> mouseSmoothingSlider;
    std::shared_ptr<HorizontalSlider> weaponSwingModeSlider;
    std::shared_ptr<Checkbox> bowDrawbackCheckbox;
    std::shared_ptr<Checkbox> toggleSneakCheckbox;
    std::shared_ptr<TextBox> weaponAttackThresholdTextbox;
    std::shared_ptr<Button> continueButton;
    bool waitingForInput = false;
    ShownOptions shown;
    Connection savedKeyBinds;
};

} // namespace km
