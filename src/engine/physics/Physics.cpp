#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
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
    int32_t substepFrame = -1;
    int32_t substepsUsed = 0;

    PhysicsSettings() { collides.fill(~0u); }
};

PhysicsSettings& Settings()
{
    static PhysicsSettings settings;
    return settings;
}

bool ValidLayer(int32_t layer) { return layer >= 0 && layer < 32; }

// A cast's distance in the world: negative is none, infinite or huge is the limit.
float CastLength(float maxDistance)
{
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

void Record(PhysicsQuery::Kind kind, const Vector3& origin, const Vector3& origin2, const Vector3& direction,
            float distance, float radius, uint32_t layerMask, Triggers triggers, int32_t hits, Collider* first)
{
    auto& settings = Settings();
    if (!settings.logQueries)
        return;
    PhysicsQuery query;
    query.kind = kind;
    query.origin = origin;
    query.origin2 = origin2;
    query.direction = direction;
    query.distance = distance;
    query.radius = radius;
    query.layerMask = layerMask;
    query.triggers = triggers;
    query.hit = hits > 0;
    query.hitCount = hits;
    query.collider = first;
    settings.log.push_back(query);
}

// A capsule shape and its pose: Bullet's capsules lie along y.
struct CapsulePose
{
    std::unique_ptr<btConvexShape> shape;
    btTransform pose;
};

CapsulePose MakeCapsule(const Capsule& capsule)
{
    CapsulePose result;
    const float radius = std::max(capsule.radius, 0.0f);
    const btVector3 a = ToBullet(capsule.point1);
    const btVector3 b = ToBullet(capsule.point2);
    const btVector3 axis = b - a;
    result.pose.setIdentity();
    result.pose.setOrigin((a + b) * 0.5f);
    const float length = axis.length();
    if (length < 1e-6f)
    {
        result.shape = std::make_unique<btSphereShape>(radius);
        return result;
    }
    result.shape = std::make_unique<btCapsuleShape>(radius, length);
    btVector3 up(0.0f, 1.0f, 0.0f);
    btVector3 along = axis / length;
    result.pose.setRotation(shortestArcQuatNormalize2(up, along));
    return result;
}

std::optional<RaycastHit> First(bool hit, const RaycastHit& nearest)
{
    return hit ? std::optional<RaycastHit>(nearest) : std::nullopt;
}

} // namespace

// --- casts ------------------------------------------------------------------------------

std::optional<RaycastHit> Physics::RayHit(const Vector3& origin, const Vector3& direction, float maxDistance,
                                          uint32_t layerMask, Triggers triggers)
{
    const Vector3 unit = direction.normalized();
    const float length = CastLength(maxDistance);
    RaycastHit nearest;
    bool hit = false;
    if (unit.sqrMagnitude() > 0.0f && length > 0.0f)
        hit = PhysicsWorld::Get().Ray(ToBullet(origin), ToBullet(unit), length, FilterOf(layerMask, triggers),
                                      &nearest, nullptr);
    Record(PhysicsQuery::Kind::Ray, origin, origin, unit, maxDistance, 0.0f, layerMask, triggers, hit ? 1 : 0,
           hit ? nearest.collider : nullptr);
    return First(hit, nearest);
}

std::vector<RaycastHit> Physics::RayHits(const Vector3& origin, const Vector3& direction, float maxDistance,
                                         uint32_t layerMask, Triggers triggers)
{
    const Vector3 unit = direction.normalized();
    const float length = CastLength(maxDistance);
    std::vector<RaycastHit> hits;
    if (unit.sqrMagnitude() > 0.0f && length > 0.0f)
        PhysicsWorld::Get().Ray(ToBullet(origin), ToBullet(unit), length, FilterOf(layerMask, triggers), nullptr,
                                &hits);
    Record(PhysicsQuery::Kind::RayAll, origin, origin, unit, maxDistance, 0.0f, layerMask, triggers,
           static_cast<int32_t>(hits.size()), hits.empty() ? nullptr : hits.front().collider);
    return hits;
}

