/*
 * Keeps a Bullet collision world in step with the scene's colliders and answers ray, sweep and
 * overlap queries on it. Adding a collider or changing its transform just queues its link in
 * dirty_; Sync later reads the transforms and puts objects into the broadphase, so the public
 * queries and Step call it first. Queries then take candidates from the broadphase tree, filter
 * them with Accepts, sort them by identifier and measure them exactly in the narrow phase.
 * Colliders hold raw pointers to proxies that this world owns, which is why removal and
 * destruction clear those pointers.
 */
#include "engine/physics/internal/PhysicsWorld.h"

#include "engine/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/physics/KinematicBody.h"
#include "engine/physics/Physics.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/scene/SceneObject.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>

#include <algorithm>
#include <cmath>

namespace km {

namespace {

// Optimise the broadphase tree after this many new colliders (a scene being built).
constexpr int32_t InsertsBeforeOptimize = 512;
// The first segment of a ray walked in search of the nearest hit.
constexpr float FirstRaySegment = 16.0f;

std::unique_ptr<PhysicsWorld>& Instance()
{
    // The static owns a pointer rather than the world itself, so that the world can be destroyed
    // and built anew while the program runs.
    static std::unique_ptr<PhysicsWorld> world;
    return world;
}

uint64_t PairKey(int32_t a, int32_t b)
{
    // Both orders of a pair give one key. The casts to uint32_t keep a negative identifier from
    // spreading its sign into the other half: -3 and 5 give 0xFFFFFFFD00000005.
    if (a > b)
        std::swap(a, b);
    return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

// Tree walks return colliders in an order that depends on the tree's shape; sorting by identifier
// makes results and ties repeatable.
bool ById(const ColliderProxy* a, const ColliderProxy* b) { return a->id < b->id; }

// Collects the colliders a broadphase walk meets that the filter accepts.
template <typename Walk>
class Collector final : public Walk
{
public:
    Collector(const PhysicsWorld& world, const QueryFilter& filter, std::vector<ColliderProxy*>& out)
        : world_(world), filter_(filter), out_(out)
    {
    }

    bool process(const btBroadphaseProxy* proxy) override
    {
        ColliderProxy* p = ColliderProxy::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (world_.Accepts(*p, filter_))
            out_.push_back(p);
        // True tells Bullet to carry on, so the walk reports each box it meets and not just the
        // first.
        return true;
    }

    // Ray walks: the segment's cached direction data.
    void SetRay(const btVector3& from, const btVector3& to)
    {
        const btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; ++i)
        {
            // A zero component would divide by zero in the slab test, so it gets Bullet's large
            // value. The signs tell the test which side of a box the ray enters first.
            this->m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
            this->m_signs[i] = this->m_rayDirectionInverse[i] < 0.0f;
        }
        // The direction has unit length, so this is the length of the segment and the walk ends
        // there.
        this->m_lambda_max = direction.dot(to - from);
    }

private:
    const PhysicsWorld& world_;
    const QueryFilter& filter_;
    std::vector<ColliderProxy*>& out_;
};

using AabbCollector = Collector<btBroadphaseAabbCallback>;
using RayCollector = Collector<btBroadphaseRayCallback>;

btVector3 Shifted(const btVector3& p, const Vector3& offset)
{
    return btVector3(static_cast<float>(static_cast<double>(p.x()) + static_cast<double>(offset.x)),
                     static_cast<float>(static_cast<double>(p.y()) + static_cast<double>(offset.y)),
                     static_cast<float>(static_cast<double>(p.z()) + static_cast<double>(offset.z)));
}

bool Finite(const btTransform& pose)
{
    const btVector3& p = pose.getOrigin();
    const btQuaternion q = pose.getRotation();
    return std::isfinite(p.x()) && std::isfinite(p.y()) && std::isfinite(p.z()) && std::isfinite(q.x()) &&
           std::isfinite(q.y()) && std::isfinite(q.z()) && std::isfinite(q.w());
}

// The side of a triangle that queries hit (see CollisionMesh).
btVector3 FrontNormal(const ColliderShape& shape, const btVector3* corners)
{
    btVector3 normal = (corners[1] - corners[0]).cross(corners[2] - corners[0]);
    // A height field's front is always its upper side, whatever the winding: corners (0,0,0),
    // (1,0,0), (0,0,1) give (0,-1,0), which is turned to (0,1,0). The result is not normalised;
    // callers use its sign or divide by its length.
    if (shape.kind == ColliderShape::Kind::HeightField ? normal.y() < 0.0f : shape.flipped)
        normal = -normal;
    return normal;
}

// Whether a contact normal is a face's own normal.
constexpr float FaceCosine = 0.999f;

// The face of a convex target under a contact (see SweepContact), in the
// target's frame.
void ClassifyFace(const ColliderShape& shape, const btVector3& localNormal, SweepContact& contact)
{
    // These values stand for curved shapes, and for a hull without planes.
    contact.faceNormal = localNormal;
    contact.onFace = true;
    if (shape.kind == ColliderShape::Kind::Box)
    {
        // The largest component picks the face. A normal of (0.6, 0.8, 0) belongs to the +y face,
        // but 0.8 is below FaceCosine, so the contact counts as an edge.
        const int axis = localNormal.absolute().maxAxis();
        btVector3 face(0.0f, 0.0f, 0.0f);
        face[axis] = localNormal[axis] < 0.0f ? -1.0f : 1.0f;
        contact.faceNormal = face;
        contact.onFace = std::fabs(localNormal[axis]) > FaceCosine;
    }
    else if (shape.kind == ColliderShape::Kind::ConvexHull && !shape.planes.empty())
    {
        // Starts below any cosine, so that the first plane is taken and the best-aligned one wins.
        float best = -2.0f;
        for (const btVector4& plane : shape.planes)
        {
            const btVector3 n(plane.x(), plane.y(), plane.z());
            if (n.dot(localNormal) > best)
            {
                best = n.dot(localNormal);
                contact.faceNormal = n;
            }
        }
        contact.onFace = best > FaceCosine;
    }
}

} // namespace

// Nothing is read here. A transform that changes many times between two queries is read once, at
// the next Sync.
void TransformLink::TransformChanged(Transform&) { world->MarkDirty(*this); }

namespace {

// The world keeps no pairs between queries, so few contact manifolds and
// pair algorithms are alive at once; past these pools Bullet allocates from
// the heap. Its default pools of 4096 each would cost some 4 MB, all touched.
btDefaultCollisionConstructionInfo SmallPools()
{
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

} // namespace

// The null pair cache stores no overlapping pairs, as contacts are searched for on demand. The
// parts hold raw pointers to the ones they are built from, so those must outlive them.
PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>(SmallPools())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      pairs_(std::make_unique<btNullPairCache>()),
      broadphase_(std::make_unique<btDbvtBroadphase>(pairs_.get())),
      world_(std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(), configuration_.get()))
{
}

PhysicsWorld::~PhysicsWorld()
{
    // Colliders can outlive the world. Clearing their pointers keeps them from reaching a freed
    // proxy and lets Add accept them again.
    for (auto& [id, proxy] : proxies_)
    {
        if (proxy->inWorld)
            world_->removeCollisionObject(&proxy->object);
        proxy->collider->proxy_ = nullptr;
    }
    for (auto& [transform, link] : links_)
        if (transform->watcher() == link.get())
            transform->SetWatcher(nullptr);
}

PhysicsWorld& PhysicsWorld::Get()
{
    auto& world = Instance();
    if (!world)
        world = std::make_unique<PhysicsWorld>();
    return *world;
}

// This destroys the world without building a new one; the next Get does that, and it starts empty.
void PhysicsWorld::Recreate() { Instance().reset(); }

// --- colliders ----------------------------------------------------------------------

void PhysicsWorld::Add(Collider& collider)
{
    // Adding a collider twice changes nothing.
    if (collider.proxy_)
        return;
    auto proxy = std::make_unique<ColliderProxy>();
    proxy->collider = &collider;
    proxy->id = collider.GetInstanceID();
    proxy->isController = dynamic_cast<CharacterController*>(&collider) != nullptr;
    proxy->object.setUserPointer(proxy.get());
    // Nothing here is simulated; as static objects even huge colliders keep their boxes.
    proxy->object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);

