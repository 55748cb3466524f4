#pragma once

#include "android/setup/SetupStages.h"
#include "classic_data/files/KMValidator.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/platform/Resolution.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace km {

class Button;
class Checkbox;
class FolderBrowser;
class FolderBrowserAndroid;
class HorizontalSlider;
class ListBox;
class Panel;
class TextLabel;
class VerticalScrollBar;

// The first-run window of the start-up scene: the classic data folder
// (chosen with the folder browser on the desktop, imported from a ZIP
// archive on the phone), the resolution tried out before it is kept, and
// nine common options with Play, Restart and the advanced settings. Opened
// with a validated folder (ShowOptionsAtStart, a key held) it goes straight
// to the options. Texts come from the "MainMenu" table. Main thread only.
class KorvanmereCoreSetupGameWizard : public KorvanmerePopupWindow
{
public:
    static constexpr const char* textTable = "MainMenu";
    static constexpr const char* textNotFound = "<TextError-NotFound>";
    // Said of a damaged archive when the text table has no "damagedArchive".
    static constexpr const char* damagedArchiveDefault = "{0} is damaged; copy it again from your game.";
    static constexpr const char* titleScreenFilename = "StartupBackground2";
    static constexpr const char* welcomeScreenAndroid = "Screens/WelcomeScreenAndroid";
    static constexpr const char* helpUrl = "https://korvanmere.example.org/help";
    static constexpr Vector2 browserPanelSize{280.0f, 170.0f};
    // Between a wrapped line of the browser panel and its edges.
    static constexpr float panelTextMargin = 4.0f;
    static constexpr Color unselectedTextColor{0.6f, 0.6f, 0.6f, 1.0f};
    static constexpr Color selectedTextColor{0.0f, 0.8f, 0.0f, 1.0f};
    static constexpr Color secondaryTextColor{0.8f, 0.8f, 0.8f, 1.0f};
    static constexpr Color backgroundColor{0.0f, 0.0f, 0.0f, 0.8f};
    static constexpr Color confirmEnabledBackgroundColor{0.0f, 0.5f, 0.0f, 0.4f};
    static constexpr Color confirmDisabledBackgroundColor{0.5f, 0.0f, 0.0f, 0.4f};
    static constexpr float optionSpacing = 12.0f;

    explicit KorvanmereCoreSetupGameWizard(IUserInterfaceManager* uiManager);
    ~KorvanmereCoreSetupGameWizard() override;

    static std::string GetText(const std::string& key);
    // The first part the results lack, or the first archive found damaged,
    // after "foundVessa2But".
    static std::string GetInvalidPathHelpText(const KMValidator::ValidationResults& results);
    // "damagedArchive" with the file's name in place of {0}.
    static std::string DamagedArchiveText(const std::string& fileName);

    void Update() override;
    void ShowNextStage();
    SetupStages CurrentStage() const { return currentStage; }

    // --- the game data folder stage ---
    void Browser_OnPathChanged();
    void Browser_OnConfirmPath();
    // The browser's folder: the desktop's or the import's.
    std::string BrowserPath() const;
    FolderBrowser* DesktopBrowser() const { return desktopBrowser.get(); }
    FolderBrowserAndroid* ImportBrowser() const { return importBrowser.get(); }
    TextLabel* HelpLabel() const { return helpLabel.get(); }
    const std::string& Vessa2Path() const { return vessa2Path; }

    // --- the resolution stage ---
    void ResolutionTestOrConfirmButton_OnMouseClick();
    void ResolutionChanged();
    ListBox* ResolutionList() const { return resolutionList.get(); }
    ListBox* QualityList() const { return qualityList.get(); }
    Checkbox* FullscreenCheckbox() const { return fullscreenCheckbox.get(); }
    Button* TestOrConfirmButton() const { return testOrConfirmButton.get(); }

