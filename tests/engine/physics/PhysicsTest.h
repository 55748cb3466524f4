#pragma once

#include "../EngineTestBase.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/physics/colliders/CollisionMesh.h"
#include "engine/physics/colliders/MeshCollider.h"
#include "engine/scene/SceneObject.h"

#include <memory>
#include <string>

namespace km {

// A test with an empty collision world and builders for small scenes.
class PhysicsTest : public EngineTest
{
protected:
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
    static std::shared_ptr<const CollisionMesh> BoxMesh(const Vector3& size)
    {
        const Vector3 h = size * 0.5f;
        std::vector<Vector3> v;
        for (int32_t i = 0; i < 8; ++i)
            v.emplace_back((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        // Each face as two triangles, clockwise seen from outside.
        const int32_t faces[6][4] = {
            {0, 2, 3, 1}, // -z
            {5, 7, 6, 4}, // +z
            {4, 6, 2, 0}, // -x
            {1, 3, 7, 5}, // +x
            {2, 6, 7, 3}, // +y
            {4, 0, 1, 5}, // -y
        };
        std::vector<int32_t> indices;
        for (const auto& f : faces)
        {
            indices.insert(indices.end(), {f[0], f[1], f[2]});
            indices.insert(indices.end(), {f[0], f[2], f[3]});
        }
        return std::make_shared<const CollisionMesh>(std::move(v), std::move(indices));
    }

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
