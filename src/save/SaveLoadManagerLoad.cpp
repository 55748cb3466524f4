// Loading a game: every file read and parsed before anything is reset, then
// the game restored around the rebuilt place of the player.
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/PlayerDeath.h"
#include "core/game/StartGameBehaviour.h"
#include "core/game/StartServices.h"
#include "engine/Log.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "player/InputManager.h"
#include "player/climbing/ClimbingMotor.h"
#include "player/motor/PlayerMotor.h"
#include "player/transitions/FadeBehaviour.h"
#include "player/transitions/PlayerEnterExit.h"
#include "rules/player/PlayerEntity.h"
#include "save/SaveFileOwners.h"
#include "save/SaveLoadManager.h"
#include "save/SaveServices.h"
#include "save/components/SerializablePlayer.h"
#include "text/TextManager.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "ui/hud/EscortingNPCFacePanel.h"
#include "ui/hud/KorvanmereHUD.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UserInterfaceManager.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "world/streaming/StreamingWorld.h"

#include <fmt/format.h>

#include <fstream>
#include <map>
#include <sstream>

namespace km {

namespace fs = std::filesystem;

namespace {

// A failure of one file of a save, named for the player.
struct FileFailure : std::runtime_error
{
    // The base class keeps the reason and the member keeps the file name, so Load can put them
    // into separate places of couldNotLoadFormat.
    FileFailure(std::string file, const std::string& reason) : std::runtime_error(reason), file(std::move(file)) {}
    std::string file;
};

// The file's text, or the empty text when the save has no such file. A file
// that is there but cannot be read is a failure, not "nothing saved".
std::string ReadSaveFileIfPresent(const fs::path& path)
{
    // The error_code overload reports trouble instead of throwing. A plain "not there" gives the
    // empty text, while a path that cannot be examined falls through to the failure below.
    std::error_code error;
    if (!fs::exists(path, error) && !error)
        return {};
    // A folder sitting under the file's name ends here too, as it is not a regular file.
    if (error || !fs::is_regular_file(path, error))
        throw FileFailure(path.filename().string(), "the file cannot be read");
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    // An empty file inserts no characters, which marks the string stream as failed but not the
    // file stream, so it comes back as the empty text rather than as a failure.
    if (file)
        text << file.rdbuf();
    if (!file || file.bad())
        throw FileFailure(path.filename().string(), "the file cannot be read");
    return text.str();
}

// Without a text manager the key itself is shown, so the HUD still gets a line.
std::string InternalText(const std::string& key)
{
    if (!TextManager::HasInstance())
        return key;
    return TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false);
}

// A load calls this twice: from LoadGame before the place is rebuilt, and from RestoreSaveData
// after the wait, which puts the clock back to the saved moment if it ran on in between. A save
// without a date leaves the clock alone.
void RestoreDateTime(const std::optional<DateAndTime_v1>& dateAndTime)
{
    if (dateAndTime && KorvanmereCore::HasInstance())
    {
        // The clock is set first because the player's last game minutes are taken from the current
        // time just below.
        KorvanmereCore::Instance()->WorldTime().Now().FromSeconds(dateAndTime->gameTime);
        // The player's upkeep goes on from the saved moment: a player made
        // for this load (from the title or the command line) must not catch
        // up every minute since the calendar's first day.
        if (PlayerEntity* player = PlayerEntity::Current())
            player->SetLastGameMinutes(PlayerEntity::GameMinutes());
    }
}

// Null while there is no UI root, so callers test the result and a load can run without a screen
// to fade.
FadeBehaviour* Fade()
{
    KorvanmereUI* root = KorvanmereUI::Current();
    return root ? root->FadeBehaviour() : nullptr;
}

// What a load puts in place of a part of the game that its save lacks. A
// save without one of these files loads with that part as a new game has
// it, and the next save keeps it so: the log says so.
const std::map<std::string, std::string, std::less<>>& MissingPartResets()
{
    // Keyed by the owner's fileName. A missing file that has no entry here is not logged by Load,
    // so a new owner whose absence matters needs a row of its own.
    static const std::map<std::string, std::string, std::less<>> resets{
        {"QuestData.txt", "no quest is running and the quests' sites are forgotten"},
        {"FactionData.txt", "the factions and the player's standing with them are those of a new game"},
        {"ConversationData.txt", "the dialogue (topics, people met, reactions) is that of a new game"},
        {"DiscoveryData.txt", "every discovered location and building is forgotten"},
        {"NotebookData.txt", "the notebook holds no notes and no finished quests"},
        {"WorldVariationData.txt", "the world has no variants"},
    };
    return resets;
}

// Runs a step of an owner whose failure must not stop the load.
void RunOptional(const SaveFileOwner& owner, const std::function<void()>& step)
{
    // Steps run inside LoadGame's try blocks, where an escaping exception would end the whole load
    // and return to the title menu. Catching it here lets the steps after this one still run.
    try
    {
        step();
    }
    catch (const std::exception& failure)
    {
        owner.ReportFailure(false, failure.what());
    }
}

} // namespace

