#pragma once

#include "engine/Event.h"
#include "engine/json/JsonRecord.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "save/SaveInfo_v1.h"
#include "save/SerializableStateManager.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace km {

// The save store of the game scene: the save root with its folders SAVE0,
// SAVE1 ..., each holding the text records of one saved game; the listing
// by key and by character; deletion into a backup folder, renaming; the
// JSON text of every record; the prevent-save conditions and the save/load
// events; and the registry of stateful objects with its scene cache, reached
// through the static forwarders. Save and character names never form paths:
// folders are named by their key only. Main thread only.
class SaveLoadManager : public Component
{
public:
    static constexpr int32_t latestSaveVersion = 1;
    static constexpr const char* rootSaveFolder = "Saves";
    static constexpr const char* savePrefix = "SAVE";
    static constexpr const char* quickSaveName = "QuickSave";
    static constexpr const char* notReadyExceptionText = "SaveLoad not ready.";
    static constexpr const char* saveInfoFilename = "SaveInfo.txt";
    static constexpr const char* kmcVersion = "1.1.1";
    static constexpr const char* deletedFolder = "DELETED";

    SaveLoadManager();
    ~SaveLoadManager() override;

    // The manager of the scene (found on first use, never created); null
    // when the scene has none.
    static SaveLoadManager* Instance();
    static bool HasInstance() { return Instance() != nullptr; }
    // The instance's registry; null without an instance.
    static SerializableStateManager* StateManager();
    static int32_t LatestSaveVersion() { return latestSaveVersion; }

    // The save root: the setting MyKorvanmereCoreSavePath when it names an
    // existing folder, else "Saves" in the persistent data folder (created).
    const std::filesystem::path& CoreSavePath();
    // The folder holding the classic saves: the parent of the classic data
    // folder. Throws when it does not exist.
    const std::filesystem::path& KorvanmereSavePath();
    // Tests point the store at a folder of their own.
    void SetCoreSavePath(std::filesystem::path path) { coreSavePath = std::move(path); }

    static bool IsReady();
    bool LoadInProgress() const { return loadInProgress; }
    void SetLoadInProgress(bool value) { loadInProgress = value; }
    int32_t CharacterCount() const { return static_cast<int32_t>(enumeratedCharacterSaves.size()); }
    std::vector<std::string> CharacterNames() const;

    // --- prevent-save conditions ---
    bool IsSavingPrevented() const;
    // Returns the handle that unregisters the condition.
    int32_t RegisterPreventSaveCondition(std::function<bool()> condition);
    void UnregisterPreventSaveCondition(int32_t handle);

    // --- listing and queries ---
    // Rescans the save root: a folder is listed when its name is "SAVE"
    // followed by decimal digits within 32 bits and it holds a readable
    // "SaveInfo.txt"; keys ascend. A second folder of one key (SAVE01 beside
    // SAVE1) and a save info holding null are left out, logged.
    void EnumerateSaves();
    std::vector<int32_t> GetCharacterSaveKeys(const std::string& characterName) const;
    std::filesystem::path GetSaveFolder(int32_t key) const;
    SaveInfo_v1 GetSaveInfo(int32_t key) const;
    std::vector<int32_t> ListedKeys() const;
    int32_t FindSaveFolderByNames(const std::string& characterName, const std::string& saveName) const;
    int32_t FindMostRecentSave() const;
    bool HasSaveFolder(const std::string& folderName);
    std::filesystem::path GetSavePath(const std::string& folderName, bool create);
    // Makes the folder of the smallest number that is neither listed nor on disk.
    std::filesystem::path CreateNewSavePath();
    // "mod_{0}.txt"; throws std::invalid_argument unless the mod's file
    // name is a bare file name.
    static std::string GetModDataFilename(const std::string& modFileName);

