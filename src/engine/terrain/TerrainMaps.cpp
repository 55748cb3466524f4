/*
 * Turns a height field into two byte-packed images and an error figure for each coarser level of
 * detail. Begin must run before BuildRows, since it sizes the maps that BuildRows writes by index.
 * After that, calls for separate row ranges write separate elements and only read the field, so
 * they can run side by side while the field stays unchanged.
 */
#include "engine/terrain/TerrainMaps.h"

#include "engine/terrain/TerrainHeights.h"

#include <algorithm>
#include <cmath>

namespace km {

namespace {

// The most the surface of cells `step` samples wide (each split along the
// diagonal from its corner (x, y + step) to (x + step, y)) misses a sample by.
float LodError(const std::vector<float>& h, int32_t n, int32_t step, float height)
{
    const int32_t cells = (n - 1) / step;
    float worst = 0.0f;
    for (int32_t y = 0; y < n; ++y)
        for (int32_t x = 0; x < n; ++x)
        {
            // The last sample of a row belongs to the last cell, at its far edge. With n = 129 and
            // step = 4, x = 128 gives 32, held to 31, so cx = 124 and tx = 1; unheld, cx + step
            // would reach past the row.
            const int32_t cx = std::min(x / step, cells - 1) * step, cy = std::min(y / step, cells - 1) * step;
            const float tx = static_cast<float>(x - cx) / static_cast<float>(step);
            const float ty = static_cast<float>(y - cy) / static_cast<float>(step);
            const auto at = [&](int32_t sx, int32_t sy) { return h[static_cast<size_t>(sy * n + sx)]; };
            const float h00 = at(cx, cy), h10 = at(cx + step, cy), h01 = at(cx, cy + step),
                        h11 = at(cx + step, cy + step);
            // Each half of the cell is a plane through three corners, and both formulas agree on
            // the diagonal. With h00 = h11 = 0 and h10 = h01 = 1 the middle is 1, where a bilinear
            // blend would give 0.5.
            const float surface = tx + ty <= 1.0f ? h00 + tx * (h10 - h00) + ty * (h01 - h00)
                                                  : h11 + (1.0f - tx) * (h01 - h11) + (1.0f - ty) * (h10 - h11);
            worst = std::max(worst, std::fabs(surface - at(x, y)));
        }
    return worst * height;
}

uint8_t UnitToByte(float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

} // namespace

TerrainMaps TerrainMaps::Build(const TerrainHeights& data)
{
    TerrainMaps maps = Begin(data);
    maps.BuildRows(data, 0, maps.resolution);
    return maps;
}

TerrainMaps TerrainMaps::Begin(const TerrainHeights& data)
{
    TerrainMaps maps;
    maps.resolution = data.heightmapResolution();
    maps.size = data.size();
    const std::vector<float>& h = data.heights();
    maps.heights.resize(h.size());
    maps.normals.resize(h.size());
    const auto [lowest, highest] = std::minmax_element(h.begin(), h.end());
    maps.lowest = *lowest;
    maps.highest = *highest;
    // Level L has cells of 1 << L samples, and its error lands at index L - 1.
    for (int32_t level = 1; level <= TerrainMaps::MaxLevel(maps.resolution); ++level)
        maps.lodErrors.push_back(LodError(h, maps.resolution, 1 << level, data.size().y));
    return maps;
}

int32_t TerrainMaps::MaxLevel(int32_t resolution)
{
    // Coarser levels keep at least 8 cells a side, of a whole number of samples.
    int32_t level = 0;
    // For 129 samples, 128 cells halve to 64, 32, 16 and 8, which gives level 4. For 65 the result
    // is 3, as a fourth halving would leave 4 cells; for 130 it is 0, as 129 is odd.
    while (level < 4 && (resolution - 1) % (2 << level) == 0 && (resolution - 1) / (2 << level) >= 8)
        ++level;
    return level;
}

void TerrainMaps::BuildRows(const TerrainHeights& data, int32_t first, int32_t end)
{
    const int32_t n = resolution;
    const std::vector<float>& h = data.heights();
    const Vector3 scale = data.heightmapScale();
    auto at = [&](int32_t x, int32_t y) {
        return h[static_cast<size_t>(std::clamp(y, 0, n - 1) * n + std::clamp(x, 0, n - 1))];
    };
    for (int32_t y = std::max(first, 0); y < std::min(end, n); ++y)
        for (int32_t x = 0; x < n; ++x)
        {
            const size_t i = static_cast<size_t>(y * n + x);
            // Scales 0..1 to the full 24-bit range and cuts the fraction: 0.5 becomes 8388607,
            // stored as bytes 127, 255, 255.
            const auto bits = static_cast<uint32_t>(h[i] * 16777215.0f);
            heights[i] = {static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 8),
                          static_cast<uint8_t>(bits), 255};
            // Slopes span two samples inside the field and one at its edges, hence the division by
            // x1 - x0. At least 2 samples an edge keep that above 0.
            const int32_t x0 = std::max(x - 1, 0), x1 = std::min(x + 1, n - 1);
            const int32_t y0 = std::max(y - 1, 0), y1 = std::min(y + 1, n - 1);
            const float dx = (at(x1, y) - at(x0, y)) * scale.y / (static_cast<float>(x1 - x0) * scale.x);
            const float dz = (at(x, y1) - at(x, y0)) * scale.y / (static_cast<float>(y1 - y0) * scale.z);
            const Vector3 normal = Vector3(-dx, 1.0f, -dz).normalized();
            // The y part is left out because it is positive and follows from the unit length.
            // Level ground stores 128, 128.
            normals[i] = {UnitToByte(normal.x * 0.5f + 0.5f), UnitToByte(normal.z * 0.5f + 0.5f), 0, 255};
        }
}

} // namespace km
