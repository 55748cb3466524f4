/*
 * Runs the mod manager's life: Awake claims the single instance slot, finds and sorts the mods and
 * subscribes to state changes; reaching Start then runs Init and the Start entry points, and
 * reaching Game runs the Game ones. The instance pointer, the run-once flags, the default folder
 * and the events are function statics, so they outlast any one manager. Member state, such as the
 * mod list and the state connection, belongs to the manager that won the slot.
 */
#include "mods/core/ModManager.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/scene/SceneObject.h"
#include "text/TextManager.h"

#include <fmt/format.h>

namespace km {
namespace {

ModManager*& InstanceSlot()
{
    static ModManager* instance = nullptr;
    return instance;
}

bool& AlreadyStartedInit()
{
    static bool started = false;
    return started;
}

std::filesystem::path& DefaultModDirectory()
{
    static std::filesystem::path folder;
    return folder;
}

// Kept apart from the manager, so that a new manager reaching Start in the same run does not call
// the entry points a second time.
bool& StartEntryPointsRan()
{
    static bool ran = false;
    return ran;
}

} // namespace

ModManager::ModManager() = default;

ModManager::~ModManager()
{
    // Only the owner clears the slot, so destroying a duplicate leaves the live manager in place.
    if (InstanceSlot() == this)
        InstanceSlot() = nullptr;
}

ModManager* ModManager::Instance() { return InstanceSlot(); }

bool ModManager::Initialized() { return AlreadyStartedInit(); }

Event<const std::string&, const std::string&, std::type_index>& ModManager::OnLoadAssetEvent()
{
    static Event<const std::string&, const std::string&, std::type_index> event;
    return event;
}

Event<const std::string&>& ModManager::OnUnloadModEvent()
{
    static Event<const std::string&> event;
    return event;
}

void ModManager::SetDefaultModDirectory(const std::filesystem::path& folder) { DefaultModDirectory() = folder; }

std::filesystem::path ModManager::ModDataDirectory() { return Paths::PersistentDataPath() / "Mods" / dataFolder; }

std::filesystem::path ModManager::ModCacheDirectory() { return Paths::CachePath() / "Mods" / dataFolder; }

void ModManager::Awake()
{
    // A directory set on this manager wins, then the default one if it is not empty, then "Mods"
    // under the assets folder.
    if (modDirectory.empty())
        modDirectory = DefaultModDirectory().empty() ? (Paths::AssetsPath() / "Mods").string()
                                                     : DefaultModDirectory().string();
    // A duplicate leaves before it subscribes or touches the slot, so the first manager carries on
    // undisturbed.
    if (InstanceSlot() && InstanceSlot() != this)
    {
        KorvanmereCore::LogMessage("Multiple ModManager instances detected in scene!");
        Destroy(this);
        return;
    }
    InstanceSlot() = this;
    SceneObject::DontDestroyOnLoad(&sceneObject());
    stateConnection = StateManager::OnStateChange().Add(
        [this](StateManager::StateTypes state) { StateManager_OnStateChange(state); });
    // The slot and the subscription were already taken above, so both are given back here;
    // otherwise Instance() would go on returning a manager that is being destroyed.
    if (!KorvanmereCore::Settings().Mirrex_ModSystem())
    {
        Log::Message("Mod System disabled");
        stateConnection.Disconnect();
        InstanceSlot() = nullptr;
        Destroy(this);
        return;
    }
    mods.clear();
    modsByFileName.clear();
    if (std::filesystem::is_directory(modDirectory))
    {
        // The order matters: settings can be applied only to mods already found, and the sort
        // needs the priorities those settings bring.
        FindModsFromDirectory(false);
        LoadModSettings();
        SortMods();
    }
    else
        Log::Warning(fmt::format("Mod system is enabled but directory {0} doesn't exist.", modDirectory));
}

void ModManager::OnDestroy()
{
    stateConnection.Disconnect();
    if (InstanceSlot() == this)
        InstanceSlot() = nullptr;
}

void ModManager::StateManager_OnStateChange(StateManager::StateTypes state)
{
    if (state == StateManager::StateTypes::Start)
    {
        alreadyAtStartMenuState = true;
        Init();
        // Each Start entry point runs once per run.
        if (StartEntryPointsRan())
        {
            Log::Message("Start entry points ran already; not called again");
            return;
        }
        StartEntryPointsRan() = true;
        InvokeModLoaders(state);
    }
    else if (state == StateManager::StateTypes::Game)
    {
        // Lets the entry points run even when the game got here without passing through Start;
        // this branch does not call Init.
        alreadyAtStartMenuState = true;
        InvokeModLoaders(state);
        // With the connection gone, later Start or Game states no longer reach this manager.
        stateConnection.Disconnect();
    }
}

void ModManager::Init()
{
    if (AlreadyStartedInit())
        return;
    // Set before the work, so a nested call returns at once. Initialized() is therefore true from
    // the start of Init, not from its end.
    AlreadyStartedInit() = true;
    // Saved before the loop unloads the disabled mods, while they are still in the list.
    WriteModSettings();
    // UnloadMod can change `mods` during the loop; the copy keeps the iteration valid and the mods
    // alive. The index logged below is the one in this copy, not in the shrinking list.
    const std::vector<std::shared_ptr<Mod>> copy = mods;
    for (size_t i = 0; i < copy.size(); ++i)
    {
        const std::shared_ptr<Mod>& mod = copy[i];
        if (mod->Enabled)
        {
            Log::Message("ModManager - started loading mod: " + mod->Title());
            mod->CompileSourceToAssemblies();
        }
        else
        {
            Log::Message(fmt::format("removing mod at index: {0}", i));
            UnloadMod(mod->Title(), true);
        }
    }
    Log::Message(fmt::format("ModManager - init finished.  Mod Count: {0}", LoadedModCount()));
    const std::vector<std::string> live = LiveSettingsMods();
    std::string titles;
    for (const std::string& title : live)
        titles += (titles.empty() ? "" : ", ") + title;
    Log::Message("Mods with settings during play: " + (titles.empty() ? std::string("none") : titles));
}

void ModManager::InvokeModLoaders(StateManager::StateTypes state)
{
    if (!alreadyAtStartMenuState)
        return;
    // Entry points are foreign code that may unload mods, so the loop holds its own references.
    const std::vector<std::shared_ptr<Mod>> copy = mods;
    for (const std::shared_ptr<Mod>& mod : copy)
    {
        const std::optional<std::vector<ModEntryPoint>> loaders = mod->FindModLoaders(state);
        if (!loaders)
        {
            Log::Message("No mod loaders found for mod: " + mod->Title());
            continue;
        }
        for (const ModEntryPoint& entry : *loaders)
        {
            // Built anew for each entry point, because an earlier one may have changed the mod's
            // index or the count.
            const InitParams params(*mod, GetModIndex(mod->Title()), LoadedModCount());
            try
            {
                entry.invoke(params);
            }
            catch (const std::exception& error)
            {
                // One failing entry point does not stop the others, of this mod or the next. Only
                // exceptions derived from std::exception are held here.
                Log::Error(fmt::format("Exception has been thrown by entry point \"{0}\" of mod \"{1}\":\n{2}",
                                       entry.name, mod->Title(), error.what()));
            }
        }
    }
    // Comes after the loop, so whatever the entry points set up on their mods is in place; it runs
    // for each state that invokes them.
    RegisterSaveDataOwners();
}

void ModManager::SendModMessage(const std::string& modTitle, const std::string& message, const std::any& data,
                                const KMModMessageCallback& callback) const
{
    // A message to an unknown mod, or to one without a receiver, is dropped silently, and this
    // method does not call `callback` itself.
    if (mods.empty())
        return;
    if (Mod* mod = GetMod(modTitle); mod && mod->MessageReceiver)
        mod->MessageReceiver(message, data, callback);
}

std::string ModManager::GetText(const std::string& key)
{
    return TextManager::Instance()->GetText("ModSystem", key);
}

// Leaves the instance slot alone, which a manager clears when it is destroyed.
void ModManager::ResetStatics()
{
    AlreadyStartedInit() = false;
    StartEntryPointsRan() = false;
    DefaultModDirectory().clear();
    OnLoadAssetEvent().Clear();
    OnUnloadModEvent().Clear();
}

} // namespace km
