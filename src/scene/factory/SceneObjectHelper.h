#pragma once

#include "classic_data/blocks/KMBlock.h"
#include "classic_data/world/KMLocation.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "scene/doors/StaticDoor.h"
#include "scene/factory/MobileEnemy.h"
#include "scene/loot/KorvanmereLoot.h"
#include "scene/loot/KorvanmereLootDataTables.h"
#include "scene/QuestServices.h"
#include "scene/mobiles/ActorServices.h"
#include "scene/readers/CachedMaterial.h"
#include "scene/readers/ClimateSwaps.h"
#include "scene/readers/ModelData.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace km {

class CharacterController;
class KorvanmereBillboardBatch;
class KorvanmereCore;
class KorvanmereDungeon;
class KorvanmereMarker;
class KorvanmereMesh;
class Material;
class ModelCombiner;
class SceneObject;
class TextureAtlasBuilder;
class Transform;

// The factory through which every subsystem turns classic data into scene
// objects: model objects with their KorvanmereMesh, merged-model objects,
// sprites and sprite batches, town blocks and location roots, the door
// records of a model, template copies and objects standing on the ground,
// and the names all these objects bear. Main thread only; objects are built
// at once and belong to their parent.
class SceneObjectHelper
{
public:
    static constexpr const char* TagStaticGeometry = "StaticGeometry";
    // Texture archives with rules of their own in the layouts.
    static constexpr int32_t EditorFlatArchive = 199;
    static constexpr int32_t AnimalFlatArchive = 201;
    static constexpr int32_t LightFlatArchive = 210;
    // Maximum distance of an animal's sounds.
    static constexpr float AnimalSoundMaxDistance = 19.2f;

    // --- names ---
    // "KorvanmereMesh [ID={0}]".
    static std::string GetGoModelName(uint32_t modelID);
    // "KorvanmereBillboard [TEXTURE.{0:000}, Index={1}]".
    static std::string GetGoFlatName(int32_t textureArchive, int32_t textureRecord);
    // "KorvanmereLocation [Region={0}, Name={1}]".
    static std::string GetLocationName(const std::string& regionName, const std::string& locationName);
    // "KorvanmereBlock [{0}]".
    static std::string GetBlockName(const std::string& blockName);

    // Whether the object bears the static geometry tag (false for none).
    static bool IsStaticGeometry(const SceneObject* object);

    // --- models ---
    // A model object named after the model (the given object when there is
    // one), with its KorvanmereMesh, mesh and materials, a mesh collider
    // when the content root adds them (unless ignored; convex on request)
    // and the static geometry tag with makeStatic. An unknown model leaves
    // the named object without mesh or materials (logged).
    static SceneObject* CreateKorvanmereMeshSceneObject(uint32_t modelID, Transform* parent, bool makeStatic = false,
                                                        SceneObject* useExistingObject = nullptr,
                                                        bool ignoreCollider = false, bool convexCollider = false);
    // Swaps the model of a model object (mesh, materials, collider, name);
    // its default texture keys stay.
    static void ChangeKorvanmereMeshSceneObject(KorvanmereMesh& korvanmereMesh, uint32_t modelID);
    // The object of a sealed combiner's merged mesh.
    static SceneObject* CreateCombinedMeshSceneObject(const ModelCombiner& combiner, const std::string& name,
                                                      Transform* parent, bool makeStatic = false);
    // One AnimatedMaterial on the object for every material of several frames.
    static void AssignAnimatedMaterialComponent(std::span<const CachedMaterial> cachedMaterials,
                                                SceneObject& object);
    static std::vector<std::shared_ptr<Material>> GetMaterialArray(std::span<const CachedMaterial> cachedMaterials);

    // The door records of a model placed by the building matrix, in the
    // model's door order (empty for a model without doors).
    static std::vector<StaticDoor> GetStaticDoors(const ModelData& modelData, int32_t blockIndex,
                                                  int32_t recordIndex, const Matrix4x4& buildingMatrix);

    // --- sprites ---
    // A sprite object named after the texture record, with its
    // KorvanmereBillboard showing frame 0; clickable (a trigger box) when a
    // custom activation is registered for its name.
    static SceneObject* CreateKorvanmereBillboardSceneObject(int32_t archive, int32_t record, Transform* parent);
    // An empty object under the parent (at its origin) with a sprite batch
    // of the archive's atlas, or of a custom material.
    static KorvanmereBillboardBatch* CreateBillboardBatchSceneObject(int32_t archive, Transform* parent);
    static KorvanmereBillboardBatch* CreateBillboardBatchSceneObject(const std::shared_ptr<Material>& material,
                                                                     Transform* parent);

    // --- standing on the ground ---
    // A ray from 0.2 above the object straight down over the distance
    // (corporeal layers); on a hit the object stands 0.52 × its height
    // above the hit point, else it stays.
    static void AlignBillboardToGround(SceneObject& object, const Vector2& size, float distance = 2.0f);
    static void AlignControllerToGround(CharacterController* controller, float distance = 3.0f);

