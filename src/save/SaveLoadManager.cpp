/*
 * Finds the save folders on disk, keeps a listing of them in memory, and renames, deletes and
 * describes saves by key. EnumerateSaves rebuilds three tables (folders by key, infos by key, keys
 * by character) that the key and name lookups read without going to the disk, so folders changed
 * elsewhere show up only after another enumeration. The root they lie in is resolved once by
 * CoreSavePath. Calls about scene objects and cached scenes are passed on to the state manager of
 * the current instance, and the Raise methods fix the order in which other systems hear of a load.
 */
#include "save/SaveLoadManager.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "engine/AtomicFile.h"
#include "player/climbing/RappelMotor.h"
#include "save/SaveFolderWriter.h"
#include "ui/hud/HUDServices.h"
#include "world/environment/EnvironmentServices.h"
#include "world/streaming/StreamingWorldServices.h"
#include "engine/Log.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace km {

namespace fs = std::filesystem;

namespace {

Handle<SaveLoadManager>& CachedInstance()
{
    static Handle<SaveLoadManager> instance;
    return instance;
}

// The key of a folder name "SAVE" + decimal digits within 32 bits.
std::optional<int32_t> KeyOf(const std::string& name)
{
    const std::string_view prefix = SaveLoadManager::savePrefix;
    // The bare prefix is refused too, since it has no digits to give a key.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    const char* begin = name.data() + prefix.size();
    const char* end = name.data() + name.size();
    // Checked before the conversion because from_chars would accept a minus sign, and "SAVE-1"
    // must not become key -1.
    if (!std::all_of(begin, end, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int32_t key = 0;
    const auto [last, error] = std::from_chars(begin, end, key);
    // Too large a number fails here, as with "SAVE4294967296". Leading zeros pass, so "SAVE1" and
    // "SAVE01" both give key 1; EnumerateSaves settles which of them is listed.
    if (error != std::errc() || last != end)
        return std::nullopt;
    return key;
}

// Why a save folder that exists is not listed: it is a file, or it holds
// no SaveInfo.txt file, or that file did not read.
std::string UnlistedFolderReason(const fs::path& folder)
{
    // The reasons come back without a closing full stop because the callers set them into
    // sentences of their own. The checks go from the outside in, so each one may rely on those
    // before it.
    std::error_code error;
    const char* info = SaveLoadManager::saveInfoFilename;
    if (!fs::is_directory(folder, error))
        return fmt::format("'{0}' is a file, not a save folder", folder.string());
    const fs::path infoPath = folder / info;
    if (!fs::exists(infoPath, error))
        return fmt::format("'{0}' holds no {1}", folder.string(), info);
    if (fs::is_directory(infoPath, error))
        return fmt::format("{0} in '{1}' is a folder, not a file", info, folder.string());
    if (!fs::is_regular_file(infoPath, error))
        return fmt::format("{0} in '{1}' is not a file", info, folder.string());
    // Left by elimination: the file is there and is a regular one, so its content must be what
    // failed.
    return fmt::format("{0} in '{1}' could not be read", info, folder.string());
}

void LogFolderFailure(const char* action, const fs::path& folder, const std::string& message)
{
    KorvanmereCore::LogMessage(
        fmt::format("Could not {0} save folder '{1}'. Exception message: {2}", action, folder.string(), message));
}

} // namespace

SaveLoadManager::SaveLoadManager() : stateManager(std::make_unique<SerializableStateManager>()) {}

SaveLoadManager::~SaveLoadManager() = default;

// Searches the scene only when the cached handle gives nothing. A search without a result is not
// remembered, so the next call searches again.
SaveLoadManager* SaveLoadManager::Instance()
{
    Handle<SaveLoadManager>& instance = CachedInstance();
    if (SaveLoadManager* cached = instance.Get())
        return cached;
    SaveLoadManager* found = SceneObject::FindObjectOfType<SaveLoadManager>(true);
    instance = Handle<SaveLoadManager>(found);
    return found;
}

SerializableStateManager* SaveLoadManager::StateManager()
{
    SaveLoadManager* manager = Instance();
    return manager ? manager->stateManager.get() : nullptr;
}

// While this flag is set, the forwarders further down do nothing; Awake of a new manager opens
// them again.
void SaveLoadManager::Awake() { sceneUnloaded = false; }

void SaveLoadManager::Start()
{
    SaveLoadManager* current = Instance();
    // A second manager removes its own scene object and returns before it enumerates, subscribes
    // or registers a condition.
    if (current && current != this)
    {
        Log::Message("Multiple SaveLoad instances detected in scene!");
        SceneObject::Destroy(&sceneObject());
        return;
    }
    CachedInstance() = Handle<SaveLoadManager>(this);
    if (KorvanmereCore::HasInstance())
        KorvanmereCore::Instance()->WorldTime().Now().SetClassicGameStartTime();
    try
    {
        // Has to come before the enumeration: a save brought back from "SAVE3.old" is listed only
        // once it is called "SAVE3" again, as KeyOf accepts nothing but digits after the prefix.
        SaveFolderWriter::ClearLeftovers(CoreSavePath());
        EnumerateSaves();
    }
    catch (const std::exception& error)
    {
        // An unusable save root doesn't stop the start; the listing stays as it was and the
        // handlers below are still set up.
        Log::Error(error.what());
    }
    // The handler captures `this` while the event is a static that outlives the manager, so the
    // connection must not outlast this object. Once a load is done, the cached save data is
    // dropped.
    onLoadConnection = OnLoad().Add([this](const SaveData_v1&) {
        saveDataJsonCache.clear();
        saveDataCache.reset();
    });
    // No save while the player hangs on a rope.
    RegisterPreventSaveCondition([] {
        SceneObject* player = GameManager::HasInstance() ? GameManager::Instance()->PlayerObject() : nullptr;
        const RappelMotor* rappel = player ? player->GetComponent<RappelMotor>() : nullptr;
        // Without a game manager, a player or a RappelMotor on the player, saving is not held
        // back.
        return rappel && rappel->PreventsSaving();
    });
}

void SaveLoadManager::OnDestroy()
{
    sceneUnloaded = true;
    // Only the cached manager clears the handle, so destroying a duplicate leaves the remaining
    // one reachable.
    if (CachedInstance().Get() == this)
        CachedInstance().Reset();
}

// The first folder that works is kept, and later changes of the setting have no effect on this
// object. When it throws, nothing is kept and the next call tries again.
const fs::path& SaveLoadManager::CoreSavePath()
{
    if (!coreSavePath.empty())
        return coreSavePath;
    std::string setting;
    if (KorvanmereCore::HasInstance())
        setting = KorvanmereCore::Settings().MyKorvanmereCoreSavePath();
    std::error_code error;
    fs::path path = setting;
    // Both an empty setting and one that names no folder lead to the default folder under the
    // persistent data path.
    if (setting.empty() || !fs::is_directory(path, error))
    {
        path = SettingsManager::PersistentDataPath() / rootSaveFolder;
        fs::create_directories(path, error);
        // A folder named in the setting is never made; the player hears why
        // the saves are not where the setting says.
        if (!setting.empty())
            Log::Warning(fmt::format("The setting MyKorvanmereCoreSavePath names '{0}', which {1}; saves go to '{2}' "
                                     "instead.",
                                     setting, fs::exists(setting, error) ? "is a file, not a folder" : "does not exist",
                                     path.string()));
    }
    // Covers both ways of getting here, and is also where a failed create_directories above comes
    // to light, since its error code is not looked at.
    if (!fs::is_directory(path, error))
        throw std::runtime_error(
            "Could not locate valid path for Core save files. Check 'MyKorvanmereCoreSavePath' in settings.ini.");
    Log::Message(fmt::format("Using path '{0}' for Core saves.", path.string()));
    coreSavePath = path;
    return coreSavePath;
}

// Gives the folder that contains Vessa2Path, and caches it like CoreSavePath does. With no core
// instance the path stays empty and the call throws.
const fs::path& SaveLoadManager::KorvanmereSavePath()
{
    if (!korvanmereSavePath.empty())
        return korvanmereSavePath;
    fs::path path;
    if (KorvanmereCore::HasInstance())
        path = fs::path(KorvanmereCore::Instance()->Vessa2Path()).lexically_normal();
    // After a trailing slash the last component is empty, and parent_path would remove only that.
    // "/games/data/" becomes "/games/data" here and "/games" in the next step, the same result as
    // for "/games/data".
    if (!path.empty() && !path.has_filename())
        path = path.parent_path();
    path = path.parent_path();
    std::error_code error;
    if (path.empty() || !fs::is_directory(path, error))
        throw std::runtime_error("Could not locate valid path for Korvanmere save files. Check 'MyKorvanmerePath' in "
                                 "settings.ini points to your Korvanmere folder.");
    Log::Message(fmt::format("Using path '{0}' for Korvanmere save importing.", path.string()));
    korvanmereSavePath = path;
    return korvanmereSavePath;
}

bool SaveLoadManager::IsReady() { return KorvanmereCore::HasInstance() && KorvanmereCore::Instance()->IsReady(); }

std::vector<std::string> SaveLoadManager::CharacterNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, keys] : enumeratedCharacterSaves)
        names.push_back(name);
    return names;
}

