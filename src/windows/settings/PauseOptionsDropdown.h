#pragma once

#include "ui/elements/ListBox.h"
#include "ui/elements/Panel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace km {

class Button;
class IUserInterfaceManager;
class Texture2D;
class VerticalScrollBar;

// The menu button of the pause menu's screen (the built-in picture
// "hamburger_button", 130 units from the left, shortcut OptionsDropdown)
// and the list it opens of further settings windows: the mods' live
// settings (a picker of the mods, then that mod's window), the effects
// settings, then the entries mods registered with the UI root, by their
// text. Ten rows show at a time, with a scroll bar beside them. The list is
// built once: later registrations do not change it. While the list is open
// the HUD's active-spell icons are hidden. The pause menu scales the
// dropdown with its native panel every frame; sizes here are multiplied
// by that scale. Main thread only.
class PauseOptionsDropdown : public Panel
{
public:
    static constexpr const char* menuIconName = "hamburger_button";
    static constexpr const char* listBackgroundTextureName = "pauseDropdownListBackgroundColor";
    static constexpr int32_t dropDownToggleButtonSize = 20;
    static constexpr int32_t unitsDisplayed = 10;
    // The list's greatest height, in native units.
    static constexpr float maxListHeight = 70.0f;

    explicit PauseOptionsDropdown(IUserInterfaceManager* uiManager);
    ~PauseOptionsDropdown() override;

    // Shows or hides the list, with the open or closed icon, and hides the
    // HUD's active-spell icons while it is open.
    void SetDropdownExpand(bool expand);
    bool Expanded() const;

    // Some mod's settings can change during play.
    static bool HasApplicableMods();

    // --- elements ---
    Button* ToggleButton() const { return dropDownToggleButton.get(); }
    Panel* DropdownPanel() const { return dropdownPanel.get(); }
    km::ListBox* DropdownList() const { return dropdownList.get(); }
    VerticalScrollBar* Scroller() const { return dropdownScroller.get(); }
    int32_t MaxTextWidth() const { return maxTextWidth; }

    // Runs the chosen entry's action when it is enabled; the choice is forgotten.
    void DropdownList_OnUseSelectedItem();

    void Update() override;

private:
    void Setup();
    void AddOptions();
    void AddOption(const std::string& text, bool enabled, std::function<void()> action);
    void UpdateMaxWidth(int32_t width);
    void ModSettingsWindowOption_OnClick();
    void GameEffectsWindowOption_OnClick();

    std::shared_ptr<Texture2D> closedMenuIcon;
    std::shared_ptr<Texture2D> openMenuIcon;
    std::vector<km::ListBox::ListItemPtr> listItems;
    std::vector<std::function<void()>> clickHandlers;
    int32_t maxTextWidth = 0;
    std::shared_ptr<Panel> dropdownPanel;
    std::shared_ptr<km::ListBox> dropdownList;
    std::shared_ptr<Button> dropDownToggleButton;
    IUserInterfaceManager* uiManager = nullptr;
    std::shared_ptr<VerticalScrollBar> dropdownScroller;
};

} // namespace km
