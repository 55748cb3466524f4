/*
 * Supplies level terrain by giving the record a fresh zero-filled height grid; averageHeight and
 * maxHeight are not written and keep their earlier values.
 */
#include "terrain/SimpleTerrainSampler.h"

#include "terrain/MapPixelData.h"

namespace km {

SimpleTerrainSampler::SimpleTerrainSampler()
{
    SetHeightmapDimension(defaultHeightmapDimension);
    SetMaxTerrainHeight(1.0f);
    SetMeanTerrainHeightScale(1.0f);
    SetOceanElevation(-1.0f);
    SetBeachElevation(-1.0f);
}

void SimpleTerrainSampler::GenerateSamples(MapPixelData& mapPixel)
{
    const int32_t dim = HeightmapDimension();
    mapPixel.heightmapSamples = Array2D<float>(dim, dim);
}

} // namespace km
