/*
 * Forms the public entry to the physics world: it validates requests, converts them to Bullet
 * types, forwards them to PhysicsWorld and optionally logs them. Casts share NearestHit and
 * AllHits, which receive the ray or sweep as a callable, and overlap tests share Overlaps.
 * Gravity, layer rules, the substep budget and the query log live in one settings object reached
 * through Settings(). FixedStep draws on that budget to decide how finely the world is stepped,
 * and Reset replaces both world and settings.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/colliders/Collider.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/time/Time.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace km {

namespace {

struct PhysicsSettings
{
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    int32_t maxSubsteps = 64;
    // collides[a] bit b: layers a and b collide.
    std::array<uint32_t, 32> collides;
    bool logQueries = false;
    std::vector<PhysicsQuery> log;
    // The frame for which `substepsUsed` counts; FixedStep starts the count again when
    // Time::frameCount() differs.
    int32_t substepFrame = -1;
    int32_t substepsUsed = 0;

    // Sets all 32 bits in each row, so every pair of layers collides until IgnoreLayerCollision
    // says otherwise.
    PhysicsSettings() { collides.fill(~0u); }
};

// Created on first use and handed out by reference, so callers edit the shared state directly.
// Reset assigns over the same object, so references into it stay bound but see the defaults.
PhysicsSettings& Settings()
{
    static PhysicsSettings settings;
    return settings;
}

// Guards array indices and shifts alike: shifting a 32-bit value by 32 or more is undefined.
bool ValidLayer(int32_t layer) { return layer >= 0 && layer < 32; }

// A cast's distance in the world: negative is none, infinite or huge is the limit.
float CastLength(float maxDistance)
{
    // Written as a negation so that NaN, which fails every comparison, also ends up as no cast.
    if (!(maxDistance > 0.0f))
        return 0.0f;
    return std::min(maxDistance, Physics::MaxCastDistance);
}

QueryFilter FilterOf(uint32_t layerMask, Triggers triggers)
{
    QueryFilter filter;
    filter.layerMask = layerMask;
    filter.hitTriggers = triggers == Triggers::Hit;
    return filter;
}

// What a query was asked, for the log.
struct Request
{
    // Requests are brace-initialised by position, so changing the order of these fields means
    // changing each initialiser too.
    PhysicsQuery::Kind kind;
    Vector3 origin;
    // The second end centre of a capsule; rays and spheres repeat `origin` here.
    Vector3 origin2;
    float radius;
    Vector3 direction;
    float distance;
    uint32_t layerMask;
    Triggers triggers;
};

// Called once a query has its result. It stores the normalised direction, but the distance and
// radius as the caller gave them, before any clamping. The log grows with each query until
// ClearQueryLog or Reset.
void Record(const Request& request, const Vector3& unit, int32_t hits, Collider* first)
{
    auto& settings = Settings();
    if (!settings.logQueries)
        return;
    PhysicsQuery query;
    query.kind = request.kind;
    query.origin = request.origin;
    query.origin2 = request.origin2;
    query.direction = unit;
    query.distance = request.distance;
    query.radius = request.radius;
    query.layerMask = request.layerMask;
    query.triggers = request.triggers;
    query.hit = hits > 0;
    query.hitCount = hits;
    query.collider = first;
    settings.log.push_back(query);
}

// A shape for sweeps and overlaps, with its pose.
struct QueryShape
{
    // Owns the Bullet shape, so the QueryShape has to live until the sweep or overlap using it has
    // finished.
    std::unique_ptr<btConvexShape> shape;
    btTransform pose;
};

QueryShape MakeShape(const Sphere& sphere)
{
    // A negative radius counts as zero, turning the sphere into a point.
    return {std::make_unique<btSphereShape>(std::max(sphere.radius, 0.0f)),
            btTransform(btQuaternion::getIdentity(), ToBullet(sphere.center))};
}

// Bullet's capsules lie along y: the pose turns y onto the capsule's axis.
QueryShape MakeShape(const Capsule& capsule)
{
    QueryShape result;
    const float radius = std::max(capsule.radius, 0.0f);
    const btVector3 a = ToBullet(capsule.point1);
    const btVector3 b = ToBullet(capsule.point2);
    const btVector3 axis = b - a;
    result.pose.setIdentity();
    result.pose.setOrigin((a + b) * 0.5f);
    const float length = axis.length();
    // End points this close give no usable axis, and dividing by the length below could divide by
    // zero. A sphere at the midpoint stands in and needs no rotation.
    if (length < 1e-6f)
    {
        result.shape = std::make_unique<btSphereShape>(radius);
        return result;
    }
    // Bullet's capsule height is the distance between the end centres, without the caps. Points
    // (0, 0, 0) and (0, 2, 0) with radius 0.5 give height 2 centred at (0, 1, 0), 3 from tip to
    // tip.
    result.shape = std::make_unique<btCapsuleShape>(radius, length);
    // Both vectors are named variables because shortestArcQuatNormalize2 takes non-const
    // references and normalises them in place.
    btVector3 up(0.0f, 1.0f, 0.0f);
    btVector3 along = axis / length;
    result.pose.setRotation(shortestArcQuatNormalize2(up, along));
    return result;
}

Request SphereRequest(PhysicsQuery::Kind kind, const Sphere& sphere, const Vector3& direction, float distance,
                      uint32_t layerMask, Triggers triggers)
{
    return {kind, sphere.center, sphere.center, sphere.radius, direction, distance, layerMask, triggers};
}

Request CapsuleRequest(PhysicsQuery::Kind kind, const Capsule& capsule, const Vector3& direction, float distance,
                       uint32_t layerMask, Triggers triggers)
{
    return {kind, capsule.point1, capsule.point2, capsule.radius, direction, distance, layerMask, triggers};
}

// Runs a cast, cast(direction, length, filter, nearest, all), when its
// direction and distance make one, and logs it.
template <typename Cast>
std::optional<RaycastHit> NearestHit(const Request& request, Cast&& cast)
{
    // Only the heading of `direction` counts; its length does not scale the distance. A direction
    // too short to normalise becomes zero.
    const Vector3 unit = request.direction.normalized();
    const float length = CastLength(request.distance);
    RaycastHit nearest;
    bool hit = false;
    // Without a heading or a positive length the world is not asked, yet the request is still
    // logged, as a miss. Passing `nearest` and a null list selects the single-hit mode.
    if (unit.sqrMagnitude() > 0.0f && length > 0.0f)
        hit = cast(ToBullet(unit), length, FilterOf(request.layerMask, request.triggers), &nearest, nullptr);
    Record(request, unit, hit ? 1 : 0, hit ? nearest.collider : nullptr);
    return hit ? std::optional<RaycastHit>(nearest) : std::nullopt;
}

// The counterpart of NearestHit: it passes a list and no single result, so the cast collects each
// hit. An invalid request returns an empty list and is logged with count 0.
template <typename Cast>
std::vector<RaycastHit> AllHits(const Request& request, Cast&& cast)
{
    const Vector3 unit = request.direction.normalized();
    const float length = CastLength(request.distance);
    std::vector<RaycastHit> hits;
    if (unit.sqrMagnitude() > 0.0f && length > 0.0f)
        cast(ToBullet(unit), length, FilterOf(request.layerMask, request.triggers), nullptr, &hits);
    // Logs the number of hits and, as the collider, the front of the list in the order the cast
    // left it.
    Record(request, unit, static_cast<int32_t>(hits.size()), hits.empty() ? nullptr : hits.front().collider);
    return hits;
}

auto RayFrom(const Vector3& origin)
{
    // Captures the converted start point by value, so the callable does not depend on the caller's
    // `origin`.
    return [start = ToBullet(origin)](const btVector3& direction, float length, const QueryFilter& filter,
                                      RaycastHit* nearest, std::vector<RaycastHit>* all) {
        return PhysicsWorld::Get().Ray(start, direction, length, filter, nearest, all);
    };
}

auto SweepOf(const QueryShape& shape)
{
    // Captures the shape by reference to avoid copying its unique owner. The sweep functions keep
    // the shape in a local variable that outlives the cast.
    return [&shape](const btVector3& direction, float length, const QueryFilter& filter, RaycastHit* nearest,
                    std::vector<RaycastHit>* all) {
        return PhysicsWorld::Get().Sweep(*shape.shape, shape.pose, direction, length, filter, nearest, all);
    };
}

// Overlap tests; `all` null stops at the first collider found.
bool Overlaps(const Request& request, const QueryShape& shape, std::vector<Collider*>* all)
{
    const bool any = PhysicsWorld::Get().Overlap(*shape.shape, shape.pose,
                                                 FilterOf(request.layerMask, request.triggers), all);
    // With a list the logged count is its size. Without one the count is 1 or 0, and no collider
    // is logged even on a hit, since only the yes or no is known.
    Record(request, Vector3::zero(), all ? static_cast<int32_t>(all->size()) : (any ? 1 : 0),
           all && !all->empty() ? all->front() : nullptr);
    return any;
}

} // namespace

// --- casts ------------------------------------------------------------------------------

std::optional<RaycastHit> Physics::RayHit(const Vector3& origin, const Vector3& direction, float maxDistance,
                                          uint32_t layerMask, Triggers triggers)
{
    // A ray has no thickness, so its radius is 0. The kind only labels the log entry; the mode
    // comes from the helper that is called.
    const Request request{PhysicsQuery::Kind::Ray, origin, origin, 0.0f, direction, maxDistance, layerMask, triggers};
    return NearestHit(request, RayFrom(origin));
}

std::vector<RaycastHit> Physics::RayHits(const Vector3& origin, const Vector3& direction, float maxDistance,
                                         uint32_t layerMask, Triggers triggers)
{
    const Request request{PhysicsQuery::Kind::RayAll, origin, origin, 0.0f, direction, maxDistance, layerMask,
                          triggers};
    return AllHits(request, RayFrom(origin));
}

std::optional<RaycastHit> Physics::SweepHit(const Sphere& sphere, const Vector3& direction, float maxDistance,
                                            uint32_t layerMask, Triggers triggers)
{
    // Built before the request because SweepOf refers to it for the whole cast.
    const QueryShape shape = MakeShape(sphere);
    return NearestHit(
        SphereRequest(PhysicsQuery::Kind::SphereSweep, sphere, direction, maxDistance, layerMask, triggers),
        SweepOf(shape));
}

std::vector<RaycastHit> Physics::SweepHits(const Sphere& sphere, const Vector3& direction, float maxDistance,
                                           uint32_t layerMask, Triggers triggers)
{
    const QueryShape shape = MakeShape(sphere);
    return AllHits(
        SphereRequest(PhysicsQuery::Kind::SphereSweepAll, sphere, direction, maxDistance, layerMask, triggers),
        SweepOf(shape));
}

std::optional<RaycastHit> Physics::SweepHit(const Capsule& capsule, const Vector3& direction, float maxDistance,
                                            uint32_t layerMask, Triggers triggers)
{
    const QueryShape shape = MakeShape(capsule);
    return NearestHit(
        CapsuleRequest(PhysicsQuery::Kind::CapsuleSweep, capsule, direction, maxDistance, layerMask, triggers),
        SweepOf(shape));
}

std::vector<RaycastHit> Physics::SweepHits(const Capsule& capsule, const Vector3& direction, float maxDistance,
                                           uint32_t layerMask, Triggers triggers)
{
    const QueryShape shape = MakeShape(capsule);
    return AllHits(
        CapsuleRequest(PhysicsQuery::Kind::CapsuleSweepAll, capsule, direction, maxDistance, layerMask, triggers),
        SweepOf(shape));
}

// --- overlaps ---------------------------------------------------------------------------

std::vector<Collider*> Physics::OverlapAll(const Sphere& sphere, uint32_t layerMask, Triggers triggers)
{
    std::vector<Collider*> found;
    // An overlap has no heading or distance, so both are zero; it bypasses the checks for casts,
    // which would reject such a request.
    Overlaps(SphereRequest(PhysicsQuery::Kind::SphereOverlap, sphere, Vector3::zero(), 0.0f, layerMask, triggers),
             MakeShape(sphere), &found);
    return found;
}

std::vector<Collider*> Physics::OverlapAll(const Capsule& capsule, uint32_t layerMask, Triggers triggers)
{
    std::vector<Collider*> found;
    Overlaps(CapsuleRequest(PhysicsQuery::Kind::CapsuleOverlap, capsule, Vector3::zero(), 0.0f, layerMask, triggers),
             MakeShape(capsule), &found);
    return found;
}

bool Physics::OverlapAny(const Sphere& sphere, uint32_t layerMask, Triggers triggers)
{
    // The null list asks for a plain answer, sparing the search for further colliders after the
    // first.
    return Overlaps(
        SphereRequest(PhysicsQuery::Kind::SphereOverlapAny, sphere, Vector3::zero(), 0.0f, layerMask, triggers),
        MakeShape(sphere), nullptr);
}

bool Physics::OverlapAny(const Capsule& capsule, uint32_t layerMask, Triggers triggers)
{
    return Overlaps(
        CapsuleRequest(PhysicsQuery::Kind::CapsuleOverlapAny, capsule, Vector3::zero(), 0.0f, layerMask, triggers),
        MakeShape(capsule), nullptr);
}

// --- rules and settings ------------------------------------------------------------------

void Physics::IgnorePair(Collider& a, Collider& b, bool ignore) { PhysicsWorld::Get().IgnorePair(a, b, ignore); }

void Physics::IgnoreLayerCollision(int32_t layerA, int32_t layerB, bool ignore)
{
    // Layers outside 0 to 31 are ignored without an error and leave the table as it was.
    if (!ValidLayer(layerA) || !ValidLayer(layerB))
        return;
    auto& collides = Settings().collides;
    // The table is kept symmetric, so both rows change. For layers 3 and 5, bit 5 of row 3 and bit
    // 3 of row 5 are cleared or set; for a layer paired with itself both writes hit the same bit.
    const uint32_t bitA = 1u << static_cast<uint32_t>(layerA);
    const uint32_t bitB = 1u << static_cast<uint32_t>(layerB);
    if (ignore)
    {
        collides[static_cast<size_t>(layerA)] &= ~bitB;
        collides[static_cast<size_t>(layerB)] &= ~bitA;
    }
    else
    {
        collides[static_cast<size_t>(layerA)] |= bitB;
        collides[static_cast<size_t>(layerB)] |= bitA;
    }
}

bool Physics::LayersCollide(int32_t layerA, int32_t layerB)
{
    if (!ValidLayer(layerA) || !ValidLayer(layerB))
        return false;
    // Reading one row is enough because IgnoreLayerCollision writes both: layers 3 and 5 test bit
    // 5 of row 3.
    return ((Settings().collides[static_cast<size_t>(layerA)] >> static_cast<uint32_t>(layerB)) & 1u) != 0;
}

const Vector3& Physics::gravity() { return Settings().gravity; }
void Physics::SetGravity(const Vector3& gravity) { Settings().gravity = gravity; }
int32_t Physics::maxSubstepsPerFrame() { return Settings().maxSubsteps; }
// At least 1, since MoveWithGravity uses this limit as the upper bound of a clamp that starts at
// 1.
void Physics::SetMaxSubstepsPerFrame(int32_t steps) { Settings().maxSubsteps = std::max(steps, 1); }

void Physics::SyncTransforms() { PhysicsWorld::Get().Sync(); }
void Physics::ShiftOrigin(const Vector3& offset) { PhysicsWorld::Get().ShiftOrigin(offset); }

// Switching the log off keeps the entries already recorded.
void Physics::SetQueryLogEnabled(bool enabled) { Settings().logQueries = enabled; }
bool Physics::queryLogEnabled() { return Settings().logQueries; }
// Refers to the live log: with logging on, a further query may reallocate it and invalidate
// iterators and element references.
const std::vector<PhysicsQuery>& Physics::queryLog() { return Settings().log; }
void Physics::ClearQueryLog() { Settings().log.clear(); }

void Physics::FixedStep()
{
    auto& settings = Settings();
    // Several fixed steps can fall into one frame and share one budget, so the count restarts only
    // when the frame changes.
    if (settings.substepFrame != Time::frameCount())
    {
        settings.substepFrame = Time::frameCount();
        settings.substepsUsed = 0;
    }
    const float step = Time::fixedDeltaTime();
    // Rounds up so that no sub-step exceeds SubstepTime while the budget lasts; the slack absorbs
    // rounding error when the step is an exact multiple.
    const int32_t wanted = std::max(1, static_cast<int32_t>(std::ceil(step / SubstepTime - 1e-3f)));
    // A spent budget still grants one sub-step, so a step is never skipped. With a limit of 64 and
    // 60 used, a step wanting 5 gets 4, and later steps in that frame get 1 each, taking the count
    // past 64.
    const int32_t left = std::max(1, settings.maxSubsteps - settings.substepsUsed);
    const int32_t substeps = std::min(wanted, left);
    settings.substepsUsed += substeps;
    // The full step time is passed on even when fewer sub-steps are granted, so simulated time is
    // kept and the sub-steps get coarser.
    PhysicsWorld::Get().Step(step, substeps);
}

void Physics::Reset()
{
    PhysicsWorld::Recreate();
    // Restores default gravity, layer rules and substep limit, and also empties the query log and
    // turns it off.
    Settings() = PhysicsSettings();
}

} // namespace km
