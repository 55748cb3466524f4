#pragma once

#include "classic_data/tables/MobileTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace km {

class SceneObject;

// A short-lived component that brings a group of foes into play around the
// player. In its first frame it has the enemy factory make the foes
// (inactive, at most eight); then it places one a frame at a free spot
// between the two distances from the player, just outside the camera's
// view when asked, faces it to the player and activates it. A failed
// attempt is retried the next frame, without limit. When every foe is
// placed the spawner's object destroys itself. Changing `FoeType` while
// foes are pending destroys them and starts over. Distances in scene
// units. Main thread only.
class FoeSpawner : public Component
{
public:
    // How far a foe stands from the surface its ray hit, and above the ground.
    static constexpr float FoeRadius = 1.25f;
    // The room a placed foe needs about its centre.
    static constexpr float ClearanceRadius = 0.65f;
    // The farthest a foe is placed back from a hit surface beyond FoeRadius.
    static constexpr float MaxSurfaceBackoff = 2.0f;
    static constexpr float GroundRayLength = 4.0f;
    static constexpr float GroundAlignDistance = 3.0f;
    static constexpr float FlyingLift = 1.5f;
    // The camera's field of view when there is no main camera.
    static constexpr float DefaultFieldOfView = 60.0f;

    MobileTypes FoeType = MobileTypes::None;
    int32_t SpawnCount = 0;
    float MinDistance = 4.0f;
    float MaxDistance = 20.0f;
    // Place foes just outside the camera's field of view.
    bool LineOfSightCheck = true;
    bool AlliedToPlayer = false;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<FoeSpawner>(*this); }

    // Where the foes are to hang; the best parent for spawned objects when none.
    Transform* Parent() const;
    void SetParent(Transform* parent);

    void Awake() override;
    void Update() override;

    // Makes the objects the pending foes (each the parent's child when a
    // parent is given) and starts placing; with none, placing stops.
    void SetFoeSceneObjects(const std::vector<SceneObject*>& objects, Transform* parent = nullptr);
    static void DestroyOldFoeSceneObjects(const std::vector<Handle<SceneObject>>& objects);
    // One placement attempt for the next pending foe; true when it was
    // dealt with (placed, or skipped because it no longer exists).
    bool PlaceFoeFreely(float minDistance, float maxDistance);
    // Raises a flyer by FlyingLift, stands a walker on the ground; activates it.
    static void FinalizeFoe(SceneObject& foe);
    // The camera's field of view and up to 4 degrees more, to a random side.
    static float OutOfViewYaw();
    // One try to put the foe at a free spot between the distances from the
    // player, along the player's forward turned by the yaw (degrees): back
    // from a wall it would hit, on the ground, with room about it; then
    // finalised and facing the player. False (the foe untouched) when the
    // ray grazes or meets a surface too near, no ground lies below or the
    // spot is taken.
    static bool PlaceNear(SceneObject& foe, const SceneObject& player, float minDistance, float maxDistance,
                          float yaw);

    // --- state ---
    bool SpawnInProgress() const { return spawnInProgress; }
    int32_t PendingFoesSpawned() const { return pendingFoesSpawned; }
    // The pending foes that still exist.
    std::vector<SceneObject*> PendingFoes() const;

private:
    // The yaw of the next placement ray from the player's forward, in degrees.
    float PlacementYaw() const;
    // Destroys the old pending foes and has the factory make new ones;
    // false (logged, the spawner destroyed) when the factory refuses.
    bool MakeFoes();

    Handle<SceneObject> parent;
    MobileTypes lastFoeType = MobileTypes::None;
    std::vector<Handle<SceneObject>> pendingFoeSceneObjects;
    int32_t pendingFoesSpawned = 0;
    bool spawnInProgress = false;
};

} // namespace km