// Load fills this completely before LoadGame touches the running game. It is held by shared
// pointer so that the record and the prepared steps outlive Load and last across the frames the
// routine waits.
struct SaveLoadManager::PendingLoad
{
    fs::path folder;
    std::string saveName;
    SaveData_v1 data;
    bool hasBio = false;
    std::vector<std::string> bio;
    // Steps made by the file owners from already read text. Within each list they run in the order
    // of SaveFileOwners::All().
    std::vector<std::function<void()>> beforePlace;
    std::vector<std::function<void()>> afterPlace;
    // What the load resets for want of a file, logged once the load begins.
    std::vector<std::string> missingParts;
};

bool SaveLoadManager::HasQuickSave(const std::string& characterName) const
{
    return FindSaveFolderByNames(characterName, quickSaveName) != -1;
}

// Without a player the lookup uses an empty character name. A save that is not found gives key -1,
// for which Load quietly does nothing.
void SaveLoadManager::QuickLoad()
{
    const PlayerEntity* player = PlayerEntity::Current();
    Load(player ? player->Name() : std::string(), quickSaveName);
}

void SaveLoadManager::Load(const std::string& characterName, const std::string& saveName)
{
    Load(FindSaveFolderByNames(characterName, saveName));
}

// Reading and parsing happen here, at once, and a failure leaves the current game as it is. The
// changes to the game are left to the LoadGame routine, which starts after every required file has
// been accepted.
void SaveLoadManager::Load(int32_t key)
{
    // Tested before the key, so a manager that is not ready throws even for key -1.
    if (!IsReady())
        throw std::runtime_error(notReadyExceptionText);
    if (key == -1 || loadInProgress)
        return;
    // An empty path means the key is not listed; UnlistedSaveMessage then works out why.
    const fs::path folder = GetSaveFolder(key);
    if (folder.empty())
    {
        HandleLoadFailure(UnlistedSaveMessage(key), false);
        return;
    }

    auto pending = std::make_shared<PendingLoad>();
    pending->folder = folder;
    pending->saveName = GetSaveInfo(key).saveName;
    try
    {
        // The prompt's cached record stands for the file when it was read
        // from this folder.
        if (saveDataCache && saveDataCacheFolder == folder)
            pending->data = *saveDataCache;
        else
        {
            // The main record is not optional: a missing file gives the empty text, which holds no
            // JSON object, so it ends as a FileFailure naming SaveData.txt.
            const std::string text = ReadSaveFileIfPresent(folder / saveDataFilename);
            try
            {
                const JsonText::Json json = JsonText::Parse(text);
                // Text such as null or [] parses well but holds no record. Without this test it
                // would not be told apart from a saved game.
                if (!json.is_object())
                    throw std::runtime_error("the file holds no saved game");
                JsonRecord::FromJson(json, pending->data);
            }
            catch (const std::exception& failure)
            {
                // The outer handler catches FileFailure alone, so a parse or conversion error is
                // rewrapped here with the file's name.
                throw FileFailure(saveDataFilename, failure.what());
            }
        }
        const fs::path bio = folder / bioFilename;
        if (const std::string text = ReadSaveFileIfPresent(bio); !text.empty() || fs::exists(bio))
        {
            pending->hasBio = true;
            std::istringstream lines(text);
            // The file is read in binary, so Windows line ends keep their carriage return:
            // "a\r\nb" would give "a\r" and "b" without the trim, and gives "a" and "b" with it.
            for (std::string line; std::getline(lines, line);)
                pending->bio.push_back(line.ends_with('\r') ? line.substr(0, line.size() - 1) : line);
        }
        for (const SaveFileOwner& owner : SaveFileOwners::All())
        {
            // An owner without a read function has no part in loading.
            if (!owner.read)
                continue;
            std::function<void()> step;
            try
            {
                const std::string text = ReadSaveFileIfPresent(folder / owner.fileName);
                // The warnings are collected rather than logged here, because a later file may
                // still fail and then nothing is reset at all.
                if (const auto reset = MissingPartResets().find(owner.fileName);
                    text.empty() && reset != MissingPartResets().end())
                    pending->missingParts.push_back(fmt::format("Save '{0}' in {1} has no {2}; loaded without it: {3}.",
                                                                pending->saveName, folder.filename().string(),
                                                                owner.fileName, reset->second));
                // The owner is called even when its file is missing, with the empty text, and
                // decides what that means. It returns the work to do later, or an empty function
                // for none.
                step = owner.read(text);
            }
            catch (const FileFailure& failure)
            {
                // A required file ends the load, and the bare throw keeps the file name already in
                // the failure. An optional one is reported, its step stays empty, and the loop
                // moves on.
                if (!owner.optional)
                    throw;
                owner.ReportFailure(false, failure.what());
            }
            catch (const std::exception& failure)
            {
                // Other exceptions carry no file name and would slip past the outer handler, so
                // they are turned into a FileFailure for this owner's file.
                if (!owner.optional)
                    throw FileFailure(owner.fileName, failure.what());
                owner.ReportFailure(false, failure.what());
            }
            if (!step)
                continue;
            // The wrapper copies both the owner and the original step, since it runs after this
            // loop has finished. The right side is built before step is replaced, so it holds the
            // unwrapped step and does not call itself.
            if (owner.optional)
                step = [owner, step] { RunOptional(owner, step); };
            (owner.phase == SaveFileOwner::Phase::BeforePlace ? pending->beforePlace : pending->afterPlace)
                .push_back(std::move(step));
        }
    }
    catch (const FileFailure& failure)
    {
        // For a save named Keep whose main file holds just null, the box reads: Could not load
        // save 'Keep': SaveData.txt: the file holds no saved game.
        HandleLoadFailure(fmt::format(couldNotLoadFormat, pending->saveName, failure.file, failure.what()), false);
        return;
    }

    for (const std::string& line : pending->missingParts)
        Log::Warning(line);
    // Set before the routine starts, so a second Load meanwhile returns at its check. The end of
    // LoadGame clears it, as does HandleLoadFailure after a reset.
    loadInProgress = true;
    if (GameManager::HasInstance())
        GameManager::Instance()->PauseGame(false);
    StartRoutine(LoadGame(std::move(pending)));
}

