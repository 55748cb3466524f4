// Loading and writing layouts, and the two built-in layouts' initial copies.
#include "android/layouts/TouchscreenLayoutNames.h"
#include "android/layouts/TouchscreenLayoutsManager.h"
#include "android/layouts/TouchscreenLayoutsPanel.h"
#include "android/touch/TouchscreenCanvasUXController.h"
#include "android/touch/TouchscreenButton.h"
#include "android/touch/TouchscreenButtonEnableDisableManager.h"
#include "android/touch/TouchscreenButtonConfigurationComparer.h"
#include "android/touch/TouchscreenInputManagerBehaviour.h"
#include "android/touch/VirtualJoystick.h"
#include "player/TouchscreenInputManager.h"
#include "core/app/AppPaths.h"
#include "engine/AtomicFile.h"
#include "engine/FileText.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace km {

namespace {

TouchscreenLayoutsManager* s_instance = nullptr;

// The event is built at first use and belongs to no single manager, so handlers stay connected
// when a manager is replaced, until ResetStatics clears them.
Event<std::string>& LoadedEvent()
{
    static Event<std::string> event;
    return event;
}

} // namespace

TouchscreenLayoutsManager::TouchscreenLayoutsManager(TouchscreenInputManagerBehaviour& manager) : manager_(manager)
{
    s_instance = this;
}

TouchscreenLayoutsManager::~TouchscreenLayoutsManager()
{
    // A newer manager may have registered itself already, and the old one must not clear that
    // pointer on its way out.
    if (s_instance == this)
        s_instance = nullptr;
}

TouchscreenLayoutsManager* TouchscreenLayoutsManager::Instance() { return s_instance; }
Event<std::string>& TouchscreenLayoutsManager::LayoutLoaded() { return LoadedEvent(); }
void TouchscreenLayoutsManager::ResetStatics() { LoadedEvent().Clear(); }

std::string TouchscreenLayoutsManager::LastSelectedLayout()
{
    return Preferences::GetString(LastSelectedKey, TouchscreenLayoutNames::DefaultLayout);
}

fs::path TouchscreenLayoutsManager::LayoutsPath() { return AppPaths::LayoutsPath(); }

std::optional<fs::path> TouchscreenLayoutsManager::FileOf(const std::string& name) const
{
    return TouchscreenLayoutNames::FileOf(LayoutsPath(), name);
}

std::optional<fs::path> TouchscreenLayoutsManager::FolderOf(const std::string& name) const
{
    return TouchscreenLayoutNames::FolderOf(LayoutsPath(), name);
}

// For gamepad-layout this gives initial-gamepad-layout.json. It is not kept in the layout's own
// folder, so DeleteCurrentLayout can remove that folder and still restore from this copy.
fs::path TouchscreenLayoutsManager::InitialCopyOf(const std::string& name)
{
    return AppPaths::PersistentDataPath() / ("initial-" + name + ".json");
}

void TouchscreenLayoutsManager::StoreLastSelected(const std::string& name)
{
    Preferences::SetString(LastSelectedKey, name);
    Preferences::Save();
}

// Tries the last selected layout, then the default one, and resets a built-in layout only after it
// failed to load. A user's own layout that fails stays on disk as it is. A successful load stores
// its name, so the fallback becomes the last selected layout.
bool TouchscreenLayoutsManager::LoadLastSelectedOrDefaultLayout()
{
    std::error_code ec;
    fs::create_directories(LayoutsPath(), ec);
    RegenerateDefaultLayoutIfMissing(TouchscreenLayoutNames::DefaultLayout);
    RegenerateDefaultLayoutIfMissing(TouchscreenLayoutNames::GamepadLayout);
    RefreshLayoutList();
    const std::string last = LastSelectedLayout();
    if (LoadLayoutByName(last))
        return true;
    if (last == TouchscreenLayoutNames::GamepadLayout)
    {
        // The copy has to be made before the reset, which removes the whole folder.
        KeepBrokenLayoutAside(TouchscreenLayoutNames::GamepadLayout);
        RegenerateBrokenDefaultLayout(TouchscreenLayoutNames::GamepadLayout, true);
        return CurrentLayout() != nullptr;
    }
    // The default layout is tried once: when it was the last one, it just failed.
    if (last != TouchscreenLayoutNames::DefaultLayout && LoadLayoutByName(TouchscreenLayoutNames::DefaultLayout))
        return true;
    KeepBrokenLayoutAside(TouchscreenLayoutNames::DefaultLayout);
    RegenerateBrokenDefaultLayout(TouchscreenLayoutNames::DefaultLayout, true);
    return CurrentLayout() != nullptr;
}

