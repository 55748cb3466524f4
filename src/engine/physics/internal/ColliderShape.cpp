/*
 * Builds the Bullet shape for each kind of collider and casts rays against it with exact formulas
 * of its own. The factory functions store the sizes, planes or samples beside the Bullet object,
 * and RayTest picks the matching routine by `kind`. Boxes, spheres, capsules and solid hulls are
 * solved directly, while meshes, flat hulls and height fields let Bullet find candidate triangles
 * for NearestTriangle to test. Everything happens in the shape frame with a unit direction, so ray
 * parameters are distances. A mesh's tree is kept unscaled, so queries divide by the scale on the
 * way in and multiply corners by it on the way out.
 */
#include "engine/physics/internal/ColliderShape.h"

#include "engine/physics/colliders/CollisionMesh.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/CollisionMeshData.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace km {

static_assert(sizeof(Vector3) == 3 * sizeof(float), "collision meshes hand Vector3 arrays to Bullet as floats");

namespace {

constexpr float Infinite = std::numeric_limits<float>::infinity();

// Ray against one triangle, front side only: the front is where
// (b - a) x (c - a) points, or the other side when `flip` is set.
bool RayTriangle(const btVector3& origin, const btVector3& direction, const btVector3& a, const btVector3& b,
                 const btVector3& c, bool flip, float& best, btVector3& normal)
{
    // Möller-Trumbore test: solves for the barycentric coordinates u and v of the hit and its
    // distance t without first computing the plane point.
    const btVector3 e1 = b - a;
    const btVector3 e2 = c - a;
    btVector3 face = e1.cross(e2);
    if (flip)
        face = -face;
    // The front faces against the ray, so a positive or zero dot product means a back side or a
    // ray along the plane.
    if (face.dot(direction) >= 0.0f)
        return false;
    const btVector3 p = direction.cross(e2);
    const btScalar det = e1.dot(p);
    // Without `flip`, det equals -face . direction and is positive here; with it, det is negative.
    // Hence the absolute value, which rejects rays nearly parallel to the triangle and keeps the
    // division finite.
    if (std::fabs(det) < 1e-12f)
        return false;
    const btScalar inverse = 1.0f / det;
    const btVector3 s = origin - a;
    const btScalar u = s.dot(p) * inverse;
    // A little slack on the edges keeps a ray from slipping between two triangles that share one.
    constexpr btScalar edge = 1e-6f;
    if (u < -edge || u > 1.0f + edge)
        return false;
    const btVector3 q = s.cross(e1);
    const btScalar v = direction.dot(q) * inverse;
    if (v < -edge || u + v > 1.0f + edge)
        return false;
    const btScalar t = e2.dot(q) * inverse;
    // `best` comes in as the farthest distance still allowed and shrinks with each hit, so the
    // nearest triangle wins in whatever order they arrive.
    if (t < 0.0f || t > best)
        return false;
    best = t;
    normal = face.normalized();
    return true;
}

// Collects the nearest front-facing triangle along a ray. With `upFacing`
// (height fields) the front is the upper side whatever the winding.
struct NearestTriangle final : public btTriangleCallback
{
    NearestTriangle(const btVector3& origin_, const btVector3& direction_, float length, const btVector3& scale_,
                    bool flip_, bool upFacing_)
        : origin(origin_), direction(direction_), scale(scale_), best(length), flip(flip_), upFacing(upFacing_)
    {
    }

    // Corners are scaled before the test, so `best` is a distance in the shape frame and
    // comparable between triangles. `triangle` stays -1 until something is hit.
    void processTriangle(btVector3* corners, int, int triangleIndex) override
    {
        const btVector3 a = corners[0] * scale;
        const btVector3 b = corners[1] * scale;
        const btVector3 c = corners[2] * scale;
        // A face normal pointing down means the winding is the other way round, so the front is
        // flipped to the upper side.
        const bool back = upFacing ? (b - a).cross(c - a).y() < 0.0f : flip;
        if (RayTriangle(origin, direction, a, b, c, back, best, normal))
            triangle = triangleIndex;
    }

    btVector3 origin;
    btVector3 direction;
    btVector3 scale;
    float best;
    bool flip;
    bool upFacing;
    int32_t triangle = -1;
    btVector3 normal{0.0f, 1.0f, 0.0f};
};

// Passes a mesh's triangles on with its scale applied.
class ScaledTriangles final : public btTriangleCallback
{
public:
    ScaledTriangles(btTriangleCallback& next, const btVector3& scale) : next_(next), scale_(scale) {}