// Works in two halves with a wait between them: first the old game is cleared and the place
// rebuilt, then the records that need that place are restored. A failure in either half is
// reported as after the reset, because the old game is already gone. The pointer is taken by value
// so the routine owns it after Load returns.
Routine SaveLoadManager::LoadGame(std::shared_ptr<PendingLoad> pending)
{
    // Declared outside the try block because the wait loop below tests it again on each round.
    Handle<PlayerEnterExit> enterExit;
    try
    {
        // The old game goes.
        GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
        if (game && game->PlayerDeath())
            game->PlayerDeath()->ClearDeathAnimation();
        if (game && game->PlayerMotor())
            game->PlayerMotor()->SetCancelMovement(true);
        if (InputManager* input = InputManager::Instance())
            input->ClearAllActions();
        if (StartServices::ClearQuestState)
            StartServices::ClearQuestState();
        stateManager->ClearSceneCache(true);
        PlayerEntity* player = PlayerEntity::Current();
        if (player)
        {
            // The reset comes before the backstory is filled in. A save without bio.txt leaves an
            // empty backstory, not that of the previous game.
            player->Reset();
            player->BackStory = pending->bio;
        }

        SerializablePlayer* serializablePlayer = stateManager->Player();
        if (!serializablePlayer)
            throw std::runtime_error("the game has no player to restore");
        // Listeners hear this once the old game is cleared but before anything except the
        // backstory is restored; they get the whole saved record.
        RaiseOnStartLoadEvent(pending->data);
        RestoreDateTime(pending->data.dateAndTime);

        // A save without player data and one without a position both end as no position. The
        // conditional makes a temporary copy, which the const reference keeps alive to the end of
        // this block.
        const std::optional<PlayerPositionData_v1>& position =
            pending->data.playerData ? pending->data.playerData->playerPosition : std::nullopt;
        // Set before the place is rebuilt. A position in an interior with a saved y of 12.5 gives
        // 12.5; another context, or no position, gives 0.
        if (game)
            if (StreamingWorld* world = game->StreamingWorld())
                world->RestoreWorldCompensationHeight(
                    position && position->worldContext == WorldContext::Interior ? position->worldCompensation.y
                                                                                 : 0.0f);
        // These steps see the restored clock but still the old surroundings, since the player is
        // moved further down.
        for (const std::function<void()>& step : pending->beforePlace)
            step();

        enterExit = Handle<PlayerEnterExit>(serializablePlayer->sceneObject().GetComponent<PlayerEnterExit>());
        if (!enterExit)
            throw std::runtime_error("the player has no way to enter and exit places");
        // Without a saved position no respawn is asked for here, and the rest of the load carries
        // on with the player where they are.
        if (position)
        {
            // The building's discovery data and the shop flag must be in place before
            // RestorePositionHelper is called, as must the houses and memberships below.
            if (position->insideBuilding)
            {
                if (position->buildingDiscoveryData)
                    enterExit->SetBuildingDiscoveryData(*position->buildingDiscoveryData);
                enterExit->SetIsPlayerInsideOpenShop(position->insideOpenShop);
                // The interior is laid out with the player's houses and
                // memberships in place.
                if (pending->data.bankDeeds)
                    RestoreHousesData(pending->data.bankDeeds->houses);
                if (SaveServices::RestoreMembershipData && pending->data.playerData)
                {
                    // The same hook serves both lists; the flag tells the vampire memberships
                    // (true) from the ordinary guild ones (false).
                    SaveServices::RestoreMembershipData(pending->data.playerData->guildMemberships, false);
                    SaveServices::RestoreMembershipData(pending->data.playerData->vampireMemberships, true);
                }
            }
            enterExit->RestorePositionHelper(*position, true, false);
        }
        if (pending->data.travelMapData && SaveServices::SetTravelMapFromSaveData)
            SaveServices::SetTravelMapFromSaveData(*pending->data.travelMapData);
        if (game && pending->data.advancedClimbingState)
            if (ClimbingMotor* climbing = game->ClimbingMotor())
                climbing->RestoreSaveData(*pending->data.advancedClimbingState);
        // The black screen covers the wait and the second half; the fade at the end of the load,
        // or in HandleLoadFailure, lifts it.
        if (FadeBehaviour* fade = Fade())
            fade->SmashHUDToBlack();
    }
    catch (const std::exception& failure)
    {
        HandleLoadFailure(fmt::format(couldNotLoadFormat, pending->saveName, saveDataFilename, failure.what()), true);
        co_return;
    }

    // The rest waits until the player stands in the rebuilt place.
    for (;;)
    {
        // Sampled before the wait, so one more frame end passes after the respawn is over. Seen as
        // true, true, false, this waits three times; with no respawn at all it waits once.
        const bool respawning = enterExit && enterExit->IsRespawning();
        co_await WaitForEndOfFrame();
        if (!respawning)
            break;
    }

    try
    {
        RestoreSaveData(pending->data);
        // The player is fetched from the registry again, since frames have passed since the first
        // half.
        if (const SerializablePlayer* restored = stateManager->Player())
            restored->LogMissingRecordParts(pending->saveName);
        for (const std::function<void()>& step : pending->afterPlace)
            step();
        if (PlayerEntity* player = PlayerEntity::Current())
        {
            // Done after the owners' last steps, so the three collections are searched as the load
            // leaves them. Removals of 2, 0 and 1 log 3 items; none logs nothing.
            const int32_t removed = player->Items().RemoveOrphanedItems() + player->WagonItems().RemoveOrphanedItems() +
                                    player->OtherItems().RemoveOrphanedItems();
            if (removed > 0)
                Log::Message(fmt::format("Removed {0} orphaned items.", removed));
            player->ClampLegalReputations();
        }
    }
    catch (const std::exception& failure)
    {
        HandleLoadFailure(fmt::format(couldNotLoadFormat, pending->saveName, saveDataFilename, failure.what()), true);
        co_return;
    }

    // Cleared before the event is raised, because Save and Load do nothing while the flag is set
    // and a listener may want either.
    loadInProgress = false;
    if (FadeBehaviour* fade = Fade())
        fade->FadeHUDFromBlack(1.0f);
    RaiseOnLoadEvent(pending->data);
    KorvanmereUI::AddHUDText(InternalText("gameLoaded"));
}

