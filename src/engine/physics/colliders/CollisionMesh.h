#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace km {

struct CollisionMeshData;

// Triangles for mesh colliders, shared by every collider that uses them
// (one copy of a model's triangles and its search tree, however often the
// model is placed). A triangle's front is the side from which its corners
// run clockwise, the side (b - a) x (c - a) points to; rays hit fronts only.
// Building the search tree happens in the constructor, so meshes may be
// built on a worker thread; colliders use them on the main thread.
class CollisionMesh
{
public:
    // Three indices per triangle. Throws std::invalid_argument when the
    // index count is not a multiple of three or an index is out of range.
    CollisionMesh(std::vector<Vector3> vertices, std::vector<int32_t> indices);
    ~CollisionMesh();
    CollisionMesh(const CollisionMesh&) = delete;
    CollisionMesh& operator=(const CollisionMesh&) = delete;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int32_t>& indices() const { return indices_; }
    int32_t triangleCount() const { return static_cast<int32_t>(indices_.size() / 3); }
    // The box around every vertex (empty at the origin without vertices).
    const Bounds& bounds() const { return bounds_; }

    // Collision internals (the search tree and the convex hull).
    CollisionMeshData& data() const { return *data_; }

private:
    std::vector<Vector3> vertices_;
    std::vector<int32_t> indices_;
    Bounds bounds_;
    std::unique_ptr<CollisionMeshData> data_;
};

} // namespace km