    // --- templates ---
    // A copy of the named template (engine Templates), renamed when a name
    // is given, under the parent at the world position; nullptr for an
    // empty or unknown template name.
    static SceneObject* InstantiateTemplate(std::string_view templateName, const std::string& name,
                                            Transform* parent, const Vector3& position);

    // --- sounds ---
    // The now-and-then sound of an animal sprite (archive 201) by its
    // record: horses (0, 1) neigh; the others stay silent.
    static void AddAnimalAudioSource(SceneObject& object, int32_t record);

    // --- town blocks and locations ---
    // A town block laid out at the origin: models, doors and buildings,
    // "Flats" and "Lights" with the block's lamps, nature, loose and
    // building flats, and "Ground" with addGroundPlane. With batching on,
    // the nature, lights and animals batches the caller does not supply are
    // made under "Flats" and applied here; supplied ones are left for the
    // caller to apply. nullptr for a bad name, an unknown block or an
    // unready content root. The caller parents the root and moves it to
    // (layoutX × 102.4, 0, layoutY × 102.4).
    static SceneObject* CreateRMBBlockSceneObject(const std::string& blockName, int32_t layoutX, int32_t layoutY,
                                                  int32_t mapId, int32_t locationIndex, bool addGroundPlane = true,
                                                  std::string_view cloneFrom = {},
                                                  KorvanmereBillboardBatch* natureBillboardBatch = nullptr,
                                                  KorvanmereBillboardBatch* lightsBillboardBatch = nullptr,
                                                  KorvanmereBillboardBatch* animalsBillboardBatch = nullptr,
                                                  TextureAtlasBuilder* miscBillboardAtlas = nullptr,
                                                  KorvanmereBillboardBatch* miscBillboardBatch = nullptr,
                                                  ClimateNatureSets climateNature = ClimateNatureSets::TemperateWoodland,
                                                  ClimateSeason climateSeason = ClimateSeason::Summer);
    static SceneObject* CreateRMBBlockSceneObject(const KMBlock& blockData, int32_t layoutX, int32_t layoutY,
                                                  int32_t mapId, int32_t locationIndex, bool addGroundPlane = true,
                                                  std::string_view cloneFrom = {},
                                                  KorvanmereBillboardBatch* natureBillboardBatch = nullptr,
                                                  KorvanmereBillboardBatch* lightsBillboardBatch = nullptr,
                                                  KorvanmereBillboardBatch* animalsBillboardBatch = nullptr,
                                                  TextureAtlasBuilder* miscBillboardAtlas = nullptr,
                                                  KorvanmereBillboardBatch* miscBillboardBatch = nullptr,
                                                  ClimateNatureSets climateNature = ClimateNatureSets::TemperateWoodland,
                                                  ClimateSeason climateSeason = ClimateSeason::Summer);
    // "KorvanmereLocation [Region={0}, Name={1}]" under the parent with its
    // KorvanmereLocation set to the "Region/Location" and laid out; nullptr
    // when there is no such location or the content root is not ready.
    static SceneObject* CreateKorvanmereLocationSceneObject(Transform* parent, const std::string& multiName);

    // --- dungeons ---
    // A dungeon block laid out at the origin: models, doors, actions and
    // their chains, lights, flats and markers and, with importEnemies, its
    // enemies; nullptr for a bad name, an unknown block or an unready
    // content root. The caller parents the root and moves it to its cell.
    static SceneObject* CreateRDBBlockSceneObject(const std::string& blockName, const std::array<int32_t, 6>& textureTable,
                                                  bool allowExitDoors, KMRegion::DungeonTypes dungeonType,
                                                  float monsterPower, int32_t monsterVariance, int32_t seed,
                                                  std::string_view cloneFrom, bool importEnemies);
    // "KorvanmereDungeon [Region={0}, Name={1}]" under the parent with its
    // KorvanmereDungeon set to the "Region/Location"; nullptr when there is
    // no such location or it has no dungeon.
    static SceneObject* CreateKorvanmereDungeonSceneObject(const std::string& multiName, Transform* parent,
                                                           bool importEnemies);
    // The same object for a location, with its component not yet set
    // (nullptr, logged, for a location without a dungeon).
    static KorvanmereDungeon* CreateKorvanmereDungeonSceneObject(const KMLocation& location, Transform* parent,
                                                                       SceneObject*& objectOut);

    // --- locations ---
    // The location of a "Region/Location" text; false (and an empty record)
    // for any other form or a location that does not exist.
    static bool FindMultiNameLocation(const std::string& multiName, KMLocation& locationOut);

    // --- rotations ---
    // The rotation of a placement matrix (rotation and translation, no scale
    // expected). The identity gives (0, 0, 0, 1).
    static Quaternion QuaternionFromMatrix(const Matrix4x4& m);
    // The translation, rotation and (lossy) scale of a placement matrix:
    // each axis's length is its scale, the rotation what is left of the
    // axes once they are unit.
    static void DecomposeMatrix(const Matrix4x4& m, Vector3& translation, Quaternion& rotation, Vector3& scale);

