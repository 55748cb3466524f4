#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/internal/ColliderProxy.h"
#include "engine/physics/internal/ContactTracker.h"
#include "engine/physics/internal/ConvexContact.h"
#include "engine/scene/Transform.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace km {

class Collider;
class KinematicBody;
class PhysicsWorld;

// Which colliders a query or a move sees.
struct QueryFilter
{
    uint32_t layerMask = ~0u;
    bool hitTriggers = false;
    // Skipped, together with every collider it ignores and every layer its
    // own layer does not collide with (a character controller's own collider).
    const ColliderProxy* self = nullptr;
};

// The colliders of one transform; told when the transform moves.
struct TransformLink final : TransformWatcher
{
    PhysicsWorld* world = nullptr;
    Transform* transform = nullptr;
    std::vector<ColliderProxy*> proxies;
    bool dirty = false;

    void TransformChanged(Transform& changed) override;
};

// The scene's collision world over Bullet's collision world (no dynamics):
// its default collision configuration and dispatcher and a dynamic-tree
// broadphase that keeps no pairs. Colliders are read back from their
// transforms lazily (Sync) before every query and fixed step.
class PhysicsWorld
{
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the running scene; Recreate empties it (engine reset).
    static PhysicsWorld& Get();
    static void Recreate();

    // --- colliders (called by the components) ---
    void Add(Collider& collider);
    // Sends the exits of the collider's contacts, then takes it out.
    void Remove(Collider& collider);
    void ShapeChanged(Collider& collider);
    void BodyChanged(KinematicBody& body);
    void IgnorePair(Collider& a, Collider& b, bool ignore);
    bool IsIgnored(const ColliderProxy& a, const ColliderProxy& b) const;
    ColliderProxy* ProxyOf(const Collider& collider) const;
    ColliderProxy* FindProxy(int32_t id) const;

    // Reads every moved collider back from its transform.
    void Sync();
    // Moves every collider and its history by `offset` (computed in double).
    void ShiftOrigin(const Vector3& offset);

    // --- queries (each synchronises first) ---
    // The nearest hit into `nearest` and/or every collider's nearest hit into
    // `all` (sorted by distance); true when anything was hit.
    bool Ray(const btVector3& origin, const btVector3& direction, float length, const QueryFilter& filter,
             RaycastHit* nearest, std::vector<RaycastHit>* all);
    bool Sweep(const btConvexShape& shape, const btTransform& start, const btVector3& direction, float length,
               const QueryFilter& filter, RaycastHit* nearest, std::vector<RaycastHit>* all);
    // Colliders that touch or overlap the shape, in identifier order; stops
    // at the first with `all` null.
    bool Overlap(const btConvexShape& shape, const btTransform& pose, const QueryFilter& filter,
                 std::vector<Collider*>* all);

    // --- narrow phase against one collider ---
    // Colliders in the box that the filter accepts (without synchronising).
    void Gather(const btVector3& min, const btVector3& max, const QueryFilter& filter,
                std::vector<ColliderProxy*>& out);
    bool SweepAgainst(const ColliderProxy& target, const btConvexShape& shape, const btTransform& start,
                      const btVector3& motion, StartContact mode, SweepContact& contact, int32_t& triangle) const;
    // The nearest part of the target within `range` of the shape: false when
    // none is that close.
    bool SeparationFrom(const ColliderProxy& target, const btConvexShape& shape, const btTransform& pose,
                        float range, Separation& nearest) const;
    // Touching or overlapping (concave against concave never touches).
    bool Touching(const ColliderProxy& a, const ColliderProxy& b, Separation& contact) const;

    // --- fixed steps ---
    // Finds contacts of the moving colliders over `substeps` interpolated
    // poses since the last step (of `stepTime` seconds) and sends the events.
    void Step(float stepTime, int32_t substeps);

    bool Accepts(const ColliderProxy& proxy, const QueryFilter& filter) const;
    void SetPose(ColliderProxy& proxy, const btTransform& pose);
    const std::vector<ColliderProxy*>& Movers();

private:
    void Read(ColliderProxy& proxy);
    void MarkDirty(TransformLink& link);
    void Unlink(ColliderProxy& proxy);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btNullPairCache> pairs_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btCollisionWorld> world_;

    std::unordered_map<int32_t, std::unique_ptr<ColliderProxy>> proxies_;
    std::unordered_map<Transform*, std::unique_ptr<TransformLink>> links_;
    std::vector<TransformLink*> dirty_;
    std::unordered_set<uint64_t> ignoredPairs_;
    std::vector<ColliderProxy*> movers_;
    bool moversDirty_ = true;
    int32_t insertsSinceOptimize_ = 0;
    ContactTracker contacts_;

    friend struct TransformLink;
};

} // namespace km
