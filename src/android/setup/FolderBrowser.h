#pragma once

#include "android/setup/FolderPickerPanel.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace km {

class Button;
class Checkbox;
class ListBox;
class TextLabel;
class VerticalScrollBar;

// The desktop's folder chooser: a drive list, the folders of the current
// folder (".." first below a drive root), the path line with its last
// characters, an OK button and a box for hidden folders. The owner checks
// each folder reached (OnPathChanged) and sets ConfirmEnabled; OK then
// raises OnConfirmPath, or, while confirming is off, opens the selected
// folder and goes red. Main thread only.
class FolderBrowser : public FolderPickerPanel
{
public:
    static constexpr const char* parentDirectory = "..";
    static constexpr int32_t confirmButtonWidth = 35;
    static constexpr int32_t drivePanelWidth = 40;
    static constexpr int32_t pathPanelHeight = 12;
    static constexpr int32_t panelSeparatorWidth = 2;
    static constexpr Color unselectedColor{0.8f, 0.8f, 0.8f, 1.0f};
    static constexpr Color scrollerBackgroundColor{0.1f, 0.1f, 0.1f, 0.4f};
    static constexpr Color confirmEnabledButtonColor{0.0f, 0.5f, 0.0f, 0.4f};
    static constexpr Color confirmDisabledButtonColor{0.5f, 0.0f, 0.0f, 0.4f};

    FolderBrowser();

    // --- parts, for the owner and tests ---
    ListBox& DriveList() const { return *driveList; }
    ListBox& FolderList() const { return *folderList; }
    VerticalScrollBar& FolderScroller() const { return *folderScroller; }
    TextLabel& PathLabel() const { return *pathLabel; }
    Button& ConfirmButton() const { return *confirmButton; }
    Checkbox& ShowHiddenFilesCheck() const { return *showHiddenFilesCheck; }
    const std::vector<std::string>& Folders() const { return folders; }

    void Update() override;
    void AdjustPanels();
    void RefreshDrives();
    void RefreshFolders();
    void UpdatePathText();
    // Goes to the folder (when it exists), as opening a list entry does.
    void OpenFolder(const std::string& path);

    // --- handlers ---
    void DriveList_OnSelectItem();
    void FolderList_OnUseSelectedItem();
    void FolderList_OnScroll();
    void FolderScroller_OnScroll();
    void ConfirmButton_OnMouseClick();
    void HiddenFileCheck_OnToggleState();

private:
    std::string confirmButtonText = "OK";
    std::shared_ptr<Panel> drivePanel;
    std::shared_ptr<Panel> folderPanel;
    std::shared_ptr<Panel> pathPanel;
    std::shared_ptr<ListBox> driveList;
    std::shared_ptr<ListBox> folderList;
    std::shared_ptr<VerticalScrollBar> folderScroller;
    std::shared_ptr<TextLabel> pathLabel;
    std::shared_ptr<Button> confirmButton;
    std::shared_ptr<Checkbox> showHiddenFilesCheck;
    Vector2 lastSize;
    std::vector<std::string> drives;
    std::vector<std::string> folders;
};

} // namespace km
