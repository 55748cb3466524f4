/*
 * Fills the function slots that scene, player, transition and start-up code call, so that those
 * layers reach the save library through the slots. RegisterWithGame is the entry point: it sets
 * the slots and registers owners for the faction, discovery and notebook files. Lambdas that need
 * the manager, the state manager or the player look them up when they run, so registering needs
 * none of them to exist yet. A file owner works in two steps each way: on a load the text is read
 * first and a returned closure applies it, on a save the live state is copied first and a returned
 * closure makes the text.
 */
#include "save/SaveRegistration.h"

#include "core/console/DefaultCommands.h"
#include "save/console/SaveConsoleCommands.h"
#include "core/game/GameServices.h"
#include "core/game/StartServices.h"
#include "player/motor/MotionServices.h"
#include "scene/QuestServices.h"
#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "rules/player/PlayerEntity.h"
#include "world/streaming/DiscoveryData.h"
#include "world/streaming/PlayerGPS.h"
#include "player/transitions/EnterExitServices.h"
#include "rules/RulesServices.h"
#include "save/PrintScreenManager.h"
#include "save/FactionData_v2.h"
#include "save/SaveFileOwners.h"
#include "save/SaveLoadManager.h"
#include "save/components/SerializableActionDoor.h"
#include "save/components/SerializableActionObject.h"
#include "save/components/SerializableEnemy.h"
#include "save/components/SerializableLootContainer.h"
#include "save/components/SerializablePlayer.h"
#include "scene/SaveComponentServices.h"
#include "scene/actions/KorvanmereAction.h"
#include "scene/actions/KorvanmereActionDoor.h"
#include "scene/loot/KorvanmereLoot.h"
#include "scene/mobiles/KorvanmereEnemy.h"
#include "world/streaming/StreamingWorldServices.h"

#include <fmt/format.h>

#include <stdexcept>

