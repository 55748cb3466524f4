#pragma once

#include "terrain/ITerrainSampler.h"

namespace km {

// Base of the terrain samplers: the five properties as plain stored values
// and a synchronous ScheduleGenerateSamplesJob, so that a sampler that only
// implements GenerateSamples works as it is.
class TerrainSampler : public ITerrainSampler
{
public:
    static constexpr int32_t defaultHeightmapDimension = 129;

    int32_t HeightmapDimension() const override { return heightmapDimension; }
    void SetHeightmapDimension(int32_t value) override { heightmapDimension = value; }
    float MaxTerrainHeight() const override { return maxTerrainHeight; }
    void SetMaxTerrainHeight(float value) override { maxTerrainHeight = value; }
    float MeanTerrainHeightScale() const override { return meanTerrainHeightScale; }
    void SetMeanTerrainHeightScale(float value) override { meanTerrainHeightScale = value; }
    float OceanElevation() const override { return oceanElevation; }
    void SetOceanElevation(float value) override { oceanElevation = value; }
    float BeachElevation() const override { return beachElevation; }
    void SetBeachElevation(float value) override { beachElevation = value; }

    // MeanTerrainHeightScale everywhere.
    float TerrainHeightScale(int32_t x, int32_t y) const override;
    bool IsLocationTerrainBlended() const override { return false; }

    // Runs GenerateSamples here and now, copies heightmapSamples into
    // heightmapData and returns a completed handle.
    JobHandle ScheduleGenerateSamplesJob(MapPixelData& mapPixel) override;

private:
    int32_t heightmapDimension = defaultHeightmapDimension;
    float maxTerrainHeight = 0.0f;
    float meanTerrainHeightScale = 0.0f;
    float oceanElevation = 0.0f;
    float beachElevation = 0.0f;
};

} // namespace km
