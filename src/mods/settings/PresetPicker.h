#pragma once

#include "engine/math/Color.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace km {

class Button;
class ListBox;
class Mod;
class ModSettingsData;
class Panel;
class Preset;
class TextBox;
class TextLabel;
class VerticalScrollBar;

// The presets of one mod's settings over the settings window: the list of
// presets (translated titles, incompatible ones in the warning colour),
// the selected one's description, author and version warning, and five
// buttons: new (from the current values), load (into the settings, then the
// settings window refreshes), save and delete (the user's own presets only)
// and export (one JSON file in "Mods/ExportedPresets/{mod file name}").
// Shown texts (translations, the missing-title text) are for display only:
// the presets keep their own texts, and only those reach the files. The
// user's presets are written when the picker closes after a change.
// Main thread only.
class PresetPicker : public KorvanmerePopupWindow, public std::enable_shared_from_this<PresetPicker>
{
public:
    static constexpr float windowWidth = 150.0f;
    static constexpr Color mainBackgroundColor{0.0f, 0.0f, 0.0f, 0.7f};
    static constexpr Color infoBackgroundColor{0.0f, 0.5f, 0.0f, 0.4f};
    static constexpr Color titleColor{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr Color selectedTitleColor{0.0f, 0.5f, 0.0f, 0.4f};
    static constexpr Color warningColor{1.0f, 0.0f, 0.0f, 0.4f};
    static constexpr Color enabledButtonColor{0.0f, 0.5f, 0.0f, 0.4f};
    static constexpr Color disabledButtonColor{0.5f, 0.5f, 0.5f, 0.4f};

    // Asks for a new preset's title, description and author.
    class PresetCreator : public KorvanmerePopupWindow, public std::enable_shared_from_this<PresetCreator>
    {
    public:
        using Callback = std::function<void(const std::string& title, const std::string& description,
                                            const std::string& author)>;
        // std::invalid_argument naming "createPresetCallback" without a callback.
        PresetCreator(IUserInterfaceManager* uiManager, Callback createPresetCallback);

        TextBox& TitleTextBox() const { return *titleTextBox; }
        TextBox& DescriptionTextBox() const { return *descriptionTextBox; }
        TextBox& AuthorTextBox() const { return *authorTextBox; }
        // Title or description empty: the "titleOrDescriptionMissing" box;
        // otherwise the callback, then the creator closes.
        void OkButton_OnMouseClick();

    protected:
        void Setup() override;

    private:
        std::shared_ptr<TextBox> titleTextBox;
        std::shared_ptr<TextBox> descriptionTextBox;
        std::shared_ptr<TextBox> authorTextBox;
        Callback createPresetCallback;
    };

    PresetPicker(IUserInterfaceManager* uiManager, Mod& mod, ModSettingsData& settings);
    ~PresetPicker() override;

    // The preset at the list's selection; nullptr when it names none.
    Preset* SelectedPreset() const;
    void SetApplyChangesCallback(std::function<void()> callback) { applyChangesCallback = std::move(callback); }

    // --- what tests reach ---
    km::ListBox& ListBox() const { return *listBox; }
    TextLabel& DescriptionLabel() const { return *descriptionLabel; }
    TextLabel& AuthorLabel() const { return *authorLabel; }
    TextLabel& VersionLabel() const { return *versionLabel; }
    Button& NewPresetButton() const { return *newPresetButton; }
    Button& LoadButton() const { return *loadButton; }
    Button& SaveButton() const { return *saveButton; }
    Button& DeleteButton() const { return *deleteButton; }
    // The title a preset is listed under (its translation, or "missingTitle").
    const std::string& ShownTitle(int32_t index) const { return shown[static_cast<size_t>(index)].title; }

    // --- actions (a disabled button does nothing) ---
    void NewButton_OnMouseClick();
    void LoadButton_OnMouseClick();
    void SaveButton_OnMouseClick();
    void DeleteButton_OnMouseClick();
    void ExportButton_OnMouseClick();
    void CreatePreset(const std::string& title, const std::string& description, const std::string& author);
    void ShowSelected();

    // The export file of a preset listed under `title` for the mod file
    // `modFileName`: characters not allowed in file names split the title
    // and the parts are joined with "_"; ".", ".." and empty become
    // `missingTitle`. Stays inside "Mods/ExportedPresets/{modFileName}".
    static std::filesystem::path ExportPath(const std::string& title, const std::string& modFileName,
                                            const std::string& missingTitle);

    void OnPush() override;
    void OnPop() override;

protected:
    void Setup() override;

private:
    struct ShownTexts
    {
        std::string title;
        std::string description;
    };

    void RegisterPreset(const Preset& preset);
    void ToggleButtons(bool state, const std::vector<Button*>& buttons);
    static bool IsOn(const Button& button);

    Mod* mod;
    ModSettingsData* settings;
    std::vector<ShownTexts> shown;
    std::shared_ptr<Panel> mainPanel;
    std::shared_ptr<Panel> sideBarPanel;
    std::shared_ptr<km::ListBox> listBox;
    std::shared_ptr<VerticalScrollBar> scrollBar;
    std::shared_ptr<TextLabel> descriptionLabel;
    std::shared_ptr<TextLabel> authorLabel;
    std::shared_ptr<TextLabel> versionLabel;
    std::shared_ptr<Button> newPresetButton;
    std::shared_ptr<Button> loadButton;
    std::shared_ptr<Button> saveButton;
    std::shared_ptr<Button> deleteButton;
    bool writeToDiskFlag = false;
    bool registered = false;
    std::function<void()> applyChangesCallback;
};

} // namespace km
