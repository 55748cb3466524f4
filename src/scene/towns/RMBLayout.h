#pragma once

#include "classic_data/blocks/KMBlock.h"
#include "classic_data/world/KMLocation.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "scene/doors/StaticBuilding.h"
#include "scene/doors/StaticDoor.h"
#include "scene/readers/ClimateSwaps.h"
#include "scene/towns/BuildingSummary.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace km {

class KorvanmereBillboardBatch;
class ModelCombiner;
class SceneObject;
class TextureAtlasBuilder;
class Transform;

// Lays out one town block (".RMB") as scene content: its buildings and
// props as model objects or one merged mesh, their doors and buildings, its
// lamps, nature, loose and building flats, and its ground; and answers
// questions about the buildings of a block and of a whole town. Block
// contents occupy 0 to 102.4 on x and z of the block root. Main thread only.
class RMBLayout
{
public:
    // How many towns' building data the cache keeps.
    static constexpr int32_t maxLocationCacheSize = 12;
    // Models with objects of their own.
    static constexpr uint32_t CityGateOpenModelID = 446;
    static constexpr uint32_t CityGateClosedModelID = 447;
    static constexpr uint32_t BulletinBoardModelID = 41739;
    // The building that is always the guild hall of faction 414.
    static constexpr const char* GuildHallOtherName = "KRAVE01.HS2";
    static constexpr int32_t GuildHallFactionId = 414;

    // An entry of a town's building list while the blocks take their buildings.
    struct BuildingPoolItem
    {
        bool used = false;
        KMLocation::BuildingData buildingData;
    };

    // A town's blocks with their named buildings' data: shared by everyone
    // who asks and never changed.
    using LocationBlocks = std::shared_ptr<const std::vector<KMBlock>>;

    // --- block data ---
    // The block of a name ending in ".RMB" (any case) when the content root
    // is ready; false (and an empty block) otherwise.
    static bool GetBlockData(const std::string& blockName, KMBlock& blockOut);

    // --- the block root ---
    // "KorvanmereBlock [name]" at the origin (a copy of the template when
    // one is named, else a new object) with its models or merged models,
    // static doors and static buildings; nullptr when the block is not found
    // or the content root is not ready.
    static SceneObject* CreateBaseSceneObject(const std::string& blockName, int32_t layoutX, int32_t layoutY,
                                              std::string_view cloneFrom = {}, KMBlock* blockOut = nullptr);
    static SceneObject* CreateBaseSceneObject(const KMBlock& block, int32_t layoutX, int32_t layoutY,
                                              std::string_view cloneFrom = {});

    // The steps of the root. Doors come back with building key 0; buildings
    // with key 0 too (the root sets both).
    static void AddModels(const KMBlock& block, int32_t layoutX, int32_t layoutY, ModelCombiner* combiner,
                          Transform* parent, std::vector<StaticDoor>& doorsOut,
                          std::vector<StaticBuilding>& buildingsOut);
    static void AddProps(const KMBlock& block, ModelCombiner* combiner, Transform* parent,
                         std::vector<StaticDoor>& doorsOut);
    static void AddStaticDoors(std::vector<StaticDoor> doors, SceneObject& target);
    static void AddStaticBuildings(std::vector<StaticBuilding> buildings, SceneObject& target);
    // A model object of its own placed by the matrix (city gates and the
    // bulletin board get their components).
    static SceneObject* AddStandaloneModel(uint32_t modelID, const Matrix4x4& matrix, Transform* parent);

    // --- flats ---
    // Loose lamps (archive 210): into the lights batch or as sprites, each
    // with a copy of the city light template. Nothing when light templates
    // are not imported or no city light template is named.
    static void AddLights(const KMBlock& block, Transform* flatsParent, Transform* lightsParent,
                          KorvanmereBillboardBatch* lightsBatch);
    // A copy of the city light template at the top of a lamp flat standing
    // at (worldX, worldZ) of the block: at the lamp's scaled height above
    // its classic y. nullptr when no city light template is registered.
    static SceneObject* AddLight(const KMBlock::RmbBlockFlatObjectRecord& flat, float worldX, float worldZ,
                                 Transform* lightsParent);
    // The ground scenery of the block's 16 × 16 cells from the climate's
    // nature archive: into the nature batch or as sprites.
    static void AddNatureFlats(const KMBlock& block, Transform* flatsParent, KorvanmereBillboardBatch* natureBatch,
                               ClimateNatureSets climateNature, ClimateSeason climateSeason);
    // Every loose flat but the lamps, as a sprite of its own: animals with
    // their sounds, people with their people data.
    static void AddMiscBlockFlats(const KMBlock& block, Transform* flatsParent, int32_t mapId, int32_t locationIndex,
                                  KorvanmereBillboardBatch* animalsBatch = nullptr,
                                  TextureAtlasBuilder* miscBillboardAtlas = nullptr,
                                  KorvanmereBillboardBatch* miscBillboardBatch = nullptr);
    // The flats in front of the buildings (nature in the climate's archive),
    // lamps with their lights whatever the light-template option says.
    static void AddExteriorBlockFlats(const KMBlock& block, Transform* flatsParent, Transform* lightsParent,
                                      int32_t mapId, int32_t locationIndex, ClimateNatureSets climateNature,
                                      ClimateSeason climateSeason);
    // Raises a sprite object by half its height so that it stands on its base.
    static void AlignBillboardToBase(SceneObject& object);

    // --- ground ---
    // "Ground": the block's tile map on a flat plane in the climate's
    // ground archive; nullptr when the content root is not ready.
    static SceneObject* AddGroundPlane(const KMBlock& block, Transform* parent,
                                       ClimateBases climateBase = ClimateBases::Temperate,
                                       ClimateSeason climateSeason = ClimateSeason::Summer);

    // --- buildings ---
    // One summary per building record, in record order. A record without
    // building data gets zero data (logged).
    static std::vector<BuildingSummary> GetBuildingData(const KMBlock& block, int32_t layoutX, int32_t layoutY);
    // The town's blocks, row by row, each named building with its entry of
    // the town's building list; the same array for the same town while it
    // stays among the last 12 asked for. Throws std::runtime_error without a
    // content reader or when a block cannot be read.
    static LocationBlocks GetLocationBuildingData(const KMLocation& location);
    static void ClearLocationCache();
    // The name of the town's block (x, y) as the block archive has it (an
    // alternative of the same kind when it lacks that one); the world map's
    // name when it has neither.
    static std::string LocationBlockName(const KMLocation& location, int32_t x, int32_t y);

    // The record's scale with 0 taken as 1.
    static Vector3 GetModelScaleVector(const KMBlock::RmbBlock3dObjectRecord& obj);
    // The placement of a building's exterior model inside its block.
    static Matrix4x4 GetBuildingMatrix(const KMBlock::RmbSubRecord& record);
    static Matrix4x4 GetModelMatrix(const KMBlock::RmbBlock3dObjectRecord& obj);

    // --- building types ---
    static bool IsNamedBuilding(KMLocation::BuildingTypes type);
    static bool IsResidence(KMLocation::BuildingTypes type);
    static bool IsShop(KMLocation::BuildingTypes type);
    static bool IsRepairShop(KMLocation::BuildingTypes type);
    static bool IsTavern(KMLocation::BuildingTypes type);
    static bool IsCityGate(uint32_t modelID);
    static bool IsBulletinBoard(uint32_t modelID);
    // The type's name, as logs show it.
    static std::string BuildingTypeName(KMLocation::BuildingTypes type);
};

} // namespace km
