// The editor's layout operations: create, rename, delete, the list and button flags.
#include "android/layouts/TouchscreenLayoutNames.h"
#include "android/layouts/TouchscreenLayoutsManager.h"
#include "core/content/RoutineManager.h"
#include "engine/Log.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace km {

std::vector<std::string> TouchscreenLayoutsManager::LayoutList() const
{
    // The extra entry goes into a copy, so the cache holds real layouts only.
    // AttemptRenamingLayout searches this list too, which keeps a layout from taking the entry's
    // text as its name.
    std::vector<std::string> list = cachedLayoutNames_;
    list.emplace_back(TouchscreenLayoutNames::CreateNewEntry);
    return list;
}

void TouchscreenLayoutsManager::RefreshLayoutList() { cachedLayoutNames_ = TouchscreenLayoutNames::List(LayoutsPath()); }

// Makes a layout from the live state of the current one: the same buttons and settings under the
// new name, with its own copy of the images. A name that FolderOf refuses creates nothing.
void TouchscreenLayoutsManager::CreateNewLayout(const std::string& name)
{
    const auto folder = FolderOf(name);
    if (!folder)
        return;
    std::error_code ec;
    if (fs::exists(*folder, ec))
    {
        // The name box is still closing; the answer comes once it has gone.
        auto show = [this] { popup_.ShowOkay("A layout with that name already exists."); };
        if (RoutineManager::Instance())
            RoutineManager::Instance()->DoOnDelay(show, 0.1f);
        else
            show();
        return;
    }
    TouchscreenLayoutConfiguration layout = GetCurrentLayoutConfig();
    const std::string oldName = layout.name;
    layout.name = name;
    for (auto& button : layout.buttons)
        button.SetLayoutParentName(name);
    // WriteLayoutToPath does not make folders, so this has to come first.
    fs::create_directories(*folder, ec);
    if (ec)
    {
        Log::Message("Cannot create layout folder " + folder->string() + ": " + ec.message());
        return;
    }
    WriteLayoutToPath(layout);
    // oldName was saved before layout.name changed. An old layout without a textures folder has
    // nothing to copy, and a failed copy is logged while the new layout still gets loaded.
    if (const auto oldFolder = FolderOf(oldName))
    {
        const fs::path textures = *oldFolder / "textures";
        std::error_code copyError;
        if (fs::is_directory(textures, ec))
            fs::copy(textures, *folder / "textures",
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing, copyError);
        if (copyError)
            Log::Message("Cannot copy the images of " + oldName + ": " + copyError.message());
    }
    RefreshLayoutList();
    // A previously loaded layout is still the current one here, so this load first writes its live
    // state to its own file.
    LoadLayoutByName(name);
}

// Pad becomes Pad.renaming and then pad. Either step throws when it fails; after a failed second
// step the folder is given its old name back, if possible, before the error goes on to the caller.
void TouchscreenLayoutsManager::RenameLayoutFolder(const fs::path& from, const fs::path& to)
{
    // A change of letter case only goes through a temporary name, for file
    // systems that see both names as one folder.
    fs::path temporary = from;
    temporary += ".renaming";
    fs::rename(from, temporary);
    try
    {
        fs::rename(temporary, to);
    }
    catch (...)
    {
        // The error_code form keeps a file system error on the way back from replacing the
        // exception being handled.
        std::error_code ec;
        fs::rename(temporary, from, ec);
        throw;
    }
}