    Transform& transform = collider.transform();
    // Colliders on one transform share a link, so a single watcher serves them all.
    auto& link = links_[&transform];
    if (!link)
    {
        link = std::make_unique<TransformLink>();
        link->world = this;
        link->transform = &transform;
        transform.SetWatcher(link.get());
    }
    link->proxies.push_back(proxy.get());
    proxy->link = link.get();
    collider.proxy_ = proxy.get();
    // The collider is not in Bullet's world yet. Read builds its shape and inserts it at the next
    // Sync.
    MarkDirty(*link);
    moversDirty_ = true;
    // The map takes ownership last. The raw pointers handed out above stay valid, because moving
    // the unique_ptr does not move the proxy.
    proxies_.emplace(proxy->id, std::move(proxy));
}

void PhysicsWorld::Remove(Collider& collider)
{
    // Open contacts must exit while the proxy is still whole, since listeners are called from
    // here.
    if (ColliderProxy* proxy = collider.proxy_)
        contacts_.Removed(*this, *proxy);
    ColliderProxy* proxy = collider.proxy_; // a listener may have removed it meanwhile
    if (!proxy)
        return;
    // Ignored pairs are noted on both sides, so the other collider's list has to forget this one
    // too. Otherwise a stale identifier would stay there.
    for (const int32_t other : proxy->ignored)
    {
        ignoredPairs_.erase(PairKey(proxy->id, other));
        if (auto found = proxies_.find(other); found != proxies_.end())
            std::erase(found->second->ignored, proxy->id);
    }
    if (proxy->inWorld)
        world_->removeCollisionObject(&proxy->object);
    Unlink(*proxy);
    collider.proxy_ = nullptr;
    // The cached movers are raw pointers, so the list must be rebuilt before it is used again.
    moversDirty_ = true;
    proxies_.erase(proxy->id);
}

