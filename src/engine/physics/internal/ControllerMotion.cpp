/*
 * Moves a character controller's capsule by sweeping it through the collision world, with no
 * forces involved. Move first gathers the colliders around the path into candidates_, and the
 * later sweeps and push-outs test that list alone, so the gathering has to come first. The centre
 * is passed by reference from pass to pass, and each sweep leaves it where it was stopped.
 * Contacts and flags build up on the way and are dropped again when a step attempt is undone.
 */
#include "engine/physics/internal/ControllerMotion.h"

#include "engine/math/Mathf.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace km {

namespace {

constexpr int32_t MaxSlides = 4;
constexpr int32_t MaxDepenetrations = 4;
constexpr float MinMove = 1e-6f;

const btVector3 Up(0.0f, 1.0f, 0.0f);

btTransform At(const btVector3& centre) { return btTransform(btQuaternion::getIdentity(), centre); }

} // namespace

// Bullet's capsule height is the distance between the two sphere centres. With the defaults, skin_
// has radius 0.58 and inner height 1.0, 2.16 in all; a height below two radii gives a sphere. The
// small 1e-5 lets a slope of exactly the limit pass despite rounding.
ControllerMotion::ControllerMotion(PhysicsWorld& world, const ColliderProxy& self, const ControllerShape& shape)
    : world_(world), self_(self), shape_(shape),
      skin_(shape.radius + shape.skinWidth, std::max(shape.height - 2.0f * shape.radius, 0.0f)),
      minWalkableY_(std::cos(std::clamp(shape.slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad) - 1e-5f)
{
}

// The y of a unit normal is the cosine of the slope, so a larger value means a flatter face: 45
// degrees gives about 0.707.
bool ControllerMotion::Walkable(const btVector3& faceNormal) const { return faceNormal.y() >= minWalkableY_; }

void ControllerMotion::Gather(const btVector3& centre, const btVector3& motion)
{
    btVector3 min;
    btVector3 max;
    skin_.getAabb(At(centre), min, max);
    // The list is not refreshed during the move, so the box must also cover the step up. A motion
    // of 0.1 with the default shape reaches 0.1 + 0.3 + 0.08 + 0.01 = 0.49 to all sides.
    const float reach = motion.length() + shape_.stepOffset + shape_.skinWidth + 0.01f;
    const btVector3 grow(reach, reach, reach);
    QueryFilter filter;
    filter.self = &self_;
    candidates_.clear();
    world_.Gather(min - grow, max + grow, filter, candidates_);
}

void ControllerMotion::Depenetrate(btVector3& centre) const
{
    // Leaving one collider can push the capsule into another, so each round measures again and
    // resolves the deepest overlap. Overlap left after the last round stays.
    for (int32_t round = 0; round < MaxDepenetrations; ++round)
    {
        Separation deepest;
        bool found = false;
        for (const ColliderProxy* candidate : candidates_)
        {
            Separation s;
            // The negative range ignores mere touching; otherwise a capsule at rest on the floor
            // would be pushed in every round.
            if (world_.SeparationFrom(*candidate, skin_, At(centre), -TouchDistance, s) &&
                (!found || s.distance < deepest.distance))
            {
                deepest = s;
                found = true;
            }
        }
        if (!found)
            return;
        // The distance is negative here: -0.05 moves the centre 0.05 along the normal, out of the
        // surface.
        centre += deepest.normal * -deepest.distance;
    }
}

ControllerMotion::Hit ControllerMotion::Cast(btVector3& centre, const btVector3& motion) const
{
    Hit hit;
    if (motion.length2() < MinMove * MinMove)
        return hit;
    for (const ColliderProxy* candidate : candidates_)
    {
        SweepContact contact;
        int32_t triangle = -1;
        // BlockApproach lets a capsule that rests on the floor slide along it. At equal fractions
        // the first candidate stays, which is the lowest identifier because the list is sorted.
        if (world_.SweepAgainst(*candidate, skin_, At(centre), motion, StartContact::BlockApproach, contact,
                                triangle) &&
            (!hit.found || contact.fraction < hit.contact.fraction))
        {
            hit.found = true;
            hit.contact = contact;
            hit.proxy = candidate;
        }
    }
    centre += motion * (hit.found ? hit.contact.fraction : 1.0f);
    return hit;
}

CollisionFlags ControllerMotion::Sideways(btVector3& centre, const btVector3& motion,
                                          std::vector<ControllerContact>& contacts) const
{
    CollisionFlags flags = CollisionFlags::None;
    btVector3 remaining = motion;
    btVector3 previousPlane(0.0f, 0.0f, 0.0f);
    for (int32_t slide = 0; slide < MaxSlides && remaining.length2() > MinMove * MinMove; ++slide)
    {
        const Hit hit = Cast(centre, remaining);
        if (!hit.found)
            break;
        const float length = remaining.length();
        // The length is the motion still wanted when this sweep began, not the distance it
        // covered.
        contacts.push_back({hit.proxy, hit.contact.point, hit.contact.normal, remaining / length, length});

        // Slide along a walkable face (up a ramp); anything else is a wall,
        // slid along horizontally so that it cannot be climbed.
        btVector3 plane = hit.contact.normal;
        if (!hit.contact.onFace || !Walkable(hit.contact.faceNormal))
        {
            flags |= CollisionFlags::Sides;
            plane.setY(0.0f);
            // A normal that points almost straight up or down leaves no horizontal direction to
            // slide along.
            if (plane.length2() < 1e-8f)
                break;
            plane.normalize();
        }
        const btVector3 left = remaining * (1.0f - hit.contact.fraction);
        // Takes out the part going into the plane: left (1, 0, 0) against (-0.707, 0, 0.707)
        // becomes (0.5, 0, 0.5).
        btVector3 next = left - plane * left.dot(plane);
        if (previousPlane.length2() > 0.0f && next.dot(previousPlane) < 0.0f)
        {
            // Into the previous plane again: follow the crease of the two.
            btVector3 crease = previousPlane.cross(plane);
            if (crease.length2() < 1e-8f)
                break;
            crease.normalize();
            next = crease * left.dot(crease);
        }
        // Sliding back against the wanted motion would make the capsule jitter in corners, so it
        // stops instead.
        if (next.dot(motion) <= 0.0f)
            break;
        previousPlane = plane;
        remaining = next;
    }
    return flags;
}

CollisionFlags ControllerMotion::Move(btVector3& centre, const btVector3& motion, bool grounded,
                                      std::vector<ControllerContact>& contacts)
{
    Gather(centre, motion);
    Depenetrate(centre);

    CollisionFlags flags = CollisionFlags::None;
    const btVector3 sideways(motion.x(), 0.0f, motion.z());
    const float rise = std::max(motion.y(), 0.0f);
    const float fall = std::max(-motion.y(), 0.0f);

    if (rise > 0.0f)
    {
        const Hit hit = Cast(centre, Up * rise);
        if (hit.found)
        {
            flags |= CollisionFlags::Above;
            contacts.push_back({hit.proxy, hit.contact.point, hit.contact.normal, Up, rise});
        }
    }

    const bool stepping = grounded && shape_.stepOffset > 0.0f && sideways.length2() > MinMove * MinMove;
    const btVector3 beforeStep = centre;
    const size_t contactsBeforeStep = contacts.size();
    // The first attempt climbs the step when stepping is allowed; the second runs flat after a
    // step was taken back, and cannot be taken back itself.
    for (int32_t attempt = 0; attempt < 2; ++attempt)
    {
        const bool step = stepping && attempt == 0;
        CollisionFlags passFlags = CollisionFlags::None;
        float stepped = 0.0f;
        if (step)
        {
            const float y = centre.y();
            Cast(centre, Up * std::min(shape_.stepOffset, shape_.height));
            // A low ceiling can cut the lift short, so the height really gained is measured and
            // the way down undoes just that.
            stepped = centre.y() - y;
        }
        passFlags |= Sideways(centre, sideways, contacts);
        const float down = stepped + fall;
        if (down > 0.0f)
        {
            const Hit hit = Cast(centre, -Up * down);
            if (hit.found)
            {
                // A step that lands higher than the step offset (on an edge)
                // or on a face too steep to stand on is taken back.
                const float feet = beforeStep.y() - shape_.height * 0.5f - shape_.skinWidth;
                // With the defaults and a centre at 1.08 the feet are at 0, so a landing point
                // above 0.301 is refused.
                if (step && stepped > 0.0f &&
                    (hit.contact.point.y() > feet + shape_.stepOffset + 1e-3f ||
                     (hit.contact.onFace && !Walkable(hit.contact.faceNormal))))
                {
                    // The upward pass stays valid: its contact lies before contactsBeforeStep and
                    // its flag is already in flags, while passFlags is lost with this attempt.
                    centre = beforeStep;
                    contacts.resize(contactsBeforeStep);
                    continue;
                }
                passFlags |= hit.contact.normal.y() > 0.0f ? CollisionFlags::Below : CollisionFlags::Sides;
                contacts.push_back({hit.proxy, hit.contact.point, hit.contact.normal, -Up, down});
            }
        }
        flags |= passFlags;
        break;
    }
    return flags;
}

} // namespace km
