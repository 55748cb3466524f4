/*
 * Builds the inside of a building from its classic block record and answers questions about it
 * afterwards. DoLayout finds the record behind the entry door, copies it, and then lays out
 * models, flats, people, action doors and spawn points from that copy; DoLayoutAutomap stops after
 * the models. Models may be replaced by imports, kept as objects of their own or merged into one
 * mesh. The layout leaves behind static doors, markers and spawn points, which the search methods
 * read, so those have nothing to find before a layout has run.
 */
#include "scene/interiors/KorvanmereInterior.h"
#include "scene/SaveComponentServices.h"

#include "classic_data/blocks/BlocksFile.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/physics/colliders/MeshCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "scene/Billboard.h"
#include "scene/RootReady.h"
#include "scene/StreamedWorld.h"
#include "scene/actions/KorvanmereActionDoor.h"
#include "scene/doors/KorvanmereStaticDoors.h"
#include "scene/dungeons/AutomapModel.h"
#include "scene/dungeons/DungeonServices.h"
#include "scene/dungeons/RDBLayout.h"
#include "scene/factory/KorvanmereMesh.h"
#include "scene/factory/SceneBuildingServices.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/interiors/KorvanmereBookshelf.h"
#include "scene/interiors/KorvanmereLadder.h"
#include "scene/loot/KorvanmereLoot.h"
#include "scene/readers/MeshReader.h"
#include "scene/readers/ModelCombiner.h"
#include "scene/towns/RMBLayout.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