namespace km {

namespace {

// Adds the save component only where its owner component is present and the save component is not,
// so calling it again on the same object changes nothing.
template <typename Save, typename Owner>
void AddIfOwned(SceneObject& object)
{
    if (object.GetComponent<Owner>() && !object.GetComponent<Save>())
        object.AddComponent<Save>();
}

// Registers the save components under `root` again, each as when it started.
void RegisterUnder(SceneObject& root)
{
    // The state manager throws on a LoadID of 0, so components without an ID are passed over. The
    // player's component is left out too, so walking a tree that holds the player does not touch
    // the player slot.
    for (ISerializableSceneObject* object : root.GetComponents<ISerializableSceneObject>())
        if (object->LoadID() != 0 && !dynamic_cast<SerializablePlayer*>(object))
            SaveLoadManager::RegisterSerializableSceneObject(*object);
    // A parent registers before its children. This order decides ties: of two objects of one type
    // with the same LoadID, the state manager keeps the one that came first.
    for (Transform* child : root.transform().children())
        RegisterUnder(child->sceneObject());
}

// May be null. The instance is asked for on each use and not stored, so a registered lambda
// follows whichever manager exists when it runs.
SaveLoadManager* Manager() { return SaveLoadManager::Instance(); }

// Text that must hold a JSON value of one of the given kinds.
JsonText::Json ParseOwnedFile(const std::string& text, bool arrayOrObject)
{
    JsonText::Json json = JsonText::Parse(text);
    // With arrayOrObject true both "[]" and "{}" pass; with false only "{}" does. A bare value
    // such as 7 is valid JSON but throws in both cases, before a typed reader sees it.
    if (arrayOrObject ? !(json.is_array() || json.is_object()) : !json.is_object())
        throw JsonError("The file holds no record of its kind");
    return json;
}

// The files of the player's factions, notebook and discoveries. A file the
// save lacks leaves that state as the reset player has it (the factions and
// notebook of a new game); the discoveries are cleared.
void RegisterFileOwners()
{
    SaveFileOwner factions{
        "FactionData.txt", SaveFileOwner::Phase::BeforePlace, nullptr,
        [](const std::string& text) -> std::function<void()> {
            // Empty text stands for a file the save lacks. The answer is still a closure, one that
            // only logs, so the message appears when the load applies its files and not while it
            // reads them.
            if (text.empty())
                return [] {
                    Log::Message("LoadGame() did not find saved faction data. Player will resume with default "
                                 "faction state.");
                };
            // The text is read here and not inside the returned closure, so a text that fails to
            // read throws before this owner has changed any state. The record sits behind a shared
            // pointer because std::function copies its closure; the copies then share one table.
            auto data = std::make_shared<FactionData_v2>(FactionData_v2::Read(text));
            return [data] {
                if (SerializableStateManager* states = SaveLoadManager::StateManager())
                    states->RestoreFactionData(*data);
                Log::Message("LoadGame() restored faction state from save.");
            };
        }};
    // The table of a thousand factions is copied in the save's frame and
    // written out by the save's worker.
    factions.gather = []() -> std::optional<std::function<std::string()>> {
        SerializableStateManager* states = SaveLoadManager::StateManager();
        std::optional<FactionData_v2> data = states ? states->GetPlayerFactionData() : std::nullopt;
        // Without a state manager or a registered player there is nothing to copy, and the owner
        // answers with no writer at all instead of one that writes an empty table.
        if (!data)
            return std::nullopt;
        // The closure owns its copy of the table and no longer reads the player, which is what
        // lets it run outside the frame that gathered it.
        return [data = std::make_shared<FactionData_v2>(std::move(*data))] { return SaveLoadManager::Serialize(*data); };
    };
    SaveFileOwners::Register(std::move(factions));
    SaveFileOwner discoveries{
        "DiscoveryData.txt", SaveFileOwner::Phase::BeforePlace, nullptr,
        [](const std::string& text) -> std::function<void()> {
            // Stays null when the save lacks the file; the closure below reads that null as the
            // order to clear.
            std::shared_ptr<DiscoveryDictionary> data;
            if (!text.empty())
            {
                // The parsed value is dropped: the call only checks that the text is an array or
                // an object, and throws if not, before Deserialize reads the same text.
                ParseOwnedFile(text, true);
                data = std::make_shared<DiscoveryDictionary>(DiscoveryData::Deserialize(text));
            }
            return [data] {
                // The GPS is looked up when the closure runs, not when the file is read, so the
                // data goes to the player that exists at that moment.
                PlayerGPS* gps = GameManager::HasInstance() ? GameManager::Instance()->PlayerGPS() : nullptr;
                if (!gps)
                    return;
                // Clearing matters when a load replaces a running game: without it the discoveries
                // made before the load would stay with the loaded player.
                if (data)
                    gps->RestoreDiscoveryData(*data);
                else
                    gps->ClearDiscoveryData();
            };
        }};
    // The discoveries and the notebook are copied in the save's frame, where
    // the player can be read, and turned into text by the save's worker.
    discoveries.gather = []() -> std::optional<std::function<std::string()>> {
        PlayerGPS* gps = GameManager::HasInstance() ? GameManager::Instance()->PlayerGPS() : nullptr;
        if (!gps)
            return std::nullopt;
        return [data = std::make_shared<DiscoveryDictionary>(gps->GetDiscoverySaveData())] {
            return DiscoveryData::Serialize(*data);
        };
    };
    SaveFileOwners::Register(std::move(discoveries));
    SaveFileOwner notebook{
        "NotebookData.txt", SaveFileOwner::Phase::BeforePlace, nullptr,
        [](const std::string& text) -> std::function<void()> {
            // Returns an empty function here, not a closure, so whoever runs the result must test
            // it before calling.
            if (text.empty())
                return nullptr;
            // The notebook must be a JSON object; unlike the discoveries, an array is refused
            // here.
            ParseOwnedFile(text, false);
            auto data = std::make_shared<NotebookData_v1>(SaveLoadManager::Deserialize<NotebookData_v1>(text));
            return [data] {
                if (PlayerEntity* player = PlayerEntity::Current())
                    player->Notebook().RestoreNotebookData(*data);
            };
        }};
    notebook.gather = []() -> std::optional<std::function<std::string()>> {
        PlayerEntity* player = PlayerEntity::Current();
        if (!player)
            return std::nullopt;
        return [data = std::make_shared<NotebookData_v1>(player->Notebook().GetNotebookSaveData())] {
            return SaveLoadManager::Serialize(*data);
        };
    };
    SaveFileOwners::Register(std::move(notebook));
}

// The game's quick save and load, the start of a saved game, and the
// load-in-progress flag that others test.
void RegisterSaveAndLoad()
{
    GameServices::HasSaveLoadManager = [] { return Manager() != nullptr; };
    GameServices::LoadInProgress = [] { return Manager() && Manager()->LoadInProgress(); };
    // Copies the function assigned on the line above, so it must stay after it. Assigning a new
    // function to the GameServices slot later would not change this copy.
    QuestServices::LoadInProgress = GameServices::LoadInProgress;
    GameServices::IsSavingPrevented = [] { return Manager() && Manager()->IsSavingPrevented(); };
    GameServices::QuickSave = [](bool instantReload) {
        if (Manager())
            Manager()->QuickSave(instantReload);
    };
    GameServices::HasQuickSave = [](const std::string& name) { return Manager() && Manager()->HasQuickSave(name); };
    // Without a manager no prompt opens and the load callback is dropped without being called.
    GameServices::PromptQuickLoadGame = [](const std::string& name, std::function<void()> load) {
        if (Manager())
            Manager()->PromptQuickLoadGame(name, std::move(load));
    };
    GameServices::QuickLoad = [] {
        if (Manager())
            Manager()->QuickLoad();
    };
    // A save that does not load (none of that key, a damaged file) has
    // been reported by Load; the start then counts as failed, so the title
    // menu opens in place of a paused game without a world.
    StartServices::LoadSave = [](int32_t key) {
        if (!Manager())
            return;
        Manager()->EnumerateSaves();
        Manager()->Load(key);
        // Success is read from the flag, not from Load itself: a load that was accepted is in
        // progress right after the call. If key 12 is not accepted, the flag is false and the
        // caller gets "save 12 did not load; the title menu opens."
        if (!Manager()->LoadInProgress())
            throw std::runtime_error(fmt::format("save {0} did not load; the title menu opens.", key));
    };
    MotionServices::RestorePosition = [](const PlayerPositionData_v1& position) {
        // Needs both a state manager and a player registered with it; if either is absent the
        // position is dropped.
        if (SerializableStateManager* states = SaveLoadManager::StateManager())
            if (SerializablePlayer* player = states->Player())
                player->RestorePosition(position);
    };
    MotionServices::GetPlayerPositionData = []() -> std::optional<PlayerPositionData_v1> {
        if (SerializableStateManager* states = SaveLoadManager::StateManager())
            if (SerializablePlayer* player = states->Player())
                return player->GetPlayerPositionData();
        return std::nullopt;
    };
    // A condition handed over while no manager exists is not kept for a later one, so callers must
    // add theirs after the manager is built.
    MotionServices::AddPreventSaveCondition = [](std::function<bool()> condition) {
        if (Manager())
            Manager()->RegisterPreventSaveCondition(std::move(condition));
    };
}

} // namespace

// The four checks are independent and not a chain: an object that carries two of the owner
// components gets both matching save components.
void SaveRegistration::AddSaveComponent(SceneObject& object)
{
    AddIfOwned<SerializableActionDoor, KorvanmereActionDoor>(object);
    AddIfOwned<SerializableActionObject, KorvanmereAction>(object);
    AddIfOwned<SerializableLootContainer, KorvanmereLoot>(object);
    AddIfOwned<SerializableEnemy, KorvanmereEnemy>(object);
}

// Makes a new object on each call and does not look for an existing manager, so the caller decides
// that one is needed.
SceneObject* SaveRegistration::BuildSaveLoadManager()
{
    SceneObject* object = SceneObject::Create("SaveLoadManager");
    object->AddComponent<SaveLoadManager>();
    object->AddComponent<PrintScreenManager>();
    return object;
}

void SaveRegistration::AddPlayerComponent(SceneObject& player)
{
    // The state manager has a single player slot, and a second component registering itself would
    // take it over from the first.
    if (!player.GetComponent<SerializablePlayer>())
        player.AddComponent<SerializablePlayer>();
}

void SaveRegistration::RegisterWithGame()
{
    DefaultCommands::AddCommandSet(&SaveConsoleCommands::Register);
    SaveComponentServices::AddSaveComponent = &AddSaveComponent;
    EnterExitServices::CacheScene = &SaveLoadManager::CacheScene;
    EnterExitServices::RestoreCachedScene = &SaveLoadManager::RestoreCachedScene;
    EnterExitServices::DeregisterAllSerializableSceneObjects = &SaveLoadManager::DeregisterAllSerializableSceneObjects;
    // Takes the root object whose whole subtree is to be registered. It is the counterpart of the
    // slot above, which empties the registry without destroying the objects.
    EnterExitServices::RegisterSerializableSceneObjects = &RegisterUnder;
    StreamingWorldServices::ClearSceneCache = &SaveLoadManager::ClearSceneCache;
    // The game start passes true, which also forgets the permanent scenes. The slot above leaves
    // that choice to its caller.
    StartServices::ClearSceneCache = [] { SaveLoadManager::ClearSceneCache(true); };
    RegisterSaveAndLoad();
    RegisterFileOwners();
    // An expired room rental forgets the state kept of its room.
    RulesServices::RemovePermanentScene = [](const std::string& sceneName) {
        if (SerializableStateManager* states = SaveLoadManager::StateManager())
            states->RemovePermanentScene(sceneName);
    };
}

} // namespace km