// Renames the loaded layout on disk and in memory. Problems found after the first two checks are
// thrown, and the handler at the end logs and shows them and puts the old name back into the name
// field.
void TouchscreenLayoutsManager::AttemptRenamingLayout(const std::string& newName)
{
    const std::string oldName = currentlyLoadedLayout_ ? currentlyLoadedLayout_->name : TouchscreenLayoutNames::DefaultLayout;
    if (newName.empty() || newName == oldName)
    {
        layoutNameField_ = oldName;
        return;
    }
    const auto list = LayoutList();
    if (std::find(list.begin(), list.end(), newName) != list.end())
    {
        popup_.ShowOkay("That layout name is already being used");
        layoutNameField_ = oldName;
        return;
    }
    try
    {
        const auto oldFolder = FolderOf(oldName);
        const auto newFolder = FolderOf(newName);
        if (!newFolder)
            throw std::runtime_error("\"" + newName + "\" is not a valid folder name");
        if (!oldFolder)
            throw std::runtime_error("\"" + oldName + "\" is not a valid folder name");
        std::error_code ec;
        // A case-only rename may find the old folder under the new name.
        const bool caseOnly = fs::exists(*newFolder, ec) && fs::equivalent(*oldFolder, *newFolder, ec);
        if (fs::exists(*newFolder, ec) && !caseOnly)
            throw std::runtime_error("a folder named " + newName + " already exists");
        TouchscreenLayoutConfiguration layout = GetCurrentLayoutConfig();
        layout.name = newName;
        for (auto& button : layout.buttons)
            button.SetLayoutParentName(newName);
        RenameLayoutFolder(*oldFolder, *newFolder);
        // The moved folder still holds the file under its old name, so the layout is written under
        // the new one and the old file removed. In a case-only rename both names can mean one
        // file, and removing the old one would delete what was just written.
        WriteLayoutToPath(layout);
        if (!caseOnly)
            fs::remove(*newFolder / (oldName + ".json"), ec);
        // With the new name in place, LoadLayout sees no change of layout and skips its save.
        // Otherwise it would save under the old name and could overwrite the built-in layout
        // recreated below.
        currentlyLoadedLayout_ = layout;
        if (TouchscreenLayoutNames::IsBuiltIn(oldName))
            RegenerateDefaultLayoutIfMissing(oldName);
        RefreshLayoutList();
        StoreLastSelected(newName);
        layoutNameField_ = newName;
        selectedListEntry_ = newName;
        LoadLayout(std::move(layout));
    }
    catch (const std::exception& e)
    {
        Log::Message(std::string("Error renaming layout: ") + e.what());
        popup_.ShowOkay(std::string("Error renaming layout: ") + e.what());
        layoutNameField_ = oldName;
    }
}

void TouchscreenLayoutsManager::DeleteCurrentLayout()
{
    const bool builtIn = !currentlyLoadedLayout_ || TouchscreenLayoutNames::IsBuiltIn(currentlyLoadedLayout_->name);
    const std::string name = currentlyLoadedLayout_ ? currentlyLoadedLayout_->name : TouchscreenLayoutNames::DefaultLayout;
    const std::string text = builtIn ? "Delete the default layout, returning all buttons to their initial values?"
                                     : "Delete the current layout, " + name + "?";
    // The name and the built-in flag are captured by value, so Yes deletes the layout that the
    // question named.
    popup_.Show(text, "Yes", "No", [this, builtIn, name] {
        const auto folder = FolderOf(name);
        if (!folder)
            return;
        std::error_code ec;
        fs::remove_all(*folder, ec);
        if (builtIn)
        {
            // Nothing may write the dropped state back.
            currentlyLoadedLayout_.reset();
            RegenerateDefaultLayoutIfMissing(name);
            RefreshLayoutList();
            LoadLayoutByName(name);
            return;
        }
        // The position has to be read before the refresh. With a, b, c in the list, deleting b
        // (position 1) selects c; deleting c (position 2) runs past the shorter list and selects
        // the last one, b. A name not found also leads to the last one.
        const auto at = std::find(cachedLayoutNames_.begin(), cachedLayoutNames_.end(), name);
        const size_t position = static_cast<size_t>(at - cachedLayoutNames_.begin());
        currentlyLoadedLayout_.reset();
        RefreshLayoutList();
        if (cachedLayoutNames_.empty())
        {
            LoadLastSelectedOrDefaultLayout();
            return;
        }
        const std::string next = position < cachedLayoutNames_.size() ? cachedLayoutNames_[position]
                                                                     : cachedLayoutNames_.back();
        selectedListEntry_ = next;
        LoadLayoutByName(next);
    });
}

void TouchscreenLayoutsManager::SetButtonEnabled(const std::string& buttonName, bool enabled)
{
    if (!currentlyLoadedLayout_)
        return;
    for (auto& record : currentlyLoadedLayout_->buttons)
        if (record.name == buttonName)
        {
            record.isEnabled = enabled;
            WriteCurrentLayoutToPath();
            return;
        }
}

// The names come from the records of the loaded layout. With new-button-1 and new-button-4 the
// result is new-button-5; with no layout loaded it is new-button-1.
std::string TouchscreenLayoutsManager::GetNextButtonName() const
{
    std::vector<std::string> names;
    if (currentlyLoadedLayout_)
        for (const auto& record : currentlyLoadedLayout_->buttons)
            names.push_back(record.name);
    return TouchscreenLayoutNames::NextButtonName(names);
}

} // namespace km
