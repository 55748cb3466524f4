#pragma once

#include "classic_data/blocks/KMBlock.h"
#include "classic_data/tables/MobileTypes.h"
#include "classic_data/world/KMRegion.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "scene/doors/StaticDoor.h"
#include "scene/dungeons/DungeonTextureTables.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace km {

class KorvanmereAction;
class ModelCombiner;
class SceneObject;
class Transform;
struct ModelData;

// Lays out one dungeon block (".RDB") as a scene object tree: its models
// (merged where allowed, or standalone), exit doors, action doors, the
// actions that make levers, platforms and traps move and their chains,
// lights, flats with their sounds and markers, treasure, enemies and the
// water plane of a flooded block. Block contents are built with the block
// root at the origin. Main thread only.
class RDBLayout
{
public:
    // The texture archives whose flats are people (townsfolk, guards and
    // the like), in this order.
    static constexpr std::array<int32_t, 13> NPCFlatArchives = {334, 346, 357, 175, 176, 177, 178,
                                                                179, 180, 181, 182, 183, 184};

    // True when flats of the archive show a person.
    static constexpr bool IsNPCFlat(int32_t archive)
    {
        return std::find(NPCFlatArchives.begin(), NPCFlatArchives.end(), archive) != NPCFlatArchives.end();
    }

    static constexpr float RDBSide = 51.2f;
    static constexpr uint32_t exitDoorModelID = 70300;
    static constexpr uint32_t redBrickDoorModelID = 72100;
    static constexpr uint32_t minTapestryID = 42500;
    static constexpr uint32_t maxTapestryID = 42571;
    static constexpr float torchMaxDistance = 5.0f;
    static constexpr float torchVolume = 0.7f;
    // Lock values of action doors by the starting-lock nibble.
    static constexpr std::array<int32_t, 16> StartingLockTable = {0,  2,  4,  6,  8,  10, 12,  14,
                                                                  16, 18, 20, 25, 30, 50, 128, 255};

    // One action-bearing object of a block and the record keys of its
    // neighbours in the chain (negative: none).
    struct ActionLink
    {
        SceneObject* sceneObject = nullptr;
        int32_t nextKey = -1;
        int32_t prevKey = -1;
    };
    // Record key (the object's Position) to its link; one per block build.
    using ActionLinkDictionary = std::unordered_map<int32_t, ActionLink>;
    using TextureTable = DungeonTextureTables::TextureTable;

    // --- the block root ---
    // "KorvanmereBlock [name]" with its models, exit doors and merged mesh;
    // nullptr for an empty or non-".RDB" name, an unknown block or an
    // unready content root. The block read comes back through blockOut.
    static SceneObject* CreateBaseSceneObject(const std::string& blockName, ActionLinkDictionary* links,
                                              const TextureTable* textureTable, bool allowExitDoors,
                                              std::string_view cloneFrom, bool serialize,
                                              KMBlock* blockOut = nullptr, bool isAutomapRun = false);
    static SceneObject* CreateBaseSceneObject(const KMBlock& block, ActionLinkDictionary* links,
                                              const TextureTable* textureTable, bool allowExitDoors,
                                              std::string_view cloneFrom, bool serialize, bool isAutomapRun);

    static void AddModels(const KMBlock& block, ActionLinkDictionary* links, const TextureTable& textureTable,
                          bool allowExitDoors, std::vector<StaticDoor>& exitDoorsOut, bool serialize,
                          ModelCombiner* combiner, Transform* modelsParent, Transform* actionModelsParent,
                          bool isAutomapRun);
    // T × Rz × Rx × Ry of the object's scene position and converted angles.
    static Matrix4x4 GetModelMatrix(const KMBlock::RdbObject& obj);
    static SceneObject* AddStandaloneModel(uint32_t modelID, const Matrix4x4& matrix, Transform* parent,
                                           bool isAutomapRun, bool overrideStatic, bool ignoreCollider,
                                           bool convexCollider);
    static bool IsActionDoor(const KMBlock& block, const KMBlock::RdbObject& obj, int32_t modelReference);
    static bool HasAction(const KMBlock::RdbObject& obj) { return obj.Resources.ModelResource.ActionResource.Flags != 0; }
    // The lock value of an action door's starting-lock field.
    static int32_t StartingLockValue(uint32_t triggerFlagStartingLock);
    // The load identity of a saved object of the block (0 when not saved).
    static uint64_t LoadID(const KMBlock& block, const KMBlock::RdbObject& obj, bool serialize);

