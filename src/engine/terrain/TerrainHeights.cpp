/*
 * Stores a square grid of heights as fractions 0..1 and answers height, normal and slope queries
 * from it. Each later write goes the same way: check all input, store, raise the version, then
 * raise changed_, so rejected input leaves the field untouched and listeners already see the new
 * version. Reads between samples go through CellAt, which finds the four samples around a point.
 */
#include "engine/terrain/TerrainHeights.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace km {

TerrainHeights::TerrainHeights(int32_t resolution) : resolution_(resolution)
{
    // At least 2 samples give one cell, so resolution - 1 is not 0 where it divides. At most 4097
    // keeps the sample count at 16785409, within the int32_t index arithmetic used below.
    if (resolution < 2 || resolution > 4097)
        throw std::invalid_argument("A terrain needs 2 to 4097 height samples an edge, not " +
                                    std::to_string(resolution));
    heights_.assign(static_cast<size_t>(resolution) * static_cast<size_t>(resolution), 0.0f);
}

void TerrainHeights::CheckSize(const Vector3& size)
{
    // Negating the comparison also rejects NaN. Sizes are divisors in Terrain::SurfaceHeightAt, so
    // 0 must not get in.
    for (int axis = 0; axis < 3; ++axis)
        if (!(size[axis] > 0.0f) || !std::isfinite(size[axis]))
            throw std::invalid_argument("A terrain's size must be above 0 on every axis");
}

void TerrainHeights::SetSize(const Vector3& size)
{
    CheckSize(size);
    size_ = size;
    ++version_;
    changed_.Raise();
}

void TerrainHeights::SetSizeAndHeights(const Vector3& size, std::span<const float> samples, int32_t width)
{
    CheckSize(size);
    // Both checks run before size_ changes, and one Raise covers both parts, so listeners do not
    // see the new size with old heights.
    const int32_t rows = CheckBlock(0, 0, samples, width);
    size_ = size;
    StoreBlock(0, 0, samples, width, rows);
    ++version_;
    changed_.Raise();
}

Vector3 TerrainHeights::heightmapScale() const
{
    const auto cells = static_cast<float>(resolution_ - 1);
    return {size_.x / cells, size_.y, size_.z / cells};
}

void TerrainHeights::SetHeights(int32_t xBase, int32_t yBase, std::span<const float> samples, int32_t width)
{
    const int32_t rows = CheckBlock(xBase, yBase, samples, width);
    StoreBlock(xBase, yBase, samples, width, rows);
    ++version_;
    changed_.Raise();
}

int32_t TerrainHeights::CheckBlock(int32_t xBase, int32_t yBase, std::span<const float> samples, int32_t width) const
{
    // The width is tested first, as a width of 0 would make the remainder undefined. No samples at
    // all pass as a block of 0 rows.
    if (width <= 0 || samples.size() % static_cast<size_t>(width) != 0)
        throw std::invalid_argument("Terrain heights must be whole rows of " + std::to_string(width) + " samples");
    const auto rows = static_cast<int32_t>(samples.size() / static_cast<size_t>(width));
    if (xBase < 0 || yBase < 0 || xBase + width > resolution_ || yBase + rows > resolution_)
        throw std::invalid_argument("A block of " + std::to_string(width) + " x " + std::to_string(rows) +
                                    " heights at (" + std::to_string(xBase) + ", " + std::to_string(yBase) +
                                    ") does not fit a terrain of " + std::to_string(resolution_) + " samples an edge");
    return rows;
}

void TerrainHeights::StoreBlock(int32_t xBase, int32_t yBase, std::span<const float> samples, int32_t width,
                                int32_t rows)
{
    for (int32_t y = 0; y < rows; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            const float h = samples[static_cast<size_t>(y * width + x)];
            // std::clamp lets NaN through, since its comparisons come out false, hence the
            // separate test; infinities end at 0 or 1.
            heights_[static_cast<size_t>((yBase + y) * resolution_ + xBase + x)] =
                std::isnan(h) ? 0.0f : std::clamp(h, 0.0f, 1.0f);
        }
}