void PhysicsWorld::Unlink(ColliderProxy& proxy)
{
    TransformLink* link = proxy.link;
    std::erase(link->proxies, &proxy);
    if (!link->proxies.empty())
        return;
    if (link->transform->watcher() == link)
        link->transform->SetWatcher(nullptr);
    // The link is about to be freed; left in the queue, it would be followed by the next Sync.
    std::erase(dirty_, link);
    links_.erase(link->transform);
}

void PhysicsWorld::ShapeChanged(Collider& collider)
{
    if (ColliderProxy* proxy = collider.proxy_)
    {
        // The new shape is built at the next Sync, so several changes in a row cost one rebuild.
        proxy->shapeDirty = true;
        MarkDirty(*proxy->link);
    }
}

void PhysicsWorld::BodyChanged(KinematicBody& body)
{
    // The colliders it carries are looked up again at the next read; until
    // then none may keep pointing at a body that is going away.
    for (auto& [id, proxy] : proxies_)
    {
        if (proxy->body == &body)
            proxy->body = nullptr;
        if (proxy->collider->transform().IsChildOf(body.transform()))
            MarkDirty(*proxy->link);
    }
    // Gaining or losing a body can change which colliders count as movers.
    moversDirty_ = true;
}

void PhysicsWorld::IgnorePair(Collider& a, Collider& b, bool ignore)
{
    ColliderProxy* pa = a.proxy_;
    ColliderProxy* pb = b.proxy_;
    if (!pa || !pb || pa == pb)
    {
        Log::Warning("Only two different enabled colliders on active objects can ignore each other");
        return;
    }
    const uint64_t key = PairKey(pa->id, pb->id);
    if (ignore)
    {
        // A repeated request inserts nothing, so each identifier is listed once and a single erase
        // undoes it.
        if (ignoredPairs_.insert(key).second)
        {
            pa->ignored.push_back(pb->id);
            pb->ignored.push_back(pa->id);
        }
    }
    else if (ignoredPairs_.erase(key))
    {
        std::erase(pa->ignored, pb->id);
        std::erase(pb->ignored, pa->id);
    }
}