namespace km {

namespace {

using BuildingTypes = KMLocation::BuildingTypes;

constexpr float Scale = MeshReader::GlobalScale;
constexpr const char* notReadyMessage =
    "KorvanmereInterior: KorvanmereCore component is not ready. Have you set your Vessa2 path?";
// Both tables hold model IDs less containerObjectGroupOffset. Groups 35 and 37 stand in both, and
// AddFurnitureAction tests this table first, so they are treated as shelves.
constexpr std::array<int32_t, 27> shopShelvesObjectGroupIndices = {5,  6,  11, 12, 13, 14, 15, 16, 17,
                                                                   18, 19, 26, 28, 29, 31, 35, 36, 37,
                                                                   40, 41, 42, 44, 46, 47, 48, 49, 808};
constexpr std::array<int32_t, 13> houseContainerObjectGroupIndices = {3,  4,  7,  8,  27, 32, 33,
                                                                      34, 35, 37, 38, 50, 51};
constexpr int32_t thievesGuildFactionId = 42;
constexpr int32_t silentBrotherhoodFactionId = 108;
// Record number within the editor flat archive that marks a place for treasure.
constexpr int32_t treasureMarker = 19;
constexpr int32_t randomTreasureArchive = 204;

template <size_t N>
bool Contains(const std::array<int32_t, N>& table, int32_t value)
{
    return std::find(table.begin(), table.end(), value) != table.end();
}

// The vertical axis is turned over: a record height of -40 ends up 40 * Scale above the origin.
Vector3 ScenePosition(int32_t x, int32_t y, int32_t z) { return {x * Scale, -y * Scale, z * Scale}; }

Quaternion ClassicRotation(int32_t x, int32_t y, int32_t z)
{
    return Quaternion::Euler(-x / BlocksFile::RotationDivisor, -y / BlocksFile::RotationDivisor,
                             -z / BlocksFile::RotationDivisor);
}

// Leaves out one model in two particular interiors. Door and model must both match, so model 31000
// is still laid out everywhere else.
bool IsBadInteriorModel(const StaticDoor& door, uint32_t modelID)
{
    return modelID == 31000 && ((door.blockIndex == 697 && door.recordIndex == 1) ||
                                (door.blockIndex == 601 && door.recordIndex == 7));
}

// Places an object in world space by a translation × rotation × scale matrix.
void PlaceByMatrix(Transform& transform, const Vector3& position, const Quaternion& rotation, const Vector3& scale)
{
    transform.SetPosition(position);
    transform.SetRotation(rotation);
    // The scale is set locally while position and rotation are world values, so the result equals
    // the matrix only under parents that are not scaled.
    transform.SetLocalScale(scale);
}

// Interiors use summer textures and disabled windows whatever the climate base. An object without
// a KorvanmereMesh is left alone.
void SetInteriorClimate(SceneObject& object, ClimateBases climateBase)
{
    if (auto* mesh = object.GetComponent<KorvanmereMesh>())
        mesh->SetClimate(climateBase, ClimateSeason::Summer, WindowStyle::Disabled);
}

// Raises a sprite by half its height so that it stands on its base.
void StandOnBase(SceneObject& sprite)
{
    // The shift is relative to where the sprite is now, so this is called once, after the position
    // has been set. A sprite 2 units high moves up by 1.
    if (const auto* billboard = sprite.GetComponent<Billboard>())
        sprite.transform().SetPosition(sprite.transform().position() +
                                       Vector3(0.0f, billboard->Summary().Size.y * 0.5f, 0.0f));
}

} // namespace

KorvanmereInterior::KorvanmereInterior() : combiner(std::make_unique<ModelCombiner>()) {}
KorvanmereInterior::~KorvanmereInterior() = default;

// The combiner is held by a unique_ptr and cannot be copied, so the copy gets a fresh one.
// LayoutModels starts the combiner anew anyway.
KorvanmereInterior::KorvanmereInterior(const KorvanmereInterior& other)
    : Component(other), kmCore(other.kmCore), blockData(other.blockData), recordData(other.recordData),
      combiner(std::make_unique<ModelCombiner>()), climateBase(other.climateBase), climateSeason(other.climateSeason),
      markers(other.markers), spawnPoints(other.spawnPoints), entryDoor(other.entryDoor), doorOwner(other.doorOwner),
      usedLoadIDs(other.usedLoadIDs)
{
}

std::string KorvanmereInterior::GetSceneName(const KMLocation& location, const StaticDoor& door)
{
    return GetSceneName(location.MapTableData.MapId, door.buildingKey);
}

// Map ID and building key together name the scene, as in KorvanmereInterior [MapID=12,
// BuildingKey=345]. The other overload ends here, so both give one building the same name.
std::string KorvanmereInterior::GetSceneName(int32_t mapID, int32_t buildingKey)
{
    return fmt::format("KorvanmereInterior [MapID={0}, BuildingKey={1}]", mapID, buildingKey);
}

// The door and climate are stored first because the later steps read them, and FindBlockData must
// come before any Layout method, since they all work on recordData. Models go before flats, and
// both draw on FurnitureLoadID, so changing their order could change which of two clashing pieces
// gets which ID. A missing block or record shows as an exception, not as a false result.
bool KorvanmereInterior::DoLayout(Transform* owner, const StaticDoor& door, ClimateBases climate,
                                  const DiscoveredBuilding& buildingData)
{
    RootReady(kmCore, notReadyMessage);
    climateBase = climate;
    entryDoor = door;
    doorOwner = owner;
    FindBlockData(door);
    LayoutModels(buildingData, false);
    LayoutFlats(buildingData);
    LayoutPeople(buildingData);
    LayoutActionDoors();
    LayoutSpawnPoints();
    return true;
}

bool KorvanmereInterior::DoLayoutAutomap(Transform* owner, const StaticDoor& door, ClimateBases climate)
{
    RootReady(kmCore, notReadyMessage);
    climateBase = climate;
    entryDoor = door;
    doorOwner = owner;
    FindBlockData(door);
    DiscoveredBuilding noBuilding;
    // AllValid stands for no particular building here and keeps LayoutModels from adding loot or
    // bookshelves to the furniture.
    noBuilding.buildingType = BuildingTypes::AllValid;
    LayoutModels(noBuilding, true);
    return true;
}

// Looks up the door's block in the current location and its building record within that block.
// Without location data nothing is found, and the call ends in the same exception as for an
// unknown block.
void KorvanmereInterior::FindBlockData(const StaticDoor& door)
{
    const RMBLayout::LocationBlocks blocks = RMBLayout::GetLocationBuildingData(StreamedWorld::CurrentLocation());
    const KMBlock* found = nullptr;
    if (blocks)
        for (const KMBlock& block : *blocks)
            if (block.Index == door.blockIndex)
            {
                found = &block;
                break;
            }
    if (!found || found->Type != KMBlock::BlockTypes::Rmb)
        throw std::runtime_error(fmt::format("Could not load RMB block index {0}", door.blockIndex));
    const auto& records = found->RmbBlock.SubRecords;
    // The range tests come first, so the record is only read once its index is known to be valid.
    if (door.recordIndex < 0 || door.recordIndex >= static_cast<int32_t>(records.size()) ||
        records[static_cast<size_t>(door.recordIndex)].Interior.Block3dObjectRecords.empty())
        throw std::runtime_error(fmt::format("No interior 3D models found for record index {0}", door.recordIndex));
    // Copied into members, because the pointers used here refer to data held by the local result.
    blockData = *found;
    recordData = records[static_cast<size_t>(door.recordIndex)];
}

// Gives an empty building for a record index outside the list instead of failing.
KMLocation::BuildingData KorvanmereInterior::BuildingData() const
{
    const auto& list = blockData.RmbBlock.FldHeader.BuildingDataList;
    if (entryDoor.recordIndex < 0 || entryDoor.recordIndex >= static_cast<int32_t>(list.size()))
        return {};
    return list[static_cast<size_t>(entryDoor.recordIndex)];
}

// The doors on the outside, on the owner passed to the layout. Those on the inside are put on this
// component's own object by LayoutModels.
KorvanmereStaticDoors* KorvanmereInterior::ExteriorDoors() const
{
    return doorOwner ? doorOwner->sceneObject().GetComponent<KorvanmereStaticDoors>() : nullptr;
}

// Sends each model record one of three ways: to an imported replacement, to an object of its own,
// or into the combiner. Doors are gathered from the model data on the way, whichever route is
// taken.
void KorvanmereInterior::LayoutModels(const DiscoveredBuilding& buildingData, bool isAutomapRun)
{
    KorvanmereCore* core = KorvanmereCore::Instance();
    MeshReader& reader = core->MeshReader();
    SceneObject* models = SceneObject::Create("Models", &transform());
    combiner->NewCombiner();
    std::vector<StaticDoor> doors;
    for (const KMBlock::RmbBlock3dObjectRecord& obj : recordData.Interior.Block3dObjectRecords)
    {
        if (IsBadInteriorModel(entryDoor, obj.ModelIdNum))
            continue;
        ModelData modelData;
        if (!reader.GetModelData(obj.ModelIdNum, modelData))
        {
            KorvanmereCore::LogMessage(fmt::format(
                "KorvanmereInterior: model {0} of the interior is not in the model archive; skipped.", obj.ModelIdNum));
            continue;
        }
        const bool isProp = obj.ObjectType == propModelType;
        Vector3 position = ScenePosition(obj.XPos, obj.YPos, obj.ZPos);
        if (isProp)
        {
            // A prop stands on its recorded height.
            float lowest = 0.0f;
            // A model without vertices keeps a lowest point of 0; starting from the largest float
            // in that case would throw the prop far down.
            if (!modelData.Vertices.empty())
            {
                lowest = std::numeric_limits<float>::max();
                for (const Vector3& v : modelData.Vertices)
                    lowest = std::min(lowest, v.y);
            }
            // Replaces the height from ScenePosition and takes YPos without turning its sign. If
            // the scaled height is 2 and the lowest vertex lies at -0.5, the origin goes to 2.5
            // and the bottom rests at 2.
            position.y = obj.YPos * Scale - lowest;
        }
        // These need an object of their own, since components or an activation are tied to them; a
        // merged model has no object to carry any.
        const bool separate = isProp || obj.ModelIdNum == ladderModelId ||
                              SceneBuildingServices::HasCustomActivation(obj.ModelIdNum);
        const Quaternion rotation = ClassicRotation(obj.XRotation, obj.YRotation, obj.ZRotation);
        const Vector3 scale = RMBLayout::GetModelScaleVector(obj);
        const Matrix4x4 matrix = Matrix4x4::TRS(position, rotation, scale);
        // Done before the model is imported or merged, so a door works the same for each route.
        // The matrix carries the door from model space to its place in the interior.
        if (!modelData.Doors.empty())
        {
            const std::vector<StaticDoor> modelDoors =
                SceneObjectHelper::GetStaticDoors(modelData, entryDoor.blockIndex, entryDoor.recordIndex, matrix);
            doors.insert(doors.end(), modelDoors.begin(), modelDoors.end());
        }

        // A replacement is tried first and receives the whole matrix. Only if there is none is the
        // classic model used.
        SceneObject* object = SceneBuildingServices::ImportModel(obj.ModelIdNum, &models->transform(), matrix);
        if (!object)
        {
            if (!core->Option_CombineRMB || separate)
            {
                object = SceneObjectHelper::CreateKorvanmereMeshSceneObject(obj.ModelIdNum, &models->transform(),
                                                                            core->Option_SetStaticFlags);
                PlaceByMatrix(object->transform(), position, rotation, scale);
                SetInteriorClimate(*object, climateBase);
            }
            else
            {
                // The object stays null on this route, so the per-object steps below are skipped.
                // The automap mark and the climate are given to the combined object instead.
                combiner->Add(modelData, matrix);
            }
        }
        if (!object)
            continue;
        if (isAutomapRun)
            object->AddComponent<AutomapModel>();
        if (isProp && obj.ModelIdNum == ladderModelId)
        {
            // The ladder's mesh collider, where there is one, is switched to a convex shape.
            if (auto* collider = object->GetComponent<MeshCollider>())
                collider->SetConvex(true);
            object->AddComponent<KorvanmereLadder>();
        }
        // Only props can become containers or bookshelves.
        if (isProp && buildingData.buildingType != BuildingTypes::AllValid)
            AddFurnitureAction(*object, obj, buildingData);
    }

    // When no model was merged, no empty object is made. Apply has to run before the combined mesh
    // is requested from the combiner.
    if (core->Option_CombineRMB && combiner->VertexCount() > 0)
    {
        combiner->Apply();
        SceneObject* combined = SceneObjectHelper::CreateCombinedMeshSceneObject(
            *combiner, "CombinedModels", &models->transform(), core->Option_SetStaticFlags);
        if (combined)
        {
            if (isAutomapRun)
                combined->AddComponent<AutomapModel>();
            SetInteriorClimate(*combined, climateBase);
        }
    }
    // An existing component is reused and its list replaced as a whole, so doors of an earlier
    // layout do not remain. The door searches further down read this component.
    auto* staticDoors = sceneObject().GetComponent<KorvanmereStaticDoors>();
    if (!staticDoors)
        staticDoors = sceneObject().AddComponent<KorvanmereStaticDoors>();
    staticDoors->Doors = std::move(doors);
}

// Packs the key from bit 30 up, x into bits 21 to 29, y into 11 to 19 and z into 1 to 9. Key 1 at
// (2, 3, 4) gives 1073741824 + 4194304 + 6144 + 8 = 1077942280. The masks also bring negative
// coordinates into range, -1 becoming 511, and the key is made unsigned at 32 bits so that a
// negative one does not spread its sign upward.
uint64_t KorvanmereInterior::FurnitureLoadID(int32_t buildingKey, int32_t x, int32_t y, int32_t z)
{
    uint64_t id = (static_cast<uint64_t>(static_cast<uint32_t>(buildingKey)) << 30) |
                  (static_cast<uint64_t>(x & 0x1FF) << 21) | (static_cast<uint64_t>(y & 0x1FF) << 11) |
                  (static_cast<uint64_t>(z & 0x1FF) << 1);
    // Two pieces at the same place (modulo 512 units) would share a save
    // record: the later one takes the next free id.
    while (!usedLoadIDs.insert(id).second)
        ++id;
    return id;
}

// Decides by model group and building type whether a piece becomes a shop shelf, a bookshelf, a
// house container or plain furniture.
void KorvanmereInterior::AddFurnitureAction(SceneObject& object, const KMBlock::RmbBlock3dObjectRecord& obj,
                                            const DiscoveredBuilding& buildingData)
{
    // Signed, so that a model ID below the offset gives a negative group, which matches neither
    // table.
    const auto group = static_cast<int32_t>(obj.ModelIdNum) - containerObjectGroupOffset;
    const BuildingTypes type = buildingData.buildingType;
    const int32_t key = buildingData.buildingKey;
    // Shared by the two branches that make house containers. The load ID is set before Attach, so
    // the object already has it when the save service sees the object.
    const auto houseContainer = [&] {
        auto* loot = object.AddComponent<KorvanmereLoot>();
        loot->ContainerType = KorvanmereLoot::LootContainerTypes::HouseContainers;
        loot->ContainerImage = KorvanmereLoot::InventoryContainerImages::Shelves;
        // Keeps the last two digits of the model ID: 41817 gives 17.
        loot->TextureRecord = static_cast<int32_t>(obj.ModelIdNum % 100);
        loot->SetLoadID(FurnitureLoadID(key, obj.XPos, obj.YPos, obj.ZPos));
        SaveComponentServices::Attach(object);
    };
    // The building decides what a shelf is. In one that is no shop, library, guild hall or temple
    // and is not an owned house, it stays plain furniture; it does not go on to the container test
    // below, even when its group is in both tables.
    if (Contains(shopShelvesObjectGroupIndices, group))
    {
        if (RMBLayout::IsShop(type))
        {
            auto* loot = object.AddComponent<KorvanmereLoot>();
            loot->ContainerType = KorvanmereLoot::LootContainerTypes::ShopShelves;
            loot->ContainerImage = KorvanmereLoot::InventoryContainerImages::Shelves;
            loot->SetLoadID(FurnitureLoadID(key, obj.XPos, obj.YPos, obj.ZPos));
            SaveComponentServices::Attach(object);
        }
        else if (type == BuildingTypes::Library || type == BuildingTypes::GuildHall || type == BuildingTypes::Temple)
        {
            object.AddComponent<KorvanmereBookshelf>();
        }
        else if (DungeonServices::HouseOwned(key))
        {
            houseContainer();
        }
    }
    else if ((obj.ModelIdNum >= 41800 && obj.ModelIdNum <= 41899) || Contains(houseContainerObjectGroupIndices, group))
    {
        // No ownership is asked for here: these pieces are containers in any building type that
        // gets this far.
        houseContainer();
    }
}

// Places the interior's flats. Depending on the archive, a sprite may also receive a light or be
// remembered as an editor marker, and some markers bring a treasure container.
void KorvanmereInterior::LayoutFlats(const DiscoveredBuilding& buildingData)
{
    SceneObject* flats = SceneObject::Create("Interior Flats", &transform());
    // The markers of an earlier layout would otherwise still be found by the searches.
    markers.clear();
    const bool ambientLit = KorvanmereCore::Settings().AmbientLitInteriors();
    for (const KMBlock::RmbBlockFlatObjectRecord& obj : recordData.Interior.BlockFlatObjectRecords)
    {
        const Vector3 position = ScenePosition(obj.XPos, obj.YPos, obj.ZPos);
        // An imported flat takes the place of the sprite and of all that follows, so it gets no
        // light here and is not recorded as a marker.
        if (SceneBuildingServices::ImportFlat(obj.TextureArchive, obj.TextureRecord, position, &flats->transform(),
                                              false))
            continue;
        SceneObject* sprite = SceneObjectHelper::CreateKorvanmereBillboardSceneObject(obj.TextureArchive, obj.TextureRecord, &flats->transform());
        sprite->transform().SetPosition(position);
        StandOnBase(*sprite);
        // The light hangs under the sprite after it has been raised, so the offsets in AddLight
        // count from the raised position.
        if (obj.TextureArchive == SceneObjectHelper::LightFlatArchive && !ambientLit)
            AddLight(obj, &sprite->transform());
        if (obj.TextureArchive != SceneObjectHelper::EditorFlatArchive)
            continue;
        // The record number is the marker type. The sprite is kept rather than a position, so a
        // search reads where it stands at that time, which includes the raise by half its height.
        markers.push_back({static_cast<InteriorMarkerTypes>(obj.TextureRecord), sprite});
        const bool treasureHere = buildingData.buildingType == BuildingTypes::Tavern ||
                                  buildingData.factionID == thievesGuildFactionId ||
                                  buildingData.factionID == silentBrotherhoodFactionId;
        if (obj.TextureRecord != treasureMarker || !treasureHere)
            continue;
        // The container stands at the recorded position, not the raised one. Its ID comes from the
        // same building key and place scheme as the furniture, so the two kinds cannot clash
        // within this interior.
        KorvanmereLoot* loot = SceneObjectHelper::CreateLootContainer(
            KorvanmereLoot::LootContainerTypes::RandomTreasure, KorvanmereLoot::InventoryContainerImages::Chest,
            position, &flats->transform(), randomTreasureArchive, 0,
            FurnitureLoadID(buildingData.buildingKey, obj.XPos, obj.YPos, obj.ZPos), nullptr, true);
        SceneObject* container = &loot->sceneObject();
        const KMRegion::LocationTypes locationType = StreamedWorld::CurrentLocationType();
        if (!DungeonServices::GenerateInteriorLoot)
            KorvanmereCore::LogMessage("KorvanmereInterior: no loot tables; the treasure container stays empty.");
        else if (!DungeonServices::GenerateInteriorLoot(*container, locationType))
            KorvanmereCore::LogMessage(fmt::format("KorvanmereInterior: Location type {0} is out of range or unknown.",
                                                   static_cast<int32_t>(locationType)));
    }
}

// Creates all recorded people first and then decides for each one whether they are present. Absent
// ones are deactivated, not left out, so UpdateNpcPresence can show them later.
void KorvanmereInterior::LayoutPeople(const DiscoveredBuilding& buildingData)
{
    SceneObject* people = SceneObject::Create(peopleFlats, &transform());
    const BuildingTypes type = buildingData.buildingType;
    const int32_t t = static_cast<int32_t>(type);
    const bool member = DungeonServices::GuildMember(buildingData.factionID);
    for (const KMBlock::RmbBlockPeopleRecord& obj : recordData.Interior.BlockPeopleRecords)
    {
        const Vector3 position = ScenePosition(obj.XPos, obj.YPos, obj.ZPos);
        SceneObject* person =
            SceneBuildingServices::ImportFlat(obj.TextureArchive, obj.TextureRecord, position, &people->transform(), false);
        if (person)
        {
            if (auto* sprite = person->GetComponent<Billboard>())
                sprite->SetRMBPeopleData(obj);
        }
        else
        {
            person = SceneObjectHelper::CreateKorvanmereBillboardSceneObject(obj.TextureArchive, obj.TextureRecord, &people->transform());
            // The billboard may already have received a collider for a custom activation; the test
            // avoids a second one.
            if (!person->GetComponent<Collider>())
                person->AddComponent<BoxCollider>()->SetIsTrigger(true);
            person->transform().SetPosition(position);
            StandOnBase(*person);
            if (auto* sprite = person->GetComponent<Billboard>())
                sprite->SetRMBPeopleData(obj);
        }
        // Runs for every person, including those hidden just below.
        if (DungeonServices::SetupInteriorNPC)
            DungeonServices::SetupInteriorNPC(*person, obj, entryDoor.buildingKey);

        const bool shop = RMBLayout::IsShop(type);
        // In a closed shop all are hidden. Otherwise a person is present if the type number is
        // above 16, the shop or building is open, or a guild hall grants access. Even then an
        // owned house stays empty, and a House2 with a faction shows its people to members only;
        // with faction 0 that last limit does not apply.
        if (shop && !DungeonServices::PlayerInsideOpenShop())
        {
            person->SetActive(false);
        }
        else if ((t > 16 || shop || DungeonServices::BuildingOpen(type) ||
                  (type == BuildingTypes::GuildHall && DungeonServices::HallAccess(buildingData.factionID))) &&
                 !DungeonServices::HouseOwned(buildingData.buildingKey) &&
                 (type != BuildingTypes::House2 || buildingData.factionID == 0 || member))
        {
            if (DungeonServices::SetupIndividualStaticNPC)
                DungeonServices::SetupIndividualStaticNPC(*person, obj.FactionID);
        }
        else
        {
            person->SetActive(false);
        }
    }
}

// Places the doors that can be opened, either as imported models or from the interior door
// template.
void KorvanmereInterior::LayoutActionDoors()
{
    KorvanmereCore* core = KorvanmereCore::Instance();
    SceneObject* doorsParent = SceneObject::Create("Action Doors", &transform());
    for (const KMBlock::RmbBlockDoorRecord& obj : recordData.Interior.BlockDoorRecords)
    {
        // Yields model IDs 9000 to 9004; an index of 7 gives 9002.
        const uint32_t modelID = 9000 + obj.DoorModelIndex % 5;
        // Imported at identity, because rotation and position are set below for imported and
        // template doors alike.
        SceneObject* door = SceneBuildingServices::ImportModel(modelID, &doorsParent->transform(), Matrix4x4::identity());
        if (!door)
        {
            door = SceneObjectHelper::InstantiateTemplate(core->Option_InteriorDoorTemplate, {},
                                                          &doorsParent->transform(), Vector3::zero());
            if (!door)
            {
                KorvanmereCore::LogMessage(
                    fmt::format("KorvanmereInterior: no interior door template; door {0} is left out.", modelID));
                continue;
            }
            // The template is generic, and the model for this ID is put on it here.
            RDBLayout::FillDoorTemplate(*door, modelID, &doorsParent->transform());
            SetInteriorClimate(*door, climateBase);
        }
        // Only the turn about the vertical axis is used, and it is added to whatever rotation the
        // door already has.
        door->transform().Rotate(Vector3(0.0f, -obj.YRotation / BlocksFile::RotationDivisor, 0.0f));
        door->transform().SetPosition(ScenePosition(obj.XPos, obj.YPos, obj.ZPos));
        // The ID is the sum of the block's and the door record's position, 5000 and 120 giving
        // 5120, so it is the same at each layout of this record. A door without the component is
        // logged and still stands.
        if (auto* actionDoor = door->GetComponent<KorvanmereActionDoor>())
            actionDoor->SetLoadID(static_cast<uint64_t>(blockData.Position) + static_cast<uint64_t>(obj.Position));
        else
            KorvanmereCore::LogMessage(fmt::format(
                "Failed to get KorvanmereActionDoor on {0}. Add a KorvanmereActionDoor to the interior door template.",
                modelID));
    }
}

// Only positions are kept; no objects are made for them.
void KorvanmereInterior::LayoutSpawnPoints()
{
    spawnPoints.clear();
    for (const KMBlock::RmbBlockSection3Record& obj : recordData.Interior.BlockSection3Records)
        spawnPoints.push_back(ScenePosition(obj.XPos, obj.YPos, obj.ZPos));
}

bool KorvanmereInterior::GetRandomSpawnPoint(Vector3& localPositionOut) const
{
    localPositionOut = Vector3::zero();
    if (spawnPoints.empty())
        return false;
    // The size is passed as the upper end, so this relies on Range leaving that end out.
    localPositionOut = spawnPoints[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(spawnPoints.size())))];
    return true;
}

