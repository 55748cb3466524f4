#pragma once

#include "engine/routine/Routine.h"
#include "ui/elements/ElementRef.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace km {

class Button;
class Checkbox;
class HorizontalSlider;
class Panel;
class TextLabel;

// The game-controller settings: whether a controller is used and whether
// the on-screen touch controls show (both act at once), the look and cursor
// sensitivities, the movement threshold and the dead zone, the controller
// axes that move the player and turn the camera (each invertible), and the
// keys or controller buttons that act as the left, middle and right clicks
// and the back control in menus. Edits wait in two stores shared by every
// instance until the keyboard controls window closes and calls
// SaveSettings. Opened from the keyboard controls window; the UI root keeps
// one instance (window type JoystickControls). Main thread only.
class KorvanmereJoystickControlsWindow : public KorvanmerePopupWindow
{
public:
    static constexpr const char* textTable = "GameSettings";
    static constexpr const char* rightClickString = "Right-Click";
    static constexpr const char* middleClickString = "Middle-Click";
    static constexpr const char* leftClickString = "Left-Click";
    static constexpr const char* backString = "Back";

    using SettingValue = std::variant<bool, float>;
    // Menu actions to key texts, and axis actions ("MovementHorizontal" ...)
    // to input-axis names ("Axis1" to "Axis16", empty for none).
    static std::map<std::string, std::string>& UnsavedKeybindDict();
    // "EnableController" and the four inversions (bool); the sensitivities,
    // the threshold and the dead zone (float).
    static std::map<std::string, SettingValue>& UnsavedSettingsDict();

    KorvanmereJoystickControlsWindow(IUserInterfaceManager* uiManager,
                                     std::shared_ptr<IUserInterfaceWindow> previous = nullptr);
    ~KorvanmereJoystickControlsWindow() override;

    // Both stores from the input manager's bindings and the settings.
    static void ResetUnsavedSettings();
    // The stored settings and inversions, the settings file, the start
    // settings applied, the stored bindings, the key-bindings file, then
    // the stores afresh.
    static void SaveSettings();
    // The stored menu and axis bindings that differ from the input manager's.
    static void SaveAllKeybindValues();
    static std::string GetText(const std::string& key);
    // Forgets the stores (used between tests).
    static void ResetStatics();

    // --- elements (nullptr before setup) ---
    Button* KeybindButton(const std::string& name) const;
    Checkbox* EnableControllerCheckbox() const { return enableControllerCheckbox.get(); }
    Checkbox* EnableOnScreenControlsCheckbox() const { return enableOnScreenControlsCheckbox.get(); }
    HorizontalSlider* CameraSensitivitySlider() const { return joystickCameraSensitivitySlider.get(); }
    HorizontalSlider* DeadzoneSlider() const { return joystickDeadzoneSlider.get(); }
    Button* ContinueButton() const { return continueButton.get(); }
    bool WaitingForInput() const { return waitingForInput; }

    void UpdateControlsToUnsavedSettings();
    void UpdateUnsavedSettingsToControls();
    void CheckDuplicates();
    void SetWaitingForInput(bool value);
    void ShowMultipleAssignmentsMessage();

    void Update() override;
    void OnPush() override;
    void OnPop() override;
    void OnReturn() override;

protected:
    void Setup() override;

private:
    // Waits for the first key going down; an axis action takes only a controller axis.
    static Routine WaitForKeyPress(ElementRef<Button> button, bool isAxisAction,
                                   KorvanmereJoystickControlsWindow* window);
    std::shared_ptr<Button> AddKeybindRow(const std::string& caption, const std::string& action, float x, float y,
                                          bool isAxisAction);
    void SetupKeybindButton(Button& button, const std::string& action);
    void KeybindButton_OnMouseClick(Button& button, bool isAxisAction);

    std::shared_ptr<Panel> mainPanel;
    std::shared_ptr<TextLabel> titleLabel;
    std::vector<std::shared_ptr<Button>> buttonGroup;
    std::shared_ptr<Button> continueButton;
    std::shared_ptr<HorizontalSlider> joystickCameraSensitivitySlider;
    std::shared_ptr<HorizontalSlider> joystickUIMouseSensitivitySlider;
    std::shared_ptr<HorizontalSlider> joystickMovementThresholdSlider;
    std::shared_ptr<HorizontalSlider> joystickDeadzoneSlider;
    std::shared_ptr<Checkbox> enableControllerCheckbox;
    std::shared_ptr<Checkbox> enableOnScreenControlsCheckbox;
    std::shared_ptr<Checkbox> invertMovementHorizontalCheckbox;
    std::shared_ptr<Checkbox> invertMovementVerticalCheckbox;
    std::shared_ptr<Checkbox> invertLookHorizontalCheckbox;
    std::shared_ptr<Checkbox> invertLookVerticalCheckbox;
    bool waitingForInput = false;
};

} // namespace km
