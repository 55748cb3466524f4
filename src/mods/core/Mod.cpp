/*
 * Sets up a mod from its package: it lists the asset names, reads the manifest, replaces an
 * unusable GUID and collects the script files. The GUID then decides the mod's folders and which
 * code provider it may bind. CompileSourceToAssemblies has to run before FindModLoaders or
 * GetCompiledType can give anything, since both ask the bound provider. A manifest beyond the
 * limits sets the refusal text, while other failures to read it leave an empty ModInfo.
 */
#include "mods/core/Mod.h"

#include "engine/Log.h"
#include "engine/time/Time.h"
#include "mods/core/ModAssetLoaders.h"
#include "mods/core/ModCodeProviders.h"
#include "mods/core/ModManager.h"
#include "mods/core/TextAsset.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace km {
namespace {

// The size is compared first, because the subtraction would wrap around for a text shorter than
// the ending.
bool EndsWith(const std::string& text, std::string_view ending)
{
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// The GUID becomes one part of a path, so separators and the names of the current and parent
// folder are refused: "tree.mod-2" passes, "a/b" and ".." do not.
bool IsFolderSafeGuid(const std::string& guid)
{
    if (guid.empty() || guid.size() > 64 || guid == "." || guid == "..")
        return false;
    return std::all_of(guid.begin(), guid.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '_' || c == '-';
    });
}

} // namespace

Mod::Mod() = default;

Mod::~Mod() = default;

// The order matters: ReadManifest searches assetNames, and the GUID check needs what the manifest
// gave.
Mod::Mod(std::string name, std::string dirPath_, std::unique_ptr<AssetPackage> package)
    : fileName(std::move(name)), dirPath(std::move(dirPath_)), assetPackage(std::move(package))
{
    if (assetPackage)
    {
        try
        {
            for (const AssetPackage::Entry& entry : assetPackage->Entries())
                assetNames.push_back(ModManager::GetAssetName(entry.path));
        }
        catch (const std::exception& error)
        {
            Log::Error(error.what());
            // A half-read list is dropped, so no manifest is found and the mod ends up with an
            // empty ModInfo.
            assetNames.clear();
        }
    }
    else
        Log::Error(fmt::format("Mod {0} has no asset package", fileName));
    ReadManifest();
    if (modInfo.GUID != "invalid" && !IsFolderSafeGuid(modInfo.GUID))
    {
        Log::Warning(fmt::format("Mod {0}: GUID \"{1}\" cannot name a folder; read as \"invalid\"", fileName,
                                 modInfo.GUID));
        modInfo.GUID = "invalid";
    }
    CollectScripts();
    hasSettings = HasAsset("modsettings.json");
}

void Mod::SetTitle(std::string title)
{
    // Copied here first, because the next line moves the string away; the manifest data and the
    // formula provider must hold the same title.
    modInfo.ModTitle = title;
    FormulaProvider::SetTitle(std::move(title));
}

// Checked again on each call, as modInfo is public and can change after the constructor's check.
std::string Mod::GUID() const { return IsFolderSafeGuid(modInfo.GUID) ? modInfo.GUID : "invalid"; }

std::string Mod::FolderName() const
{
    const std::string guid = GUID();
    return guid == "invalid" ? "invalid." + fileName : guid;
}

std::filesystem::path Mod::ConfigurationDirectory() const { return ModManager::ModDataDirectory() / FolderName(); }

std::filesystem::path Mod::PersistentDataDirectory() const { return ConfigurationDirectory() / "Data"; }

std::filesystem::path Mod::TemporaryCacheDirectory() const { return ModManager::ModCacheDirectory() / FolderName(); }

std::optional<bool> Mod::IsGameVersionSatisfied() const
{
    if (!modInfo.KMCore_Version)
        return std::nullopt;
    return ModManager::IsVersionLowerOrEqual(*modInfo.KMCore_Version, ModManager::GameVersion);
}

