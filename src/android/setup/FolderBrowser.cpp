/*
 * Lists the subfolders of one current path, lets the user walk up and down them, and reports each
 * folder reached to an owner that decides whether it may be confirmed. A selected drive, an opened
 * list entry or a call to OpenFolder sets currentPath, then RefreshFolders rereads the disk and
 * OnPathChanged is raised, so a handler sees the new path and its list together. The scroll bar
 * and the folder list keep each other in step. Update redoes the layout when the size has changed
 * and colours the button from confirmEnabled.
 */
#include "android/setup/FolderBrowser.h"

#include "text/TextManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/Checkbox.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/Outline.h"
#include "ui/elements/TextLabel.h"
#include "ui/elements/VerticalScrollBar.h"
#include "ui/root/KorvanmereUI.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace km {
namespace {

// Hidden on this system: a name starting with a dot.
bool IsHidden(const fs::path& path)
{
    // Only the last part of the path counts: "/a/.b" is hidden, "/a/.b/c" is not. A path without a
    // last name, such as "/", gives an empty string, and front() on that would be undefined.
    const std::string name = path.filename().string();
    return !name.empty() && name.front() == '.';
}

void StyleList(ListBox& list)
{
    list.SetTextColor(FolderBrowser::unselectedColor);
    list.SetSelectedTextColor(KorvanmereUI::KorvanmereDefaultTextColor);
    list.SetShadowPosition(Vector2(0.0f, 0.0f));
    list.SetSelectedShadowPosition(Vector2(0.0f, 0.0f));
}

} // namespace

FolderBrowser::FolderBrowser()
{
    drivePanel = std::make_shared<Panel>();
    folderPanel = std::make_shared<Panel>();
    pathPanel = std::make_shared<Panel>();
    for (Panel* panel : {drivePanel.get(), folderPanel.get(), pathPanel.get()})
        panel->Outline().SetEnabled(true);
    confirmButton = std::make_shared<Button>();
    showHiddenFilesCheck = std::make_shared<Checkbox>();
    Components().Add(drivePanel);
    Components().Add(folderPanel);
    Components().Add(pathPanel);
    Components().Add(confirmButton);
    Components().Add(showHiddenFilesCheck);

    driveList = std::make_shared<ListBox>();
    folderList = std::make_shared<ListBox>();
    folderScroller = std::make_shared<VerticalScrollBar>();
    pathLabel = std::make_shared<TextLabel>(KorvanmereUI::DefaultFont());
    // AdjustPanels dereferences the lists, the scroll bar, the label, the button and the checkbox,
    // so it has to come after all of them are created.
    AdjustPanels();
    StyleList(*driveList);
    StyleList(*folderList);
    drivePanel->Components().Add(driveList);
    folderPanel->Components().Add(folderList);
    folderPanel->Components().Add(folderScroller);
    pathPanel->Components().Add(pathLabel);

    showHiddenFilesCheck->Label().SetText(TextManager::Instance()->GetText("MainMenu", "hiddenFolders"));
    showHiddenFilesCheck->Label().SetTextColor(unselectedColor);
    showHiddenFilesCheck->SetCheckBoxColor(unselectedColor);
    showHiddenFilesCheck->SetIsChecked(false);

    driveList->OnSelectItem.Add([this] { DriveList_OnSelectItem(); }).Release();
    folderList->OnUseSelectedItem.Add([this] { FolderList_OnUseSelectedItem(); }).Release();
    folderList->OnScroll.Add([this] { FolderList_OnScroll(); }).Release();
    folderScroller->OnScroll.Add([this] { FolderScroller_OnScroll(); }).Release();
    showHiddenFilesCheck->OnToggleState.Add([this] { HiddenFileCheck_OnToggleState(); }).Release();

    // Drives come first, because RefreshDrives sets the currentPath that RefreshFolders reads. An
    // owner cannot have subscribed during construction, so it has to start the first check itself,
    // by OpenFolder or by running its own handler.
    RefreshDrives();
    RefreshFolders();
    confirmButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { ConfirmButton_OnMouseClick(); }).Release();
}

