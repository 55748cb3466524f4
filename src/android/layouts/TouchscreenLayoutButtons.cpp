// The editor's button operations: creating, deleting and renaming buttons of the current layout.
#include "android/layouts/TouchscreenLayoutsManager.h"
#include "android/layouts/TouchscreenLayoutsPanel.h"
#include "android/touch/TouchscreenButton.h"
#include "android/touch/TouchscreenButtonEnableDisableManager.h"
#include "android/touch/TouchscreenInputManagerBehaviour.h"

#include <algorithm>

namespace km {

// One record feeds the pooled button, the layout's list and the file. It is listed before the
// write, so the new button is already saved when the editor opens on it.
void TouchscreenLayoutsManager::CreateNewButtonInLayout()
{
    if (!currentlyLoadedLayout_)
        return;
    TouchscreenButtonConfiguration record(GetNextButtonName(), {70, -100}, {70, 70});
    record.SetLayoutParentName(currentlyLoadedLayout_->name);
    TouchscreenButton* button = manager_.ButtonPool().AddButtonFromPool(record);
    currentlyLoadedLayout_->buttons.push_back(record);
    WriteCurrentLayoutToPath();
    manager_.EditTouchscreenButton(button);
    button->ApplyConfiguration(record);
    button->SetIsNewlyCreated(true);
    manager_.ButtonPool().UpdateEnableNewButtonDropdown();
}

void TouchscreenLayoutsManager::DeleteCurrentlySelectedButtonFromLayout()
{
    TouchscreenButton* button = manager_.CurrentlyEditingButton();
    if (!button || !currentlyLoadedLayout_)
        return;
    // Copied before the button goes back to the pool, since the records are matched by this name
    // afterwards.
    const std::string name = button->Name();
    // Editing ends first, so the editor does not hold on to a button that the pool may hand out
    // again.
    manager_.EditTouchscreenButton(nullptr);
    manager_.ButtonPool().ReturnButtonToPool(button);
    auto& records = currentlyLoadedLayout_->buttons;
    records.erase(std::remove_if(records.begin(), records.end(), [&name](const auto& r) { return r.name == name; }),
                  records.end());
    WriteCurrentLayoutToPath();
    // Follows the write, so that a reload from disk no longer finds the button.
    LoadLayoutByName(layoutNameField_);
}

// A refused name puts the old one back in the field. An accepted one changes the button, its
// record and the drawers listing it before the layout is written.
void TouchscreenLayoutsManager::AttemptRenamingButton(const std::string& newName)
{
    TouchscreenButton* button = manager_.CurrentlyEditingButton();
    if (!button || !currentlyLoadedLayout_)
        return;
    auto showName = [this](const std::string& name) {
        // Set without notifying, so that correcting the field does not count as another edit.
        if (panel_)
            panel_->buttonNameField->SetTextWithoutNotify(name);
    };
    const std::string oldName = button->Name();
    if (newName.empty() || newName == oldName)
    {
        showName(oldName);
        return;
    }
    auto& records = currentlyLoadedLayout_->buttons;
    // Records are found by name alone: with two of the same name, deleting one button would erase
    // both.
    if (std::any_of(records.begin(), records.end(), [&newName](const auto& r) { return r.name == newName; }))
    {
        popup_.ShowOkay("That button name is already being used in this layout.");
        showName(oldName);
        return;
    }
    button->SetName(newName);
    for (auto& record : records)
    {
        if (record.name == oldName)
            record.name = newName;
        // Drawers refer to buttons by name, so a drawer holding A and B must hold C and B once A
        // becomes C.
        std::replace(record.buttonsInDrawer.begin(), record.buttonsInDrawer.end(), oldName, newName);
    }
    WriteCurrentLayoutToPath();
    showName(newName);
}

} // namespace km
