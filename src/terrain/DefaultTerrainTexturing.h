#pragma once

#include "engine/math/Rect.h"
#include "terrain/ITerrainTexturing.h"

#include <array>
#include <cstdint>
#include <span>

namespace km {

// Ground tiles from the heights: a 129 × 129 grid of cell corners is
// classified into water, dirt, grass and stone, then every free cell takes
// the transition tile (number, rotation, flip) that blends its four corners,
// from a 64-entry marching-squares table.
class DefaultTerrainTexturing : public ITerrainTexturing
{
public:
    static constexpr int32_t seed = 417028;
    static constexpr uint8_t water = 0;
    static constexpr uint8_t dirt = 1;
    static constexpr uint8_t grass = 2;
    static constexpr uint8_t stone = 3;
    static constexpr int32_t tileDataDim = 129;
    static constexpr int32_t assignTilesDim = 128;
    static constexpr int32_t batchSize = 64;

    // Classifies one cell corner (X = index mod 129, Y = index div 129).
    struct GenerateTileDataJob
    {
        std::span<const float> heightmapData;
        std::span<uint8_t> tileData;
        int32_t hDim = 0;
        int32_t tdDim = tileDataDim;
        float maxTerrainHeight = 0.0f;
        float oceanElevation = 0.0f;
        float beachElevation = 0.0f;
        int32_t mapPixelX = 0;
        int32_t mapPixelY = 0;

        void Execute(int32_t index) const;

        // A float in [0, 1) that depends on the index alone.
        static float IndexRandom(uint32_t index);
        // Three octaves of noise at a world cell position, clamped to -1..1.
        static float NoiseWeight(float x, float y);
        static float GetNoise(float x, float y, float frequency, float amplitude, float persistance,
                              int32_t octaves);
        // Dirt below the lower spread, stone above the upper, grass between.
        static uint8_t GetWeightedRecord(float weight, float lowerGrassSpread = 0.5f, float upperGrassSpread = 0.95f);
    };

    // Picks the tile of one free cell (X = index mod 128, Y = index div 128).
    struct AssignTilesJob
    {
        std::span<const uint8_t> tileData;
        std::span<const uint8_t> lookupTable;
        std::span<uint8_t> tilemapData;
        int32_t tdDim = tileDataDim;
        int32_t tDim = assignTilesDim;
        bool march = true;
        Rect locationRect;

        void Execute(int32_t index) const;
    };

    DefaultTerrainTexturing();

    bool ConvertWaterTiles() override { return true; }
    // Two parallel jobs in batches of 64 over buffers of the update: the
    // corner classification after `dependencies`, then the assignment.
    JobHandle ScheduleAssignTilesJob(ITerrainSampler& terrainSampler, MapPixelData& mapData,
                                     const JobHandle& dependencies, bool march) override;

    const std::array<uint8_t, 64>& LookupTable() const { return lookupTable; }

    // Tile index + 64 when rotated + 128 when flipped; throws
    // std::out_of_range for an index of 56 or more.
    static uint8_t MakeLookup(int32_t index, bool rotate, bool flip);

private:
    void CreateLookupTable();
    // Fills the 16 shapes of one range of transitions at `offset`.
    void AddLookupRange(int32_t baseStart, int32_t baseEnd, int32_t shapeStart, int32_t saddleIndex, bool reverse,
                        int32_t offset);

    std::array<uint8_t, 64> lookupTable{};
};

} // namespace km