bool PhysicsWorld::IsIgnored(const ColliderProxy& a, const ColliderProxy& b) const
{
    // Both sides list their ignored partners, so an empty list on one side is enough to skip the
    // lookup.
    return !a.ignored.empty() && ignoredPairs_.count(PairKey(a.id, b.id)) != 0;
}

ColliderProxy* PhysicsWorld::ProxyOf(const Collider& collider) const { return collider.proxy_; }

ColliderProxy* PhysicsWorld::FindProxy(int32_t id) const
{
    auto found = proxies_.find(id);
    return found == proxies_.end() ? nullptr : found->second.get();
}

void PhysicsWorld::MarkDirty(TransformLink& link)
{
    // The flag keeps a link in the queue at most once, however often its transform changes.
    if (link.dirty)
        return;
    link.dirty = true;
    dirty_.push_back(&link);
}

// --- reading transforms -----------------------------------------------------------------

void PhysicsWorld::Sync()
{
    while (!dirty_.empty())
    {
        std::vector<TransformLink*> links;
        // Reading can mark links dirty again. Swapping the queue out lets it grow safely during
        // the loop, and the outer loop runs until nothing new has arrived.
        links.swap(dirty_);
        for (TransformLink* link : links)
        {
            // Cleared before the reads, so that a change made during them queues the link again.
            link->dirty = false;
            for (ColliderProxy* proxy : link->proxies)
                Read(*proxy);
        }
    }
    if (insertsSinceOptimize_ >= InsertsBeforeOptimize)
    {
        broadphase_->optimize();
        insertsSinceOptimize_ = 0;
    }
}

void PhysicsWorld::Read(ColliderProxy& proxy)
{
    Collider& collider = *proxy.collider;
    Transform& transform = collider.transform();
    const Vector3 scale = transform.lossyScale();
    // Shapes are built for one scale, so a new scale needs a new shape just as an edited collider
    // does.
    if (proxy.shapeDirty || !(scale == proxy.shapeScale))
    {
        proxy.shapeDirty = false;
        proxy.shapeScale = scale;
        if (proxy.inWorld)
        {
            // The object leaves the broadphase before its shape is replaced, as its stored box
            // belongs to the old one. It is inserted again below if a shape results.
            world_->removeCollisionObject(&proxy.object);
            proxy.inWorld = false;
            moversDirty_ = true;
        }
        const bool flat = std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f || std::fabs(scale.z) < 1e-6f;
        // A scale such as (1, 0, 1) would flatten the shape to no volume, so the collider gets
        // none and stays out of the world. Controllers build theirs even then.
        proxy.shape = flat && !proxy.isController ? nullptr : collider.BuildShape(scale);
        if (proxy.shape)
            proxy.object.setCollisionShape(proxy.shape->shape.get());
    }
    if (!proxy.shape)
        return;

    btTransform pose;
    pose.setOrigin(ToBullet(transform.TransformPoint(proxy.shape->localCentre)));
    // Shapes that do not follow the rotation keep the world's axes however the object is turned.
    pose.setRotation(proxy.shape->followsRotation ? ToBullet(transform.rotation()) : btQuaternion::getIdentity());
    if (!Finite(pose))
    {
        // A position that is not a number would break the broadphase tree:
        // the collider stays out until its transform is sound again.
        if (proxy.inWorld)
        {
            world_->removeCollisionObject(&proxy.object);
            proxy.inWorld = false;
            moversDirty_ = true;
        }
        return;
    }
    proxy.object.setWorldTransform(pose);

    KinematicBody* body = collider.attachedBody();
    if (body != proxy.body)
    {
        proxy.body = body;
        moversDirty_ = true;
    }
    // Movers keep the pose of the last fixed step, the path of their next sub-steps.
    if (!proxy.hasPrevious || !proxy.IsMover())
    {
        // Other colliders refresh this at each read, so one that becomes a mover later starts from
        // where it is and not from an old place.
        proxy.previous = pose;
        proxy.hasPrevious = true;
    }
    // Layer 3 becomes the bit 8. The mask of -1 lets everything through, as Accepts does the layer
    // filtering.
    const int group = static_cast<int>(1u << static_cast<uint32_t>(collider.sceneObject().layer()));
    if (!proxy.inWorld)
    {
        world_->addCollisionObject(&proxy.object, group, -1);
        proxy.inWorld = true;
        moversDirty_ = true;
        ++insertsSinceOptimize_;
    }
    else
    {
        // The layer may have changed since the object was inserted, and writing the group here
        // avoids inserting it again.
        proxy.object.getBroadphaseHandle()->m_collisionFilterGroup = group;
        world_->updateSingleAabb(&proxy.object);
    }
}

