#pragma once

#include "android/touch/TouchscreenButtonConfiguration.h"
#include "engine/Connection.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace km {

class CanvasDropdown;
class CanvasToggle;
class TouchscreenButton;
class TouchscreenInputManagerBehaviour;

// Keeps the buttons of the current layout and a pool of spare button objects
// that layouts reuse, and carries out the editor's commands that hide and
// show buttons: the add list of hidden buttons, the remove command for the
// button being edited and the two switches that make each floating joystick
// a stick or a looking area. Every button object is in exactly one place:
// in `GetAllButtons()` under the buttons parent (or a drawer's container),
// or in the pool, disabled, under the pool's parent. Main thread only.
class TouchscreenButtonEnableDisableManager
{
public:
    explicit TouchscreenButtonEnableDisableManager(TouchscreenInputManagerBehaviour& manager);
    ~TouchscreenButtonEnableDisableManager();
    TouchscreenButtonEnableDisableManager(const TouchscreenButtonEnableDisableManager&) = delete;
    TouchscreenButtonEnableDisableManager& operator=(const TouchscreenButtonEnableDisableManager&) = delete;

    static TouchscreenButtonEnableDisableManager* Instance();

    bool IsLeftJoystickEnabled = false;
    bool IsRightJoystickEnabled = false;
    // The editor's add list and joystick switches (none until the panel is built).
    CanvasDropdown* enableNewButtonDropdown = nullptr;
    CanvasToggle* leftJoystickToggle = nullptr;
    CanvasToggle* rightJoystickToggle = nullptr;

    // --- pool ---
    // Takes a pooled button (or makes one) and gives it the record.
    TouchscreenButton* AddButtonFromPool(const TouchscreenButtonConfiguration& record);
    void ReturnButtonToPool(TouchscreenButton* button);
    void ReturnAllButtonsToPool();
    // Destroys the button for good.
    void DeleteButton(TouchscreenButton* button);

    // --- queries ---
    const std::vector<std::unique_ptr<TouchscreenButton>>& GetAllButtons() const { return allButtons_; }
    std::vector<TouchscreenButton*> GetAllEnabledButtons() const;
    // The first button of that name in the list, or nullptr.
    TouchscreenButton* GetButtonBehaviour(const std::string& name) const;
    // The buttons of the list whose name is one of `names`, in the list's order.
    std::vector<TouchscreenButton*> ButtonsNamed(const std::vector<std::string>& names) const;
    // Keeps a renamed button findable under its new name.
    void OnButtonRenamed(TouchscreenButton& button, const std::string& oldName);
    size_t PoolSize() const { return pool_.size(); }
    bool IsPooled(const TouchscreenButton* button) const;

    // --- enabled state and the add list ---
    void SetButtonEnabled(TouchscreenButton* button, bool enabled);
    void UpdateAllButtonsEnabledStatus();
    void UpdateEnableNewButtonDropdown();
    // The add list: an empty first entry, then the hidden buttons' names.
    const std::vector<std::string>& EnableNewButtonOptions() const { return addListOptions_; }
    void EnableNewButtonFromDropdown(int index);
    // The remove command: hides the button being edited and clears the selection.
    void DisableCurrentlyEditingButton();

    // --- the floating joysticks' switches ---
    void OnLeftJoystickToggleValueChanged(bool value);
    void OnRightJoystickToggleValueChanged(bool value);
    // A layout was loaded: the add list and the joysticks follow it.
    void TouchscreenLayoutsManager_LayoutLoaded(const std::string& newLayoutName);
    void ApplyJoystickModes();

private:
    void Detach(TouchscreenButton* button);
    // Detaches a button taken out of the list and parks it in the pool at that place.
    void Park(std::unique_ptr<TouchscreenButton> held, size_t poolPosition);
    void Index(TouchscreenButton* button);
    void Unindex(TouchscreenButton* button);

    TouchscreenInputManagerBehaviour& manager_;
    std::vector<std::unique_ptr<TouchscreenButton>> allButtons_;
    std::deque<std::unique_ptr<TouchscreenButton>> pool_;
    // The list's buttons by name (a file may name two alike) and the order
    // in which each joined the list, so that a drawer finds its members
    // without looking through every button.
    std::unordered_map<std::string, std::vector<TouchscreenButton*>> byName_;
    std::unordered_map<const TouchscreenButton*, uint64_t> joined_;
    uint64_t nextJoin_ = 0;
    std::vector<std::string> addListOptions_{""};
    Connection layoutLoaded_;
};

} // namespace km
