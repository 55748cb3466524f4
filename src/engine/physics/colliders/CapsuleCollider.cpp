/*
 * Keeps capsule settings within range, reports changes, and converts them to the radius and half
 * height the shape is built from.
 */
#include "engine/physics/colliders/CapsuleCollider.h"

#include "engine/physics/internal/ColliderShape.h"

#include <algorithm>
#include <cmath>

namespace km {

void CapsuleCollider::SetCenter(const Vector3& center)
{
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius)
{
    radius_ = std::max(radius, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height)
{
    height_ = std::max(height, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int32_t direction)
{
    if (direction < 0 || direction > 2)
        return;
    direction_ = direction;
    ShapeChanged();
}

std::unique_ptr<ColliderShape> CapsuleCollider::BuildShape(const Vector3& worldScale) const
{
    const Vector3 scale(std::fabs(worldScale.x), std::fabs(worldScale.y), std::fabs(worldScale.z));
    const float along = scale[direction_];
    // The modulo picks the two axes across the capsule: direction 2 gives 0 and 1.
    const float across = std::max(scale[(direction_ + 1) % 3], scale[(direction_ + 2) % 3]);
    const float radius = radius_ * across;
    // Half the straight part, without the caps: height 2 and radius 0.5 at scale 1 give 0.5. A
    // height below twice the radius gives 0, a sphere.
    const float halfHeight = std::max(height_ * along * 0.5f - radius, 0.0f);
    auto shape = ColliderShape::Capsule(radius, halfHeight, direction_);
    shape->localCentre = center_;
    return shape;
}

} // namespace km