// One condition that returns true is enough, and those registered after it are not asked. An empty
// function counts as no objection.
bool SaveLoadManager::IsSavingPrevented() const
{
    for (const auto& [handle, condition] : preventSaveConditions)
        if (condition && condition())
            return true;
    return false;
}

int32_t SaveLoadManager::RegisterPreventSaveCondition(std::function<bool()> condition)
{
    // Handles count upwards and are not given back on unregistering, so an old handle can't remove
    // a newer condition by mistake.
    const int32_t handle = nextConditionHandle++;
    preventSaveConditions.emplace_back(handle, std::move(condition));
    return handle;
}

void SaveLoadManager::UnregisterPreventSaveCondition(int32_t handle)
{
    const auto it = std::find_if(preventSaveConditions.begin(), preventSaveConditions.end(),
                                 [&](const auto& entry) { return entry.first == handle; });
    // An unknown handle, or one already removed, is ignored.
    if (it != preventSaveConditions.end())
        preventSaveConditions.erase(it);
}

// Builds the new listing in local tables and moves them into the members at the very end, so an
// exception on the way leaves the previous listing complete.
void SaveLoadManager::EnumerateSaves()
{
    const fs::path& root = CoreSavePath();
    // Folders by key; a key's folder is the one whose name is shortest
    // (SAVE1 before SAVE01), then first by name.
    std::vector<std::pair<int32_t, std::string>> candidates;
    std::error_code error;
    // If the root can't be opened, the iterator starts at its end and the listing comes out empty.
    for (const fs::directory_entry& entry : fs::directory_iterator(root, error))
    {
        if (!entry.is_directory(error))
            continue;
        const std::string name = entry.path().filename().string();
        const std::optional<int32_t> key = KeyOf(name);
        if (!key)
            continue;
        // A folder without the info file is passed over silently; a warning is logged only when
        // something of that name exists but isn't a regular file.
        if (fs::is_regular_file(entry.path() / saveInfoFilename, error))
            candidates.emplace_back(*key, name);
        else if (fs::exists(entry.path() / saveInfoFilename, error))
            Log::Warning(fmt::format("Save folder '{0}' is left out: {1}.", name, UnlistedFolderReason(entry.path())));
    }
    std::sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first < b.first;
        if (a.second.size() != b.second.size())
            return a.second.size() < b.second.size();
        return a.second < b.second;
    });

    std::map<int32_t, fs::path> folders;
    for (const auto& [key, name] : candidates)
    {
        // The sort has put the preferred name first, so whatever comes later with the same key
        // loses. Of "SAVE1" and "SAVE01" the first is listed and the second only logged.
        if (folders.contains(key))
        {
            Log::Warning(fmt::format("Save folder '{0}' has the key {1} of '{2}' and is left out.", name, key,
                                     folders[key].filename().string()));
            continue;
        }
        folders[key] = root / name;
    }

    std::map<int32_t, SaveInfo_v1> infos;
    // A folder whose info can't be read stays in `folders` and gets no entry in `infos`.
    // ListedKeys, GetSaveFolder and DeleteSaveFolder therefore still know its key, while the
    // character lists and FindMostRecentSave leave it out.
    for (const auto& [key, folder] : folders)
    {
        try
        {
            std::optional<SaveInfo_v1> info = ReadSaveInfo(folder);
            if (!info)
            {
                Log::Warning(fmt::format("{0} in save folder {1} holds no save info and is left out.",
                                         saveInfoFilename, folder.string()));
                continue;
            }
            infos[key] = std::move(*info);
        }
        catch (const std::exception& failure)
        {
            Log::Message(fmt::format("Failed to read {0} in save folder {1}. Exception.Message={2}", saveInfoFilename,
                                     folder.string(), failure.what()));
        }
    }

    // A vector keeps the order of discovery. As `infos` is sorted by key, characters appear in the
    // order of their lowest key and the keys of each one ascend.
    std::vector<std::pair<std::string, std::vector<int32_t>>> characters;
    for (const auto& [key, info] : infos)
    {
        const std::string& name = info.characterName;
        auto it = std::find_if(characters.begin(), characters.end(),
                               [&name](const auto& entry) { return entry.first == name; });
        if (it == characters.end())
            characters.emplace_back(info.characterName, std::vector<int32_t>{key});
        else
            it->second.push_back(key);
    }

    enumeratedSaveFolders = std::move(folders);
    enumeratedSaveInfo = std::move(infos);
    enumeratedCharacterSaves = std::move(characters);
}

