/*
 * Checks how terrain heights are produced, from index arithmetic up to whole tiles of 129 × 129
 * samples. The default job's formula is tested in two ways: run directly on plain vectors, and
 * scheduled over map files written to a folder, with results compared to heights rebuilt in
 * Expected. A scheduled run needs a fixed order: allocate the job buffers at the sampler's
 * dimension, schedule, complete, then read heightmapData. That buffer is laid out as x × dim + y,
 * while heightmapSamples is addressed by row and column, so the indices below depend on which of
 * the two is read.
 */
#include "engine/NotImplementedException.h"
#include "engine/jobs/Jobs.h"
#include "terrain/DefaultTerrainSampler.h"
#include "terrain/JobA.h"
#include "terrain/JobRand.h"
#include "terrain/MapPixelData.h"
#include "terrain/NoiseTerrainSampler.h"
#include "terrain/SimpleTerrainSampler.h"
#include "terrain/TerrainHelper.h"
#include "terrain/TerrainTestWorld.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

namespace km {
namespace {

using fixtures::TerrainFolderWriter;
using fixtures::TerrainTestWorld;
using Job = DefaultTerrainSampler::GenerateSamplesJob;

// Samples per side: 128 steps across the tile plus the closing edge, so the last index is 129 ×
// 129 - 1 = 16640.
constexpr int32_t kDim = 129;

TEST(TerrainSamplerTest, SamplerConstants)
{
    // Built without a content reader: the constants must be available before any map is loaded.
    const DefaultTerrainSampler defaults;
    const NoiseTerrainSampler noise;
    const SimpleTerrainSampler simple;
    struct Case
    {
        const TerrainSampler* sampler;
        const char* name;
        float max, mean, ocean, beach;
    };
    // An ocean elevation of -1 lies below the flat sampler's height of 0, so its ground never
    // counts as water.
    const Case cases[] = {
        {&defaults, "DefaultTerrainSampler", 1539.0f, 12.0f, 27.2f, 40.0f},
        {&noise, "NoiseTerrainSampler", 200.0f, 1.0f, -1.0f, -1.0f},
        {&simple, "SimpleTerrainSampler", 1.0f, 1.0f, -1.0f, -1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.sampler->ToString(), c.name);
        EXPECT_EQ(c.sampler->Version(), 1);
        EXPECT_EQ(c.sampler->HeightmapDimension(), 129);
        EXPECT_EQ(c.sampler->MaxTerrainHeight(), c.max);
        EXPECT_EQ(c.sampler->MeanTerrainHeightScale(), c.mean);
        EXPECT_EQ(c.sampler->TerrainHeightScale(300, 200), c.mean);
        EXPECT_EQ(c.sampler->OceanElevation(), c.ocean);
        EXPECT_EQ(c.sampler->BeachElevation(), c.beach);
        EXPECT_FALSE(c.sampler->IsLocationTerrainBlended());
    }
}

TEST(TerrainSamplerTest, JobIndexArithmetic)
{
    // The quotient is the column and the remainder the row: 300 = 2 × 129 + 42. Swapping the two
    // would transpose the tile.
    EXPECT_EQ(JobA::Col(300, 129), 2);
    EXPECT_EQ(JobA::Row(300, 129), 42);
    EXPECT_EQ(JobA::Idx(42, 2, 129), 300);
    EXPECT_EQ(JobA::Idx(JobA::Row(16640, 129), JobA::Col(16640, 129), 129), 16640);
}

TEST(TerrainSamplerTest, DetailCellsCoverTheTileInFourCells)
{
    // Three detail cells span the 128 steps, each about 42.67 samples wide. Sample 64 is therefore
    // 1.5 cells in: cell 1, fraction 0.5.
    const float div = 128.0f / 3.0f;
    struct Case
    {
        int32_t sample, cell;
        float fraction;
    };
    const Case cases[] = {{0, 0, 0.0f}, {43, 1, (43 - div) / div}, {64, 1, 0.5f}, {127, 2, (127 - 2 * div) / div},
                          // The last column falls in the last cell at its start.
                          {128, 3, 0.0f}};
    for (const Case& c : cases)
    {
        // Seeded with values the function must not return, so an output left unwritten fails the
        // checks.
        int32_t cell = -1;
        float fraction = -1.0f;
        Job::DetailCell(c.sample, div, cell, fraction);
        EXPECT_EQ(cell, c.cell) << c.sample;
        EXPECT_FLOAT_EQ(fraction, c.fraction) << c.sample;
    }
    int32_t cell = 0;
    float fraction = 0.0f;
    Job::DetailCell(128, div, cell, fraction);
    EXPECT_EQ(fraction, 0.0f); // exactly: no fused multiply-add
    int32_t previous = 0;
    // Across the tile the cell index may only grow and the fraction must stay below 1; a fraction
    // of 1 would belong to the next cell.
    for (int32_t sample = 0; sample < kDim; ++sample)
    {
        Job::DetailCell(sample, div, cell, fraction);
        EXPECT_GE(cell, previous);
        EXPECT_LE(cell, 3);
        EXPECT_GE(fraction, 0.0f);
        EXPECT_LT(fraction, 1.0f);
        previous = cell;
    }
}

// The height one sample gets from its base and detail terms and its noise.
float Expected(float base, float detail, int32_t mapPixelX, int32_t mapPixelY, int32_t X, int32_t Y)
{
    // Global sample coordinates, continuous across tiles: sample 128 of one map pixel is sample 0
    // of its eastern neighbour. Map rows count southwards while Y grows northwards, hence 500 -
    // mapPixelY; for pixel (300, 200) both origins are 300 × 128 = 38400.
    const int32_t gx = X + mapPixelX * 128;
    const int32_t gy = Y + (500 - mapPixelY) * 128;
    const float noise = TerrainHelper::GetNoise(gx, gy, 0.3f, 0.5f, 0.5f, 1, 0) *
                        TerrainHelper::GetNoise(gx, gy, 0.9f, 0.5f, 0.5f, 1, 0) * 10.0f;
    // The ocean floor is applied in scene units, before the division that normalises the height.
    // Base 41 and detail 1 give 41 × 8 + 1 × 4 = 332 plus noise, well above 27.2.
    return std::max(base * 8.0f + detail * 4.0f + noise, 27.2f) / 1539.0f;
}

TEST(TerrainSamplerTest, SampleCornersReadTheirMapPixels)
{
    // Pixel (x, y) and its neighbours with distinct small heights; the large
    // data of the pixels under the tile zero but for their centre bytes.
    constexpr int32_t x = 300, y = 200;
    // Small heights encode their position as 20 + 10 × row + column, and the large centres run
    // from 1 to 9, so a wrong or transposed neighbour changes the expected height.
    TerrainFolderWriter writer;
    for (int32_t r = 0; r < 4; ++r)
        for (int32_t c = 0; c < 4; ++c)
            writer.woods.SetHeight(x - 2 + c, y - 2 + r, static_cast<uint8_t>(20 + 10 * r + c));
    for (int32_t j = 0; j < 3; ++j)
    {
        for (int32_t i = 0; i < 3; ++i)
        {
            fixtures::WoodsWriter::LargeData large{};
            large[12] = static_cast<uint8_t>(1 + j + 3 * i);
            writer.woods.Large(x - 1 + j, y - i, large);
        }
    }
    TerrainTestWorld world(writer);
    DefaultTerrainSampler sampler(world.Reader());

    MapPixelData data = TerrainHelper::GetMapPixelData(world.Reader(), x, y);
    // Must come before scheduling, which refuses a buffer of another size.
    data.AllocateJobBuffers(kDim);
    sampler.ScheduleGenerateSamplesJob(data).Complete();
    EXPECT_EQ(data.nativeArrayList.Count(), 2);

    // Sample (0, 0): pixel (x - 1, y), small row 2 column 1; large centre 1.
    EXPECT_NEAR(data.heightmapData[0], Expected(41, 1, x, y, 0, 0), 1e-6f);
    // Sample (128, 128): pixel (x, y - 1), small row 1 column 2; large centre 5.
    EXPECT_NEAR(data.heightmapData[128 * kDim + 128], Expected(32, 5, x, y, 128, 128), 1e-6f);
    // Sample (128, 0): pixel (x, y); sample (0, 128): pixel (x - 1, y - 1).
    EXPECT_NEAR(data.heightmapData[128 * kDim], Expected(42, 2, x, y, 128, 0), 1e-6f);
    // Index 128 is x = 0, y = 128, the north-west corner. It mirrors index 128 × 129 above, so
    // swapped axes would show here.
    EXPECT_NEAR(data.heightmapData[128], Expected(31, 4, x, y, 0, 128), 1e-6f);
    for (const float h : data.heightmapData)
    {
        ASSERT_GE(h, 27.2f / 1539.0f);
        ASSERT_LE(h, 1.0f);
    }
}

TEST(TerrainSamplerTest, LowGroundIsFlatAtTheOceanElevation)
{
    // Base 0 and detail 3 give 0 × 8 + 3 × 4 = 12, so the sum with noise stays under the 27.2
    // floor and every sample takes the floor exactly.
    const std::vector<uint8_t> shm(16, 0);
    const std::vector<uint8_t> lhm(81, 3);
    std::vector<float> heights(static_cast<size_t>(kDim * kDim), -1.0f);
    // Executed directly, without scheduling. The job writes through to the vector, which must
    // outlive it.
    Job job;
    job.shm = shm;
    job.lhm = lhm;
    job.heightmapData = heights;
    job.hDim = kDim;
    job.div = 128.0f / 3.0f;
    job.mapPixelX = 10;
    job.mapPixelY = 20;
    job.maxTerrainHeight = 1539.0f;
    for (int32_t i = 0; i < kDim * kDim; ++i)
        job.Execute(i);
    for (const float h : heights)
        ASSERT_EQ(h, 27.2f / 1539.0f);
    EXPECT_NEAR(heights[0], 0.01767f, 1e-5f);

    // Heights above the maximum are clamped to 1.
    const std::vector<uint8_t> high(16, 255);
    // 255 × 8 = 2040 already exceeds 1539, so the normalised height would pass 1 without the upper
    // clamp.
    job.shm = high;
    job.Execute(5000);
    EXPECT_EQ(heights[5000], 1.0f);
}

TEST(TerrainSamplerTest, DefaultSamplerOnlyRunsAsAJob)
{
    TerrainTestWorld world{TerrainFolderWriter{}};
    DefaultTerrainSampler sampler(world.Reader());
    MapPixelData data = TerrainHelper::GetMapPixelData(world.Reader(), 100, 100);
    EXPECT_THROW(sampler.GenerateSamples(data), NotImplementedException);
    // The height buffer must match the sampler's dimension.
    data.AllocateJobBuffers(65);
    // The refusal comes before any native array is registered, so the failed call leaves nothing
    // in the list to free.
    EXPECT_THROW(sampler.ScheduleGenerateSamplesJob(data), std::logic_error);
    EXPECT_EQ(data.nativeArrayList.Count(), 0);
}

// Samples whose value names their row and column.
class MarkedSampler : public TerrainSampler
{
public:
    // Both the job buffer and the samples must match this dimension.
    MarkedSampler() { SetHeightmapDimension(5); }
    int32_t Version() const override { return 7; }
    std::string ToString() const override { return "MarkedSampler"; }
    // Only the synchronous path is provided; scheduling is inherited and has to call this method
    // and copy its samples into the job buffer.
    void GenerateSamples(MapPixelData& mapPixel) override
    {
        mapPixel.heightmapSamples = Array2D<float>(5, 5);
        for (int32_t row = 0; row < 5; ++row)
            for (int32_t column = 0; column < 5; ++column)
                mapPixel.heightmapSamples(row, column) = static_cast<float>(row * 10 + column);
    }
};

TEST(TerrainSamplerTest, SynchronousSamplersFillTheJobBuffer)
{
    MarkedSampler sampler;
    MapPixelData data;
    data.AllocateJobBuffers(5);
    // The work is finished when the call returns, so the buffer can be read without calling
    // Complete. The copy also swaps axes: x = 3, y = 1 holds row 1, column 3, which is 13.
    JobHandle handle = sampler.ScheduleGenerateSamplesJob(data);
    EXPECT_TRUE(handle.IsCompleted());
    // Sample (x, y) at x × dim + y holds row y, column x.
    EXPECT_EQ(data.heightmapData[3 * 5 + 1], 13.0f);
    EXPECT_EQ(data.heightmapData[1 * 5 + 3], 31.0f);
}

TEST(TerrainSamplerTest, NoiseSamplerRollsAndSimpleSamplerIsFlat)
{
    NoiseTerrainSampler noise;
    // Scale multiplies the noise, so the expected sample below carries the same factor of 2.
    noise.Scale = 2.0f;
    MapPixelData data;
    data.mapPixelX = 40;
    data.mapPixelY = 30;
    noise.GenerateSamples(data);
    ASSERT_EQ(data.heightmapSamples.Width, kDim);
    ASSERT_EQ(data.heightmapSamples.Height, kDim);
    // Row i, column j at world sample (x × 128 + j, 128 × (500 - y) + i).
    EXPECT_EQ(data.heightmapSamples(7, 100),
              TerrainHelper::GetNoise(40 * 128 + 100, 128 * 470 + 7, 0.01f, 0.5f, 0.1f, 2, 0) * 2.0f);
    float sum = 0.0f, max = 0.0f;
    for (const float h : data.heightmapSamples.Data)
    {
        sum += h;
        max = std::max(max, h);
    }
    // The average gets a tolerance for float rounding in the sum; the maximum is one of the
    // samples and must match exactly.
    EXPECT_NEAR(data.averageHeight, sum / (kDim * kDim), 1e-5f);
    EXPECT_EQ(data.maxHeight, max);
    EXPECT_GT(max, data.averageHeight);

    // Prefilled with 0.5 so that the zeros prove the job wrote each sample.
    SimpleTerrainSampler simple;
    MapPixelData flat;
    flat.AllocateJobBuffers(kDim);
    for (float& h : flat.heightmapData)
        h = 0.5f;
    simple.ScheduleGenerateSamplesJob(flat).Complete();
    for (const float h : flat.heightmapData)
        ASSERT_EQ(h, 0.0f);
}

TEST(TerrainSamplerTest, JobRandDrawsInRangeOnEveryThread)
{
    // The upper bound is exclusive, but an empty range returns its lower bound instead of
    // throwing. Only a reversed range, such as 0 to -1, is an error.
    EXPECT_EQ(JobRand::Next(0), 0);
    EXPECT_EQ(JobRand::Next(5, 5), 5);
    EXPECT_THROW(JobRand::Next(-1), std::out_of_range);
    EXPECT_THROW(JobRand::Next(6, 5), std::out_of_range);

    // Worker threads only count into atomics; the assertions run on the test thread after
    // Complete.
    std::atomic<int32_t> outside{0};
    std::atomic<int32_t> lowSeen{0};
    Jobs::ScheduleParallelFor(4096, 16, [&](int32_t) {
        const int32_t a = JobRand::Next(3);
        const int32_t b = JobRand::Next(-4, 4);
        const int32_t c = JobRand::Next();
        if (a < 0 || a >= 3 || b < -4 || b >= 4 || c < 0)
            ++outside;
        // Shows that the lower bound is inclusive: over 4096 draws from eight values, -4 should
        // turn up.
        if (b == -4)
            ++lowSeen;
    }).Complete();
    EXPECT_EQ(outside.load(), 0);
    EXPECT_GT(lowSeen.load(), 0);
}

} // namespace
} // namespace km
