#include "DemoTown.h"

#include "../VectorExpectations.h"
#include "SceneChild.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "classic_data/blocks/BlocksFile.h"
#include "classic_data/models/Arch3dFile.h"
#include "classic_data/world/MapsFile.h"
#include "core/content/IContentReader.h"
#include "scene/Billboard.h"
#include "scene/KorvanmereBillboardBatch.h"
#include "scene/doors/KorvanmereStaticBuildings.h"
#include "scene/doors/KorvanmereStaticDoors.h"
#include "scene/factory/KorvanmereGroundPlane.h"
#include "scene/factory/KorvanmereMesh.h"
#include "scene/factory/KorvanmereRMBBlock.h"
#include "scene/towns/KorvanmereBulletinBoard.h"
#include "time/BuildingKey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace km {
namespace {

using BuildingTypes = KMLocation::BuildingTypes;

using fixtures::Child;

class DemoTownTest : public fixtures::DemoTownFixture
{
};

TEST_F(DemoTownTest, HarrowgateStandsWithItsFourBlocksDoorsBuildingsAndDirectory)
{
    ASSERT_FALSE(DemoFolder().empty()) << "the demo tool failed";
    SceneObject* town = LayOutHarrowgate();
    ASSERT_NE(town, nullptr);
    EXPECT_EQ(town->name(), "KorvanmereLocation [Region=Korvanmere, Name=Harrowgate]");
    const KorvanmereLocation* location = town->GetComponent<KorvanmereLocation>();
    const KorvanmereLocation::LocationSummary summary = location->Summary();
    EXPECT_EQ(summary.MapPixelX, 180);
    EXPECT_EQ(summary.MapPixelY, 150);
    EXPECT_EQ(summary.BlockWidth, 2);
    EXPECT_EQ(summary.BlockHeight, 2);
    EXPECT_EQ(summary.LegacyLocation.RegionIndex, 17);

    const char* names[] = {"TVRNAA01.RMB", "GENRAA02.RMB", "RESIAA03.RMB", "BANKAA04.RMB"};
    for (int32_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(names[i]);
        SceneObject* block = Child(*town, SceneObjectHelper::GetBlockName(names[i]));
        ASSERT_NE(block, nullptr);
        const int32_t x = i % 2, y = i / 2;
        ExpectNear(block->transform().localPosition(), {x * 102.4f, 0.0f, y * 102.4f});
        EXPECT_NE(block->GetComponent<KorvanmereRMBBlock>(), nullptr);
        SceneObject* models = Child(*block, "Models");
        ASSERT_NE(models, nullptr);
        SceneObject* combined = Child(*models, "CombinedModels");
        ASSERT_NE(combined, nullptr);
        // Three buildings and the well, in three wall textures and the doors;
        // the residences' block also has the notice board, an object of its own.
        const bool board = i == 2;
        EXPECT_EQ(models->transform().childCount(), board ? 2 : 1);
        if (board)
        {
            SceneObject* notice = Child(*models, "KorvanmereMesh [ID=41739]");
            ASSERT_NE(notice, nullptr);
            EXPECT_NE(notice->GetComponent<KorvanmereBulletinBoard>(), nullptr);
        }
        EXPECT_GE(combined->GetComponent<MeshFilter>()->sharedMesh()->subMeshCount(), 2);
        EXPECT_TRUE(SceneObjectHelper::IsStaticGeometry(combined));
        ASSERT_NE(Child(*block, "Flats"), nullptr);
        // The town's batches serve the block's sprites: the block owns none.
        EXPECT_EQ(Child(*block, "Flats")->GetComponentInChildren<KorvanmereBillboardBatch>(), nullptr);
        // The street lamp's light.
        SceneObject* lights = Child(*block, "Lights");
        ASSERT_NE(lights, nullptr);
        EXPECT_EQ(lights->transform().childCount(), 1);
        SceneObject* ground = Child(*block, "Ground");
        ASSERT_NE(ground, nullptr);
        EXPECT_NE(ground->GetComponent<MeshRenderer>()->sharedMaterial(), nullptr);

        const auto* doors = block->GetComponent<KorvanmereStaticDoors>();
        ASSERT_NE(doors, nullptr);
        ASSERT_EQ(doors->Doors.size(), 3u);
        for (int32_t r = 0; r < 3; ++r)
        {
            EXPECT_EQ(doors->Doors[static_cast<size_t>(r)].buildingKey,
                      BuildingKey::MakeBuildingKey(static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                                                   static_cast<uint8_t>(r)));
            EXPECT_EQ(doors->Doors[static_cast<size_t>(r)].doorType, DoorTypes::Building);
        }
        const auto* buildings = block->GetComponent<KorvanmereStaticBuildings>();
        ASSERT_NE(buildings, nullptr);
        EXPECT_EQ(buildings->Buildings.size(), 3u);
    }
    EXPECT_EQ(location->StaticDoorCollections().size(), 4u);

    // One nature batch with the eight trees of each block, one lights batch
    // with each block's street lamp, one animals batch left empty; all built.
    const char* batchNames[] = {"KorvanmereBillboardBatch [504]", "KorvanmereBillboardBatch [210]",
                                "KorvanmereBillboardBatch [201]"};
    const int32_t batchCounts[] = {32, 4, 0};
    for (int32_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(batchNames[i]);
        SceneObject* object = Child(*town, batchNames[i]);
        ASSERT_NE(object, nullptr);
        auto* batch = object->GetComponent<KorvanmereBillboardBatch>();
        EXPECT_EQ(batch->Count(), batchCounts[i]);
        EXPECT_NE(batch->mesh(), nullptr);
    }
    EXPECT_EQ(summary.NatureBillboardBatch.Get(),
              Child(*town, batchNames[0])->GetComponent<KorvanmereBillboardBatch>());

    // The directory: the town's list names every tavern, store and bank of
    // its blocks, the first tavern and the bank with these seeds.
    const BuildingDirectory* directory = town->GetComponent<BuildingDirectory>();
    ASSERT_NE(directory, nullptr);
    EXPECT_EQ(directory->BuildingCount(), 12);
    BuildingSummary tavern;
    ASSERT_TRUE(directory->GetBuildingSummary(BuildingKey::MakeBuildingKey(0, 0, 0), tavern));
    EXPECT_EQ(tavern.BuildingType, BuildingTypes::Tavern);
    EXPECT_EQ(tavern.NameSeed, 101);
    EXPECT_EQ(tavern.Quality, 12);
    BuildingSummary bank;
    ASSERT_TRUE(directory->GetBuildingSummary(BuildingKey::MakeBuildingKey(1, 1, 0), bank));
    EXPECT_EQ(bank.BuildingType, BuildingTypes::Bank);
    EXPECT_EQ(bank.NameSeed, 104);
    EXPECT_EQ(directory->GetBuildingsOfType(BuildingTypes::Tavern).size(), 4u);
    // The tavern's door is the first door of its block.
    const auto* firstDoors = Child(*town, "KorvanmereBlock [TVRNAA01.RMB]")->GetComponent<KorvanmereStaticDoors>();
    StaticDoor door;
    ASSERT_TRUE(firstDoors->HasHit(firstDoors->GetDoorPosition(0), door));
    EXPECT_EQ(door.buildingKey, tavern.buildingKey);
}

// Whether a point lies within 0 to 102.4 on x and z of its block (a
// hair's breadth beyond the edges counts as inside).
void ExpectInsideBlock(const Vector3& point, const std::string& what)
{
    constexpr float side = 102.4f, slack = 1e-3f;
    EXPECT_TRUE(point.x >= -slack && point.x <= side + slack && point.z >= -slack && point.z <= side + slack)
        << what << " stands at (" << point.x << ", " << point.z << "), outside its block";
}

// The names of the demo's town blocks, in the order of the blocks file.
std::vector<std::string> TownBlockNames(KorvanmereCore& core)
{
    BlocksFile& blocks = core.ContentReader()->BlockFileReader();
    std::vector<std::string> names;
    for (int32_t i = 0; i < blocks.Count(); ++i)
        if (std::string name = blocks.GetBlockName(i); name.ends_with(".RMB"))
            names.push_back(std::move(name));
    return names;
}

TEST_F(DemoTownTest, EveryFlatAndModelOfEveryDemoTownBlockStandsInsideIt)
{
    ASSERT_FALSE(DemoFolder().empty()) << "the demo tool failed";
    KorvanmereCore* core = Root();
    SceneTemplates::Register();
    SceneTemplates::AssignTo(*core);
    const std::vector<std::string> names = TownBlockNames(*core);
    for (const std::string& name : names)
    {
        SCOPED_TRACE(name);
        KMBlock block;
        ASSERT_TRUE(RMBLayout::GetBlockData(name, block));
        // Without batches of the town's, the block makes its own three.
        SceneObject* root = SceneObjectHelper::CreateRMBBlockSceneObject(block, 0, 0, 0, 0, false);
        ASSERT_NE(root, nullptr);
        const Transform& space = root->transform();

        size_t flats = 0;
        for (KorvanmereBillboardBatch* batch : root->AllInDescendants<KorvanmereBillboardBatch>(true))
            for (const KorvanmereBillboardBatch::BillboardItem& item : batch->Items())
            {
                ExpectInsideBlock(space.InverseTransformPoint(batch->transform().TransformPoint(item.position)),
                                  batch->name());
                ++flats;
            }
        for (Billboard* sprite : root->AllInDescendants<Billboard>(true))
        {
            ExpectInsideBlock(space.InverseTransformPoint(sprite->transform().position()), sprite->name());
            ++flats;
        }
        size_t expected = block.RmbBlock.MiscFlatObjectRecords.size();
        for (const KMBlock::RmbSubRecord& record : block.RmbBlock.SubRecords)
            expected += record.Exterior.BlockFlatObjectRecords.size();
        for (const KMBlock::RmbGroundScenery& cell : block.RmbBlock.FldHeader.GroundData.GroundScenery.Data)
            expected += cell.TextureRecord >= 1 ? 1 : 0;
        EXPECT_EQ(flats, expected) << "every flat was found";
        for (Transform* light : Child(*root, "Lights")->transform().children())
            ExpectInsideBlock(space.InverseTransformPoint(light->position()), light->sceneObject().name());

        // The models, merged or not: every corner of their bounds.
        int32_t models = 0;
        for (MeshRenderer* renderer : root->AllInDescendants<MeshRenderer>(true))
        {
            const Bounds bounds = renderer->bounds();
            ExpectInsideBlock(space.InverseTransformPoint(bounds.min()), renderer->name());
            ExpectInsideBlock(space.InverseTransformPoint(bounds.max()), renderer->name());
            ++models;
        }
        EXPECT_GT(models, 0);
        Object::DestroyImmediate(root);
    }
    EXPECT_EQ(names.size(), 6u); // Harrowgate's four, the shrine's and the barrows' own
}

// The town map draws a block from its automap: one byte for each 1.6 scene
// units, row 0 along the block's north edge, the building's kind plus one
// where a building stands. Every building of every demo town block fills
// its ground plan, read from its model where the block stands it, and no
// byte besides the ground flats lies outside a building.
TEST_F(DemoTownTest, EveryDemoTownBlocksAutomapHoldsEachBuildingsGroundPlanAndNothingElse)
{
    ASSERT_FALSE(DemoFolder().empty()) << "the demo tool failed";
    KorvanmereCore* core = Root();
    Arch3dFile models((DemoFolder() / "VESSA2" / "ARCH3D.BSA").string(), FileUsage::UseMemory, true);
    constexpr float pixel = 102.4f / 64.0f, classicUnit = 0.025f;
    const std::vector<std::string> names = TownBlockNames(*core);
    for (const std::string& name : names)
    {
        SCOPED_TRACE(name);
        KMBlock block;
        ASSERT_TRUE(RMBLayout::GetBlockData(name, block));
        const std::vector<BuildingSummary> buildings = RMBLayout::GetBuildingData(block, 0, 0);
        const KMBitmap map = BlocksFile::GetBlockAutoMap(block, true);
        ASSERT_EQ(map.Width, 64);
        ASSERT_EQ(map.Data.size(), 4096u);
        std::map<int32_t, int32_t> planned; // byte value -> bytes its buildings fill
        for (const BuildingSummary& building : buildings)
        {
            const uint8_t kind = static_cast<uint8_t>(static_cast<int32_t>(building.BuildingType) + 1);
            const KMMesh mesh = models.GetMesh(models.GetRecordIndex(building.ModelID));
            // The ground plan's corners where the block stands the model.
            float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
            for (const float dx : {-0.5f, 0.5f})
                for (const float dz : {-0.5f, 0.5f})
                {
                    const Vector3 corner = building.Matrix.MultiplyPoint3x4(
                        Vector3(dx * mesh.Size.X * classicUnit, 0.0f, dz * mesh.Size.Z * classicUnit));
                    minX = std::min(minX, corner.x), maxX = std::max(maxX, corner.x);
                    minZ = std::min(minZ, corner.z), maxZ = std::max(maxZ, corner.z);
                }
            int32_t inside = 0, wrong = 0;
            for (int32_t column = 0; column < 64; ++column)
                for (int32_t fromSouth = 0; fromSouth < 64; ++fromSouth)
                {
                    const float x = (static_cast<float>(column) + 0.5f) * pixel;
                    const float z = (static_cast<float>(fromSouth) + 0.5f) * pixel;
                    if (x < minX || x > maxX || z < minZ || z > maxZ)
                        continue;
                    ++inside;
                    wrong += map.Data[static_cast<size_t>(63 - fromSouth) * 64 + column] == kind ? 0 : 1;
                }
            EXPECT_GT(inside, 100) << "building of kind " << static_cast<int32_t>(kind) << " has a ground plan";
            EXPECT_EQ(wrong, 0) << "bytes of the ground plan of kind " << static_cast<int32_t>(kind)
                                << " that do not show it";
            planned[kind] += inside;
        }
        std::map<int32_t, int32_t> shown;
        for (const uint8_t byte : map.Data)
            if (byte != 0)
                ++shown[byte];
        EXPECT_EQ(shown, planned) << "every byte that is not empty belongs to a building";
    }
    EXPECT_EQ(names.size(), 6u);
}

TEST_F(DemoTownTest, EveryDemoTownsBuildingListHoldsTheNamedBuildingsOfItsBlocks)
{
    ASSERT_FALSE(DemoFolder().empty()) << "the demo tool failed";
    KorvanmereCore* core = Root();
    MapsFile& maps = core->ContentReader()->MapFileReader();
    int32_t towns = 0;
    for (int32_t r = 0; r < maps.RegionCount(); ++r)
        for (uint32_t l = 0; l < maps.GetRegion(r).LocationCount; ++l)
        {
            KMLocation location;
            ASSERT_TRUE(core->ContentReader()->GetLocation(r, static_cast<int32_t>(l), location));
            SCOPED_TRACE(location.Name);
            ++towns;
            fixtures::LogCapture log;
            const RMBLayout::LocationBlocks blocks = RMBLayout::GetLocationBuildingData(location);
            EXPECT_FALSE(log.Contains("End of city building list"));
            EXPECT_FALSE(log.Contains(LogType::Warning, "building data"));
            // Type by type, as many named buildings in the blocks as in the list.
            std::map<BuildingTypes, int32_t> inBlocks, inList;
            // (A block's list has room for more entries than it has buildings.)
            for (const KMBlock& block : *blocks)
            {
                const auto& list = block.RmbBlock.FldHeader.BuildingDataList;
                for (size_t i = 0; i < block.RmbBlock.SubRecords.size() && i < list.size(); ++i)
                    if (RMBLayout::IsNamedBuilding(list[i].BuildingType))
                        ++inBlocks[list[i].BuildingType];
            }
            for (const KMLocation::BuildingData& data : location.Exterior.Buildings)
                ++inList[data.BuildingType];
            EXPECT_EQ(inBlocks, inList);
        }
    EXPECT_EQ(towns, 6); // with the cemetery of Harrowgate's region
}

} // namespace
} // namespace km

