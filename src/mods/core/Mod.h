#pragma once

#include "core/game/StateManager.h"
#include "mods/core/AssetPackage.h"
#include "mods/core/IHasModSaveData.h"
#include "mods/core/IModCodeProvider.h"
#include "mods/core/LoadedAsset.h"
#include "mods/core/ModInfo.h"
#include "rules/formulas/FormulaProvider.h"

#include <any>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace km {

class Table;
class ModSettings;
class ModSettingsChange;

using KMModMessageCallback = std::function<void(const std::string& message, const std::any& data)>;
using KMModMessageReceiver =
    std::function<void(const std::string& message, const std::any& data, const KMModMessageCallback& callBack)>;

// One installed mod package as the running game sees it: its manifest, its
// open package with the cache of assets taken from it, its script files,
// its folders, its translated texts and the hooks its code installs
// (message receiver, save data). Its title and load priority are those the
// rules order formula overrides by. Main thread only.
class Mod : public FormulaProvider
{
public:
    // --- construction ---
    // An empty mod: empty manifest (GUID "invalid"), enabled.
    Mod();
    // A discovered package (nullptr: logged, the mod has no assets).
    Mod(std::string name, std::string dirPath, std::unique_ptr<AssetPackage> assetPackage);
    ~Mod() override;

    // --- identity ---
    const std::string& FileName() const { return fileName; }
    void SetTitle(std::string title);
    const std::string& DirPath() const { return dirPath; }
    // The manifest's GUID, or "invalid" where it may not name a folder
    // (1 to 64 of [A-Za-z0-9._-], not "." nor "..").
    std::string GUID() const;
    // The folders' name: the GUID, or "invalid.{FileName}" for a mod without
    // a usable one, so such mods never share folders.
    std::string FolderName() const;
    std::filesystem::path ConfigurationDirectory() const;
    std::filesystem::path PersistentDataDirectory() const;
    std::filesystem::path TemporaryCacheDirectory() const;

    ModInfo modInfo;
    bool Enabled = true;
    bool IsReady = false;
    KMModMessageReceiver MessageReceiver;
    std::shared_ptr<IHasModSaveData> SaveDataInterface;
    bool HasSettings() const { return hasSettings; }
    // Installed by the mod's code: called with fresh settings and what changed.
    std::function<void(const ModSettings& settings, const ModSettingsChange& change)> LoadSettingsCallback;
    // A new reader of this mod's settings; std::invalid_argument "{0} has no
    // settings." for a mod without a definition.
    ModSettings GetSettings();
    // Calls LoadSettingsCallback with GetSettings() and everything changed;
    // std::logic_error "LoadSettingsCallback is not set." without one.
    void LoadSettings();
    // Whether the manifest wants at most this game's version; none when its
    // "KMCore_Version" is missing or unreadable.
    std::optional<bool> IsGameVersionSatisfied() const;

    // Why the manager may not list this package ("its manifest x.kmmod.json
    // lists 300 dependencies, ..."); empty when it may. Only a manifest
    // beyond ModInfo's limits refuses a package: one that is missing or does
    // not read leaves the mod listed without a title.
    const std::string& Refusal() const { return refusal; }

    // --- package and assets ---
    const AssetPackage* GetAssetPackage() const { return assetPackage.get(); }
    // The normalised names of the package's files (last part, lower case).
    const std::vector<std::string>& AssetNames() const { return assetNames; }
    bool HasAsset(const std::string& assetName) const;
    bool IsAssetLoaded(const std::string& assetName) const;
    // An asset through the cache: none (warning "Failed to load asset: {0}")
    // when the package lacks it or it is no T; with clone, a copy.
    template <typename T>
    std::shared_ptr<T> GetAsset(const std::string& assetName, bool clone = false)
    {
        bool loadedPackage = false;
        return GetAsset<T>(assetName, loadedPackage, clone);
    }
    template <typename T>
    std::shared_ptr<T> GetAsset(const std::string& assetName, bool& loadedPackage, bool clone = false)
    {
        return std::static_pointer_cast<T>(GetAssetUntyped(typeid(T), assetName, loadedPackage, clone));
    }
    // Straight from the package (reopened when closed): no cache, no events.
    template <typename T>
    std::shared_ptr<T> LoadAsset(const std::string& assetName)
    {
        return std::static_pointer_cast<T>(LoadAssetUntyped(typeid(T), assetName));
    }
    std::shared_ptr<void> GetAssetUntyped(std::type_index type, const std::string& assetName, bool& loadedPackage,
                                          bool clone);
    std::shared_ptr<void> LoadAssetUntyped(std::type_index type, const std::string& assetName);
    // Adds an entry; false when the name is cached already or nothing is given.
    bool AddAsset(const std::string& name, LoadedAsset asset);
    // Fills the cache with every file (stamped -1); false without names.
    bool LoadAllAssetsFromPackage(bool unloadPackage);
    // Reopens the package file ({DirPath}/{FileName}.kmmod); nullptr when missing.
    const AssetPackage* LoadAssetPackage();
    void UnloadAssetPackage();
    // Appends the file names of the manifest's "Files" lying directly in a
    // folder ending in `relativeDirectory` (and ending in `extension`).
    int32_t FindAssetNames(std::vector<std::string>& names, const std::string& relativeDirectory,
                           const std::string& extension = {}) const;
    // Drops cache entries last used more than `threshold` seconds before `time`.
    void PruneCache(float time, float threshold);
    const std::map<std::string, LoadedAsset>& LoadedAssets() const { return loadedAssets; }

    // --- texts ---
    std::optional<std::string> TryLocalize(const std::string& key);
    std::string Localize(const std::string& key);

    // --- code ---
    // The package's script files (".cs.txt" and ".dll.bytes"), never run.
    const std::vector<std::string>& ScriptFiles() const { return scriptFiles; }
    // Binds the mod's code once: the provider registered for its GUID, when
    // this package is the first of that GUID; logs the scripts it does not run.
    void CompileSourceToAssemblies();
    bool HasCode() const { return code != nullptr; }
    // The entry points of a state by ascending priority (stable); none
    // without code.
    std::optional<std::vector<ModEntryPoint>> FindModLoaders(StateManager::StateTypes state) const;
    std::optional<CompiledType> GetCompiledType(const std::string& fullName) const;

private:
    void ReadManifest();
    void CollectScripts();
    // One link of the text chain: a text table asset of a mod, loaded on
    // first use; earlier links are asked first.
    struct TextLink
    {
        Mod* provider = nullptr;
        std::string assetName;
        std::shared_ptr<Table> table;
    };
    void BuildTextChain();

    std::string fileName;
    std::string refusal;
    std::string dirPath;
    std::unique_ptr<AssetPackage> assetPackage;
    std::vector<std::string> assetNames;
    std::map<std::string, LoadedAsset> loadedAssets;
    std::vector<std::string> scriptFiles;
    bool hasSettings = false;
    bool codeLoaded = false;
    std::shared_ptr<IModCodeProvider> code;
    std::vector<TextLink> textChain;
    bool textChainBuilt = false;
};

} // namespace km