// Meant for a key that is not in the listing: it looks at the disk again, under the plain name
// such as "SAVE7" for key 7, to tell a missing folder from one that was left out.
std::string SaveLoadManager::UnlistedSaveMessage(int32_t key)
{
    const fs::path& root = CoreSavePath();
    const fs::path folder = root / fmt::format("{0}{1}", savePrefix, key);
    std::error_code error;
    if (!fs::exists(folder, error))
        return fmt::format(noSuchSaveFormat, key, savePrefix, root.string());
    return fmt::format("Could not load save {0}: {1}.", key, UnlistedFolderReason(folder));
}

std::vector<int32_t> SaveLoadManager::GetCharacterSaveKeys(const std::string& characterName) const
{
    for (const auto& [name, keys] : enumeratedCharacterSaves)
        if (name == characterName)
            return keys;
    return {};
}

// An unknown key gives an empty path, so check for that before appending a file name to it.
fs::path SaveLoadManager::GetSaveFolder(int32_t key) const
{
    const auto it = enumeratedSaveFolders.find(key);
    return it == enumeratedSaveFolders.end() ? fs::path() : it->second;
}

// An unknown key gives a default record, which can't be told from a save with empty names.
SaveInfo_v1 SaveLoadManager::GetSaveInfo(int32_t key) const
{
    const auto it = enumeratedSaveInfo.find(key);
    return it == enumeratedSaveInfo.end() ? SaveInfo_v1{} : it->second;
}

