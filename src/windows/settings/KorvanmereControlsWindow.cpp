/*
 * Runs the window that binds keys to actions, one button per action. Clicking a button starts
 * WaitForKeyPress, which puts the new key into the unsaved store of ControlsConfigManager; OnPop
 * later applies and saves that store. Two states steer the window: waitingForInput makes the click
 * handlers return early while a key is awaited, and the allow-cancel flag, set from the duplicate
 * check, decides whether the window may close. Whatever changes the displayed bindings must
 * therefore be followed by CheckDuplicates.
 */
#include "windows/settings/KorvanmereControlsWindow.h"

#include "engine/render/Texture2D.h"
#include "player/InputManager.h"
#include "text/TextManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/Outline.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/settings/ControlsConfigManager.h"
#include "windows/settings/ControlsWindowParts.h"
#include "windows/settings/KorvanmereJoystickControlsWindow.h"

#include <stdexcept>

namespace km {

namespace {

using UnaryBindings = ControlsConfigManager::UnaryBindings;

ControlsConfigManager& Manager() { return *ControlsConfigManager::Instance(); }

// Texts of the internal collection, such as the question in the defaults box. GetText below reads
// the window's own text table instead.
std::string InternalText(const std::string& key)
{
    return TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false);
}

} // namespace

// Each range is half open: {2, 8} covers actions 2 to 7, six buttons. The two floats are the left
// and top of the group's first button. The ranges join without gaps from 2 to 39, and their order
// here is also the order of the groups in allKeys.
const std::array<KorvanmereControlsWindow::ButtonGroup, KorvanmereControlsWindow::groupCount>&
KorvanmereControlsWindow::ButtonGroups()
{
    // Action numbers of the input manager's enumeration: movement, more
    // movement, modes, magic, weapon, status, activation, looking, the books and maps.
    static const std::array<ButtonGroup, groupCount> groups = {{
        {2, 8, 57.0f, 13.0f},
        {8, 14, 164.0f, 13.0f},
        {14, 20, 270.0f, 13.0f},
        {20, 24, 102.0f, 80.0f},
        {24, 27, 102.0f, 125.0f},
        {27, 30, 102.0f, 159.0f},
        {30, 32, 270.0f, 80.0f},
        {32, 36, 270.0f, 103.0f},
        {36, 40, 270.0f, 148.0f},
    }};
    return groups;
}

KorvanmereControlsWindow::KorvanmereControlsWindow(IUserInterfaceManager* manager,
                                                   std::shared_ptr<IUserInterfaceWindow> previous)
    : KorvanmerePopupWindow(manager, std::move(previous))
{
}

KorvanmereControlsWindow::~KorvanmereControlsWindow() = default;

std::string KorvanmereControlsWindow::GetText(const std::string& key)
{
    return TextManager::Instance()->GetText(textTable, key);
}

// Finds the group whose range holds the action, then counts from its start: action 26 falls in
// {24, 27}, so it is button 26 - 24 = 2 of group 4. Actions below 2 or from 40 on give nullptr.
// The loop runs over allKeys, so before set-up the answer is nullptr as well.
Button* KorvanmereControlsWindow::BindingButton(int32_t action) const
{
    const auto& groups = ButtonGroups();
    for (size_t g = 0; g < allKeys.size(); ++g)
        if (action >= groups[g].startPoint && action < groups[g].endPoint)
            return allKeys[g][static_cast<size_t>(action - groups[g].startPoint)].get();
    return nullptr;
}

// ---------------------------------------------------------------- setup

