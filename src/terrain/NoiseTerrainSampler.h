#pragma once

#include "terrain/TerrainSampler.h"

namespace km {

// Rolling ground from two octaves of noise alone, without the classic
// heights; no water and no beach.
class NoiseTerrainSampler : public TerrainSampler
{
public:
    // Vertical scale of the noise (also the mean height scale).
    float Scale = 1.0f;

    NoiseTerrainSampler();

    int32_t Version() const override { return 1; }
    std::string ToString() const override { return "NoiseTerrainSampler"; }

    // A new heightmapSamples grid of noise × Scale, with averageHeight and
    // maxHeight of the samples.
    void GenerateSamples(MapPixelData& mapPixel) override;
};

} // namespace km