// Moves Bullet's object without touching the Transform, so a later read of its link overwrites the
// pose. The object must be in the world, because updating its box needs a broadphase handle.
void PhysicsWorld::SetPose(ColliderProxy& proxy, const btTransform& pose)
{
    proxy.object.setWorldTransform(pose);
    world_->updateSingleAabb(&proxy.object);
}

void PhysicsWorld::ShiftOrigin(const Vector3& offset)
{
    for (auto& [id, proxy] : proxies_)
    {
        if (proxy->inWorld)
        {
            btTransform pose = proxy->pose();
            pose.setOrigin(Shifted(pose.getOrigin(), offset));
            SetPose(*proxy, pose);
        }
        // The previous pose moves along, or a shift of 1000 units would look like a mover
        // travelling that far in one step.
        if (proxy->hasPrevious)
            proxy->previous.setOrigin(Shifted(proxy->previous.getOrigin(), offset));
        // Transforms stay the truth: whatever the floating origin did not
        // move is read back where it is.
        MarkDirty(*proxy->link);
    }
}

// The list is cached and rebuilt when something marked it stale. The returned reference shows the
// new contents after such a rebuild, so callers should not keep pointers into it.
const std::vector<ColliderProxy*>& PhysicsWorld::Movers()
{
    if (moversDirty_)
    {
        moversDirty_ = false;
        movers_.clear();
        for (auto& [id, proxy] : proxies_)
            if (proxy->inWorld && proxy->IsMover())
                movers_.push_back(proxy.get());
        std::sort(movers_.begin(), movers_.end(), ById);
    }
    return movers_;
}

// --- filtering and the narrow phase ----------------------------------------------------------

bool PhysicsWorld::Accepts(const ColliderProxy& proxy, const QueryFilter& filter) const
{
    const Collider& collider = *proxy.collider;
    // Colliders in the world have a shape, since Read takes them out before replacing it. The
    // narrow phase relies on this when it follows the shape pointer.
    if (!proxy.inWorld || collider.IsDestroyed())
        return false;
    const int32_t layer = collider.sceneObject().layer();
    // Each layer is one bit of the mask: a mask of 8 accepts layer 3 and nothing else.
    if (((filter.layerMask >> static_cast<uint32_t>(layer)) & 1u) == 0)
        return false;
    if (!filter.hitTriggers && collider.isTrigger())
        return false;
    // A query made on behalf of a collider also skips that collider, its ignored partners and
    // layers that do not collide with its own.
    if (const ColliderProxy* self = filter.self)
    {
        if (&proxy == self || IsIgnored(*self, proxy) ||
            !Physics::LayersCollide(self->collider->sceneObject().layer(), layer))
            return false;
    }
    return true;
}

