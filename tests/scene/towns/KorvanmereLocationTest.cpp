/*
 * Lays out a small made-up town through the scene factory and checks how its location component
 * places the blocks and then keeps models, sprites, ground and gates in step with the calendar and
 * clock. The tests share one fixture that writes the block and town data, starts the core, fixes
 * the time and builds the town. From there most tests set the month or hour directly and run a
 * single engine frame, which is when the location notices the change and passes it down to its
 * children. The rectangle test skips the layout and checks only the arithmetic.
 */
#include "TownFixture.h"

#include "../VectorExpectations.h"

#include "engine/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "scene/Billboard.h"
#include "scene/KorvanmereBillboardBatch.h"
#include "scene/doors/KorvanmereStaticDoors.h"
#include "scene/factory/KorvanmereGroundPlane.h"
#include "scene/factory/KorvanmereMesh.h"
#include "scene/towns/KorvanmereCityGate.h"
#include "scene/towns/KorvanmereLocation.h"
#include "time/WorldTime.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace km {
namespace {

using fixtures::LogCapture;
using BuildingTypes = KMLocation::BuildingTypes;

// Holds the two-block town and the helpers for the clock and the expected materials. The clock
// helper goes through the core's instance, so it is used only after Start() has run.
class KorvanmereLocationTest : public fixtures::TownFixture
{
protected:
    // Harrowgate: 2 × 1 blocks of a gate and a house, on (180, 150).
    KorvanmereLocation* LayOutHarrowgate()
    {
        // Each block: a tree in its scenery (batched) and a tree in front of
        // the house (a sprite of its own).
        const auto block = [this](const std::string& name) {
            // Building records and their data are matched by position: the gate is entry 0 and the
            // house entry 1, which is why the loose tree below goes to SubRecords[1].
            KMBlock::RmbBlockDesc desc =
                Block(name, {BuildingRecord(GateOpen, 512, 512), BuildingRecord(House, 2048, 2048)},
                      {Data(BuildingTypes::Town4), Data(BuildingTypes::House1)});
            desc.SubRecords[1].Exterior.BlockFlatObjectRecords = {fixtures::RmbWriter::Flat(504, 1, 0, 0, 0)};
            auto& scenery = desc.FldHeader.GroundData.GroundScenery;
            scenery = Array2D<KMBlock::RmbGroundScenery>(16, 16);
            // Cells holding 255 add no tree. Only cell (3, 4) does, so two blocks give the nature
            // batch the count of 2 that the winter test expects.
            for (auto& cell : scenery.Data)
                cell.TileBitfield = 255;
            scenery(3, 4).TileBitfield = 2 << 2; // record 1
            blocks[name] = desc;
        };
        block("TVRNAA01.RMB");
        block("GENRAA02.RMB");
        AddTown("Harrowgate", 180, 150, 2, 1, {0, 1}, {1, 2});
        Start();
        Now().Month = 9; // autumn
        Now().Hour = 12;
        // Stops game time from running on with the frames, so a test sees exactly the month and
        // hour it has set.
        KorvanmereCore::Instance()->WorldTime().TimeScale = 0.0f;
        LogCapture log;
        SceneObject* town = SceneObjectHelper::CreateKorvanmereLocationSceneObject(
            nullptr, MapsFile::RegionNames()[17] + "/Harrowgate");
        EXPECT_TRUE(log.Contains("Time to layout location: "));
        // A failed layout comes back as nullptr, so each test asserts on the result before using
        // it.
        return town ? town->GetComponent<KorvanmereLocation>() : nullptr;
    }

    static KorvanmereDateTime& Now() { return KorvanmereCore::Instance()->WorldTime().Now(); }

    static std::shared_ptr<Material> FirstMaterial(const Component& component)
    {
        return component.GetComponent<MeshRenderer>()->sharedMaterials().at(0);
    }