// Runs once the place stands, since doors, enemies and loot are restored into it. The order of the
// calls matters for the bank, as noted below.
void SaveLoadManager::RestoreSaveData(const SaveData_v1& data)
{
    KorvanmereCore::SetCurrentUID(data.currentUID);
    RestoreDateTime(data.dateAndTime);
    stateManager->RestorePlayerData(data.playerData);
    // A save without dungeon data leaves doors and action objects as the rebuilt place has them.
    if (data.dungeonData)
    {
        stateManager->RestoreActionDoorData(data.dungeonData->actionDoors);
        stateManager->RestoreActionObjectData(data.dungeonData->actionObjects);
    }
    stateManager->RestoreEnemyData(data.enemyData);
    stateManager->RestoreLootContainerData(data.lootContainers);
    // The accounts must come before the deeds: RestoreBankData also empties every house, and
    // RestoreBankDeedData then puts the saved ones back. Swapped, the player would lose their
    // houses.
    RestoreBankData(data.bankAccounts);
    RestoreBankDeedData(data.bankDeeds);
    if (KorvanmereHUD* hud = KorvanmereHUD::Current(); hud && hud->EscortingFaces())
    {
        // Faces are cleared when the save has none, or those of the previous game would stay on
        // the HUD.
        if (data.escortingFaces)
            hud->EscortingFaces()->RestoreSaveData(*data.escortingFaces);
        else
            hud->EscortingFaces()->ClearFaces();
    }
    stateManager->RestoreSceneCache(data.sceneCache);
}

