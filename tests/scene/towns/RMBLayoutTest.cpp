/*
 * Checks how one block of a town is laid out as scene objects and how its buildings get their data
 * from the town. The layout tests build a tree from a block's records and look at merged and
 * standalone models, doors, building keys and the ground plane. The data tests need no scene:
 * GetBuildingData() turns records into summaries, and GetLocationBuildingData() deals the town's
 * building list out to its blocks and caches the result. Where a test calls Start(), its blocks
 * and towns are added first. Options and hooks are set before the call that is meant to see them.
 */
#include "TownFixture.h"

#include "../VectorExpectations.h"
#include "SceneChild.h"

#include "classic_data/blocks/BlockReplacement.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "scene/doors/KorvanmereStaticBuildings.h"
#include "scene/doors/KorvanmereStaticDoors.h"
#include "scene/factory/KorvanmereGroundPlane.h"
#include "scene/factory/KorvanmereMesh.h"
#include "scene/factory/KorvanmereRMBBlock.h"
#include "scene/towns/KorvanmereBulletinBoard.h"
#include "scene/towns/KorvanmereCityGate.h"
#include "time/BuildingKey.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace km {
namespace {

using fixtures::LogCapture;
using fixtures::RmbWriter;
using BuildingTypes = KMLocation::BuildingTypes;

using fixtures::Child;

// Keeps the order of the transform's children, which the check of the model names relies on.
std::vector<SceneObject*> Children(SceneObject& parent)
{
    std::vector<SceneObject*> children;
    for (Transform* child : parent.transform().children())
        children.push_back(&child->sceneObject());
    return children;
}

class RMBLayoutTest : public fixtures::TownFixture
{
protected:
    // A block of a gate, a house and a tavern, with a well, a gate and the
    // board among its props.
    void AddGateBlock()
    {
        // Records and building data are paired by position: gate 0, house 1, tavern 2. These
        // indexes return in the doors and building keys. The house's 512 is a quarter turn, so
        // 2048 would be a full one. In Data() the numbers after the type are name seed and
        // quality.
        KMBlock::RmbBlockDesc block =
            Block("TVRNAA01.RMB",
                  {BuildingRecord(GateOpen, 512, 512), BuildingRecord(House, 1024, 1024, 512),
                   BuildingRecord(Tavern, 3072, 1024)},
                  {Data(BuildingTypes::Town4), Data(BuildingTypes::House2, 11, 5), Data(BuildingTypes::Tavern, 12, 9)});
        // The same gate model is a building above and a prop here, so a test can show that the
        // record's role decides what is merged, not the model alone.
        block.Misc3dObjectRecords = {RmbWriter::Model(Well, 2048, 0, -2048), RmbWriter::Model(GateOpen, 100, 0, -100),
                                     RmbWriter::Model(Board, 200, 0, -200)};
        blocks["TVRNAA01.RMB"] = block;
    }
};

TEST_F(RMBLayoutTest, GatesAndTheBoardStandAloneWhileTheRestIsMerged)
{
    AddGateBlock();
    Start();
    // The final false leaves out the ground plane, hence the missing "Ground" child below.
    SceneObject* root = SceneObjectHelper::CreateRMBBlockSceneObject("TVRNAA01.RMB", 0, 0, 0, 0, false);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "KorvanmereBlock [TVRNAA01.RMB]");
    SceneObject* models = Child(*root, "Models");
    ASSERT_NE(models, nullptr);
    ASSERT_NE(Child(*root, "Flats"), nullptr);
    ASSERT_NE(Child(*root, "Lights"), nullptr);
    EXPECT_EQ(Child(*root, "Ground"), nullptr);

