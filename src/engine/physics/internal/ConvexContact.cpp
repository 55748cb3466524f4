#include "engine/physics/internal/ConvexContact.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

namespace km {

namespace {

// A move whose direction goes into the surface by less than this (cosine)
// slides along it instead of being blocked.
constexpr float ApproachCosine = 1e-3f;
constexpr int32_t MaxAdvanceSteps = 32;

} // namespace

Separation ConvexSeparation(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                            const btTransform& tb)
{
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver penetration;
    btGjkPairDetector detector(&a, &b, &simplex, &penetration);
    btDiscreteCollisionDetectorInterface::ClosestPointInput input;
    input.m_transformA = ta;
    input.m_transformB = tb;
    btPointCollector output;
    detector.getClosestPoints(input, output, nullptr);

    Separation result;
    if (!output.m_hasResult)
    {
        // Deep overlap the solvers could not measure: report it as an overlap
        // pushing from b's centre towards a's.
        btVector3 away = ta.getOrigin() - tb.getOrigin();
        result.distance = -1.0f;
        result.normal = away.length2() > 1e-12f ? away.normalized() : btVector3(0.0f, 1.0f, 0.0f);
        result.pointOnB = tb.getOrigin();
        return result;
    }
    result.distance = output.m_distance;
    result.normal = output.m_normalOnBInWorld;
    result.pointOnB = output.m_pointInWorld;
    return result;
}

bool ConvexSweep(const btConvexShape& a, const btTransform& ta, const btVector3& motion, const btConvexShape& b,
                 const btTransform& tb, StartContact mode, SweepContact& contact)
{
    const btScalar length = motion.length();
    Separation s = ConvexSeparation(a, ta, b, tb);
    if (s.distance < TouchDistance)
    {
        if (mode == StartContact::SkipOverlap && s.distance < -TouchDistance)
            return false;
        if (length <= 0.0f || motion.dot(s.normal) >= -ApproachCosine * length)
            return false;
        contact.fraction = 0.0f;
        contact.normal = s.normal;
        contact.point = s.pointOnB;
        return true;
    }
    if (length <= 0.0f)
        return false;

    // The distance along a straight move between convex shapes is a convex
    // function of the fraction: a Newton step from the near side never passes
    // the first contact.
    btScalar t = 0.0f;
    btTransform moved = ta;
    for (int32_t step = 0; step < MaxAdvanceSteps; ++step)
    {
        const btScalar closing = -motion.dot(s.normal);
        if (closing <= 1e-9f)
            return false;
        t += (s.distance - TouchDistance * 0.25f) / closing;
        if (t > 1.0f)
            return false;
        moved.setOrigin(ta.getOrigin() + motion * t);
        s = ConvexSeparation(a, moved, b, tb);
        if (s.distance < TouchDistance)
        {
            contact.fraction = t;
            contact.normal = s.normal;
            contact.point = s.pointOnB;
            return true;
        }
    }
    // Still approaching after many steps (a grazing pass): report the contact
    // where the advance stopped.
    contact.fraction = t;
    contact.normal = s.normal;
    contact.point = s.pointOnB;
    return true;
}

} // namespace km
