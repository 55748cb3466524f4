/*
 * Builds whole terrain tiles from a small synthetic world and checks the final heights, tile bytes
 * and colours. World writes raised ground with six towns, each showing one placement case, beside
 * a pixel without a town and one of low ground. The fixture loads that world once, and Build runs
 * the sampler and texturer for one map pixel. Town tiles carry a byte the texturer does not
 * choose, so stamped and textured ground can be told apart. The last tests compare tiles across
 * worker counts and check that overlapping builds release their buffers.
 */
#include "engine/jobs/Jobs.h"
#include "engine/jobs/NativeMemory.h"
#include "fixtures/world/TerrainTileRun.h"
#include "terrain/DefaultTerrainSampler.h"
#include "terrain/DefaultTerrainTexturing.h"
#include "terrain/TerrainHelper.h"
#include "terrain/TerrainTestWorld.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace km {
namespace {

using fixtures::TerrainFolderWriter;
using fixtures::TerrainTestWorld;
using fixtures::TerrainTileRun;

// The ground byte of town tiles: a tile the texturer never chooses, so that
// stamped and textured tiles can be told apart.
constexpr uint8_t kTown = 33;
// Record 9 without orientation bits, so its colour is simply 9 × 4 = 36.
constexpr uint8_t kMarker = 9;
// The low six bits hold the record, the two above them rotation and flip, which makes this byte 5
// + 64 + 128 = 197.
constexpr uint8_t kTurned = 5 | TerrainHelper::rotBit | TerrainHelper::flipBit;

// Usually a map pixel; the scenery check also uses it for tile coordinates within one tile.
struct Pixel
{
    int32_t x, y;
};
// The towns stand ten pixels apart, so none lies in another's neighbourhood. The wilds share the
// raised ground but have no town, and the lowland lies far outside it, where heights stay 0.
constexpr Pixel kTwin{100, 100};
constexpr Pixel kHamlet{110, 100};
constexpr Pixel kCapital{120, 100};
constexpr Pixel kSprawl{130, 100};
constexpr Pixel kCustom{140, 100};
constexpr Pixel kBroken{150, 100};
constexpr Pixel kWilds{160, 100};
constexpr Pixel kLowland{300, 300};

TerrainFolderWriter World()
{
    // Heights range from 80 to 139, so the base term is 640 to 1112: above the beach at 40 and
    // below the maximum of 1539.
    TerrainFolderWriter writer;
    // Rolling ground well above the beach around the towns.
    for (int32_t y = 90; y <= 110; ++y)
        for (int32_t x = 90; x <= 170; ++x)
            writer.woods.SetHeight(x, y, static_cast<uint8_t>(80 + (x * 7 + y * 13) % 60));
    fixtures::FillClimate(writer, 90, 90, 170, 110, 231);
    // The politic map, like the climate map, keeps map pixel x in column x + 1.
    writer.politic.FillRect(kTwin.x + 1, kTwin.y, kTwin.x + 1, kTwin.y, 7);

    using Town = TerrainFolderWriter::Town;
    Town twin = Town::At("Twin", kTwin.x, kTwin.y, 2, 2);
    // Arguments are block column, block row, tile column and stored row. The tile lands at x = 48
    // + 16 × bx + tx and y = 48 + 16 × by + 15 - row, so (0, 0, 10, 4) becomes (58, 59). The
    // special tiles must stay clear of the rectangles that the stamping test expects to be
    // uniform.
    twin.ground = [](int32_t bx, int32_t by, int32_t tx, int32_t row) -> uint8_t {
        if (bx == 0 && by == 0 && tx == 0 && row == 0)
            return kMarker; // the block's north-west corner
        if (bx == 0 && by == 0 && tx == 10 && row == 4)
            return kTurned;
        if (bx == 1 && by == 1 && tx == 5 && row == 10)
            return 0; // classic water
        if (bx == 1 && by == 0 && tx == 3 && row == 3)
            return 56; // scenery records are not stamped
        // The rotation bit must be masked off before the scenery test, which looks at the record
        // alone.
        if (bx == 0 && by == 1 && tx == 7 && row == 7)
            return 63 | TerrainHelper::rotBit;
        return kTown;
    };
    Town hamlet = Town::At("Hamlet", kHamlet.x, kHamlet.y, 2, 2);
    // Makes this town a hamlet, which gets a margin of 2 tiles where the other towns get 3.
    hamlet.locationType = 1;
    Town capital = Town::At("Capital", kCapital.x, kCapital.y, 8, 8);
    Town sprawl = Town::At("Sprawl", kSprawl.x, kSprawl.y, 9, 1);
    Town custom = Town::At("Custom", kCustom.x, kCustom.y);
    custom.prefix = 40; // "CUST" blocks
    Town broken = Town::At("Broken", kBroken.x, kBroken.y, 2, 1);
    // The second of its two blocks cannot be loaded, so only the western half is stamped.
    broken.missingCells = {1};
    for (Town* town : {&hamlet, &capital, &sprawl, &custom, &broken})
        town->ground = [](int32_t, int32_t, int32_t, int32_t) { return kTown; };
    // Twin goes in first, and the map data test expects it at location index 0. The towns are
    // moved from here and must not be used afterwards.
    for (Town* town : {&twin, &hamlet, &capital, &sprawl, &custom, &broken})
        writer.AddTown(std::move(*town));
    return writer;
}

// One world serves the whole suite. The sampler is created on first use from that world's reader,
// so it must not be requested before SetUpTestSuite has run.
class TerrainTileTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { world_ = std::make_unique<TerrainTestWorld>(World()); }
    static void TearDownTestSuite() { world_.reset(); }