    std::vector<std::string> names;
    for (SceneObject* child : Children(*models))
        names.push_back(child->name());
    // The building gate and the board on their own; the prop gate merged.
    EXPECT_EQ(names, (std::vector<std::string>{"KorvanmereMesh [ID=446]", "KorvanmereMesh [ID=41739]",
                                               "CombinedModels"}));
    EXPECT_NE(Child(*models, "KorvanmereMesh [ID=446]")->GetComponent<KorvanmereCityGate>(), nullptr);
    EXPECT_NE(Child(*models, "KorvanmereMesh [ID=41739]")->GetComponent<KorvanmereBulletinBoard>(), nullptr);
    SceneObject* combined = Child(*models, "CombinedModels");
    EXPECT_TRUE(SceneObjectHelper::IsStaticGeometry(combined));
    EXPECT_NE(combined->GetComponent<KorvanmereMesh>(), nullptr);
    // House, tavern, well and the prop gate: 12 + 2 + 12 + 2 + 12 + 12 triangles.
    const auto& mesh = combined->GetComponent<MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    // That is 14 + 14 + 12 + 12 = 52 triangles with three indices each, 156 in all. The count
    // would be higher if the building gate or the board were merged in as well.
    EXPECT_EQ(mesh->indexCount(), 52 * 3);
}

TEST_F(RMBLayoutTest, WithoutCombiningEveryModelIsPlacedByItsRecord)
{
    AddGateBlock();
    Start();
    Root()->Option_CombineRMB = false;
    SceneObject* root = RMBLayout::CreateBaseSceneObject("TVRNAA01.RMB", 0, 0);
    SceneObject* models = Child(*root, "Models");
    EXPECT_EQ(Child(*models, "CombinedModels"), nullptr);
    // Three buildings and three props, each with an object of its own.
    EXPECT_EQ(Children(*models).size(), 6u);
    // The house: record at (1024, 1024), a quarter turn.
    SceneObject* house = Child(*models, "KorvanmereMesh [ID=1000]");
    // x is 1024 × 0.025 = 25.6. z is measured from the far edge: (4096 - 1024) × 0.025 = 76.8.
    ExpectNear(house->transform().localPosition(), {25.6f, 0.0f, 76.8f});
    // The house is turned by -90 degrees, which the transform reports as 270.
    ExpectNear(house->transform().localEulerAngles(), {0.0f, 270.0f, 0.0f}, 1e-2f);
    ExpectNear(house->transform().localScale(), {1.0f, 1.0f, 1.0f});
    // The well among the props: (x, −y − 4, 4096 + z) × 0.025.
    SceneObject* well = Child(*models, "KorvanmereMesh [ID=5000]");
    // Here z is (4096 - 2048) × 0.025 = 51.2, and the drop of 4 units makes y = -0.1.
    ExpectNear(well->transform().localPosition(), {51.2f, -0.1f, 51.2f});
}

TEST_F(RMBLayoutTest, DoorsAndBuildingsCarryTheKeysOfTheirBlock)
{
    AddGateBlock();
    Start();
    // The block's position 2, 1 goes into each building key together with the record index.
    SceneObject* root = RMBLayout::CreateBaseSceneObject("TVRNAA01.RMB", 2, 1);
    const auto* doors = root->GetComponent<KorvanmereStaticDoors>();
    const auto* buildings = root->GetComponent<KorvanmereStaticBuildings>();
    ASSERT_NE(doors, nullptr);
    ASSERT_NE(buildings, nullptr);
    // The house's and the tavern's door; the gate, well and board have none.
    ASSERT_EQ(doors->Doors.size(), 2u);
    // recordIndex counts buildings, not doors: door 0 belongs to record 1, because the gate at
    // record 0 has no door.
    EXPECT_EQ(doors->Doors[0].recordIndex, 1);
    EXPECT_EQ(doors->Doors[0].buildingKey, BuildingKey::MakeBuildingKey(2, 1, 1));
    EXPECT_EQ(doors->Doors[1].buildingKey, BuildingKey::MakeBuildingKey(2, 1, 2));
    EXPECT_EQ(doors->Doors[0].doorType, DoorTypes::Building);
    // The gate is listed as a building although it has no door, while the three props are not
    // listed.
    ASSERT_EQ(buildings->Buildings.size(), 3u);
    EXPECT_EQ(buildings->Buildings[1].buildingKey, BuildingKey::MakeBuildingKey(2, 1, 1));
    EXPECT_EQ(buildings->Buildings[1].recordIndex, 1);
    ModelData house;
    ASSERT_TRUE(Root()->MeshReader().GetModelData(House, house));
    // The size is the model's own, scaled from block units by 0.025. The building's turn is not
    // applied to it; that belongs to modelMatrix.
    ExpectNear(buildings->Buildings[1].size,
               Vector3(house.KMMesh.Size.X, house.KMMesh.Size.Y, house.KMMesh.Size.Z) * 0.025f);
    EXPECT_EQ(buildings->Buildings[1].modelMatrix, RMBLayout::GetBuildingMatrix(BuildingRecord(House, 1024, 1024, 512)));
    // The house's door stands in front of the house, found by a point in it.
    StaticDoor hit;
    // The door's own position serves as a point inside its hit volume, and hit receives the door
    // that was found.
    EXPECT_TRUE(doors->HasHit(doors->GetDoorPosition(0), hit));
    EXPECT_EQ(hit.recordIndex, 1);
}

