/*
 * Makes a group of foes and places them around the player, one at most per frame, then destroys
 * its own scene object. Update drives it: a new FoeType makes the whole group through the factory,
 * and later frames walk the pending list with pendingFoesSpawned as the index of the next foe to
 * place. A placement picks a direction, tests the walls, the ground and the free space with
 * physics, and activates the foe only when all of them pass. A failed try leaves the index where
 * it was, so the next frame tries the same foe in a newly drawn direction. The foes are held by
 * handles, so one that vanishes meanwhile is skipped.
 */
#include "creatures/encounters/FoeSpawner.h"

#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Sphere.h"
#include "engine/render/Camera.h"
#include "scene/ActiveSceneObjectDatabase.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/mobiles/KorvanmereEnemy.h"
#include "scene/mobiles/MobileTypeName.h"
#include "scene/mobiles/MobileUnit.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

namespace km {

namespace {

// Below this cosine a ray runs along the surface or meets it from behind, and dividing by it would
// give a huge or negative distance.
constexpr float minGrazingCosine = 0.000001f;

SceneObject* PlayerObject()
{
    return GameManager::HasInstance() ? GameManager::Instance()->PlayerObject() : nullptr;
}

float CameraFieldOfView()
{
    // The game manager's camera comes first, then the engine's main camera, then a fixed default,
    // so an angle is always answered.
    Camera* camera = GameManager::HasInstance() ? GameManager::Instance()->MainCamera() : nullptr;
    if (!camera)
        camera = Camera::main();
    return camera ? camera->fieldOfView() : FoeSpawner::DefaultFieldOfView;
}

} // namespace

Transform* FoeSpawner::Parent() const
{
    SceneObject* object = parent.Get();
    return object ? &object->transform() : nullptr;
}

// The handle keeps the scene object rather than the transform, and Parent() looks the transform up
// again at each call.
void FoeSpawner::SetParent(Transform* value) { parent = value ? &value->sceneObject() : nullptr; }

// Registration is what lets the walk over live spawners find this object.
void FoeSpawner::Awake() { ActiveSceneObjectDatabase::RegisterFoeSpawner(&sceneObject()); }

void FoeSpawner::Update()
{
    // Comparing with lastFoeType makes each group once: raising SpawnCount later for the same type
    // makes no further foes.
    if (FoeType != MobileTypes::None && FoeType != lastFoeType && SpawnCount > 0)
    {
        if (!MakeFoes())
            return;
    }
    if (pendingFoeSceneObjects.empty() || !spawnInProgress)
        return;
    // The end is noticed on the frame after the last placement. With three foes and no failed try,
    // frames one to three place them and frame four destroys the spawner.
    if (pendingFoesSpawned >= static_cast<int32_t>(pendingFoeSceneObjects.size()))
    {
        spawnInProgress = false;
        Destroy(&sceneObject());
        return;
    }
    PlaceFoeFreely(MinDistance, MaxDistance);
    if (GameManager::HasInstance())
        GameManager::Instance()->RaiseOnEncounterEvent();
}

bool FoeSpawner::MakeFoes()
{
    // The list still holds foes that were already placed, so a change of type midway removes those
    // as well.
    DestroyOldFoeSceneObjects(pendingFoeSceneObjects);
    SetFoeSceneObjects({});
    // Remembered first: a factory that refuses is not asked again every frame.
    lastFoeType = FoeType;
    std::vector<SceneObject*> foes;
    try
    {
        // The foes are made at the origin; their real positions come later, one by one, from
        // PlaceFoeFreely.
        foes = SceneObjectHelper::CreateFoeSceneObjects(Vector3(), FoeType, SpawnCount, MobileReactions::Hostile,
                                                        nullptr, AlliedToPlayer);
    }
    catch (const std::exception& error)
    {
        Log::Error(fmt::format("FoeSpawner: could not make {0} x {1}: {2}", SpawnCount, MobileTypeName(FoeType),
                               error.what()));
        Destroy(&sceneObject());
        // False stops Update at once, since this object has just been marked for destruction.
        return false;
    }
    SetFoeSceneObjects(foes, Parent());
    Log::Message(fmt::format("FoeSpawner: {0} x {1} to place {2:g} to {3:g} from the player{4}", foes.size(),
                             MobileTypeName(FoeType), MinDistance, MaxDistance,
                             LineOfSightCheck ? ", out of view" : ""));
    return true;
}

// Takes over a group and restarts the count at its first foe. An empty list cancels the spawn
// instead, and a null parent leaves both the spawner's parent and the foes' parents as they are.
void FoeSpawner::SetFoeSceneObjects(const std::vector<SceneObject*>& objects, Transform* newParent)
{
    if (objects.empty())
    {
        pendingFoeSceneObjects.clear();
        spawnInProgress = false;
        return;
    }
    pendingFoeSceneObjects.assign(objects.begin(), objects.end());
    pendingFoesSpawned = 0;
    spawnInProgress = true;
    if (newParent)
    {
        SetParent(newParent);
        for (SceneObject* foe : objects)
            if (foe)
                foe->transform().SetParent(newParent);
    }
}

void FoeSpawner::DestroyOldFoeSceneObjects(const std::vector<Handle<SceneObject>>& objects)
{
    for (const Handle<SceneObject>& foe : objects)
        if (SceneObject* object = foe.Get())
            Destroy(object);
}

// Vanished foes are left out, so positions in this list need not match pendingFoesSpawned. Foes
// already placed are included.
std::vector<SceneObject*> FoeSpawner::PendingFoes() const
{
    std::vector<SceneObject*> foes;
    for (const Handle<SceneObject>& foe : pendingFoeSceneObjects)
        if (SceneObject* object = foe.Get())
            foes.push_back(object);
    return foes;
}

float FoeSpawner::PlacementYaw() const
{
    if (!LineOfSightCheck)
        return static_cast<float>(Random::Range(0, 360));
    return OutOfViewYaw();
}

// With a field of view of 60 the result lies between 60 and 64 degrees, or between -64 and -60,
// measured from the player's facing.
float FoeSpawner::OutOfViewYaw()
{
    // Just outside the view: the field of view and a little more, to one side.
    const float yaw = CameraFieldOfView() + Random::Range(0.0f, 4.0f);
    return Random::value() > 0.5f ? -yaw : yaw;
}

bool FoeSpawner::PlaceFoeFreely(float minDistance, float maxDistance)
{
    if (pendingFoesSpawned < 0 || pendingFoesSpawned >= static_cast<int32_t>(pendingFoeSceneObjects.size()))
        return false;
    SceneObject* foe = pendingFoeSceneObjects[static_cast<size_t>(pendingFoesSpawned)].Get();
    if (!foe)
    {
        // A foe that no longer exists counts as done; otherwise the spawner would wait on it
        // forever.
        ++pendingFoesSpawned;
        return true;
    }
    SceneObject* player = PlayerObject();
    if (!player)
        return false;
    // A foe without a parent gets the factory's choice before it is positioned; one parented by
    // SetFoeSceneObjects keeps its parent.
    if (!foe->transform().parent())
        foe->transform().SetParent(SceneObjectHelper::GetBestParent());
    if (!PlaceNear(*foe, *player, minDistance, maxDistance, PlacementYaw()))
        return false;
    ++pendingFoesSpawned;
    const Vector3 origin = player->transform().position();
    Log::Message(fmt::format("FoeSpawner: {0} placed {1:.1f} from the player at ({2:.1f}, {3:.1f}, {4:.1f})",
                             foe->name(), Vector3::Distance(foe->transform().position(), origin),
                             foe->transform().position().x, foe->transform().position().y,
                             foe->transform().position().z));
    return true;
}

bool FoeSpawner::PlaceNear(SceneObject& foe, const SceneObject& player, float minDistance, float maxDistance,
                           float yaw)
{
    const Vector3 local = Quaternion::Euler(0.0f, yaw, 0.0f) * Vector3::forward();
    // The yaw is relative to the player, so 0 is straight ahead whichever way the player faces.
    const Vector3 direction = player.transform().TransformDirection(local).normalized();
    const Vector3 origin = player.transform().position();

    Vector3 spot;
    if (const std::optional<RaycastHit> hit = Physics::RayHit(origin, direction, maxDistance))
    {
        // Back from the surface far enough for the foe's body, then a
        // little more, never nearer than the minimum distance.
        const float cosine = -Vector3::Dot(direction, hit->normal.normalized());
        if (cosine < minGrazingCosine)
            return false;
        // Measured along the ray, the gap grows as the ray slants: at a cosine of 1 it is
        // FoeRadius, at 0.5 it is twice that, which keeps the same clearance from the surface.
        const float backoff = FoeRadius / cosine;
        // With a hit at 10, a backoff of 1 and a minimum of 4, room is 5: the foe may stand up to
        // 5 further back, or less if MaxSurfaceBackoff is smaller.
        const float room = hit->distance - backoff - minDistance;
        if (room < 0.0f)
            return false;
        spot = hit->point - direction * (backoff + Random::Range(0.0f, std::min(room, MaxSurfaceBackoff)));
    }
    else
    {
        spot = origin + direction * Random::Range(minDistance, maxDistance);
    }

    // The spot may hang in the air, so the ground below is looked for; with none in reach the try
    // fails.
    const std::optional<RaycastHit> ground = Physics::RayHit(spot, Vector3::down(), GroundRayLength);
    if (!ground)
        return false;
    const Vector3 position = ground->point + Vector3(0.0f, FoeRadius, 0.0f);
    if (Physics::OverlapAny(Sphere{position, ClearanceRadius}))
        return false;

    // The foe is first moved here, after every test has passed, so a failed try leaves it
    // untouched.
    foe.transform().SetPosition(position);
    FinalizeFoe(foe);
    // Faces the player, upright.
    const Vector3 target = player.transform().position();
    // The target takes the foe's own height so that it does not tilt, which is why this follows
    // FinalizeFoe, where that height may still change.
    foe.transform().LookAt(Vector3(target.x, foe.transform().position().y, target.z));
    return true;
}

void FoeSpawner::FinalizeFoe(SceneObject& foe)
{
    KorvanmereEnemy* enemy = foe.GetComponent<KorvanmereEnemy>();
    const MobileUnit* sprite = enemy ? enemy->MobileUnit() : nullptr;
    // Flyers are lifted above the spot; the rest, including a foe without a sprite, are set down
    // on the ground.
    if (sprite && sprite->Enemy().Behaviour == MobileEnemy::MobileBehaviour::Flying)
        foe.transform().SetPosition(foe.transform().position() + Vector3(0.0f, FlyingLift, 0.0f));
    else
        SceneObjectHelper::AlignControllerToGround(foe.GetComponent<CharacterController>(), GroundAlignDistance);
    foe.SetActive(true);
}

} // namespace km
