#pragma once

#include "save/ISerializableSceneObject.h"
#include "save/SaveData_v1.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace km {

class SerializableActionDoor;
class SerializableActionObject;
class SerializableEnemy;
class SerializableLootContainer;
class SerializablePlayer;
struct FactionData_v2;

// The registry of stateful scene objects (one dictionary of load ID to
// object per kind, and the player apart) and the scene cache: the loot
// containers and doors of the places the player left, by scene name, kept
// until the player moves to another map pixel, except for the permanent
// scenes (rented rooms, owned houses and ship). Main thread only.
class SerializableStateManager
{
public:
    // A cache entry: record arrays by kind; only [0] and [1] ever fill.
    struct CacheEntry
    {
        std::vector<LootContainerData_v1> lootContainers;
        std::vector<ActionDoorData_v1> actionDoors;
    };

    // --- registry ---
    // Throws std::invalid_argument for load ID 0 and for an unknown kind. A
    // second object under a taken load ID stays out, logged.
    void RegisterStatefulSceneObject(ISerializableSceneObject& object);
    // Removes the load ID's entry only when it holds this object.
    void DeregisterStatefulSceneObject(ISerializableSceneObject& object);
    void DeregisterAllStatefulSceneObjects(bool keepPlayer);
    // The kind of a save component; throws std::invalid_argument for others.
    static StatefulSceneObjectTypes GetStatefulSceneObjectType(ISerializableSceneObject& object);

    bool ContainsActionDoor(uint64_t id) const;
    bool ContainsEnemy(uint64_t id) const;
    SerializableEnemy* GetEnemy(uint64_t id) const;
    SerializablePlayer* Player() const { return serializablePlayer; }
    const std::map<uint64_t, ISerializableSceneObject*>& Objects(StatefulSceneObjectTypes type) const
    {
        return statefulSceneObjects[static_cast<size_t>(type)];
    }

    // --- records ---
    std::optional<PlayerData_v1> GetPlayerData() const;
    std::vector<LootContainerData_v1> GetLootContainerData() const;
    std::vector<ActionDoorData_v1> GetActionDoorData() const;
    std::vector<ActionObjectData_v1> GetActionObjectData() const;
    std::vector<EnemyData_v1> GetEnemyData() const;
    void RestorePlayerData(const std::optional<PlayerData_v1>& data);
    // The player's faction tables; none while no player is registered.
    std::optional<FactionData_v2> GetPlayerFactionData() const;
    void RestoreFactionData(const FactionData_v2& data);
    void RestoreLootContainerData(const std::optional<std::vector<LootContainerData_v1>>& records);
    void RestoreActionDoorData(const std::optional<std::vector<ActionDoorData_v1>>& records);
    void RestoreActionObjectData(const std::optional<std::vector<ActionObjectData_v1>>& records);
    // Every record makes a new enemy from the enemy template.
    void RestoreEnemyData(const std::optional<std::vector<EnemyData_v1>>& records);

    // --- scene cache ---
    void CacheScene(const std::string& sceneName);
    void RestoreCachedScene(const std::string& sceneName);
    // start: drop everything; otherwise keep the permanent scenes' entries
    // without their corpse markers.
    void ClearSceneCache(bool start);
    SceneCache_v1 GetSceneCache() const;
    void RestoreSceneCache(const std::optional<SceneCache_v1>& data);
    bool HasCachedScene(const std::string& sceneName) const { return sceneDataCache.contains(sceneName); }

    void AddPermanentScene(const std::string& sceneName);
    bool ContainsPermanentScene(const std::string& sceneName) const;
    void RemovePermanentScene(const std::string& sceneName);
    const std::vector<std::string>& PermanentScenes() const { return permanentScenes; }

private:
    std::array<std::map<uint64_t, ISerializableSceneObject*>, numStatefulSceneObjectTypes> statefulSceneObjects;
    SerializablePlayer* serializablePlayer = nullptr;
    std::map<std::string, CacheEntry> sceneDataCache;
    std::vector<std::string> permanentScenes;
};

} // namespace km
