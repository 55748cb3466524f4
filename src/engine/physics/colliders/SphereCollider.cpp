/*
 * Keeps a sphere's settings, reports changes, and builds its shape from the radius and world
 * scale.
 */
#include "engine/physics/colliders/SphereCollider.h"

#include "engine/physics/internal/ColliderShape.h"

#include <algorithm>
#include <cmath>

namespace km {

void SphereCollider::SetCenter(const Vector3& center)
{
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius)
{
    radius_ = std::max(radius, 0.0f);
    ShapeChanged();
}

std::unique_ptr<ColliderShape> SphereCollider::BuildShape(const Vector3& worldScale) const
{
    // A sphere stays round under uneven scale by taking the largest factor: radius 0.5 at (1, -3,
    // 2) becomes 1.5.
    const float scale = std::max({std::fabs(worldScale.x), std::fabs(worldScale.y), std::fabs(worldScale.z)});
    auto shape = ColliderShape::Sphere(radius_ * scale);
    shape->localCentre = center_;
    return shape;
}

} // namespace km