std::optional<RaycastHit> Physics::SweepHit(const Sphere& sphere, const Vector3& direction, float maxDistance,
                                            uint32_t layerMask, Triggers triggers)
{
    const Vector3 unit = direction.normalized();
    const float length = CastLength(maxDistance);
    RaycastHit nearest;
    bool hit = false;
    if (unit.sqrMagnitude() > 0.0f && length > 0.0f)
    {
        const btSphereShape shape(std::max(sphere.radius, 0.0f));
        btTransform start(btQuaternion::getIdentity(), ToBullet(sphere.center));
        hit = PhysicsWorld::Get().Sweep(shape, start, ToBullet(unit), length, FilterOf(layerMask, triggers),
                                        &nearest, nullptr);
    }
    Record(PhysicsQuery::Kind::SphereSweep, sphere.center, sphere.center, unit, maxDistance, sphere.radius, layerMask,
           triggers, hit ? 1 : 0, hit ? nearest.collider : nullptr);
    return First(hit, nearest);
}

std::vector<RaycastHit> Physics::SweepHits(const Sphere& sphere, const Vector3& direction, float maxDistance,
                                           uint32_t layerMask, Triggers triggers)
{
    const Vector3 unit = direction.normalized();
    const float length = CastLength(maxDistance);
    std::vector<RaycastHit> hits;
    if (unit.sqrMagnitude() > 0.0f && length > 0.0f)
    {
        const btSphereShape shape(std::max(sphere.radius, 0.0f));
        btTransform start(btQuaternion::getIdentity(), ToBullet(sphere.center));
        PhysicsWorld::Get().Sweep(shape, start, ToBullet(unit), length, FilterOf(layerMask, triggers), nullptr,
                                  &hits);
    }
    Record(PhysicsQuery::Kind::SphereSweepAll, sphere.center, sphere.center, unit, maxDistance, sphere.radius,
           layerMask, triggers, static_cast<int32_t>(hits.size()), hits.empty() ? nullptr : hits.front().collider);
    return hits;
}

std::optional<RaycastHit> Physics::SweepHit(const Capsule& capsule, const Vector3& direction, float maxDistance,
                                            uint32_t layerMask, Triggers triggers)
{
    const Vector3 unit = direction.normalized();
    const float length = CastLength(maxDistance);
    RaycastHit nearest;
    bool hit = false;
    if (unit.sqrMagnitude() > 0.0f && length > 0.0f)
    {
        const CapsulePose shape = MakeCapsule(capsule);
        hit = PhysicsWorld::Get().Sweep(*shape.shape, shape.pose, ToBullet(unit), length,
                                        FilterOf(layerMask, triggers), &nearest, nullptr);
    }
    Record(PhysicsQuery::Kind::CapsuleSweep, capsule.point1, capsule.point2, unit, maxDistance, capsule.radius,
           layerMask, triggers, hit ? 1 : 0, hit ? nearest.collider : nullptr);
    return First(hit, nearest);
}

std::vector<RaycastHit> Physics::SweepHits(const Capsule& capsule, const Vector3& direction, float maxDistance,
                                           uint32_t layerMask, Triggers triggers)
{
    const Vector3 unit = direction.normalized();
    const float length = CastLength(maxDistance);
    std::vector<RaycastHit> hits;
    if (unit.sqrMagnitude() > 0.0f && length > 0.0f)
    {
        const CapsulePose shape = MakeCapsule(capsule);
        PhysicsWorld::Get().Sweep(*shape.shape, shape.pose, ToBullet(unit), length, FilterOf(layerMask, triggers),
                                  nullptr, &hits);
    }
    Record(PhysicsQuery::Kind::CapsuleSweepAll, capsule.point1, capsule.point2, unit, maxDistance, capsule.radius,
           layerMask, triggers, static_cast<int32_t>(hits.size()), hits.empty() ? nullptr : hits.front().collider);
    return hits;
}

// --- overlaps ---------------------------------------------------------------------------

std::vector<Collider*> Physics::OverlapAll(const Sphere& sphere, uint32_t layerMask, Triggers triggers)
{
    std::vector<Collider*> found;
    const btSphereShape shape(std::max(sphere.radius, 0.0f));
    PhysicsWorld::Get().Overlap(shape, btTransform(btQuaternion::getIdentity(), ToBullet(sphere.center)),
                                FilterOf(layerMask, triggers), &found);
    Record(PhysicsQuery::Kind::SphereOverlap, sphere.center, sphere.center, Vector3::zero(), 0.0f, sphere.radius,
           layerMask, triggers, static_cast<int32_t>(found.size()), found.empty() ? nullptr : found.front());
    return found;
}