// Hangs a light from the template under a sprite and tunes it by the flat's record. Returns null
// when no template is set or it cannot be instantiated.
SceneObject* KorvanmereInterior::AddLight(const KMBlock::RmbBlockFlatObjectRecord& obj, Transform* parent)
{
    KorvanmereCore* core = KorvanmereCore::Instance();
    if (core->Option_InteriorLightTemplate.empty())
        return nullptr;
    SceneObject* go = SceneObjectHelper::InstantiateTemplate(core->Option_InteriorLightTemplate, {}, parent,
                                                             parent->position());
    if (!go)
        return nullptr;
    go->transform().SetLocalPosition(Vector3::zero());
    Light* light = go->GetComponent<Light>();
    // Sprite height in scene units, used by the records whose offset grows with the sprite.
    const float h = core->MeshReader().GetScaledBillboardSize(obj.TextureArchive, obj.TextureRecord).y * Scale;
    float offset = 0.0f;
    // A value left unset keeps what the template has; record 8, for instance, changes the colour
    // alone.
    std::optional<float> range, intensity;
    std::optional<Color> color;
    // Some records scale the template's own range: with a template range of 15, record 2 gets 15 /
    // 3 = 5. Without a Light the 0 has no effect, as nothing is applied below.
    const float templateRange = light ? light->range() : 0.0f;
    switch (obj.TextureRecord)
    {
    case 0: offset = -0.1f; range = 20.0f; intensity = 1.1f; color = Color(0.95f, 0.91f, 0.63f, 1.0f); break;
    case 2: offset = 0.1f; range = templateRange / 3.0f; intensity = 0.6f; color = Color(1.0f, 0.99f, 0.82f, 1.0f); break;
    case 3: offset = 0.1f; range = templateRange / 3.0f; break;
    case 4: range = templateRange / 3.0f; break;
    case 5: offset = 0.15f; range = 7.5f; intensity = 0.33f; color = Color(1.0f, 0.89f, 0.61f, 1.0f); break;
    case 6: offset = 0.6f; range = 15.0f; intensity = 0.75f; color = Color(1.0f, 0.93f, 0.62f, 1.0f); break;
    case 8: color = Color(0.68f, 1.0f, 0.94f, 1.0f); break;
    case 9: offset = 0.4f; range = 15.0f; intensity = 0.65f; color = Color(1.0f, 0.92f, 0.6f, 1.0f); break;
    case 11: offset = -0.4f; range = 5.0f; intensity = 0.5f; break;
    case 13: offset = -0.35f; range = templateRange * 1.2f; intensity = 1.1f; color = Color(0.93f, 0.84f, 0.49f, 1.0f); break;
    // The sprite is centred on its position, so half the height puts the light at its top edge.
    case 14: case 15: offset = h * 0.5f; break;
    case 17: offset = 0.2f; intensity = 0.8f; color = Color(1.0f, 0.97f, 0.87f, 1.0f); break;
    case 20: offset = 0.6f; range = 12.0f; intensity = 0.75f; color = Color(1.0f, 0.92f, 0.72f, 1.0f); break;
    // For a sprite 1.2 high the light sits 1.2 / 2.4 = 0.5 above the centre.
    case 21: offset = h / 2.4f; range = templateRange / 3.0f; intensity = 0.5f; color = Color(1.0f, 0.95f, 0.67f, 1.0f); break;
    case 22: offset = -0.5f; intensity = 1.5f; color = Color(1.0f, 0.95f, 0.78f, 1.0f); break;
    case 24: offset = -1.85f; intensity = 1.4f; color = Color(1.0f, 0.98f, 0.64f, 1.0f); break;
    case 25: offset = -1.0f; intensity = 1.4f; color = Color(1.0f, 0.98f, 0.64f, 1.0f); break;
    case 26: intensity = 1.4f; color = Color(1.0f, 0.98f, 0.64f, 1.0f); break;
    case 27: offset = -0.02f; intensity = 1.4f; color = Color(1.0f, 0.98f, 0.64f, 1.0f); break;
    default: break;
    }
    go->transform().SetLocalPosition(Vector3(0.0f, offset, 0.0f));
    if (light)
    {
        if (range)
            light->SetRange(*range);
        if (intensity)
            light->SetIntensity(*intensity);
        if (color)
            light->SetColor(*color);
    }
    return go;
}

