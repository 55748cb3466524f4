#pragma once

#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <LinearMath/btTransform.h>

namespace km {

// Distances below this count as touching (scene units).
constexpr float TouchDistance = 1e-4f;

// The signed distance between two convex shapes (negative when they
// overlap, by the penetration depth), the unit normal on `b` pointing
// towards `a`, and the closest point on `b`.
struct Separation
{
    float distance = 0.0f;
    btVector3 normal{0.0f, 1.0f, 0.0f};
    btVector3 pointOnB{0.0f, 0.0f, 0.0f};
};

Separation ConvexSeparation(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                            const btTransform& tb);

// What a sweep does with a shape it touches or overlaps where it starts.
enum class StartContact
{
    // Queries: a shape overlapped at the start is not hit; one only touched
    // is hit at distance 0 when the sweep moves into it.
    SkipOverlap,
    // Character controllers: anything touched or overlapped blocks at
    // distance 0 when the move goes into it, and is passed otherwise.
    BlockApproach,
};

// The first contact of a sweep: the fraction of the motion travelled before
// touching, the normal on the hit shape (towards the moving one) and the
// contact point on it. `faceNormal` is the normal of the hit shape's face
// there and `onFace` whether the contact lies inside that face rather than
// on an edge or corner (curved surfaces are all face).
struct SweepContact
{
    float fraction = 0.0f;
    btVector3 normal{0.0f, 1.0f, 0.0f};
    btVector3 point{0.0f, 0.0f, 0.0f};
    btVector3 faceNormal{0.0f, 1.0f, 0.0f};
    bool onFace = true;
};

// Moves `a` from `ta` by `motion` (translation only) against `b`. Stops at
// the first time the two shapes come within touching distance: conservative
// advancement on the exact distance, which never passes through `b`.
bool ConvexSweep(const btConvexShape& a, const btTransform& ta, const btVector3& motion, const btConvexShape& b,
                 const btTransform& tb, StartContact mode, SweepContact& contact);

} // namespace km
