#include "StreamingTestWorld.h"

#include "engine/Application.h"
#include "engine/Random.h"
#include "engine/terrain/Terrain.h"
#include "engine/jobs/Jobs.h"
#include "fixtures/GuiLabelRecorder.h"
#include "fixtures/HeldWorkers.h"
#include "fixtures/WaitUntil.h"
#include "scene/doors/KorvanmereStaticBuildings.h"
#include "scene/factory/KorvanmereRMBBlock.h"
#include "scene/factory/SceneBuildingServices.h"
#include "scene/towns/KorvanmereLocation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <set>

namespace km {
namespace {

using fixtures::LogCapture;

// A root whose start-up never ran: it is not ready.
class UnreadyRoot : public KorvanmereCore
{
protected:
    void Awake() override {}
};

class StreamingWorldTest : public fixtures::StreamingTestWorld
{
protected:
    // Records the world's and the tracker's events in order.
    void Record()
    {
        keep.push_back(StreamingWorld::OnPreInitWorld().Add([this] { events.push_back("PreInit"); }));
        keep.push_back(StreamingWorld::OnClearStreamingWorld().Add([this] { events.push_back("Clear"); }));
        keep.push_back(StreamingWorld::OnInitWorld().Add([this] { events.push_back("Init"); }));
        keep.push_back(StreamingWorld::OnUpdateTerrainsStart().Add([this] { events.push_back("TerrainsStart"); }));
        keep.push_back(StreamingWorld::OnUpdateTerrainsEnd().Add([this] { events.push_back("TerrainsEnd"); }));
        keep.push_back(StreamingWorld::OnCreateLocationSceneObject().Add(
            [this](KorvanmereLocation* location) { events.push_back("Create " + location->Summary().LocationName); }));
        keep.push_back(StreamingWorld::OnUpdateLocationSceneObject().Add(
            [this](SceneObject*, bool allowYield) { events.push_back(allowYield ? "Built" : "BuiltAtOnce"); }));
        keep.push_back(StreamingWorld::OnAvailableLocationSceneObject().Add([this] { events.push_back("Available"); }));
        keep.push_back(PlayerGPS::OnMapPixelChanged().Add(
            [this](KMPosition p) { events.push_back(fmt::format("Pixel {0},{1}", p.X, p.Y)); }));
        keep.push_back(PlayerGPS::OnRegionIndexChanged().Add(
            [this](int32_t region) { events.push_back(fmt::format("Region {0}", region)); }));
        keep.push_back(PlayerGPS::OnExitLocationRect().Add([this] { events.push_back("ExitRect"); }));
        keep.push_back(KorvanmereTerrain::OnInstantiateTerrain().Add([this](KorvanmereTerrain* tile) {
            ++instantiated[fmt::format("{0},{1}", tile->MapPixelX, tile->MapPixelY)];
        }));
    }

    int32_t Count(const std::string& event) const
    {
        return static_cast<int32_t>(std::count(events.begin(), events.end(), event));
    }

    int32_t InstantiatedTiles() const
    {
        int32_t total = 0;
        for (const auto& entry : instantiated)
            total += entry.second;
        return total;
    }

    // Walks one map pixel in the scene, then runs frames until the world has
    // settled; the tiles built on the way.
    int32_t StepAndSettle(float east, float north)
    {
        instantiated.clear();
        Walk(Vector3(east * StreamingWorld::mapPixelSize, 0.0f, north * StreamingWorld::mapPixelSize));
        Frame(); // the streamer turns the walk into world coordinates
        FramesUntilSettled();
        return InstantiatedTiles();
    }

