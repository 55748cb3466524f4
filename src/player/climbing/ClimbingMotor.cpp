/*
 * Decides on every ClimbingCheck whether a wall climb begins, goes on or ends, and moves the
 * player while it lasts. The check reads input and contacts and ends the attempt on any reason to
 * stop. Otherwise timers lead to skill rolls, FindClimbedWall picks the wall and MoveOnWall moves
 * along it. Strafing and corners belong to advanced climbing alone. The timers, wallDirection and
 * myLedgeDirection carry over between checks, so the order of the steps matters. A save keeps just
 * a climb in progress, and restoring clears the passing state first.
 */
#include "player/climbing/ClimbingMotor.h"

#include "core/console/ConsoleCommandsDatabase.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "core/game/GameServices.h"
#include "core/app/AScreen.h"
#include "engine/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Capsule.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "player/InputManager.h"
#include "player/climbing/RappelMotor.h"
#include "player/motor/AcrobatMotor.h"
#include "player/motor/LevitateMotor.h"
#include "player/motor/MotionServices.h"
#include "player/motor/MotorContext.h"
#include "player/motor/PlayerGroundMotor.h"
#include "player/motor/PlayerMotor.h"
#include "player/motor/PlayerSpeedChanger.h"
#include "player/scanning/PlayerMoveScanner.h"
#include "scene/GameRulesServices.h"
#include "scene/actions/KorvanmereAction.h"
#include "scene/diagnostics/OverlayCanvas.h"
#include "scene/mobiles/KorvanmereEnemy.h"
#include "utility/Dice100.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace km {

