// The dungeon block root, its models, exit doors, action doors and actions,
// and the linking of actions into chains.
#include "scene/dungeons/RDBLayout.h"
#include "scene/SaveComponentServices.h"
#include "scene/dungeons/RDBLayoutSupport.h"

#include "classic_data/blocks/BlocksFile.h"
#include "classic_data/files/TextCase.h"
#include "core/content/IContentReader.h"
#include "core/content/KorvanmereCore.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/physics/colliders/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "scene/actions/KorvanmereAction.h"
#include "scene/actions/KorvanmereActionCollision.h"
#include "scene/actions/KorvanmereActionDoor.h"
#include "scene/actions/KorvanmereActionDoorSpecial.h"
#include "scene/doors/KorvanmereStaticDoors.h"
#include "scene/dungeons/AutomapModel.h"
#include "scene/dungeons/KorvanmereRDBBlock.h"
#include "scene/factory/KorvanmereMesh.h"
#include "scene/factory/SceneBuildingServices.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/readers/MeshReader.h"
#include "scene/readers/ModelCombiner.h"
#include "sound/KorvanmereAudioSource.h"

#include <fmt/format.h>

#include <exception>
#include <memory>

namespace km {

namespace {

using rdb::IsDefinedActionFlag;
using rdb::IsDefinedTriggerFlag;
using rdb::RootReady;
using rdb::ScenePosition;

using Flags = KMBlock::RdbActionFlags;
using Triggers = KMBlock::RdbTriggerFlags;
using Axes = KMBlock::RdbActionAxes;

// Factor from classic units to scene units. ScenePosition in the support header applies the same
// factor to object positions, so models and their action movements stay in one scale.
constexpr float Scale = MeshReader::GlobalScale;

// Classic rotations turn the opposite way, hence the minus sign; the divisor converts raw units to
// degrees. Model matrices and action doors both take their angles from here, so a change of sign
// must hold for both.
float ClassicAngle(int32_t a) { return -static_cast<float>(a) / BlocksFile::RotationDivisor; }

// The model reference of a model object, or nullptr (logged) for an index
// past the block's reference list.
const KMBlock::RdbModelReference* ModelReference(const KMBlock& block, const KMBlock::RdbObject& obj)
{
    // The index is unsigned, so the upper bound is the only check needed. With 10 references,
    // index 9 is valid and index 10 is logged and gives nullptr.
    const uint16_t index = obj.Resources.ModelResource.ModelIndex;
    const auto& list = block.RdbBlock.ModelReferenceList;
    if (index < list.size())
        return &list[index];
    KorvanmereCore::LogMessage(fmt::format("RDBLayout: model index {0} of object {1} in {2} is past the block's "
                                           "{3} model references; skipped.",
                                           index, obj.Position, block.Name, list.size()));
    return nullptr;
}

// The translation column and the rotation and lossy scale of a placement
// matrix, in world space.
void PlaceByMatrix(Transform& transform, const Matrix4x4& matrix)
{
    // Position and rotation are set in world space, yet the matrices come from block-local
    // coordinates. The two agree because the block root is created at the origin without a parent,
    // and is moved only after its models are placed. The scale is set locally, so it also counts
    // on unscaled parents.
    Vector3 position, scale;
    Quaternion rotation;
    SceneObjectHelper::DecomposeMatrix(matrix, position, rotation, scale);
    transform.SetPosition(position);
    transform.SetRotation(rotation);
    transform.SetLocalScale(scale);
}

void ApplyTable(SceneObject& object, const RDBLayout::TextureTable& table)
{
    // An object without this component is left as it is, which lets callers pass any door or model
    // without checking first.
    if (KorvanmereMesh* mesh = object.GetComponent<KorvanmereMesh>())
        mesh->SetDungeonTextures(table);
}

} // namespace

// The field packs the trigger and the lock in one number. For 0x35 the shift gives 3, so entry 3
// is returned; for 0x1F2 the shift gives 0x1F and the mask cuts it to 15, so the index stays
// within 0 to 15.
int32_t RDBLayout::StartingLockValue(uint32_t triggerFlagStartingLock)
{
    // Only the nibble above the trigger bits selects a lock; higher bits
    // would index past the table.
    return StartingLockTable[(triggerFlagStartingLock >> 4) & 0xF];
}

// Adds the object's position to the block's, so the result repeats from one build to the next for
// the same data. An action and the action door it sits on get the same number, as both are
// computed from the same object.
uint64_t RDBLayout::LoadID(const KMBlock& block, const KMBlock::RdbObject& obj, bool serialize)
{
    // Zero stands for an object that is not serialized.
    if (!serialize)
        return 0;
    // The signed position is widened before it becomes unsigned, so a negative one subtracts: a
    // block at 1000 and an object at -8 give 992.
    return static_cast<uint64_t>(block.Position) + static_cast<uint64_t>(static_cast<int64_t>(obj.Position));
}

// Loads the block by name and hands it to the overload below. The loaded block goes back through
// blockOut because later steps, such as AddActionDoors, need the same data.
SceneObject* RDBLayout::CreateBaseSceneObject(const std::string& blockName, ActionLinkDictionary* links,
                                              const TextureTable* textureTable, bool allowExitDoors,
                                              std::string_view cloneFrom, bool serialize, KMBlock* blockOut,
                                              bool isAutomapRun)
{
    // Cleared before the checks, so a caller that gets nullptr also finds an empty block and not
    // one left from an earlier call.
    if (blockOut)
        *blockOut = KMBlock{};
    if (blockName.empty() || !TextCase::EndsWithIgnoreCase(blockName, ".RDB"))
        return nullptr;
    if (!RootReady())
        return nullptr;
    IContentReader* reader = KorvanmereCore::Instance()->ContentReader();
    KMBlock block;
    // The type test matters because a block can be found under the name and still hold another
    // kind of data, whose object lists AddModels could not use.
    if (!reader || !reader->GetBlock(blockName, block) || block.Type != KMBlock::BlockTypes::Rdb)
    {
        KorvanmereCore::LogMessage(fmt::format("RDBLayout: dungeon block {0} not found.", blockName));
        return nullptr;
    }
    SceneObject* root = CreateBaseSceneObject(block, links, textureTable, allowExitDoors, cloneFrom, serialize,
                                              isAutomapRun);
    // The move has to come after the build, which reads the block by reference. Nothing made from
    // it points back into it: the links store scene objects and offsets.
    if (blockOut)
        *blockOut = std::move(block);
    return root;
}

// Builds the root with its static and action models, but no action doors, flats or chain links.
// Those are separate steps for the caller, who has to keep the links dictionary until
// LinkActionNodes has run.
SceneObject* RDBLayout::CreateBaseSceneObject(const KMBlock& block, ActionLinkDictionary* links,
                                              const TextureTable* textureTable, bool allowExitDoors,
                                              std::string_view cloneFrom, bool serialize, bool isAutomapRun)
{
    if (!RootReady())
        return nullptr;
    KorvanmereCore* core = KorvanmereCore::Instance();
    // A null table selects the default one; the reference must not outlive the caller's table, so
    // it is used only during this call.
    const TextureTable& table = textureTable ? *textureTable : DungeonTextureTables::DefaultTextureTable;

    const std::string name = SceneObjectHelper::GetBlockName(block.Name);
    SceneObject* root = SceneObjectHelper::InstantiateTemplate(cloneFrom, name, nullptr, Vector3::zero());
    if (!root)
    {
        // Without a template the root is made by hand and needs the block component added, since
        // CreateRDBBlockSceneObject later looks it up to store the markers.
        root = SceneObject::Create(name);
        root->AddComponent<KorvanmereRDBBlock>();
    }

    // A null combiner means that combining is switched off; AddModels then gives each model an
    // object of its own.
    std::unique_ptr<ModelCombiner> combiner = core->Option_CombineRDB ? std::make_unique<ModelCombiner>() : nullptr;
    SceneObject* models = SceneObject::Create("Models", &root->transform());
    SceneObject* actionModels = SceneObject::Create("Action Models", &root->transform());

    // Despite its name, this receives the static doors of every model that AddModels loads, not
    // just those of the exit model.
    std::vector<StaticDoor> exitDoors;
    AddModels(block, links, table, allowExitDoors, exitDoors, serialize, combiner.get(), &models->transform(),
              &actionModels->transform(), isAutomapRun);

    // A block whose models all became separate objects leaves the combiner empty, and no combined
    // object is made for it.
    if (combiner && combiner->VertexCount() > 0)
    {
        combiner->Apply();
        SceneObject* combined = SceneObjectHelper::CreateCombinedMeshSceneObject(
            *combiner, "CombinedModels", &models->transform(), core->Option_SetStaticFlags);
        if (combined)
        {
            // Merged models have no mesh component of their own, so the texture table and the
            // automap marker are applied once to the combined object.
            ApplyTable(*combined, table);
            if (isAutomapRun)
                combined->AddComponent<AutomapModel>();
        }
    }

    if (!exitDoors.empty())
    {
        // A cloned template may already carry the component. It is reused and its door list
        // replaced, so doors stored in the template do not mix with those of this block.
        auto* doors = root->GetComponent<KorvanmereStaticDoors>();
        if (!doors)
            doors = root->AddComponent<KorvanmereStaticDoors>();
        doors->Doors = std::move(exitDoors);
    }
    return root;
}

// Each model object takes one of several routes: an imported replacement, an exit door, a
// tapestry, a standalone object, or a share of the combined mesh. The order of the tests decides,
// so a replacement wins over every special case. Links may be null; the combiner may be too.
void RDBLayout::AddModels(const KMBlock& block, ActionLinkDictionary* links, const TextureTable& textureTable,
                          bool allowExitDoors, std::vector<StaticDoor>& exitDoorsOut, bool serialize,
                          ModelCombiner* combiner, Transform* modelsParent, Transform* actionModelsParent,
                          bool isAutomapRun)
{
    exitDoorsOut.clear();
    KorvanmereCore* core = KorvanmereCore::Instance();
    MeshReader& reader = core->MeshReader();
    for (const KMBlock::RdbObjectRoot& objectRoot : block.RdbBlock.ObjectRootList)
        for (const KMBlock::RdbObject& obj : objectRoot.RdbObjects)
        {
            if (obj.Type != KMBlock::RdbResourceTypes::Model)
                continue;
            const KMBlock::RdbModelReference* reference = ModelReference(block, obj);
            if (!reference)
                continue;
            const uint32_t modelID = reference->ModelIdNum;
            // Skipped before the static doors are collected, so a block without exits gets neither
            // the model nor its door entry.
            if (modelID == exitDoorModelID && !allowExitDoors)
                continue;
            // AddActionDoors selects with the same test, which keeps a door from being built twice
            // or lost between the two passes.
            if (IsActionDoor(block, obj, obj.Resources.ModelResource.ModelIndex))
                continue;

            const bool hasAction = HasAction(obj);
            const Matrix4x4 matrix = GetModelMatrix(obj);
            ModelData modelData;
            const bool loaded = reader.GetModelData(modelID, modelData);
            if (loaded)
            {
                // Gathered before the import below, so a model with an imported replacement still
                // supplies the door positions of its classic mesh.
                const std::vector<StaticDoor> doors = SceneObjectHelper::GetStaticDoors(modelData, block.Index, 0, matrix);
                exitDoorsOut.insert(exitDoorsOut.end(), doors.begin(), doors.end());
            }

            // Models with an action go under their own parent and never into the combined mesh,
            // because they must be able to move separately.
            SceneObject* object = SceneBuildingServices::ImportModel(
                modelID, hasAction ? actionModelsParent : modelsParent, matrix);
            if (object)
            {
                if (isAutomapRun)
                    object->AddComponent<AutomapModel>();
                // The collision mesh is derived from the replacement's own visible mesh and not
                // from the classic model. With no filter or no mesh, the collider stays as it was.
                if (reference->Description == "COL")
                {
                    auto* collider = object->GetComponent<MeshCollider>();
                    if (!collider)
                        collider = object->AddComponent<MeshCollider>();
                    if (auto* filter = object->GetComponent<MeshFilter>(); filter && filter->sharedMesh())
                        collider->SetSharedMesh(MeshReader::MakeCollisionMesh(*filter->sharedMesh()));
                }
            }
            else if (modelID == exitDoorModelID)
            {
                // Built without a collider. The continue also passes over the texture table and
                // the action helper; hasAction only keeps the object from being marked static.
                AddStandaloneModel(modelID, matrix, modelsParent, isAutomapRun, hasAction, true, false);
                continue;
            }
            else if (!hasAction && modelID >= minTapestryID && modelID <= maxTapestryID)
            {
                AddStandaloneModel(modelID, matrix, modelsParent, isAutomapRun, false, true, false);
                continue;
            }
            else if (!combiner || hasAction || SceneBuildingServices::HasCustomActivation(modelID))
            {
                object = AddStandaloneModel(modelID, matrix, hasAction ? actionModelsParent : modelsParent,
                                            isAutomapRun, hasAction, false, false);
                ApplyTable(*object, textureTable);
            }
            else if (loaded)
            {
                // Here object stays null, as the geometry now belongs to the combiner. A model
                // that failed to load reaches neither this branch nor the scene.
                combiner->Add(modelData, matrix);
            }

            // Replacements and standalone models meet here, so both kinds get the same action data
            // and the same entry in the links.
            if (hasAction && object)
                AddActionModelHelper(*object, links, obj, block, serialize);
        }
}

// The matrix is block-local. Static doors, imported models and the combiner all receive the same
// matrix, so a change here shifts visible meshes and door positions together.
Matrix4x4 RDBLayout::GetModelMatrix(const KMBlock::RdbObject& obj)
{
    const auto& model = obj.Resources.ModelResource;
    const Matrix4x4 t = Matrix4x4::Translate(ScenePosition(obj));
    const Matrix4x4 rz = Matrix4x4::Rotate(Quaternion::Euler(0.0f, 0.0f, ClassicAngle(model.ZRotation)));
    const Matrix4x4 rx = Matrix4x4::Rotate(Quaternion::Euler(ClassicAngle(model.XRotation), 0.0f, 0.0f));
    const Matrix4x4 ry = Matrix4x4::Rotate(Quaternion::Euler(0.0f, ClassicAngle(model.YRotation), 0.0f));
    // Read from right to left: turn about y, then x, then z, and move last. Rotations do not
    // commute, so another order would tilt models that turn about more than one axis. Moving last
    // keeps the position out of the rotation.
    return t * rz * rx * ry;
}

SceneObject* RDBLayout::AddStandaloneModel(uint32_t modelID, const Matrix4x4& matrix, Transform* parent,
                                           bool isAutomapRun, bool overrideStatic, bool ignoreCollider,
                                           bool convexCollider)
{
    KorvanmereCore* core = KorvanmereCore::Instance();
    // overrideStatic wins over the global option: an object that moves must not be flagged static.
    SceneObject* object = SceneObjectHelper::CreateKorvanmereMeshSceneObject(
        modelID, parent, core->Option_SetStaticFlags && !overrideStatic, nullptr, ignoreCollider, convexCollider);
    PlaceByMatrix(object->transform(), matrix);
    if (isAutomapRun)
        object->AddComponent<AutomapModel>();
    return object;
}

bool RDBLayout::IsActionDoor(const KMBlock& block, const KMBlock::RdbObject& obj, int32_t modelReference)
{
    (void)obj;
    const auto& list = block.RdbBlock.ModelReferenceList;
    // An index out of range simply means no action door and is not logged here; AddModels reports
    // the same object through ModelReference.
    if (modelReference < 0 || modelReference >= static_cast<int32_t>(list.size()))
        return false;
    const KMBlock::RdbModelReference& reference = list[static_cast<size_t>(modelReference)];
    // Tested before the description, so this model remains an ordinary one even when its
    // description is in the list below.
    if (reference.ModelIdNum == redBrickDoorModelID)
        return false;
    const std::string& d = reference.Description;
    return d == "DOR" || d == "DDR" || d == "NEW" || d == "CAV";
}

// Second pass over the same objects, run after the base object exists. It adds to the same links
// dictionary, so doors can be members of action chains.
void RDBLayout::AddActionDoors(SceneObject& root, ActionLinkDictionary* links, const KMBlock& block,
                               const TextureTable* textureTable, bool serialize)
{
    if (!RootReady())
        return;
    const TextureTable& table = textureTable ? *textureTable : DungeonTextureTables::DefaultTextureTable;
    SceneObject* doorsParent = SceneObject::Create("Action Doors", &root.transform());
    for (const KMBlock::RdbObjectRoot& objectRoot : block.RdbBlock.ObjectRootList)
        for (const KMBlock::RdbObject& obj : objectRoot.RdbObjects)
        {
            if (obj.Type != KMBlock::RdbResourceTypes::Model ||
                !IsActionDoor(block, obj, obj.Resources.ModelResource.ModelIndex))
                continue;
            // IsActionDoor returned true, which proves the index is within the list.
            const uint32_t modelID = block.RdbBlock.ModelReferenceList[obj.Resources.ModelResource.ModelIndex].ModelIdNum;
            SceneObject* door = AddActionDoor(modelID, obj, &doorsParent->transform(), LoadID(block, obj, serialize));
            if (!door)
            {
                KorvanmereCore::LogMessage(fmt::format(
                    "RDBLayout: no dungeon door template; action door {0} of {1} is left out.", modelID, block.Name));
                continue;
            }
            ApplyTable(*door, table);
            // The door component and the action are independent: a door without an action still
            // opens as a door, but has no entry in the links.
            if (HasAction(obj))
                AddActionModelHelper(*door, links, obj, block, serialize);
        }
}

// Returns nullptr when no template is configured or it cannot be instantiated. The template is
// required even when a replacement model could be imported, as the first test comes before the
// import.
SceneObject* RDBLayout::AddActionDoor(uint32_t modelID, const KMBlock::RdbObject& obj, Transform* parent,
                                      uint64_t loadID)
{
    KorvanmereCore* core = KorvanmereCore::Instance();
    if (core->Option_DungeonDoorTemplate.empty())
        return nullptr;
    // Imported with the identity matrix because the rotation and position are applied below, for
    // replacements and template doors alike.
    SceneObject* door = SceneBuildingServices::ImportModel(modelID, parent, Matrix4x4::identity());
    if (!door)
    {
        door = SceneObjectHelper::InstantiateTemplate(core->Option_DungeonDoorTemplate, {}, parent, Vector3::zero());
        if (!door)
            return nullptr;
        // Must run before the rotations below, while the door is unturned: the box takes its size
        // from the axis-aligned bounds, which would grow for a turned door.
        FillDoorTemplate(*door, modelID, parent);
    }
    const auto& model = obj.Resources.ModelResource;
    Transform& transform = door->transform();
    // World-space turns in the order y, x, z give the same orientation as the matrix product in
    // GetModelMatrix. Swapping them would set doors differently from the frames around them.
    transform.Rotate(Vector3(0.0f, ClassicAngle(model.YRotation), 0.0f), Space::World);
    transform.Rotate(Vector3(ClassicAngle(model.XRotation), 0.0f, 0.0f), Space::World);
    transform.Rotate(Vector3(0.0f, 0.0f, ClassicAngle(model.ZRotation)), Space::World);
    // Column 3 holds the translation alone, unaffected by the rotation part.
    const Vector4 t = GetModelMatrix(obj).GetColumn(3);
    transform.SetLocalPosition(Vector3(t.x, t.y, t.z));

    if (auto* actionDoor = door->GetComponent<KorvanmereActionDoor>())
    {
        actionDoor->SetStartingLockValue(StartingLockValue(model.TriggerFlag_StartingLock));
        actionDoor->SetLoadID(loadID);
    }
    else
    {
        KorvanmereCore::LogMessage(
            fmt::format("Failed to get KorvanmereActionDoor on {0}. Add a KorvanmereActionDoor to the dungeon door "
                        "template.",
                        modelID));
    }
    return door;
}

void RDBLayout::FillDoorTemplate(SceneObject& door, uint32_t modelID, Transform* parent)
{
    // The mesh is put on the existing door object instead of a new one, and without a mesh
    // collider, since the box below does that work.
    SceneObjectHelper::CreateKorvanmereMeshSceneObject(modelID, parent, false, &door, true);
    auto* box = door.GetComponent<BoxCollider>();
    auto* renderer = door.GetComponent<MeshRenderer>();
    if (box && renderer)
    {
        const Bounds bounds = renderer->bounds();
        box->SetCenter(bounds.center);
        // Extents are half sizes: 0.5, 1 and 0.1 give a box of 1 by 2 by 0.2.
        box->SetSize(bounds.extents * 2.0f);
    }
}

// Translates the raw action record into an action component and registers the object for linking.
// Without a links dictionary both flags stay None, so the action is attached but has no type or
// trigger.
void RDBLayout::AddActionModelHelper(SceneObject& object, ActionLinkDictionary* links, const KMBlock::RdbObject& obj,
                                     const KMBlock& block, bool serialize)
{
    const auto& model = obj.Resources.ModelResource;
    const auto& action = model.ActionResource;
    Flags actionFlag = Flags::None;
    Triggers triggerFlag = Triggers::None;
    if (links)
    {
        if (IsDefinedActionFlag(action.Flags))
            actionFlag = static_cast<Flags>(action.Flags);
        // The whole field is compared, lock bits included. A value of 18 has 1 in the lock nibble
        // and is no defined trigger, so the trigger stays None.
        if (IsDefinedTriggerFlag(model.TriggerFlag_StartingLock))
            triggerFlag = static_cast<Triggers>(model.TriggerFlag_StartingLock);
        // Keyed by the object's position, which is what the next and previous offsets of other
        // objects refer to. If a position occurs twice, the first object keeps the entry.
        links->try_emplace(obj.Position, ActionLink{&object, action.NextObjectOffset, action.PreviousObjectOffset});
    }
    const KMBlock::RdbModelReference* reference = ModelReference(block, obj);
    const std::string description = reference ? reference->Description : std::string();
    AddAction(object, description, model.SoundIndex, action.Duration, action.Magnitude, action.Axis, triggerFlag,
              actionFlag, LoadID(block, obj, serialize));
    // An action door that closes already has its door component, so the special one is added for
    // closing only to other models. For opening it is added in either case.
    if (actionFlag == Flags::OpenDoor ||
        (actionFlag == Flags::CloseDoor && !IsActionDoor(block, obj, model.ModelIndex)))
        object.AddComponent<KorvanmereActionDoorSpecial>();
}

// The fields are filled first because the vector helpers read them back from the component:
// Magnitude in both, and the raw axis and description in the rotation one.
void RDBLayout::AddAction(SceneObject& object, const std::string& description, int32_t soundIndex, float duration,
                          float magnitude, int32_t rawAxis, KMBlock::RdbTriggerFlags triggerFlag,
                          KMBlock::RdbActionFlags actionFlag, uint64_t loadID)
{
    auto* action = object.AddComponent<KorvanmereAction>();
    action->ModelDescription = description;
    action->Magnitude = magnitude;
    action->ActionDuration = duration;
    action->ActionFlag = actionFlag;
    action->TriggerFlag = triggerFlag;
    action->SetLoadID(loadID);
    action->Index = soundIndex;
    action->ActionAxisRawValue = rawAxis;
    SaveComponentServices::Attach(object);

    if (description == "FLT")
    {
        action->SetIsFlat(true);
        // A collider already present is kept unchanged; only an added box becomes a trigger, so it
        // detects contact without blocking movement.
        if (!object.GetComponent<Collider>())
            object.AddComponent<BoxCollider>()->SetIsTrigger(true);
    }
    else
    {
        action->SetIsFlat(false);
    }

    if (triggerFlag == Triggers::Collision01 || triggerFlag == Triggers::Collision03 ||
        triggerFlag == Triggers::MultiTrigger || triggerFlag == Triggers::Collision09)
        object.AddComponent<KorvanmereActionCollision>();

    const auto axis = static_cast<Axes>(rawAxis);
    switch (actionFlag)
    {
    case Flags::Translation:
        GetTranslationActionVector(*action, axis);
        break;
    case Flags::PositiveX: case Flags::NegativeX: case Flags::PositiveY:
    case Flags::NegativeY: case Flags::PositiveZ: case Flags::NegativeZ:
    {
        // The direction is the action type's own; the raw axis is the length.
        static constexpr Axes byType[] = {Axes::PositiveX, Axes::NegativeX, Axes::PositiveY,
                                          Axes::NegativeY, Axes::PositiveZ, Axes::NegativeZ};
        // Replaces the magnitude passed in, and must precede the call below, which reads it. A
        // NegativeY action with raw axis 10 gets magnitude 80 and moves by -80 on y, times the
        // scale.
        action->Magnitude = static_cast<float>(rawAxis) * 8.0f;
        action->ActionDuration = 50.0f;
        // The subtraction needs these six flags to run consecutively from 2 in the order of the
        // table.
        GetTranslationActionVector(*action, byType[static_cast<int32_t>(actionFlag) - 2]);
        break;
    }
    case Flags::Rotation:
        GetRotationActionVector(*action, axis);
        break;
    default:
        break;
    }

    // Set after the switch so that these fixed turns replace what a Rotation action computed. They
    // apply whatever the action flag is.
    if (description == "LID")
        action->ActionRotation = Vector3(0.0f, 0.0f, -90.0f);
    else if (description == "WHE")
        action->ActionRotation = Vector3(0.0f, -360.0f, 0.0f);

    AddActionAudioSource(object, static_cast<uint32_t>(action->Index));
}

void RDBLayout::GetRotationActionVector(KorvanmereAction& action, KMBlock::RdbActionAxes axis)
{
    // Both conditions must hold; then the stored magnitude is overwritten too, and the result is
    // -400 on x divided by the rotation divisor.
    if (action.ActionAxisRawValue == 13 && action.ModelDescription == "TRP")
    {
        action.Magnitude = 400.0f;
        axis = Axes::NegativeX;
    }
    const float m = action.Magnitude;
    Vector3 vector;
    switch (axis)
    {
    case Axes::NegativeX: vector = Vector3(-m, 0.0f, 0.0f); break;
    case Axes::PositiveX: vector = Vector3(m, 0.0f, 0.0f); break;
    case Axes::NegativeY: vector = Vector3(0.0f, -m, 0.0f); break;
    case Axes::PositiveY: vector = Vector3(0.0f, m, 0.0f); break;
    case Axes::NegativeZ: vector = Vector3(0.0f, 0.0f, -m); break;
    case Axes::PositiveZ: vector = Vector3(0.0f, 0.0f, m); break;
    // An unlisted axis leaves the zero vector, so the action is kept but does not turn.
    default: break;
    }
    action.ActionRotation = vector / BlocksFile::RotationDivisor;
}

// Uses the stored magnitude as the distance in classic units. With magnitude 80, PositiveX gives
// -80 on x and PositiveY gives 80 on y, before scaling. An unlisted axis gives no movement.
void RDBLayout::GetTranslationActionVector(KorvanmereAction& action, KMBlock::RdbActionAxes axis)
{
    const float m = action.Magnitude;
    Vector3 vector;
    // The classic x and z axes point the other way.
    switch (axis)
    {
    case Axes::NegativeX: vector = Vector3(m, 0.0f, 0.0f); break;
    case Axes::PositiveX: vector = Vector3(-m, 0.0f, 0.0f); break;
    case Axes::NegativeY: vector = Vector3(0.0f, -m, 0.0f); break;
    case Axes::PositiveY: vector = Vector3(0.0f, m, 0.0f); break;
    case Axes::NegativeZ: vector = Vector3(0.0f, 0.0f, m); break;
    case Axes::PositiveZ: vector = Vector3(0.0f, 0.0f, -m); break;
    default: break;
    }
    action.ActionTranslation = vector * Scale;
}

void RDBLayout::AddActionAudioSource(SceneObject& object, uint32_t soundID)
{
    // Index 0 means silent, and such objects get no audio components.
    if (soundID == 0)
        return;
    // Existing components are reused, so an object never ends up with a second source from this
    // call.
    if (!object.GetComponent<AudioSource>())
        object.AddComponent<AudioSource>();
    auto* sounds = object.GetComponent<KorvanmereAudioSource>();
    if (!sounds)
        sounds = object.AddComponent<KorvanmereAudioSource>();
    sounds->SetSound(soundID, AudioPresets::OnDemand, 1.0f);
}

// Has to run after every step that fills the dictionary, because an object may point to one added
// later. It writes only to the components, so the order of the entries does not matter.
void RDBLayout::LinkActionNodes(const ActionLinkDictionary& links)
{
    for (const auto& entry : links)
    {
        const ActionLink& link = entry.second;
        KorvanmereAction* action = link.sceneObject ? link.sceneObject->GetComponent<KorvanmereAction>() : nullptr;
        if (!action)
            continue;
        try
        {
            // An offset that matches no entry leaves the pointer untouched, which is how a chain
            // ends.
            if (const auto next = links.find(link.nextKey); next != links.end())
                action->NextObject = next->second.sceneObject;
            if (const auto prev = links.find(link.prevKey); prev != links.end())
                action->PreviousObject = prev->second.sceneObject;
        }
        catch (const std::exception& e)
        {
            KorvanmereCore::LogMessage(e.what());
            KorvanmereCore::LogMessage(fmt::format("Error in LinkActionNodes; {0} : {1} : {2} : {3}",
                                                   link.sceneObject->name(), link.nextKey, link.prevKey,
                                                   static_cast<int32_t>(action->ActionFlag)));
        }
    }
}

} // namespace km
