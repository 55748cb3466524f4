/*
 * Brings stored settings and the default touch layout forward after an update. Start waits for a
 * loaded layout, StartWaiting adds the delay, and RunMigrations then does the work in two
 * independent checks. The first compares the stored version and goes through UpdateSettings; the
 * second looks at the initial layout copy. Either one can lead to MigrateDefaultLayout.
 */
#include "android/layouts/AndroidUpgradeManager.h"

#include "android/layouts/TouchscreenLayoutNames.h"
#include "android/layouts/TouchscreenLayoutsManager.h"
#include "core/app/AppPaths.h"
#include "core/content/RoutineManager.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/input/KeyCode.h"
#include "player/InputManager.h"

#include <charconv>
#include <filesystem>
#include <fmt/format.h>

namespace fs = std::filesystem;

namespace km {

namespace {

constexpr AndroidUpgradeManager::Version FirstWithOwnLayouts{1, 1, 1, 7};
constexpr AndroidUpgradeManager::Version LastWithOldBindings{1, 1, 1, 2};

// Touches the action only while it is still bound to oldKey, so a binding the player has changed
// stays. The default key is set only if no action is found on it, so it is not taken from another
// one.
void ResetBindingToDefault(InputManager& input, KeyBindings::Actions action, KeyCode oldKey, const char* name)
{
    const auto bindings = input.GetBindings(action);
    if (std::find(bindings.begin(), bindings.end(), static_cast<int32_t>(oldKey)) == bindings.end())
        return;
    Log::Message(std::string("AndroidUpgradeManager: Resetting ") + name);
    const int32_t defaultKey = KeyBindings::GetDefaultBinding(action);
    if (input.GetActionBoundToKeycode(defaultKey) == KeyBindings::Actions::Unknown)
    {
        input.SetBinding(defaultKey, action, true);
        input.UpdateBindingCache();
    }
}

// A missing, unreadable or empty copy counts as not current, just like one whose first button has
// version 0.
bool InitialCopyIsCurrent()
{
    const auto layout =
        TouchscreenLayoutConfiguration::ReadFromPath(AppPaths::PersistentDataPath() / "initial-default-layout.json");
    return layout && !layout->buttons.empty() && layout->buttons.front().version > 0;
}

// The layout file holds the same record as the initial copy it was made from.
bool IsUnedited(const fs::path& layoutFile)
{
    const auto layout = TouchscreenLayoutConfiguration::ReadFromPath(layoutFile);
    const auto initial =
        TouchscreenLayoutConfiguration::ReadFromPath(AppPaths::PersistentDataPath() / "initial-default-layout.json");
    // Comparing the serialized records ignores differences in file layout such as spacing. If
    // either file cannot be read, the layout counts as edited and so gets a copy.
    return layout && initial &&
           TouchscreenLayoutConfiguration::Serialize(*layout) == TouchscreenLayoutConfiguration::Serialize(*initial);
}

// Anything besides the layout file itself (images the user added).
bool HasOwnFiles(const fs::path& folder)
{
    // Looks at direct entries only; a subfolder counts by its mere presence, even when empty.
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename() != "default-layout.json")
            return true;
    return false;
}

} // namespace

std::optional<AndroidUpgradeManager::Version> AndroidUpgradeManager::ParseVersion(std::string_view text)
{
    Version version{};
    size_t part = 0;
    while (true)
    {
        const size_t dot = text.find('.');
        const std::string_view piece = text.substr(0, dot);
        // The count is tested before parsing, because a fifth piece would be written past the end
        // of the array.
        if (part == version.size() || piece.empty())
            return std::nullopt;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), version[part]);
        // from_chars stops quietly at the first character that is no digit, so "8b" is caught only
        // by comparing end. It also accepts a minus sign, hence the separate test for negatives.
        if (error != std::errc() || end != piece.data() + piece.size() || version[part] < 0)
            return std::nullopt;
        ++part;
        if (dot == std::string_view::npos)
            break;
        text.remove_prefix(dot + 1);
    }
    if (part != version.size())
        return std::nullopt;
    return version;
}

void AndroidUpgradeManager::UpdateSettings(const Version& stored)
{
    Log::Message(fmt::format("AndroidUpgradeManager: {0} {1} {2} {3} {4}", stored[0], stored[1], stored[2], stored[3],
                             false));
    // Versions compare as a whole, number by number from the left.
    if (stored < FirstWithOwnLayouts)
    {
        Log::Message("AndroidUpgradeManager: Migrating touchscreen layout due to version");
        MigrateDefaultLayout();
    }
    if (stored <= LastWithOldBindings && InputManager::HasInstance())
    {
        Log::Message("AndroidUpgradeManager: Updating settings");
        InputManager& input = *InputManager::Instance();
        ResetBindingToDefault(input, KeyBindings::Actions::AutoRun, KeyCode::F10, "AutoRun");
        ResetBindingToDefault(input, KeyBindings::Actions::ActivateCenterObject, KeyCode::Mouse0,
                              "ActivateCenterObject");
    }
}

