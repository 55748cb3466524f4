/*
 * Provides the fixture and builders that the physics tests share. Each builder creates a named
 * object, places it, adds one collider and returns that collider, through which a test reaches the
 * object to move, disable or destroy it.
 */
#pragma once

#include "../EngineTestBase.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/physics/colliders/CollisionMesh.h"
#include "engine/physics/colliders/MeshCollider.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/scene/BoxCollisionMesh.h"

#include <memory>
#include <string>

namespace km {

// A test with an empty collision world and builders for small scenes.
class PhysicsTest : public EngineTest
{
protected:
    // `centre` positions the object, not the box within it; tests wanting an offset call SetCenter
    // themselves.
    static BoxCollider* AddBox(const std::string& name, const Vector3& centre, const Vector3& size, int32_t layer = 0)
    {
        SceneObject* object = SceneObject::Create(name);
        object->SetLayer(layer);
        object->transform().SetPosition(centre);
        auto* box = object->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }

    // A closed box of twelve triangles, fronts outwards.
    static std::shared_ptr<const CollisionMesh> BoxMesh(const Vector3& size) { return fixtures::BoxCollisionMesh(size); }

    // The mesh is shared and read-only. Convex makes it a solid for overlaps; otherwise it is only
    // a surface, and a small sphere inside touches nothing.
    static MeshCollider* AddMesh(const std::string& name, const Vector3& position,
                                 std::shared_ptr<const CollisionMesh> mesh, bool convex = false)
    {
        SceneObject* object = SceneObject::Create(name);
        object->transform().SetPosition(position);
        auto* collider = object->AddComponent<MeshCollider>();
        collider->SetConvex(convex);
        collider->SetSharedMesh(std::move(mesh));
        return collider;
    }
};

} // namespace km
