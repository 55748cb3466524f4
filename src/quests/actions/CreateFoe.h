#pragma once

#include "engine/Connection.h"
#include "engine/scene/Handle.h"
#include "quests/actions/QuestAction.h"
#include "scene/Symbol.h"

#include <cstdint>
#include <vector>

namespace km {

class SceneObject;
class Transform;

// "create foe _f_ every <m> minutes [<n> times | indefinitely] with <p>%
// success" and "send _f_ every <m> minutes [<n> times] with <p>% success",
// optionally followed by "msg <id>": every interval, by chance, the foe's
// enemies are made and put near the player, one an update, just outside
// the camera's view (the "send" form only while the player is inside a
// location's rectangle). It stops at its count without completing. Leaving
// a building or a dungeon, or the world starting anew, abandons a spawn
// in progress: its unplaced enemies go and it is tried again next interval.
class CreateFoe : public QuestAction<CreateFoe>
{
public:
    static constexpr const char* className = "CreateFoe";
    // Scene units from the player.
    static constexpr float minDistance = 5.0f;
    static constexpr float maxDistance = 20.0f;
    static constexpr float wildernessMinDistance = 8.0f;
    static constexpr float wildernessMaxDistance = 25.0f;

    struct SaveData_v1
    {
        Symbol foeSymbol;
        uint64_t lastSpawnTime = 0;
        uint32_t spawnInterval = 0;
        int32_t spawnMaxTimes = 0;
        int32_t spawnChance = 0;
        int32_t spawnCounter = 0;
        bool isSendAction = false;
        int32_t msgMessageID = -1;
    };

    // Listens to the player's exterior transitions and the world's start.
    explicit CreateFoe(Quest* parentQuest);

    bool Configure(const std::string& source, const TextRegex& match);
    void InitialiseOnSet() override;
    void Update(Task& caller) override;
    void Dispose() override;
    SaveData_v1 Save() const
    {
        return {foeSymbol,     lastSpawnTime, spawnInterval, spawnMaxTimes,
                spawnChance,   spawnCounter,  isSendAction,  msgMessageID};
    }
    // A last attempt of 0 becomes now.
    void Restore(const SaveData_v1& data);

    // Drops the spawn in progress (the unplaced enemies are destroyed).
    void AbandonSpawn();

    const Symbol& FoeSymbol() const { return foeSymbol; }
    uint32_t SpawnInterval() const { return spawnInterval; }
    int32_t SpawnMaxTimes() const { return spawnMaxTimes; }
    int32_t SpawnChance() const { return spawnChance; }
    int32_t MsgMessageID() const { return msgMessageID; }
    uint64_t LastSpawnTime() const { return lastSpawnTime; }
    int32_t SpawnCounter() const { return spawnCounter; }
    bool IsSendAction() const { return isSendAction; }
    bool SpawnInProgress() const { return spawnInProgress; }
    int32_t PendingFoesSpawned() const { return pendingFoesSpawned; }
    size_t PendingFoeCount() const { return pendingFoeSceneObjects.size(); }
    bool Listening() const { return exteriorTransition.Connected(); }

private:
    void StartSpawn();
    // Makes one placement try for the next pending enemy.
    void TryPlacement();
    // Where the pending enemy goes by the player's context, and its distances.
    bool PlaceFreely(SceneObject& foe, Transform* parent, float minDist, float maxDist);
    void RaiseEncounter() const;

    Symbol foeSymbol;
    uint32_t spawnInterval = 0;
    int32_t spawnMaxTimes = 0;
    int32_t spawnChance = 0;
    int32_t msgMessageID = -1;
    uint64_t lastSpawnTime = 0;
    int32_t spawnCounter = 0;
    bool spawnInProgress = false;
    std::vector<Handle<SceneObject>> pendingFoeSceneObjects;
    int32_t pendingFoesSpawned = 0;
    bool isSendAction = false;
    // The pending enemy registered with the streaming world last (-1: none).
    int32_t trackedFoe = -1;
    Connection exteriorTransition;
    Connection dungeonExteriorTransition;
    Connection worldInit;
};

} // namespace km
