#pragma once

#include "android/touch/CanvasUIPopup.h"
#include "android/touch/TouchscreenLayoutConfiguration.h"
#include "engine/Connection.h"
#include "engine/Event.h"
#include "engine/input/KeyCode.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace km {

class Canvas;
class CanvasRect;
class TouchscreenButton;
class TouchscreenCanvasUXController;
class TouchscreenInputManagerBehaviour;
struct TouchscreenLayoutsPanel;

// Owns the touch layouts on disk: makes sure the two built-in layouts exist,
// loads the one chosen last (or a built-in one), turns a layout record into
// buttons, writes the live state back after every change and carries out the
// editor's layout operations (create, rename, delete, switch). Questions go
// to the one popup and never block. Main thread only.
class TouchscreenLayoutsManager
{
public:
    static constexpr const char* LastSelectedKey = "TouchscreenLayoutsManager_LastSelectedLayout";
    static constexpr const char* LayoutAssetFolder = "TouchscreenLayouts/";
    // A built-in layout that does not read is kept in the layouts folder
    // under its file name with this ending before it is reset.
    static constexpr const char* RejectedLayoutExtension = ".rejected";

    explicit TouchscreenLayoutsManager(TouchscreenInputManagerBehaviour& manager);
    ~TouchscreenLayoutsManager();

    static TouchscreenLayoutsManager* Instance();
    // Raised after every completed load with the layout's name.
    static Event<std::string>& LayoutLoaded();
    static std::string LastSelectedLayout();
    static std::filesystem::path LayoutsPath();

    // --- load and write ---
    bool LoadLastSelectedOrDefaultLayout();
    bool LoadLayoutByName(const std::string& name, bool showErrorPopups = false);
    void LoadLayout(TouchscreenLayoutConfiguration layout);
    void ReloadCurrentLayout();
    TouchscreenLayoutConfiguration GetCurrentLayoutConfig() const;
    void WriteLayoutToPath(const TouchscreenLayoutConfiguration& layout);
    void WriteCurrentLayoutToPath();
    void RegenerateDefaultLayoutIfMissing(const std::string& name = "default-layout");
    void RegenerateBrokenDefaultLayout(const std::string& name = "default-layout", bool showPopup = true);

    // --- layout operations ---
    // The layout list's last entry with a typed name: a copy of the current layout.
    void CreateNewLayout(const std::string& name);
    void AttemptRenamingLayout(const std::string& newName);
    void DeleteCurrentLayout();
    void SetButtonEnabled(const std::string& buttonName, bool enabled);
    std::string GetNextButtonName() const;
    // --- buttons (TouchscreenLayoutButtons.cpp) ---
    // A plain push button with the next free name, selected for editing.
    void CreateNewButtonInLayout();
    // Takes the edited button out of the layout and loads the layout again.
    void DeleteCurrentlySelectedButtonFromLayout();
    void AttemptRenamingButton(const std::string& newName);

    // --- import and export (TouchscreenLayoutImportExport.cpp) ---
    static constexpr uint64_t MaxImportedImageBytes = 16ull << 20;
    static constexpr int32_t MaxImportedImageSide = 4096;
    // The cache folder import and export work in; each of them clears it first.
    static std::filesystem::path TemporaryFolder();
    // Asks for a layout ZIP (after a note) and imports it.
    void ImportNewLayout();
    // Takes a layout's file at the archive's root and its images under "textures"; asks before overwriting.
    void ImportLayoutFromZip(const std::string& zipPath);
    // Writes the live layout (its state as the defaults, its images) as a ZIP and offers it for saving.
    void ExportCurrentLayout();
    // Asks for an image and copies it into the layout's "textures"; asks before overwriting.
    void ImportNewButtonTexture();
    void ImportButtonTextureFromPath(const std::string& picked);

    // The layout list as the editor shows it: the layouts, then the create entry.
    std::vector<std::string> LayoutList() const;
    const std::vector<std::string>& cachedLayoutNames() const { return cachedLayoutNames_; }
    void RefreshLayoutList();
    // The editor's layout-name field.
    const std::string& LayoutNameField() const { return layoutNameField_; }