// Places everything from the panel's size, which is first raised to at least minWidth by minHeight
// and written back. For 250 by 104 the upper panels are 104 - 14 = 90 high, the folder panel
// starts at x 42 and is 208 wide, and the path panel sits at y 92 with width 213, leaving 2 units
// before the button at x 215. The box for hidden folders lies below the panel's own bottom edge.
void FolderBrowser::AdjustPanels()
{
    const float w = std::max(Size().x, static_cast<float>(minWidth));
    const float h = std::max(Size().y, static_cast<float>(minHeight));
    SetSize(Vector2(w, h));
    const float lowerHeight = static_cast<float>(pathPanelHeight + panelSeparatorWidth);

    drivePanel->SetPosition(Vector2(0.0f, 0.0f));
    drivePanel->SetSize(Vector2(static_cast<float>(drivePanelWidth), h - lowerHeight));
    const float folderX = static_cast<float>(drivePanelWidth + panelSeparatorWidth);
    folderPanel->SetPosition(Vector2(folderX, 0.0f));
    folderPanel->SetSize(Vector2(w - folderX, h - lowerHeight));
    pathPanel->SetPosition(Vector2(0.0f, h - static_cast<float>(pathPanelHeight)));
    pathPanel->SetSize(Vector2(w - static_cast<float>(confirmButtonWidth + panelSeparatorWidth),
        static_cast<float>(pathPanelHeight)));

    driveList->SetPosition(Vector2(2.0f, 2.0f));
    driveList->SetSize(Vector2(static_cast<float>(drivePanelWidth) - 2.0f, h - 18.0f));
    folderList->SetPosition(Vector2(2.0f, 2.0f));
    folderList->SetSize(Vector2(w - 51.0f, h - 18.0f));
    folderList->SetRowsDisplayed(std::max(1, static_cast<int32_t>((h - 18.0f) / 8.0f)));
    folderScroller->SetPosition(Vector2(w - 48.0f, 1.0f));
    folderScroller->SetSize(Vector2(5.0f, h - 16.0f));
    folderScroller->SetBackgroundColor(scrollerBackgroundColor);

    pathLabel->SetPosition(Vector2(2.0f, 2.0f));
    pathLabel->SetVerticalAlignment(VerticalAlignment::Middle);
    pathLabel->SetShadowPosition(Vector2(0.0f, 0.0f));
    pathLabel->SetMaxWidth(static_cast<int32_t>(w) - 41);

    confirmButton->SetPosition(Vector2(w - static_cast<float>(confirmButtonWidth), h - static_cast<float>(pathPanelHeight)));
    confirmButton->SetSize(Vector2(static_cast<float>(confirmButtonWidth), static_cast<float>(pathPanelHeight)));
    confirmButton->Outline().SetEnabled(true);
    confirmButton->Label().SetText(confirmButtonText);

    showHiddenFilesCheck->SetPosition(Vector2(0.0f, h + 4.0f));
}

void FolderBrowser::Update()
{
    Panel::Update();
    const Vector2 delta = Size() - lastSize;
    if (delta.x * delta.x + delta.y * delta.y >= 1e-10f)
    {
        AdjustPanels();
        // Read after AdjustPanels, which may have raised the size to the minimum; storing the
        // earlier value would make the raised one look like another change in the next frame.
        lastSize = Size();
        RefreshFolders();
    }
    confirmButton->SetBackgroundColor(confirmEnabled ? confirmEnabledButtonColor : confirmDisabledButtonColor);
}

void FolderBrowser::RefreshDrives()
{
    drives.clear();
    // One root on this system.
    drives.push_back("/");
    driveList->ClearItems();
    driveList->AddItems(drives);
    currentPath = drives.front();
    driveList->SetSelectedIndex(0);
}

