/*
 * Keeps a registry of the live save components, turns it into records for a save and applies
 * records back on a load. Objects sit in one map per type, keyed by LoadID, with the player in a
 * slot of its own; the pointers are not owned, so a component must be deregistered before it is
 * destroyed. Restoring finds the live object by LoadID, except that enemies are created anew and
 * custom drops are created when not found. The scene cache uses the same loot and door methods to
 * hold the state of a place the player left, and the list of permanent scenes decides which
 * entries outlive a partial clear.
 */
#include "save/SerializableStateManager.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "save/components/SerializableActionDoor.h"
#include "save/components/SerializableActionObject.h"
#include "save/components/SerializableEnemy.h"
#include "save/components/SerializableLootContainer.h"
#include "save/components/SerializablePlayer.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/mobiles/KorvanmereEnemy.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace km {

namespace {

// Indexed with the numeric value of the type, so the names must stand in the order of the enum.
// They serve the duplicate message only.
constexpr const char* TypeNames[numStatefulSceneObjectTypes] = {"LootContainer", "ActionDoor", "ActionObject",
                                                                  "Enemy"};

// A LoadID of 0 means that no ID was given. Deregistering checks this as well, so an object must
// still carry a nonzero ID when it leaves.
void RequireLoadID(const ISerializableSceneObject& object)
{
    if (object.LoadID() == 0)
        throw std::invalid_argument("serializableObject does not have a valid LoadID");
}

// Gathers the records of one type in ascending LoadID order, the order of the map. An object drops
// out if it says it need not be saved or if it yields no data: of IDs 30, 10 and 20, where 20 need
// not be saved, the result is 10, 30. The static_cast is unchecked and relies on the map holding
// only objects of the Component type.
template <typename Component, typename Record>
std::vector<Record> Records(const std::map<uint64_t, ISerializableSceneObject*>& objects)
{
    std::vector<Record> records;
    for (const auto& [id, object] : objects)
        if (object->ShouldSave())
            if (auto data = static_cast<Component*>(object)->GetSaveData())
                records.push_back(std::move(*data));
    return records;
}

// Gives null for an unknown ID. The cast relies on the same rule as in Records: the caller must
// pair the Component with the map of its own type.
template <typename Component>
Component* Find(const std::map<uint64_t, ISerializableSceneObject*>& objects, uint64_t id)
{
    const auto it = objects.find(id);
    return it == objects.end() ? nullptr : static_cast<Component*>(it->second);
}

} // namespace

// The answer picks the map an object goes into, and the unchecked casts above depend on it. The
// player is none of these types and would end in the exception, so callers test for the player
// first.
StatefulSceneObjectTypes SerializableStateManager::GetStatefulSceneObjectType(ISerializableSceneObject& object)
{
    if (dynamic_cast<SerializableActionDoor*>(&object))
        return StatefulSceneObjectTypes::ActionDoor;
    if (dynamic_cast<SerializableActionObject*>(&object))
        return StatefulSceneObjectTypes::ActionObject;
    if (dynamic_cast<SerializableEnemy*>(&object))
        return StatefulSceneObjectTypes::Enemy;
    if (dynamic_cast<SerializableLootContainer*>(&object))
        return StatefulSceneObjectTypes::LootContainer;
    throw std::invalid_argument(fmt::format("The type {0} is no stateful scene object.", typeid(object).name()));
}

void SerializableStateManager::RegisterStatefulSceneObject(ISerializableSceneObject& object)
{
    RequireLoadID(object);
    if (auto* player = dynamic_cast<SerializablePlayer*>(&object))
    {
        // The latest player to register takes the slot, with no duplicate check.
        serializablePlayer = player;
        return;
    }
    const StatefulSceneObjectTypes type = GetStatefulSceneObjectType(object);
    auto& objects = statefulSceneObjects[static_cast<size_t>(type)];
    // emplace does not overwrite, so the first holder of an ID stays. If two doors carry ID 77,
    // the second is logged and is neither saved nor restored. A door and an enemy may share 77,
    // since each type has its own map.
    if (!objects.emplace(object.LoadID(), &object).second)
        KorvanmereCore::LogMessage(
            fmt::format("Duplicate LoadID {1} detected for {0} object. This object will not be serialized.",
                        TypeNames[static_cast<size_t>(type)], object.LoadID()));
}

