// Saving a game: the records collected at the call, the folder written
// whole at the end of the following frame.
#include "core/app/KorvanmereCoreApplication.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "engine/jobs/Jobs.h"
#include "engine/render/Graphics.h"
#include "engine/render/Image.h"
#include "engine/routine/Waits.h"
#include "player/climbing/ClimbingMotor.h"
#include "rules/player/PlayerEntity.h"
#include "save/SaveFileOwners.h"
#include "save/SaveFolderWriter.h"
#include "save/SaveLoadManager.h"
#include "save/SaveServices.h"
#include "text/TextManager.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "ui/hud/EscortingNPCFacePanel.h"
#include "ui/hud/KorvanmereHUD.h"
#include "ui/root/KorvanmereUI.h"

#include <fmt/format.h>

#include <memory>
#include <set>

namespace km {

namespace fs = std::filesystem;

namespace {

std::function<int64_t()>& LocalClock()
{
    static std::function<int64_t()> clock;
    return clock;
}

// The folders a save is writing now.
std::set<fs::path>& FoldersBeingWritten()
{
    static std::set<fs::path> folders;
    return folders;
}

// A running save of a character's named save, with the folder it writes.
// Until it is written and listed, the listing does not know that folder: a
// second save of the same names (a quick save asked for while the last one
// is still written) goes into it too, after the first, and not into a new
// folder of its own.
struct SaveInFlight
{
    std::string characterName;
    std::string saveName;
    fs::path folder;
};

std::vector<SaveInFlight>& SavesInFlight()
{
    static std::vector<SaveInFlight> saves;
    return saves;
}

std::optional<fs::path> FolderInFlight(const std::string& characterName, const std::string& saveName)
{
    for (const SaveInFlight& save : SavesInFlight())
        if (save.characterName == characterName && save.saveName == saveName)
            return save.folder;
    return std::nullopt;
}

// Keeps a running save in SavesInFlight for as long as it lives.
class InFlightGuard
{
public:
    InFlightGuard() = default;
    InFlightGuard(const InFlightGuard&) = delete;
    InFlightGuard& operator=(const InFlightGuard&) = delete;
    ~InFlightGuard()
    {
        std::vector<SaveInFlight>& saves = SavesInFlight();
        for (auto it = saves.begin(); it != saves.end(); ++it)
            if (it->folder == folder && it->characterName == characterName && it->saveName == saveName)
            {
                saves.erase(it);
                break;
            }
    }
    void Hold(std::string character, std::string save, fs::path path)
    {
        characterName = std::move(character);
        saveName = std::move(save);
        folder = std::move(path);
        SavesInFlight().push_back({characterName, saveName, folder});
    }

private:
    std::string characterName;
    std::string saveName;
    fs::path folder;
};

std::string InternalText(const std::string& key)
{
    if (!TextManager::HasInstance())
        return key;
    return TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false);
}

// The records of one save, collected when it starts.
struct PendingSave
{
    fs::path folder;
    bool newFolder = false;
    SaveData_v1 data;
    SaveInfo_v1 info;
    std::vector<std::pair<std::string, std::string>> files;
    // Files whose text the worker makes from records gathered in the call.
    std::vector<std::pair<std::string, std::function<std::string()>>> gathered;
    std::vector<std::string> removedFiles;
    std::string bio;
    std::optional<Image> screen;
};

// The character named in the player record, else the given name.
std::string SavedCharacterName(const SaveData_v1& data, const std::string& fallback)
{
    if (data.playerData && data.playerData->playerEntity)
        return data.playerData->playerEntity->name;
    return fallback;
}

} // namespace

void SaveLoadManager::SetLocalClock(std::function<int64_t()> clock) { LocalClock() = std::move(clock); }

int64_t SaveLoadManager::LocalTicksNow()
{
    return LocalClock() ? LocalClock()() : DateAndTime_v1::LocalTicksNow();
}

void SaveLoadManager::Save(const std::string& characterName, const std::string& saveName, bool instantReload)
{
    if (!IsReady())
        throw std::runtime_error(notReadyExceptionText);
    if (loadInProgress)
        return;
    StartRoutine(SaveGame(characterName, saveName, instantReload));
}

void SaveLoadManager::QuickSave(bool instantReload)
{
    if (loadInProgress)
        return;
    if (IsSavingPrevented())
    {
        KorvanmereUI::MessageBox(InternalText("cannotSaveNow"));
        return;
    }
    const PlayerEntity* player = PlayerEntity::Current();
    Save(player ? player->Name() : std::string(), quickSaveName, instantReload);
}

