#pragma once

#include "engine/Connection.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace km {

class SceneObject;

// Where a culled object stood before it was culled.
struct CulledSceneObject
{
    Handle<SceneObject> sceneObject;
    Handle<SceneObject> originalParent;
    Vector3 originalLocalPosition;
    Quaternion originalLocalRotation = Quaternion::identity();
    bool wasOriginalParentNull = true;
    // The player was in a building or a dungeon when the object was culled.
    bool wasObjectInside = false;
};

// Switches off the registered sprites, enemies, foe spawners, doors,
// placed NPCs, containers and dungeon blocks far from the player, and back
// on when the player comes near. An object is culled by moving it under a
// switched-off holder; a dungeon block stays in place with its contents
// switched off and its models' renderers disabled (their colliders stay).
// A rolling schedule looks at one kind of object every other frame; a jump
// of the player, a change between inside and outside, a finished load or
// nothing culled at all brings a full pass over every kind but the doors.
// Objects culled on one side of a building's or dungeon's door are
// destroyed once the player is on the other side. Governed by the
// EnableObjectCulling setting. One component of the game scene.
class CulledSceneObjectManager : public Component
{
public:
    static constexpr float UnscaledBlockRange = 2060.0f;
    static constexpr float ScaledBlockRange = 51.5f;
    static constexpr float ScaledBlockRangeSquared = 2652.25f;
    // Sprites are culled outdoors only, from further away.
    static constexpr float BillboardRangeSquared = 22500.0f;
    // A move of more than 25.75 units in one frame asks for a full pass.
    static constexpr float TeleportDistanceSquared = 663.0625f;
    // The side of a dungeon block's cube.
    static constexpr float DungeonBlockSide = 51.2f;
    static constexpr int32_t ScheduleLength = 12;

    // The holder of culled objects; made at creation unless already set.
    Handle<SceneObject> culledObjectsParent;

    // The single manager; nullptr while there is none.
    static CulledSceneObjectManager* Instance();

    // False for a missing or destroyed object.
    bool IsObjectCulled(const SceneObject* object) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // One step of the rolling schedule.
    void CullStep(int32_t step, const Vector3& playerPosition, bool inside);
    // Every step of the schedule in one frame, at most once per frame.
    void FullPass(const Vector3& playerPosition, bool inside, bool skipDoors);
    void CullList(const std::vector<SceneObject*>& objects, float limitSquared, const Vector3& playerPosition,
                  bool inside);
    void CullDungeonBlocks(const Vector3& playerPosition, bool inside);
    // Records the object's place before it is culled.
    void Remember(SceneObject& object, bool inside);
    void CullObject(SceneObject& object, bool inside);
    void UncullObject(SceneObject& object);
    void CullDungeonBlock(SceneObject& block, bool inside);
    void UncullDungeonBlock(SceneObject& block);
    void PurgeStaleRecords(bool inside);
    void UncullAll();
    void OnLoad();

    std::unordered_map<int32_t, CulledSceneObject> culledObjects;
    std::vector<int32_t> keysToRemove;
    int32_t cullIteration = 0;
    int32_t lastFrameCulledAndUnculledAllObjects = -1;
    Vector3 lastPlayerPosition;
    bool wasPlayerInside = false;
    Connection loadConnection_;
    // What the last purge saw: the count of gone objects and the player's side.
    bool purgedOnce_ = false;
    uint64_t purgedGoneCount_ = 0;
    bool purgedInside_ = false;
};

} // namespace km
