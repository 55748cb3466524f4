#pragma once

#include "engine/math/Vector3.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <LinearMath/btVector3.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace km {

class CollisionMesh;

// A collider's shape as the collision world holds it, in its own frame: the
// object's rotation and the position of `localCentre`, with the object's
// scale already applied to the sizes.
struct ColliderShape
{
    enum class Kind
    {
        Box,
        Sphere,
        Capsule,
        TriangleMesh,
        ConvexHull,
        HeightField,
    };

    Kind kind = Kind::Box;
    // Where the shape frame sits in the object's local space.
    Vector3 localCentre;
    // False for shapes that stay upright whatever the object's rotation.
    bool followsRotation = true;
    std::unique_ptr<btCollisionShape> shape;

    // Box half sizes; sphere and capsule radius; capsule half distance
    // between its end spheres and its axis (0 x, 1 y, 2 z).
    btVector3 halfExtents{0.0f, 0.0f, 0.0f};
    float radius = 0.0f;
    float halfHeight = 0.0f;
    int32_t axis = 1;

    // Meshes: the shared triangles and the scale applied to them; `flipped`
    // when the scale turns the triangles' fronts inside.
    std::shared_ptr<const CollisionMesh> mesh;
    btVector3 meshScale{1.0f, 1.0f, 1.0f};
    bool flipped = false;
    // Convex hull face planes in the shape frame (empty for a flat hull).
    std::vector<btVector4> planes;

    // Height field samples, which Bullet reads in place, and the samples per row.
    std::shared_ptr<const std::vector<float>> heights;
    int32_t columns = 0;

    bool IsConcave() const { return kind == Kind::TriangleMesh || kind == Kind::HeightField; }
    const btConvexShape& Convex() const { return static_cast<const btConvexShape&>(*shape); }

    static std::unique_ptr<ColliderShape> Box(const btVector3& halfExtents);
    static std::unique_ptr<ColliderShape> Sphere(float radius);
    static std::unique_ptr<ColliderShape> Capsule(float radius, float halfHeight, int32_t axis);
    // A triangle mesh, or its convex hull, with the object's scale.
    static std::unique_ptr<ColliderShape> Mesh(std::shared_ptr<const CollisionMesh> mesh, const btVector3& scale,
                                               bool convex);
    // A grid of `columns` x `rows` samples (row-major, a row per z step) of
    // heights already in scene units, `spacing` apart in x and z.
    static std::unique_ptr<ColliderShape> HeightField(std::shared_ptr<const std::vector<float>> heights,
                                                      int32_t columns, int32_t rows, float spacingX,
                                                      float spacingZ, float minHeight, float maxHeight);
};

// A ray hit in the shape frame: distance along the unit direction, the unit
// normal facing the ray and, on a mesh or height field, the triangle.
struct ShapeRayHit
{
    float distance = 0.0f;
    btVector3 normal{0.0f, 1.0f, 0.0f};
    int32_t triangle = -1;
};

// Casts a ray (origin, unit direction, length) in the shape frame. A ray
// that starts inside a solid shape does not hit it; triangles are hit from
// the front only (height fields from above).
bool RayTest(const ColliderShape& shape, const btVector3& origin, const btVector3& direction, float length,
             ShapeRayHit& hit);

// Calls visit(const btVector3* corners, int32_t triangleIndex) for each
// triangle of a concave shape whose box meets [min, max] (shape frame).
template <typename Visit>
void ForEachTriangle(const ColliderShape& shape, const btVector3& min, const btVector3& max, Visit&& visit);

namespace detail {

void ProcessTriangles(const ColliderShape& shape, const btVector3& min, const btVector3& max,
                      btTriangleCallback& callback);

template <typename Visit>
class VisitTriangles final : public btTriangleCallback
{
public:
    explicit VisitTriangles(Visit& visit) : visit_(visit) {}
    void processTriangle(btVector3* corners, int, int triangleIndex) override { visit_(corners, triangleIndex); }

private:
    Visit& visit_;
};

} // namespace detail

template <typename Visit>
void ForEachTriangle(const ColliderShape& shape, const btVector3& min, const btVector3& max, Visit&& visit)
{
    detail::VisitTriangles<std::remove_reference_t<Visit>> callback(visit);
    detail::ProcessTriangles(shape, min, max, callback);
}

} // namespace km