// Takes the first name with the manifest ending. A JSON error is caught by the inner handler and
// falls through to the reset at the end; an exceeded limit reaches the outer one, which returns
// before that reset.
void Mod::ReadManifest()
{
    const auto manifest = std::find_if(assetNames.begin(), assetNames.end(),
                                       [](const std::string& name) { return EndsWith(name, ".kmmod.json"); });
    bool read = false;
    if (manifest != assetNames.end())
    {
        try
        {
            // A manifest too long to read is refused before it is unpacked.
            if (const AssetPackage::Entry* entry = assetPackage ? assetPackage->Find(*manifest) : nullptr)
                ModInfo::CheckManifestSize(entry->size);
            bool loadedPackage = false;
            auto text = std::static_pointer_cast<TextAsset>(
                GetAssetUntyped(typeid(TextAsset), *manifest, loadedPackage, false));
            if (text)
            {
                try
                {
                    modInfo = ModInfo::Parse(text->text());
                    FormulaProvider::SetTitle(modInfo.ModTitle.value_or(""));
                    // Set last, so an exception from Parse leaves it false and the code below
                    // resets modInfo.
                    read = true;
                }
                catch (const nlohmann::json::exception& error)
                {
                    // Named by its file: a manifest that does not read gives no title.
                    Log::Error(fmt::format("Failed to deserialize manifest file for mod {0}: {1}", fileName,
                                           error.what()));
                }
            }
        }
        catch (const ModInfo::LimitExceeded& error)
        {
            // Not listed at all: the manager refuses the package.
            refusal = fmt::format("its manifest {0} {1}", *manifest, error.what());
            modInfo = ModInfo();
            return;
        }
        catch (const std::exception& error)
        {
            Log::Error(error.what());
        }
    }
    if (!read)
    {
        Log::Error("Couldn't locate modinfo for mod: " + fileName);
        modInfo = ModInfo();
    }
}

void Mod::CollectScripts()
{
    if (!assetPackage)
        return;
    // The endings are compared with their letter case, so "Main.CS.TXT" would not be collected.
    for (const AssetPackage::Entry& entry : assetPackage->Entries())
        if (EndsWith(entry.path, ".cs.txt") || EndsWith(entry.path, ".dll.bytes"))
            scriptFiles.push_back(entry.path);
}

void Mod::CompileSourceToAssemblies()
{
    if (codeLoaded)
        return;
    // Set before the attempt, so a refused binding is not tried again by a later call.
    codeLoaded = true;
    // "invalid" stands for any mod without a usable GUID, so it identifies none of them and gets
    // no code.
    if (auto provider = ModCodeProviders::Find(GUID()); provider && GUID() != "invalid")
    {
        const std::string packagePath = assetPackage ? assetPackage->Path() : (dirPath + "/" + fileName);
        // When the binding is refused, code stays null and control goes on to the script message
        // below.
        if (ModCodeProviders::Bind(GUID(), packagePath))
        {
            code = std::move(provider);
            return;
        }
        Log::Warning(fmt::format("[{0}] the code of {1} is bound to another package already; this one runs no code",
                                 Title(), GUID()));
    }
    if (!scriptFiles.empty())
        Log::Message(fmt::format("[{0}] {1} script file(s) not run: mod packages bring assets only", Title(),
                                 scriptFiles.size()));
}

std::optional<std::vector<ModEntryPoint>> Mod::FindModLoaders(StateManager::StateTypes state) const
{
    // An empty optional means the mod has no code; an empty list means its code has no entry point
    // for this state.
    if (!code)
        return std::nullopt;
    std::vector<ModEntryPoint> loaders = code->EntryPoints(state);
    // Priorities 5, 0, 5 come out as 0, 5, 5, with the two fives still in the provider's order.
    std::stable_sort(loaders.begin(), loaders.end(),
                     [](const ModEntryPoint& a, const ModEntryPoint& b) { return a.priority < b.priority; });
    return loaders;
}

std::optional<CompiledType> Mod::GetCompiledType(const std::string& fullName) const
{
    if (fullName.empty() || !code)
        return std::nullopt;
    return code->GetCompiledType(fullName);
}

} // namespace km