// Position and normal are zero on failure, so callers must go by the result and not by the values.
bool KorvanmereInterior::FindClosestInteriorDoor(const Vector3& position, Vector3& positionOut,
                                                 Vector3& normalOut) const
{
    positionOut = normalOut = Vector3::zero();
    const auto* doors = sceneObject().GetComponent<KorvanmereStaticDoors>();
    if (!doors)
        return false;
    int32_t index = -1;
    if (!doors->FindClosestDoorToPlayer(position, -1, positionOut, index))
        return false;
    normalOut = doors->GetDoorNormal(index);
    return true;
}

bool KorvanmereInterior::FindLowestOuterInteriorDoor(Vector3& positionOut, Vector3& normalOut) const
{
    positionOut = normalOut = Vector3::zero();
    const auto* doors = sceneObject().GetComponent<KorvanmereStaticDoors>();
    if (!doors)
        return false;
    int32_t index = -1;
    if (!doors->FindLowestOutermostDoor(-1, positionOut, index))
        return false;
    // The search can succeed without giving an index; the normal then stays zero.
    if (index >= 0)
        normalOut = doors->GetDoorNormal(index);
    return true;
}

// Appends to the list and reports whether it holds anything, so the caller has to pass in an empty
// one. Markers whose sprite is gone are skipped.
bool KorvanmereInterior::MarkerPositions(InteriorMarkerTypes type, std::vector<Vector3>& out) const
{
    for (const InteriorEditorMarker& marker : markers)
        if (marker.type == type && marker.sceneObject)
            out.push_back(marker.sceneObject->transform().position());
    return !out.empty();
}