    void processTriangle(btVector3* corners, int part, int triangleIndex) override
    {
        // Scales into a local array, leaving the corners that Bullet passed in untouched.
        btVector3 scaled[3] = {corners[0] * scale_, corners[1] * scale_, corners[2] * scale_};
        next_.processTriangle(scaled, part, triangleIndex);
    }

private:
    btTriangleCallback& next_;
    btVector3 scale_;
};

// Slab test: the ray is inside the box between its last entry into and its first exit from the
// three pairs of faces. With half sizes of 1, a ray from x = -3 along +x enters at 2 and leaves at
// 4, giving a hit at 2 with normal -x.
bool RayBox(const btVector3& half, const btVector3& origin, const btVector3& direction, float length, ShapeRayHit& hit)
{
    float enter = -Infinite;
    float exit = Infinite;
    int32_t enterAxis = -1;
    float enterSign = 0.0f;
    for (int32_t i = 0; i < 3; ++i)
    {
        const float o = origin[i];
        const float d = direction[i];
        const float h = half[i];
        // A ray parallel to a pair of faces either misses outright or is not limited by them;
        // skipping the axis also avoids dividing by zero.
        if (std::fabs(d) < 1e-12f)
        {
            if (o < -h || o > h)
                return false;
            continue;
        }
        // t1 belongs to the negative face, so the normal is negative unless the ray runs the other
        // way and the two are swapped.
        float t1 = (-h - o) / d;
        float t2 = (h - o) / d;
        float sign = -1.0f;
        if (t1 > t2)
        {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > enter)
        {
            enter = t1;
            enterAxis = i;
            enterSign = sign;
        }
        exit = std::min(exit, t2);
    }
    // A negative entry means the box is behind the ray or the origin is inside it; neither counts
    // as a hit.
    if (enterAxis < 0 || enter > exit || enter < 0.0f || enter > length)
        return false;
    hit.distance = enter;
    hit.normal = btVector3(0.0f, 0.0f, 0.0f);
    hit.normal[enterAxis] = enterSign;
    return true;
}

// First entry of a ray into a sphere, for an origin outside it.
bool RaySphere(const btVector3& centre, float radius, const btVector3& origin, const btVector3& direction,
               float& distance)
{
    // Solves t² + 2bt + c = 0, whose leading factor is 1 because the direction is a unit vector.
    // From 3 units away straight at a sphere of radius 1: b = -3, c = 8, discriminant 1, so t = 3
    // - 1 = 2.
    const btVector3 m = origin - centre;
    const float b = m.dot(direction);
    const float c = m.length2() - radius * radius;
    const float discriminant = b * b - c;
    if (discriminant < 0.0f)
        return false;
    const float t = -b - std::sqrt(discriminant);
    if (t < 0.0f)
        return false;
    distance = t;
    return true;
}

// The capsule is treated as an open cylinder plus a sphere at each end, and the nearest entry
// wins. A sphere entry buried in the cylinder is farther than the cylinder's own, so it cannot
// win.
bool RayCapsule(float radius, float halfHeight, int32_t axis, const btVector3& origin, const btVector3& direction,
                float length, ShapeRayHit& hit)
{
    btVector3 u(0.0f, 0.0f, 0.0f);
    u[axis] = 1.0f;
    // The closest point of the capsule's inner segment to the origin; nearer to it than the radius
    // means inside.
    const float along = btClamped(origin.dot(u), -halfHeight, halfHeight);
    if ((origin - u * along).length2() < radius * radius)
        return false; // starts inside

    float best = Infinite;
    btVector3 normal(0.0f, 1.0f, 0.0f);
    // Dropping the parts along the axis turns the cylinder into a circle. `dp` is then no longer a
    // unit vector, so the quadratic keeps its leading factor `a`. A ray along the axis has `a`
    // near zero and can meet the end spheres only.
    const btVector3 op = origin - u * origin.dot(u);
    const btVector3 dp = direction - u * direction.dot(u);
    const float a = dp.length2();
    if (a > 1e-12f)
    {
        const float b = op.dot(dp);
        const float c = op.length2() - radius * radius;
        const float discriminant = b * b - a * c;
        if (discriminant >= 0.0f)
        {
            const float t = (-b - std::sqrt(discriminant)) / a;
            const btVector3 p = origin + direction * t;
            const float y = p.dot(u);
            // Beyond halfHeight the infinite cylinder is not part of the capsule; the end spheres
            // cover that region.
            if (t >= 0.0f && std::fabs(y) <= halfHeight)
            {
                best = t;
                normal = (p - u * y) / radius;
            }
        }
    }
    for (const float end : {-halfHeight, halfHeight})
    {
        float t = 0.0f;
        if (RaySphere(u * end, radius, origin, direction, t) && t < best)
        {
            best = t;
            normal = (origin + direction * t - u * end) / radius;
        }
    }
    // Also catches a complete miss, where `best` is still infinite.
    if (best > length)
        return false;
    hit.distance = best;
    hit.normal = normal.normalized();
    return true;
}

// The slab test of RayBox for arbitrary faces: planes the ray runs against give entries, the
// others exits, and the latest entry must come before the earliest exit. The planes must point
// outward and be of unit length, as the hit normal is copied from one.
bool RayPlanes(const std::vector<btVector4>& planes, const btVector3& origin, const btVector3& direction,
               float length, ShapeRayHit& hit)
{
    float enter = -Infinite;
    float exit = Infinite;
    const btVector4* enterPlane = nullptr;
    for (const btVector4& plane : planes)
    {
        const btVector3 n(plane.x(), plane.y(), plane.z());
        const float denominator = n.dot(direction);
        const float outside = n.dot(origin) - plane.w();
        if (std::fabs(denominator) < 1e-12f)
        {
            // The ray runs along this plane on its outer side, so it can never get inside the
            // hull.
            if (outside > 0.0f)
                return false;
            continue;
        }
        const float t = -outside / denominator;
        if (denominator < 0.0f)
        {
            if (t > enter)
            {
                enter = t;
                enterPlane = &plane;
            }
        }
        else
        {
            exit = std::min(exit, t);
        }
    }
    if (!enterPlane || enter > exit || enter < 0.0f || enter > length)
        return false;
    hit.distance = enter;
    hit.normal = btVector3(enterPlane->x(), enterPlane->y(), enterPlane->z());
    return true;
}

// Casts against the mesh's triangles, front sides only unless `twoSided` is set. A mesh without a
// tree is never hit.
bool RayMesh(const ColliderShape& shape, const btVector3& origin, const btVector3& direction, float length,
             bool twoSided, ShapeRayHit& hit)
{
    CollisionMeshData& data = shape.mesh->data();
    if (!data.tree)
        return false;
    const btVector3& scale = shape.meshScale;
    // Two-sided: test both windings, the nearer wins.
    NearestTriangle nearest(origin, direction, length, scale, shape.flipped, false);
    // The tree holds unscaled triangles, so the segment is divided by the scale, component by
    // component. Distances are still measured with the unscaled-back `origin` and `direction`,
    // since an uneven scale would distort them.
    const btVector3 from = origin / scale;
    const btVector3 to = (origin + direction * length) / scale;
    data.tree->performRaycast(&nearest, from, to);
    if (twoSided)
    {
        // The second pass starts from the first one's distance, so whatever it finds is at least
        // as near and can replace the result.
        NearestTriangle back(origin, direction, nearest.best, scale, !shape.flipped, false);
        data.tree->performRaycast(&back, from, to);
        if (back.triangle >= 0)
        {
            nearest.triangle = back.triangle;
            nearest.best = back.best;
            nearest.normal = back.normal;
        }
    }
    if (nearest.triangle < 0)
        return false;
    hit.distance = nearest.best;
    hit.normal = nearest.normal;
    hit.triangle = nearest.triangle;
    return true;
}

// Finds the nearest triangle from above, then works out its number from the hit point rather than
// from Bullet's callback.
bool RayHeightField(const ColliderShape& shape, const btVector3& origin, const btVector3& direction, float length,
                    ShapeRayHit& hit)
{
    const auto& field = static_cast<const btHeightfieldTerrainShape&>(*shape.shape);
    btVector3 min;
    btVector3 max;
    btTransform identity;
    identity.setIdentity();
    field.getAabb(identity, min, max);
    // Clip the ray to the field's box: Bullet walks the grid cell by cell.
    float enter = 0.0f;
    // Entry starts at 0 and exit at `length`, so an origin within the box begins where it is and
    // the walk stops at the ray's end.
    float exit = length;
    for (int32_t i = 0; i < 3; ++i)
    {
        if (std::fabs(direction[i]) < 1e-12f)
        {
            if (origin[i] < min[i] || origin[i] > max[i])
                return false;
            continue;
        }
        float t1 = (min[i] - origin[i]) / direction[i];
        float t2 = (max[i] - origin[i]) / direction[i];
        if (t1 > t2)
            std::swap(t1, t2);
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
    }
    if (enter > exit)
        return false;
    // Distances run from the original origin, so the limit is the full length; clipping just
    // narrows the cells visited. The scale is 1 because Bullet already applies the grid spacing to
    // the corners.
    NearestTriangle nearest(origin, direction, length, btVector3(1.0f, 1.0f, 1.0f), false, true);
    field.performRaycast(&nearest, origin + direction * enter, origin + direction * exit);
    if (nearest.triangle < 0)
        return false;
    hit.distance = nearest.best;
    hit.normal = nearest.normal;
    // Triangles are numbered by cell, row by row, two per cell: first the
    // one with the cell's corner (x, z), then the one with (x + 1, z + 1).
    const btVector3 point = origin + direction * hit.distance;
    const btVector3& spacing = field.getLocalScaling();
    const int32_t cells = shape.columns - 1;
    const int32_t rows = static_cast<int32_t>(shape.heights->size()) / shape.columns - 1;
    // Position in cells from the grid's low corner. With 5 columns (4 cells a row), gx = 2.75 and
    // gz = 1.5 give cell (2, 1); the fractions add up to 1.25, past the diagonal, so the triangle
    // is (1 * 4 + 2) * 2 + 1 = 13.
    const float gx = (point.x() - min.x()) / spacing.x();
    const float gz = (point.z() - min.z()) / spacing.z();
    // A hit on the far edge, or rounding just outside the grid, would name a cell that does not
    // exist; clamping keeps it in the last or first one.
    const int32_t cx = std::clamp(static_cast<int32_t>(std::floor(gx)), 0, cells - 1);
    const int32_t cz = std::clamp(static_cast<int32_t>(std::floor(gz)), 0, rows - 1);
    const bool second = (gx - static_cast<float>(cx)) + (gz - static_cast<float>(cz)) > 1.0f;
    hit.triangle = (cz * cells + cx) * 2 + (second ? 1 : 0);
    return true;
}

} // namespace