    // --- the options stage ---
    void OptionsConfirmButton_OnMouseClick();
    void RestartButton_OnMouseClick();
    void ModsButton_OnOnMouseBlick();
    void AdvancedSettingsButton_OnOnMouseBlick();
    void SaveOptionsAndContinue();
    // The option's check box by label key (nullptr when none).
    Checkbox* Option(const std::string& key) const;
    HorizontalSlider* MouseSmoothingSlider() const { return mouseSmoothing.get(); }
    HorizontalSlider* WeaponSwingModeSlider() const { return weaponSwingMode.get(); }
    Button* PlayButton() const { return playButton.get(); }
    Button* RestartButton() const { return restartButton.get(); }
    Button* ModsButton() const { return modsButton.get(); }
    // --- the data folder block and its move ---
    void SettingsPathLabel_OnMouseClick();
    void ChangeDataPathButton_OnMouseClick();
    void OnDataPathFolderPicked(const std::optional<std::string>& path);
    void ApplyDataPathChange(const std::string& newPath, bool resetToDefault, bool overwriteConfirmed = false);
    void SetDataPathProgress(float percent, const std::string& status);
    TextLabel* SettingsPathLabel() const { return settingsPathLabel.get(); }
    Button* ChangeDataPathButton() const { return changeDataPathButton.get(); }
    Panel* DataPathProgressPanel() const { return dataPathProgressPanel.get(); }
    TextLabel* DataPathProgressText() const { return dataPathProgressText.get(); }
    bool DataPathChangeInProgress() const { return dataPathChangeInProgress; }

    Panel* OptionsPanel() const { return optionsPanel.get(); }
    Panel* BrowserPanel() const { return browserPanel.get(); }
    Panel* ResolutionPanel() const { return resolutionPanel.get(); }

protected:
    void Setup() override;

private:
    void BuildGameFolderStage();
    void BuildResolutionStage();
    void BuildOptionsStage();
    std::shared_ptr<Checkbox> AddOption(float x, const std::string& key, bool isChecked);
    std::shared_ptr<HorizontalSlider> AddSlider(float x, const std::string& key, const std::string& toolTipKey,
        int32_t selected, const std::vector<std::string>& choices);
    std::shared_ptr<ListBox> AddList(Panel* panel, Vector2 position, Vector2 size, int32_t rows);
    void SetBrowserConfirm(bool enabled, const Color& background);
    // Wraps the label's words within the browser panel, each line centred.
    static void WrapWithinPanel(TextLabel& label);
    void BuildDataPathBlock();
    void ShowMessage(const std::string& text);
    void PromptForAllFilesAccess();
    void PromptForDataPathOverwrite(const std::string& newPath, bool resetToDefault, int32_t overwriteCount);
    void RestartAfterDataPathChange();

    SetupStages currentStage = SetupStages::None;
    bool moveNextStage = false;
    std::string vessa2Path;
    std::string findVessa2Tip;
    std::string pathValidated;
    std::string testText;
    std::string okText;
    bool resolutionConfirmed = false;
    Resolution initialResolution;
    std::vector<Resolution> availableResolutions;
    float optionPos = 12.0f;

    std::shared_ptr<Panel> browserPanel;
    std::shared_ptr<Panel> resolutionPanel;
    std::shared_ptr<Panel> optionsPanel;
    std::shared_ptr<FolderBrowser> desktopBrowser;
    std::shared_ptr<FolderBrowserAndroid> importBrowser;
    std::shared_ptr<TextLabel> helpLabel;
    std::shared_ptr<ListBox> resolutionList;
    std::shared_ptr<VerticalScrollBar> resolutionScroller;
    std::shared_ptr<ListBox> qualityList;
    std::shared_ptr<Checkbox> fullscreenCheckbox;
    std::shared_ptr<Button> testOrConfirmButton;
    std::vector<std::pair<std::string, std::shared_ptr<Checkbox>>> options;
    std::shared_ptr<HorizontalSlider> mouseSmoothing;
    std::shared_ptr<HorizontalSlider> weaponSwingMode;
    int32_t mouseSmoothingStart = 0;
    int32_t weaponSwingModeStart = 0;
    std::shared_ptr<Button> playButton;
    std::shared_ptr<Button> restartButton;
    std::shared_ptr<Button> modsButton;
    std::shared_ptr<Button> advancedButton;
    std::shared_ptr<TextLabel> settingsPathLabel;
    std::shared_ptr<Button> changeDataPathButton;
    std::shared_ptr<Panel> dataPathProgressPanel;
    std::shared_ptr<Panel> dataPathProgressBarBg;
    std::shared_ptr<Panel> dataPathProgressBarFill;
    std::shared_ptr<TextLabel> dataPathProgressText;
    bool dataPathChangeInProgress = false;
    // Outlives the wizard's move when the wizard goes first.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace km
