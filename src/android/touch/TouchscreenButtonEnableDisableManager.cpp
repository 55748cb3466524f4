/*
 * Owns the touch buttons, split between allButtons_ for those in the layout and pool_ for those
 * kept for reuse. Buttons in the layout are also indexed: byName_ finds them by name and joined_
 * records the order in which they joined, so both must follow every join, rename and departure.
 * Leaving the layout goes through Unindex and Detach before the button is parked or destroyed.
 * Changes to enabled states also refresh addListOptions_, the list of disabled buttons behind the
 * dropdown.
 */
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

// Points at the manager constructed last, and is null before the first one exists.
TouchscreenButtonEnableDisableManager* s_instance = nullptr;

// Hands ownership to the caller and closes the gap, keeping the order of the rest. Null means the
// list does not hold the button.
template <typename List>
std::unique_ptr<TouchscreenButton> TakeOut(List& list, const TouchscreenButton* button)
{
    const auto found =
        std::find_if(list.begin(), list.end(), [button](const auto& held) { return held.get() == button; });
    if (found == list.end())
        return nullptr;
    // Moved out before the erase, which would otherwise destroy the button.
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
    // Destroying an older manager must not clear the pointer to a newer one.
    if (s_instance == this)
        s_instance = nullptr;
}

TouchscreenButtonEnableDisableManager* TouchscreenButtonEnableDisableManager::Instance() { return s_instance; }

TouchscreenButton* TouchscreenButtonEnableDisableManager::AddButtonFromPool(const TouchscreenButtonConfiguration& record)
{
    std::unique_ptr<TouchscreenButton> button;
    if (!pool_.empty())
    {
        // The button pooled longest is reused first. It still carries its former name until the
        // record is applied.
        button = std::move(pool_.front());
        pool_.pop_front();
        button->SetEnabled(true);
        button->rect->SetParent(manager_.buttonsParent, true);
    }
    else
        button = std::make_unique<TouchscreenButton>(manager_, *manager_.buttonsParent, record.name);
    allButtons_.push_back(std::move(button));
    // In the list before the record is applied: a drawer finds its members there.
    TouchscreenButton* added = allButtons_.back().get();
    added->ApplyConfiguration(record);
    // Indexed only after the record is applied, so the entry goes under the name the button ends
    // up with. A rename reported before this point is ignored by OnButtonRenamed.
    Index(added);
    return added;
}

void TouchscreenButtonEnableDisableManager::Index(TouchscreenButton* button)
{
    byName_[button->Name()].push_back(button);
    // Join numbers only increase, so comparing two of them tells which button joined first, and
    // appending keeps each name's list in that order.
    joined_[button] = nextJoin_++;
}

void TouchscreenButtonEnableDisableManager::Unindex(TouchscreenButton* button)
{
    // A button that is not indexed, such as a pooled one, ends here, so repeated calls do no harm.
    if (!joined_.erase(button))
        return;
    // The lookup uses the current name, so the index must already reflect any rename.
    const auto named = byName_.find(button->Name());
    if (named == byName_.end())
        return;
    std::erase(named->second, button);
    if (named->second.empty())
        byName_.erase(named);
}

void TouchscreenButtonEnableDisableManager::OnButtonRenamed(TouchscreenButton& button, const std::string& oldName)
{
    if (!joined_.contains(&button))
        return; // not in the list (yet): indexed when it joins
    // The button already answers to its new name, so the old entry can be found only through
    // oldName.
    if (const auto named = byName_.find(oldName); named != byName_.end())
    {
        std::erase(named->second, &button);
        if (named->second.empty())
            byName_.erase(named);
    }
    auto& alike = byName_[button.Name()];
    alike.push_back(&button);
    // Restores join order after the append. If the button with join number 3 takes a name already
    // used by number 5, it must come first, because GetButtonBehaviour returns the front entry.
    std::sort(alike.begin(), alike.end(),
              [this](const TouchscreenButton* a, const TouchscreenButton* b) { return joined_.at(a) < joined_.at(b); });
}

std::vector<TouchscreenButton*> TouchscreenButtonEnableDisableManager::ButtonsNamed(
    const std::vector<std::string>& names) const
{
    std::vector<TouchscreenButton*> found;
    // Remembers the buttons already collected, so a name listed twice does not return its buttons
    // twice.
    std::unordered_map<const TouchscreenButton*, bool> taken;
    for (const std::string& name : names)
        if (const auto named = byName_.find(name); named != byName_.end())
            for (TouchscreenButton* button : named->second)
                if (taken.emplace(button, true).second)
                    found.push_back(button);
    // The result follows the order of joining, not the order of the names asked for.
    std::sort(found.begin(), found.end(),
              [this](const TouchscreenButton* a, const TouchscreenButton* b) { return joined_.at(a) < joined_.at(b); });
    return found;
}

// Takes a button out of its drawer and its own drawer's buttons out of it,
// lets go of the keys it holds and makes the touch manager forget it.
void TouchscreenButtonEnableDisableManager::Detach(TouchscreenButton* button)
{
    if (TouchscreenButton* drawer = button->Drawer())
        drawer->RemoveButtonFromDrawer(button);
    // Members go back to the buttons parent, so they do not follow this button into the pool or
    // into destruction.
    button->ClearButtonsFromDrawer();
    button->ReleaseHeldKeys();
    manager_.ForgetButton(button);
}