std::unique_ptr<ColliderShape> ColliderShape::Box(const btVector3& halfExtents)
{
    auto result = std::make_unique<ColliderShape>();
    result->kind = Kind::Box;
    result->halfExtents = halfExtents;
    auto box = std::make_unique<btBoxShape>(halfExtents);
    // Without a margin, contact queries see the same surface that RayBox tests.
    box->setMargin(0.0f);
    result->shape = std::move(box);
    return result;
}

std::unique_ptr<ColliderShape> ColliderShape::Sphere(float radius)
{
    auto result = std::make_unique<ColliderShape>();
    result->kind = Kind::Sphere;
    result->radius = radius;
    result->shape = std::make_unique<btSphereShape>(radius);
    return result;
}

// Bullet takes the distance between the end spheres' centres, which is twice halfHeight. Radius
// 0.5 and halfHeight 0.5 give a capsule 2 units long in all. An axis other than 0 or 2 means y.
std::unique_ptr<ColliderShape> ColliderShape::Capsule(float radius, float halfHeight, int32_t axis)
{
    auto result = std::make_unique<ColliderShape>();
    result->kind = Kind::Capsule;
    result->radius = radius;
    result->halfHeight = halfHeight;
    result->axis = axis;
    if (axis == 0)
        result->shape = std::make_unique<btCapsuleShapeX>(radius, 2.0f * halfHeight);
    else if (axis == 2)
        result->shape = std::make_unique<btCapsuleShapeZ>(radius, 2.0f * halfHeight);
    else
        result->shape = std::make_unique<btCapsuleShape>(radius, 2.0f * halfHeight);
    return result;
}

