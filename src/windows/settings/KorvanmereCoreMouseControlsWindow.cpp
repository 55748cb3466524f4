/*
 * Builds a popup of key binding rows, sliders, checkboxes and a text box whose values reach the
 * game by two separate ways. Bindings go through the controls configuration manager: a click
 * starts the key-waiting routine of KorvanmereControlsWindow, and its callbacks recolour the
 * buttons and forbid cancelling while a key is awaited. Options stay in their controls until the
 * saved-key-binds event runs OnUpdateValues, which compares them with the snapshot in `shown` and
 * writes the differences. ShowSettings therefore has to fill the controls and take that snapshot
 * in one go. The lifecycle methods do nothing until setup is complete.
 */
#include "windows/settings/KorvanmereCoreMouseControlsWindow.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "core/settings/SettingsText.h"
#include "player/InputManager.h"
#include "text/TextManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/Checkbox.h"
#include "ui/elements/HorizontalSlider.h"
#include "ui/elements/Outline.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/TextCursor.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"
#include "windows/settings/ControlsConfigManager.h"
#include "windows/settings/ControlsWindowParts.h"
#include "windows/settings/KorvanmereControlsWindow.h"

#include <algorithm>

namespace km {

namespace {

using Actions = KeyBindings::Actions;
using Parts = ControlsWindowParts;

constexpr Color mainPanelBackgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Color keybindButtonBackgroundColor{0.2f, 0.2f, 0.2f, 1.0f};
constexpr Color continueButtonBackgroundColor{0.5f, 0.0f, 0.0f, 1.0f};
// Choices pads its list to this length, so the slider has at least six positions even when the
// text list is short or absent.
constexpr int32_t smoothingChoiceCount = 6;
constexpr int32_t swingModeCount = 3;
// The typed threshold is clamped to these bounds before it is stored: "0" becomes 0.001 and "2.5"
// becomes 1.
constexpr float minAttackThreshold = 0.001f;
constexpr float maxAttackThreshold = 1.0f;

SettingsManager& Settings() { return KorvanmereCore::Settings(); }

std::string Caption(const std::string& key)
{
    return TextManager::Instance()->GetLocalizedText(key, TextCollections::TextSettings, false);
}

// The choices of a text list; missing entries read as their numbers, so
// that every index the setting can take has a choice.
std::vector<std::string> Choices(const std::string& key, int32_t count)
{
    std::vector<std::string> choices;
    // An absent list leaves the vector empty, so the loop below then supplies every choice.
    if (const TextManager::TextList list = TextManager::Instance()->GetLocalizedTextList(
            key, TextCollections::TextSettings, false))
        choices = *list;
    // Counting starts at the present size: four texts with a count of 6 gain "4" and "5", while a
    // list longer than the count is kept whole.
    for (auto i = static_cast<int32_t>(choices.size()); i < count; ++i)
        choices.push_back(std::to_string(i));
    return choices;
}

std::string ThresholdText(float threshold) { return SettingsText::FormatFloat(threshold); }

} // namespace

KorvanmereCoreMouseControlsWindow::KorvanmereCoreMouseControlsWindow(IUserInterfaceManager* manager,
                                                                     std::shared_ptr<IUserInterfaceWindow> previous)
    : KorvanmerePopupWindow(manager, std::move(previous))
{
}

KorvanmereCoreMouseControlsWindow::~KorvanmereCoreMouseControlsWindow() = default;

// Searches by the name each row's button was given in AddKeybindRow; an action without a row here,
// or a call before setup, gives nullptr.
Button* KorvanmereCoreMouseControlsWindow::KeybindButton(const std::string& action) const
{
    for (const auto& button : buttonGroup)
        if (button->Name() == action)
            return button.get();
    return nullptr;
}

// The action name does three jobs: it is the key of the caption, the name KeybindButton searches
// for, and the text from which the configuration manager finds the action.
std::shared_ptr<Button> KorvanmereCoreMouseControlsWindow::AddKeybindRow(const std::string& action, float x, float y)
{
    std::shared_ptr<Button> button = Parts::AddBindingRow(*mainPanel, Caption(action), action, x, y);
    Parts::SetBackground(*button, keybindButtonBackgroundColor, "advancedControlsKeybindBackgroundColor");
    // The handlers capture a plain pointer because a shared one, stored in the button's own event,
    // would keep the button alive for ever.
    Button* raw = button.get();
    button->OnMouseClick
        .Add([this, raw](BaseScreenComponent*, Vector2) {
            if (waitingForInput)
                return;
            Parts::PlayClick();
            // The routine runs on the input manager and not on this window, so it gets an
            // ElementRef, through which it can tell whether the button still exists.
            InputManager::Instance()->StartRoutine(KorvanmereControlsWindow::WaitForKeyPress(
                ElementRef<Button>(raw), [this] { CheckDuplicates(); },
                [this](bool waiting) { SetWaitingForInput(waiting); }));
        })
        .Release();
    button->OnRightMouseClick
        .Add([this, raw](BaseScreenComponent*, Vector2) {
            // A binding that is already empty has nothing to remove, so no question is asked.
            if (waitingForInput || ControlsConfigManager::IsUnbound(*raw))
                return;
            Parts::PlayClick();
            ControlsConfigManager::Instance()->PromptRemoveKeybindMessage(*raw, [this] { CheckDuplicates(); });
        })
        .Release();
    buttonGroup.push_back(button);
    return button;
}

void KorvanmereCoreMouseControlsWindow::Setup()
{
    // This connection is kept in a member, while those of the button handlers are released: the
    // event belongs to KeyBindings and not to an element of this window.
    savedKeyBinds = KeyBindings::OnSavedKeyBinds().Add([this] { OnUpdateValues(); });
    parentPanel->SetBackgroundColor(ScreenDimColor());
    mainPanel = Parts::AddMainPanel(*nativePanel);
    Parts::SetBackground(*mainPanel, mainPanelBackgroundColor, "advancedControlsMainPanelBackgroundColor");
    titleLabel = Parts::AddTitle(*mainPanel, Caption("configureAdvancedControls"));
    continueButton = Parts::AddContinueButton(*mainPanel, Caption("continueUpper"));
    Parts::SetBackground(*continueButton, continueButtonBackgroundColor,
                         "advancedControlsContinueButtonBackgroundColor");
    continueButton->OnMouseClick
        .Add([this](BaseScreenComponent*, Vector2) {
            if (waitingForInput)
                return;
            Parts::PlayClick();
            // Closing saves nothing by itself: key edits stay with the configuration manager, and
            // the options wait for the next save of the key bindings.
            CancelWindow();
        })
        .Release();

    const auto name = [](Actions action) { return std::string(KeyBindings::ActionName(action)); };
    // The rows stand in three columns, at x 20, 115 and 210, with 15 units between one row and the
    // next.
    AddKeybindRow(name(Actions::Escape), 20.0f, 15.0f);
    AddKeybindRow(name(Actions::AutoRun), 20.0f, 30.0f);
    AddKeybindRow(name(Actions::ToggleRun), 20.0f, 45.0f);
    AddKeybindRow(name(Actions::ToggleConsole), 115.0f, 15.0f);
    AddKeybindRow(name(Actions::PrintScreen), 115.0f, 30.0f);
    AddKeybindRow(name(Actions::QuickSave), 210.0f, 15.0f);
    AddKeybindRow(name(Actions::QuickLoad), 210.0f, 30.0f);

    const SettingsManager& settings = Settings();
    // The setting is a factor but the slider works with positions, so the factor is converted to
    // the index of a choice here and back to a factor in OnUpdateValues.
    mouseSmoothingSlider = Parts::AddSlider(
        *mainPanel, Caption("mouseLookSmoothing"), 150.0f, 70.0f,
        SettingsManager::GetMouseLookSmoothingStrength(settings.MouseLookSmoothingFactor()),
        Choices("mouseLookSmoothingStrengths", smoothingChoiceCount));
    mouseSensitivitySlider = Parts::AddSlider(*mainPanel, Caption("mouseLookSensitivity"), 20.0f, 70.0f, 0.1f,
                                              16.0f, settings.MouseLookSensitivity());
    weaponSwingModeSlider = Parts::AddSlider(*mainPanel, Caption("weaponSwingMode"), 150.0f, 90.0f,
                                             settings.WeaponSwingMode(), Choices("weaponSwingModes", swingModeCount));

    // The threshold: a title and, beneath it, a box of at most five characters.
    std::shared_ptr<Panel> thresholdPanel = KorvanmereUI::AddPanel(Rect(20.0f, 90.0f, 100.0f, 20.0f), mainPanel.get());
    std::shared_ptr<TextLabel> thresholdTitle = KorvanmereUI::AddTextLabel(
        KorvanmereUI::DefaultFont(), Vector2(0.0f, 0.0f), Caption("mouseWeaponAttackThreshold"),
        thresholdPanel.get());
    thresholdTitle->SetTextColor(KorvanmereUI::KorvanmereDefaultTextColor);
    thresholdTitle->SetShadowPosition(Vector2(0.0f, 0.0f));
    // The box starts empty and stays so until something is typed; ShowSettings puts the current
    // threshold in as default text instead.
    weaponAttackThresholdTextbox = KorvanmereUI::AddTextBox(Rect(0.0f, 10.0f, 30.0f, 6.0f), std::string(),
                                                            thresholdPanel.get(), 5);
    weaponAttackThresholdTextbox->SetHorizontalAlignment(HorizontalAlignment::Left);
    weaponAttackThresholdTextbox->SetFixedSize(true);
    weaponAttackThresholdTextbox->Cursor().SetEnabled(false);
    weaponAttackThresholdTextbox->SetDefaultTextColor(Color::white());
    weaponAttackThresholdTextbox->SetHasFocusOutlineColor(Color::white());
    weaponAttackThresholdTextbox->SetLostFocusOutlineColor(Color::white());
    weaponAttackThresholdTextbox->Outline().SetEnabled(true);
    weaponAttackThresholdTextbox->SetUseFocus(true);

    // The false given to these four checkboxes is only a starting state, replaced by ShowSettings
    // below.
    invertMouseVerticalCheckbox = Parts::AddOption(*mainPanel, 20.0f, 120.0f, Caption("invertLookY"), false);
    moveSpeedCheckbox = Parts::AddOption(*mainPanel, 20.0f, 130.0f, Caption("movementAcceleration"), false);
    bowDrawbackCheckbox = Parts::AddOption(*mainPanel, 150.0f, 120.0f, Caption("bowDrawback"), false);
    toggleSneakCheckbox = Parts::AddOption(*mainPanel, 150.0f, 130.0f, Caption("toggleSneak"), false);

    // This has to follow the creation of every option control, since it uses them all without a
    // null check and then takes the first snapshot.
    ShowSettings();
    UpdateKeybindButtons();
    CheckDuplicates();
}

// ---------------------------------------------------------------- options

void KorvanmereCoreMouseControlsWindow::ShowSettings()
{
    const SettingsManager& settings = Settings();
    mouseSensitivitySlider->SetValue(settings.MouseLookSensitivity());
    mouseSmoothingSlider->SetValue(SettingsManager::GetMouseLookSmoothingStrength(settings.MouseLookSmoothingFactor()));
    weaponSwingModeSlider->SetValue(settings.WeaponSwingMode());
    invertMouseVerticalCheckbox->SetIsChecked(settings.InvertMouseVertical());
    moveSpeedCheckbox->SetIsChecked(settings.MovementAcceleration());
    bowDrawbackCheckbox->SetIsChecked(settings.BowDrawback());
    toggleSneakCheckbox->SetIsChecked(settings.ToggleSneak());
    // The number goes into the default text and the text itself is emptied, so an empty text in
    // the snapshot means that no threshold has been typed.
    weaponAttackThresholdTextbox->SetText(std::string());
    weaponAttackThresholdTextbox->SetDefaultText(ThresholdText(settings.WeaponAttackThreshold()));
    // The snapshot is read back from the controls, not copied from the settings. If a slider
    // rounds a value or a smoothing factor falls between two choices, both sides of the later
    // comparison carry the same rounding, and an untouched control does not count as changed.
    shown = ReadControls();
}

KorvanmereCoreMouseControlsWindow::ShownOptions KorvanmereCoreMouseControlsWindow::ReadControls() const
{
    ShownOptions options;
    options.sensitivity = mouseSensitivitySlider->GetValue();
    // The two choice sliders are compared by position, the sensitivity by its value.
    options.smoothing = mouseSmoothingSlider->ScrollIndex();
    options.swingMode = weaponSwingModeSlider->ScrollIndex();
    options.invert = invertMouseVerticalCheckbox->IsChecked();
    options.acceleration = moveSpeedCheckbox->IsChecked();
    options.bowDrawback = bowDrawbackCheckbox->IsChecked();
    options.toggleSneak = toggleSneakCheckbox->IsChecked();
    options.threshold = weaponAttackThresholdTextbox->Text();
    return options;
}

void KorvanmereCoreMouseControlsWindow::OnUpdateValues()
{
    // The handler is connected in the first step of Setup, before the controls it reads exist.
    if (!IsSetup())
        return;
    SettingsManager& settings = Settings();
    const ShownOptions now = ReadControls();
    // Exact comparison of floats is enough here, since both numbers come from the same slider and
    // differ only if it moved.
    if (now.sensitivity != shown.sensitivity)
        settings.SetMouseLookSensitivity(now.sensitivity);
    if (now.smoothing != shown.smoothing)
        settings.SetMouseLookSmoothingFactor(SettingsManager::GetMouseLookSmoothingFactor(now.smoothing));
    if (now.acceleration != shown.acceleration)
        settings.SetMovementAcceleration(now.acceleration);
    if (now.invert != shown.invert)
        settings.SetInvertMouseVertical(now.invert);
    if (now.bowDrawback != shown.bowDrawback)
        settings.SetBowDrawback(now.bowDrawback);
    if (now.toggleSneak != shown.toggleSneak)
        settings.SetToggleSneak(now.toggleSneak);
    if (now.swingMode != shown.swingMode)
        settings.SetWeaponSwingMode(now.swingMode);
    if (now.threshold != shown.threshold)
    {
        // "." is the decimal point whatever the system's language; an empty
        // or unreadable text leaves the setting alone.
        try
        {
            const float threshold = SettingsText::ParseFloat(now.threshold);
            settings.SetWeaponAttackThreshold(std::clamp(threshold, minAttackThreshold, maxAttackThreshold));
        }
        catch (const SettingValueError&)
        {
        }
    }
    // The new snapshot keeps the next save from writing the same changes again. It also takes in a
    // text that could not be read, which is then not tried again until it is edited.
    shown = now;
    // The file is written on each run, even when no option differed.
    settings.SaveSettings();
    Parts::ApplyStartSettings();
}

// ---------------------------------------------------------------- bindings

void KorvanmereCoreMouseControlsWindow::UpdateKeybindButtons()
{
    ControlsConfigManager& manager = *ControlsConfigManager::Instance();
    for (const auto& button : buttonGroup)
    {
        // A button name that matches no action yields code 0 instead of a lookup.
        const std::optional<Actions> action = ControlsConfigManager::ActionOf(*button);
        const int32_t code =
            action ? manager.GetUnsavedBindingKeyCode(*action, ControlsConfigManager::UnaryBindings::Current) : 0;
        Parts::ShowKeyCode(*button, code, DefaultToolTip());
    }
}

void KorvanmereCoreMouseControlsWindow::CheckDuplicates()
{
    // The manager gets plain pointers for the length of the call; buttonGroup keeps the ownership.
    std::vector<Button*> buttons;
    for (const auto& button : buttonGroup)
        buttons.push_back(button.get());
    // Colours only: the keyboard controls window is the one that refuses to close.
    ControlsConfigManager::Instance()->CheckDuplicateKeyCodes(buttons);
}

void KorvanmereCoreMouseControlsWindow::SetWaitingForInput(bool value)
{
    // While a key is awaited the window must not be cancelled, or a press meant as a binding could
    // close it.
    waitingForInput = value;
    SetAllowCancel(!value);
}

void KorvanmereCoreMouseControlsWindow::OnPush()
{
    if (!IsSetup())
        return;
    // Options changed but not saved before the window was closed are replaced here by the stored
    // settings.
    ShowSettings();
    OnReturn();
}

void KorvanmereCoreMouseControlsWindow::OnReturn()
{
    if (!IsSetup())
        return;
    // The options are left alone, so edits not yet saved survive a message box that was open above
    // this window. Only the bindings are read again, because the remove question can have changed
    // one.
    UpdateKeybindButtons();
    CheckDuplicates();
}

} // namespace km
