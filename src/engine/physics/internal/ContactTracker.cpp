/*
 * Finds which colliders touch while movers advance through a fixed step, and tells listeners when
 * contacts begin, last and end. Step replays the motion in sub-steps, compares the contact maps of
 * neighbouring sub-steps and queues the differences; listeners run once all poses and maps are
 * settled, because they may change the world. `touching_` holds the pairs found at the end of the
 * last step, while `announced_` holds those whose Enter went out, which keeps Enter and Exit
 * paired. Removed closes the open contacts of a collider that leaves.
 */
#include "engine/physics/internal/ContactTracker.h"

#include "engine/Guarded.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/KinematicBody.h"
#include "engine/physics/Physics.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace km {

namespace {

// Packs both identifiers into one key, so (1, 2) becomes 0x0000000100000002. Going through
// uint32_t stops a negative `b` from spreading its sign bits over `a`.
uint64_t KeyOf(int32_t a, int32_t b)
{
    return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

btTransform Between(const btTransform& from, const btTransform& to, float fraction)
{
    btTransform result;
    result.setOrigin(from.getOrigin().lerp(to.getOrigin(), fraction));
    result.setRotation(from.getRotation().slerp(to.getRotation(), fraction));
    return result;
}

bool SamePose(const btTransform& a, const btTransform& b)
{
    return a.getOrigin() == b.getOrigin() && a.getBasis() == b.getBasis();
}

} // namespace

ContactTracker::ContactMap ContactTracker::FindContacts(PhysicsWorld& world) const
{
    ContactMap found;
    std::vector<ColliderProxy*> candidates;
    for (ColliderProxy* mover : world.Movers())
    {
        if (!mover->inWorld || mover->collider->IsDestroyed())
            continue;
        btVector3 min;
        btVector3 max;
        mover->shape->shape->getAabb(mover->pose(), min, max);
        QueryFilter filter;
        filter.hitTriggers = true;
        filter.self = mover;
        candidates.clear();
        world.Gather(min, max, filter, candidates);
        for (ColliderProxy* other : candidates)
        {
            // Colliders carried by the same body do not touch each other as far as listeners are
            // concerned.
            if (mover->body && other->body == mover->body)
                continue;
            const bool trigger = mover->collider->isTrigger() || other->collider->isTrigger();
            // Without a trigger, at least one side needs a kinematic body; a controller against a
            // plain collider is not reported.
            if (!trigger && !mover->body && !other->body)
                continue;
            // Ordering by identifier gives a pair the same key whichever side finds it, so two
            // movers that meet are reported once.
            const bool moverFirst = mover->id < other->id;
            const Key key = moverFirst ? KeyOf(mover->id, other->id) : KeyOf(other->id, mover->id);
            if (found.count(key))
                continue;
            Separation separation; // on `other`, towards `mover`
            if (!world.Touching(*mover, *other, separation))
                continue;
            Contact contact;
            contact.a = moverFirst ? mover : other;
            contact.b = moverFirst ? other : mover;
            contact.idA = contact.a->id;
            contact.idB = contact.b->id;
            contact.kind = trigger ? Kind::Trigger : Kind::Collision;
            contact.point = separation.pointOnB;
            // The separation normal points towards `mover`; turning it when `mover` is second
            // makes the stored normal always point towards `a`.
            contact.normal = moverFirst ? separation.normal : -separation.normal;
            found.emplace(key, contact);
        }
    }
    return found;
}

bool ContactTracker::InWorld(const PhysicsWorld& world, const Contact& contact)
{
    // Compares the pointers without following them, so it works for a contact whose proxy is
    // already gone.
    return world.FindProxy(contact.idA) == contact.a && world.FindProxy(contact.idB) == contact.b;
}

// A pair that changes between trigger and collision gets an Exit of the old kind and an Enter of
// the new. Exits must be queued first: both share a key, and Deliver refuses an Enter while the
// old one is still announced.
void ContactTracker::Transitions(const ContactMap& before, const ContactMap& after, std::vector<Event>& events)
{
    for (const auto& [key, contact] : before)
        if (auto found = after.find(key); found == after.end() || found->second.kind != contact.kind)
            events.push_back({Phase::Exit, key, contact});
    for (const auto& [key, contact] : after)
        if (auto found = before.find(key); found == before.end() || found->second.kind != contact.kind)
            events.push_back({Phase::Enter, key, contact});
}

void ContactTracker::Step(PhysicsWorld& world, float stepTime, int32_t substeps)
{
    const std::vector<ColliderProxy*> movers = world.Movers();
    std::vector<btTransform> ends;
    ends.reserve(movers.size());
    const float farthest = MaxFollowedSpeed * stepTime;
    for (ColliderProxy* mover : movers)
    {
        ends.push_back(mover->pose());
        // A mover without a previous pose, or one that jumped farther than the followed speed
        // allows, starts at its end pose, so it touches nothing along the way.
        if (!mover->hasPrevious || mover->previous.getOrigin().distance2(mover->pose().getOrigin()) > farthest * farthest)
            mover->previous = mover->pose();
        mover->hasPrevious = true;
    }

    std::vector<Event> events;
    const ContactMap before = touching_;
    ContactMap current = touching_;
    for (int32_t step = 1; step <= substeps; ++step)
    {
        // Four sub-steps test the poses at 0.25, 0.5, 0.75 and 1 of the way, so passing through a
        // thin trigger can yield both Enter and Exit in one step.
        const float fraction = static_cast<float>(step) / static_cast<float>(substeps);
        for (size_t i = 0; i < movers.size(); ++i)
        {
            if (SamePose(movers[i]->previous, ends[i]))
                continue;
            // The last sub-step uses the stored end pose itself, so interpolation leaves no
            // rounding error in it.
            world.SetPose(*movers[i], step == substeps ? ends[i] : Between(movers[i]->previous, ends[i], fraction));
        }
        ContactMap next = FindContacts(world);
        Transitions(current, next, events);
        current = std::move(next);
    }
    // Stay goes to pairs touching at both the start and the end of the step with the same kind,
    // even if they parted in between.
    for (const auto& [key, contact] : current)
        if (auto found = before.find(key); found != before.end() && found->second.kind == contact.kind)
            events.push_back({Phase::Stay, key, contact});
    // Saved before any listener runs, since Removed may have to edit this map during delivery.
    touching_ = std::move(current);
    for (ColliderProxy* mover : movers)
        mover->previous = mover->pose();

    for (const Event& event : events)
        Deliver(world, event);
}

void ContactTracker::Deliver(PhysicsWorld& world, const Event& event)
{
    // A listener may have taken either collider out of the world meanwhile.
    const Contact& contact = event.contact;
    if (!InWorld(world, contact))
        return;
    switch (event.phase)
    {
    case Phase::Enter:
        // Exit and Stay go out just for pairs whose Enter did. If Removed has already sent the
        // Exit, a queued one finds no entry and is dropped.
        if (!announced_.emplace(event.key, contact).second)
            return;
        break;
    case Phase::Stay:
        if (!announced_.count(event.key))
            return;
        break;
    case Phase::Exit:
        if (!announced_.erase(event.key))
            return;
        break;
    }
    SendBoth(world, event.phase, contact);
}

void ContactTracker::SendBoth(PhysicsWorld& world, Phase phase, const Contact& contact)
{
    Send(phase, contact.kind, *contact.a, *contact.b, contact.point, contact.normal);
    // The first side's listeners may have removed either collider, so the pair is checked again.
    // The normal is turned to point towards the receiver.
    if (InWorld(world, contact))
        Send(phase, contact.kind, *contact.b, *contact.a, contact.point, -contact.normal);
}

// Must run while the proxy can still be found in the world, or the InWorld check below suppresses
// the Exits. They carry the point and normal saved at Enter.
void ContactTracker::Removed(PhysicsWorld& world, ColliderProxy& proxy)
{
    // Contacts are copied out and erased before any listener is called, so a listener that changes
    // `announced_` cannot disturb the loop.
    std::vector<Contact> open;
    for (auto it = announced_.begin(); it != announced_.end();)
    {
        if (it->second.a == &proxy || it->second.b == &proxy)
        {
            open.push_back(it->second);
            it = announced_.erase(it);
        }
        else
        {
            ++it;
        }
    }
    // Forgetting the pair here keeps the next Step from comparing against a removed proxy; if the
    // collider returns, its contact counts as new.
    std::erase_if(touching_, [&](const auto& entry) { return entry.second.a == &proxy || entry.second.b == &proxy; });
    for (const Contact& contact : open)
        if (InWorld(world, contact))
            SendBoth(world, Phase::Exit, contact);
}

void ContactTracker::Send(Phase phase, Kind kind, ColliderProxy& self, ColliderProxy& other, const btVector3& point,
                          const btVector3& normal)
{
    Collider& own = *self.collider;
    Collider& touched = *other.collider;
    SceneObject* objects[2] = {&own.sceneObject(), nullptr};
    // A body on another object also hears about the colliders it carries; when both are the same
    // object, the slot stays null so listeners are not called twice.
    if (self.body && &self.body->sceneObject() != objects[0])
        objects[1] = &self.body->sceneObject();
    const Collision collision{&touched, &own, FromBullet(point), FromBullet(normal)};
    for (SceneObject* object : objects)
    {
        if (!object)
            continue;
        // By index: a listener may add components.
        for (size_t i = 0; i < object->components().size(); ++i)
        {
            Component* component = object->components()[i].get();
            auto* listener = dynamic_cast<ContactListener*>(component);
            if (!listener || !component->isActiveAndEnabled())
                continue;
            CallGuarded([&] {
                if (kind == Kind::Trigger)
                {
                    if (phase == Phase::Enter)
                        listener->OnTriggerEnter(touched);
                    else if (phase == Phase::Stay)
                        listener->OnTriggerStay(touched);
                    else
                        listener->OnTriggerExit(touched);
                }
                else
                {
                    if (phase == Phase::Enter)
                        listener->OnCollisionEnter(collision);
                    else if (phase == Phase::Stay)
                        listener->OnCollisionStay(collision);
                    else
                        listener->OnCollisionExit(collision);
                }
            });
        }
    }
}

} // namespace km