// Returns nullptr when there is nothing to collide with: no mesh, a hull without points, or a mesh
// without triangles.
std::unique_ptr<ColliderShape> ColliderShape::Mesh(std::shared_ptr<const CollisionMesh> mesh, const btVector3& scale,
                                                   bool convex)
{
    if (!mesh)
        return nullptr;
    auto result = std::make_unique<ColliderShape>();
    result->meshScale = scale;
    // An odd number of negative factors mirrors the mesh and reverses its winding: (-1, 1, 1)
    // flips, (-1, -1, 1) does not.
    result->flipped = scale.x() * scale.y() * scale.z() < 0.0f;
    CollisionMeshData& data = mesh->data();
    if (convex)
    {
        const CollisionMeshData::Hull& hull = data.ConvexHull(*mesh);
        if (hull.points.empty())
            return nullptr;
        result->kind = Kind::ConvexHull;
        auto shape = std::make_unique<btConvexHullShape>();
        // `false` puts off the bounds update, so it runs once after the last point instead of for
        // each one.
        for (const btVector3& p : hull.points)
            shape->addPoint(p * scale, false);
        shape->recalcLocalAabb();
        shape->setMargin(0.0f);
        result->shape = std::move(shape);
        // A plane n . p = w becomes (n / s) . p' = w under p' = s p.
        for (const btVector4& plane : hull.planes)
        {
            // Dividing by the length makes the normal a unit vector again. The face x = 1 at scale
            // 2 becomes n = 0.5, w = 1, and after dividing by 0.5 it is n = 1, w = 2.
            const btVector3 n = btVector3(plane.x(), plane.y(), plane.z()) / scale;
            const float length = n.length();
            result->planes.emplace_back(n.x() / length, n.y() / length, n.z() / length, plane.w() / length);
        }
    }
    else
    {
        if (!data.tree)
            return nullptr;
        result->kind = Kind::TriangleMesh;
        result->shape = std::make_unique<btScaledBvhTriangleMeshShape>(data.tree.get(), scale);
    }
    // Bullet's scaled shape merely points to the tree, so the result holds the mesh to keep it
    // alive.
    result->mesh = std::move(mesh);
    return result;
}

