/*
 * Runs a sampler's generation on the calling thread and copies its result into the map pixel's
 * flat height buffer, checking the dimension on both sides of the run.
 */
#include "terrain/TerrainSampler.h"

#include "terrain/MapPixelData.h"

#include <cstring>
#include <stdexcept>

namespace km {

float TerrainSampler::TerrainHeightScale(int32_t, int32_t) const
{
    return MeanTerrainHeightScale();
}

JobHandle TerrainSampler::ScheduleGenerateSamplesJob(MapPixelData& mapPixel)
{
    const int32_t dim = HeightmapDimension();
    // Checked before any sampling work: at the default dimension of 129 the buffer must hold 16641
    // values.
    if (mapPixel.heightmapData.Length() != dim * dim)
        throw std::logic_error("The terrain height buffer does not match the sampler's height map dimension");
    GenerateSamples(mapPixel);
    // GenerateSamples belongs to the subclass, and the copy below relies on this size.
    if (mapPixel.heightmapSamples.Width != dim || mapPixel.heightmapSamples.Height != dim)
        throw std::logic_error("The sampler made a height map of another dimension");
    // heightmapSamples (y, x) lies at x * dim + y, as heightmapData does.
    std::memcpy(mapPixel.heightmapData.data(), mapPixel.heightmapSamples.Data.data(),
                sizeof(float) * static_cast<size_t>(dim) * static_cast<size_t>(dim));
    return {};
}

} // namespace km