std::vector<int32_t> SaveLoadManager::ListedKeys() const
{
    std::vector<int32_t> keys;
    for (const auto& [key, path] : enumeratedSaveFolders)
        keys.push_back(key);
    return keys;
}

// With several saves of the same names the lowest key is returned, as the character's keys ascend;
// -1 means none matched.
int32_t SaveLoadManager::FindSaveFolderByNames(const std::string& characterName, const std::string& saveName) const
{
    for (int32_t key : GetCharacterSaveKeys(characterName))
    {
        const SaveInfo_v1 info = GetSaveInfo(key);
        if (info.characterName == characterName && info.saveName == saveName)
            return key;
    }
    return -1;
}

int32_t SaveLoadManager::FindMostRecentSave() const
{
    int32_t bestKey = -1;
    int64_t bestTime = -1;
    // Only a strictly later time replaces the best one, so equal times go to the lower key: with
    // the same time under keys 2 and 5 the result is 2. Starting from -1 lets a time of 0 count,
    // and an empty listing returns -1.
    for (const auto& [key, info] : enumeratedSaveInfo)
        if (info.dateAndTime.realTime > bestTime)
        {
            bestTime = info.dateAndTime.realTime;
            bestKey = key;
        }
    return bestKey;
}

bool SaveLoadManager::HasSaveFolder(const std::string& folderName)
{
    std::error_code error;
    // Just the last component of the name is used, so "x/SAVE3" is looked up as "SAVE3" in the
    // save root.
    return fs::is_directory(CoreSavePath() / fs::path(folderName).filename(), error);
}

fs::path SaveLoadManager::GetSavePath(const std::string& folderName, bool create)
{
    // Only a folder directly in the save root.
    const fs::path path = CoreSavePath() / fs::path(folderName).filename();
    std::error_code error;
    if (create && !fs::exists(path, error))
        fs::create_directories(path);
    return path;
}