    std::vector<std::string> events;
    std::map<std::string, int32_t> instantiated;
    std::vector<Connection> keep;
};

TEST_F(StreamingWorldTest, HarrowgateStandsInTheFirstFrameAndWalkingStreamsTilesAndTowns)
{
    ASSERT_FALSE(DemoFolder().empty());
    CreateWorld(0, 0, 3);
    LogCapture log;
    Record();
    world->TeleportToCoordinates(kHarrowgateX, kHarrowgateY);

    Frame();
    // The whole square and the town, in the frame of the first update.
    EXPECT_EQ(ActivePixels(), Square(kHarrowgateX, kHarrowgateY, 3));
    for (int32_t y = 147; y <= 153; ++y)
        for (int32_t x = 177; x <= 183; ++x)
        {
            SceneObject* tile = world->GetTerrainFromPixel(x, y);
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(tile->name(), fmt::format("KorvanmereTerrain [{0},{1}]", x, y));
            EXPECT_TRUE(tile->activeSelf());
        }
    ASSERT_EQ(Towns().size(), 1u);
    SceneObject* town = Towns()[0];
    EXPECT_EQ(town->name(), "KorvanmereLocation [Region=Korvanmere, Name=Harrowgate]");
    int32_t blocks = 0;
    for (Transform* child : town->transform().children())
        blocks += child->sceneObject().name().starts_with("KorvanmereBlock [") ? 1 : 0;
    EXPECT_EQ(blocks, 4);
    EXPECT_EQ(world->CurrentPlayerLocationObject(), town->GetComponent<KorvanmereLocation>());
    // The player's own town comes before the tile routine.
    const auto at = [&](const std::string& event) { return std::find(events.begin(), events.end(), event); };
    EXPECT_LT(at("Init"), at("Create Harrowgate"));
    EXPECT_LT(at("Create Harrowgate"), at("BuiltAtOnce"));
    EXPECT_LT(at("BuiltAtOnce"), at("TerrainsStart"));
    EXPECT_LT(at("TerrainsStart"), at("TerrainsEnd"));
    EXPECT_LT(at("TerrainsEnd"), at("Available"));
    EXPECT_EQ(gps->CurrentRegionIndex(), 17);
    EXPECT_EQ(gps->CurrentClimateIndex(), 231);
    EXPECT_EQ(gps->CurrentPoliticIndex(), 145);
    EXPECT_FALSE(log.Contains(LogType::Error, "StreamingWorld"));

    // Walking east: 7 new tiles a step; the tile routine spreads them over frames.
    events.clear();
    instantiated.clear();
    Walk(Vector3(StreamingWorld::mapPixelSize, 0.0f, 0.0f));
    Frame(); // the streamer turns the walk into world coordinates
    Frame(); // the tracker and the streamer see the new pixel
    EXPECT_TRUE(world->IsTerrainUpdateRunning());
    const int32_t frames = FramesUntilSettled();
    EXPECT_GT(frames, 7);
    EXPECT_EQ(InstantiatedTiles(), 7);
    EXPECT_EQ(ActivePixels(), Square(181, 150, 3));
    EXPECT_EQ(Count("TerrainsStart"), 1);
    EXPECT_EQ(Count("TerrainsEnd"), 1);
    // The floating origin is not in this scene: the new tile lies a tile east.
    EXPECT_EQ(StepAndSettle(1.0f, 0.0f), 7);
    EXPECT_EQ(StepAndSettle(1.0f, 0.0f), 7);
    EXPECT_EQ(world->MapPixelX, 183);
    ASSERT_EQ(Towns().size(), 1u);

    // At 184 Harrowgate leaves the square: hidden by the location pass after
    // the tile routine, then destroyed one frame per direct child.
    const Handle<SceneObject> leaving(town);
    const int32_t children = town->transform().childCount();
    Walk(Vector3(StreamingWorld::mapPixelSize, 0.0f, 0.0f));
    Frame();
    Frame();
    ASSERT_TRUE(FramesUntilTheTileRoutineEnds());
    Frame(); // the location pass
    ASSERT_TRUE(leaving);
    EXPECT_FALSE(leaving->activeSelf());
    EXPECT_TRUE(Towns().empty());
    EXPECT_EQ(world->CurrentPlayerLocationObject(), nullptr);
    int32_t framesToGo = 0;
    while (leaving && framesToGo < 50)
    {
        Frame();
        ++framesToGo;
    }
    EXPECT_FALSE(leaving);
    // The first child's wait ended with the frame that collected the town.
    EXPECT_EQ(framesToGo, children - 1);
    FramesUntilSettled();

    // A diagonal step places 13.
    EXPECT_EQ(StepAndSettle(1.0f, -1.0f), 13);
    EXPECT_EQ(ActivePixels(), Square(185, 151, 3));
    EXPECT_EQ(Count("ExitRect"), 1);
}

TEST_F(StreamingWorldTest, ShowDebugStringDrawsWhereThePlayerIsWithAShadow)
{
    ASSERT_FALSE(DemoFolder().empty());
    CreateWorld(0, 0, 1);
    world->TeleportToCoordinates(kHarrowgateX, kHarrowgateY);
    fixtures::GuiLabelRecorder recorder;
    Frame();
    EXPECT_TRUE(recorder.labels.empty());

    world->ShowDebugString = true;
    Frame();
    const std::string line = world->GetDebugString();
    EXPECT_TRUE(line.starts_with("[180,150] [")) << line;
    EXPECT_TRUE(line.ends_with(" climate. Harrowgate is nearby.")) << line;
    EXPECT_TRUE(recorder.EndsWithShadowedLine(line, 8, 28, 800, 24));
}

TEST_F(StreamingWorldTest, TeleportsGoToTheTempleTheDungeonAndMillbrook)
{
    ASSERT_FALSE(DemoFolder().empty());
    CreateWorld(kHarrowgateX, kHarrowgateY, 1, true);
    LogCapture log;
    Frame();
    Record();
    const struct
    {
        int32_t x, y;
        const char* town;
        int32_t region;
    } stops[] = {{200, 140, "Shrine of the Lantern", 17}, {210, 170, "Blackfen Barrow", 17}, {310, 160, "Millbrook", 18}};
    for (const auto& stop : stops)
    {
        SCOPED_TRACE(stop.town);
        world->TeleportToCoordinates(stop.x, stop.y);
        Frame();
        EXPECT_EQ(ActivePixels(), Square(stop.x, stop.y, 1));
        ASSERT_EQ(Towns().size(), 1u);
        EXPECT_EQ(Towns()[0]->GetComponent<KorvanmereLocation>()->Summary().LocationName, stop.town);
        EXPECT_EQ(gps->CurrentRegionIndex(), stop.region);
        EXPECT_EQ(world->AutoRepositionMethod(), RepositionMethods::None);
    }
    EXPECT_EQ(Count("Region 18"), 1);
    EXPECT_FALSE(log.Contains(LogType::Error, "StreamingWorld"));
}

TEST_F(StreamingWorldTest, ASlotBackInRangeIsReactivatedWithoutRebuildAndItsTownIsBuiltAgain)
{
    ASSERT_FALSE(DemoFolder().empty());
    // On 179 with distance 1, Harrowgate (180) is at the east edge.
    CreateWorld(kHarrowgateX - 1, kHarrowgateY, 1, true);
    Record();
    FramesUntilSettled();
    ASSERT_EQ(Towns().size(), 1u);

    EXPECT_EQ(StepAndSettle(-1.0f, 0.0f), 3);
    EXPECT_TRUE(Towns().empty());
    // Back east before the slots are reused: heights and nature stay, the town is built again.
    const int32_t layouts = nature->layouts;
    EXPECT_EQ(StepAndSettle(1.0f, 0.0f), 0);
    EXPECT_EQ(nature->layouts, layouts);
    EXPECT_EQ(ActivePixels(), Square(kHarrowgateX - 1, kHarrowgateY, 1));
    EXPECT_EQ(Count("Create Harrowgate"), 2);
    EXPECT_EQ(Count("Built"), 2);
    ASSERT_EQ(Towns().size(), 1u);
}

TEST_F(StreamingWorldTest, ATownBackInRangeBeforeItWasCollectedStandsOnce)
{
    ASSERT_FALSE(DemoFolder().empty());
    CreateWorld(kHarrowgateX - 1, kHarrowgateY, 1, true);
    Record();
    FramesUntilSettled();
    ASSERT_EQ(Towns().size(), 1u);
    // The tracker is moved a pixel west and back (as a load would) while
    // the tile routine of the first move runs.
    gps->WorldX -= MapsFile::WorldMapTerrainDim;
    Frame();
    ASSERT_TRUE(world->IsTerrainUpdateRunning());
    gps->WorldX += MapsFile::WorldMapTerrainDim;
    FramesUntilSettled();
    EXPECT_EQ(Towns(true).size(), 1u);
    EXPECT_EQ(Count("Create Harrowgate"), 1);
    EXPECT_EQ(Count("TerrainsStart"), Count("TerrainsEnd"));
}

TEST_F(StreamingWorldTest, APixelChangeDuringTheTileRoutineJoinsIt)
{
    ASSERT_FALSE(DemoFolder().empty());
    CreateWorld(100, 100, 2, true);
    LogCapture log;
    Frame();
    Record();
    // Five steps in five frames: the routine runs on, taking each new square.
    for (int32_t i = 0; i < 5; ++i)
    {
        Walk(Vector3(StreamingWorld::mapPixelSize, 0.0f, 0.0f));
        Frame();
    }
    FramesUntilSettled();
    EXPECT_EQ(Count("TerrainsStart"), Count("TerrainsEnd"));
    EXPECT_EQ(ActivePixels(), Square(105, 100, 2));
    for (int32_t y = 98; y <= 102; ++y)
        for (int32_t x = 103; x <= 107; ++x)
        {
            SceneObject* tile = world->GetTerrainFromPixel(x, y);
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(tile->name(), fmt::format("KorvanmereTerrain [{0},{1}]", x, y));
            EXPECT_EQ(tile->GetComponent<KorvanmereTerrain>()->MapPixelX, x);
        }
    EXPECT_FALSE(log.Contains(LogType::Error, "Unable to find free terrain"));
}

TEST_F(StreamingWorldTest, SwitchingTheWorldOffMidUpdateEndsItAndSwitchingItOnFinishesIt)
{
    ASSERT_FALSE(DemoFolder().empty());
    // Two steps west of Harrowgate's reach.
    CreateWorld(kHarrowgateX - 4, kHarrowgateY, 2, true);
    FramesUntilSettled();
    ASSERT_TRUE(Towns(true).empty());
    Record();
    const auto everyTileHasItsData = [&] {
        for (const TerrainDesc& desc : world->TerrainArray())
        {
            if (!desc.active)
                continue;
            SCOPED_TRACE(fmt::format("{0},{1}", desc.mapPixelX, desc.mapPixelY));
            EXPECT_FALSE(desc.updateData);
            EXPECT_FALSE(desc.updateNature);
            SceneObject* tile = world->GetTerrainFromPixel(desc.mapPixelX, desc.mapPixelY);
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(tile->name(), fmt::format("KorvanmereTerrain [{0},{1}]", desc.mapPixelX, desc.mapPixelY));
            EXPECT_TRUE(tile->activeSelf());
        }
    };

    // The tile routine is cut a frame into the step's five tiles, their jobs
    // held back on the workers (as entering a building switches the exterior
    // off while the tiles are made): it ends at once.
    fixtures::HeldWorkers held;
    Walk(Vector3(StreamingWorld::mapPixelSize, 0.0f, 0.0f));
    Frame();
    Frame();
    ASSERT_TRUE(world->IsTerrainUpdateRunning());
    Frame();
    ASSERT_TRUE(Jobs::WorkersHeld()) << "a tile's jobs were waited for on the main thread";
    world->sceneObject().SetActive(false);
    EXPECT_FALSE(world->IsTerrainUpdateRunning());
    EXPECT_EQ(Count("TerrainsStart"), 1);
    EXPECT_EQ(Count("TerrainsEnd"), 1);
    for (int32_t i = 0; i < 5; ++i)
        Frame();
    // Back on, the update resumes and every tile of the square gets its data,
    // the cut jobs running beside the new ones.
    world->sceneObject().SetActive(true);
    EXPECT_TRUE(world->IsTerrainUpdateRunning());
    held.Release();
    FramesUntilSettled();
    EXPECT_EQ(ActivePixels(), Square(kHarrowgateX - 3, kHarrowgateY, 2));
    EXPECT_TRUE(Towns(true).empty());
    everyTileHasItsData();
    EXPECT_EQ(Count("TerrainsStart"), Count("TerrainsEnd"));

    // Another step, and the world is switched off while Harrowgate's blocks
    // go up one a frame: the half-built town goes, and is built whole later.
    events.clear();
    Walk(Vector3(StreamingWorld::mapPixelSize, 0.0f, 0.0f));
    Frame();
    // The town comes once the tiles' jobs are done.
    fixtures::WaitUntil([&] { return Count("Create Harrowgate") != 0; }, Frame);
    ASSERT_EQ(Count("Create Harrowgate"), 1);
    Frame();
    ASSERT_EQ(Count("Built"), 0) << "the town was built at once";
    world->sceneObject().SetActive(false);
    Frame();
    EXPECT_TRUE(Towns(true).empty());
    world->sceneObject().SetActive(true);
    FramesUntilSettled();
    ASSERT_EQ(Towns().size(), 1u);
    int32_t blocks = 0;
    for (Transform* child : Towns()[0]->transform().children())
        blocks += child->sceneObject().name().starts_with("KorvanmereBlock [") ? 1 : 0;
    EXPECT_EQ(blocks, 4);
    EXPECT_EQ(Count("Create Harrowgate"), 2);
    EXPECT_EQ(Count("Built"), 1);
    everyTileHasItsData();
    EXPECT_EQ(Count("TerrainsStart"), Count("TerrainsEnd"));
}

TEST_F(StreamingWorldTest, FiveHundredRandomStepsStayWithinThePool)
{
    ASSERT_FALSE(DemoFolder().empty());
    CreateWorld(500, 250, 3, true);
    LogCapture log;
    Frame();
    Random::InitState(28);
    // A step in a random direction every frame, faster than tiles are built.
    for (int32_t i = 0; i < 500; ++i)
    {
        const float east = static_cast<float>(Random::Range(-1, 2));
        const float north = static_cast<float>(Random::Range(-1, 2));
        Walk(Vector3(east, 0.0f, north) * StreamingWorld::mapPixelSize);
        Frame();
    }
    FramesUntilSettled();
    EXPECT_FALSE(log.Contains(LogType::Error, "Unable to find free terrain"));
    EXPECT_EQ(ActivePixels(), Square(world->MapPixelX, world->MapPixelY, 3));
    std::set<const SceneObject*> objects;
    for (const TerrainDesc& desc : world->TerrainArray())
        if (desc.terrainObject)
            objects.insert(desc.terrainObject.Get());
    EXPECT_LE(objects.size(), static_cast<size_t>(StreamingWorld::maxTerrainArray));
}

TEST_F(StreamingWorldTest, AFullPoolLogsAndSkipsTilesButTheGameGoesOn)
{
    ASSERT_FALSE(DemoFolder().empty());
    // 17 × 17 = 289 pixels for 256 slots.
    CreateWorld(500, 250, 8, true);
    LogCapture log;
    Frame();
    EXPECT_TRUE(log.Contains(LogType::Error, StreamingWorld::poolExhaustedMessage));
    EXPECT_EQ(ActivePixels().size(), static_cast<size_t>(StreamingWorld::maxTerrainArray));
    EXPECT_NE(world->GetTerrainFromPixel(500, 250), nullptr);
    EXPECT_FALSE(Application::quitRequested());
}

TEST_F(StreamingWorldTest, AMapPixelAtTheWorldsEdgePlacesOnlyTheInWorldPart)
{
    ASSERT_FALSE(DemoFolder().empty());
    CreateWorld(0, 499, 1, true);
    Frame();
    EXPECT_EQ(ActivePixels(), (std::vector<std::string>{"0,498", "0,499", "1,498", "1,499"}));
    EXPECT_EQ(world->GetTerrainFromPixel(-1, 499), nullptr);
}

TEST_F(StreamingWorldTest, PlayerTileIndexIsMinusOneWithoutATileMapAndClampsAtTheFarEdge)
{
    ASSERT_FALSE(DemoFolder().empty());
    CreateWorld(100, 100, 1, true);
    Frame();
    KorvanmereTerrain* tile = world->GetPlayerTerrain();
    ASSERT_NE(tile, nullptr);
    ASSERT_EQ(tile->TileMap.size(), 128u * 128u);
    // The far corner: column and row 127.
    tile->TileMap[127 + 127 * 128].r = static_cast<uint8_t>(13 << 2);
    player->transform().SetPosition(Vector3(StreamingWorld::mapPixelSize, 0.0f, StreamingWorld::mapPixelSize));
    Frame();
    EXPECT_EQ(world->PlayerTileMapIndex(), 13);

    player->transform().SetPosition(Vector3(400.0f, 0.0f, 400.0f));
    FramesUntilSettled();
    tile = world->GetPlayerTerrain();
    ASSERT_NE(tile, nullptr);
    tile->TileMap.clear();
    Frame();
    EXPECT_EQ(world->PlayerTileMapIndex(), -1);
}

TEST_F(StreamingWorldTest, TeleportToWorldCoordinatesPutsThePlayerAtTheOffsetInTheTile)
{
    ASSERT_FALSE(DemoFolder().empty());
    CreateWorld(100, 100, 1, true);
    Frame();
    // Far east, where a float holds world coordinates only to 2 units.
    const KMPosition corner = MapsFile::MapPixelToWorldCoord(990, 110);
    world->TeleportToWorldCoordinates(corner.X + 16385, corner.Y + 8192);
    Frame();
    const Vector3 position = player->transform().position();
    EXPECT_FLOAT_EQ(position.x, 409.625f);
    EXPECT_FLOAT_EQ(position.z, 204.8f);
    EXPECT_EQ(world->MapPixelX, 990);
    EXPECT_EQ(world->MapPixelY, 110);
    // Standing on the ground: half the controller and a little above it.
    Terrain* terrain = world->GetTerrainFromPixel(990, 110)->GetComponent<Terrain>();
    EXPECT_NEAR(position.y, terrain->HeightAt(position) + controller->height() * 0.5f + 0.15f, 1e-3f);
    // The world coordinates follow the player to the unit.
    EXPECT_NEAR(world->WorldX(), corner.X + 16385.0, 0.01);
    EXPECT_EQ(gps->WorldX, corner.X + 16385);
    EXPECT_EQ(gps->WorldZ, corner.Y + 8192);
}

TEST(StreamingWorldDistanceTest, APooledSlotsPixelIsFarFromEverything)
{
    constexpr int32_t pooled = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(StreamingWorld::GetTerrainDist(KMPosition{999, 0}, pooled, pooled), 2147484647LL);
    EXPECT_EQ(StreamingWorld::GetTerrainDist(KMPosition{180, 150}, 181, 148), 2);
}

TEST_F(StreamingWorldTest, ARepositionWithoutACharacterControllerIsAnError)
{
    ASSERT_FALSE(DemoFolder().empty());
    CreateWorld(100, 100, 1, true);
    Object::DestroyImmediate(controller);
    world->SetAutoReposition(RepositionMethods::Origin, Vector3::zero());
    LogCapture log;
    Frame();
    EXPECT_TRUE(log.Contains(LogType::Exception, StreamingWorld::noControllerMessage));
}

TEST_F(StreamingWorldTest, ArrivingFromTheWestStartsAtTheWestEdgeFacingEast)
{
    ASSERT_FALSE(DemoFolder().empty());
    CreateWorld(150, 150, 1, true);
    // From the corner of map pixel (150, 150): a journey due east.
    world->TeleportToCoordinates(150, 150, RepositionMethods::Origin);
    // The engine generator as the location pass leaves it, just before the
    // player is placed, and as the placing leaves it once it has drawn the side.
    RandomState beforePlacing;
    RandomState afterDraw;
    Connection available =
        StreamingWorld::OnAvailableLocationSceneObject().Add([&] { beforePlacing = Random::State(); });
    float facedYaw = -1.0f;
    StreamingWorldServices::SetPlayerFacing = [&](float yaw, float) {
        facedYaw = yaw;
        afterDraw = Random::State();
        return true;
    };
    StreamingWorldServices::WallClockMilliseconds = [] { return 417; };
    Frame();
    world->TeleportToCoordinates(kHarrowgateX, kHarrowgateY, RepositionMethods::DirectionFromStartMarker);
    Frame();
    EXPECT_EQ(facedYaw, 90.0f);
    EXPECT_EQ(afterDraw, beforePlacing);
    KorvanmereLocation* town = world->CurrentPlayerLocationObject();
    ASSERT_NE(town, nullptr);
    // West of the town's middle (at its west edge, or the start marker nearest to it).
    const KMPosition origin = TerrainHelper::GetLocationTerrainTileOrigin(town->Summary().LegacyLocation);
    const float middleX = static_cast<float>(origin.X) * 6.4f + town->Summary().BlockWidth * 51.2f;
    EXPECT_LT(player->transform().position().x, middleX);
}

TEST_F(StreamingWorldTest, ArrivingAtHarrowgateByStartMarkerStandsInTheTownOutsideEveryBuilding)
{
    ASSERT_FALSE(DemoFolder().empty());
    CreateWorld(150, 150, 1, true);
    Frame();
    world->TeleportToCoordinates(kHarrowgateX, kHarrowgateY, RepositionMethods::RandomStartMarker);
    Frame();
    KorvanmereLocation* town = world->CurrentPlayerLocationObject();
    ASSERT_NE(town, nullptr);
    const std::vector<SceneObject*> markers = town->StartMarkers();
    ASSERT_EQ(markers.size(), 4u); // one a block
    // The player stands where one of them stands.
    const Vector3 at = player->transform().position();
    const auto flat = [](const Vector3& v) { return Vector2(v.x, v.z); };
    float nearest = std::numeric_limits<float>::infinity();
    for (SceneObject* marker : markers)
        nearest = std::min(nearest, Vector2::Distance(flat(marker->transform().position()), flat(at)));
    EXPECT_LT(nearest, 0.01f);

    // Each marker stands inside its own block and outside the buildings of
    // every block (their boxes as the static buildings give them).
    for (SceneObject* marker : markers)
    {
        const Vector3 point = marker->transform().position();
        SCOPED_TRACE(fmt::format("marker at ({0}, {1})", point.x, point.z));
        const Transform* block = &marker->transform();
        while (block && !block->sceneObject().GetComponent<KorvanmereRMBBlock>())
            block = block->parent();
        ASSERT_NE(block, nullptr);
        const Vector3 inBlock = block->InverseTransformPoint(point);
        EXPECT_GE(inBlock.x, 0.0f);
        EXPECT_LE(inBlock.x, 102.4f);
        EXPECT_GE(inBlock.z, 0.0f);
        EXPECT_LE(inBlock.z, 102.4f);
        for (const KorvanmereStaticBuildings* buildings : town->AllInDescendants<KorvanmereStaticBuildings>())
            for (const StaticBuilding& building : buildings->Buildings)
            {
                const Vector3 centre =
                    buildings->transform().TransformPoint(building.modelMatrix.MultiplyPoint3x4(building.centre));
                const Bounds box(centre, building.size);
                EXPECT_FALSE(box.Contains(Vector3(point.x, centre.y, point.z)))
                    << "inside building " << building.recordIndex;
            }
    }
}

TEST_F(StreamingWorldTest, TheBuildingDirectoryIsTheCurrentTownsOnlyOnceItIsBuilt)
{
    ASSERT_FALSE(DemoFolder().empty());
    CreateWorld(kHarrowgateX - 1, kHarrowgateY, 1, true);
    Frame();
    EXPECT_EQ(world->GetCurrentBuildingDirectory(), nullptr); // no location on 179

    // Into Harrowgate's pixel: its town object is the one of 179's pass.
    Walk(Vector3(StreamingWorld::mapPixelSize, 0.0f, 0.0f));
    Frame();
    Frame();
    LogCapture log;
    EXPECT_EQ(world->GetCurrentBuildingDirectory(), nullptr);
    FramesUntilSettled();
    BuildingDirectory* directory = world->GetCurrentBuildingDirectory();
    ASSERT_NE(directory, nullptr);
    EXPECT_EQ(directory->MapID(), gps->CurrentMapID());

    // The tracker names a shop it discovers through the directory and the
    // building-name rule (a stand-in here).
    SceneBuildingServices::GenerateBuildingName = [](int32_t seed, KMLocation::BuildingTypes, int32_t faction,
                                                     const std::string& location, const std::string& region) {
        return fmt::format("{0}/{1}/{2}/{3}", seed, faction, location, region);
    };
    ASSERT_GT(directory->BuildingCount(), 0);
    BuildingSummary shop;
    for (const BuildingSummary& building : directory->GetBuildingsOfType(KMLocation::BuildingTypes::Bank))
        shop = building;
    ASSERT_NE(shop.buildingKey, 0);
    gps->DiscoverBuilding(shop.buildingKey);
    PlayerGPS::DiscoveredBuilding found;
    ASSERT_TRUE(gps->GetDiscoveredBuilding(shop.buildingKey, found));
    EXPECT_EQ(found.displayName, fmt::format("{0}/{1}/Harrowgate/Korvanmere", shop.NameSeed, shop.FactionId));
    EXPECT_EQ(found.quality, shop.Quality);
}

TEST_F(StreamingWorldTest, LooseObjectsFollowTheirMapPixel)
{
    ASSERT_FALSE(DemoFolder().empty());
    CreateWorld(kHarrowgateX, kHarrowgateY, 1, true);
    Frame();
    SceneObject* loot = SceneObject::Create("Loot");
    world->TrackLooseObject(*loot, false, -1, -1, false);
    EXPECT_EQ(loot->transform().parent(), nullptr);
    ASSERT_FALSE(world->LooseObjects().empty());
    EXPECT_EQ(world->LooseObjects().back().mapPixelX, kHarrowgateX);
    EXPECT_EQ(world->LooseObjects().back().mapPixelY, kHarrowgateY);

    // A stateful object with a location component is never the player's location.
    SceneObject* stateful = SceneObject::Create("Stateful");
    stateful->AddComponent<KorvanmereLocation>();
    const std::vector<LooseObjectDesc> before = world->LooseObjects();
    world->TrackLooseObject(*stateful, true, -1, -1, true);
    EXPECT_EQ(stateful->transform().parent(), &target->transform());
    EXPECT_NE(world->GetPlayerLocationObject(), stateful->GetComponent<KorvanmereLocation>());
    world->ClearStatefulLooseObjects();
    EXPECT_TRUE(stateful->IsDestroyed());
    EXPECT_EQ(world->LooseObjects().size(), before.size());

    // Two pixels west the loot's pixel is out of range: it goes.
    const Handle<SceneObject> kept(loot);
    StepAndSettle(-1.0f, 0.0f);
    StepAndSettle(-1.0f, 0.0f);
    Frame();
    EXPECT_FALSE(kept);
}

TEST_F(StreamingWorldTest, ATeleportWhileTheWorldIsSwitchedOffClearsItsLooseObjectsAtOnce)
{
    ASSERT_FALSE(DemoFolder().empty());
    CreateWorld(kHarrowgateX, kHarrowgateY, 1, true);
    FramesUntilSettled();
    ASSERT_EQ(Towns().size(), 1u);
    const Handle<SceneObject> town(Towns()[0]);
    SceneObject* loot = SceneObject::Create("Loot");
    world->TrackLooseObject(*loot, false, -1, -1, false);
    const Handle<SceneObject> kept(loot);

    // As a quest carries the player from a building (the world switched
    // off) into a far dungeon: the world is cleared without its routines.
    fixtures::LogCapture log;
    world->sceneObject().SetActive(false);
    world->TeleportToCoordinates(kHarrowgateX + 30, kHarrowgateY + 20, RepositionMethods::None);
    Frame();
    EXPECT_FALSE(kept);
    EXPECT_FALSE(town) << "the town's objects go too";
    EXPECT_FALSE(log.Contains("Routine cannot be started"));
}

TEST_F(StreamingWorldTest, AnUnreadyRootLeavesTheWorldUnreadyAndSaysSo)
{
    SceneObject::Create(KorvanmereCore::objectName)->AddComponent<UnreadyRoot>();
    player = SceneObject::Create("Player");
    gps = player->AddComponent<PlayerGPS>();
    target = SceneObject::Create("StreamingTarget");
    world = SceneObject::Create("StreamingWorld")->AddComponent<StreamingWorld>();
    world->LocalPlayerGPS = gps;
    world->SetStreamingTarget(target);
    LogCapture log;
    Frame();
    Frame();
    EXPECT_FALSE(world->IsReady());
    int32_t said = 0;
    for (const auto& entry : log.Entries())
        said += entry.message == StreamingWorld::notReadyMessage ? 1 : 0;
    EXPECT_EQ(said, 1);
    EXPECT_TRUE(ActivePixels().empty());
}

} // namespace
} // namespace km
