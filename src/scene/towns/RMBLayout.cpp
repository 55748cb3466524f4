/*
 * Builds a block's models and ground as scene objects. CreateBaseSceneObject makes a root with a
 * "Models" child, has AddModels and AddProps place the models, and hangs the collected doors and
 * buildings on the root. Both steps send each model through PlaceModel, which chooses between a
 * replacement, an object of its own and the shared combiner, so the merged mesh can be made only
 * after both have run. The ground is a separate call, AddGroundPlane. The functions hold no state
 * between calls and reach the content through the KorvanmereCore instance.
 */
#include "scene/towns/RMBLayout.h"

#include "classic_data/blocks/BlocksFile.h"
#include "classic_data/files/TextCase.h"
#include "core/content/IContentReader.h"
#include "core/content/KorvanmereCore.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "scene/RootReady.h"
#include "scene/doors/KorvanmereStaticBuildings.h"
#include "scene/doors/KorvanmereStaticDoors.h"
#include "scene/factory/KorvanmereGroundPlane.h"
#include "scene/factory/SceneBuildingServices.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/readers/MeshReader.h"
#include "scene/readers/ModelCombiner.h"
#include "scene/towns/KorvanmereBulletinBoard.h"
#include "scene/towns/KorvanmereCityGate.h"
#include "time/BuildingKey.h"

#include <cmath>

