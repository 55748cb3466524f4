#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace km {

class AcrobatMotor;
class CharacterController;
class ClimbingMotor;
class LevitateMotor;
class PlayerGroundMotor;
class PlayerMotor;
class PlayerMoveScanner;
class PlayerSpeedChanger;
class RappelMotor;

// With the setting AdvancedClimbing, lets a climbing player hang from a
// ceiling (after 10 timer ticks of forward pressure under it, or at once
// from a rappel that touches it) and move along under it; crouch, jump,
// losing the ceiling or levitating lets go. Nothing in the game calls
// HangingChecks: a caller that wants hanging calls it once per fixed step.
// On the player's object. Main thread only.
class HangingMotor : public Component
{
public:
    static constexpr int32_t continueClimbingSkillCheckFrequency = 15;
    static constexpr int32_t chancesToRegainGrip = 3;
    static constexpr int32_t regainHoldMinChance = 100;
    static constexpr int32_t continueHangMinChance = 100;

    enum class HangingTransitionState : int32_t
    {
        None = 0,
        ExitImmediately = 1,
        BeginAfterTimer = 2,
        BeginImmediately = 3,
    };

    bool IsHanging() const { return isHanging; }
    void SetIsHanging(bool value) { isHanging = value; }
    bool IsWithinHangingDistance() const { return isWithinHangingDistance; }
    bool IsLosingGrip() const { return isLosingGrip; }
    float StartTimer() const { return startTimer; }

    void HangingChecks();
    void StartHanging();
    void CancelHanging();
    bool HangingTransition(HangingTransitionState state);
    void GetLastHorizontalPositon();

protected:
    void Start() override;

private:
    bool FindCompanions();
    void StopHanging();
    void MoveUnderCeiling();
    void LookForSurfaces();

    AcrobatMotor* acrobatMotor = nullptr;
    LevitateMotor* levitateMotor = nullptr;
    CharacterController* controller = nullptr;
    PlayerSpeedChanger* speedChanger = nullptr;
    PlayerGroundMotor* groundMotor = nullptr;
    RappelMotor* rappelMotor = nullptr;
    ClimbingMotor* climbingMotor = nullptr;
    PlayerMoveScanner* scanner = nullptr;
    PlayerMotor* playerMotor = nullptr;
    float startTimer = 0.0f;
    float hangingContinueTimer = 0.0f;
    float rappelTimer = 0.0f;
    bool isLosingGrip = false;
    Vector2 lastHorizontalPosition;
    bool showHangingModeMessage = true;
    float startHangingHorizontalTolerance = 0.12f;
    float regainHoldSkillCheckFrequency = 5.0f;
    bool isHanging = false;
    bool isWithinHangingDistance = false;
};

} // namespace km