namespace km {
namespace {

// The bank's clerk serves The Merchants (faction 510): a click on him goes
// the merchant way; the keepers of the other buildings have no such faction.
TEST_F(DemoTownTest, TheBanksClerkBelongsToTheMerchants)
{
    ASSERT_FALSE(DemoFolder().empty()) << "the demo tool failed";
    Root();
    for (const char* name : {"BANKAA04.RMB", "GENRAA02.RMB"})
    {
        SCOPED_TRACE(name);
        KMBlock block;
        ASSERT_TRUE(RMBLayout::GetBlockData(name, block));
        ASSERT_GE(block.RmbBlock.FldHeader.BuildingDataList.size(), block.RmbBlock.SubRecords.size());
        int32_t clerks = 0;
        for (size_t i = 0; i < block.RmbBlock.SubRecords.size(); ++i)
        {
            const BuildingTypes type = block.RmbBlock.FldHeader.BuildingDataList[i].BuildingType;
            const bool bank = type == BuildingTypes::Bank;
            // The Merchants keep the bank's counter and the taverns' (their
            // innkeepers open the tavern's service popup).
            const bool merchants = bank || type == BuildingTypes::Tavern;
            for (const KMBlock::RmbBlockPeopleRecord& person : block.RmbBlock.SubRecords[i].Interior.BlockPeopleRecords)
            {
                if (bank)
                    EXPECT_EQ(person.FactionID, 510) << "building " << i;
                else if (!merchants)
                    EXPECT_NE(person.FactionID, 510) << "building " << i;
                clerks += bank ? 1 : 0;
            }
        }
        EXPECT_EQ(clerks, std::string(name) == "BANKAA04.RMB" ? 1 : 0);
    }
}

} // namespace
} // namespace km