void TouchscreenLayoutsManager::KeepBrokenLayoutAside(const std::string& name)
{
    const auto file = FileOf(name);
    std::error_code ec;
    if (!file || !fs::is_regular_file(*file, ec))
        return;
    // Beside the layout folders, which the reset deletes with everything in them.
    const fs::path kept = LayoutsPath() / (file->filename().string() + RejectedLayoutExtension);
    // The copy is a plain file, so List passes over it. A later failure of the same layout
    // overwrites it, which leaves one kept copy per layout.
    if (fs::copy_file(*file, kept, fs::copy_options::overwrite_existing, ec))
        Log::Warning("The unreadable touch layout " + name + " was kept as '" + kept.string() + "'.");
    else
        Log::Error("Could not keep the unreadable touch layout " + name + " as '" + kept.string() + "': " +
                   ec.message());
}

// Restores a built-in layout in two steps: the packaged asset is written to the initial copy if
// there is none, then the initial copy is written to the layout file. An existing layout file is
// left alone, so it can be called at each start. Standard exceptions are logged and go no further.
void TouchscreenLayoutsManager::RegenerateDefaultLayoutIfMissing(const std::string& name)
{
    const auto file = FileOf(name);
    std::error_code ec;
    if (!file || fs::exists(*file, ec))
        return;
    const fs::path initial = InitialCopyOf(name);
    try
    {
        if (!fs::exists(initial, ec))
        {
            // Callers pass one of the two built-in names: default-layout contains the searched
            // word, and gamepad-layout falls through to the other asset.
            const std::string asset = name.find("default") != std::string::npos ? TouchscreenLayoutNames::DefaultLayout
                                                                                 : TouchscreenLayoutNames::GamepadLayout;
            const auto text = Resources::LoadText(LayoutAssetFolder + asset);
            if (!text)
            {
                Log::Error("No built-in touch layout " + asset);
                return;
            }
            AtomicFile::Write(initial, *text);
        }
        const auto text = FileText::Read(initial);
        if (!text)
        {
            Log::Error("Cannot read the initial copy " + initial.string());
            return;
        }
        fs::create_directories(file->parent_path());
        AtomicFile::Write(*file, *text);
    }
    catch (const std::exception& e)
    {
        Log::Error("Cannot re-create touch layout " + name + ": " + e.what());
    }
}

// Goes further than DeleteCurrentLayout, which keeps the initial copy: that copy is removed too,
// so the layout is rebuilt from the packaged asset. The folder must go first, because
// RegenerateDefaultLayoutIfMissing does nothing while the layout file exists.
void TouchscreenLayoutsManager::RegenerateBrokenDefaultLayout(const std::string& name, bool showPopup)
{
    const auto folder = FolderOf(name);
    if (!folder)
        return;
    std::error_code ec;
    fs::remove_all(*folder, ec);
    fs::remove(InitialCopyOf(name), ec);
    RegenerateDefaultLayoutIfMissing(name);
    RefreshLayoutList();
    LoadLayoutByName(name);
    if (showPopup)
        popup_.ShowOkay("The " + name + " was broken and has been reset to its original state.");
}

// Returns false when the layout is missing, unreadable or cannot be parsed, and leaves the
// fallback to the caller. The popup is for a missing layout; the other failures are logged.
bool TouchscreenLayoutsManager::LoadLayoutByName(const std::string& name, bool showErrorPopups)
{
    Log::Message("TouchscreenLayoutsManager: Loading " + name + " from " + LayoutsPath().string());
    // Listed afresh, so layouts added or removed on disk since the last call are noticed. The name
    // must match an entry exactly, letter case included.
    cachedLayoutNames_ = TouchscreenLayoutNames::List(LayoutsPath());
    const auto file = FileOf(name);
    if (!file || std::find(cachedLayoutNames_.begin(), cachedLayoutNames_.end(), name) == cachedLayoutNames_.end())
    {
        if (showErrorPopups)
            popup_.ShowOkay("Couldn't find a layout file named " + name + ".json within a " +
                            (LayoutsPath() / name).string() + " directory");
        return false;
    }
    try
    {
        const auto text = FileText::Read(*file);
        if (!text)
            throw std::runtime_error("cannot read " + file->string());
        auto layout = TouchscreenLayoutConfiguration::Deserialize(*text);
        if (!layout)
            throw std::runtime_error("cannot parse " + file->string());
        // The folder names the layout, whatever its file says.
        if (layout->name != name)
        {
            Log::Message("Layout file " + file->string() + " names itself " + layout->name + "; using " + name);
            // A folder copied by hand can carry another layout's name in its file.
            // WriteLayoutToPath picks the file by layout.name, so without this a later save would
            // go to that other layout.
            layout->name = name;
        }
        LoadLayout(std::move(*layout));
        layoutNameField_ = name;
        selectedListEntry_ = name;
        // Stored after LoadLayout, so a layout that throws while loading is not remembered as the
        // last selected one.
        StoreLastSelected(name);
        return true;
    }
    catch (const std::exception& e)
    {
        Log::Message(std::string("Error loading layout: ") + e.what());
        return false;
    }
}

const std::vector<std::unique_ptr<TouchscreenButton>>& TouchscreenLayoutsManager::allButtons() const
{
    return manager_.ButtonPool().GetAllButtons();
}