void SerializableStateManager::DeregisterStatefulSceneObject(ISerializableSceneObject& object)
{
    RequireLoadID(object);
    if (dynamic_cast<SerializablePlayer*>(&object))
    {
        // If a new player has registered before the old one leaves, the slot already points to the
        // new one and must not be cleared by the old.
        if (serializablePlayer == &object)
            serializablePlayer = nullptr;
        return;
    }
    auto& objects = statefulSceneObjects[static_cast<size_t>(GetStatefulSceneObjectType(object))];
    // A rejected duplicate never unregisters the object that holds its ID;
    // an object whose ID changed since it registered is found by itself.
    auto it = objects.find(object.LoadID());
    // Example: an object registered under 5 and now carrying 9 is not found under 9, or another
    // object is; the scan by address then finds its entry under 5. Leaving that entry would keep a
    // pointer to an object that may soon be gone.
    if (it == objects.end() || it->second != &object)
        it = std::find_if(objects.begin(), objects.end(), [&](const auto& entry) { return entry.second == &object; });
    // Finding nothing is normal, for instance for a duplicate that was turned away.
    if (it != objects.end())
        objects.erase(it);
}

// Only forgets the pointers; the objects live on and can be registered again. keepPlayer leaves
// the player slot as it is.
void SerializableStateManager::DeregisterAllStatefulSceneObjects(bool keepPlayer)
{
    for (auto& objects : statefulSceneObjects)
        objects.clear();
    if (!keepPlayer)
        serializablePlayer = nullptr;
}

bool SerializableStateManager::ContainsActionDoor(uint64_t id) const
{
    return Objects(StatefulSceneObjectTypes::ActionDoor).contains(id);
}

bool SerializableStateManager::ContainsEnemy(uint64_t id) const
{
    return Objects(StatefulSceneObjectTypes::Enemy).contains(id);
}

SerializableEnemy* SerializableStateManager::GetEnemy(uint64_t id) const
{
    return Find<SerializableEnemy>(Objects(StatefulSceneObjectTypes::Enemy), id);
}

// Empty when no player is registered, or when the player component itself yields nothing.
std::optional<PlayerData_v1> SerializableStateManager::GetPlayerData() const
{
    return serializablePlayer ? serializablePlayer->GetSaveData() : std::nullopt;
}

std::vector<LootContainerData_v1> SerializableStateManager::GetLootContainerData() const
{
    return Records<SerializableLootContainer, LootContainerData_v1>(Objects(StatefulSceneObjectTypes::LootContainer));
}

std::vector<ActionDoorData_v1> SerializableStateManager::GetActionDoorData() const
{
    return Records<SerializableActionDoor, ActionDoorData_v1>(Objects(StatefulSceneObjectTypes::ActionDoor));
}

std::vector<ActionObjectData_v1> SerializableStateManager::GetActionObjectData() const
{
    return Records<SerializableActionObject, ActionObjectData_v1>(Objects(StatefulSceneObjectTypes::ActionObject));
}

std::vector<EnemyData_v1> SerializableStateManager::GetEnemyData() const
{
    return Records<SerializableEnemy, EnemyData_v1>(Objects(StatefulSceneObjectTypes::Enemy));
}

std::optional<FactionData_v2> SerializableStateManager::GetPlayerFactionData() const
{
    return serializablePlayer ? serializablePlayer->GetFactionSaveData() : std::nullopt;
}