std::unique_ptr<ColliderShape> ColliderShape::HeightField(std::shared_ptr<const std::vector<float>> heights,
                                                          int32_t columns, int32_t rows, float spacingX,
                                                          float spacingZ, float minHeight, float maxHeight)
{
    auto result = std::make_unique<ColliderShape>();
    result->kind = Kind::HeightField;
    // Up axis 1 is y, and `false` keeps Bullet's default diagonal, on which the triangle numbering
    // in RayHeightField relies.
    auto field = std::make_unique<btHeightfieldTerrainShape>(columns, rows, heights->data(), minHeight, maxHeight, 1,
                                                             false);
    // Heights are already in scene units, so y keeps a scale of 1.
    field->setLocalScaling(btVector3(spacingX, 1.0f, spacingZ));
    field->buildAccelerator();
    result->shape = std::move(field);
    // Moving the shared pointer leaves the samples where they are, so the address given to Bullet
    // stays valid as long as the result holds them.
    result->heights = std::move(heights);
    result->columns = columns;
    return result;
}

// Read `hit` only when this returns true, as a sphere beyond `length` still writes its distance.
bool RayTest(const ColliderShape& shape, const btVector3& origin, const btVector3& direction, float length,
             ShapeRayHit& hit)
{
    switch (shape.kind)
    {
    case ColliderShape::Kind::Box:
        return RayBox(shape.halfExtents, origin, direction, length, hit);
    case ColliderShape::Kind::Sphere:
        // RaySphere expects an origin outside; the sphere is centred on the shape frame's origin,
        // so the origin's own length is the distance to compare.
        if ((origin).length2() < shape.radius * shape.radius)
            return false;
        if (!RaySphere(btVector3(0.0f, 0.0f, 0.0f), shape.radius, origin, direction, hit.distance) ||
            hit.distance > length)
            return false;
        hit.normal = (origin + direction * hit.distance).normalized();
        return true;
    case ColliderShape::Kind::Capsule:
        return RayCapsule(shape.radius, shape.halfHeight, shape.axis, origin, direction, length, hit);
    case ColliderShape::Kind::ConvexHull:
        // A flat hull has no face planes and no inside, so its source triangles are tested from
        // both sides instead.
        if (shape.planes.empty())
            return RayMesh(shape, origin, direction, length, true, hit);
        return RayPlanes(shape.planes, origin, direction, length, hit);
    case ColliderShape::Kind::TriangleMesh:
        return RayMesh(shape, origin, direction, length, false, hit);
    case ColliderShape::Kind::HeightField:
        return RayHeightField(shape, origin, direction, length, hit);
    }
    return false;
}

namespace detail {

void ProcessTriangles(const ColliderShape& shape, const btVector3& min, const btVector3& max,
                      btTriangleCallback& callback)
{
    if (shape.kind == ColliderShape::Kind::HeightField)
    {
        // Bullet applies the height field's spacing itself, so the box needs no conversion.
        static_cast<const btConcaveShape&>(*shape.shape).processAllTriangles(&callback, min, max);
        return;
    }
    // Convex kinds have no triangles to visit, so the callback is not called for them.
    if (shape.kind != ColliderShape::Kind::TriangleMesh)
        return;
    CollisionMeshData& data = shape.mesh->data();
    if (!data.tree)
        return;
    const btVector3 a = min / shape.meshScale;
    const btVector3 b = max / shape.meshScale;
    ScaledTriangles scaled(callback, shape.meshScale);
    // A negative scale swaps the ends of the box: x from -1 to 3 at scale -2 becomes 0.5 to -1.5,
    // so the corners are sorted again.
    data.tree->processAllTriangles(&scaled, ComponentMin(a, b), ComponentMax(a, b));
}

} // namespace detail

} // namespace km