fs::path SaveLoadManager::CreateNewSavePath()
{
    const fs::path& root = CoreSavePath();
    int32_t number = 0;
    std::error_code error;
    // Both checks are needed. The listing knows that "SAVE01" holds key 1 though no "SAVE1"
    // exists, and the disk knows folders or files that were not listed. With "SAVE0" and a listed
    // "SAVE01" the new folder is "SAVE2".
    while (enumeratedSaveFolders.contains(number) ||
           fs::exists(root / (std::string(savePrefix) + std::to_string(number)), error))
        ++number;
    // The folder is made at once, so another call gets a different number even before the next
    // enumeration.
    return GetSavePath(std::string(savePrefix) + std::to_string(number), true);
}

// "notes" becomes "mod_notes.txt"; the prefix keeps a mod's file apart from the game's own, such
// as "QuestData.txt". A colon is refused along with both slashes.
std::string SaveLoadManager::GetModDataFilename(const std::string& modFileName)
{
    const bool bare = !modFileName.empty() && modFileName != "." && modFileName != ".." &&
                      modFileName.find_first_of("/\\:") == std::string::npos &&
                      modFileName.find('\0') == std::string::npos;
    if (!bare)
        throw std::invalid_argument(fmt::format("'{0}' is not a bare mod file name.", modFileName));
    return fmt::format("mod_{0}.txt", modFileName);
}

// Deletes only the files named below. A folder that holds anything else, such as a mod's data, is
// moved to the backup folder with what is left in it. An unknown key does nothing.
void SaveLoadManager::DeleteSaveFolder(int32_t key)
{
    const auto it = enumeratedSaveFolders.find(key);
    if (it == enumeratedSaveFolders.end())
        return;
    const fs::path folder = it->second;
    // "SaveInfo.txt" goes first: a folder without it is no longer listed.
    static constexpr const char* files[] = {
        "SaveInfo.txt",         "SaveData.txt",        "Screenshot.jpg",      "ContainerData.txt",
        "AutomapData.txt",      "QuestExceptions.txt", "ConversationData.txt", "DiscoveryData.txt",
        "FactionData.txt",      "QuestData.txt",       "bio.txt",             "NotebookData.txt",
        "WorldVariationData.txt"};
    for (const char* file : files)
    {
        const fs::path path = folder / file;
        if (fs::exists(path))
            fs::remove(path);
    }

    std::error_code error;
    bool removed = false;
    // Should the check itself fail, it answers false and the folder goes the way of the backup.
    if (fs::is_empty(folder, error))
    {
        removed = fs::remove(folder, error);
        if (!removed)
            LogFolderFailure("delete", folder, error.message());
    }
    // Reached with files left over as well as after a failed removal.
    if (!removed)
    {
        try
        {
            const fs::path backup = CoreSavePath() / deletedFolder;
            fs::create_directories(backup);
            const std::string name = folder.filename().string();
            fs::path target = backup / name;
            // Earlier backups are never overwritten: if "SAVE3" and "SAVE3_2" are there already,
            // this one becomes "SAVE3_3".
            for (int32_t counter = 2; fs::exists(target); ++counter)
                target = backup / fmt::format("{0}_{1}", name, counter);
            KorvanmereCore::LogMessage(fmt::format("Moving '{0}' to backup '{1}'.", name, target.string()));
            fs::rename(folder, target);
        }
        catch (const std::exception& failure)
        {
            LogFolderFailure("backup", folder, failure.what());
        }
    }
    // Also runs when the move failed; the folder has lost its info file by then and drops out of
    // the listing.
    EnumerateSaves();
}

// Changes only the name stored in the info file; the folder and its key stay the same. The
// listing's own record is edited and then written out, so no new enumeration is needed.
void SaveLoadManager::Rename(int32_t key, const std::string& newSaveName)
{
    const auto it = enumeratedSaveInfo.find(key);
    if (it == enumeratedSaveInfo.end() || it->second.saveName == newSaveName)
        return;
    it->second.saveName = newSaveName;
    WriteSaveFile(GetSaveFolder(key) / saveInfoFilename, Serialize(it->second));
}

void SaveLoadManager::WriteSaveFile(const fs::path& path, const std::string& json) { AtomicFile::Write(path, json); }

