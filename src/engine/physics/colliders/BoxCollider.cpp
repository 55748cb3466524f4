/*
 * Keeps a box's object-space settings, reports each change, and turns them into a Bullet box when
 * a shape is requested.
 */
#include "engine/physics/colliders/BoxCollider.h"

#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderShape.h"

#include <cmath>

namespace km {

void BoxCollider::SetCenter(const Vector3& center)
{
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size)
{
    size_ = size;
    ShapeChanged();
}

std::unique_ptr<ColliderShape> BoxCollider::BuildShape(const Vector3& worldScale) const
{
    const Vector3 half = Vector3::Scale(size_, worldScale) * 0.5f;
    // Bullet takes half extents, which must not be negative: size 2 under a mirrored scale of -3
    // gives -3, folded to 3.
    auto shape = ColliderShape::Box(btVector3(std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)));
    shape->localCentre = center_;
    return shape;
}

} // namespace km