    // --- saving a game ---
    static constexpr const char* saveDataFilename = "SaveData.txt";
    static constexpr const char* screenshotFilename = "Screenshot.jpg";
    static constexpr const char* bioFilename = "bio.txt";
    static constexpr const char* couldNotSavePrefix = "Could not save game: ";
    // Throws "SaveLoad not ready." when not ready; nothing while a load is
    // in progress. Collects every record now (a failing owner ends the save
    // with the failure box); at the end of the following frame captures the
    // screen and writes the folder whole or not at all, then raises OnSave
    // and shows "gameSaved". Saves are not queued: two may run at once, but
    // a save of a character's named save that another running save is
    // still writing (a second quick save) goes into that save's folder,
    // after it, so the names stay one save.
    void Save(const std::string& characterName, const std::string& saveName, bool instantReload);
    // "cannotSaveNow" in a box while saving is prevented; otherwise Save of
    // the player's character as "QuickSave".
    void QuickSave(bool instantReload);
    // Whether a save routine is still collecting, waiting or writing.
    bool SaveInProgress() const { return savesRunning > 0; }
    // The main record as the game is now.
    SaveData_v1 BuildSaveData() const;
    // A failed save: logged, and "Could not save game: " with the reason in
    // a click-to-close box. The old save stays as it was.
    virtual void HandleSaveFailure(const std::string& reason);
    // The system refused to write the save: logged as a warning, and
    // "Could not save game: " with the reason in a click-to-close box (this
    // platform has no separate all-files permission to ask for).
    virtual void HandleSaveUnauthorizedAccess(const std::string& reason);
    // The bank's accounts worth keeping (gold, a loan or a due date), the
    // owned ship and the owned houses; none while no bank is registered.
    static std::optional<std::vector<BankRecordData_v1>> GetBankAccountData();
    static std::optional<BankDeedData_v1> GetBankDeedData();
    static std::vector<HouseData_v1> GetHousesData();
    // The enabled mods; none without a mod manager.
    static std::optional<std::vector<ModInfo_v1>> GetModInfoData();
    // The local clock in 100-nanosecond ticks from year 1 (DateAndTime_v1);
    // tests fix it. An empty clock goes back to the device's.
    static void SetLocalClock(std::function<int64_t()> clock);
    static int64_t LocalTicksNow();

    // --- loading a game ---
    static constexpr const char* couldNotLoadFormat = "Could not load save '{0}': {1}: {2}";
    static constexpr const char* noSuchSaveFormat = "Could not load save {0}: there is no save {1}{0} in '{2}'.";
    // What stops save `key`, which is not listed, from loading: no folder
    // SAVE{key} (noSuchSaveFormat), a file in its place, or no readable
    // SaveInfo.txt file in it.
    std::string UnlistedSaveMessage(int32_t key);
    // Throws "SaveLoad not ready." when not ready; nothing for key -1 or
    // while a load is in progress; a key that is not listed is reported as
    // no such save. Reads and parses every file of the save
    // first: a file that does not read (damaged, unreadable) shows the box
    // naming the save, the file and the reason, and the game goes on as it
    // was. A part of the game whose file the save lacks (quests, factions,
    // dialogue, discoveries, notebook, world variants) is logged with what
    // the load resets it to. Otherwise resets the game, restores it, rebuilds the player's
    // place and, once no respawn is under way, the rest; fades in, raises
    // OnLoad and shows "gameLoaded".
    void Load(int32_t key);
    void Load(const std::string& characterName, const std::string& saveName);
    // The save "QuickSave" of the player's character.
    void QuickLoad();
    bool HasQuickSave(const std::string& characterName) const;
    // The rows that tell how the mods of a save differ from the mods known
    // now, none when they match, without a mod manager, for an unknown save
    // or while a load is in progress. Caches the save's main record for the
    // load that follows. Throws "SaveLoad not ready." when not ready.
    std::optional<std::vector<std::string>> SaveModConflictMessage(const std::string& characterName,
                                                                   const std::string& saveName);
    // Runs `loadAction` at once when the mods match; otherwise asks first
    // (Yes runs it; No drops the cached record).
    void PromptLoadGame(const std::string& characterName, const std::string& saveName,
                        std::function<void()> loadAction);
    void PromptQuickLoadGame(const std::string& characterName, std::function<void()> loadAction)
    {
        PromptLoadGame(characterName, quickSaveName, std::move(loadAction));
    }
    // Every region's account and house emptied, then the saved accounts and
    // houses with a region in range put at their regions.
    static void RestoreBankData(const std::optional<std::vector<BankRecordData_v1>>& accounts);
    static void RestoreBankDeedData(const std::optional<BankDeedData_v1>& deeds);
    static void RestoreHousesData(const std::vector<HouseData_v1>& houses);

