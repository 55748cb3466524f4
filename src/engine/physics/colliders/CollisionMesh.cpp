/*
 * Checks and stores a mesh's triangles, then prepares what collision needs from them. The
 * constructor computes the bounds and builds the search tree, while the convex hull waits for its
 * first request and is then kept. The hull consists of points and, if it encloses a volume,
 * outward face planes.
 */
#include "engine/physics/colliders/CollisionMesh.h"

#include "engine/physics/internal/CollisionMeshData.h"

#include <LinearMath/btConvexHullComputer.h>

#include <fmt/format.h>

#include <stdexcept>

namespace km {

CollisionMesh::CollisionMesh(std::vector<Vector3> vertices, std::vector<int32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)), data_(std::make_unique<CollisionMeshData>())
{
    if (indices_.size() % 3 != 0)
        throw std::invalid_argument(
            fmt::format("A collision mesh needs three indices per triangle, not {0} indices", indices_.size()));
    // Bullet follows these indices into the vertex array without a range check, so a bad one must
    // be refused before the tree is built.
    for (const int32_t index : indices_)
        if (index < 0 || static_cast<size_t>(index) >= vertices_.size())
            throw std::invalid_argument(
                fmt::format("Collision mesh index {0} is outside its {1} vertices", index, vertices_.size()));

    if (!vertices_.empty())
    {
        Vector3 min = vertices_[0];
        Vector3 max = vertices_[0];
        for (const Vector3& v : vertices_)
        {
            min = Vector3::Min(min, v);
            max = Vector3::Max(max, v);
        }
        bounds_.SetMinMax(min, max);
    }
    if (indices_.empty())
        return;

    // Bullet keeps these pointers and copies nothing, so both vectors must stay unchanged while
    // the tree exists. Being declared before data_, they are also destroyed after it.
    btIndexedMesh part;
    part.m_numTriangles = triangleCount();
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices_.data());
    part.m_triangleIndexStride = 3 * static_cast<int>(sizeof(int32_t));
    part.m_numVertices = static_cast<int>(vertices_.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices_.data());
    part.m_vertexStride = static_cast<int>(sizeof(Vector3));
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    data_->triangles.addIndexedMesh(part, PHY_INTEGER);
    data_->tree = std::make_unique<btBvhTriangleMeshShape>(&data_->triangles, true, true);
}

CollisionMesh::~CollisionMesh() = default;

// The first call builds the hull and later calls return the same object. No lock guards this, so
// it relies on colliders using meshes on the main thread.
const CollisionMeshData::Hull& CollisionMeshData::ConvexHull(const CollisionMesh& mesh)
{
    if (hull_)
        return *hull_;
    hull_ = std::make_unique<Hull>();
    const auto& vertices = mesh.vertices();
    if (vertices.empty())
        return *hull_;

    btConvexHullComputer computer;
    computer.compute(&vertices[0].x, static_cast<int>(sizeof(Vector3)), static_cast<int>(vertices.size()), 0.0f,
                     0.0f);
    for (int i = 0; i < computer.vertices.size(); ++i)
        hull_->points.push_back(computer.vertices[i]);
    // Falling back to the mesh's own points also keeps the count above zero for the division
    // below.
    if (hull_->points.empty())
        for (const Vector3& v : vertices)
            hull_->points.emplace_back(v.x, v.y, v.z);

    btVector3 centre(0.0f, 0.0f, 0.0f);
    for (const btVector3& p : hull_->points)
        centre += p;
    centre /= static_cast<btScalar>(hull_->points.size());

    // Each face's plane from its first corner and the sum of the cross
    // products around it (robust for near-degenerate corners), turned outward.
    std::vector<btVector4> planes;
    for (int f = 0; f < computer.faces.size(); ++f)
    {
        const btConvexHullComputer::Edge* first = &computer.edges[computer.faces[f]];
        const btVector3& origin = computer.vertices[first->getSourceVertex()];
        btVector3 normal(0.0f, 0.0f, 0.0f);
        // The sum is a normal twice as long as the face's area: a unit square adds 1, 1 and 0,
        // making 2. The edge starting at the origin corner would add nothing and is left out.
        for (const btConvexHullComputer::Edge* e = first->getNextEdgeOfFace(); e != first; e = e->getNextEdgeOfFace())
        {
            const btVector3& p = computer.vertices[e->getSourceVertex()];
            const btVector3& q = computer.vertices[e->getTargetVertex()];
            normal += (p - origin).cross(q - origin);
        }
        if (normal.length2() < 1e-20f)
            continue;
        normal.normalize();
        // The mean of the points lies within the hull, so a normal facing away from it points
        // outward.
        if (normal.dot(origin - centre) < 0.0f)
            normal = -normal;
        // With w as the plane's offset, n.dot(p) - w is the signed distance of p, negative on the
        // inner side.
        planes.emplace_back(normal.x(), normal.y(), normal.z(), normal.dot(origin));
    }
    // A flat hull bounds no volume: it keeps no planes.
    btScalar thickness = 0.0f;
    for (const btVector4& plane : planes)
    {
        const btVector3 n(plane.x(), plane.y(), plane.z());
        btScalar low = BT_LARGE_FLOAT;
        for (const btVector3& p : hull_->points)
            low = btMin(low, n.dot(p) - plane.w());
        // Keeps the greatest depth of the points behind a plane: 1 for a unit cube, about 0 for a
        // flat hull.
        thickness = btMax(thickness, -low);
    }
    // Fewer than four planes cannot enclose a volume.
    if (planes.size() >= 4 && thickness > 1e-5f)
        hull_->planes = std::move(planes);
    return *hull_;
}

} // namespace km