bool KorvanmereInterior::FindClosestMarker(Vector3& positionOut, InteriorMarkerTypes type,
                                           const Vector3& position) const
{
    positionOut = Vector3::zero();
    std::vector<Vector3> candidates;
    if (!MarkerPositions(type, candidates))
        return false;
    float best = std::numeric_limits<float>::max();
    // The strict comparison keeps the earlier of two markers at equal distance.
    for (const Vector3& candidate : candidates)
        if (const float d = Vector3::Distance(candidate, position); d < best)
        {
            best = d;
            positionOut = candidate;
        }
    return true;
}

// Accepts Rest markers as well as Enter markers and takes whichever is nearer, with no preference
// for either type.
bool KorvanmereInterior::FindClosestEnterMarker(const Vector3& position, Vector3& positionOut) const
{
    positionOut = Vector3::zero();
    bool found = false;
    float best = std::numeric_limits<float>::max();
    for (const InteriorEditorMarker& marker : markers)
    {
        if ((marker.type != InteriorMarkerTypes::Enter && marker.type != InteriorMarkerTypes::Rest) ||
            !marker.sceneObject)
            continue;
        const Vector3 candidate = marker.sceneObject->transform().position();
        if (const float d = Vector3::Distance(candidate, position); d < best)
        {
            best = d;
            positionOut = candidate;
            found = true;
        }
    }
    return found;
}

