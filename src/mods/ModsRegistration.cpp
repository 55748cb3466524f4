/*
 * Connects the mod system to the rest of the game by filling function hooks that other systems
 * call, and creates the manager those hooks consult. Most hooks look the manager up at the moment
 * they are called, so they can be filled before it exists and follow whichever one is current.
 * Without a manager they answer with empty lists, null or a plain "ready". A separate reset clears
 * the mod system's own static state.
 */
#include "mods/ModsRegistration.h"

#include "core/console/DefaultCommands.h"
#include "core/content/ContentServices.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "mods/core/ImportedComponentAttribute.h"
#include "mods/core/ModCodeProviders.h"
#include "mods/core/ModManager.h"
#include "mods/core/ModQuestHooks.h"
#include "mods/core/ModReservedLayer.h"
#include "mods/core/TextAsset.h"
#include "mods/core/ModTemplateReader.h"
#include "mods/console/ModsConsoleCommands.h"
#include "mods/replacement/TextAssetHooks.h"
#include "mods/replacement/TextureReplacementRegistration.h"
#include "mods/replacement/WorldDataRegistration.h"
#include "mods/ui/ModWindowsRegistration.h"
#include "save/SaveServices.h"
#include "scene/mobiles/MobileServices.h"
#include "windows/WindowsServices.h"
#include "world/streaming/StreamingWorldServices.h"

namespace km {
namespace {

constexpr const char* ModManagerObjectName = "ModManager";

ModInfo_v1 SaveRecordOf(const Mod& mod)
{
    // An unset ModVersion is replaced by a fallback text, so a mod without a version still gets a
    // record.
    return ModInfo_v1{mod.FileName(), mod.Title(), mod.GUID(), mod.modInfo.ModVersion.value_or(""),
                      mod.LoadPriority()};
}

std::vector<ModInfo_v1> ModRecords(bool enabledOnly)
{
    // Records keep the manager's mod order; without a manager the list is empty.
    std::vector<ModInfo_v1> records;
    if (ModManager* manager = ModManager::Instance())
        for (const std::shared_ptr<Mod>& mod : manager->Mods())
            if (!enabledOnly || mod->Enabled)
                records.push_back(SaveRecordOf(*mod));
    return records;
}

// The enabled mods' spell icon packs, last loaded first; assets are taken
// through each mod's cache, not cloned.
std::vector<ModSpellIconPackSource> SpellIconPackSources()
{
    std::vector<ModSpellIconPackSource> sources;
    ModManager* manager = ModManager::Instance();
    if (!manager)
        return sources;
    // This filter is what allows Contributes and SpellIcons to be dereferenced unchecked in the
    // loop below.
    const auto listsIcons = [](const ModContributes& contributes) { return contributes.SpellIcons.has_value(); };
    // The two loaders capture the raw Mod pointer and run later, so a source may be used only
    // while its mod is alive.
    for (Mod* mod : manager->GetAllModsWithContributes(listsIcons))
        sources.push_back(ModSpellIconPackSource{
            mod->Title(), *mod->modInfo.Contributes->SpellIcons,
            [mod](const std::string& name) { return mod->GetAsset<Texture2D>(name); },
            [mod](const std::string& name) -> std::optional<std::string> {
                std::shared_ptr<TextAsset> text = mod->GetAsset<TextAsset>(name);
                // A text asset that is not found becomes nullopt, which keeps it apart from one
                // that is found but has no text.
                return text ? std::optional<std::string>(text->text()) : std::nullopt;
            }});
    return sources;
}

} // namespace

void ModsRegistration::RegisterWithGame()
{
    TextAssetHooks::RegisterWithGame();
    TextureReplacementRegistration::RegisterWithGame();
    // The manager is looked up on each call rather than captured, so pruning does nothing while
    // there is none.
    ContentServices::PruneModCaches = [](float time, float threshold) {
        if (ModManager* manager = ModManager::Instance())
            manager->PruneCache(time, threshold);
    };
    // Without a mod system nothing is waited for.
    StreamingWorldServices::ModsInitStarted = [] { return !ModManager::Instance() || ModManager::Initialized(); };
    WindowsServices::ModSpellIconPacks = &SpellIconPackSources;
    // The two lists differ only in the flag: the first leaves out disabled mods, the second
    // includes them.
    SaveServices::EnabledMods = [] { return ModRecords(true); };
    SaveServices::KnownMods = [] { return ModRecords(false); };
    SaveServices::IsVersionLowerOrEqual = &ModManager::IsVersionLowerOrEqual;
    MobileServices::InstantiateModAsset = [](const std::string& name) -> SceneObject* {
        ModManager* manager = ModManager::Instance();
        std::shared_ptr<SceneObject> object;
        if (!manager || !manager->TryGetAsset<SceneObject>(name, true, object))
            return nullptr;
        return object.get();
    };
    WorldDataRegistration::RegisterWithGame();
    DefaultCommands::AddCommandSet(&ModsConsoleCommands::Register);
    ModQuestHooks::RegisterWithGame();
    ModWindowsRegistration::RegisterWithGame();
}

void ModsRegistration::BuildStartupScene(SceneObject& /*contentRoot*/)
{
    // An existing manager outlives scene changes, so building the start-up scene again must not
    // add a second one.
    if (ModManager::Instance())
        return;
    // Not on the content root itself: the manager is kept across scenes, and
    // keeping the start-up scene's root would leave a second content root in
    // the game scene, which builds its own.
    SceneObject::Create(ModManagerObjectName)->AddComponent<ModManager>();
}

void ModsRegistration::UseModFolder(const std::filesystem::path& folder) { ModManager::SetDefaultModDirectory(folder); }

void ModsRegistration::ResetStatics()
{
    // The hooks assigned in RegisterWithGame are not reassigned here; those that look up the
    // manager simply find the next one.
    ModManager::ResetStatics();
    ModCodeProviders::Reset();
    ModReservedLayer::ResetStatics();
    ModTemplateReader::ResetStatics();
    ImportedComponentAttribute::ResetStatics();
    TextureReplacementRegistration::ResetStatics();
    WorldDataRegistration::ResetStatics();
}

} // namespace km