    // --- doors and actions ---
    static void AddActionDoors(SceneObject& root, ActionLinkDictionary* links, const KMBlock& block,
                               const TextureTable* textureTable, bool serialize);
    static SceneObject* AddActionDoor(uint32_t modelID, const KMBlock::RdbObject& obj, Transform* parent,
                                      uint64_t loadID);
    // Fills a copy of a door template with the model (not static, without a
    // collider of its own) and fits the template's box to the mesh.
    static void FillDoorTemplate(SceneObject& door, uint32_t modelID, Transform* parent);
    static void AddActionModelHelper(SceneObject& object, ActionLinkDictionary* links, const KMBlock::RdbObject& obj,
                                     const KMBlock& block, bool serialize);
    static void AddAction(SceneObject& object, const std::string& description, int32_t soundIndex, float duration,
                          float magnitude, int32_t rawAxis, KMBlock::RdbTriggerFlags triggerFlag,
                          KMBlock::RdbActionFlags actionFlag, uint64_t loadID);
    static void GetRotationActionVector(KorvanmereAction& action, KMBlock::RdbActionAxes axis);
    static void GetTranslationActionVector(KorvanmereAction& action, KMBlock::RdbActionAxes axis);
    static void AddActionAudioSource(SceneObject& object, uint32_t soundID);
    // Points every linked action at the objects under its next and previous keys.
    static void LinkActionNodes(const ActionLinkDictionary& links);

    // --- lights and flats ---
    static void AddLights(SceneObject& root, const KMBlock& block);
    static SceneObject* AddLight(const KMBlock::RdbObject& obj, Transform* parent);
    static void AddFlats(SceneObject& root, ActionLinkDictionary& links, const KMBlock& block,
                         std::vector<KMBlock::RdbObject>& editorObjectsOut, std::vector<SceneObject*>& startMarkersOut,
                         std::vector<SceneObject*>& enterMarkersOut, KMRegion::DungeonTypes dungeonType);
    static SceneObject* AddFlat(const KMBlock::RdbObject& obj, Transform* parent, int32_t archive = -1,
                                int32_t record = -1);
    static bool IsTorchFlat(int32_t archive, int32_t record);
    static void AddTorchAudioSource(SceneObject& object);
    static void AssignFixedTreasure(SceneObject& flat, const KMBlock::RdbObject& obj, const KMBlock& block,
                                    KMRegion::DungeonTypes dungeonType, bool serialize);
    static SceneObject* AddRandomTreasure(const KMBlock::RdbObject& obj, Transform* parent, const KMBlock& block,
                                          KMRegion::DungeonTypes dungeonType, bool serialize, int32_t archive,
                                          int32_t record, bool adjustPosition);
    static void AddActionFlatHelper(SceneObject& flat, ActionLinkDictionary& links, const KMBlock& block,
                                    const KMBlock::RdbObject& obj, bool serialize);

    // --- enemies and water ---
    static void AddFixedEnemies(SceneObject& root, const std::vector<KMBlock::RdbObject>& editorObjects,
                                const KMBlock& block, const std::vector<SceneObject*>& startMarkers, bool serialize);
    static void AddFixedRDBEnemy(const KMBlock::RdbObject& obj, Transform* parent, const KMBlock& block,
                                 const std::vector<SceneObject*>& startMarkers, bool serialize);
    static void AddRandomEnemies(SceneObject& root, const std::vector<KMBlock::RdbObject>& editorObjects,
                                 KMRegion::DungeonTypes dungeonType, float monsterPower, const KMBlock& block,
                                 const std::vector<SceneObject*>& startMarkers, int32_t monsterVariance, int32_t seed,
                                 bool serialize);
    static MobileTypes ChooseRandomEnemyType(const std::array<MobileTypes, 20>& encounterTable);
    static void AddRandomRDBEnemyClassic(const KMBlock::RdbObject& obj, KMRegion::DungeonTypes dungeonType,
                                         Transform* parent, const KMBlock& block,
                                         const std::vector<SceneObject*>& startMarkers, bool serialize,
                                         const std::vector<MobileTypes>& waterTypes,
                                         const std::vector<MobileTypes>& nonWaterTypes);
    static void AddRandomRDBEnemy(const KMBlock::RdbObject& obj, KMRegion::DungeonTypes dungeonType,
                                  float monsterPower, int32_t monsterVariance, Transform* parent,
                                  const KMBlock& block, const std::vector<SceneObject*>& startMarkers,
                                  bool serialize);
    static SceneObject* AddEnemy(const KMBlock::RdbObject& obj, MobileTypes type, Transform* parent, uint64_t loadID,
                                 uint8_t classicSpawnDistanceType, bool useGenderFlag, int32_t waterLevel);
    // The water level of the block: that of its first start marker, 10000 without one.
    static int32_t BlockWaterLevel(const std::vector<SceneObject*>& startMarkers);
    static void AddWater(SceneObject& root, const Vector3& position, int16_t blockWaterLevel);
};

} // namespace km
