// How the enemy motor carries out a chosen movement: a step toward, away
// from or around the destination with probes for obstacles, drops and
// doors; detours; gravity and falls; knockback; water; doors; crouching
// under low openings; the idle and move animations.
#include "creatures/enemies/EnemyMotor.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/settings/SettingsManager.h"
#include "creatures/enemies/EnemySenses.h"
#include "engine/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "player/transitions/PlayerEnterExit.h"
#include "rules/RulesServices.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "scene/actions/KorvanmereActionDoor.h"
#include "scene/loot/KorvanmereLoot.h"
#include "scene/mobiles/MobileUnit.h"
#include "sound/SoundClips.h"
#include "ui/root/KorvanmereUI.h"
#include "utility/KMCLayerMasks.h"
#include "utility/KMRandom.h"

#include <algorithm>
#include <cmath>

namespace km {

namespace {

constexpr int16_t noWaterLevel = 10000;
// The free drop is taken off before the rest is charged per unit: a drop of 7.5 costs (7.5 - 5) *
// 5 = 12.5, which the integer cast in ApplyFallDamage cuts to 12 health.
constexpr float fallDamageFreeDrop = 5.0f;
constexpr float fallDamagePerUnit = 5.0f;

bool EnhancedCombatAI() { return KorvanmereCore::Settings().EnhancedCombatAI(); }

Vector3 Rotated(const Vector3& direction, float degrees)
{
    return Quaternion::AngleAxis(degrees, Vector3::up()) * direction;
}

Vector3 Unit(const Vector3& v) { return v.magnitude() > 1e-6f ? v.normalized() : Vector3::zero(); }

} // namespace

// Returns the own position when no ground lies within the distance, so a caller detects "no
// ground" by comparing the result with Position().
Vector3 EnemyMotor::FindGroundPosition(float distance)
{
    const Vector3 position = Position();
    if (const std::optional<RaycastHit> hit =
            Physics::RayHit(position, Vector3::down(), distance, KMCLayerMasks::CorporealMask()))
        return hit->point;
    return position;
}

void EnemyMotor::ApplyKnockback(const Vector3& direction, float speed)
{
    knockbackDirection = direction;
    knockbackSpeed = speed;
}

// Takes one step: turn, choose a direction, probe along it, then move or look for a detour. Only
// pursuit detours; a blocked retreat or strafe stays put for this step.
void EnemyMotor::AttemptMove(const Vector3& direction, float moveSpeed, bool backAway, bool strafe, float strafeDist)
{
    retreating = backAway || strafe;
    pursuing = !retreating;

    // Beyond 5.625 degrees to either side the step is spent on turning, unless the enhanced combat
    // AI has the target in sight; then the enemy moves while it turns.
    if (!senses->TargetIsWithinYawAngle(5.625f, destination))
    {
        TurnToTarget(direction);
        if (!(EnhancedCombatAI() && senses->TargetInSight()))
            return;
    }

    Vector3 m = backAway ? -direction : direction;
    const Vector3 position = Position();
    if (strafe)
    {
        // The strafe goal lies on a circle round the destination, with strafeAngle in radians.
        // Once the enemy is within 0.2 of it on the level, the angle moves on by one radian, about
        // 57 degrees, so the goal keeps running ahead.
        const Vector3 s(destination.x + std::sin(strafeAngle) * strafeDist, position.y,
                        destination.z + std::cos(strafeAngle) * strafeDist);
        m = Unit(Vector3(s.x - position.x, 0.0f, s.z - position.z));
        if (Vector3::Distance(Vector3(s.x, 0.0f, s.z), Vector3(position.x, 0.0f, position.z)) <= 0.2f)
            strafeAngle += strafeLeft ? 1.0f : -1.0f;
    }

    // The downward push keeps a walker in contact with ground that slopes away. A descending flyer
    // with ground closer than half its height plus 1 is lifted slightly instead.
    if (GroundEnemy() && controller && controller->isGrounded())
        m.y = -2.0f;
    else if (flies && m.y < 0.0f && avoidObstaclesTimer <= 0.0f)
        if (!EnemySenses::SamePosition(FindGroundPosition(originalHeight * 0.5f + 1.0f), position))
            m.y = 0.1f;

    Vector3 motion = m * moveSpeed;

    if (!backAway && EnhancedCombatAI() && avoidObstaclesTimer <= 0.0f)
    {
        const Vector3 up = transform().up();
        if (senses->TargetIsWithinPitchAngle(45.0f))
            pausePursuit = backingUp = false;
        else if (!pausePursuit)
        {
            if (!GroundEnemy())
                motion = senses->TargetIsAbove() ? up * moveSpeed : up * (moveSpeed * -0.5f);
            else if (senses->TargetIsAbove() && changeStateTimer <= 0.0f)
            {
                SetChangeStateTimer();
                pausePursuit = true;
            }
        }
        if (pausePursuit)
        {
            // Backing up needs more than 55 degrees of pitch, while the pause ends only below 45.
            // The gap stops the walker from switching back and forth: at 60 degrees it may back
            // off, at 50 it waits, at 40 it pursues again.
            if (!senses->TargetIsAbove() || senses->TargetIsWithinPitchAngle(55.0f) ||
                (changeStateTimer > 0.0f && !backingUp))
            {
                backingUp = false;
                return;
            }
            backingUp = true;
            motion = transform().forward() * (moveSpeed * -0.75f);
        }
    }

    SetChangeStateTimer();
    // motion already holds the downward push, so levelling m affects the probes alone; with the
    // push left in they would run into the floor.
    if (GroundEnemy())
        m.y = 0.0f;
    ObstacleCheck(m);
    FallCheck(m);
    if (!obstacleDetected && !fallDetected)
    {
        if (swims)
            WaterMove(motion);
        else if (controller)
            controller->Move(motion * Time::deltaTime());
    }
    else if (!backAway && !strafe)
        FindDetour(m);
}

// Looks a short way along the direction and leaves the answer in the three flags, which describe
// only the direction tested last. Doors, loot, the target itself and, for a walker, a climbable
// slope do not count as obstacles.
void EnemyMotor::ObstacleCheck(const Vector3& direction)
{
    obstacleDetected = foundUpwardSlope = foundDoor = false;
    if (!controller || direction.sqrMagnitude() < 1e-12f)
        return;
    const float radius = controller->radius();
    const float reach = radius / 1.4142135f;
    const Vector3 position = Position();
    const Vector3 up = Vector3::up();
    const Vector3 p1 = position - up * (originalHeight * 0.1388f);
    const Vector3 p2 = p1 + up * (std::min(originalHeight, doorCrouchingHeight) * 0.5f);
    const Vector3 along = Unit(direction);
    // The own capsule does not count.
    const bool wasEnabled = controller->enabled();
    controller->SetEnabled(false);
    const std::optional<RaycastHit> hit =
        Physics::SweepHit(Capsule{p1, p2, radius * 0.5f}, along, reach, ignoreMaskForObstacles);
    std::optional<RaycastHit> climb;
    if (hit && GroundEnemy())
    {
        // With a radius of 0.5 the first probe reaches 0.354. The diagonal sweep runs 0.5 at 45
        // degrees, again 0.354 forward. If it hits nothing there is room above, and the obstacle
        // passes for a slope.
        const Vector3 c1 = position - up * (originalHeight * 0.25f);
        const Vector3 c2 = c1 + up * (originalHeight * 0.75f);
        // Cast up and forward far enough to advance as far as the first
        // probe reached: over the bare reach a wall met at the end of it
        // would pass for a slope.
        climb = Physics::SweepHit(Capsule{c1, c2, radius * 0.5f}, Unit(Unit(direction) + up), reach * 1.4142135f);
    }
    // Both sweeps are done, so the controller is restored before the first return below; returning
    // earlier would leave it switched off.
    controller->SetEnabled(wasEnabled);
    if (!hit)
        return;

    obstacleDetected = true;
    SceneObject* hitObject = hit->transform() ? &hit->transform()->sceneObject() : nullptr;
    if (!hitObject)
        return;
    if (KorvanmereEntityBehaviour* behaviour = hitObject->GetComponent<KorvanmereEntityBehaviour>())
    {
        if (senses && behaviour == senses->Target())
            obstacleDetected = false;
        return;
    }
    // A door does not trigger a detour. It is recorded only when it lies within 22.5 degrees of
    // the facing, and OpenDoors works from that record.
    if (KorvanmereActionDoor* door = hitObject->GetComponent<KorvanmereActionDoor>())
    {
        obstacleDetected = false;
        foundDoor = true;
        if (senses && senses->TargetIsWithinYawAngle(22.5f, door->transform().position()))
        {
            senses->SetLastKnownDoor(door);
            senses->SetDistanceToDoor(Vector3::Distance(position, door->transform().position()));
        }
        return;
    }
    if (hitObject->GetComponent<KorvanmereLoot>())
    {
        obstacleDetected = false;
        return;
    }
    if (GroundEnemy() && !climb)
    {
        obstacleDetected = false;
        foundUpwardSlope = true;
    }
}

// Must follow ObstacleCheck for the same direction, since it reads that call's flags. The ray
// starts ahead by the full length of the direction; for a height of 2 it reaches 2.5 down, and
// finding nothing counts as a fall.
void EnemyMotor::FallCheck(const Vector3& direction)
{
    if (!GroundEnemy() || obstacleDetected || foundUpwardSlope || foundDoor)
    {
        fallDetected = false;
        return;
    }
    fallDetected = !Physics::RayHit(Position() + direction, Vector3::down(), originalHeight * 0.5f + 1.5f,
                                    KMCLayerMasks::CorporealMask());
}

// Probes nearby on the level first, then sweeps a sphere of half the radius over the whole
// distance. Hitting the target does not block the path. The call overwrites the obstacle and fall
// flags and may record a door.
bool EnemyMotor::ClearPathToPosition(const Vector3& location, float dist)
{
    if (!EnemySenses::IsSet(location) || !controller)
        return false;
    const Vector3 d = Unit(location - Position());
    if (d.sqrMagnitude() == 0.0f)
        return false;
    ObstacleCheck(Vector3(d.x, 0.0f, d.z));
    FallCheck(Vector3(d.x, 0.0f, d.z));
    if (obstacleDetected || fallDetected)
        return false;
    const bool wasEnabled = controller->enabled();
    controller->SetEnabled(false);
    const std::optional<RaycastHit> hit =
        Physics::SweepHit(Sphere{Position(), controller->radius() * 0.5f}, d, dist, ignoreMaskForShooting);
    controller->SetEnabled(wasEnabled);
    if (!hit)
        return true;
    return senses && hit->transform() &&
           hit->transform()->sceneObject().GetComponent<KorvanmereEntityBehaviour>() == senses->Target();
}

bool EnemyMotor::IsFree(const Vector3& direction, bool withFallCheck)
{
    ObstacleCheck(direction);
    if (withFallCheck)
        FallCheck(direction);
    return !obstacleDetected && !(withFallCheck && fallDetected);
}

// Picks a detour point two units away. Enemies off the ground first try one slant up and one down,
// about 17 degrees each from the level; if both fail, they search round in 45-degree steps as
// walkers do.
void EnemyMotor::FindDetour(const Vector3& direction2d)
{
    Vector3 chosen;
    bool found = false;
    if (!GroundEnemy())
    {
        const float a = Random::Range(0, 2) == 0 ? 0.3f : -0.3f;
        for (const Vector3& tryDirection : {Unit(direction2d + Vector3(0.0f, a, 0.0f)), Unit(direction2d - Vector3(0.0f, a, 0.0f))})
            if (IsFree(tryDirection, false))
            {
                chosen = tryDirection;
                found = true;
                break;
            }
    }
    if (!found)
    {
        const float now = Time::time();
        // After more than two seconds without being stuck, the side chosen earlier is forgotten.
        // lastTimeWasStuck is written at the end of the method, so here it still holds the time of
        // the previous call.
        if (now - lastTimeWasStuck > 2.0f)
        {
            checkingClockwiseTimer = 0.0f;
            didClockwiseCheck = false;
        }
        if (checkingClockwiseTimer <= 0.0f)
        {
            // The chosen side has used up its time and the enemy is still stuck, so the other side
            // gets a turn. Clearing the flag makes the turn after that probe afresh.
            if (didClockwiseCheck)
            {
                didClockwiseCheck = false;
                checkingClockwiseTimer = 5.0f;
                checkingClockwise = !checkingClockwise;
            }
            else
            {
                const float a = Random::Range(0, 2) == 0 ? 45.0f : -45.0f;
                if (IsFree(Rotated(direction2d, a), true))
                    checkingClockwise = a > 0.0f;
                else if (IsFree(Rotated(direction2d, -a), true))
                    checkingClockwise = -a > 0.0f;
                else
                    checkingClockwise =
                        Vector3::SignedAngle(Unit(destination - Position()), direction2d, Vector3::up()) > 0.0f;
                checkingClockwiseTimer = 5.0f;
                didClockwiseCheck = true;
            }
        }
        // With 45 degrees blocked but 90 free, the loop stops at i = 2 and the detour leads
        // sideways. The eighth step is a full turn, so when nothing is free chosen ends as the
        // original direction.
        const float step = checkingClockwise ? 45.0f : -45.0f;
        for (int32_t i = 1; i <= 8; ++i)
        {
            chosen = Rotated(direction2d, step * static_cast<float>(i));
            if (IsFree(chosen, true))
                break;
        }
    }
    detourDestination = Position() + chosen * 2.0f;
    if (avoidObstaclesTimer <= 0.0f)
        avoidObstaclesTimer = 0.75f;
    lastTimeWasStuck = Time::time();
}

void EnemyMotor::WaterMove(const Vector3& motion)
{
    if (!controller)
        return;
    int16_t waterLevel = noWaterLevel;
    if (senses && senses->Player())
        if (const PlayerEnterExit* enterExit = senses->Player()->GetComponent<PlayerEnterExit>())
            waterLevel = enterExit->BlockWaterLevel();
    if (waterLevel == noWaterLevel)
        return;
    // Levels count downward in steps of 0.025, so a level of 100 puts the surface at y = -2.5. A
    // swimmer at -4.5 is then within 2.5 of it and may not rise further; one at -6 still may.
    const float surface = static_cast<float>(-waterLevel) * 0.025f;
    const float y = Position().y;
    if (y >= surface)
        return;
    Vector3 move = motion;
    if (move.y > 0.0f && y + 2.5f >= surface)
        move.y = 0.0f;
    controller->Move(move * Time::deltaTime());
}

void EnemyMotor::KnockbackMovement(bool classicTick)
{
    if (!mobile || knockbackSpeed <= 0.0f)
        return;
    const MobileStates state = mobile->EnemyState();
    if (state == MobileStates::SeducerTransform1 || state == MobileStates::SeducerTransform2)
        return;
    if (knockbackSpeed > knockbackCap)
        knockbackSpeed = knockbackCap;
    if (knockbackSpeed > knockbackDecay && state != MobileStates::PrimaryAttack)
        mobile->ChangeEnemyState(MobileStates::Hurt);

    // The limit applies to the motion and not to the stored speed, so a hit above it pushes for
    // longer instead of faster. The stored speed fades on classic ticks only, however often the
    // method runs.
    const Vector3 motion = knockbackDirection * std::min(knockbackSpeed, knockbackTopSpeed);
    if (swims)
        WaterMove(motion);
    else if (flies || isLevitating)
    {
        if (controller)
            controller->Move(motion * Time::deltaTime());
    }
    else if (controller)
        controller->MoveWithGravity(motion);

    if (classicTick)
    {
        knockbackSpeed -= knockbackDecay;
        if (knockbackSpeed <= knockbackDecay && mobile->EnemyState() != MobileStates::PrimaryAttack)
            mobile->ChangeEnemyState(MobileStates::Move);
    }
    if (knockbackSpeed > knockbackEvaluate && senses)
        EvaluateMoveInForAttack();
    canAct = false;
    flyerFalls = true;
}

// At most one case applies: a slow-falling walker sinks at 1 unit per second, another walker off
// the ground falls freely, and a flyer falls only once flyerFalls is set, as knockback does.
void EnemyMotor::ApplyGravity()
{
    if (!controller)
        return;
    const auto own = entity.lock();
    const bool slowFalling = own && own->IsSlowFalling();
    const bool grounded = controller->isGrounded();
    if (slowFalling && GroundEnemy() && !grounded)
    {
        const Vector3 velocity = controller->velocity();
        controller->Move(Vector3(velocity.x * 0.97f, -1.0f, velocity.z * 0.97f) * Time::deltaTime());
    }
    else if (GroundEnemy() && !grounded)
    {
        const Vector3 before = Position();
        controller->MoveWithGravity(Vector3::zero());
        falls = true;
        // lastPosition dates from the last UpdateToIdleOrMoveAnim. A walker that has not moved
        // since, such as one wedged without ground contact, may still act; otherwise it could be
        // held there for good.
        if (!EnemySenses::SamePosition(before, lastPosition))
            canAct = false;
    }
    else if (flyerFalls && flies && !isLevitating && !slowFalling)
    {
        controller->MoveWithGravity(Vector3::zero());
        falls = true;
    }
}

// Measures from the last height at which the enemy was supported. Controlled flight, levitation
// and slow falling move that height along, so only the uncontrolled part of a descent hurts.
void EnemyMotor::ApplyFallDamage()
{
    if (!controller)
        return;
    const float y = Position().y;
    const auto own = entity.lock();
    const bool slowFalling = own && own->IsSlowFalling();
    if (controller->isGrounded())
    {
        if (falls)
        {
            const float drop = lastGroundedY - y;
            if (drop > fallDamageFreeDrop && own)
            {
                own->DecreaseHealth(static_cast<int32_t>((drop - fallDamageFreeDrop) * fallDamagePerUnit));
                if (RulesServices::ShowBloodSplash)
                    RulesServices::ShowBloodSplash(sceneObject(), 0, Position());
                // The interface's source is not placed in the world: the
                // sound plays at full volume wherever the ground is.
                if (KorvanmereUI::HasInstance())
                    KorvanmereUI::Instance()->PlayOneShot(static_cast<SoundClips>(fallDamageSound));
            }
        }
        lastGroundedY = y;
    }
    else if ((flies && !flyerFalls) || isLevitating || slowFalling)
        lastGroundedY = y;
}

void EnemyMotor::HandleBashing(bool classicTick)
{
    if (!bashing)
        return;
    // The blow itself lands through the attack, which bashes the door.
    if (classicTick && BashRollStartsBlow(KMRandom::rand(), static_cast<int32_t>(LiveSpeed())) &&
        MeleeTimerRunOut() && mobile)
    {
        mobile->ChangeEnemyState(MobileStates::PrimaryAttack);
        ResetMeleeTimer();
    }
    canAct = false;
}

// The remainder must reach speed / 8 + 6. At speed 50 that is 12, so 38 of the 50 remainders pass;
// at speeds 1 to 6 none can. Speed 0 takes the raw roll, which avoids a division by zero.
bool EnemyMotor::BashRollStartsBlow(uint32_t r, int32_t speed)
{
    const uint32_t s = static_cast<uint32_t>(std::max(0, speed));
    const uint32_t remainder = s == 0 ? r : r % s;
    return remainder >= s / 8 + 6;
}

// A closed, unlocked door is toggled and the method ends there. Otherwise bashing is worked out
// anew, so it lapses as soon as one of its conditions fails.
void EnemyMotor::OpenDoors()
{
    if (!mobile || !mobile->Enemy().CanOpenDoors || !senses)
        return;
    KorvanmereActionDoor* door = senses->LastKnownDoor();
    if (door && senses->DistanceToDoor() < OpenDoorDistance && !door->IsOpen() && !door->IsLocked())
    {
        door->ToggleDoor(false);
        return;
    }
    // A locked door in reach is bashed by an enemy that has lost sight of
    // the target it means to close in on.
    bashing = KorvanmereCore::Settings().EnhancedCombatAI() && !senses->TargetInSight() && moveInForAttack && door &&
              senses->DistanceToDoor() <= AttackMeleeDistance() && door->IsLocked();
}

void EnemyMotor::HeightAdjust()
{
    if (!controller)
        return;
    if (!resetHeight)
    {
        if (HasFlag(controller->collisionFlags(), CollisionFlags::Sides) && originalHeight > doorCrouchingHeight)
        {
            // Shrinking about a fixed centre would lift the feet, so the centre drops by half the
            // difference. From 2.4 to 1.8 that is 0.3, and the bottom stays 1.2 below the old
            // centre. Standing up takes the same amount back.
            centerChange = (doorCrouchingHeight - controller->height()) * 0.5f;
            Vector3 center = controller->center();
            center.y += centerChange;
            controller->SetCenter(center);
            controller->SetHeight(doorCrouchingHeight);
            resetHeight = true;
            heightChangeTimer = 0.5f - Time::deltaTime();
        }
        return;
    }
    if (heightChangeTimer <= 0.0f)
    {
        Vector3 center = controller->center();
        center.y -= centerChange;
        controller->SetCenter(center);
        controller->SetHeight(originalHeight);
        resetHeight = false;
    }
    else
        heightChangeTimer -= Time::deltaTime();
}

// Turning is measured on classic ticks and the result held in between. lastPosition is written
// even during a one-shot animation, because ApplyGravity compares against it.
void EnemyMotor::UpdateToIdleOrMoveAnim(bool classicTick)
{
    const Vector3 position = Position();
    if (mobile && !mobile->IsPlayingOneShot())
    {
        if (classicTick)
        {
            const Vector3 forward = transform().forward();
            const Vector3 flat(forward.x, 0.0f, forward.z);
            rotating = !EnemySenses::SamePosition(flat, lastDirection);
            lastDirection = flat;
        }
        mobile->ChangeEnemyState(!rotating && EnemySenses::SamePosition(position, lastPosition) ? MobileStates::Idle
                                                                                               : MobileStates::Move);
    }
    lastPosition = position;
}

} // namespace km