    // Builds the expected wall material from the material reader itself. Comparing shared pointers
    // tests identity, so the checks pass only if the reader hands out the same instance for the
    // same texture, season and window style.
    std::shared_ptr<Material> WallsIn(ClimateSeason season, WindowStyle style = WindowStyle::Day)
    {
        return Root()->MaterialReader().ChangeClimate(MaterialReader::MakeTextureKey(Walls, 0, 0),
                                                      ClimateBases::Temperate, season, style);
    }
};

TEST_F(KorvanmereLocationTest, ATownIsLaidOutBlockByBlock)
{
    KorvanmereLocation* location = LayOutHarrowgate();
    ASSERT_NE(location, nullptr);
    SceneObject& town = location->sceneObject();
    EXPECT_EQ(town.name(), "KorvanmereLocation [Region=" + MapsFile::RegionNames()[17] + ", Name=Harrowgate]");
    // The town's three sprite batches and its two blocks.
    std::vector<std::string> names;
    for (const Transform* child : town.transform().children())
        names.push_back(child->sceneObject().name());
    // The order counts as well as the names: the checks below reach the nature batch as child 0
    // and the second block as child 4, after three batches and the first block.
    EXPECT_EQ(names, (std::vector<std::string>{"KorvanmereBillboardBatch [504]", "KorvanmereBillboardBatch [210]",
                                               "KorvanmereBillboardBatch [201]", "KorvanmereBlock [TVRNAA01.RMB]",
                                               "KorvanmereBlock [GENRAA02.RMB]"}));
    ExpectNear(town.transform().children()[4]->localPosition(), {102.4f, 0.0f, 0.0f});
    EXPECT_EQ(location->Summary().NatureBillboardBatch.Get(),
              town.transform().children()[0]->sceneObject().GetComponent<KorvanmereBillboardBatch>());
    EXPECT_EQ(location->StaticDoorCollections().size(), 2u);

    const KorvanmereLocation::LocationSummary summary = location->Summary();
    EXPECT_EQ(summary.LocationName, "Harrowgate");
    EXPECT_EQ(summary.MapPixelX, 180);
    EXPECT_EQ(summary.MapPixelY, 150);
    EXPECT_EQ(summary.BlockWidth, 2);
    EXPECT_EQ(summary.Climate, ClimateBases::Temperate);
    EXPECT_EQ(summary.Nature, ClimateNatureSets::TemperateWoodland);
    EXPECT_TRUE(location->IsSet());

    // The inner handler checks the message and rethrows, so that EXPECT_THROW can still see the
    // exception and check its type.
    EXPECT_THROW(
        {
            try
            {
                location->SetLocation(summary.LegacyLocation);
            }
            catch (const std::runtime_error& e)
            {
                EXPECT_STREQ(e.what(), "This location has already been set.");
                throw;
            }
        },
        std::runtime_error);
    auto* fresh = SceneObject::Create("Other")->AddComponent<KorvanmereLocation>();
    try
    {
        fresh->SetLocation(KMLocation{});
        // FAIL() returns from the test instead of throwing, so the handler below sees only errors
        // from SetLocation.
        FAIL() << "no error";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "KMLocation not loaded.");
    }
    EXPECT_EQ(SceneObjectHelper::CreateKorvanmereLocationSceneObject(nullptr, "Nowhere/At all"), nullptr);
}

