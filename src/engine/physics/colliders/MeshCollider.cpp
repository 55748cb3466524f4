/*
 * Holds a shared mesh and chooses between its triangles and its convex hull when the shape is
 * built.
 */
#include "engine/physics/colliders/MeshCollider.h"

#include "engine/Log.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderShape.h"

namespace km {

void MeshCollider::SetSharedMesh(std::shared_ptr<const CollisionMesh> mesh)
{
    mesh_ = std::move(mesh);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex)
{
    if (convex == convex_)
        return;
    convex_ = convex;
    ShapeChanged();
}

std::unique_ptr<ColliderShape> MeshCollider::BuildShape(const Vector3& worldScale) const
{
    // Rebuilds come with setting changes, so the flag, mutable for this const method, stops the
    // warning from repeating.
    if (isTrigger() && !convex_ && !warnedConcaveTrigger_)
    {
        warnedConcaveTrigger_ = true;
        Log::Warning("The mesh collider of \"" + name() + "\" is a trigger but not convex: its convex hull is used");
    }
    // convex_ itself stays untouched, so a collider that stops being a trigger returns to its
    // triangles.
    return ColliderShape::Mesh(mesh_, ToBullet(worldScale), convex_ || isTrigger());
}

} // namespace km
