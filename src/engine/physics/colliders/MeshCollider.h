#pragma once

#include "engine/physics/colliders/Collider.h"
#include "engine/physics/colliders/CollisionMesh.h"

#include <memory>

namespace km {

// A collider made of a mesh's triangles, placed, turned and scaled with its
// object. As triangles it is a surface: rays hit the fronts, and something
// wholly inside a closed mesh touches nothing. Marked convex it is the
// mesh's convex hull instead, a solid. Triggers must be convex: a trigger
// that is not marked convex is used as its hull, with a warning.
class MeshCollider : public Collider
{
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<MeshCollider>(*this); }

    const std::shared_ptr<const CollisionMesh>& sharedMesh() const { return mesh_; }
    // nullptr leaves the collider out of the world.
    void SetSharedMesh(std::shared_ptr<const CollisionMesh> mesh);
    bool convex() const { return convex_; }
    void SetConvex(bool convex);

private:
    std::unique_ptr<ColliderShape> BuildShape(const Vector3& worldScale) const override;

    std::shared_ptr<const CollisionMesh> mesh_;
    bool convex_ = false;
    mutable bool warnedConcaveTrigger_ = false;
};

} // namespace km