// Finds colliders whose boxes overlap the given box; their shapes may still be apart. It does not
// call Sync, so it works on the poses last read. Results are appended and the whole vector is
// sorted.
void PhysicsWorld::Gather(const btVector3& min, const btVector3& max, const QueryFilter& filter,
                          std::vector<ColliderProxy*>& out)
{
    AabbCollector collector(*this, filter, out);
    broadphase_->aabbTest(min, max, collector);
    std::sort(out.begin(), out.end(), ById);
}

bool PhysicsWorld::SweepAgainst(const ColliderProxy& target, const btConvexShape& shape, const btTransform& start,
                                const btVector3& motion, StartContact mode, SweepContact& contact,
                                int32_t& triangle) const
{
    const ColliderShape& targetShape = *target.shape;
    triangle = -1;
    if (!targetShape.IsConcave())
    {
        if (!ConvexSweep(shape, start, motion, targetShape.Convex(), target.pose(), mode, contact))
            return false;
        // The face is looked up in the target's own frame. For a rotation the transpose is the
        // inverse, so it takes the normal there and the basis brings the face normal back.
        const btMatrix3x3& basis = target.pose().getBasis();
        ClassifyFace(targetShape, basis.transpose() * contact.normal, contact);
        contact.faceNormal = basis * contact.faceNormal;
        return true;
    }

    // Triangle by triangle in the target's frame. Queries hit fronts only;
    // controllers are stopped by both sides.
    const btTransform& pose = target.pose();
    const btTransform localStart = pose.inverseTimes(start);
    const btVector3 localMotion = pose.getBasis().transpose() * motion;
    btVector3 min;
    btVector3 max;
    shape.getAabb(localStart, min, max);
    SweptBox(min, max, localMotion);
    btTransform identity;
    identity.setIdentity();
    const bool frontOnly = mode == StartContact::SkipOverlap;
    bool found = false;
    ForEachTriangle(targetShape, min, max, [&](const btVector3* corners, int32_t index) {
        const btVector3 front = FrontNormal(targetShape, corners);
        // A triangle is hit when the motion goes against its front: moving down (0,-1,0) onto a
        // front of (0,1,0) gives -1 and is tested, moving up from below gives 1 and is skipped.
        if (frontOnly && front.dot(localMotion) >= 0.0f)
            return;
        btTriangleShape face(corners[0], corners[1], corners[2]);
        // Bullet gives shapes a margin by default, which would make the triangle thicker and stop
        // the sweep early.
        face.setMargin(0.0f);
        SweepContact hit;
        if (!ConvexSweep(shape, localStart, localMotion, face, identity, mode, hit))
            return;
        // The caller's contact is overwritten by a nearer hit alone; at equal fractions the first
        // triangle stays.
        if (!found || hit.fraction < contact.fraction)
        {
            found = true;
            contact = hit;
            triangle = index;
            const float length = front.length();
            // A triangle without area has no normal of its own, so the contact's normal is used.
            contact.faceNormal = length > 0.0f ? front / length : hit.normal;
            // Controllers can hit the back of a triangle. The face normal is turned to the side
            // that was hit, so that the slope test sees a ceiling as facing down.
            if (contact.faceNormal.dot(hit.normal) < 0.0f)
                contact.faceNormal = -contact.faceNormal;
            contact.onFace = contact.faceNormal.dot(hit.normal) > FaceCosine;
        }
    });
    if (found)
    {
        // Normals are just rotated back into the world, while the point is also translated. The
        // fraction is the same in both frames.
        contact.normal = pose.getBasis() * contact.normal;
        contact.faceNormal = pose.getBasis() * contact.faceNormal;
        contact.point = pose * contact.point;
    }
    return found;
}