namespace {

using Actions = InputManager::Actions;

bool Held(Actions action) { return InputManager::Instance()->HasAction(action); }

// An exact comparison, because a ledge direction of exactly zero stands for "no wall known yet".
bool IsZero(const Vector3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

// Guards directions that come from a save or a surface normal. NaN and infinity fail, and so does
// a length below about 0.0001, which could not be normalized sensibly.
bool IsUsableDirection(const Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && v.sqrMagnitude() > 1e-8f;
}

Vector3 Horizontal(const Vector3& v) { return Vector3(v.x, 0.0f, v.z); }

std::string Text(bool value) { return value ? "True" : "False"; }
std::string Text(float value) { return fmt::format("{0}", value); }
std::string Text(const Vector2& v) { return fmt::format("({0:.2f}, {1:.2f})", v.x, v.y); }
std::string Text(const Vector3& v) { return fmt::format("({0:.2f}, {1:.2f}, {2:.2f})", v.x, v.y, v.z); }
std::string Text(const Ray& r) { return fmt::format("Origin: {0}, Dir: {1}", Text(r.origin), Text(r.direction)); }

// The native size of the overlay panel, scaled to fit the screen.
constexpr float overlayWidth = 640.0f;
constexpr float overlayHeight = 400.0f;
constexpr float overlayLineSpacing = 10.0f;

} // namespace

// The commands look the motor up when they run instead of keeping a pointer from registration, so
// they act on the player that exists at that moment. Null when there is none.
ClimbingMotor* ClimbingMotor::OnPlayer()
{
    SceneObject* player = SceneObject::FindWithTag("Player");
    return player ? player->GetComponent<ClimbingMotor>() : nullptr;
}

void ClimbingMotor::RegisterConsoleCommands()
{
    try
    {
        // Awake runs for each new motor, so a command that is already there is left alone.
        if (!ConsoleCommandsDatabase::HasCommand("debug_climb"))
            ConsoleCommandsDatabase::RegisterCommand(
                "debug_climb", "Set the climbing debugging to 1 or 0", "debug_climb <0 or 1>",
                [](const std::vector<std::string>& args) -> std::string {
                    ClimbingMotor* motor = OnPlayer();
                    if (args.empty())
                        return motor && motor->DebugOverlayShown() ? "Climbing debug is enabled"
                                                                   : "Climbing debug is not enabled";
                    if (args[0] != "0" && args[0] != "1")
                        return "Invalid argument '" + args[0] + "': expected '0' or '1'";
                    if (motor)
                        motor->SetDebugOverlayShown(args[0] == "1");
                    return "Success";
                });
        if (!ConsoleCommandsDatabase::HasCommand("tpc"))
            ConsoleCommandsDatabase::RegisterCommand(
                "tpc", "Toggles \"perfect climbing\"", "tpc", [](const std::vector<std::string>&) -> std::string {
                    ClimbingMotor* motor = OnPlayer();
                    // Without a player this is false, and the command reports "off".
                    const bool on = motor && !motor->PerfectClimbing();
                    if (motor)
                        motor->SetPerfectClimbing(on);
                    return std::string("Perfect climbing is now ") + (on ? "on" : "off");
                });
    }
    catch (const std::exception& e)
    {
        // A failed registration costs only the console commands; the motor itself goes on working.
        Log::Error(fmt::format("ClimbingMotor: could not register its console commands: {0}", e.what()));
    }
}

void ClimbingMotor::Awake() { RegisterConsoleCommands(); }

void ClimbingMotor::Start() { FindCompanions(); }

void ClimbingMotor::SetDebugOverlayShown(bool shown)
{
    // ImGui is started only on the change from hidden to shown, not when the overlay is already
    // on.
    if (shown && !debugOverlayShown)
        OverlayCanvas::StartImGui();
    debugOverlayShown = shown;
}

// Six companions are required, and once all are found the search is not repeated. The levitate and
// rappel motors are optional, so every use of them has to test for null. While a required one is
// missing, each call searches again and ClimbingCheck does nothing.
bool ClimbingMotor::FindCompanions()
{
    if (playerMotor && controller && acrobatMotor && speedChanger && groundMotor && scanner)
        return true;
    playerMotor = GetComponent<PlayerMotor>();
    levitateMotor = GetComponent<LevitateMotor>();
    controller = GetComponent<CharacterController>();
    acrobatMotor = GetComponent<AcrobatMotor>();
    speedChanger = GetComponent<PlayerSpeedChanger>();
    groundMotor = GetComponent<PlayerGroundMotor>();
    rappelMotor = GetComponent<RappelMotor>();
    scanner = GetComponent<PlayerMoveScanner>();
    return playerMotor && controller && acrobatMotor && speedChanger && groundMotor && scanner;
}

Vector3 ClimbingMotor::ControllerPosition() const { return controller->transform().position(); }

Vector2 ClimbingMotor::HorizontalPosition() const
{
    const Vector3 p = ControllerPosition();
    return Vector2(p.x, p.z);
}

bool ClimbingMotor::RayDownHits(float distance) const
{
    return Physics::RayHit(ControllerPosition(), Vector3::down(), distance, MotorContext::CorporealMask())
        .has_value();
}

void ClimbingMotor::ClimbingCheck()
{
    if (!FindCompanions())
        return;
    const float dt = Time::deltaTime();
    const float divisor = playerMotor->systemTimerUpdatesDivisor;
    const bool advanced = KorvanmereCore::Settings().AdvancedClimbing();
    // A grasp is an attempt to catch a wall in mid-fall. It has its own tolerance, wait and
    // chance, and with advanced climbing it does not need the forward key.
    const bool grasp = !isClimbing && !isSlipping && acrobatMotor->Falling();
    const bool back = Held(Actions::MoveBackwards);
    const bool forward = Held(Actions::MoveForwards);

    bool grounded = false;
    // The ground matters only to a fall, a climb down or a slip. A climber moving up from the
    // floor is not tested, or the floor would end the climb at once. At a controller height of 1.8
    // the ray reaches 1.02 below the controller's position.
    if (grasp || (isClimbing && (back || isSlipping)))
        grounded = RayDownHits(controller->height() * 0.5f + 0.12f);

    const bool rappelling = rappelMotor && rappelMotor->IsRappelling();
    if (!advanced)
    {
        startClimbHorizontalTolerance = 0.12f;
        startClimbSkillCheckFrequency = 14.0f;
    }
    else if (rappelling)
    {
        // While rappelling the wait is almost nothing: the first check adds its time to a timer at
        // zero, and the next one already rolls. The wide tolerance allows for the swing.
        startClimbHorizontalTolerance = 2.0f;
        startClimbSkillCheckFrequency = 0.0f;
    }
    else if (grasp)
    {
        startClimbHorizontalTolerance = 0.9f;
        startClimbSkillCheckFrequency = 5.0f;
    }
    else
    {
        startClimbHorizontalTolerance = 0.12f;
        startClimbSkillCheckFrequency = 14.0f;
    }

    // Classic climbing ends as soon as forward is released. Advanced climbing lets the player hang
    // on without a key and ends on crouch or jump.
    const bool abort = advanced ? Held(Actions::Crouch) || Held(Actions::Jump) : !forward;
    // Holds for a single check: cleared here, and set again only by EndAttempt.
    wallEject = false;
    climbQuitMoveUnderToHang = back && !scanner->HitSomethingInFront && scanner->FrontUnderCeiling.has_value();

    const CollisionFlags flags = playerMotor->CollisionFlags();
    // Works with the wallDirection left by the previous check, since the wall for this one has not
    // been looked for yet.
    if (HasFlag(flags, CollisionFlags::Above) && isClimbing)
        CeilingCheck();

    bool touching = HasFlag(flags, CollisionFlags::Sides);
    // A climb restored from a save may not have reported a side contact yet, so the restore flag
    // stands in for it. The first real contact, or the end of the climb, clears the flag.
    if (touching)
        touchingSidesRestoreForce = false;
    else if (isClimbing && touchingSidesRestoreForce)
        touching = true;
    else
        touchingSidesRestoreForce = false;

    // Taken before anything below can change isClimbing, so it still tells the state in which this
    // check began.
    wasClimbing = isClimbing;

    // The player has to keep pressing at one spot until the wait is over. Sliding 0.2 along a wall
    // with a tolerance of 0.12 ends the attempt, and EndAttempt makes the new position the next
    // starting point.
    const bool drifted = forward && !isClimbing &&
                         Vector2::Distance(lastHorizontalPosition, HorizontalPosition()) >=
                             startClimbHorizontalTolerance;
    const bool levitating = levitateMotor && (levitateMotor->IsLevitating() || levitateMotor->IsSwimming());
    // Any one of these is enough to end the attempt or the climb. The last one catches a slipping
    // player who has reached the ground.
    if (abort || (!grasp && !forward && !isClimbing) || climbQuitMoveUnderToHang || !touching || levitating ||
        playerMotor->IsRiding() || drifted || grounded || (isSlipping && HasFlag(flags, CollisionFlags::Below)))
    {
        EndAttempt(advanced, abort);
        NotClimbing();
        return;
    }

    // No roll is made until the wait is over. After that a failed start from standing keeps its
    // timer and rolls again on the next check, while a failed grasp has to wait the whole time
    // again.
    if (climbingStartTimer <= startClimbSkillCheckFrequency * divisor)
        climbingStartTimer += dt;
    else if (!isClimbing)
    {
        if (grasp)
        {
            if (ClimbingSkillCheck(graspWallMinChance))
                StartClimbing();
            else
                climbingStartTimer = 0.0f;
        }
        else if (ClimbingSkillCheck(startClimbMinChance))
            StartClimbing();
    }

    // A climb begun just above is already moved in this same check.
    if (isClimbing)
    {
        const float period = isSlipping ? regainHoldSkillCheckFrequency
                                        : static_cast<float>(continueClimbingSkillCheckFrequency);
        if (climbingContinueTimer <= period * divisor)
            climbingContinueTimer += dt;
        else
        {
            climbingContinueTimer = 0.0f;
            // Only movement risks the hold. A player who keeps still when the period ends makes no
            // roll, and a slip ends there too.
            const bool moving = forward || back || Held(Actions::MoveLeft) || Held(Actions::MoveRight);
            if (moving)
                isSlipping = !ClimbingSkillCheck(isSlipping ? regainHoldMinChance : continueClimbMinChance);
            else
                isSlipping = false;
        }
        // This can stop the climb when the wall turns out not to be climbable, which is why
        // isClimbing is tested again before moving.
        FindClimbedWall();
        if (isClimbing)
        {
            MoveOnWall(advanced);
            // A slipping climber counts as falling; one with a firm hold does not, although the
            // feet are off the ground.
            acrobatMotor->SetFalling(isSlipping);
            return;
        }
    }
    NotClimbing();
}

// Helps a climber whose head meets a ceiling. One ray goes up near the wall side and one just
// behind the player's middle. With a radius of 0.35 and a height of 1.8 they start 0.315 ahead and
// 0.035 behind, and reach 1.2 and 1.4 up. When the first ray finds no ceiling, the player is only
// nudged 0.1 away from the wall.
void ClimbingMotor::CeilingCheck()
{
    const Vector3 position = ControllerPosition();
    const float radius = controller->radius();
    const float halfHeight = controller->height() * 0.5f;
    const uint32_t mask = MotorContext::CorporealMask();
    if (Physics::RayHit(position + wallDirection * (radius * 0.9f), Vector3::up(), halfHeight + 0.3f, mask))
    {
        // Round the lip of an overhang when there is room above the player.
        if (!Physics::RayHit(position - wallDirection * (radius * 0.1f), Vector3::up(), halfHeight + 0.5f, mask))
            controller->Move(Vector3::up() * 0.3f - wallDirection * 0.4f);
    }
    else
        controller->Move(-wallDirection * 0.1f);
}

void ClimbingMotor::EndAttempt(bool advanced, bool abort)
{
    // Has to be worked out before isClimbing is cleared, because only a running climb can be
    // ejected from.
    wallEject = advanced && abort && isClimbing;
    isClimbing = false;
    showClimbingModeMessage = true;
    climbingStartTimer = 0.0f;
    lastHorizontalPosition = HorizontalPosition();
}

// Clears what belongs to a climb and hands a known ledge direction to the scanner. While
// rappelling it leaves everything as it is, including moveDirection and the slip.
void ClimbingMotor::NotClimbing()
{
    if (rappelMotor && rappelMotor->IsRappelling())
        return;
    isSlipping = false;
    atOutsideCorner = false;
    atInsideCorner = false;
    overrideSkillCheck = false;
    showClimbingModeMessage = true;
    moveDirection = Vector3::zero();
    if (!IsZero(myLedgeDirection))
        scanner->CutAndPasteVectorToDetached(myLedgeDirection);
}

// Every call tallies the skill, even when perfect climbing or the override makes the result
// certain. The dice come next, and a failed roll still passes close to dungeon water.
bool ClimbingMotor::ClimbingSkillCheck(int32_t basePercentSuccess)
{
    IPlayerEntity* entity = MotorContext::Entity();
    if (entity)
        entity->TallySkill(KMCareer::Skills::Climbing, 1);
    if (perfectClimbing || overrideSkillCheck)
        return true;
    if (!Dice100::FailedRoll(MotionServices::CalculateClimbingChance(basePercentSuccess)))
        return true;
    // Feet less than 0.25 above a dungeon block's water never slip.
    const PlayerPlace place = GameServices::Place();
    if (!controller || place.blockWaterLevel == PlayerPlace::noWaterLevel)
        return false;
    const float y = ControllerPosition().y;
    // The left side is the height of the feet less 0.25. With a controller height of 1.8 it comes
    // to y - 1.15. A water level of 40 puts the surface at -1.0, so a player with y below 0.15
    // keeps the hold.
    return y + 1.9f - 0.95f - controller->height() * 0.5f - 1.2f <
           -static_cast<float>(place.blockWaterLevel) * 0.025f;
}

void ClimbingMotor::StartClimbing()
{
    if (isClimbing)
        return;
    isClimbing = true;
    // A jump that ends in a grasp is over once the climb begins.
    if (acrobatMotor)
        acrobatMotor->SetJumping(false);
}

// Unlike EndAttempt this leaves wallEject and lastHorizontalPosition alone, so the next attempt is
// still measured from the old spot.
void ClimbingMotor::StopClimbing(bool)
{
    isClimbing = false;
    showClimbingModeMessage = true;
    climbingStartTimer = 0.0f;
}

// Enemies and objects whose action is moving them cannot be climbed; such an object can be climbed
// again once it rests. A null collider is refused.
bool ClimbingMotor::IsClimbable(const Collider* collider)
{
    if (!collider)
        return false;
    const SceneObject& object = collider->sceneObject();
    if (object.GetComponent<KorvanmereEnemy>())
        return false;
    const KorvanmereAction* action = object.GetComponent<KorvanmereAction>();
    return !(action && action->IsMoving());
}

void ClimbingMotor::FindClimbedWall()
{
    // The wall below is asked for only when there is none above.
    if (!scanner->CutAndPasteAboveBehindWallTo(myLedgeDirection))
        scanner->CutAndPasteBelowBehindWallTo(myLedgeDirection);

    // Chooses where to look for the wall: the way the player faces when no ledge is known, into
    // the edge at an outside corner, and otherwise along the known ledge direction. The corner
    // normal points outwards, so it is reversed.
    if (IsZero(myLedgeDirection))
        wallDirection = controller->transform().forward();
    else if (atOutsideCorner)
        wallDirection = -cornerNormalRay.direction;
    else
        wallDirection = myLedgeDirection;

    const float height = controller->height();
    const float radius = controller->radius();
    // The capsule is set high on purpose of the sweep: at a height of 1.8 its points lie 0.72
    // below and 1.08 above the controller's centre.
    const Vector3 p1 = ControllerPosition() + controller->center() - Vector3::up() * (0.4f * height);
    const Capsule capsule{p1, p1 + Vector3::up() * height, radius};
    const std::optional<RaycastHit> hit =
        Physics::SweepHit(capsule, wallDirection, radius + 0.1f, MotorContext::CorporealMask());
    // A miss does not end the climb. A known ledge direction is kept, and only when there is none
    // is the scanner's front wall taken over.
    if (!hit)
    {
        if (IsZero(myLedgeDirection))
            scanner->CutAndPasteFrontWallTo(myLedgeDirection);
        return;
    }
    if (!IsClimbable(hit->collider))
    {
        StopClimbing();
        return;
    }
    // Shown once for each climb; every way of ending or restoring one arms it again.
    if (showClimbingModeMessage)
    {
        MotorContext::ShowLocalizedHUDText("climbingMode");
        showClimbingModeMessage = false;
    }
    const Vector3 into = Horizontal(-hit->normal);
    // The reversed normal points into the wall, and flattening it makes a sloped wall count as
    // upright: (0, 0.6, 0.8) becomes (0, 0, -1). A floor or ceiling leaves nothing horizontal, so
    // the old direction stays.
    if (IsUsableDirection(into))
        myLedgeDirection = into.normalized();
    // The origin takes the player's own height, so the strafe line runs level with the player.
    // Strafe replaces the direction.
    myStrafeRay = Ray{Vector3(hit->point.x, ControllerPosition().y, hit->point.z), hit->normal.normalized()};
}

// Sets moveDirection in one of three ways and moves once. A slip hands the player to gravity,
// classic climbing always goes up while pressing into the wall, and advanced climbing follows the
// keys.
void ClimbingMotor::MoveOnWall(bool advanced)
{
    if (isSlipping)
    {
        acrobatMotor->CheckInitFall(moveDirection);
        acrobatMotor->ApplyGravity(moveDirection);
    }
    else if (!advanced)
    {
        moveDirection = wallDirection * playerMotor->Speed();
        moveDirection.y = speedChanger->GetClimbingSpeed(playerMotor->Speed());
    }
    else
        AdvancedMove();
    // All three ways go through the ground motor, so the move takes a moving platform into
    // account.
    groundMotor->MoveWithMovingPlatform(moveDirection);
}

void ClimbingMotor::AdvancedMove()
{
    const float speed = playerMotor->Speed();
    const float c = speedChanger->GetClimbingSpeed(speed);
    moveDirection = Vector3::zero();
    // Down wins when both keys are held.
    if (Held(Actions::MoveBackwards))
        moveDirection.y = -c;
    else if (!atOutsideCorner && (!scanner->HitSomethingInFront || Held(Actions::MoveForwards)))
    {
        moveDirection.y = c;
        // With nothing in front the player has reached the top and is carried upwards without a
        // key. The override keeps a failed roll from spoiling the last step, and it stays on until
        // the climb ends or a save is restored.
        if (!scanner->HitSomethingInFront)
            overrideSkillCheck = true;
    }

    const bool right = Held(Actions::MoveRight);
    // Right wins when both sides are held.
    if (right || Held(Actions::MoveLeft))
    {
        Vector3 strafe;
        Strafe(right, strafe);
        moveDirection += strafe * c;
    }
    // At an outside corner the strafe itself presses into the corner edge; a
    // push along the corner's diagonal would outweigh it and hold the player
    // back on the wall it is leaving.
    if (atOutsideCorner)
        return;
    // The push into the wall is added to the strafe and keeps the side contact without which the
    // next check would end the climb.
    moveDirection.x += wallDirection.x * speed;
    moveDirection.z += wallDirection.z * speed;
}

// Finds the sideways direction along the wall and carries the player from one wall to the next at
// corners. The result goes out through strafe, while the corner flags and rays stay for later
// checks.
void ClimbingMotor::Strafe(bool right, Vector3& strafe)
{
    const Vector3 up = Vector3::up();
    // The order of the factors picks the side. For a wall towards +z, right gives +x and left
    // gives -x.
    strafe = (right ? Vector3::Cross(up, myLedgeDirection) : Vector3::Cross(myLedgeDirection, up)).normalized();
    myStrafeRay.direction = strafe;
    const float radius = controller->radius();
    scanner->FindAdjacentSurface(ControllerPosition(), strafe * (radius + 0.5f),
                                 right ? RotationDirection::XZCounterClockwise : RotationDirection::XZClockwise);
    if (scanner->SideWall)
    {
        const AdjacentSurface& side = *scanner->SideWall;
        // Only a side wall met without a turn can be an inside corner. The angle uses the corner
        // normal left by an earlier call.
        if (side.adjacentTurns == 0)
            atInsideCorner = IsInsideCorner(side.turnHitDistance, radius,
                                            Vector3::Angle(cornerNormalRay.direction, -strafe));
        adjacentLedgeDirection = side.grabDirection;
        adjacentWallRay = side.adjacentSurfaceRay;
        // The find is used up here, but the copied direction and ray stay. A later scan that finds
        // nothing therefore still works with the last known neighbour.
        scanner->SideWall.reset();
    }

    if (const std::optional<Vector3> meeting = LineIntersection(myStrafeRay.origin, myStrafeRay.direction,
                                                                adjacentWallRay.origin, adjacentWallRay.direction))
    {
        // The corner normal points out of the corner, so the strafe round it
        // is taken about its reverse, the way the strafe along a wall is taken
        // about the into-wall direction: right goes on round the corner.
        const Vector3 cornerNormal = (-myLedgeDirection - adjacentLedgeDirection).normalized();
        // The player is at the outside corner once the two wall lines meet within 0.01 of the
        // player's own point on the wall.
        atOutsideCorner = Vector3::Distance(*meeting, myStrafeRay.origin) < 0.01f;
        if (atOutsideCorner)
            strafe = (right ? Vector3::Cross(cornerNormal, up) : Vector3::Cross(up, cornerNormal)).normalized();
        cornerNormalRay = Ray{*meeting, cornerNormal};
    }
    else
        atOutsideCorner = false;

    // An inside corner is turned at once. An outside one waits until the strafe runs nearly along
    // the next wall, which for unit vectors means within about 6 degrees.
    const bool turnsInside =
        atInsideCorner ||
        (atOutsideCorner && Vector3::Cross(strafe, adjacentWallRay.direction).sqrMagnitude() < 0.01f);
    if (turnsInside)
    {
        // The neighbour becomes the climbed wall. Both flags are cleared, so the next check treats
        // it as a plain wall and not as the same corner again.
        myLedgeDirection = adjacentLedgeDirection;
        atInsideCorner = false;
        atOutsideCorner = false;
        strafe = -adjacentWallRay.direction;
    }
}

// Two narrow windows pair the distance to the side wall with the angle. For a radius of 0.35 they
// are 0.50 to 0.52 at 66.5 to 68 degrees, and 0.395 to 0.42 at 44.5 to 45.5 degrees. Anything
// outside them is no inside corner.
bool ClimbingMotor::IsInsideCorner(float h, float r, float a)
{
    return (h < r + 0.17f && a > 66.5f && a < 68.0f && h > r + 0.15f) ||
           (h < r + 0.07f && a > 44.5f && a < 45.5f && h > r + 0.045f);
}

std::optional<Vector3> ClimbingMotor::LineIntersection(const Vector3& p, const Vector3& a, const Vector3& q,
                                                       const Vector3& b)
{
    const Vector3 w = q - p;
    const Vector3 n = Vector3::Cross(a, b);
    const float nn = n.sqrMagnitude();
    // Lines that do not lie in one plane, or run nearly parallel, have no usable meeting point. A
    // ray still at zero ends here too, before the division.
    if (std::fabs(Vector3::Dot(w, n)) >= 0.01f || nn <= 0.01f)
        return std::nullopt;
    // For example, from the origin along x against a line through (2, 0, 1) along z, the two
    // products give 2 over 1, and the lines meet at (2, 0, 0).
    return p + a * (Vector3::Dot(Vector3::Cross(w, b), n) / nn);
}

AdvancedClimbingData_v1 ClimbingMotor::GetSaveData() const
{
    AdvancedClimbingData_v1 data;
    // Outside an advanced climb the default record is saved, which restores as "not climbing".
    // Slips and corner state are not saved.
    if (!KorvanmereCore::Settings().AdvancedClimbing() || !isClimbing)
        return data;
    data.isClimbing = true;
    data.climbingStartTimer = climbingStartTimer;
    data.climbingContinueTimer = climbingContinueTimer;
    data.wallDirection = wallDirection;
    data.myLedgeDirection = myLedgeDirection;
    return data;
}

// Clears the passing state before looking at the record, so nothing of an earlier climb survives a
// load, even when the record holds no climb or is refused.
void ClimbingMotor::RestoreSaveData(const AdvancedClimbingData_v1& data)
{
    FindCompanions();
    releasedFromCeiling = false;
    overrideSkillCheck = false;
    isSlipping = false;
    atOutsideCorner = false;
    atInsideCorner = false;
    lastHorizontalPosition = Vector2();
    adjacentLedgeDirection = Vector3::zero();
    myStrafeRay = Ray{Vector3::zero(), Vector3::zero()};
    adjacentWallRay = Ray{Vector3::zero(), Vector3::zero()};
    cornerNormalRay = Ray{Vector3::zero(), Vector3::zero()};
    moveDirection = Vector3::zero();
    if (rappelMotor)
        rappelMotor->ResetRappelState();
    if (scanner)
        scanner->ResetAdjacentSurfaces();

    isClimbing = false;
    if (!KorvanmereCore::Settings().AdvancedClimbing() || !data.isClimbing)
        return;
    // A zero or non-finite direction would give the climb no wall to hold on to, so such a record
    // is logged and dropped.
    if (!IsUsableDirection(data.wallDirection) || !IsUsableDirection(data.myLedgeDirection))
    {
        Log::Warning(fmt::format("ClimbingMotor: the saved climb has an unusable wall ({0}) or ledge ({1}) "
                                 "direction; the player is not climbing",
                                 Text(data.wallDirection), Text(data.myLedgeDirection)));
        return;
    }
    isClimbing = true;
    climbingStartTimer = data.climbingStartTimer;
    climbingContinueTimer = data.climbingContinueTimer;
    wallDirection = data.wallDirection;
    myLedgeDirection = data.myLedgeDirection;
    showClimbingModeMessage = true;
    // Lets the first check go on before the controller has reported a side contact.
    touchingSidesRestoreForce = true;
    if (playerMotor)
        playerMotor->SetFreezeMotor(1.0f);
}

std::vector<std::string> ClimbingMotor::DebugLines() const
{
    return {
        "releasedFromCeiling: " + Text(releasedFromCeiling),
        "overrideSkillCheck: " + Text(overrideSkillCheck),
        "isClimbing: " + Text(isClimbing),
        "wasClimbing: " + Text(wasClimbing),
        "isSlipping: " + Text(isSlipping),
        "atOutsideCorner: " + Text(atOutsideCorner),
        "atInsideCorner: " + Text(atInsideCorner),
        "climbingStartTimer: " + Text(climbingStartTimer),
        "climbingContinueTimer: " + Text(climbingContinueTimer),
        "showClimbingModeMessage: " + Text(showClimbingModeMessage),
        "touchingSidesRestoreForce: " + Text(touchingSidesRestoreForce),
        "lastHorizontalPosition: " + Text(lastHorizontalPosition),
        "myLedgeDirection: " + Text(myLedgeDirection),
        "wallDirection: " + Text(wallDirection),
        "adjacentLedgeDirection: " + Text(adjacentLedgeDirection),
        "myStrafeRay: " + Text(myStrafeRay),
        "adjacentWallRay: " + Text(adjacentWallRay),
        "cornerNormalRay: " + Text(cornerNormalRay),
        "moveDirection: " + Text(moveDirection),
        "startClimbHorizontalTolerance: " + Text(startClimbHorizontalTolerance),
        "startClimbSkillCheckFrequency: " + Text(startClimbSkillCheckFrequency),
        "perfectClimbing: " + Text(perfectClimbing),
    };
}

void ClimbingMotor::OnDrawGui()
{
    // Until the HUD has a developer panel, the readout is a developer overlay
    // of the panel's 640 x 400 native units scaled to fit the screen.
    if (!debugOverlayShown)
        return;
    // The smaller ratio keeps the whole panel on the screen. At 1920 x 1080 the ratios are 3.0 and
    // 2.7, so lines are 27 pixels apart and the font size is 27.
    const float scale = std::min(static_cast<float>(AScreen::width()) / overlayWidth,
                                 static_cast<float>(AScreen::height()) / overlayHeight);
    // A very small window would otherwise round the font size down to zero.
    const int32_t fontSize = std::max(1, static_cast<int32_t>(overlayLineSpacing * scale));
    float y = 0.0f;
    for (const std::string& line : DebugLines())
    {
        OverlayCanvas::Label({0.0f, y, overlayWidth * scale, overlayLineSpacing * scale}, line, Color::white(),
                             fontSize);
        y += overlayLineSpacing * scale;
    }
}

} // namespace km
