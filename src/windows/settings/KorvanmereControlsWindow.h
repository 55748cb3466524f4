#pragma once

#include "engine/routine/Routine.h"
#include "ui/elements/ElementRef.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace km {

class Button;
class Panel;
class Texture2D;

// The classic controls screen: the picture "CNFG00I0.IMG" (with the patch
// "CNFG00I1.IMG" at (152, 100)) holding a binding button for each of 38
// actions in nine columns, the primary/secondary switch at the top right,
// and the bottom row: joystick controls, the mouse window's button (the
// built-in picture "advanced_controls_button"), restore defaults, continue.
// A click on a binding button waits for the next key, combination (one key
// held, another pressed) or mouse button and makes it the action's unsaved
// binding in the controls configuration manager; a right click offers to
// remove it. Keys bound twice colour their buttons (red within the shown
// set, blue across the two) and hold the window open. Closing applies and
// saves every unsaved edit: keys, then the joystick window's settings.
// The UI root keeps one instance (window type Controls). Positions are
// native units of the 320 x 200 picture. Main thread only.
class KorvanmereControlsWindow : public KorvanmerePopupWindow
{
public:
    static constexpr const char* textTable = "GameSettings";
    static constexpr const char* nativeTextureName = "CNFG00I0.IMG";
    static constexpr const char* mLookAltTextureName = "CNFG00I1.IMG";
    static constexpr const char* advancedControlsTextureName = "advanced_controls_button";
    static constexpr int32_t groupCount = 9;
    // Seconds of real time the key-waiting routine waits before looking, and after the first key.
    static constexpr float keyWaitSeconds = 0.05f;
    static constexpr float bindingButtonWidth = 47.0f;
    static constexpr float bindingButtonHeight = 7.0f;
    static constexpr float bindingButtonSpacing = 11.0f;

    // One column of binding buttons: the actions first to end - 1 and the first button's place.
    struct ButtonGroup
    {
        int32_t startPoint;
        int32_t endPoint;
        float left;
        float top;
    };
    static const std::array<ButtonGroup, groupCount>& ButtonGroups();

    KorvanmereControlsWindow(IUserInterfaceManager* uiManager, std::shared_ptr<IUserInterfaceWindow> previous = nullptr);
    ~KorvanmereControlsWindow() override;

    // A text of the "GameSettings" table.
    static std::string GetText(const std::string& key);

    // The key-waiting routine (run on the input manager): the button's label
    // empties; after 0.05 s the first key that goes down, then after 0.05 s
    // more either another key going down (the combination of the two) or a
    // key coming up (the first key alone). A click on the waiting button
    // cancels, a double click gives the action's default key; a cancel, no
    // key or a reserved key leaves the binding as it was. Otherwise the
    // current unsaved set binds the key and the button shows it. Either
    // way `checkDuplicates` runs at the end; `setWaitingForInput` hears
    // whether a key is awaited.
    static Routine WaitForKeyPress(ElementRef<Button> button, std::function<void()> checkDuplicates,
                                   std::function<void(bool)> setWaitingForInput);

    // --- state ---
    bool WaitingForInput() const { return waitingForInput; }
    // The nine groups of binding buttons in the order they were made; empty before setup.
    const std::vector<std::vector<std::shared_ptr<Button>>>& AllKeys() const { return allKeys; }
    // The binding button of the action; nullptr when it has none or before setup.
    Button* BindingButton(int32_t action) const;
    Button* JoystickButton() const { return joystickButton.get(); }
    Button* MouseButton() const { return mouseButton.get(); }
    Button* DefaultsButton() const { return defaultsButton.get(); }
    Button* ContinueButton() const { return continueButton.get(); }
    Button* CurrentBindingsButton() const { return currentBindingsButton.get(); }
    Panel* ControlsPanel() const { return controlsPanel.get(); }

    // --- actions of the window (the handlers call these) ---
    void UpdateKeybindButtons();
    void CheckDuplicates();
    void SetWaitingForInput(bool value);
    void ShowMultipleAssignmentsMessage();
    // The input manager's defaults, and both unsaved stores reloaded from them.
    void SetDefaults();

    void Update() override;
    void OnPop() override;
    void OnReturn() override;

protected:
    void Setup() override;

private:
    void SetupKeybindButtons(std::vector<std::shared_ptr<Button>>& buttonGroup, const ButtonGroup& group,
                             bool firstSetup);
    void UpdateCurrentBindingsText();
    void JoystickButton_OnMouseClick();
    void MouseButton_OnMouseClick();
    void DefaultsButton_OnMouseClick();
    void ContinueButton_OnMouseClick();
    void CurrentBindingsButton_OnMouseClick();
    void KeybindButton_OnMouseClick(Button& button);
    void KeybindButton_OnMouseRightClick(Button& button);

    std::shared_ptr<Texture2D> nativeTexture;
    std::shared_ptr<Texture2D> mLookAltTexture;
    std::shared_ptr<Panel> controlsPanel;
    std::shared_ptr<Panel> mLookAltPanel;
    std::vector<std::vector<std::shared_ptr<Button>>> allKeys;
    std::shared_ptr<Button> joystickButton;
    std::shared_ptr<Button> mouseButton;
    std::shared_ptr<Button> defaultsButton;
    std::shared_ptr<Button> continueButton;
    std::shared_ptr<Button> currentBindingsButton;
    bool waitingForInput = false;
    bool doUpdateKeybinds = true;
};

} // namespace km