    // A yes/no question with the popup's own captions; the action runs on yes.
    void AskQuestion(const std::string& text, const std::function<void()>& onYes);
    CanvasUIPopup& Popup() { return popup_; }

    // The current layout's buttons (the button pool's list).
    const std::vector<std::unique_ptr<TouchscreenButton>>& allButtons() const;
    TouchscreenButton* Find(const std::string& name) const;
    const TouchscreenLayoutConfiguration* CurrentLayout() const
    {
        return currentlyLoadedLayout_ ? &*currentlyLoadedLayout_ : nullptr;
    }

    static void ResetStatics();

    // --- the editor's panel (TouchscreenLayoutsPanelOperations.cpp) ---
    // A built-in picture the image lists offer: a sheet and a picture on it.
    struct SpriteEntry
    {
        std::string textureName;
        std::string spriteName;
    };
    // Builds the panel's controls and connects them (once, on the first frame).
    void BuildPanel(Canvas& editCanvas, CanvasRect& editRoot, CanvasRect& selectedButtonOptions);
    TouchscreenLayoutsPanel* Panel() const { return panel_.get(); }
    TouchscreenCanvasUXController* UXController() const { return ux_.get(); }
    void SetupUI();
    void UpdateLayoutsDropdown();
    void SelectDropdownValueForLayoutName(const std::string& name);
    void OnLayoutsDropdownValueChanged(int index);
    void LoadSpriteDropdown(bool isKnob);
    // The files with one of the (lower-case) extensions: the folder's own, then each subfolder's, in name order.
    static std::vector<std::filesystem::path> GetImageFilesRecursive(const std::filesystem::path& folder,
                                                                     const std::vector<std::string>& extensions);
    void SetupUIBasedOnCurrentlyEditingTouchscreenButton(TouchscreenButton* button);
    void SyncSpriteDropdownValueToCurrentButtonSprite(bool isKnob);
    void ChangeCurrentButtonSprite(int position, bool isKnob);
    // The key list's entries: every key but the modifiers and the numbered controllers'.
    const std::vector<std::pair<std::string, KeyCode>>& AcceptedKeyCodes() const { return acceptedKeyCodes_; }
    const std::vector<std::filesystem::path>& CachedSpritePaths(bool isKnob) const
    {
        return cachedSpritePaths_[isKnob ? 1 : 0];
    }

private:
    std::optional<std::filesystem::path> FileOf(const std::string& name) const;
    std::optional<std::filesystem::path> FolderOf(const std::string& name) const;
    static std::filesystem::path InitialCopyOf(const std::string& name);
    void StoreLastSelected(const std::string& name);
    // Copies the layout's file (when there is one) to the kept name above.
    void KeepBrokenLayoutAside(const std::string& name);
    void RenameLayoutFolder(const std::filesystem::path& from, const std::filesystem::path& to);
    void ConnectPanel();
    // The panel follows a completed load.
    void ShowLoadedLayoutInPanel();
    void AttachSpriteHandler(bool isKnob);
    void WriteAfterEdit(const std::function<void(TouchscreenButton&)>& edit);

    TouchscreenInputManagerBehaviour& manager_;
    std::optional<TouchscreenLayoutConfiguration> currentlyLoadedLayout_;
    std::vector<std::string> cachedLayoutNames_;
    std::string layoutNameField_ = "default-layout";
    std::string selectedListEntry_;
    CanvasUIPopup popup_;
    std::unique_ptr<TouchscreenLayoutsPanel> panel_;
    std::unique_ptr<TouchscreenCanvasUXController> ux_;
    std::vector<Connection> panelConnections_;
    Connection spriteHandlers_[2];
    std::vector<std::filesystem::path> cachedSpritePaths_[2];
    std::vector<SpriteEntry> builtInSprites_, builtInKnobSprites_;
    std::vector<std::pair<std::string, KeyCode>> acceptedKeyCodes_;
    int rememberedLayoutEntry_ = 0;
};

} // namespace km
