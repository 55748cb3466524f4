#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"
#include "player/climbing/AdvancedClimbingData.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace km {

class AcrobatMotor;
class CharacterController;
class Collider;
class LevitateMotor;
class PlayerGroundMotor;
class PlayerMotor;
class PlayerMoveScanner;
class PlayerSpeedChanger;
class RappelMotor;

// Lets the player climb walls. The player motor calls ClimbingCheck in every
// fixed step on foot: pushing forward against a wall without drifting, or
// falling along one, starts a climb after a start period and a skill check
// against the Climbing skill; while climbing, continue checks can make the
// player slip until a check regains the hold. The motor finds the wall
// being climbed and moves the player on it: straight up (the classic mode)
// or, with the setting AdvancedClimbing, up, down, sideways and round
// inside and outside corners. Two console commands: "debug_climb" shows the
// motor's state, "tpc" makes every check succeed. On the player's object.
// Main thread only.
class ClimbingMotor : public Component
{
public:
    static constexpr int32_t graspWallMinChance = 40;
    static constexpr int32_t startClimbMinChance = 70;
    static constexpr int32_t continueClimbMinChance = 50;
    static constexpr int32_t regainHoldMinChance = 20;
    static constexpr int32_t continueClimbingSkillCheckFrequency = 15;
    static constexpr int32_t debugLineCount = 22;

    // --- state ---
    bool IsClimbing() const { return isClimbing; }
    void SetIsClimbing(bool value) { isClimbing = value; }
    bool WasClimbing() const { return wasClimbing; }
    bool IsSlipping() const { return isSlipping; }
    bool AtOutsideCorner() const { return atOutsideCorner; }
    bool AtInsideCorner() const { return atInsideCorner; }
    const Vector3& WallGrabDirection() const { return myLedgeDirection; }
    const Vector3& WallDirection() const { return wallDirection; }
    const Vector3& MoveDirection() const { return moveDirection; }
    float ClimbingStartTimer() const { return climbingStartTimer; }
    float StartClimbHorizontalTolerance() const { return startClimbHorizontalTolerance; }
    float StartClimbSkillCheckFrequency() const { return startClimbSkillCheckFrequency; }
    bool ShowClimbingModeMessage() const { return showClimbingModeMessage; }
    bool PerfectClimbing() const { return perfectClimbing; }
    void SetPerfectClimbing(bool value) { perfectClimbing = value; }
    // Set in the step in which an advanced climb was ended by crouch or jump.
    bool WallEject() const { return wallEject; }
    // Set while the player climbs down under an overhang that can be hung from.
    bool ClimbQuitMoveUnderToHang() const { return climbQuitMoveUnderToHang; }

    // --- work ---
    // The fixed-step decision and move.
    void ClimbingCheck();
    // Tallies one use of Climbing, then rolls against the rules' chance of
    // the base; perfect climbing, a pull over a top edge and feet less than
    // 0.25 above a dungeon block's water never fail.
    bool ClimbingSkillCheck(int32_t basePercentSuccess);
    void StartClimbing();
    void StopClimbing(bool fromHanging = false);

    // --- saving ---
    AdvancedClimbingData_v1 GetSaveData() const;
    // A saved climb resumes only with advanced climbing on and directions
    // that are finite and not zero (otherwise logged, not climbing).
    void RestoreSaveData(const AdvancedClimbingData_v1& data);

    // --- the developer overlay ---
    bool DebugOverlayShown() const { return debugOverlayShown; }
    // Showing it starts the developer overlays' drawing when it is not running.
    void SetDebugOverlayShown(bool shown);
    // The overlay's 22 lines, "name: value", in their order.
    std::vector<std::string> DebugLines() const;

    // The climbing motor of the player's object (tagged "Player"); null without.
    static ClimbingMotor* OnPlayer();
    // Registers "debug_climb" and "tpc" unless they are there.
    static void RegisterConsoleCommands();

    // The inside-corner test of a side hit at distance h for a controller of
    // radius r, a the angle in degrees between the corner normal and the
    // reversed strafe.
    static bool IsInsideCorner(float h, float r, float a);
    // Where the lines (p, a) and (q, b) meet; none when they are not
    // coplanar or are parallel.
    static std::optional<Vector3> LineIntersection(const Vector3& p, const Vector3& a, const Vector3& q,
                                                   const Vector3& b);
    // Climbable: no moving action object and no enemy.
    static bool IsClimbable(const Collider* collider);

protected:
    void Awake() override;
    void Start() override;
    void OnDrawGui() override;

private:
    bool FindCompanions();
    bool RayDownHits(float distance) const;
    void CeilingCheck();
    void EndAttempt(bool advanced, bool abort);
    void NotClimbing();
    void FindClimbedWall();
    void MoveOnWall(bool advanced);
    void AdvancedMove();
    void Strafe(bool right, Vector3& strafe);
    Vector3 ControllerPosition() const;
    Vector2 HorizontalPosition() const;

    bool isClimbing = false;
    bool wasClimbing = false;
    bool isSlipping = false;
    bool atOutsideCorner = false;
    bool atInsideCorner = false;
    bool overrideSkillCheck = false;
    bool releasedFromCeiling = false;
    float climbingStartTimer = 0.0f;
    float climbingContinueTimer = 0.0f;
    bool showClimbingModeMessage = true;
    bool touchingSidesRestoreForce = false;
    Vector2 lastHorizontalPosition;
    Vector3 myLedgeDirection;
    Vector3 wallDirection;
    Vector3 adjacentLedgeDirection;
    Ray myStrafeRay{Vector3::zero(), Vector3::zero()};
    Ray adjacentWallRay{Vector3::zero(), Vector3::zero()};
    Ray cornerNormalRay{Vector3::zero(), Vector3::zero()};
    Vector3 moveDirection;
    float startClimbHorizontalTolerance = 0.12f;
    float startClimbSkillCheckFrequency = 14.0f;
    float regainHoldSkillCheckFrequency = 5.0f;
    bool perfectClimbing = false;
    bool wallEject = false;
    bool climbQuitMoveUnderToHang = false;
    bool debugOverlayShown = false;

    PlayerMotor* playerMotor = nullptr;
    LevitateMotor* levitateMotor = nullptr;
    CharacterController* controller = nullptr;
    AcrobatMotor* acrobatMotor = nullptr;
    PlayerSpeedChanger* speedChanger = nullptr;
    PlayerGroundMotor* groundMotor = nullptr;
    RappelMotor* rappelMotor = nullptr;
    PlayerMoveScanner* scanner = nullptr;
};

} // namespace km
