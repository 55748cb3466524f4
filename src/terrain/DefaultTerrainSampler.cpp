/*
 * Builds the normalised heights of one terrain tile in parallel batches. Scheduling checks the
 * tile's buffer, reads both height grids on the calling thread, moves copies of them into the
 * tile's buffer list and then starts the job. Every sample adds an interpolated base height, an
 * interpolated detail height and noise, and is stored as a fraction of the maximum height. No
 * sample reads another's result, so the batches may finish in any order.
 */
#include "terrain/DefaultTerrainSampler.h"

#include "classic_data/world/WoodsFile.h"
#include "core/content/IContentReader.h"
#include "core/content/KorvanmereCore.h"
#include "engine/NotImplementedException.h"
#include "engine/jobs/Jobs.h"
#include "terrain/JobA.h"
#include "terrain/MapPixelData.h"
#include "terrain/TerrainHelper.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace km {

namespace {

// Sides of the two height grids. They also serve as the row strides sd and ld, which the job keeps
// in 8 bits.
constexpr int32_t smallDim = 4;
constexpr int32_t largeDim = 9;

} // namespace

// With hDim 7 a cell is 2 samples wide: sample 3 gives cell 1 and fraction 0.5, and the last
// sample, 6, gives cell 3 and fraction 0. Cell 3 is the highest allowed because the curve reads
// four values from the cell on, here 3 to 6 of the 9.
void DefaultTerrainSampler::GenerateSamplesJob::DetailCell(int32_t sample, float div, int32_t& cell, float& fraction)
{
    const auto s = static_cast<float>(sample);
    cell = std::clamp(static_cast<int32_t>(std::floor(s / div)), 0, 3);
    fraction = (s - div * static_cast<float>(cell)) / div;
}

void DefaultTerrainSampler::GenerateSamplesJob::Execute(int32_t index)
{
    const auto C = &TerrainHelper::CubicInterpolator;
    // The quotient is the column, so consecutive indices run along Y. With hDim 129, index 130 is
    // X 1, Y 1. Readers of heightmapData must use the same layout, X * hDim + Y.
    const int32_t X = JobA::Col(index, hDim);
    const int32_t Y = JobA::Row(index, hDim);
    // Dividing by hDim - 1 makes the last sample reach exactly 1, the tile's far edge. The
    // scheduler rejects dimensions below 2, which would divide by zero here.
    const auto last = static_cast<float>(hDim - 1);
    const float u = static_cast<float>(X) / last;
    const float v = static_cast<float>(Y) / last;

    // Base height: rows of the small map run north to south, so the tile
    // runs from row 2 (its south edge) to row 1 (its north edge).
    const auto smallRow = [this, u, C](int32_t r) {
        const size_t at = static_cast<size_t>(r) * sd;
        return C(shm[at], shm[at + 1], shm[at + 2], shm[at + 3], u);
    };
    // These scratch fields are reused for the detail rows below, so baseHeight has to be computed
    // before they are overwritten.
    x1 = smallRow(0);
    x2 = smallRow(1);
    x3 = smallRow(2);
    x4 = smallRow(3);
    baseHeight = C(x4, x3, x2, x1, v);

    // Detail height from the large map.
    int32_t cx = 0, cy = 0;
    float fx = 0.0f, fy = 0.0f;
    DetailCell(X, div, cx, fx);
    DetailCell(Y, div, cy, fy);
    const auto largeRow = [this, cx, fx, C](int32_t r) {
        const size_t at = static_cast<size_t>(r) * ld + static_cast<size_t>(cx);
        return C(lhm[at], lhm[at + 1], lhm[at + 2], lhm[at + 3], fx);
    };
    x1 = largeRow(cy);
    x2 = largeRow(cy + 1);
    x3 = largeRow(cy + 2);
    x4 = largeRow(cy + 3);
    // The detail rows already run south to north, so they go in ascending order, unlike the base
    // rows.
    noiseHeight = C(x1, x2, x3, x4, fy);

    // Roughness from noise at the sample's position in the world.
    const int32_t gx = X + mapPixelX * (hDim - 1);
    // Neighbouring tiles share their edge samples: X = hDim - 1 here has the same gx as X = 0 of
    // the next pixel east, so the noise matches along the seam. The map row is subtracted because
    // it grows southwards while Y grows northwards.
    const int32_t gy = Y + (500 - mapPixelY) * (hDim - 1);
    const float noiseA = TerrainHelper::GetNoise(gx, gy, 0.3f, 0.5f, 0.5f, 1, 0);
    const float noiseB = TerrainHelper::GetNoise(gx, gy, 0.9f, 0.5f, 0.5f, 1, 0);

    // A base of 10, a detail of 5 and a noise product of 0.5 give 80 + 20 + 5 = 105, stored as
    // about 0.068 for a maximum of 1539.
    float height = baseHeight * baseHeightScale + noiseHeight * noiseMapScale + noiseA * noiseB * extraNoiseScale;
    height = std::max(height, scaledOceanElevation);
    heightmapData[static_cast<size_t>(index)] = std::clamp(height / maxTerrainHeight, 0.0f, 1.0f);
}