namespace km {
namespace {

// Harrowgate's bank block holds the Mages Guild's hall in place of its
// house, with the guild's questor, trainer, spell seller and a member, and
// the town's directory names it a guild hall of the guild's faction.
TEST_F(DemoTownTest, HarrowgatesBankBlockHoldsTheMagesGuildHallAndItsPeople)
{
    ASSERT_FALSE(DemoFolder().empty()) << "the demo tool failed";
    SceneObject* town = LayOutHarrowgate();
    ASSERT_NE(town, nullptr);
    const BuildingDirectory* directory = town->GetComponent<BuildingDirectory>();
    ASSERT_NE(directory, nullptr);
    const std::vector<BuildingSummary> halls = directory->GetBuildingsOfType(BuildingTypes::GuildHall);
    ASSERT_EQ(halls.size(), 1u);
    EXPECT_EQ(halls[0].FactionId, 40);
    EXPECT_EQ(halls[0].buildingKey, BuildingKey::MakeBuildingKey(1, 1, 2));
    EXPECT_EQ(directory->BuildingCount(), 12) << "the town keeps its 2 x 2 blocks of three buildings";

    KMBlock block;
    ASSERT_TRUE(RMBLayout::GetBlockData("BANKAA04.RMB", block));
    std::vector<int32_t> factions;
    for (const KMBlock::RmbBlockPeopleRecord& person : block.RmbBlock.SubRecords[2].Interior.BlockPeopleRecords)
        factions.push_back(person.FactionID);
    EXPECT_EQ(factions, (std::vector<int32_t>{63, 61, 60, 40}));

    // Every other block keeps its house.
    for (const char* name : {"TVRNAA01.RMB", "GENRAA02.RMB", "RESIAA03.RMB"})
    {
        KMBlock other;
        ASSERT_TRUE(RMBLayout::GetBlockData(name, other));
        EXPECT_EQ(other.RmbBlock.FldHeader.BuildingDataList[2].BuildingType, BuildingTypes::House2) << name;
    }
}

} // namespace
} // namespace km