std::string AndroidUpgradeManager::MigrateDefaultLayout()
{
    TouchscreenLayoutsManager* layouts = TouchscreenLayoutsManager::Instance();
    const fs::path root = TouchscreenLayoutsManager::LayoutsPath();
    std::error_code ec;
    int n = 1;
    // Takes the lowest free number: with my-layout1 and my-layout3 present, n ends at 2.
    while (fs::exists(root / fmt::format("my-layout{0}", n), ec))
        ++n;
    const std::string name = fmt::format("my-layout{0}", n);
    const fs::path original = root / TouchscreenLayoutNames::DefaultLayout;
    if (!fs::is_directory(original, ec))
        return {};
    const fs::path copy = root / name;
    try
    {
        // Thrown inside the try block and before any copying, so a missing manager is logged and
        // gives an empty name.
        if (!layouts)
            throw std::runtime_error("the layouts manager is missing");
        // A default nobody edited needs no copy of its own: it is just renewed.
        if (IsUnedited(original / "default-layout.json") && !HasOwnFiles(original))
        {
            Log::Message("AndroidUpgradeManager: default-layout is unedited; renewing it");
            layouts->RegenerateBrokenDefaultLayout(TouchscreenLayoutNames::DefaultLayout, false);
            return {};
        }
        Log::Message("AndroidUpgradeManager: Migrating default-layout to " + name);
        fs::create_directories(copy);
        fs::copy(original, copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        const fs::path copiedFile = copy / "default-layout.json";
        if (fs::exists(copiedFile))
        {
            auto layout = TouchscreenLayoutConfiguration::ReadFromPath(copiedFile);
            if (layout)
            {
                layout->name = name;
                // Each button record names its layout as well, so these names must change together
                // with the layout's own.
                for (auto& button : layout->buttons)
                    button.SetLayoutParentName(name);
                const fs::path newFile = copy / (name + ".json");
                TouchscreenLayoutConfiguration::WriteToPath(*layout, newFile);
                // The copy must read back whole before the original is reset.
                if (!TouchscreenLayoutConfiguration::ReadFromPath(newFile))
                    throw std::runtime_error("the migrated copy " + newFile.string() + " does not read back");
                // The file under the old name goes only after the new one has read back, which
                // leaves the folder with one layout file, named after the layout.
                fs::remove(copiedFile);
                // Stored before the load below, which goes by the last selection, so that the
                // player carries on with the copy.
                Preferences::SetString(TouchscreenLayoutsManager::LastSelectedKey, name);
                layouts->LoadLastSelectedOrDefaultLayout();
                Log::Message(fmt::format("AndroidUpgradeManager: Successfully migrated default-layout to my-layout{0}", n));
            }
            else
                Log::Warning("AndroidUpgradeManager: Could not read layout configuration during migration");
        }
        // Comes last, so an exception in any step above skips the reset and the original can serve
        // as the fallback.
        layouts->RegenerateBrokenDefaultLayout(TouchscreenLayoutNames::DefaultLayout, false);
        return name;
    }
    catch (const std::exception& e)
    {
        Log::Message(std::string("AndroidUpgradeManager: Error migrating layout: ") + e.what());
        // The copy goes only while the original is still there to fall back on.
        if (fs::exists(copy, ec) && fs::is_directory(original, ec))
        {
            // The error code form is needed here, as an exception thrown inside this handler would
            // leave the function.
            fs::remove_all(copy, ec);
            if (ec)
                Log::Message("AndroidUpgradeManager: Error rolling back migration: " + ec.message());
        }
        return {};
    }
}

void AndroidUpgradeManager::ResetLastUsedVersion()
{
    Preferences::DeleteKey(VersionKey);
    Preferences::Save();
    Log::Message("Last Used Version has been reset to 0.0.0.0");
}

void AndroidUpgradeManager::RunMigrations()
{
    const std::string stored = Preferences::GetString(VersionKey, "0.0.0.0");
    if (stored != CurrentVersion)
    {
        auto version = ParseVersion(stored);
        if (!version)
        {
            // Replaced below, so this happens once.
            Log::Message("AndroidUpgradeManager: Unreadable stored version \"" + stored + "\", taken as 0.0.0.0");
            version = Version{0, 0, 0, 0};
        }
        UpdateSettings(*version);
        // Written after the migrations, so if one of them throws out of here, the old version
        // stays stored and the next run tries again.
        Preferences::SetString(VersionKey, CurrentVersion);
        Preferences::Save();
    }
    // Checked on every run, also when the version is already current.
    if (InitialCopyIsCurrent())
        return;
    Log::Message("AndroidUpgradeManager: Migrating touchscreen layout due to initial-default-layout.json");
    MigrateDefaultLayout();
}

void AndroidUpgradeManager::Start()
{
    // A layout that is already loaded may have raised its event before this point, so waiting for
    // the event could last forever.
    TouchscreenLayoutsManager* layouts = TouchscreenLayoutsManager::Instance();
    if (layouts && layouts->CurrentLayout())
        StartWaiting();
    else
        loaded_ = TouchscreenLayoutsManager::LayoutLoaded().Add([this](const std::string&) { StartWaiting(); });
}

void AndroidUpgradeManager::StartWaiting()
{
    // The flag is never cleared, so this component schedules the migrations at most once, however
    // many layouts load.
    if (waiting_)
        return;
    waiting_ = true;
    loaded_ = {};
    // The lambda captures nothing and calls a static method, so it may run after this component is
    // gone.
    if (RoutineManager* routines = RoutineManager::Instance())
        routines->DoOnDelay([] { RunMigrations(); }, 1.0f);
}

// The handler captures this, so the connection must not outlive the component.
void AndroidUpgradeManager::OnDestroy() { loaded_ = {}; }

} // namespace km
