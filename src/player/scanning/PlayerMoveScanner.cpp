/*
 * Probes the space around the player with sphere sweeps and rays and keeps the results as state:
 * the drop ahead, the ceiling, an obstacle in front and the surfaces next to a climber. The
 * surface search walks a chain of rays around a corner and files a hit by turning direction and
 * number of turns. Those surfaces stay until they are overwritten, cut out or reset, so a filled
 * slot may come from an earlier search.
 */
#include "player/scanning/PlayerMoveScanner.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/physics/colliders/MeshCollider.h"
#include "engine/scene/SceneObject.h"
#include "player/climbing/ClimbingMotor.h"
#include "player/motor/AcrobatMotor.h"
#include "player/motor/MotorContext.h"

namespace km {

namespace {

// Only mesh colliders count as walls or ceilings; a hit on another collider shape is treated like
// a miss.
bool IsMeshHit(const std::optional<RaycastHit>& hit)
{
    return hit && hit->collider && hit->collider->sceneObject().GetComponent<MeshCollider>();
}

bool IsSideways(RotationDirection direction)
{
    return direction == RotationDirection::XZClockwise || direction == RotationDirection::XZCounterClockwise;
}

} // namespace

void PlayerMoveScanner::Start()
{
    FindCompanions();
    // Slightly narrower than the controller, so the upward sweep stays inside its width.
    if (controller)
        HeadHitRadius = controller->radius() * 0.85f;
}

// Repeated by the probes, so they also work before Start or when a companion is added later; a
// pointer once found is kept.
void PlayerMoveScanner::FindCompanions()
{
    if (!controller)
        controller = GetComponent<CharacterController>();
    if (!acrobatMotor)
        acrobatMotor = GetComponent<AcrobatMotor>();
}

// While paused the last distance stands. Otherwise 0 means either a jump or no ground within
// reach, and callers cannot tell the two apart.
void PlayerMoveScanner::FindStep(const Vector3& moveDirection)
{
    if (MotorContext::IsGamePaused())
        return;
    FindCompanions();
    if (acrobatMotor && acrobatMotor->Jumping())
    {
        StepHitDistance = 0.0f;
        return;
    }
    // The vertical part is dropped, so falling or rising does not shift the probe.
    const Vector3 ahead = Vector3(moveDirection.x, 0.0f, moveDirection.z).normalized();
    const float height = controller ? controller->height() : 0.0f;
    const Sphere sphere{transform().position() + ahead * 0.1f, stepSphereRadius};
    // The sweep starts at the player's position: a controller height of 1.8 gives a reach of 0.9 +
    // 2.1 = 3.0.
    const std::optional<RaycastHit> hit =
        Physics::SweepHit(sphere, Vector3::down(), height / 2.0f + 2.1f, MotorContext::CorporealMask());
    StepHitDistance = hit ? hit->distance : 0.0f;
}

bool PlayerMoveScanner::FindHeadHit(const Ray& ray)
{
    const std::optional<RaycastHit> hit = Physics::SweepHit(Sphere{ray.origin, HeadHitRadius}, ray.direction,
                                                            headHitReach, MotorContext::CorporealMask());
    // The record keeps any hit, even one that is no mesh and so returns false with distance 0. The
    // collider is also held by handle, and HeadRaycastHit takes it from there instead of from the
    // stored pointer.
    headRaycastHit = hit ? *hit : RaycastHit{};
    headHitCollider = Handle<Collider>(headRaycastHit.collider);
    const bool headHit = IsMeshHit(hit);
    // No head hit leaves no distance: a stale one would look like a ceiling
    // that came down.
    HeadHitDistance = headHit ? hit->distance : 0.0f;
    return headHit;
}

RaycastHit PlayerMoveScanner::HeadRaycastHit() const
{
    RaycastHit record = headRaycastHit;
    record.collider = headHitCollider.Get();
    return record;
}

// The ray starts at the player's position and reaches 0.1 past the controller's radius. A zero
// grab direction is passed over in favour of forward, as it would give the ray no direction.
void PlayerMoveScanner::SetHitSomethingInFront()
{
    FindCompanions();
    // While climbing the ray follows the ledge being climbed.
    const float reach = (controller ? controller->radius() : 0.0f) + 0.1f;
    Vector3 direction = transform().forward();
    if (const ClimbingMotor* climbing = GetComponent<ClimbingMotor>();
        climbing && climbing->IsClimbing() && climbing->WallGrabDirection().sqrMagnitude() > 0.0f)
        direction = climbing->WallGrabDirection();
    HitSomethingInFront =
        Physics::RayHit(transform().position(), direction, reach, MotorContext::CorporealMask()).has_value();
}

// Expects the reversed ray, not the ray itself. For a ray along +z, d is (0, 0, -1), and
// XZClockwise gives Cross(d, up) = (1, 0, 0), a turn towards +x.
Vector3 PlayerMoveScanner::Turned(const Vector3& d, RotationDirection turnDirection) const
{
    const Vector3 up = Vector3::up();
    const Vector3 right = transform().right();
    switch (turnDirection)
    {
    case RotationDirection::XZClockwise:
        return Vector3::Cross(d, up);
    case RotationDirection::XZCounterClockwise:
        return Vector3::Cross(up, d);
    case RotationDirection::YZClockwise:
        return Vector3::Cross(d, right);
    case RotationDirection::YZCounterClockwise:
        return Vector3::Cross(right, d);
    }
    return Vector3::zero();
}

// The length of the direction is the reach of each ray, so it must not be normalized by the
// caller. Up to four rays are cast, each starting where the last one ended, and the first mesh hit
// ends the search.
void PlayerMoveScanner::FindAdjacentSurface(const Vector3& origin, const Vector3& direction,
                                            RotationDirection turnDirection)
{
    Vector3 from = origin;
    Vector3 along = direction;
    while (true)
    {
        const float reach = along.magnitude();
        const std::optional<RaycastHit> hit =
            Physics::RayHit(from, along.normalized(), reach, MotorContext::CorporealMask());
        if (IsMeshHit(hit))
        {
            const Vector3 n = hit->normal;
            // The cross products of the turns, with the normal in place of
            // the reversed ray, give the direction lying in the surface.
            const Vector3 surfaceDirection = Turned(n, turnDirection).normalized();
            const int32_t turns = turnCount;
            // Reset on both ways out, so the next search starts from zero turns.
            turnCount = 0;
            Assign(turnDirection, AdjacentSurface(Ray{hit->point, surfaceDirection}, -n, turns, hit->distance));
            return;
        }

        const int32_t turnsMade = turnCount++;
        // The fourth ray has missed as well. Only the side wall is forgotten; the slots of the
        // vertical turns keep what they held.
        if (turnsMade == 3)
        {
            turnCount = 0;
            if (IsSideways(turnDirection))
                SideWall.reset();
            return;
        }
        const Vector3 d = -along;
        Vector3 turned = Turned(d, turnDirection).normalized() * reach;
        // The last vertical ray slants instead of closing the square. With reach 1, d = (0, 0, -1)
        // and turned = (0, 1, 0), w is (0, 0.71, -0.71) and the result (0, 0.71, 0.71), halfway
        // between the previous ray and the usual turn.
        if (!IsSideways(turnDirection) && turnCount == 3)
        {
            const Vector3 w = (turned + d).normalized();
            turned = w - d * (2.0f * Vector3::Dot(d, w));
        }
        from = from + along;
        along = turned;
    }
}

// Hits that match no case are dropped and leave the slots unchanged, such as a vertical search
// that hits before its first turn.
void PlayerMoveScanner::Assign(RotationDirection turnDirection, const AdjacentSurface& surface)
{
    const int32_t k = surface.adjacentTurns;
    switch (turnDirection)
    {
    case RotationDirection::XZClockwise:
    case RotationDirection::XZCounterClockwise:
        SideWall = surface;
        break;
    case RotationDirection::YZClockwise:
        if (k > 1)
            AboveBehindWall = surface;
        break;
    case RotationDirection::YZCounterClockwise:
        // The grab direction is the reversed normal, so y above 0.8 means a surface facing down
        // within about 37 degrees of the vertical.
        if (k == 3 && surface.grabDirection.y > 0.8f)
            FrontUnderCeiling = surface;
        else if (k == 2 && surface.grabDirection.y < 0.2f)
            BelowBehindWall = surface;
        else if (k == 1)
            FrontWall = surface;
        break;
    }
}

// Moves the grab direction out and empties the slot, so a surface is used once; with an empty slot
// v keeps its value.
bool PlayerMoveScanner::Cut(std::optional<AdjacentSurface>& slot, Vector3& v)
{
    if (!slot)
        return false;
    v = slot->grabDirection;
    slot.reset();
    return true;
}

// The argument must not be WallDetachedVector itself, or the vector would be lost when v is
// zeroed.
void PlayerMoveScanner::CutAndPasteVectorToDetached(Vector3& v)
{
    WallDetachedVector = v;
    v = Vector3::zero();
}

// Empties the surface slots only; the detached vector survives.
void PlayerMoveScanner::ResetAdjacentSurfaces()
{
    AboveBehindWall.reset();
    FrontWall.reset();
    SideWall.reset();
    BelowBehindWall.reset();
    FrontUnderCeiling.reset();
}

} // namespace km
