#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Capsule.h"
#include "engine/physics/PhysicsQuery.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Sphere.h"
#include "engine/physics/Triggers.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace km {

class Collider;

// Queries and rules of the scene's collision world.
//
// Casts report what lies along a direction up to a distance, against a layer
// mask, with triggers only when asked. A cast that starts inside a collider
// does not hit that collider: a ray inside a box, sphere, capsule or convex
// hull, a ray behind a mesh triangle or below a terrain (triangles are hit
// from the front only), a sweep whose shape overlaps a collider (or, on a
// mesh or terrain, a triangle) by more than 0.0001 where it starts. A sweep
// that starts just touching a collider hits it at distance 0 when it moves
// into it. Overlap tests, on the contrary, find every collider the shape
// touches or overlaps. Results come in order: the nearest first for casts
// (ties in collider identifier order), identifier order for overlaps.
class Physics
{
public:
    // Every layer but 2 ("Ignore Raycast").
    static constexpr uint32_t DefaultRaycastLayers = ~(1u << 2);
    static constexpr uint32_t AllLayers = ~0u;
    // Longer casts, an infinite distance among them, stop here.
    static constexpr float MaxCastDistance = 1e7f;
    // A fixed step longer than this looks for contacts in sub-steps of this length.
    static constexpr float SubstepTime = 0.02f;

    // --- casts ---
    static std::optional<RaycastHit> RayHit(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = Mathf::Infinity,
                                            uint32_t layerMask = DefaultRaycastLayers,
                                            Triggers triggers = Triggers::Ignore);
    // The nearest hit on each collider along the ray, nearest first.
    static std::vector<RaycastHit> RayHits(const Vector3& origin, const Vector3& direction,
                                           float maxDistance = Mathf::Infinity,
                                           uint32_t layerMask = DefaultRaycastLayers,
                                           Triggers triggers = Triggers::Ignore);
    static std::optional<RaycastHit> SweepHit(const Sphere& sphere, const Vector3& direction,
                                              float maxDistance = Mathf::Infinity,
                                              uint32_t layerMask = DefaultRaycastLayers,
                                              Triggers triggers = Triggers::Ignore);
    static std::vector<RaycastHit> SweepHits(const Sphere& sphere, const Vector3& direction,
                                             float maxDistance = Mathf::Infinity,
                                             uint32_t layerMask = DefaultRaycastLayers,
                                             Triggers triggers = Triggers::Ignore);
    static std::optional<RaycastHit> SweepHit(const Capsule& capsule, const Vector3& direction,
                                              float maxDistance = Mathf::Infinity,
                                              uint32_t layerMask = DefaultRaycastLayers,
                                              Triggers triggers = Triggers::Ignore);
    static std::vector<RaycastHit> SweepHits(const Capsule& capsule, const Vector3& direction,
                                             float maxDistance = Mathf::Infinity,
                                             uint32_t layerMask = DefaultRaycastLayers,
                                             Triggers triggers = Triggers::Ignore);

    // --- overlaps ---
    static std::vector<Collider*> OverlapAll(const Sphere& sphere, uint32_t layerMask = AllLayers,
                                             Triggers triggers = Triggers::Ignore);
    static std::vector<Collider*> OverlapAll(const Capsule& capsule, uint32_t layerMask = AllLayers,
                                             Triggers triggers = Triggers::Ignore);
    // Whether anything touches or overlaps the shape (a sphere check).
    static bool OverlapAny(const Sphere& sphere, uint32_t layerMask = AllLayers,
                           Triggers triggers = Triggers::Ignore);
    static bool OverlapAny(const Capsule& capsule, uint32_t layerMask = AllLayers,
                           Triggers triggers = Triggers::Ignore);

    // --- collision rules ---
    // Two colliders that ignore each other send no contact events and do
    // not block each other's character controller; casts still see both.
    // Both must be in the world (enabled, on active objects); the rule ends
    // when either leaves it.
    static void IgnorePair(Collider& a, Collider& b, bool ignore = true);
    // Objects on layers that do not collide pass through each other:
    // controllers are not blocked and no contact events are sent.
    static void IgnoreLayerCollision(int32_t layerA, int32_t layerB, bool ignore = true);
    static bool LayersCollide(int32_t layerA, int32_t layerB);

    // Gravity of CharacterController::MoveWithGravity, (0, -9.81, 0) by default.
    static const Vector3& gravity();
    static void SetGravity(const Vector3& gravity);
    // The most contact sub-steps in one frame (64 by default); a fixed step
    // always runs at least one.
    static int32_t maxSubstepsPerFrame();
    static void SetMaxSubstepsPerFrame(int32_t steps);

    // Reads moved transforms into the world now (queries and fixed steps do
    // so by themselves).
    static void SyncTransforms();
    // Moves every collider of the world by the offset, with its history, in
    // double precision (the floating origin); the transforms, moved by their
    // owners, stay the truth.
    static void ShiftOrigin(const Vector3& offset);

    // --- the query log, for tests of game logic (off by default) ---
    static void SetQueryLogEnabled(bool enabled);
    static bool queryLogEnabled();
    static const std::vector<PhysicsQuery>& queryLog();
    static void ClearQueryLog();

    // Frame loop use: after each fixed step, finds the contacts of moving
    // colliders and sends their events.
    static void FixedStep();
    // An empty world and default rules (used between tests).
    static void Reset();
};

} // namespace km