void FolderBrowser::RefreshFolders()
{
    folders.clear();
    folderList->ClearItems();
    const bool atDrive = driveList->SelectedIndex() >= 0 && driveList->SelectedIndex() < static_cast<int32_t>(drives.size()) &&
                         currentPath == drives[static_cast<size_t>(driveList->SelectedIndex())];
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator it(currentPath, error);
    for (fs::directory_iterator end; !error && it != end; it.increment(error))
    {
        // A separate error code, so that one entry whose kind cannot be read is skipped without
        // marking the whole listing as failed. Links to folders count as folders, since
        // is_directory follows them.
        std::error_code kindError;
        if (!it->is_directory(kindError))
            continue;
        if (IsHidden(it->path()) && !showHiddenFilesCheck->IsChecked())
            continue;
        names.push_back(it->path().filename().string());
    }
    if (error)
    {
        // A folder that cannot be listed shows nothing, ".." neither.
        folderScroller->SetTotalUnits(0);
        folderScroller->SetDisplayUnits(folderList->RowsDisplayed());
        folderScroller->SetScrollIndexWithoutRaisingScrollEvent(0);
        return;
    }
    // A directory is read in no specified order. Sorting is by byte value, so "Zoo" comes before
    // "apple"; ".." is put in front separately.
    std::sort(names.begin(), names.end());
    if (!atDrive)
        folders.push_back(parentDirectory);
    folders.insert(folders.end(), names.begin(), names.end());
    folderList->AddItems(folders);
    folderScroller->SetTotalUnits(folderList->Count());
    folderScroller->SetDisplayUnits(folderList->RowsDisplayed());
    folderScroller->SetScrollIndexWithoutRaisingScrollEvent(0);
    if (folderList->Count() > 0)
        folderList->SetSelectedIndex(0);
}

void FolderBrowser::UpdatePathText()
{
    // A negative limit counts as 0 and leaves the line empty. With the default of 43, a path of 50
    // characters loses its first 7 and keeps the end, where the folder's own name stands.
    const size_t max = static_cast<size_t>(std::max(0, maxChars));
    pathLabel->SetText(currentPath.size() > max ? currentPath.substr(currentPath.size() - max) : currentPath);
}

void FolderBrowser::DriveList_OnSelectItem()
{
    const int32_t index = driveList->SelectedIndex();
    if (index < 0 || index >= static_cast<int32_t>(drives.size()))
        return;
    currentPath = drives[static_cast<size_t>(index)];
    UpdatePathText();
    RefreshFolders();
    RaisePathChangedEvent();
}

void FolderBrowser::OpenFolder(const std::string& path)
{
    std::error_code error;
    if (!fs::is_directory(path, error))
        return;
    // Normalising is purely textual: "/a/b/../c/" becomes "/a/c/" and then "/a/c". Left in place,
    // the slash would make parent_path() return "/a/c" itself, and ".." would lead nowhere. A lone
    // "/" is kept, which RefreshFolders compares with the drive.
    currentPath = fs::path(path).lexically_normal().string();
    if (currentPath.size() > 1 && currentPath.back() == '/')
        currentPath.pop_back();
    RefreshFolders();
    RaisePathChangedEvent();
    UpdatePathText();
}

void FolderBrowser::FolderList_OnUseSelectedItem()
{
    if (folderList->Count() == 0 || folderList->SelectedIndex() < 0)
        return;
    const std::string& item = folderList->SelectedItem();
    // Built as a separate path before OpenFolder runs, because its refresh clears the list that
    // `item` may refer to.
    const fs::path target = item == parentDirectory ? fs::path(currentPath).parent_path() : fs::path(currentPath) / item;
    OpenFolder(target.string());
}

void FolderBrowser::FolderList_OnScroll()
{
    // Set without the event; otherwise the bar would call FolderScroller_OnScroll, which sets the
    // list again.
    folderScroller->SetScrollIndexWithoutRaisingScrollEvent(folderList->ScrollIndex());
}

void FolderBrowser::FolderScroller_OnScroll()
{
    folderList->SetScrollIndex(folderScroller->ScrollIndex());
}

void FolderBrowser::ConfirmButton_OnMouseClick()
{
    if (!confirmEnabled)
        FolderList_OnUseSelectedItem();
    else
        RaiseOnConfirmPathEvent();
}

void FolderBrowser::HiddenFileCheck_OnToggleState()
{
    RefreshFolders();
}

} // namespace km
