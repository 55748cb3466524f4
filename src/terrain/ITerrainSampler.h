#pragma once

#include "engine/jobs/JobHandle.h"

#include <cstdint>
#include <string>

namespace km {

struct MapPixelData;

// Turns the classic heights of a map pixel into the normalised height
// samples of one terrain tile, and publishes the height constants the other
// terrain code uses. The content root holds one; mods may install their own.
class ITerrainSampler
{
public:
    virtual ~ITerrainSampler() = default;

    // Identifies the height model: a saved exterior position whose sampler
    // (by ToString) or version differs is repositioned on load.
    virtual int32_t Version() const = 0;
    virtual std::string ToString() const = 0;

    // Samples per tile edge.
    virtual int32_t HeightmapDimension() const = 0;
    virtual void SetHeightmapDimension(int32_t value) = 0;
    // Scene height of a sample of 1, before the tile's terrain scale.
    virtual float MaxTerrainHeight() const = 0;
    virtual void SetMaxTerrainHeight(float value) = 0;
    virtual float MeanTerrainHeightScale() const = 0;
    virtual void SetMeanTerrainHeightScale(float value) = 0;
    // Heights at or below it are water.
    virtual float OceanElevation() const = 0;
    virtual void SetOceanElevation(float value) = 0;
    // Heights up to about it are beach.
    virtual float BeachElevation() const = 0;
    virtual void SetBeachElevation(float value) = 0;

    // Vertical scale at a map pixel.
    virtual float TerrainHeightScale(int32_t x, int32_t y) const = 0;
    // True when the sampler levels locations itself (the tile then runs no
    // blend job).
    virtual bool IsLocationTerrainBlended() const = 0;
    // Fills mapPixel.heightmapSamples on the calling thread.
    virtual void GenerateSamples(MapPixelData& mapPixel) = 0;
    // Fills mapPixel.heightmapData (allocated by the caller), possibly as a
    // job; main thread.
    virtual JobHandle ScheduleGenerateSamplesJob(MapPixelData& mapPixel) = 0;
};

} // namespace km
