/*
 * Serves a mod's assets from its package and keeps them in loadedAssets, a cache keyed by
 * normalised name. A request tries the cache first; on a miss the package is opened if need be,
 * its entry is read, and the type's loader turns the bytes into an object that AddAsset stores and
 * announces. LoadAssetUntyped loads the same way but goes round the cache. Time stamps on the
 * cached entries decide what PruneCache drops, and closing the package leaves them in place.
 */
#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "mods/core/ImportedComponentAttribute.h"
#include "mods/core/Mod.h"
#include "mods/core/ModAssetLoaders.h"
#include "mods/core/ModManager.h"

#include <fmt/format.h>

namespace km {
namespace {

// A stamp can lag the last use by up to this long, which a PruneCache threshold must allow for:
// stamped at 100 and used again at 150, an asset still counts from 100.
constexpr float RestampAfterSeconds = 59.0f;

} // namespace

bool Mod::HasAsset(const std::string& assetName) const
{
    return assetPackage && assetPackage->Contains(assetName);
}

bool Mod::IsAssetLoaded(const std::string& assetName) const
{
    // GetAssetName throws on an empty name or one ending in '/'; such a name counts as not loaded.
    try
    {
        return loadedAssets.contains(ModManager::GetAssetName(assetName));
    }
    catch (const std::exception&)
    {
        return false;
    }
}

// Failures are logged and give nullptr, never an exception from the loader. `loadedPackage`
// becomes true only when this call opened the package, so the caller can tell whether it is the
// one to close it.
std::shared_ptr<void> Mod::GetAssetUntyped(std::type_index type, const std::string& assetName, bool& loadedPackage,
                                           bool clone)
{
    loadedPackage = false;
    std::shared_ptr<void> result;
    const ModAssetLoader* loader = ModAssetLoaders::Find(type);
    if (!assetName.empty() && loader)
    {
        try
        {
            const std::string name = ModManager::GetAssetName(assetName);
            const float now = Time::realtimeSinceStartup();
            bool cached = false;
            if (auto found = loadedAssets.find(name); found != loadedAssets.end())
            {
                LoadedAsset& entry = found->second;
                if (entry.Exists())
                {
                    cached = true;
                    // A negative stamp marks an asset loaded in bulk; its first request here
                    // starts its clock and makes it prunable.
                    if (entry.TimeStamp < 0.0f || now - entry.TimeStamp > RestampAfterSeconds)
                        entry.TimeStamp = now;
                    // The cache holds one type per name. A request for another type leaves
                    // `result` null but `cached` true, so it fails without reading the package.
                    if (entry.T == type)
                        result = entry.Obj;
                }
                else
                {
                    // `cached` stays false, so the asset is loaded afresh below. `entry` refers
                    // into the erased element and must not be used after this.
                    loadedAssets.erase(found);
                    Log::Warning(fmt::format("Removed asset {0} from cache of mod {1} because object is unloaded.",
                                             name, Title()));
                }
            }
            if (!cached)
            {
                if (!assetPackage)
                    loadedPackage = LoadAssetPackage() != nullptr;
                if (assetPackage)
                    if (const AssetPackage::Entry* entry = assetPackage->Find(assetName, loader->kinds))
                    {
                        std::string error;
                        std::optional<std::string> bytes = assetPackage->Read(*entry, error);
                        if (!bytes)
                            throw std::runtime_error(error);
                        if (std::shared_ptr<void> object = loader->load(*this, *entry, std::move(*bytes)))
                        {
                            LoadedAsset asset{type, object, now, loader->lifetime ? loader->lifetime(object) : nullptr};
                            AddAsset(name, std::move(asset));
                            result = object;
                        }
                    }
            }
        }
        catch (const std::exception& error)
        {
            Log::Error(error.what());
            result = nullptr;
        }
    }
    if (!result)
    {
        Log::Warning(fmt::format("Failed to load asset: {0}", assetName));
        return nullptr;
    }
    // The copy is made from the cached object, which stays untouched. A type without a clone
    // function hands out the shared object even when a copy was asked for.
    return clone && loader->clone ? loader->clone(result) : result;
}

// Makes a new object on each call: nothing is looked up in or added to loadedAssets, and no load
// event is raised. Unlike in GetAssetUntyped, exceptions from the name check and the loader reach
// the caller.
std::shared_ptr<void> Mod::LoadAssetUntyped(std::type_index type, const std::string& assetName)
{
    ModManager::GetAssetName(assetName); // passes on the name's errors
    const ModAssetLoader* loader = ModAssetLoaders::Find(type);
    if (!loader)
        return nullptr;
    if (!assetPackage)
        LoadAssetPackage();
    if (!assetPackage)
        return nullptr;
    const AssetPackage::Entry* entry = assetPackage->Find(assetName, loader->kinds);
    if (!entry)
        return nullptr;
    std::string error;
    std::optional<std::string> bytes = assetPackage->Read(*entry, error);
    if (!bytes)
    {
        Log::Error(error);
        return nullptr;
    }
    return loader->load(*this, *entry, std::move(*bytes));
}

bool Mod::AddAsset(const std::string& name, LoadedAsset asset)
{
    if (loadedAssets.contains(name) || !asset.Obj || asset.T == typeid(void))
        return false;
    // Restored before the object is cached and announced, so listeners see it complete; if this
    // throws, nothing is cached.
    if (asset.T == typeid(SceneObject) && assetPackage &&
        assetPackage->Contains(ImportedComponentAttribute::MakeFileName(ModAssetKinds::ShortName(name))))
        ImportedComponentAttribute::Restore(*this, *static_cast<SceneObject*>(asset.Obj.get()),
                                            ModAssetKinds::ShortName(name));
    // Copied out first, because `asset` is moved from on the next line and the event still needs
    // the type.
    const std::type_index type = asset.T;
    loadedAssets.emplace(name, std::move(asset));
    if (!Title().empty())
        ModManager::OnLoadAssetEvent().Raise(Title(), name, type);
    return true;
}

bool Mod::LoadAllAssetsFromPackage(bool unloadPackage)
{
    if (assetNames.empty())
        return false;
    try
    {
        if (!assetPackage && !LoadAssetPackage())
            return false;
        // Walks a copy, since loaders and load listeners run during the loop and could change the
        // list. Names are compared without folders, so of "a/icon.png" and "b/icon.png" only the
        // first is loaded.
        for (const AssetPackage::Entry& entry : std::vector<AssetPackage::Entry>(assetPackage->Entries()))
        {
            const std::string name = ModManager::GetAssetName(entry.path);
            if (loadedAssets.contains(name))
                continue;
            const std::type_index type = ModAssetLoaders::TypeOfKind(entry.kind);
            const ModAssetLoader* loader = ModAssetLoaders::Find(type);
            std::string error;
            std::optional<std::string> bytes = assetPackage->Read(entry, error);
            std::shared_ptr<void> object = loader && bytes ? loader->load(*this, entry, std::move(*bytes)) : nullptr;
            if (!object)
            {
                Log::Warning(fmt::format("failed to load asset: {0} for mod: {1}", name, Title()));
                continue;
            }
            // The stamp of -1 keeps the asset out of PruneCache until somebody requests it.
            AddAsset(name, LoadedAsset{type, object, -1.0f, loader->lifetime ? loader->lifetime(object) : nullptr});
        }
        if (unloadPackage)
            UnloadAssetPackage();
        // Also true when single entries failed with a warning; only an exception ends the loop
        // early, keeping what was cached so far.
        return true;
    }
    catch (const std::exception& error)
    {
        Log::Error(error.what());
        return false;
    }
}

// A missing file gives nullptr without a log entry. When opening fails, a package that was open
// before stays and is returned.
const AssetPackage* Mod::LoadAssetPackage()
{
    const std::filesystem::path path = std::filesystem::path(dirPath) / (fileName + ModManager::MODEXTENSION);
    if (!std::filesystem::is_regular_file(path))
        return nullptr;
    std::string error;
    if (auto package = AssetPackage::Open(path.string(), error))
        assetPackage = std::move(package);
    else
        Log::Error(fmt::format("Mod {0}: {1}", fileName, error));
    return assetPackage.get();
}

void Mod::UnloadAssetPackage() { assetPackage.reset(); }

int32_t Mod::FindAssetNames(std::vector<std::string>& names, const std::string& relativeDirectory,
                            const std::string& extension) const
{
    int32_t count = 0;
    for (const std::string& path : modInfo.Files)
    {
        const size_t d = path.find_last_of('/');
        if (d == std::string::npos)
            continue;
        const size_t length = relativeDirectory.size();
        // Testing the length first keeps the unsigned `d - length` from wrapping round.
        if (length > d || path.compare(d - length, length, relativeDirectory) != 0)
            continue;
        // The match must start at a folder boundary. For "Books", "Mods/Demo/Books/a.json" has d =
        // 15 and matches at 10 after the '/' at 9; "MyBooks/a.json" has d = 7 and matches at 2,
        // but 'y' comes before it, so it is skipped.
        if (d - length != 0 && path[d - length - 1] != '/')
            continue;
        if (!extension.empty() &&
            (path.size() < extension.size() ||
             path.compare(path.size() - extension.size(), extension.size(), extension) != 0))
            continue;
        names.push_back(path.substr(d + 1));
        ++count;
    }
    return count;
}

void Mod::PruneCache(float time, float threshold)
{
    // Only the cache's reference goes; callers that still hold the asset keep it alive.
    std::erase_if(loadedAssets, [time, threshold](const auto& entry) {
        const float stamp = entry.second.TimeStamp;
        return stamp >= 0.0f && time - stamp > threshold;
    });
}

} // namespace km