TEST_F(RMBLayoutTest, TheBlockTemplateIsCopiedForTheRoot)
{
    AddGateBlock();
    Start();
    // Registering comes before the layout, which takes its root from the CityBlock template.
    SceneTemplates::Register();
    SceneObject* root = RMBLayout::CreateBaseSceneObject("TVRNAA01.RMB", 0, 0, SceneTemplates::CityBlock);
    // The copy has to carry the block's name, not the template's.
    EXPECT_EQ(root->name(), "KorvanmereBlock [TVRNAA01.RMB]");
    EXPECT_NE(root->GetComponent<KorvanmereRMBBlock>(), nullptr);
    // The doors must find the block component that sits on the same root object.
    EXPECT_EQ(root->GetComponent<KorvanmereStaticDoors>()->GetParentRMBBlock(),
              root->GetComponent<KorvanmereRMBBlock>());
}

TEST_F(RMBLayoutTest, BadNamesUnknownBlocksAndAnUnreadyRootGiveNoBlock)
{
    AddGateBlock();
    Start();
    KMBlock block;
    // A block name has to end in .RMB. An empty name, a missing extension and .RDB are all turned
    // down, even though TVRNAA01 itself is known.
    EXPECT_FALSE(RMBLayout::GetBlockData("", block));
    EXPECT_FALSE(RMBLayout::GetBlockData("TVRNAA01", block));
    EXPECT_FALSE(RMBLayout::GetBlockData("N0000000.RDB", block));
    EXPECT_TRUE(RMBLayout::GetBlockData("TVRNAA01.RMB", block));
    EXPECT_EQ(block.Name, "TVRNAA01.RMB");
    LogCapture log;
    EXPECT_EQ(SceneObjectHelper::CreateRMBBlockSceneObject("NOSUCH01.RMB", 0, 0, 0, 0), nullptr);
    EXPECT_EQ(SceneObjectHelper::CreateRMBBlockSceneObject("TVRNAA01", 0, 0, 0, 0), nullptr);
    EXPECT_TRUE(log.Contains("Unknown block 'NOSUCH01.RMB'."));
}

TEST_F(RMBLayoutTest, WithoutADataFolderBlocksByNameAreNoneAndRecordsStayEmpty)
{
    // Start() is not called here. The path leads to a folder this test does not create, so the
    // root's path stays unvalidated and no block can be read by name.
    KorvanmereCore::Settings().SetMyKorvanmerePath((temp_.Path() / "nowhere").string());
    LogCapture log;
    ASSERT_FALSE(Root()->IsPathValidated());
    EXPECT_EQ(SceneObjectHelper::CreateRMBBlockSceneObject("TVRNAA01.RMB", 0, 0, 0, 0), nullptr);
    // A block handed over as data does not have to be read by name, so it still gets a root where
    // the name gave null.
    const KMBlock block = BlockOf(Block("TVRNAA01.RMB", {BuildingRecord(House, 0, 0)}, {}));
    SceneObject* root = SceneObjectHelper::CreateRMBBlockSceneObject(block, 0, 0, 0, 0, false);
    ASSERT_NE(root, nullptr);
    // The model is unknown: an empty object, no merged mesh, no doors.
    SceneObject* models = Child(*root, "Models");
    ASSERT_EQ(Children(*models).size(), 0u);
    EXPECT_EQ(root->GetComponent<KorvanmereStaticDoors>(), nullptr);
    // The building list follows the block's records, so the house is listed even without a model.
    // Doors come from models, and with none found the door component is left out.
    EXPECT_EQ(root->GetComponent<KorvanmereStaticBuildings>()->Buildings.size(), 1u);
}