void KorvanmereControlsWindow::Setup()
{
    nativeTexture = KorvanmereUI::GetTextureFromImg(nativeTextureName);
    // The background is required, so set-up stops here, before any panel is added.
    if (!nativeTexture)
        throw std::runtime_error("KorvanmereControlsWindow: Could not load native texture.");
    mLookAltTexture = KorvanmereUI::GetTextureFromImg(mLookAltTextureName);

    parentPanel->SetBackgroundColor(ScreenDimColor());
    controlsPanel = KorvanmereUI::AddPanel(Rect(0.0f, 0.0f, nativePanel->Size().x, nativePanel->Size().y),
                                           nativePanel.get());
    controlsPanel->SetHorizontalAlignment(HorizontalAlignment::Center);
    controlsPanel->SetBackgroundTexture(nativeTexture);
    mLookAltPanel = KorvanmereUI::AddPanel(Rect(152.0f, 100.0f, 168.0f, 45.0f), controlsPanel.get());
    mLookAltPanel->SetBackgroundTexture(mLookAltTexture);

    joystickButton = KorvanmereUI::AddButton(Rect(0.0f, 190.0f, 80.0f, 10.0f), controlsPanel.get());
    joystickButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { JoystickButton_OnMouseClick(); })
        .Release();
    mouseButton = KorvanmereUI::AddButton(Rect(80.0f, 190.0f, 80.0f, 10.0f), controlsPanel.get());
    // The picture set below is optional; without it the button stays plain black.
    mouseButton->SetBackgroundColor(Color::black());
    if (std::shared_ptr<Texture2D> picture = KorvanmereUI::GetTextureFromResources(advancedControlsTextureName))
    {
        picture->SetFilterMode(FilterMode::Point);
        mouseButton->SetBackgroundTexture(std::move(picture));
    }
    mouseButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { MouseButton_OnMouseClick(); }).Release();
    defaultsButton = KorvanmereUI::AddButton(Rect(160.0f, 190.0f, 80.0f, 10.0f), controlsPanel.get());
    defaultsButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { DefaultsButton_OnMouseClick(); })
        .Release();
    continueButton = KorvanmereUI::AddButton(Rect(240.0f, 190.0f, 80.0f, 10.0f), controlsPanel.get());
    continueButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { ContinueButton_OnMouseClick(); })
        .Release();

    currentBindingsButton = KorvanmereUI::AddTextButton(Rect(268.0f, 0.0f, 50.0f, 8.0f), std::string(),
                                                        controlsPanel.get());
    currentBindingsButton->OnMouseClick
        .Add([this](BaseScreenComponent*, Vector2) { CurrentBindingsButton_OnMouseClick(); })
        .Release();
    UpdateCurrentBindingsText();

    // Both unsaved stores start from the bindings and settings in use.
    Manager().ResetUnsavedKeybinds();
    KorvanmereJoystickControlsWindow::ResetUnsavedSettings();

    // SetupKeybindButtons appends the groups it creates, and allKeys[g] must match
    // ButtonGroups()[g]. Groups left from before would shift that pairing.
    allKeys.clear();
    for (const ButtonGroup& group : ButtonGroups())
    {
        std::vector<std::shared_ptr<Button>> buttons;
        SetupKeybindButtons(buttons, group, true);
    }
    // Waits until all groups are in allKeys, because two buttons of different groups can share a
    // key.
    CheckDuplicates();
}

// Has two modes. With firstSetup it creates the group's buttons, fills buttonGroup and adds a copy
// of it to allKeys; otherwise buttonGroup is an existing element of allKeys and just its texts are
// renewed. Both modes end by showing the code from the unsaved store, so edits not yet saved are
// what the user sees.
void KorvanmereControlsWindow::SetupKeybindButtons(std::vector<std::shared_ptr<Button>>& buttonGroup,
                                                   const ButtonGroup& group, bool firstSetup)
{
    for (int32_t action = group.startPoint; action < group.endPoint; ++action)
    {
        const size_t index = static_cast<size_t>(action - group.startPoint);
        if (firstSetup)
        {
            // Buttons of a group are stacked downwards: in the group {20, 24} with top 80, action
            // 22 has index 2 and sits two spacings below 80.
            const float top = group.top + bindingButtonSpacing * static_cast<float>(index);
            std::shared_ptr<Button> button = KorvanmereUI::AddButton(
                Rect(group.left, top, bindingButtonWidth, bindingButtonHeight), controlsPanel.get());
            button->Label().SetShadowPosition(Vector2(0.0f, 0.0f));
            button->SetName(std::string(KeyBindings::ActionName(static_cast<KeyBindings::Actions>(action))));
            // The handlers are stored in the button itself, so a plain pointer is enough.
            // Capturing the shared_ptr would make the button own itself and keep it from being
            // freed.
            Button* raw = button.get();
            button->OnMouseClick.Add([this, raw](BaseScreenComponent*, Vector2) { KeybindButton_OnMouseClick(*raw); })
                .Release();
            button->OnRightMouseClick
                .Add([this, raw](BaseScreenComponent*, Vector2) { KeybindButton_OnMouseRightClick(*raw); })
                .Release();
            buttonGroup.push_back(std::move(button));
            // Copied on the last action of the range, when the vector is complete; an earlier copy
            // would lack the remaining buttons.
            if (action == group.endPoint - 1)
                allKeys.push_back(buttonGroup);
        }
        Button& button = *buttonGroup[index];
        const int32_t code = Manager().GetUnsavedBindingKeyCode(static_cast<KeyBindings::Actions>(action),
                                                                UnaryBindings::Current);
        ControlsWindowParts::ShowKeyCode(button, code, DefaultToolTip());
    }
}

