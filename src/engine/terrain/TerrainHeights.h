#pragma once

#include "engine/Event.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace km {

// The height field of a terrain tile: resolution x resolution samples of
// 0..1 over a tile of size.x by size.z scene units, a sample of 1 standing
// size.y above the tile. Sample (x, y) lies at (x, y) times heightmapScale
// from the tile's corner: x along the scene's X axis, y along its Z axis.
class TerrainHeights
{
public:
    static constexpr int32_t DefaultResolution = 129;

    // A flat field; throws std::invalid_argument below 2 samples an edge or above 4097.
    explicit TerrainHeights(int32_t resolution = DefaultResolution);
    TerrainHeights(const TerrainHeights&) = delete;
    TerrainHeights& operator=(const TerrainHeights&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int32_t heightmapResolution() const { return resolution_; }
    const Vector3& size() const { return size_; }
    // Throws std::invalid_argument unless every axis is above 0 and finite.
    void SetSize(const Vector3& size);
    // Scene units between samples, and the height of a sample of 1.
    Vector3 heightmapScale() const;

    // Sets the samples of a block with its first sample at (xBase, yBase):
    // `samples` holds `width` samples a row, row y first along Z. Values
    // are clamped to 0..1 (not-a-number reads 0); the block must fit.
    void SetHeights(int32_t xBase, int32_t yBase, std::span<const float> samples, int32_t width);
    // The whole field from grid[y][x]; the grid must be resolution x resolution.
    void SetHeights(const std::vector<std::vector<float>>& grid);
    // SetSize and SetHeights(0, 0, samples, width) as one change (checked
    // first, as each is; nothing changes when either fails).
    void SetSizeAndHeights(const Vector3& size, std::span<const float> samples, int32_t width);
    // Row-major samples (y * resolution + x), 0..1.
    const std::vector<float>& heights() const { return heights_; }

    // Sample (x, y) (clamped to the field) in scene units.
    float GetHeight(int32_t x, int32_t y) const;
    // Bilinear height at normalised (u, v) in 0..1 (clamped), scene units.
    float GetInterpolatedHeight(float u, float v) const;
    // Height of the surface the terrain draws and collides with: two
    // triangles per cell, split along the diagonal from its corner
    // (x, y + 1) to (x + 1, y). Normalised coordinates, scene units.
    float GetSurfaceHeight(float u, float v) const;
    // Unit normal of the bilinear surface at (u, v).
    Vector3 GetInterpolatedNormal(float u, float v) const;
    // Angle in degrees between that normal and straight up.
    float GetSteepness(float u, float v) const;

    // Grows with every change of the samples or the size.
    uint32_t version() const { return version_; }
    // Raised after every change of the samples or the size.
    Event<>& changed() { return changed_; }

private:
    static void CheckSize(const Vector3& size);
    // Checks a block as SetHeights takes it; returns its rows.
    int32_t CheckBlock(int32_t xBase, int32_t yBase, std::span<const float> samples, int32_t width) const;
    void StoreBlock(int32_t xBase, int32_t yBase, std::span<const float> samples, int32_t width, int32_t rows);
    // The cell under (u, v): where in it (0..1 each way) and its corner samples.
    struct Cell
    {
        float tx, ty;
        float h00, h10, h01, h11;
    };
    Cell CellAt(float u, float v) const;
    float Sample(int32_t x, int32_t y) const;

    std::string name_ = "TerrainData";
    int32_t resolution_;
    Vector3 size_{819.2f, 1.0f, 819.2f};
    std::vector<float> heights_;
    uint32_t version_ = 1;
    Event<> changed_;
};

} // namespace km
