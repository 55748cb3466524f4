/*
 * Compares the distance of registered objects from the player with a limit and keeps one record
 * per culled object, keyed by instance ID. Update first drops stale records, then runs either one
 * step of the schedule or a full pass; both go through CullStep. Ordinary objects are moved under
 * the inactive holder and later put back from their record, while dungeon blocks keep their place.
 * A record is the only sign that an object is culled, so switching an object and changing its
 * record must go together.
 */
#include "scene/culling/CulledSceneObjectManager.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "core/settings/SettingsManager.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "scene/ActiveSceneObjectDatabase.h"

#include <algorithm>
#include <string_view>

namespace km {

namespace {

using Db = ActiveSceneObjectDatabase;

// Objects this close to the scene origin have not been placed yet.
constexpr float unplacedDistanceSquared = 0.0001f;

// The children of a dungeon block that hold its geometry: they stay active
// (their colliders keep working) while their renderers are switched off.
constexpr std::string_view modelsName = "Models";
constexpr std::string_view actionModelsName = "Action Models";

Handle<CulledSceneObjectManager>& TheInstance()
{
    static Handle<CulledSceneObjectManager> instance;
    return instance;
}

bool IsGeometryChild(const SceneObject& child)
{
    return child.name() == modelsName || child.name() == actionModelsName;
}

// Enables or disables every mesh renderer of a block's geometry children.
void SetGeometryRenderers(SceneObject& block, bool enabled)
{
    for (Transform* child : block.transform().children())
        if (IsGeometryChild(child->sceneObject()))
            for (MeshRenderer* renderer : child->sceneObject().AllInDescendants<MeshRenderer>(true))
                renderer->SetEnabled(enabled);
}

// The player's position; false without a player.
bool PlayerPosition(Vector3& position)
{
    if (!GameManager::HasInstance())
        return false;
    SceneObject* player = GameManager::Instance()->PlayerObject();
    if (!player)
        return false;
    position = player->transform().position();
    return true;
}

} // namespace

CulledSceneObjectManager* CulledSceneObjectManager::Instance() { return TheInstance().Get(); }

bool CulledSceneObjectManager::IsObjectCulled(const SceneObject* object) const
{
    return object && !object->IsDestroyed() && culledObjects.contains(object->GetInstanceID());
}

void CulledSceneObjectManager::Awake()
{
    // A second manager destroys its whole object and returns before registering, so the first
    // one's handle and holder stay in use.
    if (CulledSceneObjectManager* existing = Instance(); existing && existing != this)
    {
        Object::Destroy(&sceneObject());
        return;
    }
    TheInstance() = Handle<CulledSceneObjectManager>(this);
    if (!culledObjectsParent)
    {
        SceneObject* holder = SceneObject::Create("CulledObjectsParent", &sceneObject().transform());
        // The holder is switched off before anything is moved under it; this is what hides a
        // culled object, whose own active flag is not touched.
        holder->SetActive(false);
        culledObjectsParent = Handle<SceneObject>(holder);
    }
}

void CulledSceneObjectManager::Start()
{
    PlayerPosition(lastPlayerPosition);
    loadConnection_ = GameServices::OnLoad().Add([this] { OnLoad(); });
}

void CulledSceneObjectManager::OnDestroy()
{
    // The load callback captures this manager, so it must not outlive it. The check below keeps a
    // rejected duplicate from clearing the first manager's handle.
    loadConnection_.Disconnect();
    if (Instance() == this)
        TheInstance().Reset();
}

void CulledSceneObjectManager::Update()
{
    if (!KorvanmereCore::Settings().EnableObjectCulling())
    {
        UncullAll();
        return;
    }
    Vector3 playerPosition;
    if (!PlayerPosition(playerPosition))
        return;
    const bool inside = GameServices::Place().inside;
    PurgeStaleRecords(inside);

    // Lengths are compared squared: a move of 20 units gives 400 and lets the schedule go on,
    // while 30 units gives 900, above 663.0625, and counts as a jump. Frames that return early do
    // not save the position, so the next comparison may span several frames.
    const bool walked = (playerPosition - lastPlayerPosition).sqrMagnitude() <= TeleportDistanceSquared;
    if (inside == wasPlayerInside && walked && !culledObjects.empty())
        CullStep(cullIteration, playerPosition, inside);
    else
        FullPass(playerPosition, inside, true);

    lastPlayerPosition = playerPosition;
    cullIteration = (cullIteration + 1) % ScheduleLength;
    wasPlayerInside = inside;
}

// The last position and side are not updated here, so the next Update can still see a jump or a
// change of side; the frame check in FullPass keeps a second pass from running in the same frame.
void CulledSceneObjectManager::OnLoad()
{
    if (!KorvanmereCore::Settings().EnableObjectCulling())
    {
        UncullAll();
        return;
    }
    Vector3 playerPosition;
    if (PlayerPosition(playerPosition))
        FullPass(playerPosition, GameServices::Place().inside, true);
}

void CulledSceneObjectManager::CullStep(int32_t step, const Vector3& playerPosition, bool inside)
{
    // Steps 0, 2, 4, 6 and 8 have work, the odd steps and 10 have none, so while the schedule runs
    // undisturbed each kind is looked at once in 12 frames.
    switch (step)
    {
    case 0:
        // Indoors sprites stay as they are: the walls hide them.
        if (!inside)
            CullList(Db::GetActiveBillboardObjects(true), BillboardRangeSquared, playerPosition, inside);
        CullList(Db::GetActiveFoeSpawnerObjects(true), ScaledBlockRangeSquared, playerPosition, inside);
        break;
    case 2:
        CullList(Db::GetActiveEnemyObjects(true), ScaledBlockRangeSquared, playerPosition, inside);
        CullDungeonBlocks(playerPosition, inside);
        break;
    case 4:
        CullList(Db::GetActiveActionDoorObjects(true), ScaledBlockRangeSquared, playerPosition, inside);
        break;
    case 6:
        CullList(Db::GetActiveStaticNPCObjects(true), ScaledBlockRangeSquared, playerPosition, inside);
        break;
    case 8:
        CullList(Db::GetActiveLootObjects(true), ScaledBlockRangeSquared, playerPosition, inside);
        break;
    default:
        break;
    }
}

void CulledSceneObjectManager::FullPass(const Vector3& playerPosition, bool inside, bool skipDoors)
{
    const int32_t frame = Time::frameCount();
    if (lastFrameCulledAndUnculledAllObjects == frame)
        return;
    lastFrameCulledAndUnculledAllObjects = frame;
    for (int32_t step : {0, 2, 4, 6, 8, 10})
        if (step != 4 || !skipDoors)
            CullStep(step, playerPosition, inside);
    // Parks the schedule on an idle step. After a pass made by Update the counter moves on to 11,
    // so the next scheduled frame is idle too and the one after it starts again at step 0.
    cullIteration = 10;
}

// Only objects whose record disagrees with their distance are changed. The comparison is strict:
// with a limit of 2652.25 an object 51.5 units away stays on or is switched back on, and one 52
// units away (2704) is culled.
void CulledSceneObjectManager::CullList(const std::vector<SceneObject*>& objects, float limitSquared,
                                        const Vector3& playerPosition, bool inside)
{
    for (SceneObject* object : objects)
    {
        const Vector3 position = object->transform().position();
        if (position.sqrMagnitude() < unplacedDistanceSquared)
            continue;
        const bool culled = culledObjects.contains(object->GetInstanceID());
        if ((position - playerPosition).sqrMagnitude() > limitSquared)
        {
            if (!culled)
                CullObject(*object, inside);
        }
        else if (culled)
        {
            UncullObject(*object);
        }
    }
}

void CulledSceneObjectManager::CullDungeonBlocks(const Vector3& playerPosition, bool inside)
{
    for (SceneObject* block : Db::GetActiveRDBObjects(true))
    {
        // The automap's copies of the blocks are drawn by the automap camera.
        if (block->transform().root().sceneObject().name() == "Automap")
            continue;
        // The distance to the nearest point of the block's cube (zero inside it).
        const Vector3 corner = block->transform().position();
        // The block extends from its position along each positive axis, so clamping the player's
        // coordinates gives the nearest point. With the corner at x = 0 and the player at x = 110,
        // level with the block on the other axes, the nearest x is 51.2; the gap of 58.8 squares
        // to 3457.44, above 2652.25, and the block is culled.
        const Vector3 nearest(std::clamp(playerPosition.x, corner.x, corner.x + DungeonBlockSide),
                              std::clamp(playerPosition.y, corner.y, corner.y + DungeonBlockSide),
                              std::clamp(playerPosition.z, corner.z, corner.z + DungeonBlockSide));
        const bool culled = culledObjects.contains(block->GetInstanceID());
        if ((playerPosition - nearest).sqrMagnitude() > ScaledBlockRangeSquared)
        {
            if (!culled)
                CullDungeonBlock(*block, inside);
        }
        else if (culled)
        {
            UncullDungeonBlock(*block);
        }
    }
}

namespace {

CulledSceneObject RecordOf(SceneObject& object, bool inside)
{
    CulledSceneObject record;
    record.sceneObject = Handle<SceneObject>(&object);
    Transform* parent = object.transform().parent();
    record.originalParent = Handle<SceneObject>(parent ? &parent->sceneObject() : nullptr);
    record.originalLocalPosition = object.transform().localPosition();
    record.originalLocalRotation = object.transform().localRotation();
    // Kept apart from the parent handle, because an empty handle alone could mean either an object
    // without a parent or a parent that has gone since; unculling and purging treat the two
    // differently.
    record.wasOriginalParentNull = parent == nullptr;
    record.wasObjectInside = inside;
    return record;
}

} // namespace

void CulledSceneObjectManager::Remember(SceneObject& object, bool inside)
{
    culledObjects.emplace(object.GetInstanceID(), RecordOf(object, inside));
    if (inside != purgedInside_)
        purgedOnce_ = false; // (a load's pass) the next purge must look at it
}

void CulledSceneObjectManager::CullObject(SceneObject& object, bool inside)
{
    if (object.IsDestroyed() || culledObjects.contains(object.GetInstanceID()))
        return;
    SceneObject* holder = culledObjectsParent.Get();
    if (!holder)
        return; // without its holder nothing can be switched off
    Remember(object, inside);
    // CullList goes on measuring the object by its position under the holder, so the move must
    // leave it where it stood in the world. The record is made first, while the old parent and
    // local pose can still be read.
    object.transform().SetParent(&holder->transform(), true);
}

void CulledSceneObjectManager::UncullObject(SceneObject& object)
{
    auto it = culledObjects.find(object.GetInstanceID());
    if (it == culledObjects.end())
        return;
    // Copied, because erasing the entry would leave a reference to it dangling.
    const CulledSceneObject record = it->second;
    culledObjects.erase(it);
    if (object.IsDestroyed())
        return;
    SceneObject* parent = record.originalParent.Get();
    if (!record.wasOriginalParentNull && !parent)
    {
        // Its place went while it was culled.
        Object::Destroy(&object);
        return;
    }
    object.transform().SetParent(parent ? &parent->transform() : nullptr, true);
    // The saved pose is relative to the original parent, so it is written back only once the
    // object is under that parent again. If the parent has moved meanwhile, the object takes its
    // place relative to the new position.
    object.transform().SetLocalPosition(record.originalLocalPosition);
    object.transform().SetLocalRotation(record.originalLocalRotation);
}

void CulledSceneObjectManager::CullDungeonBlock(SceneObject& block, bool inside)
{
    if (block.IsDestroyed() || culledObjects.contains(block.GetInstanceID()))
        return;
    // The block is not moved, so uncullling it needs no saved pose; the record marks it as culled
    // and lets the purge judge it like the others.
    Remember(block, inside);
    for (Transform* child : block.transform().children())
        if (!IsGeometryChild(child->sceneObject()))
            child->sceneObject().SetActive(false);
    SetGeometryRenderers(block, false);
}

void CulledSceneObjectManager::UncullDungeonBlock(SceneObject& block)
{
    auto it = culledObjects.find(block.GetInstanceID());
    if (it == culledObjects.end())
        return;
    culledObjects.erase(it);
    if (block.IsDestroyed())
        return;
    for (Transform* child : block.transform().children())
        child->sceneObject().SetActive(true);
    SetGeometryRenderers(block, true);
}

void CulledSceneObjectManager::PurgeStaleRecords(bool inside)
{
    // Records only go stale when an object goes or the player crosses a
    // door: without either since the last look, the many records of a big
    // scene need no walk each frame.
    const uint64_t goneCount = Object::GoneCount();
    if (purgedOnce_ && goneCount == purgedGoneCount_ && inside == purgedInside_)
        return;
    for (const auto& [key, record] : culledObjects)
    {
        // A record is stale when its object is gone, when the parent it had is gone, or when it
        // was made on the other side. In the last two cases the object may still exist, and the
        // loop below destroys it instead of restoring it.
        const bool stale = !record.sceneObject || (!record.wasOriginalParentNull && !record.originalParent) ||
                           record.wasObjectInside != inside;
        if (stale)
            keysToRemove.push_back(key);
    }
    // The keys are collected first because erasing the current entry inside the loop above would
    // invalidate the iterator that the loop advances.
    for (int32_t key : keysToRemove)
    {
        auto it = culledObjects.find(key);
        if (SceneObject* object = it->second.sceneObject.Get())
            Object::Destroy(object);
        culledObjects.erase(it);
    }
    keysToRemove.clear();
    // Destroying the stale objects counts as objects gone: the next frame
    // looks once more and finds nothing.
    purgedOnce_ = true;
    purgedGoneCount_ = goneCount;
    purgedInside_ = inside;
}

void CulledSceneObjectManager::UncullAll()
{
    if (culledObjects.empty())
        return;
    for (const auto& entry : culledObjects)
        keysToRemove.push_back(entry.first);
    SceneObject* holder = culledObjectsParent.Get();
    for (int32_t key : keysToRemove)
    {
        auto it = culledObjects.find(key);
        if (it == culledObjects.end())
            continue;
        SceneObject* object = it->second.sceneObject.Get();
        if (!object)
        {
            culledObjects.erase(it);
            continue;
        }
        // The current parent tells the two ways of culling apart: CullObject puts its objects
        // under the holder, while a dungeon block stays under its own parent.
        Transform* parent = object->transform().parent();
        if (holder && parent == &holder->transform())
            UncullObject(*object);
        else
            UncullDungeonBlock(*object);
    }
    keysToRemove.clear();
}

} // namespace km