void KorvanmereControlsWindow::UpdateCurrentBindingsText()
{
    if (currentBindingsButton)
        ControlsWindowParts::ShowButtonText(*currentBindingsButton,
                                            GetText(Manager().UsingPrimary() ? "primary" : "secondary"));
}

// Redraws the buttons after the unsaved store or the choice of primary or secondary bindings has
// changed. The duplicate check comes last, as it has to judge the codes now in force.
void KorvanmereControlsWindow::UpdateKeybindButtons()
{
    const auto& groups = ButtonGroups();
    for (size_t g = 0; g < allKeys.size(); ++g)
        SetupKeybindButtons(allKeys[g], groups[g], false);
    UpdateCurrentBindingsText();
    CheckDuplicates();
}

// Gathers the buttons of all groups into one list, so that a key used in two groups is found. The
// result becomes the allow-cancel flag: when it is false, Continue and the back button show the
// multiple assignments message instead of closing.
void KorvanmereControlsWindow::CheckDuplicates()
{
    std::vector<Button*> buttons;
    for (const auto& group : allKeys)
        for (const auto& button : group)
            buttons.push_back(button.get());
    SetAllowCancel(Manager().CheckDuplicateKeyCodes(buttons));
}

// Closing is blocked during the wait. Ending the wait allows it again whatever the bindings are,
// so CheckDuplicates has to run afterwards; WaitForKeyPress keeps to that order.
void KorvanmereControlsWindow::SetWaitingForInput(bool value)
{
    waitingForInput = value;
    SetAllowCancel(!value);
}

void KorvanmereControlsWindow::ShowMultipleAssignmentsMessage()
{
    // Makes OnReturn skip one redraw when the message closes.
    doUpdateKeybinds = false;
    ControlsWindowParts::ShowMultipleAssignmentsMessage(uiManager);
}

// The bindings in use are reset first, because the unsaved store is refilled from them; the other
// way round it would take up the old keys again. The buttons are then redrawn from that store.
// Closing is allowed at the end regardless of what the duplicate check inside UpdateKeybindButtons
// found.
void KorvanmereControlsWindow::SetDefaults()
{
    InputManager::Instance()->ResetDefaults(false);
    Manager().ResetUnsavedKeybinds();
    KorvanmereJoystickControlsWindow::ResetUnsavedSettings();
    UpdateKeybindButtons();
    SetAllowCancel(true);
}

// ---------------------------------------------------------------- per frame and lifecycle

void KorvanmereControlsWindow::Update()
{
    KorvanmerePopupWindow::Update();
    if (!IsSetup())
        return;
    // The flag is also off while a key is awaited, so waitingForInput is tested too; otherwise
    // pressing the back button during the wait would bring up the message.
    if (!AllowCancel() && !waitingForInput && InputManager::Instance()->GetBackButtonDown())
        ShowMultipleAssignmentsMessage();
}

// Coming back from another window redraws the buttons, since bindings may have changed there. The
// flag is set again on each return, so a skip asked for by ShowMultipleAssignmentsMessage lasts
// for one return.
void KorvanmereControlsWindow::OnReturn()
{
    if (doUpdateKeybinds && IsSetup())
        UpdateKeybindButtons();
    doUpdateKeybinds = true;
}

