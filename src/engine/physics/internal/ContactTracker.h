#pragma once

#include <LinearMath/btVector3.h>

#include <cstdint>
#include <map>
#include <vector>

namespace km {

class PhysicsWorld;
struct ColliderProxy;

// Trigger and collision contacts of the moving colliders (kinematic bodies
// and character controllers), found after each fixed step, and the enter,
// stay and exit events they send to ContactListener components.
//
// A pair counts when one side moves and the two touch or overlap: a trigger
// with anything gives trigger events; two solid colliders give collision
// events when a kinematic body carries one of them (a controller's solid
// contacts go to its hit callback instead). Colliders on one body, ignored
// pairs and layers that do not collide never pair.
class ContactTracker
{
public:
    // Faster movers count as teleported: they are not followed along the way.
    static constexpr float MaxFollowedSpeed = 100.0f;

    // Looks for contacts at `substeps` poses between the movers' previous
    // and current poses; sends, per sub-step, the exits then the enters, and
    // at the end the stays of pairs that were in contact before the step.
    // Each group goes in the order of the colliders' identifiers.
    void Step(PhysicsWorld& world, float stepTime, int32_t substeps);
    // The collider leaves the world: its open contacts exit now.
    void Removed(PhysicsWorld& world, ColliderProxy& proxy);

private:
    enum class Kind
    {
        Trigger,
        Collision,
    };
    enum class Phase
    {
        Enter,
        Stay,
        Exit,
    };
    // The two identifiers, lower first.
    using Key = uint64_t;
    struct Contact
    {
        ColliderProxy* a = nullptr; // the lower identifier
        ColliderProxy* b = nullptr;
        int32_t idA = 0;
        int32_t idB = 0;
        Kind kind = Kind::Trigger;
        btVector3 point{0.0f, 0.0f, 0.0f};
        btVector3 normal{0.0f, 1.0f, 0.0f}; // on b, towards a
    };
    struct Event
    {
        Phase phase;
        Key key;
        Contact contact;
    };
    using ContactMap = std::map<Key, Contact>;

    static bool InWorld(const PhysicsWorld& world, const Contact& contact);

    ContactMap FindContacts(PhysicsWorld& world) const;
    static void Transitions(const ContactMap& before, const ContactMap& after, std::vector<Event>& events);
    void Deliver(PhysicsWorld& world, const Event& event);
    // To the listeners of both sides, while both are still in the world (a
    // listener may take either out).
    static void SendBoth(PhysicsWorld& world, Phase phase, const Contact& contact);
    static void Send(Phase phase, Kind kind, ColliderProxy& self, ColliderProxy& other, const btVector3& point,
                     const btVector3& normal);

    ContactMap touching_;  // what touched at the end of the last step
    ContactMap announced_; // entered and not yet exited
};

} // namespace km