// Without random the first match wins. With it each match is taken on an even chance, and if none
// is, the last one stands: three markers come up with chances of 1/2, 1/4 and 1/4.
bool KorvanmereInterior::FindMarker(Vector3& positionOut, InteriorMarkerTypes type, bool random) const
{
    positionOut = Vector3::zero();
    // A marker standing at the origin is still a marker: what counts is
    // whether one was met, not where the last one stood.
    bool found = false;
    for (const InteriorEditorMarker& marker : markers)
    {
        if (marker.type != type || !marker.sceneObject)
            continue;
        positionOut = marker.sceneObject->transform().position();
        found = true;
        if (!random || Random::Range(0, 2) == 0)
            return true;
    }
    return found;
}

// In layout order; an empty list means that there is no such marker.
std::vector<Vector3> KorvanmereInterior::FindMarkers(InteriorMarkerTypes type) const
{
    std::vector<Vector3> positions;
    MarkerPositions(type, positions);
    return positions;
}

// Brings back people whom LayoutPeople hid because the building was closed when it was laid out.
// It only shows people and hides none.
void KorvanmereInterior::UpdateNpcPresence()
{
    const BuildingTypes type = DungeonServices::BuildingType();
    const bool shop = RMBLayout::IsShop(type);
    const bool closedShop = shop && !DungeonServices::PlayerInsideOpenShop();
    // Types above 16 are left out because LayoutPeople does not make their people depend on
    // opening hours.
    const bool otherBuilding = !shop && type != BuildingTypes::HouseForSale && static_cast<int32_t>(type) <= 16;
    if (!closedShop && !otherBuilding)
        return;
    if (!DungeonServices::BuildingOpen(type))
        return;
    // The group of people is found by the name that LayoutPeople gave it, so both must go on using
    // peopleFlats.
    for (Transform* child : transform().children())
        if (child->sceneObject().name() == peopleFlats)
            for (Transform* person : child->children())
                person->sceneObject().SetActive(true);
    Log::Message("Updated npcs to be present.");
}

} // namespace km
