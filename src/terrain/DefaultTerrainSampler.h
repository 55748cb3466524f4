#pragma once

#include "terrain/TerrainSampler.h"

#include <cstdint>
#include <span>
#include <string>

namespace km {

class IContentReader;

// The game's height model: the small height map shapes each tile with a
// cubic curve through 4 × 4 map pixels, the large height data adds detail
// through a 9 × 9 grid, and two octaves of noise add roughness. Ground never
// lies below the ocean elevation. Works only as a parallel job.
class DefaultTerrainSampler : public TerrainSampler
{
public:
    static constexpr float baseHeightScale = 8.0f;
    static constexpr float noiseMapScale = 4.0f;
    static constexpr float extraNoiseScale = 10.0f;
    static constexpr float scaledOceanElevation = 27.2f;
    static constexpr float scaledBeachElevation = 40.0f;
    static constexpr float maxTerrainHeight = 1539.0f;
    static constexpr int32_t batchSize = 64;

    // One height sample per index (column index div hDim, row index mod
    // hDim). Each batch of indices runs on its own copy of the record, whose
    // scratch values it overwrites.
    struct GenerateSamplesJob
    {
        std::span<const uint8_t> shm;
        std::span<const uint8_t> lhm;
        std::span<float> heightmapData;
        uint8_t sd = 4;
        uint8_t ld = 9;
        int32_t hDim = 0;
        float div = 0.0f;
        int32_t mapPixelX = 0;
        int32_t mapPixelY = 0;
        float maxTerrainHeight = 0.0f;
        float baseHeight = 0.0f;
        float noiseHeight = 0.0f;
        float x1 = 0.0f;
        float x2 = 0.0f;
        float x3 = 0.0f;
        float x4 = 0.0f;

        void Execute(int32_t index);

        // The cell (0-3) of the 9 × 9 detail grid a sample coordinate falls
        // in, and the fraction across it, for cells `div` samples wide.
        static void DetailCell(int32_t sample, float div, int32_t& cell, float& fraction);
    };

    // Reads the heights through the content root's content reader.
    DefaultTerrainSampler();
    // Reads the heights through `contentReader`, which must outlive the sampler.
    explicit DefaultTerrainSampler(IContentReader& contentReader);

    int32_t Version() const override { return 1; }
    std::string ToString() const override { return "DefaultTerrainSampler"; }

    // Throws: this sampler only works as a job.
    void GenerateSamples(MapPixelData& mapPixel) override;
    // Copies the pixel's 4 × 4 small and 9 × 9 large heights into buffers
    // of the update and schedules GenerateSamplesJob over every sample in
    // batches of 64, with no dependency. Throws std::runtime_error when the
    // heights cannot be read.
    JobHandle ScheduleGenerateSamplesJob(MapPixelData& mapPixel) override;

private:
    IContentReader& Reader() const;

    IContentReader* contentReader = nullptr;
};

} // namespace km
