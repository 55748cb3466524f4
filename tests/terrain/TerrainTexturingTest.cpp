#include "terrain/DefaultTerrainTexturing.h"
#include "terrain/MapPixelData.h"
#include "terrain/SimpleTerrainSampler.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

namespace km {
namespace {

using TileDataJob = DefaultTerrainTexturing::GenerateTileDataJob;
using AssignJob = DefaultTerrainTexturing::AssignTilesJob;

constexpr int32_t kCorners = 129 * 129;
constexpr int32_t kCells = 128 * 128;

TEST(TerrainTexturingTest, LookupTableBlendsTheFourRanges)
{
    const std::array<uint8_t, 64> expected = {
        0,   69,  133, 70,  5,   6,   48,  71,  197, 112, 134, 135, 198, 7,   199, 1,   // water to dirt
        2,   204, 12,  203, 140, 139, 115, 202, 76,  51,  11,  10,  75,  138, 74,  1,   // dirt to grass
        2,   79,  143, 80,  15,  16,  53,  81,  207, 117, 144, 145, 208, 17,  209, 3,   // grass to stone
        3,   209, 17,  208, 145, 144, 117, 207, 81,  53,  16,  15,  80,  143, 79,  3,   // stone
    };
    EXPECT_EQ(DefaultTerrainTexturing().LookupTable(), expected);
    EXPECT_TRUE(DefaultTerrainTexturing().ConvertWaterTiles());
}

TEST(TerrainTexturingTest, LookupEntriesStayWithinTheTileSet)
{
    EXPECT_EQ(DefaultTerrainTexturing::MakeLookup(55, true, true), 247);
    EXPECT_EQ(DefaultTerrainTexturing::MakeLookup(0, false, true), 128);
    try
    {
        DefaultTerrainTexturing::MakeLookup(56, false, false);
        FAIL() << "no exception";
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ(e.what(), "Index out of range. Valid range 0-55");
    }
}

// Runs the assignment of cell (0, 0) over corners a (itself), b (east),
// c (north), d (north-east).
uint8_t AssignCorner(uint8_t a, uint8_t b, uint8_t c, uint8_t d, bool march = true, uint8_t stamped = 0)
{
    const DefaultTerrainTexturing texturing;
    std::vector<uint8_t> tileData(kCorners, 0);
    tileData[0] = a;
    tileData[1] = b;
    tileData[129] = c;
    tileData[130] = d;
    std::vector<uint8_t> tilemap(kCells, 0);
    tilemap[0] = stamped;
    AssignJob job;
    job.tileData = tileData;
    job.lookupTable = texturing.LookupTable();
    job.tilemapData = tilemap;
    job.march = march;
    job.Execute(0);
    return tilemap[0];
}

TEST(TerrainTexturingTest, CellsBlendTheirCorners)
{
    struct Case
    {
        uint8_t a, b, c, d, tile;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0},   {1, 1, 1, 1, 1},  {2, 2, 2, 2, 2},   {3, 3, 3, 3, 3},
        {0, 1, 0, 0, 133}, // water with dirt to the east: tile 5 flipped
        {0, 1, 1, 0, 48},  // water-dirt saddle
        {1, 2, 2, 1, 51},  // dirt-grass saddle (rotated): range 1, shape 9 → entry 25
        {2, 3, 3, 2, 53},  // grass-stone saddle
        {2, 2, 3, 3, 208}, // stone along the north edge: tile 16 rotated and flipped
    };
    for (const Case& c : cases)
        EXPECT_EQ(AssignCorner(c.a, c.b, c.c, c.d), c.tile) << int(c.a) << int(c.b) << int(c.c) << int(c.d);
    // Without marching a cell takes its own corner's type; a stamped cell keeps its tile.
    EXPECT_EQ(AssignCorner(3, 0, 0, 0, false), 3);
    EXPECT_EQ(AssignCorner(0, 1, 0, 0, true, 255), 255);
    EXPECT_EQ(AssignCorner(0, 1, 0, 0, true, 77), 77);
}

TEST(TerrainTexturingTest, IndexRandomIsAStatelessHash)
{
    // Worked out by hand from the hash and one xorshift step.
    EXPECT_EQ(TileDataJob::IndexRandom(0), 0.3142056465148926f);
    EXPECT_EQ(TileDataJob::IndexRandom(1), 0.5384025573730469f);
    EXPECT_EQ(TileDataJob::IndexRandom(2), 0.0786597728729248f);
    EXPECT_EQ(TileDataJob::IndexRandom(1000), 0.4978424310684204f);
    EXPECT_EQ(TileDataJob::IndexRandom(16640), 0.4689772129058838f);
    for (uint32_t i = 0; i < 20000; ++i)
    {
        const float r = TileDataJob::IndexRandom(i);
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
    }
}

TEST(TerrainTexturingTest, NoiseWeightPicksDirtGrassOrStone)
{
    EXPECT_EQ(TileDataJob::GetWeightedRecord(0.49f), DefaultTerrainTexturing::dirt);
    EXPECT_EQ(TileDataJob::GetWeightedRecord(0.5f), DefaultTerrainTexturing::grass);
    EXPECT_EQ(TileDataJob::GetWeightedRecord(0.95f), DefaultTerrainTexturing::grass);
    EXPECT_EQ(TileDataJob::GetWeightedRecord(0.951f), DefaultTerrainTexturing::stone);
    for (int32_t x = 0; x < 4000; x += 13)
    {
        const float w = TileDataJob::NoiseWeight(static_cast<float>(x), static_cast<float>(64000 - x));
        ASSERT_GE(w, -1.0f);
        ASSERT_LE(w, 1.0f);
    }
}

// Classifies every corner of a tile whose heights are all `height` (scene
// units, before dividing by the maximum height 1539).
std::vector<uint8_t> Classify(float height)
{
    const std::vector<float> heights(129 * 129, height / 1539.0f);
    std::vector<uint8_t> tileData(kCorners, 99);
    TileDataJob job;
    job.heightmapData = heights;
    job.tileData = tileData;
    job.hDim = 129;
    job.maxTerrainHeight = 1539.0f;
    job.oceanElevation = 27.2f;
    job.beachElevation = 40.0f;
    job.mapPixelX = 180;
    job.mapPixelY = 150;
    for (int32_t i = 0; i < kCorners; ++i)
        job.Execute(i);
    return tileData;
}

TEST(TerrainTexturingTest, CornersAreWaterBeachOrLand)
{
    // The default sampler's lowest ground, exactly the ocean elevation, is water.
    for (const uint8_t t : Classify(27.2f))
        ASSERT_EQ(t, DefaultTerrainTexturing::water);
    // Below the beach's wobble: dirt.
    for (const uint8_t t : Classify(38.4f))
        ASSERT_EQ(t, DefaultTerrainTexturing::dirt);
    // Within the wobble: dirt where the hashed draw raises the beach line.
    const std::vector<uint8_t> wobble = Classify(40.0f);
    for (int32_t i = 0; i < kCorners; ++i)
    {
        if (TileDataJob::IndexRandom(static_cast<uint32_t>(i)) >= 0.51f)
        {
            ASSERT_EQ(wobble[static_cast<size_t>(i)], DefaultTerrainTexturing::dirt) << i;
        }
    }
    // Above it: the noise weight alone, with grass somewhere.
    const std::vector<uint8_t> land = Classify(500.0f);
    const std::set<uint8_t> kinds(land.begin(), land.end());
    EXPECT_TRUE(kinds.count(DefaultTerrainTexturing::grass));
    EXPECT_FALSE(kinds.count(DefaultTerrainTexturing::water));
    EXPECT_EQ(land, Classify(500.0f));
}

TEST(TerrainTexturingTest, FlatSamplerGroundHasNoWater)
{
    SimpleTerrainSampler sampler;
    DefaultTerrainTexturing texturing;
    MapPixelData data;
    data.mapPixelX = 180;
    data.mapPixelY = 150;
    data.AllocateJobBuffers(sampler.HeightmapDimension());
    sampler.ScheduleGenerateSamplesJob(data).Complete();
    texturing.ScheduleAssignTilesJob(sampler, data, {}, true).Complete();
    EXPECT_EQ(data.nativeArrayList.Count(), 2);
    for (const uint8_t t : data.tilemapData)
        ASSERT_NE(t, 0);
}

} // namespace
} // namespace km