TEST_F(KorvanmereLocationTest, TheRectangleSpansTheBlocksAroundTheMapPixelsMiddle)
{
    AddTown("Wide", 180, 150, 2, 3, {0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1});
    Start();
    const KMLocation location = Location("Wide");
    const Rect rect = KorvanmereLocation::GetLocationRect(location);
    const KMPosition corner = MapsFile::MapPixelToWorldCoord(180, 150);
    // A block is 16 tiles of 256 units, or 4096 a side: two across give 8192 and three down give
    // 12288.
    EXPECT_FLOAT_EQ(rect.width, 8192.0f);
    EXPECT_FLOAT_EQ(rect.height, 12288.0f);
    // The town's tiles are centred in the 128 tiles of the map pixel.
    EXPECT_FLOAT_EQ(rect.x, static_cast<float>(corner.X + (64 - 16) * 256));
    // Half of three blocks is 24 tiles, so this edge lies 40 tiles, or 10240 units, past the
    // corner. On x, half of two blocks is 16 tiles, which leaves 48 tiles, or 12288 units.
    EXPECT_FLOAT_EQ(rect.y, static_cast<float>(corner.Y + (64 - 24) * 256));

    auto* component = SceneObject::Create("Wide")->AddComponent<KorvanmereLocation>();
    // Passing false sets the location without laying out its blocks: the rectangle is filled in,
    // yet the object has no children.
    component->SetLocation(location, false);
    const KorvanmereLocation::WorldRect held = component->LocationRect();
    EXPECT_EQ(held.right - held.left, 8192);
    EXPECT_EQ(held.bottom - held.top, 12288);
    EXPECT_EQ(held.left, static_cast<int32_t>(rect.x));
    EXPECT_EQ(component->sceneObject().transform().childCount(), 0);
}

TEST_F(KorvanmereLocationTest, WinterAndTheCityLightsReachEveryModel)
{
    KorvanmereLocation* location = LayOutHarrowgate();
    ASSERT_NE(location, nullptr);
    const std::vector<KorvanmereMesh*> meshes = location->AllInDescendants<KorvanmereMesh>();
    ASSERT_FALSE(meshes.empty());
    Engine::RunFrame(0.02f);
    // Autumn at noon is what the town was laid out in.
    for (KorvanmereMesh* mesh : meshes)
        EXPECT_EQ(mesh->Season(), ClimateSeason::Summer);

    const std::vector<Billboard*> trees = location->AllInDescendants<Billboard>();
    // One sprite for each block, the tree in front of its house. The scenery trees are in the
    // batch and are counted separately.
    ASSERT_EQ(trees.size(), 2u);
    std::vector<float> feet;
    for (Billboard* tree : trees)
    {
        EXPECT_EQ(tree->Summary().Archive, 504);
        // A sprite's position is its centre, so half its height is taken off to find the feet.
        // Winter trees differ in height, and the centre must move by half the difference for the
        // feet to stay put.
        feet.push_back(tree->transform().position().y - tree->Summary().Size.y * 0.5f);
    }
    KorvanmereBillboardBatch* natureBatch = location->Summary().NatureBillboardBatch.Get();
    ASSERT_NE(natureBatch, nullptr);
    EXPECT_EQ(natureBatch->Count(), 2);

    Now().Month = 11;
    Engine::RunFrame(0.02f);
    EXPECT_EQ(location->CurrentSeason, ClimateSeason::Winter);
    // The trees turn to the winter nature, taller, their feet where they were.
    for (size_t i = 0; i < trees.size(); ++i)
    {
        EXPECT_EQ(trees[i]->Summary().Archive, 505);
        EXPECT_FLOAT_EQ(trees[i]->Summary().Size.y, 80 * MeshReader::GlobalScale);
        EXPECT_NEAR(trees[i]->transform().position().y - trees[i]->Summary().Size.y * 0.5f, feet[i], 1e-4f);
    }
    EXPECT_EQ(natureBatch->TextureArchive, 505);
    EXPECT_EQ(natureBatch->Count(), 2);
    // Changing the archive must leave the batch with a built mesh as well as its two items.
    EXPECT_NE(natureBatch->mesh(), nullptr);
    SceneObject* combined = nullptr;
    for (KorvanmereMesh* mesh : meshes)
    {
        EXPECT_EQ(mesh->Season(), ClimateSeason::Winter);
        // Keeps the last merged mesh found as the sample for the wall material and the window
        // style.
        if (mesh->sceneObject().name() == "CombinedModels")
            combined = &mesh->sceneObject();
    }
    ASSERT_NE(combined, nullptr);
    EXPECT_EQ(FirstMaterial(*combined->GetComponent<KorvanmereMesh>()), WallsIn(ClimateSeason::Winter));
    for (KorvanmereGroundPlane* ground : location->AllInDescendants<KorvanmereGroundPlane>())
        EXPECT_EQ(ground->Summary().archive, 303);

    // Noon was day. Hour 17 already gives night windows and hour 8 gives day again, while the
    // gates follow hours of their own.
    Now().Hour = 17;
    Engine::RunFrame(0.02f);
    EXPECT_EQ(location->WindowTextureStyle, WindowStyle::Night);
    EXPECT_EQ(combined->GetComponent<KorvanmereMesh>()->WindowStyle(), WindowStyle::Night);
    Now().Hour = 8;
    Engine::RunFrame(0.02f);
    EXPECT_EQ(location->WindowTextureStyle, WindowStyle::Day);
}

