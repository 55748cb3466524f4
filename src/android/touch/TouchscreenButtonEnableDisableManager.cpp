#include "android/touch/TouchscreenButtonEnableDisableManager.h"

#include "android/canvas/CanvasDropdown.h"
#include "android/canvas/CanvasRect.h"
#include "android/canvas/CanvasToggle.h"
#include "android/layouts/TouchscreenLayoutsManager.h"
#include "android/touch/TouchscreenButton.h"
#include "android/touch/TouchscreenInputManagerBehaviour.h"

#include <algorithm>

namespace km {

namespace {

TouchscreenButtonEnableDisableManager* s_instance = nullptr;

template <typename List>
std::unique_ptr<TouchscreenButton> TakeOut(List& list, const TouchscreenButton* button)
{
    const auto found =
        std::find_if(list.begin(), list.end(), [button](const auto& held) { return held.get() == button; });
    if (found == list.end())
        return nullptr;
    std::unique_ptr<TouchscreenButton> taken = std::move(*found);
    list.erase(found);
    return taken;
}

} // namespace

TouchscreenButtonEnableDisableManager::TouchscreenButtonEnableDisableManager(TouchscreenInputManagerBehaviour& manager)
    : manager_(manager)
{
    s_instance = this;
    layoutLoaded_ = TouchscreenLayoutsManager::LayoutLoaded().Add(
        [this](const std::string& name) { TouchscreenLayoutsManager_LayoutLoaded(name); });
}

TouchscreenButtonEnableDisableManager::~TouchscreenButtonEnableDisableManager()
{
    // Members leave their drawers first: a drawer's rectangle owns theirs.
    for (const auto& button : allButtons_)
        button->ClearButtonsFromDrawer();
    if (s_instance == this)
        s_instance = nullptr;
}

TouchscreenButtonEnableDisableManager* TouchscreenButtonEnableDisableManager::Instance() { return s_instance; }

TouchscreenButton* TouchscreenButtonEnableDisableManager::AddButtonFromPool(const TouchscreenButtonConfiguration& record)
{
    std::unique_ptr<TouchscreenButton> button;
    if (!pool_.empty())
    {
        button = std::move(pool_.front());
        pool_.erase(pool_.begin());
        button->SetEnabled(true);
        button->rect->SetParent(manager_.buttonsParent, true);
    }
    else
        button = std::make_unique<TouchscreenButton>(manager_, *manager_.buttonsParent, record.name);
    allButtons_.push_back(std::move(button));
    // In the list before the record is applied: a drawer finds its members there.
    TouchscreenButton* added = allButtons_.back().get();
    added->ApplyConfiguration(record);
    return added;
}

// Takes a button out of its drawer and its own drawer's buttons out of it,
// lets go of the keys it holds and makes the touch manager forget it.
void TouchscreenButtonEnableDisableManager::Detach(TouchscreenButton* button)
{
    if (TouchscreenButton* drawer = button->Drawer())
        drawer->RemoveButtonFromDrawer(button);
    button->ClearButtonsFromDrawer();
    button->ReleaseHeldKeys();
    manager_.ForgetButton(button);
}

void TouchscreenButtonEnableDisableManager::ReturnButtonToPool(TouchscreenButton* button)
{
    if (!button)
        return;
    std::unique_ptr<TouchscreenButton> held = TakeOut(allButtons_, button);
    if (!held)
        return;
    Detach(button);
    button->rect->sprite.reset();
    button->knobRect->sprite.reset();
    button->SetEnabled(false);
    button->SetIsNewlyCreated(false);
    button->SetWasDragging(false);
    button->rect->SetParent(manager_.poolParent, true);
    pool_.push_back(std::move(held));
}

void TouchscreenButtonEnableDisableManager::ReturnAllButtonsToPool()
{
    for (const auto& button : allButtons_)
        button->ClearButtonsFromDrawer();
    while (!allButtons_.empty())
        ReturnButtonToPool(allButtons_.front().get());
}

void TouchscreenButtonEnableDisableManager::DeleteButton(TouchscreenButton* button)
{
    if (!button)
        return;
    Detach(button);
    // Destroyed as the holder goes out of scope.
    std::unique_ptr<TouchscreenButton> held = TakeOut(allButtons_, button);
    if (!held)
        held = TakeOut(pool_, button);
    UpdateEnableNewButtonDropdown();
}

std::vector<TouchscreenButton*> TouchscreenButtonEnableDisableManager::GetAllEnabledButtons() const
{
    std::vector<TouchscreenButton*> enabled;
    for (const auto& button : allButtons_)
        if (button->IsEnabled())
            enabled.push_back(button.get());
    return enabled;
}

TouchscreenButton* TouchscreenButtonEnableDisableManager::GetButtonBehaviour(const std::string& name) const
{
    for (const auto& button : allButtons_)
        if (button->Name() == name)
            return button.get();
    return nullptr;
}

bool TouchscreenButtonEnableDisableManager::IsPooled(const TouchscreenButton* button) const
{
    return std::any_of(pool_.begin(), pool_.end(), [button](const auto& held) { return held.get() == button; });
}

void TouchscreenButtonEnableDisableManager::SetButtonEnabled(TouchscreenButton* button, bool enabled)
{
    if (!button)
        return;
    button->SetEnabled(enabled);
    manager_.Layouts().SetButtonEnabled(button->Name(), enabled);
    UpdateEnableNewButtonDropdown();
}

void TouchscreenButtonEnableDisableManager::UpdateAllButtonsEnabledStatus()
{
    for (const auto& button : allButtons_)
        button->SetEnabled(button->GetCurrentConfiguration(nullptr).isEnabled);
    UpdateEnableNewButtonDropdown();
}

void TouchscreenButtonEnableDisableManager::UpdateEnableNewButtonDropdown()
{
    addListOptions_.assign(1, std::string());
    for (const auto& button : allButtons_)
        if (!button->IsEnabled())
            addListOptions_.push_back(button->Name());
    if (enableNewButtonDropdown)
    {
        enableNewButtonDropdown->ClearOptions();
        enableNewButtonDropdown->AddOptions(addListOptions_);
    }
}

void TouchscreenButtonEnableDisableManager::EnableNewButtonFromDropdown(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= addListOptions_.size())
        return;
    const std::string name = addListOptions_[static_cast<size_t>(index)];
    if (TouchscreenButton* button = GetButtonBehaviour(name))
        SetButtonEnabled(button, true);
}