void TerrainHeights::SetHeights(const std::vector<std::vector<float>>& grid)
{
    if (grid.size() != static_cast<size_t>(resolution_))
        throw std::invalid_argument("A terrain of " + std::to_string(resolution_) + " samples an edge needs as many rows");
    std::vector<float> samples;
    samples.reserve(heights_.size());
    for (const std::vector<float>& row : grid)
    {
        if (row.size() != static_cast<size_t>(resolution_))
            throw std::invalid_argument("Every row of terrain heights needs " + std::to_string(resolution_) +
                                        " samples");
        samples.insert(samples.end(), row.begin(), row.end());
    }
    SetHeights(0, 0, samples, resolution_);
}

float TerrainHeights::Sample(int32_t x, int32_t y) const
{
    x = std::clamp(x, 0, resolution_ - 1);
    y = std::clamp(y, 0, resolution_ - 1);
    return heights_[static_cast<size_t>(y * resolution_ + x)];
}

float TerrainHeights::GetHeight(int32_t x, int32_t y) const { return Sample(x, y) * size_.y; }

TerrainHeights::Cell TerrainHeights::CellAt(float u, float v) const
{
    const auto cells = static_cast<float>(resolution_ - 1);
    const float fx = std::clamp(u, 0.0f, 1.0f) * cells, fy = std::clamp(v, 0.0f, 1.0f) * cells;
    Cell cell;
    // The last sample starts no cell, so u = 1 falls at the end of the one before: with 5 samples,
    // fx = 4, x = 3 and tx = 1.
    const int32_t x = std::min(static_cast<int32_t>(fx), resolution_ - 2);
    const int32_t y = std::min(static_cast<int32_t>(fy), resolution_ - 2);
    cell.tx = fx - static_cast<float>(x);
    cell.ty = fy - static_cast<float>(y);
    cell.h00 = Sample(x, y);
    cell.h10 = Sample(x + 1, y);
    cell.h01 = Sample(x, y + 1);
    cell.h11 = Sample(x + 1, y + 1);
    return cell;
}

float TerrainHeights::GetInterpolatedHeight(float u, float v) const
{
    const Cell c = CellAt(u, v);
    const float bottom = Mathf::LerpUnclamped(c.h00, c.h10, c.tx);
    const float top = Mathf::LerpUnclamped(c.h01, c.h11, c.tx);
    return Mathf::LerpUnclamped(bottom, top, c.ty) * size_.y;
}

float TerrainHeights::GetSurfaceHeight(float u, float v) const
{
    const Cell c = CellAt(u, v);
    const float tx = c.tx, ty = c.ty, h00 = c.h00, h10 = c.h10, h01 = c.h01, h11 = c.h11;
    // Picks the flat triangle of a cell split as in Terrain::GridMesh; h10 and h01 lie on the
    // diagonal. With h00 = 1 and the others 0, the centre gives 0, where the bilinear
    // GetInterpolatedHeight gives 0.25.
    const float h = tx + ty <= 1.0f ? h00 + tx * (h10 - h00) + ty * (h01 - h00)
                                    : h11 + (1.0f - tx) * (h01 - h11) + (1.0f - ty) * (h10 - h11);
    return h * size_.y;
}

Vector3 TerrainHeights::GetInterpolatedNormal(float u, float v) const
{
    // Central differences one sample apart (one-sided at the edges).
    const float step = 1.0f / static_cast<float>(resolution_ - 1);
    const float u0 = std::max(u - step, 0.0f), u1 = std::min(u + step, 1.0f);
    const float v0 = std::max(v - step, 0.0f), v1 = std::min(v + step, 1.0f);
    // Dividing by the span really used keeps edge slopes to scale: with 5 samples, u = 0 reads
    // from 0 to 0.25, half the span taken inside the tile.
    const float dx = (GetInterpolatedHeight(u1, v) - GetInterpolatedHeight(u0, v)) / ((u1 - u0) * size_.x);
    const float dz = (GetInterpolatedHeight(u, v1) - GetInterpolatedHeight(u, v0)) / ((v1 - v0) * size_.z);
    return Vector3(-dx, 1.0f, -dz).normalized();
}

float TerrainHeights::GetSteepness(float u, float v) const
{
    // Rounding can leave y slightly above 1, for which acos returns NaN.
    const float y = std::clamp(GetInterpolatedNormal(u, v).y, -1.0f, 1.0f);
    return std::acos(y) * Mathf::Rad2Deg;
}

} // namespace km
