#include "classic_data/world/MapsFile.h"
#include "classic_data/world/WoodsFile.h"
#include "engine/jobs/Jobs.h"
#include "engine/math/Noise.h"
#include "terrain/MapPixelData.h"
#include "terrain/TerrainHelper.h"
#include "terrain/TerrainTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace km {
namespace {

using fixtures::TerrainFolderWriter;
using fixtures::TerrainTestWorld;

constexpr int32_t kDim = 129;

TEST(TerrainHelperTest, TerrainKeysAndNames)
{
    struct Case
    {
        int32_t x, y, key, backX, backY;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0},
        {207, 213, 207 + 213 * 65536, 207, 213},
        {999, 499, 999 + 499 * 65536, 999, 499},
        // x is taken as a signed 16-bit value: -1 borrows from y.
        {-1, 5, 5 * 65536 - 1, 65535, 4},
        {70000, 2, 2 * 65536 + (70000 - 65536), 70000 - 65536, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(TerrainHelper::MakeTerrainKey(c.x, c.y), c.key);
        int32_t x = -9, y = -9;
        TerrainHelper::ReverseTerrainKey(c.key, x, y);
        EXPECT_EQ(x, c.backX);
        EXPECT_EQ(y, c.backY);
    }
    EXPECT_EQ(TerrainHelper::GetTerrainName(207, 213), "KorvanmereTerrain [207,213]");
}

TEST(TerrainHelperTest, Interpolators)
{
    // The cubic runs from the second value at 0 to the third at 1.
    EXPECT_EQ(TerrainHelper::CubicInterpolator(9, 20, 70, -4, 0.0f), 20.0f);
    EXPECT_EQ(TerrainHelper::CubicInterpolator(9, 20, 70, -4, 1.0f), 70.0f);
    EXPECT_EQ(TerrainHelper::CubicInterpolator(5, 5, 5, 5, 0.37f), 5.0f);
    EXPECT_FLOAT_EQ(TerrainHelper::CubicInterpolator(0, 1, 2, 3, 0.5f), 1.5f);
    // Steeper outer values bend the curve between the inner two.
    EXPECT_GT(TerrainHelper::CubicInterpolator(-30, 0, 10, 10, 0.5f), 5.0f);

    EXPECT_EQ(TerrainHelper::BilinearInterpolator(1, 2, 3, 4, 0, 0), 1.0f);
    EXPECT_EQ(TerrainHelper::BilinearInterpolator(1, 2, 3, 4, 0, 1), 2.0f);
    EXPECT_EQ(TerrainHelper::BilinearInterpolator(1, 2, 3, 4, 1, 0), 3.0f);
    EXPECT_EQ(TerrainHelper::BilinearInterpolator(1, 2, 3, 4, 1, 1), 4.0f);
    EXPECT_FLOAT_EQ(TerrainHelper::BilinearInterpolator(1, 2, 3, 4, 0.5f, 0.5f), 2.5f);

    EXPECT_EQ(TerrainHelper::GetGradient(10, 4, 25), 21.0f);
}

TEST(TerrainHelperTest, NoiseScalesShiftsAndClamps)
{
    // One octave: amplitude × Perlin at (frequency × x + seed, frequency × y + seed).
    EXPECT_FLOAT_EQ(TerrainHelper::GetNoise(37, 11, 0.3f, 0.5f, 0.5f, 1, 0), 0.5f * Noise::Perlin2(11.1f, 3.3f));
    EXPECT_FLOAT_EQ(TerrainHelper::GetNoise(37, 11, 0.3f, 0.5f, 0.5f, 1, 7),
                    0.5f * Noise::Perlin2(0.3f * 37 + 7, 0.3f * 11 + 7));
    // Two octaves: the second at twice the frequency and persistance × amplitude.
    EXPECT_FLOAT_EQ(TerrainHelper::GetNoise(37, 11, 0.3f, 0.5f, 0.25f, 2, 0),
                    0.5f * Noise::Perlin2(11.1f, 3.3f) + 0.125f * Noise::Perlin2(22.2f, 6.6f));
    // The sum is clamped to 0..1.
    for (int32_t x = 0; x < 200; x += 7)
    {
        const float loud = TerrainHelper::GetNoise(x, 3 * x, 0.13f, 4.0f, 1.0f, 3, 0);
        EXPECT_GE(loud, 0.0f);
        EXPECT_LE(loud, 1.0f);
    }
    EXPECT_EQ(TerrainHelper::GetNoise(37, 11, 0.3f, 0.5f, 0.5f, 0, 0), 0.0f);
}

TEST(TerrainHelperTest, LocationTileOrigin)
{
    struct Case
    {
        uint8_t width, height;
        const char* block;
        int32_t x, y;
    };
    const Case cases[] = {
        {1, 1, "TVRNAA00.RMB", 56, 56}, {2, 2, "TVRNAA00.RMB", 48, 48}, {8, 8, "TVRNAA00.RMB", 0, 0},
        {3, 5, "TVRNAA00.RMB", 40, 24}, {1, 1, "CUSTAA07.RMB", 72, 55},
        // Only a one-block town is placed by a custom block.
        {2, 1, "CUSTAA07.RMB", 48, 56},
    };
    for (const Case& c : cases)
    {
        KMLocation location;
        location.Exterior.ExteriorData.Width = c.width;
        location.Exterior.ExteriorData.Height = c.height;
        location.Exterior.ExteriorData.BlockNames.assign(static_cast<size_t>(c.width * c.height), c.block);
        EXPECT_EQ(TerrainHelper::GetLocationTerrainTileOrigin(location), KMPosition(c.x, c.y))
            << int(c.width) << "x" << int(c.height) << " " << c.block;
    }
}

TEST(TerrainHelperTest, TileBytesBecomeTileMapColours)
{
    struct Case
    {
        uint8_t tile;
        bool convertWater;
        uint8_t colour;
    };
    const Case cases[] = {
        {0, true, 0},      {255, true, 0},          {255, false, 255},      {5, true, 20},
        {5 | 64, true, 21}, {5 | 128, false, 22}, {5 | 64 | 128, true, 23}, {55 | 64 | 128, true, 223},
    };
    for (const Case& c : cases)
    {
        const uint8_t tiles[1] = {c.tile};
        Color32 colour(9, 9, 9, 9);
        const TerrainHelper::UpdateTileMapDataJob job{tiles, std::span<Color32>(&colour, 1), 128, c.convertWater};
        job.Execute(0);
        EXPECT_EQ(colour, Color32(c.colour, 0, 0, c.colour)) << int(c.tile) << " convert " << c.convertWater;
    }
}

TEST(TerrainHelperTest, AverageAndMaximumHeight)
{
    std::vector<float> heights = {0.25f, 0.75f, 0.5f, 0.5f};
    std::vector<float> avgMax = {0.0f, std::numeric_limits<float>::lowest()};
    TerrainHelper::CalcAvgMaxHeightJob{heights, avgMax}.Execute();
    EXPECT_EQ(avgMax[0], 0.5f);
    EXPECT_EQ(avgMax[1], 0.75f);
}

// A 129 × 129 height map, sample (x, y) at x × 129 + y.
std::vector<float> Heights(float value)
{
    return std::vector<float>(static_cast<size_t>(kDim * kDim), value);
}

std::vector<float> Blend(std::vector<float> heights, float average, Rect rect)
{
    const std::vector<float> avgMax = {average, 1.0f};
    TerrainHelper::BlendLocationTerrainJob{heights, avgMax, kDim, rect}.Execute();
    return heights;
}

float At(const std::vector<float>& heights, int32_t x, int32_t y)
{
    return heights[static_cast<size_t>(x * kDim + y)];
}

TEST(TerrainHelperTest, BlendLevelsTheRectangleAndRampsToTheEdges)
{
    // Rectangle over the middle half: u and v 0.25 ... 0.75.
    const std::vector<float> blended = Blend(Heights(1.0f), 0.5f, Rect(32, 32, 64, 64));
    struct Case
    {
        int32_t x, y;
        float expected;
    };
    const Case cases[] = {
        {64, 64, 0.5f},   // inside: the average
        {32, 96, 0.5f},   // on the rectangle's edges
        {0, 64, 1.0f},    // the tile's edge keeps its height
        {128, 64, 1.0f},
        {16, 64, 0.75f},  // halfway up the west ramp: weight 0.5
        {112, 64, 0.75f}, // halfway up the east ramp
        {64, 16, 0.75f},  // south ramp
        {16, 16, 0.875f}, // corner: weight 0.5 × 0.5
        {0, 0, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(At(blended, c.x, c.y), c.expected) << c.x << ", " << c.y;
}

TEST(TerrainHelperTest, BlendStaysFiniteForRectanglesOnTheTileEdgesOrNeverSet)
{
    const Rect rects[] = {
        Rect(0, 0, 64, 64),          // west and south edges on the tile's edges
        Rect(64, 64, 64, 64),        // east and north edges on the tile's edges
        Rect(0, 40, 128, 20),        // a band across the whole tile
        Rect(-3, -3, 133, 133),      // an 8 × 8 city: everything inside
        // A location that stamped no tile: the running minimum and maximum
        // left at their start values.
        Rect(static_cast<float>(std::numeric_limits<int32_t>::max() - 3),
             static_cast<float>(std::numeric_limits<int32_t>::max() - 3),
             static_cast<float>(3 - (int64_t{std::numeric_limits<int32_t>::max()} - 3)),
             static_cast<float>(3 - (int64_t{std::numeric_limits<int32_t>::max()} - 3))),
    };
    for (const Rect& rect : rects)
    {
        SCOPED_TRACE(testing::Message() << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height);
        const std::vector<float> blended = Blend(Heights(0.8f), 0.2f, rect);
        for (const float h : blended)
        {
            ASSERT_TRUE(std::isfinite(h));
            ASSERT_GE(h, 0.2f);
            ASSERT_LE(h, 0.8f);
        }
    }
    // The edge of the rectangle on the tile's edge is levelled, and the ramp
    // on the open sides still runs back to the untouched height.
    const std::vector<float> corner = Blend(Heights(0.8f), 0.2f, Rect(0, 0, 64, 64));
    EXPECT_FLOAT_EQ(At(corner, 0, 0), 0.2f);
    EXPECT_FLOAT_EQ(At(corner, 128, 0), 0.8f);
    EXPECT_FLOAT_EQ(At(corner, 96, 32), 0.5f);
    // The whole tile inside the rectangle is levelled; nothing stamped changes nothing.
    for (const float h : Blend(Heights(0.8f), 0.2f, rects[3]))
        ASSERT_EQ(h, 0.2f);
    for (const float h : Blend(Heights(0.8f), 0.2f, rects[4]))
        ASSERT_NEAR(h, 0.8f, 1e-6f);
}

TEST(TerrainHelperTest, ExtraBlendSpaceWidensTheLevelledRectangle)
{
    MapPixelData data;
    data.AllocateJobBuffers(kDim);
    for (float& h : data.heightmapData)
        h = 1.0f;
    data.avgMaxHeight[0] = 0.5f;
    data.LocationType = KMRegion::LocationTypes::TownHamlet;
    data.locationRect = Rect(48, 48, 32, 32);
    TerrainHelper::ExtraBlendSpace = [](KMRegion::LocationTypes type) {
        return type == KMRegion::LocationTypes::TownHamlet ? 8 : 0;
    };
    TerrainHelper::ScheduleBlendLocationTerrainJob(data, {}).Complete();
    TerrainHelper::ExtraBlendSpace = &TerrainHelper::NoExtraBlendSpace;
    // u = 0.3125 (tile 40) is inside the widened rectangle only.
    EXPECT_EQ(data.heightmapData[40 * kDim + 64], 0.5f);
    EXPECT_GT(data.heightmapData[36 * kDim + 64], 0.5f);
}

TEST(TerrainHelperTest, JobSchedulingWithoutBuffersIsRefused)
{
    MapPixelData data;
    EXPECT_THROW(TerrainHelper::ScheduleCalcAvgMaxHeightJob(data, {}), std::logic_error);
    EXPECT_THROW(TerrainHelper::ScheduleBlendLocationTerrainJob(data, {}), std::logic_error);
    EXPECT_THROW(TerrainHelper::ScheduleUpdateTileMapDataJob(data, {}, true), std::logic_error);
    EXPECT_THROW(data.AllocateJobBuffers(1), std::invalid_argument);
}

// --- world map corrections ---

int32_t Climate(TerrainTestWorld& world, int32_t x, int32_t y)
{
    return world.Reader().MapFileReader().GetClimateIndex(x, y);
}

TEST(TerrainHelperTest, CoastalDilationSpreadsLandClimateIntoTheOceanOncePerMap)
{
    TerrainFolderWriter writer;
    fixtures::FillClimate(writer, 0, 0, 999, 499, 223);
    // Land west of x = 10 on rows 5..15.
    fixtures::FillClimate(writer, 0, 5, 10, 15, 231);
    // Two islands on both sides of one ocean pixel (21, 30).
    fixtures::FillClimate(writer, 20, 30, 20, 30, 226);
    fixtures::FillClimate(writer, 22, 30, 22, 30, 228);
    TerrainTestWorld world(writer);

    EXPECT_TRUE(TerrainHelper::DilateCoastalClimate(world.Reader(), 1));
    // The three ocean neighbours of the inland pixel (10, 10) take its climate.
    for (const int32_t y : {9, 10, 11})
        EXPECT_EQ(Climate(world, 11, y), 231) << y;
    EXPECT_EQ(Climate(world, 12, 10), 223);
    EXPECT_EQ(Climate(world, 10, 16), 231);
    EXPECT_EQ(Climate(world, 11, 16), 231);
    EXPECT_EQ(Climate(world, 12, 16), 223);
    // Where two land pixels border one ocean pixel the later one wins.
    EXPECT_EQ(Climate(world, 21, 30), 228);
    EXPECT_EQ(Climate(world, 21, 29), 228);
    EXPECT_EQ(Climate(world, 19, 30), 226);
    EXPECT_EQ(Climate(world, 23, 30), 228);

    // The same loaded map is not widened again by a second streamer.
    EXPECT_FALSE(TerrainHelper::DilateCoastalClimate(world.Reader(), 2));
    EXPECT_EQ(Climate(world, 12, 10), 223);

    // A map loaded afresh is corrected again, with every pass.
    world.Open();
    EXPECT_TRUE(TerrainHelper::DilateCoastalClimate(world.Reader(), 2));
    EXPECT_EQ(Climate(world, 12, 10), 231);
    EXPECT_EQ(Climate(world, 13, 10), 223);
}

TEST(TerrainHelperTest, SteepLocationNeighbourhoodsAreSmoothedOncePerMap)
{
    TerrainFolderWriter writer;
    // Town at (50, 50): east neighbour 40 higher, gradient 40.
    for (int32_t y = 49; y <= 51; ++y)
        for (int32_t x = 49; x <= 51; ++x)
            writer.woods.SetHeight(x, y, 100);
    writer.woods.SetHeight(51, 50, 140);
    // Town at (60, 50): gradient exactly 20, not above the threshold.
    writer.woods.SetHeight(60, 50, 100).SetHeight(61, 50, 110).SetHeight(60, 51, 90);
    writer.AddTown(TerrainFolderWriter::Town::At("Steep", 50, 50)).AddTown(TerrainFolderWriter::Town::At("Gentle", 60, 50));
    TerrainTestWorld world(writer);
    WoodsFile& woods = world.Reader().WoodsFileReader();

    EXPECT_TRUE(TerrainHelper::SmoothLocationNeighbourhood(world.Reader(), 20));
    // (8 × 100 + 140) / 9 = 104.4, truncated.
    for (int32_t y = 49; y <= 51; ++y)
        for (int32_t x = 49; x <= 51; ++x)
            EXPECT_EQ(woods.GetHeightMapValue(x, y), 104) << x << ", " << y;
    EXPECT_EQ(woods.GetHeightMapValue(61, 50), 110);
    EXPECT_EQ(woods.GetHeightMapValue(60, 51), 90);

    // Not again for the same loaded map, even where it is steep now.
    woods.Buffer()[51 + 50 * 1000] = 200;
    EXPECT_FALSE(TerrainHelper::SmoothLocationNeighbourhood(world.Reader(), 20));
    EXPECT_EQ(woods.GetHeightMapValue(51, 50), 200);
}

} // namespace
} // namespace km