bool PhysicsWorld::SeparationFrom(const ColliderProxy& target, const btConvexShape& shape, const btTransform& pose,
                                  float range, Separation& nearest) const
{
    const ColliderShape& targetShape = *target.shape;
    if (!targetShape.IsConcave())
    {
        // For a convex target the result is written even when it is out of range, so callers may
        // use it after a true return only.
        nearest = ConvexSeparation(shape, pose, targetShape.Convex(), target.pose());
        return nearest.distance <= range;
    }
    const btTransform& frame = target.pose();
    const btTransform local = frame.inverseTimes(pose);
    btVector3 min;
    btVector3 max;
    shape.getAabb(local, min, max);
    // The box grows with the range so that triangles near the shape are found too. A negative
    // range, as used for overlaps beyond touching, shrinks it slightly.
    const btVector3 grow(range, range, range);
    min -= grow;
    max += grow;
    btTransform identity;
    identity.setIdentity();
    bool found = false;
    ForEachTriangle(targetShape, min, max, [&](const btVector3* corners, int32_t) {
        btTriangleShape face(corners[0], corners[1], corners[2]);
        face.setMargin(0.0f);
        const Separation s = ConvexSeparation(shape, local, face, identity);
        if (s.distance <= range && (!found || s.distance < nearest.distance))
        {
            found = true;
            nearest = s;
        }
    });
    if (found)
    {
        nearest.normal = frame.getBasis() * nearest.normal;
        nearest.pointOnB = frame * nearest.pointOnB;
    }
    return found;
}

bool PhysicsWorld::Touching(const ColliderProxy& a, const ColliderProxy& b, Separation& contact) const
{
    const bool concaveA = a.shape->IsConcave();
    const bool concaveB = b.shape->IsConcave();
    // Two triangle surfaces have no convex side to measure with, so they are reported as not
    // touching.
    if (concaveA && concaveB)
        return false;
    if (concaveA)
    {
        if (!SeparationFrom(a, b.shape->Convex(), b.pose(), 0.0f, contact))
            return false;
        // The roles were swapped for the test, so the normal points towards b; turning it round
        // restores the direction towards a.
        contact.normal = -contact.normal;
        return true;
    }
    return SeparationFrom(b, a.shape->Convex(), a.pose(), 0.0f, contact);
}

// --- queries -------------------------------------------------------------------------------