TEST_F(RMBLayoutTest, TheGroundPlaneDrawsTheBlocksTilesInTheClimatesGround)
{
    KMBlock::RmbBlockDesc desc = Block("TVRNAA01.RMB", {}, {});
    desc.FldHeader.GroundData.GroundTiles = Array2D<KMBlock::RmbGroundTiles>(16, 16);
    desc.FldHeader.GroundData.GroundTiles(3, 15).TileBitfield = 10 | 64 | 128; // record 10, rotated and flipped
    blocks["TVRNAA01.RMB"] = desc;
    Start();
    SceneObject* root = SceneObjectHelper::CreateRMBBlockSceneObject("TVRNAA01.RMB", 0, 0, 0, 0, true);
    SceneObject* ground = Child(*root, "Ground");
    ASSERT_NE(ground, nullptr);
    const auto* plane = ground->GetComponent<KorvanmereGroundPlane>();
    ASSERT_NE(plane, nullptr);
    ASSERT_EQ(plane->tileMap.size(), 256u);
    // Row 15 of the block is row 0 of the map, so tile (3, 15) lands at index 0 × 16 + 3. Its
    // value is 10 × 4 for the record plus 3 for the two flags together, 43, held in the first and
    // last channel.
    EXPECT_EQ(plane->tileMap[3], Color32(43, 0, 0, 43));
    EXPECT_EQ(plane->Summary().archive, 302);
    EXPECT_EQ(plane->Summary().climate, ClimateBases::Temperate);
    const auto& material = ground->GetComponent<MeshRenderer>()->sharedMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_TRUE(material->HasKeyword(KorvanmereGroundPlane::GroundPlaneKeyword));
    EXPECT_NE(material->Get<Texture*>("_TilemapTex"), nullptr);
    EXPECT_TRUE(SceneObjectHelper::IsStaticGeometry(ground));
    const auto* collider = ground->GetComponent<BoxCollider>();
    ASSERT_NE(collider, nullptr);
    // It is the top face of the box, not its middle, that has to lie at -0.025. The width below is
    // a whole block, 4096 × 0.025 = 102.4.
    EXPECT_NEAR(collider->center().y + collider->size().y / 2, -0.025f, 1e-5f);
    EXPECT_NEAR(collider->size().x, 102.4f, 1e-3f);

    // Winter takes the ground's winter archive.
    const_cast<KorvanmereGroundPlane*>(plane)->SetClimate(Root(), ClimateBases::Temperate, ClimateSeason::Winter);
    EXPECT_EQ(plane->Summary().archive, 303);
    EXPECT_EQ(plane->Summary().season, ClimateSeason::Winter);
}