void KorvanmereControlsWindow::OnPop()
{
    // Before set-up the unsaved stores have not been filled by this window, so there is nothing to
    // apply.
    if (!IsSetup())
        return;
    ControlsConfigManager& manager = Manager();
    // The order matters: the unsaved bindings are applied, then saved, and the store is refilled
    // from the bindings in use last. Refilling it first would drop the user's edits.
    manager.SetAllKeyBindValues();
    ControlsWindowParts::SaveKeyBinds();
    manager.ResetUnsavedKeybinds();
    KorvanmereJoystickControlsWindow::SaveSettings();
}

// ---------------------------------------------------------------- handlers

void KorvanmereControlsWindow::JoystickButton_OnMouseClick()
{
    if (waitingForInput)
        return;
    ControlsWindowParts::PlayClick();
    // Opening is left to whoever handles the message; this window creates no joystick window
    // itself.
    KorvanmereUI::PostMessage("kmuiOpenJoystickControlsWindow");
}

void KorvanmereControlsWindow::MouseButton_OnMouseClick()
{
    if (waitingForInput)
        return;
    ControlsWindowParts::PlayClick();
    KorvanmereUI::PostMessage("kmuiOpenMouseControlsWindow");
}

void KorvanmereControlsWindow::DefaultsButton_OnMouseClick()
{
    if (waitingForInput)
        return;
    ControlsWindowParts::PlayClick();
    KorvanmereUI* root = KorvanmereUI::Current();
    if (!root)
        return;
    auto box = std::make_shared<KorvanmereMessageBox>(uiManager, CommonMessageBoxButtons::YesNo,
                                                      InternalText("confirmDefaultControls"),
                                                      root->UserInterfaceManager().TopWindowPtr());
    // On Yes the defaults are saved at once, without waiting for OnPop. Any other answer leaves
    // the bindings and the unsaved edits alone.
    ControlsWindowParts::ShowAndOnYes(*box, [this] {
        SetDefaults();
        ControlsWindowParts::SaveKeyBinds();
    });
}

void KorvanmereControlsWindow::ContinueButton_OnMouseClick()
{
    if (waitingForInput)
        return;
    ControlsWindowParts::PlayClick();
    // Closing this way does not discard the edits, whatever the method's name suggests: OnPop
    // applies and saves them.
    if (AllowCancel())
        CancelWindow();
    else
        ShowMultipleAssignmentsMessage();
}

void KorvanmereControlsWindow::CurrentBindingsButton_OnMouseClick()
{
    if (waitingForInput)
        return;
    ControlsWindowParts::PlayClick();
    ControlsConfigManager& manager = Manager();
    // Checked before the switch, while Current still means the set on display, so the user cannot
    // leave a set that holds duplicates.
    if (manager.InternalDuplicateKeyCodesExist(UnaryBindings::Current))
    {
        ShowMultipleAssignmentsMessage();
        return;
    }
    manager.SetUsingPrimary(!manager.UsingPrimary());
    // The buttons show the current set, so after the switch their codes, the caption and the
    // duplicate check all need renewing.
    UpdateKeybindButtons();
}

void KorvanmereControlsWindow::KeybindButton_OnMouseClick(Button& button)
{
    if (waitingForInput)
        return;
    ControlsWindowParts::PlayClick();
    // The routine runs on the input manager and spans several frames, so it gets an ElementRef
    // instead of a plain reference and ends if the button is gone. It tests the button before it
    // calls back into this window.
    InputManager::Instance()->StartRoutine(
        WaitForKeyPress(ElementRef<Button>(&button), [this] { CheckDuplicates(); },
                        [this](bool waiting) { SetWaitingForInput(waiting); }));
}

void KorvanmereControlsWindow::KeybindButton_OnMouseRightClick(Button& button)
{
    // An unbound button has no key to remove, so the prompt is skipped.
    if (waitingForInput || ControlsConfigManager::IsUnbound(button))
        return;
    ControlsWindowParts::PlayClick();
    // The check is handed over as a callback because removing a key can resolve a duplicate and
    // let the window close again.
    Manager().PromptRemoveKeybindMessage(button, [this] { CheckDuplicates(); });
}

} // namespace km