void TouchscreenButtonEnableDisableManager::DisableCurrentlyEditingButton()
{
    TouchscreenButton* button = manager_.CurrentlyEditingButton();
    if (!button)
        return;
    SetButtonEnabled(button, false);
    manager_.EditTouchscreenButton(nullptr);
}

void TouchscreenButtonEnableDisableManager::ApplyJoystickModes()
{
    manager_.leftJoystick.isInMouseLookMode = !IsLeftJoystickEnabled;
    manager_.rightJoystick.isInMouseLookMode = !IsRightJoystickEnabled;
    if (leftJoystickToggle)
        leftJoystickToggle->SetIsOnWithoutNotify(IsLeftJoystickEnabled);
    if (rightJoystickToggle)
        rightJoystickToggle->SetIsOnWithoutNotify(IsRightJoystickEnabled);
}

void TouchscreenButtonEnableDisableManager::OnLeftJoystickToggleValueChanged(bool value)
{
    manager_.leftJoystick.isInMouseLookMode = !value;
    IsLeftJoystickEnabled = value;
}

void TouchscreenButtonEnableDisableManager::OnRightJoystickToggleValueChanged(bool value)
{
    manager_.rightJoystick.isInMouseLookMode = !value;
    IsRightJoystickEnabled = value;
}

void TouchscreenButtonEnableDisableManager::TouchscreenLayoutsManager_LayoutLoaded(const std::string&)
{
    UpdateEnableNewButtonDropdown();
    ApplyJoystickModes();
}

} // namespace km