void SaveLoadManager::RestoreBankData(const std::optional<std::vector<BankRecordData_v1>>& accounts)
{
    // Houses are emptied even when there is no hook for accounts, and even when the save has no
    // deeds to fill them again.
    if (SaveServices::SetHouses)
        RestoreHousesData({});
    if (!SaveServices::SetBankAccounts)
        return;
    // The table starts with one blank account per region, each carrying its own index, so regions
    // absent from the save are overwritten too. An account for region -1 is dropped; of two for
    // one region the later wins.
    std::vector<BankRecordData_v1> table(PlayerEntity::RegionCount);
    for (int32_t region = 0; region < PlayerEntity::RegionCount; ++region)
        table[static_cast<size_t>(region)].regionIndex = region;
    if (accounts)
        for (const BankRecordData_v1& account : *accounts)
            if (account.regionIndex >= 0 && account.regionIndex < PlayerEntity::RegionCount)
                table[static_cast<size_t>(account.regionIndex)] = account;
    SaveServices::SetBankAccounts(std::move(table));
}

void SaveLoadManager::RestoreBankDeedData(const std::optional<BankDeedData_v1>& deeds)
{
    // A ship type of -1 stands for no deeds in the save, which takes away a ship owned in the
    // previous game.
    if (SaveServices::SetOwnedShip)
        SaveServices::SetOwnedShip(deeds ? deeds->shipType : -1);
    if (deeds)
        RestoreHousesData(deeds->houses);
}

