#pragma once

#include "classic_data/blocks/Array2D.h"
#include "classic_data/world/KMRegion.h"
#include "engine/jobs/NativeBuffer.h"
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "terrain/NativeBufferList.h"

#include <cstdint>
#include <string>

namespace km {

// Everything one terrain tile knows about its map pixel: the classic map
// values, the location on it, and the buffers its build jobs fill. Made by
// TerrainHelper::GetMapPixelData; the job buffers live for one tile update
// (AllocateJobBuffers ... DisposeNativeMemory). Move-only, because it owns
// those buffers; a record must outlive the jobs that use its buffers.
struct MapPixelData
{
    static constexpr int32_t tilemapDim = 128;
    static constexpr int32_t tilemapLength = tilemapDim * tilemapDim;
    // The tile byte of a location tile whose classic byte is 0 while the jobs
    // run, so that it counts as assigned; it reads back as tile 0.
    static constexpr uint8_t assignedWaterTile = 255;

    bool inWorld = false;
    int32_t mapPixelX = 0;
    int32_t mapPixelY = 0;
    int32_t worldHeight = 0;
    int32_t worldClimate = 0;
    int32_t worldPolitic = 0;
    bool hasLocation = false;
    int32_t mapRegionIndex = -1;
    int32_t mapLocationIndex = -1;
    int32_t locationID = -1;
    std::string locationName;
    KMRegion::LocationTypes LocationType = KMRegion::LocationTypes::TownCity;
    float averageHeight = 0.0f;
    float maxHeight = 0.0f;
    // The location's footprint in tile units (0-128), margin included.
    Rect locationRect;

    // Ground tile bytes, indexed (x, y): element (x, y) at x + y * 128.
    Array2D<uint8_t> tilemapSamples;
    // Normalised heights 0-1, indexed (y, x) as the engine's height map:
    // element (y, x) at x * dim + y, the layout of heightmapData.
    Array2D<float> heightmapSamples;

    // Job buffers of one update. Heights: sample (x, y) at x * dim + y.
    NativeBuffer<float> heightmapData;
    // Ground tile bytes, tile (x, y) at x + y * 128; 0 = not yet assigned.
    NativeBuffer<uint8_t> tilemapData;
    // The tile map texture's pixels, in the order of tilemapData.
    NativeBuffer<Color32> tileMap;
    // [0] running sum then average of the heights, [1] their maximum.
    NativeBuffer<float> avgMaxHeight;
    // Further buffers of the update (sampler and texturer inputs).
    NativeBufferList nativeArrayList;

    MapPixelData() = default;
    MapPixelData(MapPixelData&&) noexcept = default;
    MapPixelData& operator=(MapPixelData&&) noexcept = default;
    MapPixelData(const MapPixelData&) = delete;
    MapPixelData& operator=(const MapPixelData&) = delete;

    // Allocates the update's buffers, cleared, for heightmapDim² heights,
    // with the average 0 and the maximum the lowest float, and an empty
    // buffer list (frees those of an earlier update first).
    void AllocateJobBuffers(int32_t heightmapDim);

    // After the update's jobs have completed: copies the heights into
    // heightmapSamples and the tile bytes into tilemapSamples (the
    // assigned-water marker 255 becomes tile 0), and takes the average and
    // maximum height.
    void ReadJobBuffers();

    // Frees the buffer list and every job buffer (safe to call again).
    void DisposeNativeMemory() noexcept;
};

} // namespace km