std::vector<Collider*> Physics::OverlapAll(const Capsule& capsule, uint32_t layerMask, Triggers triggers)
{
    std::vector<Collider*> found;
    const CapsulePose shape = MakeCapsule(capsule);
    PhysicsWorld::Get().Overlap(*shape.shape, shape.pose, FilterOf(layerMask, triggers), &found);
    Record(PhysicsQuery::Kind::CapsuleOverlap, capsule.point1, capsule.point2, Vector3::zero(), 0.0f,
           capsule.radius, layerMask, triggers, static_cast<int32_t>(found.size()),
           found.empty() ? nullptr : found.front());
    return found;
}

bool Physics::OverlapAny(const Sphere& sphere, uint32_t layerMask, Triggers triggers)
{
    const btSphereShape shape(std::max(sphere.radius, 0.0f));
    const bool any = PhysicsWorld::Get().Overlap(
        shape, btTransform(btQuaternion::getIdentity(), ToBullet(sphere.center)), FilterOf(layerMask, triggers),
        nullptr);
    Record(PhysicsQuery::Kind::SphereOverlapAny, sphere.center, sphere.center, Vector3::zero(), 0.0f, sphere.radius,
           layerMask, triggers, any ? 1 : 0, nullptr);
    return any;
}

bool Physics::OverlapAny(const Capsule& capsule, uint32_t layerMask, Triggers triggers)
{
    const CapsulePose shape = MakeCapsule(capsule);
    const bool any = PhysicsWorld::Get().Overlap(*shape.shape, shape.pose, FilterOf(layerMask, triggers), nullptr);
    Record(PhysicsQuery::Kind::CapsuleOverlapAny, capsule.point1, capsule.point2, Vector3::zero(), 0.0f,
           capsule.radius, layerMask, triggers, any ? 1 : 0, nullptr);
    return any;
}

// --- rules and settings ------------------------------------------------------------------

void Physics::IgnorePair(Collider& a, Collider& b, bool ignore) { PhysicsWorld::Get().IgnorePair(a, b, ignore); }

void Physics::IgnoreLayerCollision(int32_t layerA, int32_t layerB, bool ignore)
{
    if (!ValidLayer(layerA) || !ValidLayer(layerB))
        return;
    auto& collides = Settings().collides;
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
    return ((Settings().collides[static_cast<size_t>(layerA)] >> static_cast<uint32_t>(layerB)) & 1u) != 0;
}

const Vector3& Physics::gravity() { return Settings().gravity; }
void Physics::SetGravity(const Vector3& gravity) { Settings().gravity = gravity; }
int32_t Physics::maxSubstepsPerFrame() { return Settings().maxSubsteps; }
void Physics::SetMaxSubstepsPerFrame(int32_t steps) { Settings().maxSubsteps = std::max(steps, 1); }

void Physics::SyncTransforms() { PhysicsWorld::Get().Sync(); }
void Physics::ShiftOrigin(const Vector3& offset) { PhysicsWorld::Get().ShiftOrigin(offset); }

void Physics::SetQueryLogEnabled(bool enabled) { Settings().logQueries = enabled; }
bool Physics::queryLogEnabled() { return Settings().logQueries; }
const std::vector<PhysicsQuery>& Physics::queryLog() { return Settings().log; }
void Physics::ClearQueryLog() { Settings().log.clear(); }

void Physics::FixedStep()
{
    auto& settings = Settings();
    if (settings.substepFrame != Time::frameCount())
    {
        settings.substepFrame = Time::frameCount();
        settings.substepsUsed = 0;
    }
    const float step = Time::fixedDeltaTime();
    const int32_t wanted = std::max(1, static_cast<int32_t>(std::ceil(step / SubstepTime - 1e-3f)));
    const int32_t left = std::max(1, settings.maxSubsteps - settings.substepsUsed);
    const int32_t substeps = std::min(wanted, left);
    settings.substepsUsed += substeps;
    PhysicsWorld::Get().Step(step, substeps);
}

void Physics::Reset()
{
    PhysicsWorld::Recreate();
    Settings() = PhysicsSettings();
}

} // namespace km
