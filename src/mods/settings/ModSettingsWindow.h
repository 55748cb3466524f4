#pragma once

#include "engine/math/Color.h"
#include "mods/settings/IModSettingsWindow.h"
#include "mods/settings/ModSettingsData.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace km {

class BaseScreenComponent;
class Button;
class Key;
class Mod;
class Paginator;
class Panel;
class PresetPicker;
class TextLabel;

// Edits one mod's settings: the sections and keys of its definition laid
// out page by page in two columns of the 320 x 175 main panel (left column
// at x 10, right at x 170, rows from y 15 down to 164, 2 units apart), each
// key with its label and the control its kind builds; buttons reset, save,
// cancel and open the preset picker. The window works on its own copy of the
// settings: nothing is written before Save. The buttons stand 2 units
// inside the panel, each as wide as its word needs (at least 30 x 9, the
// presets button 35 x 9), and the live-change note 2 units below the
// panel, so that neither covers the other; a key's name too long for the
// room before a control on its row is written smaller. With live change (the game is
// running) Save hands the changed sections and keys to the mod's settings
// callback; without a change it calls nothing. Main thread only.
class ModSettingsWindow : public KorvanmerePopupWindow,
                          public IModSettingsWindow,
                          public std::enable_shared_from_this<ModSettingsWindow>
{
public:
    static constexpr float textScale = 0.7f;
    static constexpr int32_t startX = 10;
    static constexpr int32_t startY = 15;
    static constexpr int32_t columnWidth = 140;
    static constexpr int32_t columnHeight = 165;
    static constexpr int32_t columnsOffset = 160;
    // Units between the panel's bottom and the live-change note.
    static constexpr float noteGap = 2.0f;

    static constexpr Color panelBackgroundColor{0.0f, 0.0f, 0.0f, 0.7f};
    static constexpr Color resetButtonColor{1.0f, 0.0f, 0.0f, 0.4f};
    static constexpr Color saveButtonColor{0.0f, 0.5f, 0.0f, 0.4f};
    static constexpr Color cancelButtonColor{0.2f, 0.2f, 0.2f, 0.4f};
    static constexpr Color sectionTitleColor{0.53f, 0.81f, 0.98f, 1.0f};
    static constexpr Color sectionTitleShadow{0.3f, 0.45f, 0.54f, 1.0f};
    static constexpr Color sectionTitleAdvColor{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr Color sectionTitleAdvShadow{0.5f, 0.0f, 0.0f, 1.0f};
    static constexpr Color sectionDescriptionBackgroundColor{0.5f, 0.5f, 0.5f, 0.1f};
    static constexpr Color sectionDescriptionOutlineColor{0.7f, 0.7f, 0.7f, 0.1f};

    // Reads the mod's definition (std::invalid_argument "Failed to load
    // settings for mod {0}." when it cannot), keeps its values as the reset
    // values and applies the user's values file.
    ModSettingsWindow(IUserInterfaceManager* uiManager, Mod& mod, bool liveChange);
    ~ModSettingsWindow() override;

    // --- the keys' window interface ---
    IUserInterfaceManager* UiManager() const override { return uiManager; }
    float TextScale() const override { return textScale; }
    float LineWidth() const override { return static_cast<float>(columnWidth); }
    std::shared_ptr<IUserInterfaceWindow> AsPreviousWindow() override { return shared_from_this(); }

    // --- what tests and the picker reach ---
    ModSettingsData& Settings() { return *settings; }
    const std::vector<std::shared_ptr<Panel>>& Pages() const { return pages; }
    // None until a second page exists.
    Paginator* GetPaginator() const { return paginator.get(); }
    // The control a key built; nullptr for none.
    BaseScreenComponent* Control(const std::string& section, const std::string& key) const;
    // The label row of a key (its position is the row's), nullptr for none.
    TextLabel* KeyLabel(const std::string& section, const std::string& key) const;
    // The section titles' labels in order.
    const std::vector<std::shared_ptr<TextLabel>>& SectionTitles() const { return sectionTitles; }
    Panel* MainPanel() const { return mainPanel.get(); }
    TextLabel* TitleLabel() const { return titleLabel.get(); }
    TextLabel* LiveChangeNote() const { return liveChangeNote.get(); }
    Button* ResetButton() const { return resetButton.get(); }
    Button* SaveButton() const { return saveButton.get(); }
    Button* CancelButton() const { return cancelButton.get(); }
    Button* PresetsButton() const { return presetsButton.get(); }
    bool HasChangesFromPresets() const { return hasChangesFromPresets; }
    PresetPicker* LastPresetPicker() const { return presetPicker.get(); }

    // Every key shows its value; the next save reports everything as changed.
    void RefreshControls();
    // The controls' values into the keys, `changed` collecting "{section}.{key}"
    // and the section of each changed key; then the values file when asked.
    void SaveSettings(bool writeToDisk, std::set<std::string>* changed);

    // --- buttons ---
    void SaveButton_OnMouseClick();
    void CancelButton_OnMouseClick();
    void ResetButton_OnMouseClick();
    void PresetButton_OnMouseClick();

    void Update() override;

protected:
    void Setup() override;

private:
    void LayoutSettings();
    void AddPage(bool enabled);
    void AddAtNextPosition(int32_t height, const std::vector<std::shared_ptr<BaseScreenComponent>>& elements);
    std::string Localized(const std::string& key, const std::string& fallback) const;
    void CloseWindowNow();

    Mod* mod;
    bool liveChange;
    std::shared_ptr<ModSettingsData> settings;
    std::shared_ptr<Panel> mainPanel;
    std::shared_ptr<TextLabel> titleLabel;
    std::shared_ptr<TextLabel> liveChangeNote;
    std::shared_ptr<Button> resetButton, saveButton, cancelButton, presetsButton;
    std::vector<std::shared_ptr<Panel>> pages;
    std::map<Key*, std::shared_ptr<BaseScreenComponent>> uiControls;
    std::map<std::string, std::shared_ptr<TextLabel>> keyLabels;
    std::vector<std::shared_ptr<TextLabel>> sectionTitles;
    std::shared_ptr<Paginator> paginator;
    std::shared_ptr<PresetPicker> presetPicker;
    int32_t x = startX;
    int32_t y = startY;
    bool hasChangesFromPresets = false;
};

} // namespace km