TEST_F(RMBLayoutTest, BuildingSummariesFollowTheRecords)
{
    KMBlock block;
    block.Name = "TVRNAA01.RMB";
    // The block is filled by hand, without Start(), since GetBuildingData() works on the block it
    // is given.
    block.RmbBlock.SubRecords = {BuildingRecord(House, 1024, 1024, 512), BuildingRecord(Tavern, 3072, 0)};
    // Record 1 loses its model here and has no entry in the data list below, so both gaps meet in
    // one record.
    block.RmbBlock.SubRecords[1].Exterior.Block3dObjectRecords.clear();
    block.RmbBlock.FldHeader.BuildingDataList = {Data(BuildingTypes::House2, 77, 6)};
    LogCapture log;
    const std::vector<BuildingSummary> summaries = RMBLayout::GetBuildingData(block, 3, 2);
    // Each record gets a summary even when its data is missing, which keeps summary indexes in
    // step with record indexes.
    ASSERT_EQ(summaries.size(), 2u);
    EXPECT_EQ(summaries[0].buildingKey, BuildingKey::MakeBuildingKey(3, 2, 0));
    EXPECT_EQ(summaries[0].NameSeed, 77);
    EXPECT_EQ(summaries[0].Quality, 6);
    EXPECT_EQ(summaries[0].BuildingType, BuildingTypes::House2);
    ExpectNear(summaries[0].Position, {25.6f, 0.0f, 76.8f});
    // The summary keeps the signed angle, -90, where the transform of a placed house reads 270.
    ExpectNear(summaries[0].Rotation, {0.0f, -90.0f, 0.0f}, 1e-3f);
    EXPECT_EQ(summaries[0].ModelID, House);
    // The second record has no data and no model: zero, logged.
    EXPECT_EQ(summaries[1].NameSeed, 0);
    EXPECT_EQ(summaries[1].ModelID, 0u);
    EXPECT_TRUE(log.Contains("lists 2 buildings but has building data for 1"));
}

TEST_F(RMBLayoutTest, NamedBuildingsTakeTheTownsListAndRunOutLoudly)
{
    // Two blocks of a tavern and a general store each; the town lists one
    // tavern and one store, and a guild-hall record by its other name.
    KMBlock::RmbBlockDesc first = Block("TVRNAA01.RMB", {BuildingRecord(Tavern, 0, 0), BuildingRecord(House, 0, 0)},
                                        {Data(BuildingTypes::Tavern, 1), Data(BuildingTypes::GeneralStore, 2)});
    KMBlock::RmbBlockDesc second = first;
    second.FldHeader.Name = "GENRAA02.RMB";
    // Other names line up with the records, so the second entry applies to record 1 of this block.
    second.FldHeader.OtherNames = {"", "KRAVE01.HS2"};
    blocks["TVRNAA01.RMB"] = first;
    blocks["GENRAA02.RMB"] = second;
    // An entry starts with name seed and faction and ends with type and quality: 501 is a tavern
    // (type 15) of quality 12, and 502 is a general store (type 9).
    AddTown("Harrowgate", 180, 150, 2, 1, {0, 1}, {1, 2},
            {{501, 7, 0, 1700, 15, 12}, {502, 8, 0, 1700, 9, 10}, {503, 9, 0, 1700, 17, 3}});
    Start();
    const KMLocation location = Location("Harrowgate");
    LogCapture log;
    const RMBLayout::LocationBlocks blocksOut = RMBLayout::GetLocationBuildingData(location);
    ASSERT_EQ(blocksOut->size(), 2u);
    const auto& a = (*blocksOut)[0].RmbBlock.FldHeader.BuildingDataList;
    const auto& b = (*blocksOut)[1].RmbBlock.FldHeader.BuildingDataList;
    // Entries are matched by type and used once across the whole town. The first block takes
    // tavern 501 and store 502, which leaves no tavern for the second block.
    EXPECT_EQ(a[0].NameSeed, 501);
    EXPECT_EQ(a[0].FactionId, 7);
    EXPECT_EQ(a[0].Quality, 12);
    EXPECT_EQ(a[1].NameSeed, 502);
    // The second tavern finds none left: zero data and a line.
    EXPECT_EQ(b[0].NameSeed, 0);
    EXPECT_EQ(b[0].Quality, 0);
    EXPECT_TRUE(log.Contains("End of city building list reached without finding building type Tavern in location " +
                             location.RegionName + ".Harrowgate"));
    // The other name overrides the GeneralStore type of the data, so this record becomes a guild
    // hall with faction 414 and does not ask for a second store.
    EXPECT_EQ(b[1].BuildingType, BuildingTypes::GuildHall);
    EXPECT_EQ(b[1].FactionId, 414);
    // The block reader's own record is untouched.
    KMBlock original;
    // Reading the block again still gives seed 1, which shows that the town's data was written
    // into a copy.
    ASSERT_TRUE(Root()->ContentReader()->GetBlock("TVRNAA01.RMB", original));
    EXPECT_EQ(original.RmbBlock.FldHeader.BuildingDataList[0].NameSeed, 1);
}