// A file that can't be opened is logged and gives empty text, which callers can't tell from an
// empty file.
std::string SaveLoadManager::ReadSaveFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        KorvanmereCore::LogMessage(fmt::format("Could not read '{0}'.", path.string()));
        return {};
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad())
    {
        KorvanmereCore::LogMessage(fmt::format("Could not read '{0}'.", path.string()));
        return {};
    }
    return text.str();
}

// Valid JSON that is no object, such as a list, gives nullopt, while exceptions from parsing or
// from reading the fields pass through. EnumerateSaves is prepared for both.
std::optional<SaveInfo_v1> SaveLoadManager::ReadSaveInfo(const fs::path& saveFolder)
{
    const JsonText::Json json = JsonText::Parse(ReadSaveFile(saveFolder / saveInfoFilename));
    if (!json.is_object())
        return std::nullopt;
    SaveInfo_v1 info;
    JsonRecord::FromJson(json, info);
    return info;
}

// --- registry forwarders ---

void SaveLoadManager::RegisterSerializableSceneObject(ISerializableSceneObject& object)
{
    // The flag is tested first so that objects deregistering while the scene goes down don't start
    // a search for the manager. Without a registry the call has no effect; the other forwarders
    // follow the same pattern.
    if (SerializableStateManager* registry = sceneUnloaded ? nullptr : StateManager())
        registry->RegisterStatefulSceneObject(object);
}

void SaveLoadManager::DeregisterSerializableSceneObject(ISerializableSceneObject& object)
{
    if (SerializableStateManager* registry = sceneUnloaded ? nullptr : StateManager())
        registry->DeregisterStatefulSceneObject(object);
}

void SaveLoadManager::DeregisterAllSerializableSceneObjects(bool keepPlayer)
{
    if (SerializableStateManager* registry = sceneUnloaded ? nullptr : StateManager())
        registry->DeregisterAllStatefulSceneObjects(keepPlayer);
}

void SaveLoadManager::CacheScene(const std::string& sceneName)
{
    if (SerializableStateManager* registry = sceneUnloaded ? nullptr : StateManager())
        registry->CacheScene(sceneName);
}

void SaveLoadManager::RestoreCachedScene(const std::string& sceneName)
{
    SaveLoadManager* manager = sceneUnloaded ? nullptr : Instance();
    if (!manager)
        return;
    // The name is a by-value parameter, so the coroutine owns a copy when it resumes and the
    // caller's string may be gone. The lambda captures nothing for the same reason: captures would
    // live in the temporary lambda object, which ends with this statement.
    manager->StartRoutine([](SaveLoadManager* self, std::string name) -> Routine {
        co_await WaitForEndOfFrame();
        self->stateManager->RestoreCachedScene(name);
    }(manager, sceneName));
}

void SaveLoadManager::ClearSceneCache(bool start)
{
    if (SerializableStateManager* registry = sceneUnloaded ? nullptr : StateManager())
        registry->ClearSceneCache(start);
}

// --- events ---

Event<const SaveData_v1&>& SaveLoadManager::OnSave()
{
    // Created on first use and independent of any manager, so others can subscribe before one
    // exists.
    static Event<const SaveData_v1&> event;
    return event;
}

Event<const SaveData_v1&>& SaveLoadManager::OnStartLoad()
{
    static Event<const SaveData_v1&> event;
    return event;
}

Event<const SaveData_v1&>& SaveLoadManager::OnLoad()
{
    static Event<const SaveData_v1&> event;
    return event;
}

void SaveLoadManager::RaiseOnSaveEvent(const SaveData_v1& data) { OnSave().Raise(data); }
void SaveLoadManager::RaiseOnStartLoadEvent(const SaveData_v1& data)
{
    // Subscribers with access to the save data come first; the streaming world and the HUD are
    // then told without it.
    OnStartLoad().Raise(data);
    StreamingWorldServices::OnStartLoad().Raise();
    HUDServices::OnStartLoad().Raise();
}

void SaveLoadManager::RaiseOnLoadEvent(const SaveData_v1& data)
{
    // The manager's own event goes first, and the handler added in Start clears the cached save
    // data on it. A save without a player position raises no environment event at all.
    OnLoad().Raise(data);
    GameServices::OnLoad().Raise();
    // The weather of the save comes back with the place it was saved in.
    if (data.playerData && data.playerData->playerPosition)
        EnvironmentServices::OnLoad().Raise(data.playerData->playerPosition->weather);
}

} // namespace km