void SerializableStateManager::RestoreFactionData(const FactionData_v2& data)
{
    if (serializablePlayer)
        serializablePlayer->RestoreFactionData(data);
}

void SerializableStateManager::RestorePlayerData(const std::optional<PlayerData_v1>& data)
{
    if (data && serializablePlayer)
        serializablePlayer->RestoreSaveData(*data);
}

// Containers without a record keep the state they have. A record without a container counts only
// if it is a custom drop.
void SerializableStateManager::RestoreLootContainerData(const std::optional<std::vector<LootContainerData_v1>>& records)
{
    if (!records)
        return;
    for (const LootContainerData_v1& record : *records)
    {
        if (auto* container =
                Find<SerializableLootContainer>(Objects(StatefulSceneObjectTypes::LootContainer), record.loadID))
        {
            container->RestoreSaveData(record);
            continue;
        }
        // A custom drop was made during play, so a freshly built scene does not contain it and it
        // has to be created here. Any other record without a container is passed over.
        if (!record.customDrop || !GameManager::HasInstance())
            continue;
        SceneObject* player = GameManager::Instance()->PlayerObject();
        if (!player)
            continue;
        KorvanmereLoot* loot = SceneObjectHelper::CreateDroppedLootContainer(*player, record.loadID,
                                                                             record.textureArchive,
                                                                             record.textureRecord);
        if (!loot)
            continue;
        // The new container may already carry its save component, so one is added only if it is
        // missing.
        auto* component = loot->sceneObject().GetComponent<SerializableLootContainer>();
        if (!component)
            component = loot->sceneObject().AddComponent<SerializableLootContainer>();
        component->RestoreSaveData(record);
    }
}

// Doors are matched by LoadID alone and none is created: a record without a registered door is
// passed over, and a door without a record stays as it is.
void SerializableStateManager::RestoreActionDoorData(const std::optional<std::vector<ActionDoorData_v1>>& records)
{
    if (!records)
        return;
    for (const ActionDoorData_v1& record : *records)
        if (auto* door = Find<SerializableActionDoor>(Objects(StatefulSceneObjectTypes::ActionDoor), record.loadID))
            door->RestoreSaveData(record);
}

// Works like the doors, but only from saved records: the scene cache holds no action objects.
void SerializableStateManager::RestoreActionObjectData(
    const std::optional<std::vector<ActionObjectData_v1>>& records)
{
    if (!records)
        return;
    for (const ActionObjectData_v1& record : *records)
        if (auto* action =
                Find<SerializableActionObject>(Objects(StatefulSceneObjectTypes::ActionObject), record.loadID))
            action->RestoreSaveData(record);
}

// Creates an enemy for each record and never looks one up, so enemies already in the scene are
// neither matched nor removed. The caller must see to it that they are gone.
void SerializableStateManager::RestoreEnemyData(const std::optional<std::vector<EnemyData_v1>>& records)
{
    if (!records || !KorvanmereCore::HasInstance())
        return;
    const std::string& templateName = KorvanmereCore::Instance()->Option_EnemyTemplate;
    for (const EnemyData_v1& record : *records)
    {
        SceneObject* object = SceneObjectHelper::InstantiateTemplate(templateName, record.sceneObjectName,
                                                                     SceneObjectHelper::GetSpawnParentTransform(),
                                                                     Vector3());
        if (!object)
            continue;
        // The ID is set before a save component is added below, because registering refuses an ID
        // of 0.
        if (auto* enemy = object->GetComponent<KorvanmereEnemy>())
            enemy->SetLoadID(record.loadID);
        auto* component = object->GetComponent<SerializableEnemy>();
        if (!component && object->GetComponent<KorvanmereEnemy>())
            component = object->AddComponent<SerializableEnemy>();
        if (component)
            component->RestoreSaveData(record);
        // Raised after the record is applied, so listeners see the enemy with its restored state.
        if (GameManager::HasInstance())
            GameManager::Instance()->RaiseOnEnemySpawnEvent(object);
    }
}