namespace km {

namespace {

constexpr float Scale = MeshReader::GlobalScale;
constexpr const char* notReadyMessage =
    "RMBLayout: KorvanmereCore component is not ready. Have you set your Vessa2 path?";

// The handle serves only this check. Callers fetch the root through KorvanmereCore::Instance()
// once this has returned true.
bool Ready()
{
    Handle<KorvanmereCore> core;
    return RootReady(core, notReadyMessage);
}

// Buildings, their models and props all turn through this one conversion, so a change of sign or
// divisor here turns the whole block's contents.
Quaternion ClassicRotation(float x, float y, float z)
{
    return Quaternion::Euler(-x / BlocksFile::RotationDivisor, -y / BlocksFile::RotationDivisor,
                             -z / BlocksFile::RotationDivisor);
}

// Where a loose model stands in its block.
Matrix4x4 PropMatrix(const KMBlock::RmbBlock3dObjectRecord& obj)
{
    // Height changes sign, and the prop sits 4 classic units lower than its record says: a YPos of
    // -100 gives 96 before scaling. z counts from the block's far edge, so a ZPos of -100 lies 100
    // units short of it. GetModelMatrix has neither offset, because there the building's matrix
    // supplies the position in the block.
    const Vector3 position(obj.XPos * Scale, (-obj.YPos - 4) * Scale, (BlocksFile::RMBDimension + obj.ZPos) * Scale);
    return Matrix4x4::TRS(position, ClassicRotation(obj.XRotation, obj.YRotation, obj.ZRotation),
                          RMBLayout::GetModelScaleVector(obj));
}

// Whether a model gets an object of its own rather than a place in the combiner.
bool NeedsOwnObject(uint32_t modelID, const ModelCombiner* combiner, bool singleOutGates)
{
    // The null test comes first and carries a guarantee: when this returns false there is a
    // combiner, and PlaceModel uses it without checking. A merged model has no object that could
    // carry a component, hence the exceptions for gates, boards and models with their own
    // activation.
    return !combiner || (singleOutGates && RMBLayout::IsCityGate(modelID)) || RMBLayout::IsBulletinBoard(modelID) ||
           SceneBuildingServices::HasCustomActivation(modelID);
}

// Puts one model of the block in place: a mod's replacement, an object of
// its own or the combiner. Returns the replacement, if any.
SceneObject* PlaceModel(uint32_t modelID, const Matrix4x4& matrix, const ModelData* modelData,
                        ModelCombiner* combiner, Transform* parent, bool singleOutGates)
{
    // A replacement ends the matter, so the standard model is neither created nor merged.
    if (SceneObject* replacement = SceneBuildingServices::ImportModel(modelID, parent, matrix))
        return replacement;
    // An object of its own is made from the ID alone, even when the model data did not load.
    // Merging needs the data, so without it the model is left out.
    if (NeedsOwnObject(modelID, combiner, singleOutGates))
        RMBLayout::AddStandaloneModel(modelID, matrix, parent);
    else if (modelData)
        combiner->Add(*modelData, matrix);
    return nullptr;
}

} // namespace

bool RMBLayout::GetBlockData(const std::string& blockName, KMBlock& blockOut)
{
    // Cleared before any check, so a refused name does not leave an earlier block's data with the
    // caller.
    blockOut = KMBlock{};
    if (blockName.empty() || !TextCase::EndsWithIgnoreCase(blockName, ".RMB"))
        return false;
    if (!Ready())
        return false;
    IContentReader* reader = KorvanmereCore::Instance()->ContentReader();
    return reader && reader->GetBlock(blockName, blockOut);
}

SceneObject* RMBLayout::CreateBaseSceneObject(const std::string& blockName, int32_t layoutX, int32_t layoutY,
                                              std::string_view cloneFrom, KMBlock* blockOut)
{
    KMBlock block;
    if (!GetBlockData(blockName, block))
        return nullptr;
    SceneObject* root = CreateBaseSceneObject(block, layoutX, layoutY, cloneFrom);
    // Moved out only now, because the overload above reads the block by reference.
    if (blockOut)
        *blockOut = std::move(block);
    return root;
}

SceneObject* RMBLayout::CreateBaseSceneObject(const KMBlock& block, int32_t layoutX, int32_t layoutY,
                                              std::string_view cloneFrom)
{
    if (!Ready())
        return nullptr;
    KorvanmereCore* core = KorvanmereCore::Instance();

    // A plain object takes over whenever no template instance comes back.
    SceneObject* root = SceneObjectHelper::InstantiateTemplate(cloneFrom, {}, nullptr, Vector3::zero());
    if (!root)
        root = SceneObject::Create();
    root->SetName(SceneObjectHelper::GetBlockName(block.Name));

    // A null combiner is how the option reaches the later steps: NeedsOwnObject then gives each
    // model its own object.
    std::unique_ptr<ModelCombiner> combiner = core->Option_CombineRMB ? std::make_unique<ModelCombiner>() : nullptr;
    SceneObject* models = SceneObject::Create("Models", &root->transform());

    std::vector<StaticDoor> doors;
    std::vector<StaticBuilding> buildings;
    // Doors of buildings and props go into one list and are attached together, since
    // AddStaticDoors replaces a component's list and does not extend it.
    AddModels(block, layoutX, layoutY, combiner.get(), &models->transform(), doors, buildings);
    AddProps(block, combiner.get(), &models->transform(), doors);

    // Doors and buildings get their keys from the same function, so a door and a building with the
    // same record index match. Record 5 of block (2, 3) gets MakeBuildingKey(2, 3, 5); each part
    // is narrowed to one byte.
    const auto key = [layoutX, layoutY](int32_t recordIndex) {
        return BuildingKey::MakeBuildingKey(static_cast<uint8_t>(layoutX), static_cast<uint8_t>(layoutY),
                                            static_cast<uint8_t>(recordIndex));
    };
    for (StaticDoor& door : doors)
        door.buildingKey = key(door.recordIndex);
    for (StaticBuilding& building : buildings)
        building.buildingKey = key(building.recordIndex);
    if (!doors.empty())
        AddStaticDoors(std::move(doors), *root);
    if (!buildings.empty())
        AddStaticBuildings(std::move(buildings), *root);

    // The combiner stays empty when no model was merged, and then no mesh object is made. Apply
    // has to come before the mesh object is created from it.
    if (combiner && combiner->VertexCount() > 0)
    {
        combiner->Apply();
        SceneObjectHelper::CreateCombinedMeshSceneObject(*combiner, "CombinedModels", &models->transform(),
                                                         core->Option_SetStaticFlags);
    }
    return root;
}

// Appends to both output lists without clearing them. The index of a building record in the block
// serves as the record index of its doors and its StaticBuilding, which is what the root later
// derives the keys from.
void RMBLayout::AddModels(const KMBlock& block, int32_t layoutX, int32_t layoutY, ModelCombiner* combiner,
                          Transform* parent, std::vector<StaticDoor>& doorsOut,
                          std::vector<StaticBuilding>& buildingsOut)
{
    MeshReader& reader = KorvanmereCore::Instance()->MeshReader();
    const auto& records = block.RmbBlock.SubRecords;
    for (size_t r = 0; r < records.size(); ++r)
    {
        const auto recordIndex = static_cast<int32_t>(r);
        const Matrix4x4 recordMatrix = GetBuildingMatrix(records[r]);
        // Needed here only for InitCustomDoors, which runs before the root assigns keys; it has to
        // be formed just as in CreateBaseSceneObject.
        const int32_t buildingKey = BuildingKey::MakeBuildingKey(
            static_cast<uint8_t>(layoutX), static_cast<uint8_t>(layoutY), static_cast<uint8_t>(recordIndex));
        const auto& objects = records[r].Exterior.Block3dObjectRecords;
        for (size_t o = 0; o < objects.size(); ++o)
        {
            const KMBlock::RmbBlock3dObjectRecord& obj = objects[o];
            // The model is placed within its building first and the building within the block
            // second. With no rotation, a model at x 2 in a building at x 10 ends at x 12;
            // swapping the factors would go wrong as soon as the building is turned.
            const Matrix4x4 placement = recordMatrix * GetModelMatrix(obj);
            ModelData modelData;
            const bool loaded = reader.GetModelData(obj.ModelIdNum, modelData);
            std::vector<StaticDoor> modelDoors;
            if (loaded && !modelData.Doors.empty())
                modelDoors = SceneObjectHelper::GetStaticDoors(modelData, block.Index, recordIndex, placement);

            // The first model stands for the whole building, so a record yields one StaticBuilding
            // however many models it has, and none when it has no models.
            if (o == 0)
            {
                StaticBuilding building;
                building.modelMatrix = placement;
                building.recordIndex = recordIndex;
                const auto& mesh = modelData.KMMesh;
                // Centre and size are scaled but stay in the model's own space; modelMatrix
                // carries them into the block.
                building.centre = Vector3(mesh.Centre.X, mesh.Centre.Y, mesh.Centre.Z) * Scale;
                building.size = Vector3(mesh.Size.X, mesh.Size.Y, mesh.Size.Z) * Scale;
                buildingsOut.push_back(building);
            }

            bool dontCreateStaticDoors = false;
            // The final true gives city gates among the building models their own objects, so that
            // they can open and shut.
            SceneObject* replacement = PlaceModel(obj.ModelIdNum, placement, loaded ? &modelData : nullptr,
                                                  combiner, parent, true);
            // Only a replacement can take over its doors, and only if the hook is set. When the
            // hook returns true, the static doors are left out of the list. The building's key
            // goes with its first model alone; further models pass 0.
            if (replacement && !modelDoors.empty() && SceneBuildingServices::InitCustomDoors)
                dontCreateStaticDoors =
                    SceneBuildingServices::InitCustomDoors(*replacement, modelDoors, o == 0 ? buildingKey : 0);
            if (!dontCreateStaticDoors)
                doorsOut.insert(doorsOut.end(), modelDoors.begin(), modelDoors.end());
        }
    }
}

// Works like AddModels but registers no buildings and does not offer the doors to InitCustomDoors,
// so a prop's static doors stay in the list even when a replacement was imported.
void RMBLayout::AddProps(const KMBlock& block, ModelCombiner* combiner, Transform* parent,
                         std::vector<StaticDoor>& doorsOut)
{
    MeshReader& reader = KorvanmereCore::Instance()->MeshReader();
    for (const KMBlock::RmbBlock3dObjectRecord& obj : block.RmbBlock.Misc3dObjectRecords)
    {
        const Matrix4x4 placement = PropMatrix(obj);
        ModelData modelData;
        const bool loaded = reader.GetModelData(obj.ModelIdNum, modelData);
        if (loaded && !modelData.Doors.empty())
        {
            // Props belong to no building record, so 0 is passed as the record index.
            const std::vector<StaticDoor> modelDoors =
                SceneObjectHelper::GetStaticDoors(modelData, block.Index, 0, placement);
            doorsOut.insert(doorsOut.end(), modelDoors.begin(), modelDoors.end());
        }
        // City gates among the props are merged like any other model.
        PlaceModel(obj.ModelIdNum, placement, loaded ? &modelData : nullptr, combiner, parent, false);
    }
}

// Uses a component that is already there, as a template copy may bring one, and replaces its list:
// a second call for the same target drops the doors of the first.
void RMBLayout::AddStaticDoors(std::vector<StaticDoor> doors, SceneObject& target)
{
    KorvanmereStaticDoors* component = target.GetComponent<KorvanmereStaticDoors>();
    if (!component)
        component = target.AddComponent<KorvanmereStaticDoors>();
    component->Doors = std::move(doors);
}

// Replaces the list of an existing component, just as AddStaticDoors does.
void RMBLayout::AddStaticBuildings(std::vector<StaticBuilding> buildings, SceneObject& target)
{
    KorvanmereStaticBuildings* component = target.GetComponent<KorvanmereStaticBuildings>();
    if (!component)
        component = target.AddComponent<KorvanmereStaticBuildings>();
    component->Buildings = std::move(buildings);
}

SceneObject* RMBLayout::AddStandaloneModel(uint32_t modelID, const Matrix4x4& matrix, Transform* parent)
{
    SceneObject* object = SceneObjectHelper::CreateKorvanmereMeshSceneObject(
        modelID, parent, KorvanmereCore::Instance()->Option_SetStaticFlags);
    Vector3 position, scale;
    Quaternion rotation;
    // The parts are set as local values, so the matrix is read relative to the parent; for a block
    // that is its "Models" object.
    SceneObjectHelper::DecomposeMatrix(matrix, position, rotation, scale);
    Transform& transform = object->transform();
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(rotation);
    transform.SetLocalScale(scale);
    // A gate merged into the combined mesh does not pass through here, so it gets no component and
    // keeps the model it was built with.
    if (IsCityGate(modelID))
        object->AddComponent<KorvanmereCityGate>();
    if (IsBulletinBoard(modelID))
        object->AddComponent<KorvanmereBulletinBoard>();
    return object;
}

SceneObject* RMBLayout::AddGroundPlane(const KMBlock& block, Transform* parent, ClimateBases climateBase,
                                       ClimateSeason climateSeason)
{
    if (!Ready())
        return nullptr;
    KorvanmereCore* core = KorvanmereCore::Instance();
    SceneObject* ground = SceneObject::Create("Ground", parent);
    auto* plane = ground->AddComponent<KorvanmereGroundPlane>();
    MeshReader& reader = core->MeshReader();
    std::vector<Color32> tileMap;
    // Fills tileMap as well as returning the mesh, so it must run before the map is moved to the
    // plane.
    std::shared_ptr<Mesh> mesh =
        reader.GetSimpleGroundPlaneMesh(block.RmbBlock.FldHeader.GroundData, tileMap, reader.AddMeshTangents);
    ground->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    ground->AddComponent<MeshRenderer>();
    plane->tileMap = std::move(tileMap);
    // Comes after the mesh, the renderer and the tile map have been set, so the plane is complete
    // when its climate is applied.
    plane->SetClimate(core, climateBase, climateSeason);
    if (core->Option_AddMeshColliders && mesh)
    {
        // A slab under the plane whose top is the ground.
        constexpr float thickness = 0.1f;
        const Bounds& bounds = mesh->bounds();
        auto* collider = ground->AddComponent<BoxCollider>();
        // Lowered by half the thickness: for a plane at y 0 the centre lies at -0.05 and the slab
        // reaches from -0.1 up to 0.
        collider->SetCenter(bounds.center - Vector3(0.0f, thickness * 0.5f, 0.0f));
        collider->SetSize(Vector3(bounds.size().x, thickness, bounds.size().z));
    }
    if (core->Option_SetStaticFlags)
        ground->SetTag(SceneObjectHelper::TagStaticGeometry);
    return ground;
}

// Each axis is judged by itself, so (0, 2, 0) becomes (1, 2, 1). Left at 0, an axis would flatten
// the model.
Vector3 RMBLayout::GetModelScaleVector(const KMBlock::RmbBlock3dObjectRecord& obj)
{
    return {obj.XScale == 0.0f ? 1.0f : obj.XScale, obj.YScale == 0.0f ? 1.0f : obj.YScale,
            obj.ZScale == 0.0f ? 1.0f : obj.ZScale};
}

// z runs back from the far edge, so a ZPos of 0 puts the building at the full block side, 102.4.
// The height is fixed at 0 and the only turn is about y; height and tilt come from the models' own
// matrices.
Matrix4x4 RMBLayout::GetBuildingMatrix(const KMBlock::RmbSubRecord& record)
{
    const Vector3 position(record.XPos * Scale, 0.0f, (BlocksFile::RMBDimension - record.ZPos) * Scale);
    return Matrix4x4::TRS(position, ClassicRotation(0.0f, static_cast<float>(record.YRotation), 0.0f),
                          Vector3::one());
}

// Relative to the building, not the block: z keeps its sign and no edge is added. Only the height
// is reversed, so a YPos of -40 raises the model by 40 classic units before scaling.
Matrix4x4 RMBLayout::GetModelMatrix(const KMBlock::RmbBlock3dObjectRecord& obj)
{
    const Vector3 position(obj.XPos * Scale, -obj.YPos * Scale, obj.ZPos * Scale);
    return Matrix4x4::TRS(position, ClassicRotation(obj.XRotation, obj.YRotation, obj.ZRotation),
                          GetModelScaleVector(obj));
}

} // namespace km
