#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/colliders/Collider.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace km {

// A height field over the object's x-z plane: a grid of heights from the
// object's origin (sample 0, 0) to `size` (the last sample), moved, turned
// and scaled with its object. Each grid cell is two triangles split along
// the diagonal from its corner (x, z + 1) to its corner (x + 1, z). Rays and
// sweeps hit it from above only.
class TerrainCollider : public Collider
{
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<TerrainCollider>(*this); }

    // `heights` holds `columns` samples per row (x) and `rows` rows (z),
    // row-major (heights[z * columns + x]), each 0 to 1 of `size.y`; the grid
    // spans size.x by size.z. Throws std::invalid_argument for fewer than
    // 2 x 2 samples, a count that is not columns x rows, a height that is
    // not a finite number, or a size that is not positive.
    void SetHeights(std::vector<float> heights, int32_t columns, int32_t rows, const Vector3& size);

    const std::vector<float>& heights() const { return heights_; }
    int32_t columns() const { return columns_; }
    int32_t rows() const { return rows_; }
    const Vector3& size() const { return size_; }

private:
    std::unique_ptr<ColliderShape> BuildShape(const Vector3& worldScale) const override;

    std::vector<float> heights_;
    int32_t columns_ = 0;
    int32_t rows_ = 0;
    Vector3 size_;
};

} // namespace km