void SaveLoadManager::RestoreHousesData(const std::vector<HouseData_v1>& houses)
{
    if (!SaveServices::SetHouses)
        return;
    // Built like the account table: the whole set is replaced at once, so an empty list leaves
    // every region without a house.
    std::vector<HouseData_v1> table(PlayerEntity::RegionCount);
    for (int32_t region = 0; region < PlayerEntity::RegionCount; ++region)
        table[static_cast<size_t>(region)].regionIndex = region;
    for (const HouseData_v1& house : houses)
        if (house.regionIndex >= 0 && house.regionIndex < PlayerEntity::RegionCount)
            table[static_cast<size_t>(house.regionIndex)] = house;
    SaveServices::SetHouses(std::move(table));
}

std::optional<std::vector<std::string>> SaveLoadManager::SaveModConflictMessage(const std::string& characterName,
                                                                                const std::string& saveName)
{
    // The old cache goes first, so that no early return below leaves the record of a previously
    // asked save behind.
    saveDataJsonCache.clear();
    saveDataCache.reset();
    saveDataCacheFolder.clear();
    if (!SaveServices::KnownMods)
        return std::nullopt;
    const int32_t key = FindSaveFolderByNames(characterName, saveName);
    if (!IsReady())
        throw std::runtime_error(notReadyExceptionText);
    if (key == -1 || loadInProgress)
        return std::nullopt;

    const fs::path folder = GetSaveFolder(key);
    // A failed read gives the empty text, so no record gets cached and the load then reads the
    // file itself and reports the trouble.
    saveDataJsonCache = ReadSaveFile(folder / saveDataFilename);
    try
    {
        const JsonText::Json json = JsonText::Parse(saveDataJsonCache);
        if (json.is_object())
        {
            // Filled as a local and moved over when complete, so a record that fails halfway is
            // not cached.
            SaveData_v1 data;
            JsonRecord::FromJson(json, data);
            saveDataCache = std::move(data);
            saveDataCacheFolder = folder;
        }
    }
    catch (const std::exception&)
    {
        // The load itself reports a damaged file.
        saveDataJsonCache.clear();
        return std::nullopt;
    }
    // A save that lists no mods has nothing to compare, yet its record stays cached for the load
    // that follows.
    if (!saveDataCache || !saveDataCache->modInfoData || saveDataCache->modInfoData->empty())
        return std::nullopt;

    std::map<std::string, ModInfo_v1> known;
    // Of two mods with one GUID the first counts.
    for (ModInfo_v1& mod : SaveServices::KnownMods())
        known.emplace(mod.guid, std::move(mod));

    std::vector<std::string> rows;
    // Walks the save's mods alone: a mod that is known now but absent from the save gives no row.
    for (const ModInfo_v1& saved : *saveDataCache->modInfoData)
    {
        const std::string savedRow = "- " + saved.title + " (v. " + saved.version + ")";
        const auto found = known.find(saved.guid);
        // Remembered so that the blank separator row follows a mod that was reported, and not one
        // that matches.
        const size_t before = rows.size();
        if (found == known.end())
        {
            rows.push_back(savedRow);
            rows.push_back("Mod is either not loaded or has been altered");
        }
        else if (saved.version != found->second.version)
        {
            // Ends with the quote that the reason rows open, as in: Incoming version is older:
            // 'Rain (v. 1.1)'.
            const std::string tail = found->second.title + " (v. " + found->second.version + ")'";
            // Has three outcomes: true, false, or none when the versions cannot be compared or no
            // hook is set. Saved 1.2 against known 1.1 gives false and reports older; saved 1.1
            // against known 1.2 gives true and adds no row; none reports different.
            const std::optional<bool> lowerOrEqual =
                SaveServices::IsVersionLowerOrEqual
                    ? SaveServices::IsVersionLowerOrEqual(saved.version, found->second.version)
                    : std::nullopt;
            if (lowerOrEqual && !*lowerOrEqual)
            {
                rows.push_back(savedRow);
                rows.push_back("Incoming version is older: '" + tail);
            }
            else if (!lowerOrEqual)
            {
                rows.push_back(savedRow);
                rows.push_back("Incoming version is different: '" + tail);
            }
        }
        if (rows.size() != before)
            rows.emplace_back();
    }
    if (rows.empty())
        return std::nullopt;
    // The heading goes in last because its need is known only now. One reported mod makes seven
    // rows: heading, blank, title, reason, blank, question, blank.
    rows.insert(rows.begin(), {"The currently used mods do not match the ones used by this save:", ""});
    rows.push_back("Errors may occur during gameplay. Proceed?");
    rows.emplace_back();
    return rows;
}

