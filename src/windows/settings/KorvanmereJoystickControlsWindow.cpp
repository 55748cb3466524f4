/*
 * Edits controller bindings and options in two static stores and passes them to the input manager
 * and the settings when SaveSettings runs. ResetUnsavedSettings fills the stores; a window that is
 * set up loads its controls from them on push and return, and writes its options back on pop.
 * Bindings take a shorter way: the WaitForKeyPress coroutine puts an accepted key into the store
 * at once. CheckDuplicates then decides from the stored texts whether the window may be cancelled,
 * which the continue button and Update both consult. The two enable checkboxes act as soon as they
 * are toggled.
 */
#include "windows/settings/KorvanmereJoystickControlsWindow.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/routine/NextFrame.h"
#include "engine/routine/WaitForSecondsRealtime.h"
#include "player/InputManager.h"
#include "player/TouchscreenInputManager.h"
#include "text/TextManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/Checkbox.h"
#include "ui/elements/HorizontalSlider.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"
#include "windows/settings/ControlsConfigManager.h"
#include "windows/settings/ControlsWindowParts.h"
#include "windows/settings/KorvanmereControlsWindow.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

namespace km {

namespace {

using AxisActions = KeyBindings::AxisActions;
using JoystickUIActions = KeyBindings::JoystickUIActions;
using Parts = ControlsWindowParts;

constexpr Color mainPanelBackgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Color keybindButtonBackgroundColor{0.2f, 0.2f, 0.2f, 1.0f};
constexpr Color continueButtonBackgroundColor{0.5f, 0.0f, 0.0f, 1.0f};
constexpr Color duplicateColor{1.0f, 0.0f, 0.0f, 1.0f};

// These keys are shared by the code that loads, saves and shows the stores. A key spelled
// differently on one side would raise no error: StoredBool and StoredFloat would just return their
// fallback.
constexpr const char* enableControllerKey = "EnableController";
constexpr const char* lookSensitivityKey = "JoystickLookSensitivity";
constexpr const char* cursorSensitivityKey = "JoystickCursorSensitivity";
constexpr const char* movementThresholdKey = "JoystickMovementThreshold";
constexpr const char* deadzoneKey = "JoystickDeadzone";

// Ties the store key of an invert checkbox to the axis action whose inversion it holds.
struct Inversion
{
    const char* key;
    AxisActions action;
};
// The order is part of the contract: the two methods that copy between controls and stores address
// these entries by index 0 to 3, so reordering them would swap the checkboxes' meaning.
constexpr Inversion inversions[] = {
    {"InvertMovementHorizontal", AxisActions::MovementHorizontal},
    {"InvertMovementVertical", AxisActions::MovementVertical},
    {"InvertCameraHorizontal", AxisActions::CameraHorizontal},
    {"InvertCameraVertical", AxisActions::CameraVertical},
};

// Ties the name of a menu button, which is also its key in the binding store, to the input
// manager's action.
struct MenuAction
{
    const char* key;
    JoystickUIActions action;
};
constexpr MenuAction menuActions[] = {
    {KorvanmereJoystickControlsWindow::leftClickString, JoystickUIActions::LeftClick},
    {KorvanmereJoystickControlsWindow::middleClickString, JoystickUIActions::MiddleClick},
    {KorvanmereJoystickControlsWindow::rightClickString, JoystickUIActions::RightClick},
    {KorvanmereJoystickControlsWindow::backString, JoystickUIActions::Back},
};

// Returns nothing for an axis action's name, which is how SaveAllKeybindValues tells the two kinds
// of entry in the shared store apart.
std::optional<JoystickUIActions> MenuActionOf(const std::string& key)
{
    for (const MenuAction& entry : menuActions)
        if (key == entry.key)
            return entry.action;
    return std::nullopt;
}

InputManager& Input() { return *InputManager::Instance(); }
SettingsManager& Settings() { return KorvanmereCore::Settings(); }

// The fallback is returned when the key is missing and also when the stored value is of another
// type; nothing is converted or inserted.
bool StoredBool(const std::string& key, bool fallback)
{
    const auto& store = KorvanmereJoystickControlsWindow::UnsavedSettingsDict();
    const auto found = store.find(key);
    const bool* value = found == store.end() ? nullptr : std::get_if<bool>(&found->second);
    return value ? *value : fallback;
}

// As with StoredBool, only a value stored as a float counts; a bool under the same key gives the
// fallback.
float StoredFloat(const std::string& key, float fallback)
{
    const auto& store = KorvanmereJoystickControlsWindow::UnsavedSettingsDict();
    const auto found = store.find(key);
    const float* value = found == store.end() ? nullptr : std::get_if<float>(&found->second);
    return value ? *value : fallback;
}

// A missing entry and an unbound axis both read as an empty text.
std::string StoredText(const std::string& key)
{
    const auto& store = KorvanmereJoystickControlsWindow::UnsavedKeybindDict();
    const auto found = store.find(key);
    return found == store.end() ? std::string() : found->second;
}

bool IsAxisActionName(const std::string& name) { return KeyBindings::AxisActionFromName(name).has_value(); }

} // namespace

// The store is created at the first call and shared by all instances of the window, so edits
// outlive the window that made them. Callers get the store itself, not a copy.
std::map<std::string, std::string>& KorvanmereJoystickControlsWindow::UnsavedKeybindDict()
{
    static std::map<std::string, std::string> store;
    return store;
}

std::map<std::string, KorvanmereJoystickControlsWindow::SettingValue>&
KorvanmereJoystickControlsWindow::UnsavedSettingsDict()
{
    static std::map<std::string, SettingValue> store;
    return store;
}

// Empties the stores without refilling them. Until ResetUnsavedSettings runs, option lookups give
// their fallbacks and binding lookups an empty text.
void KorvanmereJoystickControlsWindow::ResetStatics()
{
    UnsavedKeybindDict().clear();
    UnsavedSettingsDict().clear();
}

KorvanmereJoystickControlsWindow::KorvanmereJoystickControlsWindow(IUserInterfaceManager* manager,
                                                                   std::shared_ptr<IUserInterfaceWindow> previous)
    : KorvanmerePopupWindow(manager, std::move(previous))
{
}

KorvanmereJoystickControlsWindow::~KorvanmereJoystickControlsWindow() = default;

std::string KorvanmereJoystickControlsWindow::GetText(const std::string& key)
{
    return TextManager::Instance()->GetText(textTable, key);
}

// ---------------------------------------------------------------- the stores

void KorvanmereJoystickControlsWindow::ResetUnsavedSettings()
{
    // Unsaved edits of the listed keys are overwritten with what the managers hold now. Menu
    // bindings are key codes and are turned into text, while axis bindings are text already, so
    // one map can hold both.
    InputManager& input = Input();
    auto& keys = UnsavedKeybindDict();
    for (const MenuAction& entry : menuActions)
        keys[entry.key] = KeyCodeTexts::GetKeyString(input.GetJoystickUIBinding(entry.action));
    // The cast relies on the axis actions being numbered without gaps from 0 to AxisActionCount -
    // 1.
    for (int32_t i = 0; i < KeyBindings::AxisActionCount; ++i)
    {
        const auto action = static_cast<AxisActions>(i);
        keys[std::string(KeyBindings::AxisActionName(action))] = input.GetAxisBinding(action);
    }
    const SettingsManager& settings = Settings();
    auto& values = UnsavedSettingsDict();
    // The type assigned here decides which reader finds the value later: StoredBool for this one
    // and the inversions, StoredFloat for the four numbers.
    values[enableControllerKey] = settings.EnableController();
    values[lookSensitivityKey] = settings.JoystickLookSensitivity();
    values[cursorSensitivityKey] = settings.JoystickCursorSensitivity();
    values[movementThresholdKey] = settings.JoystickMovementThreshold();
    values[deadzoneKey] = settings.JoystickDeadzone();
    for (const Inversion& inversion : inversions)
        values[inversion.key] = input.GetAxisActionInversion(inversion.action);
}

void KorvanmereJoystickControlsWindow::SaveSettings()
{
    SettingsManager& settings = Settings();
    InputManager& input = Input();
    // Each fallback is the present value, so a key missing from the store changes nothing: with a
    // deadzone of 0.2 and no stored entry, 0.2 is written back.
    settings.SetEnableController(StoredBool(enableControllerKey, settings.EnableController()));
    settings.SetJoystickLookSensitivity(StoredFloat(lookSensitivityKey, settings.JoystickLookSensitivity()));
    settings.SetJoystickCursorSensitivity(StoredFloat(cursorSensitivityKey, settings.JoystickCursorSensitivity()));
    settings.SetJoystickMovementThreshold(StoredFloat(movementThresholdKey, settings.JoystickMovementThreshold()));
    settings.SetJoystickDeadzone(StoredFloat(deadzoneKey, settings.JoystickDeadzone()));
    for (const Inversion& inversion : inversions)
        input.SetAxisActionInversion(inversion.action,
                                     StoredBool(inversion.key, input.GetAxisActionInversion(inversion.action)));
    // The file is written after all five setters, and the start settings are applied only when the
    // new values are in place.
    settings.SaveSettings();
    Parts::ApplyStartSettings();
    // The bindings have to reach the input manager before the key bindings are saved; in the other
    // order the save would run without these edits.
    SaveAllKeybindValues();
    Parts::SaveKeyBinds();
    // Reloading brings the stores in line with what the managers hold after the save.
    ResetUnsavedSettings();
}

void KorvanmereJoystickControlsWindow::SaveAllKeybindValues()
{
    InputManager& input = Input();
    // The map mixes menu and axis entries, so each key is tried first as a menu action and then as
    // an axis action; a key that is neither is passed over.
    for (const auto& [key, text] : UnsavedKeybindDict())
    {
        if (const std::optional<JoystickUIActions> menu = MenuActionOf(key))
        {
            const int32_t code = KeyCodeTexts::ParseKeyCodeString(text);
            // Unchanged bindings are skipped, which also limits the log to real changes.
            if (code == input.GetJoystickUIBinding(*menu))
                continue;
            input.SetJoystickUIBinding(code, *menu);
            Log::Message(fmt::format("Bound joystick {0} with Code {1}", key, KeyCodeTexts::GetKeyString(code)));
        }
        else if (const std::optional<AxisActions> axis = KeyBindings::AxisActionFromName(key))
        {
            // Axis names are compared as text, with no conversion to a key code.
            if (input.GetAxisBinding(*axis) == text)
                continue;
            input.SetAxisBinding(text, *axis);
            Log::Message(fmt::format("Bound AxisAction {0} with Code {1}", key, text));
        }
    }
}

// ---------------------------------------------------------------- setup

Button* KorvanmereJoystickControlsWindow::KeybindButton(const std::string& name) const
{
    // Buttons carry the action's name, so this finds menu and axis rows alike; before setup the
    // group is empty and the result is nullptr.
    for (const auto& button : buttonGroup)
        if (button->Name() == name)
            return button.get();
    return nullptr;
}

// `caption` is a key of the text table, while `action` names the button and serves as its key in
// the binding store. The flag is fixed per row and later decides which presses the waiting routine
// accepts.
std::shared_ptr<Button> KorvanmereJoystickControlsWindow::AddKeybindRow(const std::string& caption,
                                                                         const std::string& action, float x, float y,
                                                                         bool isAxisAction)
{
    std::shared_ptr<Button> button = Parts::AddBindingRow(*mainPanel, GetText(caption), action, x, y);
    Parts::SetBackground(*button, keybindButtonBackgroundColor, "joystickControlsKeybindBackgroundColor");
    Button* raw = button.get();
    button->OnMouseClick
        .Add([this, raw, isAxisAction](BaseScreenComponent*, Vector2) { KeybindButton_OnMouseClick(*raw, isAxisAction); })
        .Release();
    buttonGroup.push_back(button);
    // The first label comes from the store and not from the input manager, so an edit that is not
    // yet saved shows here too.
    SetupKeybindButton(*button, action);
    return button;
}

void KorvanmereJoystickControlsWindow::Setup()
{
    const SettingsManager& settings = Settings();
    InputManager& input = Input();
    parentPanel->SetBackgroundColor(ScreenDimColor());
    mainPanel = Parts::AddMainPanel(*nativePanel);
    Parts::SetBackground(*mainPanel, mainPanelBackgroundColor, "joystickControlsMainPanelBackgroundColor");
    titleLabel = Parts::AddTitle(*mainPanel, GetText("configureJoystickControls"));
    continueButton = Parts::AddContinueButton(*mainPanel, GetText("continue"));
    Parts::SetBackground(*continueButton, continueButtonBackgroundColor,
                         "joystickControlsContinueButtonBackgroundColor");
    continueButton->OnMouseClick
        .Add([this](BaseScreenComponent*, Vector2) {
            if (waitingForInput)
                return;
            Parts::PlayClick();
            // Once no key is awaited, cancelling is refused because of duplicate bindings, so the
            // click explains that instead of closing.
            if (AllowCancel())
                CancelWindow();
            else
                ShowMultipleAssignmentsMessage();
        })
        .Release();

    enableControllerCheckbox = Parts::AddOption(*mainPanel, 20.0f, 20.0f, GetText("enableController"),
                                                settings.EnableController());
    // The setting has to change at the moment of the toggle: Update copies it into the checkbox
    // every frame and would otherwise undo the click.
    enableControllerCheckbox->OnToggleState
        .Add([this] { Settings().SetEnableController(enableControllerCheckbox->IsChecked()); })
        .Release();
    enableOnScreenControlsCheckbox = Parts::AddOption(*mainPanel, 80.0f, 20.0f, GetText("enableOnScreenControls"),
                                                      TouchscreenInputManager::IsTouchscreenInputEnabled());
    // This option has no entry in the stores; it goes straight to the touchscreen input manager.
    enableOnScreenControlsCheckbox->OnToggleState
        .Add([this] {
            TouchscreenInputManager::SetIsTouchscreenInputEnabled(enableOnScreenControlsCheckbox->IsChecked());
        })
        .Release();

    const auto axis = [](AxisActions action) { return std::string(KeyBindings::AxisActionName(action)); };
    // The four axis rows pass true and take only input that has an axis name; the four menu rows
    // below pass false and take a key code.
    AddKeybindRow("movementH", axis(AxisActions::MovementHorizontal), 20.0f, 40.0f, true);
    invertMovementHorizontalCheckbox = Parts::AddOption(*mainPanel, 63.0f, 60.0f, GetText("invert"),
                                                        input.GetAxisActionInversion(AxisActions::MovementHorizontal));
    AddKeybindRow("movementV", axis(AxisActions::MovementVertical), 20.0f, 80.0f, true);
    invertMovementVerticalCheckbox = Parts::AddOption(*mainPanel, 63.0f, 100.0f, GetText("invert"),
                                                      input.GetAxisActionInversion(AxisActions::MovementVertical));
    AddKeybindRow("cameraH", axis(AxisActions::CameraHorizontal), 115.0f, 40.0f, true);
    invertLookHorizontalCheckbox = Parts::AddOption(*mainPanel, 158.0f, 60.0f, GetText("invert"),
                                                    input.GetAxisActionInversion(AxisActions::CameraHorizontal));
    AddKeybindRow("cameraV", axis(AxisActions::CameraVertical), 115.0f, 80.0f, true);
    invertLookVerticalCheckbox = Parts::AddOption(*mainPanel, 158.0f, 100.0f, GetText("invert"),
                                                  input.GetAxisActionInversion(AxisActions::CameraVertical));
    AddKeybindRow("leftClickString", leftClickString, 210.0f, 40.0f, false);
    AddKeybindRow("middleClickString", middleClickString, 210.0f, 60.0f, false);
    AddKeybindRow("rightClickString", rightClickString, 210.0f, 80.0f, false);
    AddKeybindRow("backString", backString, 210.0f, 100.0f, false);

    // The last three numbers of each slider are its lowest value, its highest value and its start.
    // Sensitivities begin at 0.1, so neither can be set to zero, and the deadzone ends at 0.9.
    joystickCameraSensitivitySlider = Parts::AddSlider(*mainPanel, GetText("lookSensitivity"), 15.0f, 120.0f, 0.1f,
                                                       4.0f, settings.JoystickLookSensitivity());
    joystickUIMouseSensitivitySlider = Parts::AddSlider(*mainPanel, GetText("uiMouseSensitivity"), 115.0f, 120.0f,
                                                        0.1f, 5.0f, settings.JoystickCursorSensitivity());
    joystickMovementThresholdSlider = Parts::AddSlider(*mainPanel, GetText("maximumMovementThreshold"), 215.0f,
                                                       120.0f, 0.0f, 1.0f, settings.JoystickMovementThreshold());
    joystickDeadzoneSlider = Parts::AddSlider(*mainPanel, GetText("deadzone"), 15.0f, 140.0f, 0.0f, 0.9f,
                                              settings.JoystickDeadzone());
    // This runs after the last row is added, because only buttons already in the group are
    // coloured.
    CheckDuplicates();
}

// ---------------------------------------------------------------- controls and stores

void KorvanmereJoystickControlsWindow::SetupKeybindButton(Button& button, const std::string& action)
{
    // An axis binding is stored as the text to show, whereas a menu binding is parsed back to its
    // key code so that the shared helper can set both label and tooltip.
    if (IsAxisActionName(action))
        button.Label().SetText(StoredText(action));
    else
        Parts::ShowKeyCode(button, KeyCodeTexts::ParseKeyCodeString(StoredText(action)), DefaultToolTip());
    // This wipes the duplicate colour, so a caller has to run CheckDuplicates afterwards to bring
    // it back.
    button.Label().SetTextColor(KorvanmereUI::KorvanmereDefaultTextColor);
}

void KorvanmereJoystickControlsWindow::UpdateControlsToUnsavedSettings()
{
    for (const auto& button : buttonGroup)
        SetupKeybindButton(*button, button->Name());
    // The fallbacks are fixed numbers, unlike those in SaveSettings, and lie within the sliders'
    // ranges: 1 for the sensitivities, 0 for threshold and deadzone.
    joystickCameraSensitivitySlider->SetValue(StoredFloat(lookSensitivityKey, 1.0f));
    joystickUIMouseSensitivitySlider->SetValue(StoredFloat(cursorSensitivityKey, 1.0f));
    joystickMovementThresholdSlider->SetValue(StoredFloat(movementThresholdKey, 0.0f));
    joystickDeadzoneSlider->SetValue(StoredFloat(deadzoneKey, 0.0f));
    enableControllerCheckbox->SetIsChecked(StoredBool(enableControllerKey, false));
    invertMovementHorizontalCheckbox->SetIsChecked(StoredBool(inversions[0].key, false));
    invertMovementVerticalCheckbox->SetIsChecked(StoredBool(inversions[1].key, false));
    invertLookHorizontalCheckbox->SetIsChecked(StoredBool(inversions[2].key, false));
    invertLookVerticalCheckbox->SetIsChecked(StoredBool(inversions[3].key, false));
}

void KorvanmereJoystickControlsWindow::UpdateUnsavedSettingsToControls()
{
    // Only options are copied. Bindings are missing here because the waiting routine has already
    // stored them.
    auto& values = UnsavedSettingsDict();
    values[lookSensitivityKey] = joystickCameraSensitivitySlider->GetValue();
    values[cursorSensitivityKey] = joystickUIMouseSensitivitySlider->GetValue();
    values[movementThresholdKey] = joystickMovementThresholdSlider->GetValue();
    values[deadzoneKey] = joystickDeadzoneSlider->GetValue();
    values[enableControllerKey] = enableControllerCheckbox->IsChecked();
    values[inversions[0].key] = invertMovementHorizontalCheckbox->IsChecked();
    values[inversions[1].key] = invertMovementVerticalCheckbox->IsChecked();
    values[inversions[2].key] = invertLookHorizontalCheckbox->IsChecked();
    values[inversions[3].key] = invertLookVerticalCheckbox->IsChecked();
}

void KorvanmereJoystickControlsWindow::CheckDuplicates()
{
    // An unbound axis (an empty name) is no duplicate of another unbound axis.
    std::vector<std::string> texts;
    for (const auto& [key, text] : UnsavedKeybindDict())
        if (!text.empty())
            texts.push_back(text);
    // Menu and axis texts are compared in one list, so a text counts as a duplicate wherever its
    // twin stands: of A, B and A, the set holds A alone.
    const std::set<std::string> duplicates = ControlsConfigManager::GetDuplicates(texts);
    // One duplicate is enough to hold the window open, and removing the last one releases it.
    SetAllowCancel(duplicates.empty());
    for (const auto& button : buttonGroup)
    {
        // A button with a tooltip is judged by its stored text, since its label need not show the
        // full name. An empty label matches nothing, because empty texts were left out of the
        // list.
        const std::string text =
            button->ToolTipText().empty() ? button->Label().Text() : StoredText(button->Name());
        button->Label().SetTextColor(duplicates.contains(text) ? duplicateColor
                                                               : KorvanmereUI::KorvanmereDefaultTextColor);
    }
}

void KorvanmereJoystickControlsWindow::SetWaitingForInput(bool value)
{
    // Ending the wait permits cancelling even if duplicates remain, so CheckDuplicates has to
    // follow to forbid it again.
    waitingForInput = value;
    SetAllowCancel(!value);
}

void KorvanmereJoystickControlsWindow::ShowMultipleAssignmentsMessage()
{
    Parts::ShowMultipleAssignmentsMessage(uiManager);
}

// ---------------------------------------------------------------- per frame and lifecycle

void KorvanmereJoystickControlsWindow::Update()
{
    KorvanmerePopupWindow::Update();
    if (!IsSetup())
        return;
    InputManager& input = Input();
    // While a key is awaited, cancelling is forbidden for another reason and the back button may
    // be the very press being bound, so no message appears then.
    if (!AllowCancel() && !waitingForInput && input.GetBackButtonDown())
        ShowMultipleAssignmentsMessage();
    // The setting is the master copy: the checkbox and the input manager follow it every frame,
    // also when it was changed outside this window.
    const bool enabled = Settings().EnableController();
    enableControllerCheckbox->SetIsChecked(enabled);
    input.SetEnableController(enabled);
}

// Opening the window needs the same reload as coming back to it, because the stores can have been
// reset in between.
void KorvanmereJoystickControlsWindow::OnPush() { OnReturn(); }

void KorvanmereJoystickControlsWindow::OnReturn()
{
    if (!IsSetup())
        return;
    // The controls come first: this step resets the label colours, and CheckDuplicates then marks
    // the duplicates and sets the permission to cancel.
    UpdateControlsToUnsavedSettings();
    CheckDuplicates();
}

void KorvanmereJoystickControlsWindow::OnPop()
{
    // Closing only moves the options into the stores, where they wait for SaveSettings; before
    // setup there are no controls to read.
    if (IsSetup())
        UpdateUnsavedSettingsToControls();
}

// ---------------------------------------------------------------- waiting for a key

void KorvanmereJoystickControlsWindow::KeybindButton_OnMouseClick(Button& button, bool isAxisAction)
{
    if (waitingForInput)
        return;
    Parts::PlayClick();
    // The routine belongs to the input manager and can outlast this window, hence the ElementRef
    // beside the plain window pointer.
    InputManager::Instance()->StartRoutine(WaitForKeyPress(ElementRef<Button>(&button), isAxisAction, this));
}

// Empties the label, looks for a key once per frame and then either stores the key or puts the old
// label back. The parameters are held by value in the coroutine, so they stay usable after each
// suspension, but `window` may be touched only after `buttonRef` has been found alive.
Routine KorvanmereJoystickControlsWindow::WaitForKeyPress(ElementRef<Button> buttonRef, bool isAxisAction,
                                                          KorvanmereJoystickControlsWindow* window)
{
    // The button lives in the window: while it stands, so does the window.
    Button* button = buttonRef.Get();
    if (!button)
        co_return;
    // This copy is needed to undo the emptied label when the key turns out to be reserved or has
    // no axis name.
    const std::string previousText = button->Label().Text();
    button->Label().SetText(std::string());
    // The pause lets the click that started the routine pass before any key is looked for. It
    // counts real time, so it does not depend on the speed of game time.
    co_await WaitForSecondsRealtime(KorvanmereControlsWindow::keyWaitSeconds);

    InputManager* input = InputManager::Instance();
    int32_t code = 0;
    while (true)
    {
        // Both waits, the pause above and the one per frame below, resume into this check before
        // the window or the button is used.
        if (!buttonRef)
            co_return;
        // A code of 0 means that no key went down in this frame, and the loop looks again in the
        // next one.
        code = isAxisAction ? input->GetAnyKeyDown(true) : input->GetAnyKeyDownIgnoreAxisBinds(true);
        if (code != 0)
            break;
        // The lock is set again on each pass without a key, so that a change made by other code
        // during the frame does not let the window close.
        window->SetAllowCancel(false);
        window->waitingForInput = true;
        co_await NextFrame();
    }
    window->waitingForInput = false;
    // This permission is provisional: each way out below ends in CheckDuplicates, which withdraws
    // it if two bindings share a text.
    window->SetAllowCancel(true);
    // The pointer is fetched again because the one from the start dates from before the
    // suspensions.
    button = buttonRef.Get();
    const std::vector<int32_t> reserved = input->ReservedKeys();
    // Reserved keys are refused for both kinds of action, and the store keeps its former entry.
    if (std::find(reserved.begin(), reserved.end(), code) != reserved.end())
    {
        button->Label().SetText(previousText);
        window->CheckDuplicates();
        co_return;
    }
    if (isAxisAction)
    {
        const std::string axisName(KeyCodeTexts::AxisKeyCodeToInputAxis(code));
        // A key that belongs to no axis leaves the binding as it was, so an axis action cannot end
        // up holding an ordinary button.
        if (axisName.empty())
            button->Label().SetText(previousText);
        else
        {
            button->Label().SetText(axisName);
            // Label and store have to change together before CheckDuplicates: it finds duplicates
            // in the store but may match a button by its label.
            UnsavedKeybindDict()[button->Name()] = axisName;
        }
        window->CheckDuplicates();
        co_return;
    }
    Parts::ShowKeyCodeText(*button, code);
    // The text form is stored because SaveAllKeybindValues parses it back to a code; the input
    // manager itself is not changed until then.
    UnsavedKeybindDict()[button->Name()] = KeyCodeTexts::GetKeyString(code);
    window->CheckDuplicates();
}

} // namespace km
