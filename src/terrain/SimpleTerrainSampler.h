#pragma once

#include "terrain/TerrainSampler.h"

namespace km {

// Flat ground at height 0; no water and no beach.
class SimpleTerrainSampler : public TerrainSampler
{
public:
    SimpleTerrainSampler();

    int32_t Version() const override { return 1; }
    std::string ToString() const override { return "SimpleTerrainSampler"; }

    // A new all-zero heightmapSamples grid.
    void GenerateSamples(MapPixelData& mapPixel) override;
};

} // namespace km
