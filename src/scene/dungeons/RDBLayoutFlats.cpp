// The dungeon block's lights, flats and editor markers, treasure, fixed and
// random enemies, and the water plane of a flooded block.
#include "scene/dungeons/RDBLayout.h"
#include "scene/dungeons/RDBLayoutSupport.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "core/game/GameManager.h"
#include "utility/KMRandom.h"
#include "engine/Random.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "scene/Billboard.h"
#include "scene/StreamedWorld.h"
#include "scene/dungeons/DungeonServices.h"
#include "scene/factory/KorvanmereMarker.h"
#include "scene/loot/KorvanmereLoot.h"
#include "scene/loot/KorvanmereLootDataTables.h"
#include "scene/mobiles/ActorServices.h"
#include "scene/mobiles/KorvanmereEnemy.h"
#include "scene/mobiles/MobileUnit.h"
#include "scene/mobiles/MobileTypeName.h"
#include "scene/factory/SceneBuildingServices.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/readers/MeshReader.h"
#include "sound/KorvanmereAudioSource.h"
#include "sound/SoundClips.h"

#include <fmt/format.h>

#include <algorithm>

namespace km {

namespace {

using rdb::IsDefinedActionFlag;
using rdb::IsDefinedTriggerFlag;
using rdb::RootReady;
using rdb::ScenePosition;

// Turns raw block lengths, such as light radii and water levels, into scene units.
constexpr float Scale = MeshReader::GlobalScale;
constexpr int32_t EditorArchive = SceneObjectHelper::EditorFlatArchive;
// Used in two ways: AddFlats recognises fixed treasure flats by it, and AddRandomTreasure takes it
// for containers that bring no archive of their own.
constexpr int32_t FixedTreasureArchive = KorvanmereLootDataTables::randomTreasureArchive;
// Stands for a dry block. BlockWaterLevel returns it and both AddEnemy and AddWater compare
// against it, so it must keep fitting the int16_t that AddWater takes.
constexpr int32_t noWater = 10000;
// Editor flat records.
constexpr int32_t enterMarker = 8, startMarker = 10, questMarkerA = 11, questMarkerB = 18;
constexpr int32_t randomMonsterMarker = 15, fixedMonsterMarker = 16, randomTreasureMarker = 19;
// Index of the encounter table for foes under water, and also the upper bound of the dungeon types
// that have a table of their own: types of 19 and above are refused.
constexpr int32_t underWaterTable = 19;

// The foes that AddEnemy will not place in a dry block or well above the water.
bool IsWaterCreature(MobileTypes type)
{
    return type == MobileTypes::Razorfin || type == MobileTypes::Murkling || type == MobileTypes::Lamia;
}

// Raw Y grows downwards, so a larger YPos lies deeper: with the water at 100, an object at 150 is
// under water and one at 50 is not. The 10000 of a dry block makes this false for any object at
// 10000 or less.
bool UnderWater(const KMBlock::RdbObject& obj, int32_t waterLevel) { return obj.YPos > waterLevel; }

void LogUnknownDungeonType(KMRegion::DungeonTypes dungeonType)
{
    KorvanmereCore::LogMessage(fmt::format("RDBLayout: Dungeon type {0} is out of range or unknown.",
                                           static_cast<int32_t>(dungeonType)));
}

// The index into the 256-entry lists of a random-monster marker: its
// Flags, or a draw from 1 to 6 when 0. Larger values wrap (logged).
int32_t MarkerListIndex(const KMBlock::RdbObject& obj)
{
    int32_t index = obj.Resources.FlatResource.Flags;
    if (index == 0)
        return Random::Range(1, 7);
    if (index >= 256)
    {
        KorvanmereCore::LogMessage(fmt::format(
            "RDBLayout: random monster marker {0} has Flags {1}, past the 256 enemy types; using {2}.",
            obj.Position, index, index % 256));
        // Keeps the index inside the 256-entry lists that the caller reads unchecked: 300 becomes
        // 44, and 256 becomes 0.
        index %= 256;
    }
    return index;
}

} // namespace

void RDBLayout::AddLights(SceneObject& root, const KMBlock& block)
{
    if (!RootReady())
        return;
    KorvanmereCore* core = KorvanmereCore::Instance();
    // Leaves before the "Lights" parent is made, so a block without a light template gets no empty
    // group.
    if (!core->Option_ImportLightTemplates || core->Option_DungeonLightTemplate.empty())
        return;
    SceneObject* lights = SceneObject::Create("Lights", &root.transform());
    for (const KMBlock::RdbObjectRoot& objectRoot : block.RdbBlock.ObjectRootList)
        for (const KMBlock::RdbObject& obj : objectRoot.RdbObjects)
            if (obj.Type == KMBlock::RdbResourceTypes::Light)
                AddLight(obj, &lights->transform());
}

SceneObject* RDBLayout::AddLight(const KMBlock::RdbObject& obj, Transform* parent)
{
    SceneObject* light = SceneObjectHelper::InstantiateTemplate(KorvanmereCore::Instance()->Option_DungeonLightTemplate,
                                                                {}, parent, ScenePosition(obj));
    if (!light)
        return nullptr;
    // The stored radius is scaled to scene units and then tripled, so a radius of 100 gives a
    // range of 300 * Scale. A template without a Light component is still placed, with its range
    // untouched.
    if (auto* component = light->GetComponent<Light>())
        component->SetRange(obj.Resources.LightResource.Radius * Scale * 3.0f);
    return light;
}

// Builds the scene object of one flat record. An archive or record of -1 means the value stored in
// the record; an override changes the picture and the archive tests below, while the Billboard
// still gets the record's data as stored.
SceneObject* RDBLayout::AddFlat(const KMBlock::RdbObject& obj, Transform* parent, int32_t archive, int32_t record)
{
    const auto& flat = obj.Resources.FlatResource;
    if (archive == -1)
        archive = flat.TextureArchive;
    if (record == -1)
        record = flat.TextureRecord;
    const Vector3 position = ScenePosition(obj);
    // An imported replacement takes precedence. It is given the position in the call, so only the
    // billboard made as a fallback has to be moved afterwards.
    SceneObject* object = SceneBuildingServices::ImportFlat(archive, record, position, parent, true);
    if (!object)
    {
        object = SceneObjectHelper::CreateKorvanmereBillboardSceneObject(archive, record, parent);
        object->transform().SetPosition(position);
    }
    // An imported flat may come without a Billboard, hence the test. BlockWaterLevel later reads
    // the water level from the Billboard of the first start marker.
    if (auto* sprite = object->GetComponent<Billboard>())
        sprite->SetRDBResourceData(flat);
    // The services are optional hooks and are tested before the call. This one is for the archives
    // of people only; the static NPC hook below runs whatever the archive is.
    if (IsNPCFlat(archive) && DungeonServices::SetupDungeonNPC)
        DungeonServices::SetupDungeonNPC(*object, obj);
    if (DungeonServices::SetupIndividualStaticNPC)
        DungeonServices::SetupIndividualStaticNPC(*object, flat.FactionOrMobileId);
    // Hides the monster markers themselves. Their foes are still placed, because the enemy passes
    // work from the copied records and not from these objects.
    if (archive == EditorArchive && (record == randomMonsterMarker || record == fixedMonsterMarker))
        object->SetActive(false);
    if (IsTorchFlat(archive, record))
        AddTorchAudioSource(*object);
    return object;
}

bool RDBLayout::IsTorchFlat(int32_t archive, int32_t record)
{
    return archive == SceneObjectHelper::LightFlatArchive &&
           (record == 0 || record == 1 || record == 6 || (record >= 16 && record <= 20));
}

void RDBLayout::AddTorchAudioSource(SceneObject& object)
{
    // Components already on the object are reused, so an imported torch that brings its own source
    // does not end up with two.
    AudioSource* source = object.GetComponent<AudioSource>();
    if (!source)
        source = object.AddComponent<AudioSource>();
    source->SetDopplerLevel(0.0f);
    source->SetRolloffMode(AudioRolloffMode::Linear);
    source->SetMaxDistance(torchMaxDistance);
    source->SetVolume(torchVolume);
    auto* sounds = object.GetComponent<KorvanmereAudioSource>();
    if (!sounds)
        sounds = object.AddComponent<KorvanmereAudioSource>();
    sounds->SetSound(SoundClips::Burning, AudioPresets::LoopIfPlayerNear, 1.0f);
}

// Must run before the enemy passes: it fills the editor records that they search for monster
// markers and the start markers that give the block's water level. It also enters editor flats and
// flats with an action in links, for LinkActionNodes to join up later.
void RDBLayout::AddFlats(SceneObject& root, ActionLinkDictionary& links, const KMBlock& block,
                         std::vector<KMBlock::RdbObject>& editorObjectsOut, std::vector<SceneObject*>& startMarkersOut,
                         std::vector<SceneObject*>& enterMarkersOut, KMRegion::DungeonTypes dungeonType)
{
    // Emptied before the readiness test, so a caller that reuses its lists never sees markers of
    // an earlier block, even when nothing is built.
    editorObjectsOut.clear();
    startMarkersOut.clear();
    enterMarkersOut.clear();
    if (!RootReady())
        return;
    KorvanmereCore* core = KorvanmereCore::Instance();
    SceneObject* flats = SceneObject::Create("Flats", &root.transform());
    for (const KMBlock::RdbObjectRoot& objectRoot : block.RdbBlock.ObjectRootList)
        for (const KMBlock::RdbObject& obj : objectRoot.RdbObjects)
        {
            if (obj.Type != KMBlock::RdbResourceTypes::Flat)
                continue;
            const auto& flat = obj.Resources.FlatResource;
            SceneObject* object = AddFlat(obj, &flats->transform());
            if (flat.TextureArchive == SceneObjectHelper::AnimalFlatArchive)
            {
                SceneObjectHelper::AddAnimalAudioSource(*object, flat.TextureRecord);
            }
            else
            {
                if (flat.TextureArchive == EditorArchive)
                {
                    // Stores a copy of the record, so the list does not depend on the block
                    // staying alive.
                    editorObjectsOut.push_back(obj);
                    if (flat.TextureRecord == enterMarker)
                        enterMarkersOut.push_back(object);
                    else if (flat.TextureRecord == startMarker)
                        startMarkersOut.push_back(object);
                    else if (flat.TextureRecord == questMarkerA || flat.TextureRecord == questMarkerB)
                        object->AddComponent<KorvanmereMarker>()->MarkerID = LoadID(block, obj, true);
                    // Editor flats are linked even without an action, so a chain can pass through
                    // them. try_emplace keeps the first entry for a Position, which makes the
                    // later attempt in AddActionFlatHelper harmless for the same flat.
                    links.try_emplace(obj.Position, ActionLink{object, flat.NextObjectOffset, -1});
                }
                if (flat.TextureArchive == FixedTreasureArchive)
                {
                    // The flat stays as the parent but is not drawn, since the loot container
                    // shows the same archive and record at the same place and the two pictures
                    // would overlap.
                    if (auto* renderer = object->GetComponent<MeshRenderer>())
                        renderer->SetEnabled(false);
                    AssignFixedTreasure(*object, obj, block, dungeonType, true);
                }
                else if (flat.TextureArchive == EditorArchive && flat.TextureRecord == randomTreasureMarker &&
                         core->Option_ImportRandomTreasure && !core->Option_LootContainerTemplate.empty())
                {
                    // Archive 0 asks for a random icon, and the last argument asks for the
                    // container to be set on the ground. The marker flat becomes its parent.
                    AddRandomTreasure(obj, &object->transform(), block, dungeonType, true, 0, 0, true);
                }
            }
            // Stands outside the branches above, so animal flats and markers with an action get
            // one too.
            if (flat.Action != 0)
                AddActionFlatHelper(*object, links, block, obj, true);
        }
}

void RDBLayout::AssignFixedTreasure(SceneObject& flat, const KMBlock::RdbObject& obj, const KMBlock& block,
                                    KMRegion::DungeonTypes dungeonType, bool serialize)
{
    AddRandomTreasure(obj, &flat.transform(), block, dungeonType, serialize, obj.Resources.FlatResource.TextureArchive,
                      obj.Resources.FlatResource.TextureRecord, false);
}

// Shared by fixed and random treasure. Fixed treasure brings its own archive and record and stays
// exactly where the block puts it; a random marker passes archive 0 and adjustPosition true.
SceneObject* RDBLayout::AddRandomTreasure(const KMBlock::RdbObject& obj, Transform* parent, const KMBlock& block,
                                          KMRegion::DungeonTypes dungeonType, bool serialize, int32_t archive,
                                          int32_t record, bool adjustPosition)
{
    const uint64_t loadID = LoadID(block, obj, serialize);
    const auto& icons = KorvanmereLootDataTables::randomTreasureIconIndices;
    // Drawn even when the archive is given, so every container takes one number here from the
    // generator. Moving the draw into the branch below would shift the later draws. The upper end
    // of Range is exclusive, so the size itself is a valid bound.
    const int32_t icon = Random::Range(0, static_cast<int32_t>(icons.size()));
    if (archive == 0)
    {
        archive = FixedTreasureArchive;
        record = icons[static_cast<size_t>(icon)];
    }
    Vector3 position = ScenePosition(obj);
    // A first lowering, before the sprite's own size is used further down to align the container
    // to the ground.
    if (adjustPosition)
        position.y -= 0.5f;

    KorvanmereLoot* loot = SceneObjectHelper::CreateLootContainer(
        KorvanmereLoot::LootContainerTypes::RandomTreasure, KorvanmereLoot::InventoryContainerImages::Chest, position,
        parent, archive, record, loadID, nullptr, adjustPosition);
    SceneObject* container = &loot->sceneObject();
    if (adjustPosition)
        if (auto* sprite = container->GetComponent<Billboard>())
            SceneObjectHelper::AlignBillboardToGround(*container, sprite->Summary().Size, 4.0f);

    // Neither failure removes the container: without the hook it stays empty, and a false result
    // is only logged as an unknown dungeon type.
    if (!DungeonServices::GenerateDungeonLoot)
        KorvanmereCore::LogMessage("RDBLayout: no loot tables; the treasure container stays empty.");
    else if (!DungeonServices::GenerateDungeonLoot(*container, dungeonType))
        LogUnknownDungeonType(dungeonType);
    return container;
}

void RDBLayout::AddActionFlatHelper(SceneObject& flat, ActionLinkDictionary& links, const KMBlock& block,
                                    const KMBlock::RdbObject& obj, bool serialize)
{
    const auto& resource = obj.Resources.FlatResource;
    // Values outside the enum become None instead of being cast to a flag that no code knows. The
    // trigger below is treated the same way.
    const auto actionFlag = IsDefinedActionFlag(resource.Action) ? static_cast<KMBlock::RdbActionFlags>(resource.Action)
                                                                 : KMBlock::RdbActionFlags::None;
    const auto triggerFlag = IsDefinedTriggerFlag(resource.Flags) ? static_cast<KMBlock::RdbTriggerFlags>(resource.Flags)
                                                                  : KMBlock::RdbTriggerFlags::None;
    // Does nothing for an editor flat that AddFlats has linked already. The previous key starts at
    // -1 because the record names only its successor.
    links.try_emplace(obj.Position, ActionLink{&flat, resource.NextObjectOffset, -1});
    // Magnitude is passed twice, as the magnitude and as the raw axis, and the duration of a
    // flat's action is always 0.
    AddAction(flat, "FLT", resource.SoundIndex, 0.0f, resource.Magnitude, resource.Magnitude, triggerFlag, actionFlag,
              LoadID(block, obj, serialize));
}

int32_t RDBLayout::BlockWaterLevel(const std::vector<SceneObject*>& startMarkers)
{
    if (startMarkers.empty() || !startMarkers.front())
        return noWater;
    // The level comes from the first start marker alone. If that marker has no Billboard, the
    // block counts as dry, as it does with no marker at all.
    if (const auto* sprite = startMarkers.front()->GetComponent<Billboard>())
        return sprite->Summary().WaterLevel;
    return noWater;
}

// Needs the lists that AddFlats filled. The "Fixed Enemies" group is created as soon as there is
// any editor flat, so it can stay empty.
void RDBLayout::AddFixedEnemies(SceneObject& root, const std::vector<KMBlock::RdbObject>& editorObjects,
                                const KMBlock& block, const std::vector<SceneObject*>& startMarkers, bool serialize)
{
    KorvanmereCore* core = KorvanmereCore::Instance();
    if (!RootReady() || !core->Option_ImportEnemyTemplates || core->Option_EnemyTemplate.empty() ||
        editorObjects.empty())
        return;
    SceneObject* enemies = SceneObject::Create("Fixed Enemies", &root.transform());
    for (const KMBlock::RdbObject& obj : editorObjects)
        if (obj.Resources.FlatResource.TextureRecord == fixedMonsterMarker)
            AddFixedRDBEnemy(obj, &enemies->transform(), block, startMarkers, serialize);
}

void RDBLayout::AddFixedRDBEnemy(const KMBlock::RdbObject& obj, Transform* parent, const KMBlock& block,
                                 const std::vector<SceneObject*>& startMarkers, bool serialize)
{
    const auto& flat = obj.Resources.FlatResource;
    // Without custom data only the low byte names the foe, and 99 there means no foe: an id of
    // 0x0163 has the low byte 0x63, which is 99, and is skipped, while 0x0105 gives type 5. Custom
    // data uses the full id, so 99 is not special there.
    const uint8_t lowByte = static_cast<uint8_t>(flat.FactionOrMobileId & 0xFF);
    if (!flat.IsCustomData && lowByte == 99)
        return;
    const auto type = static_cast<MobileTypes>(flat.IsCustomData ? flat.FactionOrMobileId : lowByte);
    // The record's SoundIndex is passed on as the classic spawn distance type. Gender flags are
    // honoured for fixed foes only.
    AddEnemy(obj, type, parent, LoadID(block, obj, serialize), flat.SoundIndex, true, BlockWaterLevel(startMarkers));
}

// Fills the random-monster markers in one of two ways, chosen by a setting: a draw per marker
// around monsterPower, or the classic way, where each marker indexes lists drawn beforehand.
// monsterPower and monsterVariance matter only to the first.
void RDBLayout::AddRandomEnemies(SceneObject& root, const std::vector<KMBlock::RdbObject>& editorObjects,
                                 KMRegion::DungeonTypes dungeonType, float monsterPower, const KMBlock& block,
                                 const std::vector<SceneObject*>& startMarkers, int32_t monsterVariance, int32_t seed,
                                 bool serialize)
{
    KorvanmereCore* core = KorvanmereCore::Instance();
    if (!RootReady() || !core->Option_ImportEnemyTemplates || core->Option_EnemyTemplate.empty() ||
        editorObjects.empty())
        return;
    SceneObject* enemies = SceneObject::Create("Random Enemies", &root.transform());
    // Without encounter tables there is nothing to draw from.
    if (!DungeonServices::HasEncounterTables())
        return;

    // The seeded draws leave the engine generator as they found it.
    const RandomState saved = Random::State();
    // Drives the draws for the alternate selection, and in the classic way only the index of
    // markers whose Flags are 0. The classic lists come from KMRandom instead.
    Random::InitState(seed);
    if (KorvanmereCore::Settings().AlternateRandomEnemySelection())
    {
        for (const KMBlock::RdbObject& obj : editorObjects)
            if (obj.Resources.FlatResource.TextureRecord == randomMonsterMarker)
                AddRandomRDBEnemy(obj, dungeonType, monsterPower, monsterVariance, &enemies->transform(), block,
                                  startMarkers, serialize);
    }
    else
    {
        const KMLocation location = StreamedWorld::CurrentLocation();
        // Seeding by location makes the lists repeat from block to block of one dungeon, as long
        // as the dungeon type and level stay the same. Markers with equal non-zero Flags then draw
        // the same type, if they are on the same side of the water.
        KMRandom::srand(static_cast<int32_t>(location.Dungeon.RecordElement.Header.LocationId));
        std::vector<MobileTypes> nonWater;
        std::vector<MobileTypes> water;
        const auto own = DungeonServices::Encounters(static_cast<int32_t>(dungeonType));
        const auto underWater = DungeonServices::Encounters(underWaterTable);
        // If a table is missing or the type is 19 or more, both lists stay empty, and
        // AddRandomRDBEnemyClassic logs this for each marker and places nothing.
        if (own && underWater && static_cast<int32_t>(dungeonType) < underWaterTable)
        {
            nonWater.reserve(256);
            water.reserve(256);
            // The order is part of the result: both loops draw from the same KMRandom sequence, so
            // filling the water list first would change the foes in both.
            for (int32_t i = 0; i < 256; ++i)
                nonWater.push_back(ChooseRandomEnemyType(*own));
            for (int32_t i = 0; i < 256; ++i)
                water.push_back(ChooseRandomEnemyType(*underWater));
        }
        for (const KMBlock::RdbObject& obj : editorObjects)
            if (obj.Resources.FlatResource.TextureRecord == randomMonsterMarker)
                AddRandomRDBEnemyClassic(obj, dungeonType, &enemies->transform(), block, startMarkers, serialize,
                                         water, nonWater);
    }
    // Every path after InitState has to come through here; a return in between would leave the
    // engine generator on the block's seed.
    Random::SetState(saved);
    // One line a block names the foes its random-monster markers drew.
    std::string foes;
    for (Transform* child : enemies->transform().children())
        foes += (foes.empty() ? "" : ", ") + child->sceneObject().name();
    if (!foes.empty())
        KorvanmereCore::LogMessage(fmt::format("RDBLayout: {0}: random foes {1}", block.Name, foes));
}

// Picks a slot of the 20-entry table around the level. At level 10, a roll of 50 gives slots 7 to
// 13 and a roll of 90 gives 0 to 11; at level 4, a roll of 97 gives 0 to 6. Each call makes two
// KMRandom draws whichever branch is taken, which keeps the sequence in step.
MobileTypes RDBLayout::ChooseRandomEnemyType(const std::array<MobileTypes, 20>& encounterTable)
{
    const int32_t level = DungeonServices::Level();
    const int32_t r = KMRandom::random_range_inclusive(1, 100);
    int32_t low = 0;
    int32_t high = 0;
    if (r >= 96 && level <= 5)
    {
        low = 0;
        high = level + 2;
    }
    else if (r <= 80)
    {
        low = level - 3;
        high = level + 3;
    }
    else
    {
        low = 0;
        high = level + 1;
    }
    // A window that runs off either end is replaced by a fixed one of six slots, not just cut.
    // Level 1 with a roll of 50 gives -2 to 4 and becomes 0 to 5; level 18 gives 15 to 21 and
    // becomes 14 to 19.
    if (low < 0)
    {
        low = 0;
        high = 5;
    }
    else if (high >= 20)
    {
        low = 14;
        high = 19;
    }
    return encounterTable[static_cast<size_t>(KMRandom::random_range_inclusive(low, high))];
}

void RDBLayout::AddRandomRDBEnemyClassic(const KMBlock::RdbObject& obj, KMRegion::DungeonTypes dungeonType,
                                         Transform* parent, const KMBlock& block,
                                         const std::vector<SceneObject*>& startMarkers, bool serialize,
                                         const std::vector<MobileTypes>& waterTypes,
                                         const std::vector<MobileTypes>& nonWaterTypes)
{
    if (nonWaterTypes.empty() || waterTypes.empty())
    {
        LogUnknownDungeonType(dungeonType);
        return;
    }
    const int32_t index = MarkerListIndex(obj);
    const int32_t waterLevel = BlockWaterLevel(startMarkers);
    // The marker's own height picks the list, and the same index is used in either one.
    const auto& list = UnderWater(obj, waterLevel) ? waterTypes : nonWaterTypes;
    AddEnemy(obj, list[static_cast<size_t>(index)], parent, LoadID(block, obj, serialize),
             obj.Resources.FlatResource.SoundIndex, false, waterLevel);
}

void RDBLayout::AddRandomRDBEnemy(const KMBlock::RdbObject& obj, KMRegion::DungeonTypes dungeonType,
                                  float monsterPower, int32_t monsterVariance, Transform* parent,
                                  const KMBlock& block, const std::vector<SceneObject*>& startMarkers,
                                  bool serialize)
{
    // Left silently, unlike the other types without a table, which are logged below.
    if (dungeonType == KMRegion::DungeonTypes::NoDungeon)
        return;
    const int32_t waterLevel = BlockWaterLevel(startMarkers);
    const bool underWater = UnderWater(obj, waterLevel);
    // The type is checked before the lookup even for markers under water, so a type of 19 or more
    // gets no foes at all.
    const auto table = static_cast<int32_t>(dungeonType) < underWaterTable
                           ? DungeonServices::Encounters(underWater ? underWaterTable : static_cast<int32_t>(dungeonType))
                           : std::nullopt;
    if (!table)
    {
        LogUnknownDungeonType(dungeonType);
        return;
    }
    const auto n = static_cast<int32_t>(table->size());
    // The centre of the draw: with 20 entries, a power of 0.5 and a variance of 4 give 10 and the
    // slots 6 to 14. A power of 1.0 gives 20, which the clamps below turn into 16 to 19.
    const auto b = static_cast<int32_t>(static_cast<float>(n) * monsterPower);
    // Both ends stay inside the table, so the range is never empty.
    const int32_t low = std::clamp(b - monsterVariance, 0, n - 1);
    const int32_t high = std::clamp(b + monsterVariance, low, n - 1);
    // Range leaves out its upper end, so high + 1 is needed for the last slot to be drawn.
    const MobileTypes type = (*table)[static_cast<size_t>(Random::Range(low, high + 1))];
    AddEnemy(obj, type, parent, LoadID(block, obj, serialize), obj.Resources.FlatResource.SoundIndex, false,
             waterLevel);
}

// Common end of the fixed and random passes. Returns nullptr when a water creature has no water to
// live in or the template cannot be instantiated.
SceneObject* RDBLayout::AddEnemy(const KMBlock::RdbObject& obj, MobileTypes type, Transform* parent, uint64_t loadID,
                                 uint8_t classicSpawnDistanceType, bool useGenderFlag, int32_t waterLevel)
{
    // Allows water creatures up to 20 raw units above the surface: with the water at 100, a YPos
    // of 80 is accepted and 79 is refused.
    if (IsWaterCreature(type) && (waterLevel == noWater || obj.YPos < waterLevel - 20))
        return nullptr;
    const auto& flat = obj.Resources.FlatResource;
    KMBlock::EnemyGenders gender = KMBlock::EnemyGenders::Unspecified;
    // Random markers pass useGenderFlag as false, because their Flags can hold a list index
    // instead. For fixed foes bit 2 is tested first, so Flags of 3 give Male.
    if (useGenderFlag && static_cast<int32_t>(type) >= 44)
    {
        if (flat.Flags & 2)
            gender = KMBlock::EnemyGenders::Male;
        else if (flat.Flags & 1)
            gender = KMBlock::EnemyGenders::Female;
    }
    const auto reaction = flat.Action == 99 ? KMBlock::EnemyReactionTypes::Passive : KMBlock::EnemyReactionTypes::Hostile;
    SceneObject* enemy = SceneObjectHelper::InstantiateTemplate(
        KorvanmereCore::Instance()->Option_EnemyTemplate, fmt::format("KorvanmereEnemy [{0}]", MobileTypeName(type)),
        parent, ScenePosition(obj));
    if (!enemy)
        return nullptr;
    if (IEnemySetup* setup = ActorServices::EnemySetup(*enemy))
    {
        const auto mobileGender = gender == KMBlock::EnemyGenders::Male     ? MobileEnemy::MobileGender::Male
                                  : gender == KMBlock::EnemyGenders::Female ? MobileEnemy::MobileGender::Female
                                                                            : MobileEnemy::MobileGender::Unspecified;
        const auto mobileReaction =
            reaction == KMBlock::EnemyReactionTypes::Passive ? MobileReactions::Passive : MobileReactions::Hostile;
        // Comes before the behaviour test below, so that the mobile is asked only after its type
        // has been applied.
        setup->ApplyEnemySettings(type, mobileReaction, mobileGender, classicSpawnDistanceType, false);
        const MobileUnit* unit = setup->GetMobileBillboardChild();
        // Flying foes keep the height of their marker; the others are set on the ground, including
        // those without a mobile child.
        if (!unit || unit->Enemy().Behaviour != MobileEnemy::MobileBehaviour::Flying)
            SceneObjectHelper::AlignControllerToGround(enemy->GetComponent<CharacterController>(), 3.0f);
    }
    if (auto* korvanmereEnemy = enemy->GetComponent<KorvanmereEnemy>())
        korvanmereEnemy->SetLoadID(loadID);
    // Raised last, so listeners get a foe that already has its settings, position and load ID.
    GameManager::OnEnemySpawn().Raise(enemy);
    return enemy;
}

void RDBLayout::AddWater(SceneObject& root, const Vector3& position, int16_t blockWaterLevel)
{
    KorvanmereCore* core = KorvanmereCore::Instance();
    if (blockWaterLevel == noWater || core->Option_DungeonWaterTemplate.empty())
        return;
    SceneObject* water = SceneObjectHelper::InstantiateTemplate(core->Option_DungeonWaterTemplate, "DungeonWater",
                                                                &root.transform(), position);
    if (!water)
        return;
    const Vector3 size = core->Option_DungeonWaterPlaneSize;
    const Vector3 offset = core->Option_DungeonWaterPlaneOffset;
    Transform& transform = water->transform();
    // Stretches the template's plane to cover exactly one block: a plane 10 units wide is scaled
    // by 5.12 to reach 51.2. The height is left alone.
    transform.SetLocalScale(Vector3(RDBSide / size.x, 1.0f, RDBSide / size.z));
    // The plane's offset grows with the same factor, so an offset of 5 on a plane of 10 becomes
    // 25.6. The level is negated because raw Y grows downwards while scene Y grows upwards.
    transform.SetLocalPosition(transform.localPosition() + Vector3(offset.x * RDBSide / size.x,
                                                                   -blockWaterLevel * Scale,
                                                                   offset.z * RDBSide / size.z));
}

} // namespace km
