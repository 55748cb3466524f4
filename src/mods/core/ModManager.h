#pragma once

#include "core/game/StateManager.h"
#include "engine/Connection.h"
#include "engine/Event.h"
#include "engine/scene/Component.h"
#include "mods/core/Mod.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace km {

// The one owner of the installed mods, on the start-up scene's content root
// object (kept across scene loads). It finds the ".kmmod" packages under the
// assets' "Mods", keeps their enable state and load order in "Mods.json",
// starts them when the game first reaches its Start state and calls their
// entry points, and answers every question about mods: above all which mod
// supplies an asset (the last in load order wins). Without it, or with the
// setting Mirrex_ModSystem off, Instance() is nullptr and the game runs
// without mods. Main thread only.
class ModManager : public Component
{
public:
    static constexpr const char* MODEXTENSION = ".kmmod";
    static constexpr const char* MODINFOEXTENSION = ".kmmod.json";
    static constexpr const char* MODCONFIGFILENAME = "Mod_Settings.json";
    static constexpr const char* dataFolder = "GameData";
    // The game version mods' "KMCore_Version" is compared with.
    static constexpr const char* GameVersion = "1.1.1";

    using AssetUpdate = void(const std::string& modTitle, const std::string& assetName, std::type_index assetType);

    ModManager();
    ~ModManager() override;
    void Awake() override;
    void OnDestroy() override;

    static ModManager* Instance();
    static bool Initialized();
    static Event<const std::string&, const std::string&, std::type_index>& OnLoadAssetEvent();
    static Event<const std::string&>& OnUnloadModEvent();

    // --- folders ---
    const std::string& ModDirectory() const { return modDirectory; }
    void SetModDirectory(std::string directory) { modDirectory = std::move(directory); }
    // The folder a new manager searches when none is set ("" : the assets' "Mods").
    static void SetDefaultModDirectory(const std::filesystem::path& folder);
    static std::filesystem::path ModDataDirectory();
    static std::filesystem::path ModCacheDirectory();

    // --- the mods ---
    int32_t LoadedModCount() const { return static_cast<int32_t>(mods.size()); }
    const std::vector<std::shared_ptr<Mod>>& Mods() const { return mods; }
    int32_t GetModIndex(const std::string& modTitle) const;
    Mod* GetMod(int32_t index) const;
    Mod* GetMod(const std::string& modTitle) const;
    Mod* GetModFromGUID(const std::string& modGUID) const;
    std::optional<std::string> GetModTitleFromGUID(const std::string& modGUID) const;
    // By file name, through an index: a dependency check costs one lookup
    // per dependency, whatever the number of mods.
    Mod* GetModFromName(const std::string& name) const;
    // The packages the last discovery did not list because their manifests
    // break ModInfo's limits: "{file}.kmmod: its manifest ... ", in file order.
    const std::vector<std::string>& RefusedPackages() const { return refusedPackages; }
    std::vector<std::shared_ptr<Mod>> GetAllMods() const { return mods; }
    // Before the first Start state the enabled mods, then every mod; last first.
    std::vector<Mod*> EnumerateEnabledModsReverse() const;
    std::vector<Mod*> EnumerateModsReverse() const;
    std::vector<std::string> GetAllModTitles() const;
    std::vector<std::string> GetAllModFileNames() const;
    std::vector<std::string> GetAllModGUID() const;
    std::vector<Mod*> GetAllModsWithSaveData() const;
    // The titles of the mods whose settings can change during play: they have
    // settings and a settings callback, in list order.
    std::vector<std::string> LiveSettingsMods() const;
    // Last first: the enabled mods with a "Contributes" section passing `filter`.
    std::vector<Mod*> GetAllModsWithContributes(const std::function<bool(const ModContributes&)>& filter = {}) const;
    bool AnyModContainsQuest(const std::string& questName) const;
    std::optional<std::vector<std::string>> GetModAssetNames(const std::string& modTitle) const;
    // Lines as a line reader reads them (CR, LF or CR LF; no trailing empty line).
    static std::vector<std::string> GetTextAssetLines(const std::string& text);