    // Returns a finished tile, ready to read; the test with tiles in flight calls Begin and
    // Complete separately instead.
    static TerrainTileRun Build(Pixel pixel)
    {
        TerrainTileRun run(world_->Reader(), sampler(), &texturing());
        run.Build(pixel.x, pixel.y);
        return run;
    }

    static DefaultTerrainSampler& sampler()
    {
        static DefaultTerrainSampler instance(world_->Reader());
        return instance;
    }
    static DefaultTerrainTexturing& texturing()
    {
        static DefaultTerrainTexturing instance;
        return instance;
    }

    // Tiles are addressed x first, unlike heightmapSamples, which takes row then column.
    static uint8_t Tile(const TerrainTileRun& run, int32_t x, int32_t y) { return run.data.tilemapSamples(x, y); }

    // True when every tile of the rectangle (inclusive) holds the town's byte.
    static bool Stamped(const TerrainTileRun& run, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
    {
        for (int32_t y = y0; y <= y1; ++y)
            for (int32_t x = x0; x <= x1; ++x)
                if (Tile(run, x, y) != kTown)
                    return false;
        return true;
    }

    static std::unique_ptr<TerrainTestWorld> world_;
};

std::unique_ptr<TerrainTestWorld> TerrainTileTest::world_;

TEST_F(TerrainTileTest, MapPixelDataReadsTheClassicMaps)
{
    ContentReader& reader = world_->Reader();
    const MapPixelData twin = TerrainHelper::GetMapPixelData(reader, kTwin.x, kTwin.y);
    EXPECT_TRUE(twin.inWorld);
    EXPECT_EQ(twin.mapPixelX, kTwin.x);
    EXPECT_EQ(twin.mapPixelY, kTwin.y);
    // For (100, 100) this is 80 + 2000 % 60 = 100.
    EXPECT_EQ(twin.worldHeight, 80 + (100 * 7 + 100 * 13) % 60);
    EXPECT_EQ(twin.worldClimate, 231);
    EXPECT_EQ(twin.worldPolitic, 7);
    EXPECT_TRUE(twin.hasLocation);
    EXPECT_EQ(twin.mapRegionIndex, 0);
    EXPECT_EQ(twin.mapLocationIndex, 0);
    // The id packs the pixel as x + y × 1000, here 100100.
    EXPECT_EQ(twin.locationID, kTwin.x + kTwin.y * 1000);
    EXPECT_EQ(twin.locationName, "Twin");
    EXPECT_EQ(twin.LocationType, KMRegion::LocationTypes::TownCity);
    EXPECT_EQ(TerrainHelper::GetMapPixelData(reader, kHamlet.x, kHamlet.y).LocationType,
              KMRegion::LocationTypes::TownHamlet);

    // Without a town the indices and the id are -1, since 0 is a valid region and location.
    const MapPixelData wilds = TerrainHelper::GetMapPixelData(reader, kWilds.x, kWilds.y);
    EXPECT_FALSE(wilds.hasLocation);
    EXPECT_EQ(wilds.mapRegionIndex, -1);
    EXPECT_EQ(wilds.mapLocationIndex, -1);
    EXPECT_EQ(wilds.locationID, -1);
    EXPECT_EQ(wilds.locationName, "");
}

TEST_F(TerrainTileTest, TownGroundIsStampedIntoTheTileMap)
{
    const TerrainTileRun run = Build(kTwin);
    // Origin (48, 48): two blocks of 16 tiles each way, tiles 48-79.
    EXPECT_EQ(run.data.locationRect, Rect(45, 45, 37, 37));
    // These two rectangles avoid the special tiles, so they hold only the town's byte.
    EXPECT_TRUE(Stamped(run, 48, 48, 57, 58));
    EXPECT_TRUE(Stamped(run, 70, 70, 79, 79));
    // One tile beyond each side. These lie inside the location rectangle, whose margin levels the
    // ground but is not stamped.
    EXPECT_NE(Tile(run, 47, 60), kTown);
    EXPECT_NE(Tile(run, 80, 60), kTown);
    EXPECT_NE(Tile(run, 60, 47), kTown);
    EXPECT_NE(Tile(run, 60, 80), kTown);

    // Blocks store their rows north to south: stored row 0 is the block's top.
    EXPECT_EQ(Tile(run, 48, 63), kMarker);
    EXPECT_EQ(Tile(run, 58, 59), kTurned);
    // The colour packs the record times 4 plus the orientation bits: 5 × 4 + 3 = 23, repeated in
    // the first and last channels.
    EXPECT_EQ(run.tileMap[58 + 59 * 128], Color32(23, 0, 0, 23));
    EXPECT_EQ(run.tileMap[48 + 63 * 128], Color32(36, 0, 0, 36));

    // Classic water: assigned through the jobs, tile 0 and colour 0 at the end,
    // although the ground around is land.
    EXPECT_EQ(Tile(run, 69, 69), 0);
    // A zero byte normally marks a tile still to be textured, so town water needs a different
    // value while the tiles are assigned and becomes 0 only at the end.
    EXPECT_EQ(run.tileMap[69 + 69 * 128], Color32(0, 0, 0, 0));
    EXPECT_NE(Tile(run, 68, 69), 0);

    // Scenery records (56 and above) are left to the texturer.
    for (const Pixel scenery : {Pixel{67, 60}, Pixel{55, 72}})
    {
        const uint8_t tile = Tile(run, scenery.x, scenery.y);
        // Masked to the record, so a rotated or flipped scenery tile would be caught as well.
        EXPECT_NE(tile & 63, 56) << scenery.x << ", " << scenery.y;
        EXPECT_NE(tile & 63, 63) << scenery.x << ", " << scenery.y;
        EXPECT_NE(tile, 0) << scenery.x << ", " << scenery.y;
    }
}

TEST_F(TerrainTileTest, LocationRectangles)
{
    struct Case
    {
        const char* name;
        Pixel pixel;
        Rect rect;
    };
    // The rectangle runs from the first stamped tile minus the margin to the last plus the margin.
    // Twin's tiles 48 to 79 with margin 3 give 45 to 82, a size of 37; a hamlet's give 46 to 81, a
    // size of 35. Only tiles within the map and from loaded blocks count, so the broken town is 21
    // wide, not 37.
    const Case cases[] = {
        {"a hamlet's margin is 2", kHamlet, Rect(46, 46, 35, 35)},
        {"an 8 x 8 city covers the map", kCapital, Rect(-3, -3, 133, 133)},
        // 9 blocks wide: cut at the tile's edges, never written past them.
        {"a town wider than the map", kSprawl, Rect(-3, 53, 133, 21)},
        {"a custom position", kCustom, Rect(69, 52, 21, 21)},
        {"a block that does not load", kBroken, Rect(45, 53, 21, 21)},
        {"no location", kWilds, Rect()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const TerrainTileRun run = Build(c.pixel);
        EXPECT_EQ(run.data.locationRect, c.rect);
    }

    const TerrainTileRun sprawl = Build(kSprawl);
    // One block high, so it is centred at (128 - 16) / 2 = 56 and fills rows 56 to 71, while its
    // width is cut to columns 0 to 127.
    EXPECT_TRUE(Stamped(sprawl, 0, 56, 127, 71));
    EXPECT_NE(Tile(sprawl, 0, 55), kTown);
    EXPECT_NE(Tile(sprawl, 127, 72), kTown);

    const TerrainTileRun custom = Build(kCustom);
    EXPECT_TRUE(Stamped(custom, 72, 55, 87, 70));
    EXPECT_NE(Tile(custom, 71, 60), kTown);

    const TerrainTileRun broken = Build(kBroken);
    EXPECT_TRUE(Stamped(broken, 48, 56, 63, 71));
    // Tile 64 is where the unloaded block would begin; it is left to the texturer.
    EXPECT_NE(Tile(broken, 64, 60), kTown);
}

TEST_F(TerrainTileTest, CityCoveringTheMapFlattensTheWholeTile)
{
    const TerrainTileRun run = Build(kCapital);
    EXPECT_TRUE(Stamped(run, 0, 0, 127, 127));
    EXPECT_GT(run.data.averageHeight, 27.2f / 1539.0f);
    // Average and maximum are taken before levelling; measured afterwards they would be equal,
    // since each height becomes the average.
    EXPECT_GT(run.data.maxHeight, run.data.averageHeight);
    for (const float h : run.data.heightmapSamples.Data)
        ASSERT_EQ(h, run.data.averageHeight);
}

TEST_F(TerrainTileTest, TownGroundIsLevelAndRampsBackToTheTileEdges)
{
    const TerrainTileRun twin = Build(kTwin);
    const Array2D<float>& h = twin.data.heightmapSamples;
    // Inside the rectangle (45..82 of 128): the average.
    EXPECT_EQ(h(64, 64), twin.data.averageHeight);
    // Row 50, column 78 is off centre but still inside 45 to 82, so the whole rectangle is level
    // and not just its middle.
    EXPECT_EQ(h(50, 78), twin.data.averageHeight);
    // The tile's edges keep their sampled heights, which differ.
    EXPECT_NE(h(0, 64), h(128, 64));
    // An edge equal to the average would mean that levelling had reached the border, where this
    // tile has to meet its neighbour.
    EXPECT_NE(h(0, 64), twin.data.averageHeight);
}

TEST_F(TerrainTileTest, TileWithoutLocationKeepsNoAverage)
{
    const TerrainTileRun run = Build(kWilds);
    EXPECT_EQ(run.data.averageHeight, 0.0f);
    // Both statistics keep their starting values, because only tiles with a location compute them.
    // The literal and the library constant are the same number.
    EXPECT_EQ(run.data.maxHeight, -3.4028235e38f);
    EXPECT_EQ(run.data.maxHeight, std::numeric_limits<float>::lowest());
    for (const uint8_t tile : run.data.tilemapSamples.Data)
        ASSERT_NE(tile, kTown);
}

TEST_F(TerrainTileTest, LowGroundIsFlatWater)
{
    // The base height is 0 here, so the ocean floor decides each height, and ground exactly at the
    // ocean elevation is water.
    const TerrainTileRun run = Build(kLowland);
    for (const float h : run.data.heightmapSamples.Data)
        ASSERT_EQ(h, 27.2f / 1539.0f);
    for (const uint8_t tile : run.data.tilemapSamples.Data)
        ASSERT_EQ(tile, 0);
    for (const Color32 colour : run.tileMap)
        ASSERT_EQ(colour, Color32(0, 0, 0, 0));
}

TEST_F(TerrainTileTest, SamePixelGivesTheSameTileOnAnyNumberOfWorkers)
{
    // Worker count is global to the job system, so it is saved here and restored before the
    // comparisons, which keeps a failure from affecting later tests.
    const int32_t workers = Jobs::WorkerCount();
    const TerrainTileRun first = Build(kTwin);
    Jobs::SetWorkerCount(1);
    const TerrainTileRun single = Build(kTwin);
    Jobs::SetWorkerCount(8);
    const TerrainTileRun eight = Build(kTwin);
    Jobs::SetWorkerCount(workers);
    for (const TerrainTileRun* other : {&single, &eight})
    {
        // Floats are compared exactly: no result, not even the average, may depend on how the work
        // is split or in which order it finishes.
        EXPECT_EQ(other->data.heightmapSamples.Data, first.data.heightmapSamples.Data);
        EXPECT_EQ(other->data.tilemapSamples.Data, first.data.tilemapSamples.Data);
        EXPECT_EQ(other->tileMap, first.tileMap);
        EXPECT_EQ(other->data.averageHeight, first.data.averageHeight);
        EXPECT_EQ(other->data.maxHeight, first.data.maxHeight);
    }
}

TEST_F(TerrainTileTest, ManyTilesInFlightFreeEveryBuffer)
{
    const int64_t before = NativeMemory::LiveAllocations(Allocator::PerUpdate);
    std::vector<TerrainTileRun> runs;
    // All runs are created before the first Begin, because growing the vector relocates its
    // elements and must not happen while their jobs are in flight.
    for (int32_t i = 0; i < 12; ++i)
        runs.emplace_back(world_->Reader(), sampler(), &texturing());
    const Pixel pixels[] = {kTwin, kHamlet, kCapital, kSprawl, kCustom, kBroken, kWilds, kLowland};
    // Twelve runs over eight pixels: runs 8 to 11 repeat the first four, so the same pixel is also
    // built twice at once.
    for (size_t i = 0; i < runs.size(); ++i)
        runs[i].Begin(pixels[i % 8].x, pixels[i % 8].y);
    // Proves that buffers really are outstanding; without it, the equal counts after Complete
    // could pass with nothing allocated.
    EXPECT_GT(NativeMemory::LiveAllocations(Allocator::PerUpdate), before);
    for (TerrainTileRun& run : runs)
        run.Complete();
    EXPECT_EQ(NativeMemory::LiveAllocations(Allocator::PerUpdate), before);
    // Tiles built together equal tiles built alone.
    EXPECT_EQ(runs[8].data.tilemapSamples.Data, Build(kTwin).data.tilemapSamples.Data);
    // Run 10 is 10 % 8 = 2, the capital, whose levelled heights depend on its own average.
    EXPECT_EQ(runs[10].data.heightmapSamples.Data, Build(kCapital).data.heightmapSamples.Data);
}

} // namespace
} // namespace km