void TouchscreenButtonEnableDisableManager::ReturnButtonToPool(TouchscreenButton* button)
{
    if (!button)
        return;
    // Taken from the layout list only, so a button that is already pooled is left alone.
    std::unique_ptr<TouchscreenButton> held = TakeOut(allButtons_, button);
    if (!held)
        return;
    Park(std::move(held), pool_.size());
}

// Takes ownership, strips the button of its links and per-use state, and inserts it in the pool.
// The position must not exceed the pool's size.
void TouchscreenButtonEnableDisableManager::Park(std::unique_ptr<TouchscreenButton> held, size_t poolPosition)
{
    TouchscreenButton* button = held.get();
    // Comes first, while the button still has the name it is indexed under.
    Unindex(button);
    Detach(button);
    button->rect->sprite.reset();
    button->knobRect->sprite.reset();
    button->SetEnabled(false);
    button->SetIsNewlyCreated(false);
    button->SetWasDragging(false);
    button->rect->SetParent(manager_.poolParent, true);
    pool_.insert(pool_.begin() + static_cast<std::ptrdiff_t>(poolPosition), std::move(held));
}

void TouchscreenButtonEnableDisableManager::ReturnAllButtonsToPool()
{
    // Emptying all drawers up front means no button is still a member of another when the parking
    // starts.
    for (const auto& button : allButtons_)
        button->ClearButtonsFromDrawer();
    // Last first, each parked ahead of the ones parked just now: the pool
    // then holds them in the list's order, after the ones pooled before, and
    // no step searches or shifts the rest of the list.
    std::vector<std::unique_ptr<TouchscreenButton>> all = std::move(allButtons_);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
    allButtons_.clear();
    const size_t pooledBefore = pool_.size();
    // With P and Q pooled before and A, B, C in the list, C, B and A are each inserted at position
    // 2, which gives P, Q, A, B, C.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        Park(std::move(*it), pooledBefore);
}

void TouchscreenButtonEnableDisableManager::DeleteButton(TouchscreenButton* button)
{
    if (!button)
        return;
    // Both steps use the button, so they must run before it is taken out and destroyed. The
    // pointer is invalid for the caller afterwards.
    Unindex(button);
    Detach(button);
    // Destroyed as the holder goes out of scope.
    std::unique_ptr<TouchscreenButton> held = TakeOut(allButtons_, button);
    // Pooled buttons can be deleted as well.
    if (!held)
        held = TakeOut(pool_, button);
    // The button has already left the list here, so its name is not offered again.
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
    const auto named = byName_.find(name);
    // The front entry is the button that joined first among those sharing the name. Pooled buttons
    // are not indexed and so are not found.
    return named == byName_.end() || named->second.empty() ? nullptr : named->second.front();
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
    // The state is passed on to the layout as well as the button, and the dropdown is rebuilt last
    // because it reads the new state.
    manager_.Layouts().SetButtonEnabled(button->Name(), enabled);
    UpdateEnableNewButtonDropdown();
}

void TouchscreenButtonEnableDisableManager::UpdateAllButtonsEnabledStatus()
{
    for (const auto& button : allButtons_)
        button->SetEnabled(button->GetCurrentConfiguration(nullptr).isEnabled);
    // Once after the loop is enough, since the rebuild goes through all buttons.
    UpdateEnableNewButtonDropdown();
}

void TouchscreenButtonEnableDisableManager::UpdateEnableNewButtonDropdown()
{
    // Entry 0 is blank, so the disabled buttons start at index 1. The list is filled even without
    // a dropdown, because EnableNewButtonFromDropdown looks indices up here.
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
    // With two disabled buttons the valid indices are 0 to 2, and index 2 means the second of
    // them.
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
    // Ends the selection, so a disabled button does not remain the one being edited.
    manager_.EditTouchscreenButton(nullptr);
}

void TouchscreenButtonEnableDisableManager::ApplyJoystickModes()
{
    // A joystick that is switched off works in mouse look mode instead, so the two flags are
    // always opposites here.
    manager_.leftJoystick.isInMouseLookMode = !IsLeftJoystickEnabled;
    manager_.rightJoystick.isInMouseLookMode = !IsRightJoystickEnabled;
    // Set without notifying, so that showing the stored state does not call the change handlers
    // below.
    if (leftJoystickToggle)
        leftJoystickToggle->SetIsOnWithoutNotify(IsLeftJoystickEnabled);
    if (rightJoystickToggle)
        rightJoystickToggle->SetIsOnWithoutNotify(IsRightJoystickEnabled);
}

void TouchscreenButtonEnableDisableManager::OnLeftJoystickToggleValueChanged(bool value)
{
    // Keeps the joystick's mode and the stored flag in step; ApplyJoystickModes later reads the
    // flag.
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
    // A loaded layout can change which buttons are disabled, so the choices are rebuilt and the
    // joystick flags applied again.
    UpdateEnableNewButtonDropdown();
    ApplyJoystickModes();
}

} // namespace km