TEST_F(KorvanmereLocationTest, GatesShutAtSixInTheEveningAndOpenAtSixInTheMorning)
{
    KorvanmereLocation* location = LayOutHarrowgate();
    ASSERT_NE(location, nullptr);
    const std::vector<KorvanmereCityGate*> gates = location->AllInDescendants<KorvanmereCityGate>();
    ASSERT_EQ(gates.size(), 2u);
    // The hours sit on both sides of each change: 17 is the last open hour and 18 the first shut,
    // 5 the last shut and 6 the first open.
    for (const auto& [hour, open] : std::vector<std::pair<int32_t, bool>>{{17, true}, {18, false}, {5, false}, {6, true}})
    {
        SCOPED_TRACE(hour);
        Now().Hour = hour;
        Engine::RunFrame(0.02f);
        for (KorvanmereCityGate* gate : gates)
        {
            // The same gate pointers serve for every hour, so opening and shutting must change the
            // existing object's name and mesh rather than replace the object.
            EXPECT_EQ(gate->IsOpen(), open);
            EXPECT_EQ(gate->name(), open ? "KorvanmereMesh [ID=446]" : "KorvanmereMesh [ID=447]");
            EXPECT_EQ(gate->GetComponent<MeshFilter>()->sharedMesh()->name(), open ? "446" : "447");
            // The swapped gate keeps the town's climate.
            EXPECT_EQ(gate->GetComponent<KorvanmereMesh>()->Climate(), ClimateBases::Temperate);
        }
    }
}

TEST_F(KorvanmereLocationTest, ADisabledClimateShowsThePlainTextures)
{
    KorvanmereLocation* location = LayOutHarrowgate();
    ASSERT_NE(location, nullptr);
    Now().Month = 11;
    // Puts the town into winter first, without a frame, so that disabling the climate has winter
    // textures to turn back.
    location->ApplyTimeAndSpace();
    location->ClimateUse = KorvanmereLocation::LocationClimateUse::Disabled;
    // Setting ClimateUse alone does not restyle what already stands; this call carries the choice
    // to the models, sprites and ground.
    location->ApplyClimateSettings();
    EXPECT_EQ(location->GetNatureArchive(), 504);
    for (KorvanmereMesh* mesh : location->AllInDescendants<KorvanmereMesh>())
    {
        if (mesh->sceneObject().name() == "CombinedModels")
        {
            EXPECT_EQ(FirstMaterial(*mesh), Root()->MaterialReader().GetMaterial(Walls, 0, 0, -1));
        }
    }
    // The trees show the temperate woodland in summer.
    for (Billboard* tree : location->AllInDescendants<Billboard>())
        EXPECT_EQ(tree->Summary().Archive, 504);
    for (KorvanmereGroundPlane* ground : location->AllInDescendants<KorvanmereGroundPlane>())
    {
        EXPECT_EQ(ground->Summary().archive, 302);
        EXPECT_EQ(ground->Summary().season, ClimateSeason::Summer);
    }
    location->ClimateUse = KorvanmereLocation::LocationClimateUse::UseLocation;
    // The archive is worked out from the current setting when asked: it is 505 again, the winter
    // set, with no second ApplyClimateSettings().
    EXPECT_EQ(location->GetNatureArchive(), 505);
}

} // namespace
} // namespace km