    // A load that fails after the game was reset: clears the flag, fades
    // in, reports and returns to the title menu.
    virtual void HandleLoadFailure(const std::string& message, bool afterReset);

    // --- operations ---
    // Removes the save's files ("SaveInfo.txt" first, so a stopped deletion
    // never leaves a listed save without it); a folder left with anything
    // else moves to "DELETED" (as NAME, NAME_2 ...). Then lists again.
    void DeleteSaveFolder(int32_t key);
    // Replaces "SaveInfo.txt" of the save with the new name; nothing for an
    // unknown key or an unchanged name.
    void Rename(int32_t key, const std::string& newSaveName);

    template <typename T>
    static std::string Serialize(const T& value, bool pretty = true)
    {
        return JsonRecord::Write(value, pretty);
    }
    // Throws JsonError for text that does not parse or fit.
    template <typename T>
    static T Deserialize(std::string_view text)
    {
        return JsonRecord::Parse<T>(text);
    }
    // Through a temporary file and a rename.
    static void WriteSaveFile(const std::filesystem::path& path, const std::string& json);
    // The whole text; the empty string (logged) on failure.
    static std::string ReadSaveFile(const std::filesystem::path& path);
    // None when the text holds no record (null or another kind of value);
    // throws when it does not parse.
    static std::optional<SaveInfo_v1> ReadSaveInfo(const std::filesystem::path& saveFolder);

    // --- registry forwarders (nothing while the scene unloads) ---
    static void RegisterSerializableSceneObject(ISerializableSceneObject& object);
    static void DeregisterSerializableSceneObject(ISerializableSceneObject& object);
    static void DeregisterAllSerializableSceneObjects(bool keepPlayer);
    static void CacheScene(const std::string& sceneName);
    // Restores at the end of the current frame, when the new scene's
    // objects have registered.
    static void RestoreCachedScene(const std::string& sceneName);
    static void ClearSceneCache(bool start);
    static bool SceneUnloaded() { return sceneUnloaded; }

    // --- events ---
    static Event<const SaveData_v1&>& OnSave();
    static Event<const SaveData_v1&>& OnStartLoad();
    static Event<const SaveData_v1&>& OnLoad();
    virtual void RaiseOnSaveEvent(const SaveData_v1& data);
    virtual void RaiseOnStartLoadEvent(const SaveData_v1& data);
    virtual void RaiseOnLoadEvent(const SaveData_v1& data);

    std::unique_ptr<Component> Clone() const override { return nullptr; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct PendingLoad;
    Routine LoadGame(std::shared_ptr<PendingLoad> pending);
    void RestoreSaveData(const SaveData_v1& data);
    Routine SaveGame(std::string characterName, std::string saveName, bool instantReload);

    std::unique_ptr<SerializableStateManager> stateManager;
    std::map<int32_t, std::filesystem::path> enumeratedSaveFolders;
    std::map<int32_t, SaveInfo_v1> enumeratedSaveInfo;
    std::vector<std::pair<std::string, std::vector<int32_t>>> enumeratedCharacterSaves;
    std::filesystem::path coreSavePath;
    std::filesystem::path korvanmereSavePath;
    bool loadInProgress = false;
    int32_t savesRunning = 0;
    std::string saveDataJsonCache;
    std::optional<SaveData_v1> saveDataCache;
    std::filesystem::path saveDataCacheFolder;
    std::vector<std::pair<int32_t, std::function<bool()>>> preventSaveConditions;
    int32_t nextConditionHandle = 1;
    Connection onLoadConnection;

    static inline bool sceneUnloaded = false;
};

} // namespace km
