#pragma once

#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "mods/core/ModInfo.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace km {

class Button;
class Checkbox;
class KorvanmereMessageBox;
class ListBox;
class Panel;
class TextLabel;
class VerticalScrollBar;

// The mod list before the game: one row per installed mod in load order,
// the selected mod's details, its switch and its settings; moving rows,
// switching all, refreshing, extracting a mod's texts, removing a mod file
// and importing new ones. Order and switches stay in the window until
// Save & Close, which applies them, offers to delete configuration folders
// of no known mod, reports dependency problems (with the sort question when
// sorting would help; mods that depend on each other cannot be sorted and
// are named) and writes "Mods.json". Back writes nothing. Packages the
// manager refused are named once, when the window first shows.
// Positions are native units of the 320 x 200 screen; texts wider than
// their buttons or the detail panel (the scalable font is wider than the
// classic one) are drawn smaller, and every box wraps its text, so that
// nothing runs over another element or off the screen. Main thread only.
class ModLoaderInterfaceWindow : public KorvanmerePopupWindow,
                                 public std::enable_shared_from_this<ModLoaderInterfaceWindow>
{
public:
    enum class Stage : int32_t
    {
        None = 0,
        Cleanup = 1,
        CheckDependencies = 2,
        Close = 3,
    };

    // One row: a copy of the mod's manifest and its pending switch.
    struct ModSettings
    {
        std::optional<ModInfo> modInfo;
        bool enabled = false;
    };

    // --- import records ---
    struct ImportableModFile
    {
        std::string SourcePath;
        std::string FileName;
    };
    struct LooseStreamingAssetFile
    {
        std::string SourcePath;
        std::string DestinationPath;
    };
    // Files of an imported archive that are not imported, by why.
    struct LeftOutFiles
    {
        // Under no folder the game takes replacement files from.
        std::vector<std::string> outsideReplacementFolders;
        // Under one, but another file of the archive goes to the same place.
        std::vector<std::string> sameDestination;
    };

    static constexpr Color backgroundColor{0.0f, 0.0f, 0.0f, 0.7f};
    static constexpr Color unselectedTextColor{0.6f, 0.6f, 0.6f, 1.0f};
    static constexpr Color selectedTextColor{0.0f, 0.8f, 0.0f, 1.0f};
    static constexpr Color textColor{0.0f, 0.5f, 0.0f, 0.4f};
    static constexpr Color disabledModTextColor{0.35f, 0.35f, 0.35f, 1.0f};
    static constexpr Color disabledButtonBackground{0.35f, 0.35f, 0.35f, 0.4f};
    static constexpr Color versionWarningColor{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr int32_t rowsShown = 14;
    static constexpr int32_t maxDetailCharacters = 40;
    static constexpr float noteTextScale = 0.8f;

    explicit ModLoaderInterfaceWindow(IUserInterfaceManager* uiManager);
    ~ModLoaderInterfaceWindow() override;

    // --- the list ---
    void GetLoadedMods();
    void UpdateModPanel();
    km::ListBox& ModList() const { return *modList; }
    const std::vector<ModSettings>& Rows() const { return modSettings; }
    int32_t CurrentSelection() const { return currentSelection; }
    Stage CurrentStage() const { return currentStage; }

    // --- elements tests read ---
    Checkbox& ModEnabledCheckBox() const { return *modEnabledCheckBox; }
    TextLabel& ModTitleLabel() const { return *modTitleLabel; }
    TextLabel& ModVersionLabel() const { return *modVersionLabel; }
    TextLabel& ModLoadPriorityLabel() const { return *modLoadPriorityLabel; }
    TextLabel& ModKMKITVersionLabel() const { return *modKMKITVersionLabel; }
    TextLabel& ModNoteLabel() const { return *modNoteLabel; }
    TextLabel& ModsFoundLabel() const { return *modsFound; }
    Button& ShowModDescriptionButton() const { return *showModDescriptionButton; }
    Button& ModSettingsButton() const { return *modSettingsButton; }
    Button& ExtractFilesButton() const { return *extractFilesButton; }
    Button& RefreshButton() const { return *refreshButton; }
    const std::shared_ptr<KorvanmereMessageBox>& ModDescriptionMessageBox() const { return modDescriptionMessageBox; }
    Panel* ImportProgressPanel() const { return importProgressPanel.get(); }
    Panel* ImportProgressBarFill() const { return importProgressBarFill.get(); }
    TextLabel* ImportProgressText() const { return importProgressText.get(); }
    bool ImportInProgress() const { return importInProgress; }

    // --- the buttons' and the check box's handlers ---
    void IncreaseLoadOrderButton_OnMouseClick();
    void DecreaseLoadOrderButton_OnMouseClick();
    void ModEnabledCheckBox_OnToggleState();
    void EnableAllButton_OnMouseClick();
    void DisableAllButton_OnMouseClick();
    void RefreshButton_OnMouseClick();
    void BackButton_OnMouseClick();
    void ShowModDescriptionButton_OnMouseClick();
    void ModSettingsButton_OnMouseClick();
    void ExtractFilesButton_OnMouseClick();
    void RemoveModButton_OnMouseClick();
    void SaveAndCloseButton_OnMouseClick();
    void ImportMod_OnMouseClick();

    // --- Save & Close stages ---
    void MoveNextStage();
    void CleanConfigurationDirectory();
    void CheckDependencies();
    void SaveAndClose();
    // After the sort question: the mods named could not be sorted because
    // they depend on each other in a circle; OK goes on to the save.
    void ShowUnsortedMods(const std::vector<std::string>& circle);

    // --- dialogs ---
    void ShowConfirmationBox(const std::string& text, std::function<void()> onYes, std::function<void()> onNo);
    void ShowMessageBox(const std::string& text);

    // --- import ---
    void OnImportedModFilePicked(const std::optional<std::string>& path);
    void SetImportProgress(float percent, const std::string& status);
    static std::filesystem::path ModFolder();
    static std::filesystem::path ImportCachePath();
    static bool IsLoadableModFile(const std::string& path);
    // What is wrong with a mod file for the import ("it is not ...", "its
    // manifest ..."); empty when it can be imported.
    static std::string ModFileProblem(const std::string& path);
    std::vector<ImportableModFile> GetImportableModFiles(const std::vector<std::string>& files, float start,
                                                         float end);
    // The files under the replacement folders (Textures, Sound, Movies,
    // Books, WorldData, FlatReplacements, Presets) at any depth of the
    // archive, for the same folders of the assets, whether these exist yet
    // or not.
    static std::vector<LooseStreamingAssetFile> GetLooseStreamingAssetFiles(const std::string& extractedFolder);
    // The files of the unpacked archive, by their paths in it ('/'
    // separators, sorted), that are neither mod packages nor among `loose`:
    // nothing imports them.
    static LeftOutFiles GetLeftOutFiles(const std::string& extractedFolder,
                                        const std::vector<LooseStreamingAssetFile>& loose);
    // What the import leaves out and why ("Not imported: 'B.kmmod': it is
    // ...; 'readme.txt': it lies in no folder ..."); empty when nothing.
    // Ten names at most per reason, then how many more.
    static std::string LeftOutNote(const std::vector<std::string>& refusedMods, const LeftOutFiles& leftOut);
    static std::string GetRelativePath(const std::string& root, const std::string& path);
    static bool IsPathInside(const std::string& parent, const std::string& child);
    // The loose-files question's text for `count` files of which `existing`
    // lie in the asset folder already.
    static std::string LooseFilesQuestion(size_t count, size_t existing);
    // Copies through a temporary file beside the destination, renamed over
    // it; a file copied onto itself is left alone.
    static void CopyFileSafely(const std::filesystem::path& source, const std::filesystem::path& destination);
    // Refuses the whole archive (std::runtime_error with the message shown
    // to the player) when an entry is unsafe or the archive too large.
    static void CheckZipIsSafe(const std::string& zipPath);

    void Update() override;

protected:
    void Setup() override;

private:
    // The "ModSystem" text of `key` with `value` for its {0}; the bare text
    // when it does not format.
    static std::string FormatModText(const std::string& key, const std::string& value);
    void ColourRow(int32_t index, bool enabled);
    void SetAllEnabled(bool enabled);
    void PlaceDetailButtons(bool hasSettings);
    // Shrinks the detail texts that would run out of the detail panel.
    void FitDetailTexts();
    // What the import routine waits for after a step.
    enum class ImportWait
    {
        Continue,
        Frame,
        Unzip,
        RealSeconds,
        End,
    };
    struct ImportState
    {
        std::string path;
        std::filesystem::path modFolder;
        bool upgraded = false;
        bool unzipFinished = false;
        int32_t step = 0;
        std::vector<std::string> modFiles;
        std::vector<ImportableModFile> importable;
        // The mod files of a ZIP that cannot be imported, each with why.
        std::vector<std::string> refused;
        // LeftOutNote of the ZIP: shown with the loose-files question, or
        // at the end.
        std::string leftOut;
        size_t index = 0;
    };
    static Routine ImportModFileRoutine(ModLoaderInterfaceWindow* self, std::string path);
    // One step of the import; throws on failures.
    ImportWait ImportStep();
    static Routine ImportLooseStreamingAssetsWithHandling(ModLoaderInterfaceWindow* self,
                                                          std::vector<LooseStreamingAssetFile> files, bool upgraded);
    void PromptForLooseStreamingAssetsImport(std::vector<LooseStreamingAssetFile> files, bool upgraded);
    void FinishModImport(bool upgraded);
    void AskRestart();
    void CleanupImportProgress();
    void SetupImportProgressPanel();
    static void DeleteImportCache();

    std::shared_ptr<KorvanmereMessageBox> modDescriptionMessageBox;
    std::shared_ptr<Panel> modPanel;
    std::shared_ptr<Panel> modListPanel;
    std::shared_ptr<Panel> importProgressPanel;
    std::shared_ptr<Panel> importProgressBarBg;
    std::shared_ptr<Panel> importProgressBarFill;
    std::shared_ptr<km::ListBox> modList;
    std::shared_ptr<VerticalScrollBar> modListScrollBar;
    std::shared_ptr<Button> increaseLoadOrderButton, decreaseLoadOrderButton, backButton, refreshButton,
        enableAllButton, disableAllButton, saveAndCloseButton, removeModButton, extractFilesButton,
        showModDescriptionButton, modSettingsButton, importModButton;
    std::shared_ptr<Checkbox> modEnabledCheckBox;
    std::shared_ptr<TextLabel> modLoadPriorityLabel, modTitleLabel, modVersionLabel, modAuthorLabel,
        modAuthorContactLabel, modKMKITVersionLabel, modNoteLabel;
    std::shared_ptr<TextLabel> modsFound, importProgressText;
    Stage currentStage = Stage::None;
    bool moveNextStage = false;
    bool importInProgress = false;
    // Whether the packages the manager refused have been named.
    bool refusalsShown = false;
    // The mods that could not be sorted, named by the next update.
    std::vector<std::string> unsortedMods;
    int32_t currentSelection = -1;
    std::vector<ModSettings> modSettings;
    ImportState importState;
    // The window itself while an import routine runs.
    std::shared_ptr<ModLoaderInterfaceWindow> importKeepAlive;
};

} // namespace km
