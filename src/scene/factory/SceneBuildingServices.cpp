/*
 * Holds the process-wide hooks through which higher subsystems answer the scene code, without the
 * scene code depending on them. Callers go through small wrappers that test a hook and fall back
 * to false or nullptr, or they use the public hook directly and must make that test themselves.
 * The hooks are plain static state with no locking here, and assigning one replaces whatever was
 * registered before.
 */
#include "scene/factory/SceneBuildingServices.h"

#include "utility/HookLedger.h"

namespace km {

// Every hook starts as an empty std::function. Calling an empty one throws std::bad_function_call,
// which is why each use has to be guarded.
std::function<bool(uint32_t)> SceneBuildingServices::HasCustomModelActivation;
std::function<bool(const std::string&)> SceneBuildingServices::HasCustomObjectActivation;
std::function<bool(const BuildingSummary&, bool)> SceneBuildingServices::IsActiveQuestBuilding;
std::function<std::string(int32_t, KMLocation::BuildingTypes, int32_t, const std::string&, const std::string&)>
    SceneBuildingServices::GenerateBuildingName;
// Has no wrapper here: SceneObjectHelper::EnemyDict tests it, calls it and keeps the result.
std::function<std::unordered_map<int32_t, MobileEnemy>()> SceneBuildingServices::BuildEnemyDict;
std::function<void(SceneObject&, const KMBlock::RmbBlockFlatObjectRecord&, int32_t, int32_t)>
    SceneBuildingServices::SetupStaticNPC;
std::function<SceneObject*(uint32_t, Transform*, const Matrix4x4&)> SceneBuildingServices::ImportCustomSceneObject;
std::function<SceneObject*(int32_t, int32_t, const Vector3&, Transform*, bool)>
    SceneBuildingServices::ImportCustomFlatSceneObject;
std::function<SceneObject*(int32_t, int32_t, Transform*, const Vector3&, bool)>
    SceneBuildingServices::SwapCustomFlatSceneObject;
std::function<bool(SceneObject&, std::span<const StaticDoor>, int32_t)> SceneBuildingServices::InitCustomDoors;

bool SceneBuildingServices::HasCustomActivation(uint32_t modelId)
{
    // The && tests the hook before calling it, so an unregistered hook gives false instead of
    // throwing.
    return HasCustomModelActivation && HasCustomModelActivation(modelId);
}

bool SceneBuildingServices::HasCustomActivation(const std::string& objectName)
{
    return HasCustomObjectActivation && HasCustomObjectActivation(objectName);
}

bool SceneBuildingServices::IsQuestBuilding(const BuildingSummary& building, bool residencesOnly)
{
    return IsActiveQuestBuilding && IsActiveQuestBuilding(building, residencesOnly);
}

SceneObject* SceneBuildingServices::ImportModel(uint32_t modelId, Transform* parent, const Matrix4x4& matrix)
{
    // A nullptr covers both no hook and a hook that offers no replacement, so callers need only
    // one check before using the classic model.
    return ImportCustomSceneObject ? ImportCustomSceneObject(modelId, parent, matrix) : nullptr;
}

SceneObject* SceneBuildingServices::ImportFlat(int32_t archive, int32_t record, const Vector3& position,
                                               Transform* parent, bool inDungeon)
{
    return ImportCustomFlatSceneObject ? ImportCustomFlatSceneObject(archive, record, position, parent, inDungeon)
                                       : nullptr;
}

SceneObject* SceneBuildingServices::SwapFlat(int32_t archive, int32_t record, Transform* parent,
                                             const Vector3& position, bool inDungeon)
{
    return SwapCustomFlatSceneObject ? SwapCustomFlatSceneObject(archive, record, parent, position, inDungeon)
                                     : nullptr;
}

// Clears the hooks only. Enemy records already fetched stay in SceneObjectHelper until its
// ResetStatics is called, so a full reset needs both. A new hook must be added here too, or it
// would survive from one test into the next.
void SceneBuildingServices::Reset()
{
    HasCustomModelActivation = nullptr;
    HasCustomObjectActivation = nullptr;
    IsActiveQuestBuilding = nullptr;
    GenerateBuildingName = nullptr;
    BuildEnemyDict = nullptr;
    SetupStaticNPC = nullptr;
    ImportCustomSceneObject = nullptr;
    ImportCustomFlatSceneObject = nullptr;
    SwapCustomFlatSceneObject = nullptr;
    InitCustomDoors = nullptr;
}

// Each name is written out by hand beside its hook, so a new or renamed hook has to be changed
// here as well for the ledger to match.
void SceneBuildingServices::ListHooks(HookLedger& ledger)
{
    ledger.Add("HasCustomModelActivation", HasCustomModelActivation);
    ledger.Add("HasCustomObjectActivation", HasCustomObjectActivation);
    ledger.Add("IsActiveQuestBuilding", IsActiveQuestBuilding);
    ledger.Add("GenerateBuildingName", GenerateBuildingName);
    ledger.Add("BuildEnemyDict", BuildEnemyDict);
    ledger.Add("SetupStaticNPC", SetupStaticNPC);
    ledger.Add("ImportCustomSceneObject", ImportCustomSceneObject);
    ledger.Add("ImportCustomFlatSceneObject", ImportCustomFlatSceneObject);
    ledger.Add("SwapCustomFlatSceneObject", SwapCustomFlatSceneObject);
    ledger.Add("InitCustomDoors", InitCustomDoors);
}

} // namespace km