bool PhysicsWorld::Ray(const btVector3& origin, const btVector3& direction, float length, const QueryFilter& filter,
                       RaycastHit* nearest, std::vector<RaycastHit>* all)
{
    Sync();
    bool any = false;
    float best = length;
    std::vector<ColliderProxy*> candidates;
    std::vector<ColliderProxy*> tested;
    // The nearest hit is looked for along lengthening segments of the ray: the
    // tree walk costs with the length walked, and most rays hit early. A
    // collider hit within a segment has its box on that segment or an earlier one.
    float from = 0.0f;
    // Collecting all hits needs the whole ray at once. A nearest search ends its segments at 16,
    // 80 and 336 units, each four times as long as the one before.
    float segment = all ? length : FirstRaySegment;
    for (;;)
    {
        const float to = std::min(length, from + segment);
        candidates.clear();
        const btVector3 start = origin + direction * from;
        const btVector3 end = origin + direction * to;
        RayCollector collector(*this, filter, candidates);
        collector.SetRay(start, end);
        broadphase_->rayTest(start, end, collector);
        std::sort(candidates.begin(), candidates.end(), ById);
        for (ColliderProxy* candidate : candidates)
        {
            if (!all)
            {
                // A box can span several segments. The exact test below covers the ray from its
                // origin and not just the segment, so one test per collider is enough.
                if (std::find(tested.begin(), tested.end(), candidate) != tested.end())
                    continue;
                tested.push_back(candidate);
            }
            const btTransform& pose = candidate->pose();
            const btVector3 localOrigin = pose.invXform(origin);
            const btVector3 localDirection = pose.getBasis().transpose() * direction;
            ShapeRayHit hit;
            // A nearest search passes the best distance so far, so later colliders are tested over
            // a shorter ray.
            if (!RayTest(*candidate->shape, localOrigin, localDirection, all ? length : best, hit))
                continue;
            RaycastHit result;
            result.distance = hit.distance;
            result.point = FromBullet(origin + direction * hit.distance);
            result.normal = FromBullet(pose.getBasis() * hit.normal);
            result.collider = candidate->collider;
            result.triangleIndex = hit.triangle;
            if (all)
                all->push_back(result);
            if (nearest && (!any || hit.distance < best))
                *nearest = result;
            if (!any || hit.distance < best)
                best = hit.distance;
            any = true;
        }
        // A hit past the segment's end is not final. If a long collider met in the first 16 units
        // is hit at 50, another at 30 may first appear in the next segment, so the walk goes on to
        // 80.
        if (to >= length || (any && best <= to))
            break;
        from = to;
        segment *= 4.0f;
    }
    if (all)
        std::stable_sort(all->begin(), all->end(),
                         [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return any;
}

bool PhysicsWorld::Sweep(const btConvexShape& shape, const btTransform& start, const btVector3& direction,
                         float length, const QueryFilter& filter, RaycastHit* nearest, std::vector<RaycastHit>* all)
{
    Sync();
    // Without a length there is no direction for the tree walk and no fraction to turn into a
    // distance.
    if (length <= 0.0f)
        return false;
    const btVector3 from = start.getOrigin();
    const btVector3 to = from + direction * length;
    btVector3 min;
    btVector3 max;
    shape.getAabb(start, min, max);
    std::vector<ColliderProxy*> candidates;
    RayCollector collector(*this, filter, candidates);
    collector.SetRay(from, to);
    // Bullet adds these bounds to the ray to sweep a box along it, so they are given relative to
    // the start point.
    broadphase_->rayTest(from, to, collector, min - from, max - from);
    std::sort(candidates.begin(), candidates.end(), ById);

    bool any = false;
    float best = length;
    for (ColliderProxy* candidate : candidates)
    {
        // A nearest search shortens the sweep to the best distance so far, and the fraction refers
        // to that shorter motion. After a hit at 4, a fraction of 0.5 means a distance of 2.
        const float reach = all ? length : best;
        SweepContact contact;
        int32_t triangle = -1;
        if (!SweepAgainst(*candidate, shape, start, direction * reach, StartContact::SkipOverlap, contact, triangle))
            continue;
        const float distance = contact.fraction * reach;
        RaycastHit result;
        result.distance = distance;
        result.point = FromBullet(contact.point);
        result.normal = FromBullet(contact.normal.normalized());
        result.collider = candidate->collider;
        result.triangleIndex = triangle;
        if (all)
            all->push_back(result);
        if (nearest && (!any || distance < best))
            *nearest = result;
        if (!any || distance < best)
            best = distance;
        any = true;
    }
    if (all)
        std::stable_sort(all->begin(), all->end(),
                         [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return any;
}

bool PhysicsWorld::Overlap(const btConvexShape& shape, const btTransform& pose, const QueryFilter& filter,
                           std::vector<Collider*>* all)
{
    Sync();
    btVector3 min;
    btVector3 max;
    shape.getAabb(pose, min, max);
    std::vector<ColliderProxy*> candidates;
    Gather(min, max, filter, candidates);
    bool any = false;
    for (ColliderProxy* candidate : candidates)
    {
        Separation separation;
        // The range of 0 counts shapes that overlap or exactly touch; boxes that merely overlap
        // drop out here.
        if (!SeparationFrom(*candidate, shape, pose, 0.0f, separation))
            continue;
        any = true;
        // Without a list the caller asks just whether anything overlaps, so the first find settles
        // it.
        if (!all)
            return true;
        all->push_back(candidate->collider);
    }
    return any;
}

// --- fixed steps -----------------------------------------------------------------------------

void PhysicsWorld::Step(float stepTime, int32_t substeps)
{
    // Contacts are searched between the movers' previous and current poses, so the current ones
    // must be read first. Read leaves the previous pose of a mover alone.
    Sync();
    contacts_.Step(*this, stepTime, substeps);
}

} // namespace km