void SaveLoadManager::PromptLoadGame(const std::string& characterName, const std::string& saveName,
                                     std::function<void()> loadAction)
{
    const std::optional<std::vector<std::string>> rows = SaveModConflictMessage(characterName, saveName);
    // Without a UI there is nobody to ask, so the action runs at once even if the mods differ.
    KorvanmereUI* root = rows ? KorvanmereUI::Current() : nullptr;
    if (!root)
    {
        if (loadAction)
            loadAction();
        return;
    }
    UserInterfaceManager& manager = root->UserInterfaceManager();
    auto box = std::make_shared<KorvanmereMessageBox>(&manager, manager.TopWindowPtr(), false);
    box->SetText(*rows);
    box->EnableVerticalScrolling(80);
    box->AddButton(MessageBoxButtons::Yes, true);
    box->AddButton(MessageBoxButtons::No);
    // The handler runs after this method has returned, so it holds its own copy of the action. It
    // also uses this manager, which must still exist when a button is pressed.
    box->OnButtonClick()
        .Add([this, loadAction](KorvanmereMessageBox* sender, MessageBoxButtons button) {
            sender->CloseWindow();
            // Yes keeps the cached record, which Load takes instead of reading SaveData.txt again
            // if the action loads this same folder.
            if (button == MessageBoxButtons::Yes)
            {
                if (loadAction)
                    loadAction();
            }
            else
            {
                saveDataJsonCache.clear();
                saveDataCache.reset();
                saveDataCacheFolder.clear();
            }
        })
        .Release();
    box->Show();
}

// Before a reset, logging and the box are enough, as the flag is not yet set and the screen is not
// black. After one, the flag and the black screen must both be undone, or later loads would be
// ignored and the title menu stay hidden.
void SaveLoadManager::HandleLoadFailure(const std::string& message, bool afterReset)
{
    Log::Warning(message);
    if (afterReset)
    {
        loadInProgress = false;
        if (FadeBehaviour* fade = Fade())
            fade->FadeHUDFromBlack(1.0f);
        if (StartGameBehaviour* start = SceneObject::FindObjectOfType<StartGameBehaviour>())
            start->StartMethod = StartGameBehaviour::StartMethods::TitleMenu;
    }
    KorvanmereUI::MessageBox(message, true);
}

} // namespace km
