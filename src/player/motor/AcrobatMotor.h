#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace km {

class CharacterController;
class FrictionMotor;
class PlayerMotor;
class PlayerMoveScanner;

// Jumps, gravity, steering in the air and falls: it remembers the height at
// which a fall began and, on landing, reports a hard fall ("HardFallAlert")
// or a damaging one ("ApplyPlayerFallDamage"), with the height, to every
// component of the player's object. The player motor calls it at fixed
// points of its fixed step; vectors are in units per second. Main thread only.
class AcrobatMotor : public Component
{
public:
    static constexpr float slowFallSpeed = 105.0f;
    static constexpr float defaultJumpSpeed = 4.5f;
    static constexpr float defaultGravity = 20.0f;
    // The pull onto steps and slopes just below the feet.
    static constexpr float stepDownPull = 20.75f;

    float playerJumpSkillMultiplier = 0.5f;
    float athleticismMultiplier = 0.1f;
    float improvedAthleticismMultiplier = 0.1f;
    float jumpSpellMultiplier = 0.6f;
    float jumpSpeed = defaultJumpSpeed;
    float gravity = defaultGravity;
    float crouchingJumpDelta = 0.8f;
    // Falls higher than this hurt; higher than half of it land hard.
    float fallingDamageThreshold = 5.0f;
    // A scene value: the player may steer in the air.
    bool airControl = false;

    bool Falling() const { return falling; }
    void SetFalling(bool value) { falling = value; }
    bool Jumping() const { return jumping; }
    void SetJumping(bool value) { jumping = value; }
    float FallStartLevel() const { return fallStartLevel; }

    // A jump, in grounded steps.
    void HandleJumpInput(Vector3& moveDirection);
    // Steering in airborne steps.
    void CheckAirControl(Vector3& moveDirection, float speed);
    // Bounces the vertical speed off a ceiling the last move hit.
    void HitHead(Vector3& moveDirection);
    // The first airborne step starts the fall.
    void CheckInitFall(Vector3& moveDirection);
    void ApplyGravity(Vector3& moveDirection);
    // Grounded steps end a fall and report it.
    void CheckFallingDamage();
    // Moves the start of a fall in progress by the height (the floating origin).
    void AdjustFallStart(float y);
    // No damage for the height fallen so far.
    void ClearFallingDamage();
    void FallingDamageAlert(float fallDistance);
    void BadFallDetected(float fallDistance);

protected:
    void Start() override;

private:
    void FindCompanions();

    PlayerMotor* playerMotor = nullptr;
    CharacterController* controller = nullptr;
    FrictionMotor* frictionMotor = nullptr;
    PlayerMoveScanner* playerScanner = nullptr;
    float fallStartLevel = 0.0f;
    bool falling = false;
    bool jumping = false;
};

} // namespace km