SaveData_v1 SaveLoadManager::BuildSaveData() const
{
    SaveData_v1 data;
    data.header = SaveDataDescription_v1{};
    data.currentUID = KorvanmereCore::CurrentUID();
    DateAndTime_v1 dateAndTime;
    if (KorvanmereCore::HasInstance())
        dateAndTime.gameTime = KorvanmereCore::Instance()->WorldTime().Now().ToSeconds();
    dateAndTime.realTime = LocalTicksNow();
    data.dateAndTime = dateAndTime;
    data.playerData = stateManager->GetPlayerData();
    data.dungeonData = DungeonData_v1{stateManager->GetActionDoorData(), stateManager->GetActionObjectData()};
    data.enemyData = stateManager->GetEnemyData();
    data.lootContainers = stateManager->GetLootContainerData();
    if (const KorvanmereHUD* hud = KorvanmereHUD::Current(); hud && hud->EscortingFaces())
        data.escortingFaces = hud->EscortingFaces()->GetSaveData();
    data.sceneCache = stateManager->GetSceneCache();
    if (GameManager::HasInstance())
        if (const ClimbingMotor* climbing = GameManager::Instance()->ClimbingMotor())
            data.advancedClimbingState = climbing->GetSaveData();
    // Without their owners the bank, the deeds, the travel map and the mods
    // stay null, which a load reads as a new game's state.
    data.bankAccounts = GetBankAccountData();
    data.bankDeeds = GetBankDeedData();
    if (SaveServices::GetTravelMapSaveData)
        data.travelMapData = SaveServices::GetTravelMapSaveData();
    data.modInfoData = GetModInfoData();
    return data;
}

Routine SaveLoadManager::SaveGame(std::string characterName, std::string saveName, bool instantReload)
{
    struct RunningGuard
    {
        int32_t& count;
        explicit RunningGuard(int32_t& value) : count(value) { ++count; }
        ~RunningGuard() { --count; }
    };
    RunningGuard running(savesRunning);
    InFlightGuard inFlight;
    auto pending = std::make_shared<PendingSave>();
    try
    {
        const int32_t key = FindSaveFolderByNames(characterName, saveName);
        if (key != -1)
            pending->folder = GetSaveFolder(key);
        else if (std::optional<fs::path> writing = FolderInFlight(characterName, saveName))
            pending->folder = std::move(*writing);
        else
        {
            pending->newFolder = true;
            pending->folder = CreateNewSavePath();
        }
        inFlight.Hold(characterName, saveName, pending->folder);

        pending->data = BuildSaveData();
        SaveInfo_v1& info = pending->info;
        info.saveVersion = latestSaveVersion;
        info.saveName = saveName;
        info.characterName = SavedCharacterName(pending->data, characterName);
        info.dateAndTime = *pending->data.dateAndTime;
        info.kmcVersion = kmcVersion;
        // The records are gathered here, where the scene can be read; their
        // text is made by the worker that writes the folder.
        for (const SaveFileOwner& owner : SaveFileOwners::All())
        {
            if (!owner.save && !owner.gather)
                continue;
            std::optional<std::string> text;
            try
            {
                if (owner.gather)
                {
                    std::optional<std::function<std::string()>> makeText = owner.gather();
                    if (makeText)
                        pending->gathered.emplace_back(owner.fileName, std::move(*makeText));
                    else
                        pending->removedFiles.push_back(owner.fileName);
                    continue;
                }
                text = owner.save();
            }
            catch (const std::exception& failure)
            {
                if (!owner.optional)
                    throw std::runtime_error(fmt::format("{0}: {1}", owner.fileName, failure.what()));
                // The file is neither written nor removed: its old text stays.
                owner.ReportFailure(true, failure.what());
                continue;
            }
            if (text)
                pending->files.emplace_back(owner.fileName, std::move(*text));
            else
                pending->removedFiles.push_back(owner.fileName);
        }
        if (const PlayerEntity* player = PlayerEntity::Current())
            for (const std::string& line : player->BackStory)
                pending->bio += line + "\n";
    }
    catch (const std::exception& failure)
    {
        HandleSaveFailure(failure.what());
        co_return;
    }

    co_await WaitForEndOfFrame();
    // The picture is the frame drawn after the call.
    Graphics::CaptureEndOfFrame([pending](Image&& image) { pending->screen = std::move(image); });
    co_await WaitForEndOfFrame();

    // One writer per folder at a time: a later save into it waits its turn.
    while (FoldersBeingWritten().contains(pending->folder))
        co_await NextFrame();
    struct WritingGuard
    {
        fs::path folder;
        explicit WritingGuard(fs::path path) : folder(std::move(path)) { FoldersBeingWritten().insert(folder); }
        ~WritingGuard() { FoldersBeingWritten().erase(folder); }
    };
    std::optional<WritingGuard> writing(std::in_place, pending->folder);

    // The records are turned into text, the picture encoded and the folder
    // written and synced by a worker;
    // the events follow on the main thread.
    std::optional<SaveWriteError> writeError;
    std::string otherError;
    std::function<void()> write = [pending] {
        SaveFolderWriter writer(pending->folder);
        writer.Add(saveDataFilename, Serialize(pending->data));
        writer.Add(saveInfoFilename, Serialize(pending->info));
        for (auto& [name, makeText] : pending->gathered)
            writer.Add(name, makeText());
        for (auto& [name, text] : pending->files)
            writer.Add(name, std::move(text));
        for (const std::string& name : pending->removedFiles)
            writer.Remove(name);
        writer.AddIfAbsent(bioFilename, std::move(pending->bio));
        if (pending->screen && pending->screen->width > 0 && pending->screen->height > 0)
        {
            const std::vector<uint8_t> jpeg =
                Image::EncodeJpeg(pending->screen->width, pending->screen->height, pending->screen->pixels, 75);
            writer.Add(screenshotFilename, std::string(jpeg.begin(), jpeg.end()));
        }
        writer.Commit();
    };
    // Named, not temporaries of the awaited expression: the coroutine frame
    // owns them until the job is done.
    const JobHandle job = Jobs::Schedule(std::move(write));
    // A routine stopped while the worker writes (its manager destroyed) waits
    // for the folder to be whole before the folder's claim is let go, so no
    // later save can write into it at the same time.
    struct FinishWriteOnStop
    {
        JobHandle job;
        ~FinishWriteOnStop()
        {
            if (job.IsCompleted())
                return;
            try
            {
                job.Complete();
            }
            catch (const std::exception& failure)
            {
                Log::Warning(std::string(couldNotSavePrefix) + failure.what());
            }
        }
    };
    const FinishWriteOnStop finishOnStop{job};
    WaitJob waitJob(job);
    try
    {
        co_await waitJob;
    }
    catch (const SaveWriteError& failure)
    {
        writeError = failure;
    }
    catch (const std::exception& failure)
    {
        otherError = failure.what();
        if (otherError.empty())
            otherError = "the save could not be written";
    }
    writing.reset();
    if (writeError)
    {
        if (writeError->AccessDenied())
            HandleSaveUnauthorizedAccess(writeError->what());
        else
            HandleSaveFailure(writeError->what());
        co_return;
    }
    if (!otherError.empty())
    {
        HandleSaveFailure(otherError);
        co_return;
    }

    // Any save into this folder makes the prompt's cached record stale.
    saveDataJsonCache.clear();
    saveDataCache.reset();
    RaiseOnSaveEvent(pending->data);
    EnumerateSaves();
    KorvanmereUI::AddHUDText(InternalText("gameSaved"));
    if (instantReload)
        Load(SavedCharacterName(pending->data, characterName), saveName);
}