TEST_F(RMBLayoutTest, ATownCountingMoreBuildingsThanItListsReadsOnlyItsList)
{
    // The second record has a house model but tavern data. The data's type decides which entry it
    // asks for, so two taverns compete for one entry.
    blocks["TVRNAA01.RMB"] = Block("TVRNAA01.RMB", {BuildingRecord(Tavern, 0, 0), BuildingRecord(House, 0, 0)},
                                   {Data(BuildingTypes::Tavern, 1), Data(BuildingTypes::Tavern, 2)});
    AddTown("Harrowgate", 180, 150, 1, 1, {0}, {1}, {{501, 7, 0, 1700, 15, 12}});
    Start();
    KMLocation location = Location("Harrowgate");
    // The count is now far above the single listed entry, so reading by the count alone would run
    // past the end of the list.
    location.Exterior.BuildingCount = 40;
    LogCapture log;
    const RMBLayout::LocationBlocks blocksOut = RMBLayout::GetLocationBuildingData(location);
    EXPECT_TRUE(log.Contains("counts 40 buildings but lists 1"));
    const auto& list = (*blocksOut)[0].RmbBlock.FldHeader.BuildingDataList;
    // The one real entry is still dealt out, and the second tavern falls back to zero.
    EXPECT_EQ(list[0].NameSeed, 501);
    EXPECT_EQ(list[1].NameSeed, 0);
    EXPECT_TRUE(log.Contains("End of city building list reached without finding building type Tavern"));
}

TEST_F(RMBLayoutTest, TheCacheHandsOutOneArrayPerTownAndKeepsTwelve)
{
    blocks["TVRNAA01.RMB"] = Block("TVRNAA01.RMB", {BuildingRecord(House, 0, 0)}, {Data(BuildingTypes::House1)});
    for (int32_t i = 0; i < 13; ++i)
        AddTown("Town" + std::to_string(i), 100 + i, 100, 1, 1, {0}, {1});
    Start();
    std::vector<KMLocation> locations;
    for (int32_t i = 0; i < 13; ++i)
        locations.push_back(Location("Town" + std::to_string(i)));
    const RMBLayout::LocationBlocks first = RMBLayout::GetLocationBuildingData(locations[0]);
    // This compares the handles, not the contents: an equal handle means that the stored array was
    // returned.
    EXPECT_EQ(RMBLayout::GetLocationBuildingData(locations[0]), first);
    // Towns 1 to 11 join town 0, which makes exactly twelve, so nothing has been pushed out yet.
    for (int32_t i = 1; i < 12; ++i)
        RMBLayout::GetLocationBuildingData(locations[static_cast<size_t>(i)]);
    EXPECT_EQ(RMBLayout::GetLocationBuildingData(locations[0]), first);
    const RMBLayout::LocationBlocks second = RMBLayout::GetLocationBuildingData(locations[1]);
    RMBLayout::GetLocationBuildingData(locations[12]); // the thirteenth pushes out the first
    // Town 0 was looked up again after towns 2 to 11 and still was the one to go. Eviction follows
    // the order of arrival, not the latest use.
    EXPECT_NE(RMBLayout::GetLocationBuildingData(locations[0]), first);
    RMBLayout::ClearLocationCache();
    EXPECT_NE(RMBLayout::GetLocationBuildingData(locations[1]), second);
}

TEST_F(RMBLayoutTest, ATownWhoseBlockIsMissingFailsWithItsName)
{
    // No block is added, so the town refers to one that cannot be read.
    AddTown("Harrowgate", 180, 150, 1, 1, {0}, {1});
    Start();
    const KMLocation location = Location("Harrowgate");
    LogCapture quiet;
    // FAIL() returns from the test instead of throwing, so the handler below does not catch it. An
    // exception of another type would pass the handler and be reported by the test framework.
    try
    {
        RMBLayout::GetLocationBuildingData(location);
        FAIL() << "no error";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_EQ(std::string(e.what()), "GetCompleteBuildingData() could not read block TVRNAA01.RMB");
    }
}