DefaultTerrainSampler::DefaultTerrainSampler()
{
    SetHeightmapDimension(defaultHeightmapDimension);
    SetMaxTerrainHeight(maxTerrainHeight);
    SetMeanTerrainHeightScale(12.0f);
    SetOceanElevation(scaledOceanElevation);
    SetBeachElevation(scaledBeachElevation);
}

DefaultTerrainSampler::DefaultTerrainSampler(IContentReader& reader) : DefaultTerrainSampler()
{
    contentReader = &reader;
}

// Looks the reader up at each call: the one given to the constructor wins, then the content
// root's. A sampler can therefore be created before the root exists.
IContentReader& DefaultTerrainSampler::Reader() const
{
    if (contentReader)
        return *contentReader;
    if (KorvanmereCore::HasInstance())
        if (IContentReader* reader = KorvanmereCore::Instance()->ContentReader())
            return *reader;
    throw std::runtime_error("DefaultTerrainSampler: the content root has no content reader.");
}

void DefaultTerrainSampler::GenerateSamples(MapPixelData&)
{
    throw NotImplementedException();
}

JobHandle DefaultTerrainSampler::ScheduleGenerateSamplesJob(MapPixelData& mapPixel)
{
    const int32_t dim = HeightmapDimension();
    // The job writes dim * dim samples by plain index, so the buffer must have exactly that
    // length.
    if (dim < 2 || mapPixel.heightmapData.Length() != dim * dim)
        throw std::logic_error("The terrain height buffer does not match the sampler's height map dimension");
    const int32_t x = mapPixel.mapPixelX;
    const int32_t y = mapPixel.mapPixelY;
    WoodsFile& woods = Reader().WoodsFileReader();

    // Read both before allocating, so that a file that fails to read leaves
    // no buffer behind.
    const std::vector<uint8_t> small = woods.GetHeightMapValuesRange1Dim(x - 2, y - 2, smallDim);
    const WoodsFile::ByteGrid grid = woods.GetLargeHeightMapValuesRange(x - 1, y, 3);

    NativeBuffer<uint8_t> shm = NativeBuffer<uint8_t>::CopyOf(small, Allocator::PerUpdate);
    // Rows of lhm run along the grid's second index (south to north),
    // columns along its first (west to east).
    NativeBuffer<uint8_t> lhm(largeDim * largeDim, Allocator::PerUpdate, false);
    for (int32_t r = 0; r < largeDim; ++r)
        for (int32_t c = 0; c < largeDim; ++c)
            lhm[r * largeDim + c] = grid[static_cast<size_t>(c)][static_cast<size_t>(r)];

    GenerateSamplesJob job;
    // The tile's list takes over both buffers and the job holds only views of them, so the list
    // must keep them until the job has finished.
    job.shm = mapPixel.nativeArrayList.Add(std::move(shm));
    job.lhm = mapPixel.nativeArrayList.Add(std::move(lhm));
    job.heightmapData = mapPixel.heightmapData.span();
    job.sd = smallDim;
    job.ld = largeDim;
    job.hDim = dim;
    job.div = static_cast<float>(dim - 1) / 3.0f;
    job.mapPixelX = x;
    job.mapPixelY = y;
    job.maxTerrainHeight = MaxTerrainHeight();
    return Jobs::ScheduleBatches(dim * dim, batchSize, [job](int32_t begin, int32_t end) {
        // The captured record is const, while Execute writes to its scratch fields. The copied
        // spans still point to the shared height buffer, where each index writes its own element.
        GenerateSamplesJob local = job;
        for (int32_t i = begin; i < end; ++i)
            local.Execute(i);
    });
}

} // namespace km