void SerializableStateManager::CacheScene(const std::string& sceneName)
{
    Log::Message(fmt::format("Caching scene: {0}", sceneName));
    // Must run while the objects of the place are still registered; after a deregistration the
    // lists would be empty. An earlier entry of the same name is replaced. Only containers and
    // doors are kept.
    sceneDataCache[sceneName] = CacheEntry{GetLootContainerData(), GetActionDoorData()};
}

void SerializableStateManager::RestoreCachedScene(const std::string& sceneName)
{
    Log::Message(fmt::format("Restoring scene: {0}", sceneName));
    const auto it = sceneDataCache.find(sceneName);
    if (it == sceneDataCache.end())
        return;
    // The entry is moved out before the erase destroys it, and it serves once: a second restore of
    // the same name finds nothing. The objects of the place must therefore be registered before
    // this call, or the door records are used up without effect.
    const CacheEntry entry = std::move(it->second);
    sceneDataCache.erase(it);
    RestoreLootContainerData(entry.lootContainers);
    RestoreActionDoorData(entry.actionDoors);
}

void SerializableStateManager::ClearSceneCache(bool start)
{
    Log::Message(std::string("Clearing scene cache. start=") + (start ? "True" : "False"));
    if (start)
    {
        sceneDataCache.clear();
        permanentScenes.clear();
        return;
    }
    // Built from the permanent names and not by deleting the others. With A, B and C cached and B
    // and D permanent, only B remains; D has no entry and adds none.
    std::map<std::string, CacheEntry> kept;
    for (const std::string& name : permanentScenes)
    {
        const auto it = sceneDataCache.find(name);
        if (it == sceneDataCache.end())
            continue;
        CacheEntry entry = std::move(it->second);
        // Corpse markers are not carried over even in a permanent scene; its other containers and
        // its doors are.
        std::erase_if(entry.lootContainers, [](const LootContainerData_v1& record) {
            return record.containerType == KorvanmereLoot::LootContainerTypes::CorpseMarker;
        });
        kept[name] = std::move(entry);
    }
    sceneDataCache = std::move(kept);
}

SceneCache_v1 SerializableStateManager::GetSceneCache() const
{
    SceneCache_v1 cache;
    for (const auto& [name, entry] : sceneDataCache)
        cache.sceneCache.push_back(SceneCacheEntry_v1{name, entry.lootContainers, entry.actionDoors});
    cache.permanentScenes = permanentScenes;
    return cache;
}

// Merges into the current cache: a saved entry replaces one of the same name, and the others stay.
// A load that wants only the saved entries must call ClearSceneCache(true) first.
void SerializableStateManager::RestoreSceneCache(const std::optional<SceneCache_v1>& data)
{
    if (!data)
        return;
    // An empty saved list leaves the current names in place, while a filled one replaces them all.
    if (!data->permanentScenes.empty())
        permanentScenes = data->permanentScenes;
    for (const SceneCacheEntry_v1& entry : data->sceneCache)
        sceneDataCache[entry.sceneName] = CacheEntry{entry.lootContainers, entry.actionDoors};
}

// Names must be unique: ClearSceneCache moves each entry out of the old cache, so a name met twice
// would be stored again from an entry already emptied.
void SerializableStateManager::AddPermanentScene(const std::string& sceneName)
{
    if (!ContainsPermanentScene(sceneName))
        permanentScenes.push_back(sceneName);
}

bool SerializableStateManager::ContainsPermanentScene(const std::string& sceneName) const
{
    return std::find(permanentScenes.begin(), permanentScenes.end(), sceneName) != permanentScenes.end();
}

// Takes only the name off the list. A cached entry of that scene stays usable until the next
// clear, which then no longer keeps it.
void SerializableStateManager::RemovePermanentScene(const std::string& sceneName)
{
    std::erase(permanentScenes, sceneName);
}

} // namespace km