    // --- assets across mods ---
    template <typename T>
    bool TryGetAsset(const std::string& name, std::optional<bool> clone, std::shared_ptr<T>& asset) const
    {
        asset = std::static_pointer_cast<T>(TryGetAssetUntyped(typeid(T), {name}, clone));
        return asset != nullptr;
    }
    template <typename T>
    bool TryGetAsset(const std::vector<std::string>& names, std::optional<bool> clone, std::shared_ptr<T>& asset) const
    {
        asset = std::static_pointer_cast<T>(TryGetAssetUntyped(typeid(T), names, clone));
        return asset != nullptr;
    }
    std::shared_ptr<void> TryGetAssetUntyped(std::type_index type, const std::vector<std::string>& names,
                                             std::optional<bool> clone) const;
    // Every mod's (last first) assets listed in its manifest directly in
    // `relativeDirectory` and ending in `extension`; none when nothing is found.
    template <typename T>
    std::optional<std::vector<std::shared_ptr<T>>> FindAssets(const std::string& relativeDirectory,
                                                              const std::string& extension = {}) const
    {
        std::optional<std::vector<std::shared_ptr<T>>> found;
        for (Mod* mod : EnumerateModsReverse())
        {
            std::vector<std::string> names;
            mod->FindAssetNames(names, relativeDirectory, extension);
            for (const std::string& name : names)
                if (auto asset = mod->GetAsset<T>(name))
                {
                    if (!found)
                        found.emplace();
                    found->push_back(std::move(asset));
                }
        }
        return found;
    }
    template <typename T>
    std::shared_ptr<T> GetAssetFromMod(const std::string& assetName, const std::string& modTitle, bool clone,
                                       bool& check) const
    {
        Mod* mod = GetMod(modTitle);
        // With the out flag named, `clone` cannot be taken for it.
        bool loadedPackage = false;
        std::shared_ptr<T> asset = mod ? mod->GetAsset<T>(assetName, loadedPackage, clone) : nullptr;
        check = asset != nullptr;
        return asset;
    }
    // The normal form of an asset name: the part after the last '/', lower
    // case. Throws std::invalid_argument for none ("assetPath") and
    // std::runtime_error "Path ends with '/' separator." or "Asset name is empty.".
    static std::string GetAssetName(const std::string& assetPath);

    // --- control ---
    void FindModsFromDirectory(bool refresh = false);
    void Refresh();
    bool UnloadMod(const std::string& modTitle, bool unloadAllAssets);
    // Orders by LoadPriority, keeping the order of equal ones.
    void SortMods();
    // Orders the list so that every mod loads after the mods it depends on
    // (peers aside) and renumbers the priorities from 0. When some depend on
    // each other in a circle nothing changes, the error is logged and the
    // titles of the mods on that circle (file names for untitled ones) are
    // returned; empty when the list was sorted.
    std::vector<std::string> AutoSortMods();
    void CheckModDependencies(const Mod& mod, std::vector<std::string>& errorMessages, bool& hasSortIssues) const;
    static std::optional<bool> IsVersionLowerOrEqual(const std::string& first, const std::string& second);
    static bool WriteModSettings();
    static bool LoadModSettings();
    static void MoveOldConfigFile(const std::filesystem::path& source, const std::filesystem::path& dest);
    void PruneCache(float time, float threshold);
    // The state handler: Start runs Init once and the Start entry points; Game
    // the Game entry points once, then stops listening.
    void StateManager_OnStateChange(StateManager::StateTypes state);
    void Init();
    void InvokeModLoaders(StateManager::StateTypes state);
    void SendModMessage(const std::string& modTitle, const std::string& message, const std::any& data = {},
                        const KMModMessageCallback& callback = {}) const;
    // A text of the database "ModSystem".
    static std::string GetText(const std::string& key);

    // Clears the run's statics (between tests).
    static void ResetStatics();

private:
    void RegisterSaveDataOwners() const;

    std::string modDirectory;
    std::vector<std::shared_ptr<Mod>> mods;
    std::unordered_map<std::string, Mod*> modsByFileName;
    std::vector<std::string> refusedPackages;
    bool alreadyAtStartMenuState = false;
    bool startEntryPointsRan = false;
    bool listening = false;
    Connection stateConnection;
};

} // namespace km