void SaveLoadManager::HandleSaveFailure(const std::string& reason)
{
    const std::string message = couldNotSavePrefix + reason;
    Log::Warning(message);
    KorvanmereUI::MessageBox(message, true);
}

void SaveLoadManager::HandleSaveUnauthorizedAccess(const std::string& reason)
{
    // Only Android withholds a permission; elsewhere the folder's own
    // rights (or a read-only disk) refused the write.
    if (KorvanmereCoreApplication::IsAndroid())
    {
        Log::Warning("Android denied access while saving game: " + reason);
        KorvanmereUI::MessageBox(couldNotSavePrefix + reason, true);
        return;
    }
    HandleSaveFailure(fmt::format("{0}. The saves folder '{1}' does not let the game write into it.", reason,
                                  CoreSavePath().string()));
}

std::optional<std::vector<BankRecordData_v1>> SaveLoadManager::GetBankAccountData()
{
    if (!SaveServices::BankAccounts)
        return std::nullopt;
    std::vector<BankRecordData_v1> kept;
    // An account that only remembers a default is not worth a record.
    for (const BankRecordData_v1& account : SaveServices::BankAccounts())
        if (account.accountGold != 0 || account.loanTotal != 0 || account.loanDueDate != 0)
            kept.push_back(account);
    return kept;
}

std::vector<HouseData_v1> SaveLoadManager::GetHousesData()
{
    std::vector<HouseData_v1> kept;
    if (SaveServices::Houses)
        for (const HouseData_v1& house : SaveServices::Houses())
            if (house.mapID != 0 || house.buildingKey != 0)
                kept.push_back(house);
    return kept;
}

std::optional<BankDeedData_v1> SaveLoadManager::GetBankDeedData()
{
    if (!SaveServices::OwnedShip && !SaveServices::Houses)
        return std::nullopt;
    BankDeedData_v1 deeds;
    deeds.shipType = SaveServices::OwnedShip ? SaveServices::OwnedShip() : -1;
    deeds.houses = GetHousesData();
    return deeds;
}

std::optional<std::vector<ModInfo_v1>> SaveLoadManager::GetModInfoData()
{
    if (!SaveServices::EnabledMods)
        return std::nullopt;
    return SaveServices::EnabledMods();
}

} // namespace km
