/*
 * Checks and stores a grid of relative heights, then turns it into a Bullet height field on
 * request. SetHeights replaces the grid after all its checks have passed, so a throw leaves the
 * old one in use. BuildShape returns nullptr while no grid is set; otherwise it hands over a
 * scaled copy of the samples, with the centre offset in unscaled object units.
 */
#include "engine/physics/colliders/TerrainCollider.h"

#include "engine/physics/internal/ColliderShape.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace km {

void TerrainCollider::SetHeights(std::vector<float> heights, int32_t columns, int32_t rows, const Vector3& size)
{
    if (columns < 2 || rows < 2)
        throw std::invalid_argument(
            fmt::format("A terrain collider needs at least 2 x 2 heights, not {0} x {1}", columns, rows));
    // Both factors are widened before multiplying, since 65536 x 65536 would overflow int32_t.
    if (heights.size() != static_cast<size_t>(columns) * static_cast<size_t>(rows))
        throw std::invalid_argument(fmt::format("A terrain collider of {0} x {1} heights was given {2} heights",
                                                columns, rows, heights.size()));
    // The negated comparison also rejects NaN, which fails every `>`; isfinite then rejects
    // infinity.
    if (!(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f) || !std::isfinite(size.x) || !std::isfinite(size.y) ||
        !std::isfinite(size.z))
        throw std::invalid_argument("A terrain collider's size must be positive");
    if (std::any_of(heights.begin(), heights.end(), [](float h) { return !std::isfinite(h); }))
        throw std::invalid_argument("A terrain collider's heights must be finite numbers");
    heights_ = std::move(heights);
    columns_ = columns;
    rows_ = rows;
    size_ = size;
    ShapeChanged();
}

std::unique_ptr<ColliderShape> TerrainCollider::BuildShape(const Vector3& worldScale) const
{
    if (heights_.empty())
        return nullptr;
    // A negative scale counts as its absolute value, so the grid is not mirrored.
    const Vector3 scale(std::fabs(worldScale.x), std::fabs(worldScale.y), std::fabs(worldScale.z));
    auto samples = std::make_shared<std::vector<float>>(heights_.size());
    const float vertical = size_.y * scale.y;
    float low = heights_[0] * vertical;
    float high = low;
    for (size_t i = 0; i < heights_.size(); ++i)
    {
        const float h = heights_[i] * vertical;
        (*samples)[i] = h;
        low = std::min(low, h);
        high = std::max(high, h);
    }
    // Spacing divides by cells, not samples: 5 columns over 8 units at scale 2 lie 16 / 4 = 4
    // apart.
    auto shape = ColliderShape::HeightField(std::move(samples), columns_, rows_,
                                            size_.x * scale.x / static_cast<float>(columns_ - 1),
                                            size_.z * scale.z / static_cast<float>(rows_ - 1), low, high);
    // Bullet centres a height field on its box.
    shape->localCentre = Vector3(size_.x * 0.5f, (low + high) * 0.5f / scale.y, size_.z * 0.5f);
    return shape;
}

} // namespace km