// Saves the layout being left, returns its buttons to the pool, applies the new settings and adds
// a button for each record. The save must come first, because GetCurrentLayoutConfig reads the
// live buttons and settings and the old name. Loading the same name again skips the save, so the
// given layout replaces the live state.
void TouchscreenLayoutsManager::LoadLayout(TouchscreenLayoutConfiguration layout)
{
    // Leaving a layout keeps its live state.
    if (currentlyLoadedLayout_ && currentlyLoadedLayout_->name != layout.name)
        WriteCurrentLayoutToPath();
    TouchscreenButtonEnableDisableManager& pool = manager_.ButtonPool();
    pool.ReturnAllButtonsToPool();
    manager_.SetUIAlpha(layout.defaultUIAlpha);
    manager_.SetJoystickTapsShouldActivateCenterObject(layout.screenTapsActivateCenterObject);
    manager_.SetJoysticksEnabled(layout.leftJoystickEnabled, layout.rightJoystickEnabled);
    // A negative value is replaced: -0.5 gives 1.0, while 0 is kept as it is.
    manager_.SetTouchscreenSensitivity(layout.touchscreenSensitivity < 0 ? 1.0f : layout.touchscreenSensitivity);
    TouchscreenButtonConfiguration::SetLoadedLayoutName(layout.name);
    TouchscreenButtonConfigurationComparer::Sort(layout.buttons);
    for (auto& record : layout.buttons)
    {
        // The record is converted in place, before the pool uses it, so currentlyLoadedLayout_
        // also ends up with the converted form.
        TouchscreenButton::ConvertButtonConfigToLatestVersion(record);
        record.SetLayoutParentName(layout.name);
        pool.AddButtonFromPool(record);
    }
    currentlyLoadedLayout_ = std::move(layout);
    Log::Message("Loaded layout: " + currentlyLoadedLayout_->name);
    ShowLoadedLayoutInPanel();
    // Raised last, so that handlers run after the buttons, currentlyLoadedLayout_ and the panel
    // have been updated.
    LoadedEvent().Raise(currentlyLoadedLayout_->name);
}

// Reads the file again without saving first, so live changes not yet written are dropped when the
// load succeeds.
void TouchscreenLayoutsManager::ReloadCurrentLayout()
{
    if (currentlyLoadedLayout_)
        LoadLayoutByName(currentlyLoadedLayout_->name);
}

// Built from the live buttons and settings; currentlyLoadedLayout_ supplies just the name, or the
// default layout's name when nothing is loaded. Saving, creating and renaming start from this, so
// they pick up edits that were never written.
TouchscreenLayoutConfiguration TouchscreenLayoutsManager::GetCurrentLayoutConfig() const
{
    TouchscreenLayoutConfiguration layout;
    layout.name = currentlyLoadedLayout_ ? currentlyLoadedLayout_->name : TouchscreenLayoutNames::DefaultLayout;
    layout.defaultUIAlpha = manager_.UIAlpha();
    layout.screenTapsActivateCenterObject = VirtualJoystick::JoystickTapsShouldActivateCenterObject();
    layout.leftJoystickEnabled = !manager_.leftJoystick.isInMouseLookMode;
    layout.rightJoystickEnabled = !manager_.rightJoystick.isInMouseLookMode;
    layout.touchscreenSensitivity = TouchscreenInputManager::TouchscreenSensitivity();
    for (const auto& button : allButtons())
        layout.buttons.push_back(button->GetCurrentConfiguration(&layout.name));
    // Sorted as in LoadLayout, so the saved list does not simply follow the pool's order.
    TouchscreenButtonConfigurationComparer::Sort(layout.buttons);
    return layout;
}

// Does not make the folder itself: a late save cannot bring back a layout whose folder was deleted
// or renamed, it is logged and dropped. Code that adds a layout has to create the folder before
// calling this.
void TouchscreenLayoutsManager::WriteLayoutToPath(const TouchscreenLayoutConfiguration& layout)
{
    Log::Message("TouchscreenLayoutsManager: Writing " + layout.name + " to " + LayoutsPath().string());
    const auto file = FileOf(layout.name);
    std::error_code ec;
    if (!file || !fs::is_directory(file->parent_path(), ec))
    {
        Log::Message("Failed to write layout " + layout.name + ": its folder is missing");
        return;
    }
    TouchscreenLayoutConfiguration::WriteToPath(layout, *file);
}

void TouchscreenLayoutsManager::WriteCurrentLayoutToPath() { WriteLayoutToPath(GetCurrentLayoutConfig()); }

void TouchscreenLayoutsManager::AskQuestion(const std::string& text, const std::function<void()>& onYes)
{
    popup_.Open(text, onYes);
}

TouchscreenButton* TouchscreenLayoutsManager::Find(const std::string& name) const
{
    return manager_.ButtonPool().GetButtonBehaviour(name);
}

} // namespace km