TEST_F(RMBLayoutTest, AModsBuildingTakesItsOwnDataAndGivesTheTownsBack)
{
    // Two taverns, but one tavern in the town's list. Without the replacement the first record
    // would take it and the second would get zeros.
    blocks["TVRNAA01.RMB"] = Block("TVRNAA01.RMB", {BuildingRecord(Tavern, 0, 0), BuildingRecord(Tavern, 0, 0)},
                                   {Data(BuildingTypes::Tavern), Data(BuildingTypes::Tavern)});
    AddTown("Harrowgate", 180, 150, 1, 1, {0}, {1}, {{501, 7, 0, 1700, 15, 12}});
    Start();
    const KMLocation location = Location("Harrowgate");
    // Returning false leaves a record to the town's list, so only record 0 gets the data set here.
    BlockReplacement::GetBuildingReplacementData = [](const std::string&, int32_t, int32_t record,
                                                      BuildingReplacementData& data) {
        if (record != 0)
            return false;
        data.FactionId = 40;
        data.Quality = 3;
        data.NameSeed = 100;
        data.BuildingType = static_cast<int32_t>(BuildingTypes::Tavern);
        return true;
    };
    const RMBLayout::LocationBlocks blocksOut = RMBLayout::GetLocationBuildingData(location);
    // The hook is shared by all tests, so it is removed as soon as the call under test is done.
    BlockReplacement::Reset();
    const auto& list = (*blocksOut)[0].RmbBlock.FldHeader.BuildingDataList;
    EXPECT_EQ(list[0].FactionId, 40);
    // The location index is added to the seed from the hook, so one replacement can yield
    // different seeds in different towns.
    EXPECT_EQ(list[0].NameSeed, 100 + location.LocationIndex);
    // The town's tavern went back to the pool and to the second record.
    EXPECT_EQ(list[1].NameSeed, 501);
}

// Needs no fixture, since the classification depends only on the type or model id passed in.
TEST(RMBLayoutTypesTest, BuildingTypesAreClassified)
{
    using T = BuildingTypes;
    // The rows below are filled by position, so their flags must stay in this order.
    struct Case
    {
        T type;
        bool named, residence, shop, repair, tavern;
    };
    // The rows sit at the borders between classes: House4 is a residence and House5 is not,
    // Armorer is both shop and repair shop while Alchemist is only a shop, and Tavern and Palace
    // are named without being shops.
    for (const Case& c : {Case{T::Alchemist, true, false, true, false, false},
                          Case{T::HouseForSale, false, false, false, false, false},
                          Case{T::Armorer, true, false, true, true, false},
                          Case{T::Town4, false, false, false, false, false},
                          Case{T::GeneralStore, true, false, true, true, false},
                          Case{T::Tavern, true, false, false, false, true},
                          Case{T::Palace, true, false, false, false, false},
                          Case{T::House1, false, true, false, false, false},
                          Case{T::House4, false, true, false, false, false},
                          Case{T::House5, false, false, false, false, false},
                          Case{T::None, false, false, false, false, false}})
    {
        // Adds the type's name to failure messages, which would otherwise not tell which row
        // failed.
        SCOPED_TRACE(RMBLayout::BuildingTypeName(c.type));
        EXPECT_EQ(RMBLayout::IsNamedBuilding(c.type), c.named);
        EXPECT_EQ(RMBLayout::IsResidence(c.type), c.residence);
        EXPECT_EQ(RMBLayout::IsShop(c.type), c.shop);
        EXPECT_EQ(RMBLayout::IsRepairShop(c.type), c.repair);
        EXPECT_EQ(RMBLayout::IsTavern(c.type), c.tavern);
    }
    // Two neighbouring ids count as gates, and 448 shows that the range ends after them.
    EXPECT_TRUE(RMBLayout::IsCityGate(446));
    EXPECT_TRUE(RMBLayout::IsCityGate(447));
    EXPECT_FALSE(RMBLayout::IsCityGate(448));
    EXPECT_TRUE(RMBLayout::IsBulletinBoard(41739));
}

} // namespace
} // namespace km
