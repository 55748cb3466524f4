#pragma once

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <LinearMath/btVector3.h>

#include <memory>
#include <vector>

namespace km {

class CollisionMesh;

// Bullet's view of a collision mesh: its triangles with their bounding
// volume tree, and the convex hull, worked out the first time a convex
// collider needs it.
struct CollisionMeshData
{
    btTriangleIndexVertexArray triangles;
    // nullptr for a mesh without triangles.
    std::unique_ptr<btBvhTriangleMeshShape> tree;

    struct Hull
    {
        std::vector<btVector3> points;
        // Outward unit normal (xyz) and offset (w) of each face: inside is
        // where normal . p <= offset for every face. Empty for a flat hull.
        std::vector<btVector4> planes;
    };
    const Hull& ConvexHull(const CollisionMesh& mesh);

private:
    std::unique_ptr<Hull> hull_;
};

} // namespace km