    // --- loot containers, enemies and foes (SceneObjectHelperMobiles.cpp) ---
    // A copy of the loot-container template named after its type, showing
    // the sprite (or a mod's replacement), raised by half the sprite's
    // height with adjustPosition. Throws std::runtime_error, leaving
    // nothing behind, when the template lacks its loot or sprite.
    static KorvanmereLoot* CreateLootContainer(KorvanmereLoot::LootContainerTypes containerType,
                                               KorvanmereLoot::InventoryContainerImages containerImage,
                                               const Vector3& position, Transform* parent, int32_t textureArchive,
                                               int32_t textureRecord, uint64_t loadID,
                                               const EnemyEntityInfo* enemyEntity = nullptr,
                                               bool adjustPosition = true);
    // A pile the player dropped on the ground below; an icon record of -1
    // draws one of the random-treasure icons. Throws std::runtime_error
    // when the player lacks its enter/exit component or motor.
    static KorvanmereLoot* CreateDroppedLootContainer(SceneObject& player, uint64_t loadID,
                                                      int32_t iconArchive = KorvanmereLootDataTables::randomTreasureArchive,
                                                      int32_t iconRecord = -1);
    // The lootable corpse of a slain enemy. Throws std::runtime_error when
    // the player lacks its enter/exit component or the enemy its motor.
    static KorvanmereLoot* CreateLootableCorpseMarker(SceneObject& player, SceneObject& enemy,
                                                      const EnemyEntityInfo& enemyEntity, int32_t corpseTexture,
                                                      uint64_t loadID);
    // Removes random treasure and dropped loot: a custom drop is destroyed,
    // another is switched off; other kinds stay.
    static void RemoveLootContainer(KorvanmereLoot& loot);
    // An enemy from the enemy template, set up by its creature set-up.
    // Throws std::runtime_error when the template lacks KorvanmereEnemy.
    static SceneObject* CreateEnemy(const std::string& name, MobileTypes mobileType, const Vector3& localPosition,
                                    MobileEnemy::MobileGender gender, Transform* parent,
                                    MobileReactions reaction = MobileReactions::Hostile);
    // One to eight enemies at the world position, switched off, each with
    // a new load id (and the quest's resource with foeResource).
    static std::vector<SceneObject*> CreateFoeSceneObjects(const Vector3& position, MobileTypes foeType,
                                                           int32_t spawnCount,
                                                           MobileReactions reaction = MobileReactions::Hostile,
                                                           IQuestResourceLink* foeResource = nullptr,
                                                           bool alliedToPlayer = false);
    // An object at the player's position with a foe spawner of these settings.
    static SceneObject* CreateFoeSpawner(bool lineOfSightCheck, MobileTypes foeType, int32_t spawnCount,
                                         float minDistance, float maxDistance, Transform* parent = nullptr,
                                         bool alliedToPlayer = false);
    // Where spawned things go: the interior or dungeon the player is in,
    // outside the current location object when the player is within its
    // rectangle, else the streaming target.
    static Transform* GetBestParent();
    static Transform* GetSpawnParentTransform();

    // --- quest resources (SceneObjectHelperQuests.cpp) ---
    // The people, foes and items of every quest linked to the site, at the
    // place's selected marker and its quest spawn markers. A link whose
    // quest or place is missing is logged and skipped.
    static void AddQuestResourceObjects(SiteTypes siteType, Transform* parent, int32_t buildingKey = 0,
                                        bool enableNPCs = true, bool enableFoes = true, bool enableItems = true);
    static void AddMarkerResourceObjects(SiteTypes siteType, Transform* parent, bool enableNPCs, bool enableFoes,
                                         bool enableItems, IQuest& quest,
                                         const std::vector<const IPlacedQuestResource*>& placed, const QuestMarker& marker);
    static bool IsAlreadyInjected(const std::vector<const IPlacedQuestResource*>& placed, const IPlacedQuestResource& resource);
    static void AddQuestNPC(SiteTypes siteType, IQuest& quest, const QuestMarker& marker, IPlacedQuestResource& person,
                            Transform* parent);
    static void AddQuestFoe(SiteTypes siteType, IQuest& quest, const QuestMarker& marker, IPlacedQuestResource& foe,
                            Transform* parent);
    static void AddQuestItem(SiteTypes siteType, IQuest& quest, const QuestMarker& marker, IPlacedQuestResource& item,
                             Transform* parent);
    // The one active marker of the id; null when none or several.
    static KorvanmereMarker* GetKorvanmereMarker(uint64_t markerID);

    // --- enemies ---
    // Every enemy record by id, built on first use and kept for the run.
    static const std::unordered_map<int32_t, MobileEnemy>& EnemyDict();
    // Forgets the enemy records (used between tests).
    static void ResetStatics();

    // A terrain tile object under `parent` at local position zero: the
    // engine terrain, its collider and the tile component (defined by the
    // world library, with the tile).
    static SceneObject* CreateKorvanmereTerrainSceneObject(Transform* parent);
};

} // namespace km
