/*
 * Manages the buffers that a tile's jobs write to and turns their results into the record's
 * lasting sample arrays. An update allocates first, lets its jobs finish, then reads the results
 * back and disposes. Reading checks the buffer lengths before it copies anything.
 */
#include "terrain/MapPixelData.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace km {

namespace {

// Counts up to the integer root, rounded down: 130 gives 11, and the caller then rejects it
// because 11 * 11 is 121.
int32_t SquareRoot(int32_t square)
{
    int32_t root = 0;
    while ((root + 1) * (root + 1) <= square)
        ++root;
    return root;
}

} // namespace

void MapPixelData::AllocateJobBuffers(int32_t heightmapDim)
{
    // Tested before the disposal below, so a rejected size leaves the current buffers in place.
    if (heightmapDim < 2 || heightmapDim > 4097)
        throw std::invalid_argument("A terrain height map needs between 2 and 4097 samples per edge");
    DisposeNativeMemory();
    heightmapData = NativeBuffer<float>(heightmapDim * heightmapDim, Allocator::PerUpdate);
    tilemapData = NativeBuffer<uint8_t>(tilemapLength, Allocator::PerUpdate);
    tileMap = NativeBuffer<Color32>(tilemapLength, Allocator::PerUpdate);
    avgMaxHeight = NativeBuffer<float>(2, Allocator::PerUpdate);
    avgMaxHeight[1] = std::numeric_limits<float>::lowest();
}

void MapPixelData::ReadJobBuffers()
{
    const int32_t dim = SquareRoot(heightmapData.Length());
    if (dim < 2 || dim * dim != heightmapData.Length() || tilemapData.Length() != tilemapLength ||
        avgMaxHeight.Length() != 2)
        throw std::logic_error("The terrain job buffers are not allocated");

    heightmapSamples = Array2D<float>(dim, dim);
    // Both sides store (x, y) at x * dim + y, so one block copy is enough.
    std::memcpy(heightmapSamples.Data.data(), heightmapData.data(), sizeof(float) * heightmapSamples.Data.size());

    tilemapSamples = Array2D<uint8_t>(tilemapDim, tilemapDim);
    for (int32_t i = 0; i < tilemapLength; ++i)
    {
        const uint8_t b = tilemapData[i];
        tilemapSamples.Data[static_cast<size_t>(i)] = b == assignedWaterTile ? 0 : b;
    }

    averageHeight = avgMaxHeight[0];
    maxHeight = avgMaxHeight[1];
}

void MapPixelData::DisposeNativeMemory() noexcept
{
    nativeArrayList.Dispose();
    heightmapData.Dispose();
    tilemapData.Dispose();
    avgMaxHeight.Dispose();
    tileMap.Dispose();
}

} // namespace km
