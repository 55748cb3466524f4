/*
 * Fills a tile's height grid with noise sampled at world-wide coordinates, gathering sum and
 * maximum in the same pass. It writes the record directly, without job buffers.
 */
#include "terrain/NoiseTerrainSampler.h"

#include "terrain/MapPixelData.h"
#include "terrain/TerrainHelper.h"

#include <limits>
#include <utility>

namespace km {

NoiseTerrainSampler::NoiseTerrainSampler()
{
    SetHeightmapDimension(defaultHeightmapDimension);
    SetMaxTerrainHeight(200.0f);
    SetMeanTerrainHeightScale(Scale);
    SetOceanElevation(-1.0f);
    SetBeachElevation(-1.0f);
}

void NoiseTerrainSampler::GenerateSamples(MapPixelData& mapPixel)
{
    const int32_t dim = HeightmapDimension();
    Array2D<float> samples(dim, dim);
    float sum = 0.0f;
    float max = std::numeric_limits<float>::lowest();
    for (int32_t i = 0; i < dim; ++i)
    {
        for (int32_t j = 0; j < dim; ++j)
        {
            // Steps of dim - 1 make neighbours share their edge samples: with dim 129, column 128
            // of map pixel 10 and column 0 of map pixel 11 both have x 1408.
            const int32_t x = mapPixel.mapPixelX * (dim - 1) + j;
            const int32_t y = (dim - 1) * (500 - mapPixel.mapPixelY) + i;
            const float sample = TerrainHelper::GetNoise(x, y, 0.01f, 0.5f, 0.1f, 2, 0) * Scale;
            // Row i, column j: (y, x) order.
            samples(i, j) = sample;
            sum += sample;
            if (sample > max)
                max = sample;
        }
    }
    mapPixel.heightmapSamples = std::move(samples);
    mapPixel.averageHeight = sum / static_cast<float>(dim * dim);
    mapPixel.maxHeight = max;
}

} // namespace km
