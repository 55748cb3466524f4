#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "rules/RulesServices.h"
#include "rules/records/EffectBundleSettings.h"
#include "scene/mobiles/ActorServices.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace km {

class CharacterController;
class Collider;
class EnemyAttack;
class EnemyEntity;
class EnemySenses;
class KorvanmereEntityBehaviour;
class MobileUnit;

// What an enemy does. In each fixed step it keeps its timers and flags,
// carries out knockback, gravity and falls, and, when the enemy may act,
// decides what to do about its target: shoot or cast at range, cast a touch
// spell, close in, hold its ground, back away, strafe or search the last
// known position. It keeps the enemy's hostility and turns an enemy on its
// attacker. The decisions paced by the classic rules run only on the
// classic tick; nothing runs while the game manager disables the AI. How a
// chosen movement is carried out (probes, detours, falls, knockback, water,
// doors, crouching) is in EnemyMotorMovement.cpp. Main thread only.
class EnemyMotor : public Component, public IGroundMotor, public RulesServices::IEnemyMotor
{
public:
    using TakeActionCallback = std::function<void()>;
    using CanCastRangedSpellCallback = std::function<bool()>;
    using CanCastTouchSpellCallback = std::function<bool()>;

    static constexpr float attackSpeedDivisor = 2.0f;
    static constexpr float doorCrouchingHeight = 1.65f;
    // Knockback: the cap, the top displacement speed, the re-evaluation
    // threshold and the decay per classic tick (also the stop threshold).
    static constexpr float knockbackCap = 10.126582f;
    static constexpr float knockbackTopSpeed = 6.329114f;
    static constexpr float knockbackEvaluate = 2.5316455f;
    static constexpr float knockbackDecay = 1.2658228f;
    static constexpr int32_t giveUpTicks = 200;
    static constexpr int32_t fallDamageSound = 91;

    float OpenDoorDistance = 2.0f;
    float realHeight = 0.0f;
    float stopDistance = 1.7f;

    EnemyMotor() = default;
    EnemyMotor(const EnemyMotor& other);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<EnemyMotor>(*this); }

    // --- state ---
    bool IsLevitating() const { return isLevitating; }
    void SetIsLevitating(bool value) { isLevitating = value; }
    bool IsHostile() const override { return isHostile; }
    void SetIsHostile(bool value) { isHostile = value; }
    float KnockbackSpeed() const { return knockbackSpeed; }
    void SetKnockbackSpeed(float value) { knockbackSpeed = value; }
    const Vector3& KnockbackDirection() const { return knockbackDirection; }
    void SetKnockbackDirection(const Vector3& value) { knockbackDirection = value; }
    // What a hit does to the enemy: knocked back along the direction at the speed.
    void ApplyKnockback(const Vector3& direction, float speed);
    bool Bashing() const { return bashing; }
    // Classic ticks left before the enemy gives up a target it lost.
    int32_t GiveUpTicks() const { return giveUpTimer; }
    void SetGiveUpTicks(int32_t value) { giveUpTimer = value; }
    float GiveUpTimer() const override { return static_cast<float>(giveUpTimer); }
    void SetGiveUpTimer(float value) override { giveUpTimer = static_cast<int32_t>(value); }
    bool ObstacleDetected() const { return obstacleDetected; }
    const std::optional<EffectBundleSettings>& SelectedSpell() const { return selectedSpell; }
    void SetSelectedSpell(std::optional<EffectBundleSettings> value) { selectedSpell = std::move(value); }
    bool CanAct() const { return canAct; }
    void SetCanAct(bool value) { canAct = value; }
    float LastGroundedY() const { return lastGroundedY; }
    void SetLastGroundedY(float value) { lastGroundedY = value; }
    bool Falls() const { return falls; }
    bool MoveInForAttack() const { return moveInForAttack; }
    float RetreatDistanceMultiplier() const { return retreatDistanceMultiplier; }
    int32_t SearchMult() const { return searchMult; }
    const Vector3& Destination() const { return destination; }
    bool Pursuing() const { return pursuing; }
    bool Retreating() const { return retreating; }
    float AvoidObstaclesTimer() const { return avoidObstaclesTimer; }
    bool CheckingClockwise() const { return checkingClockwise; }
    float OriginalHeight() const { return originalHeight; }
    bool ResetHeight() const { return resetHeight; }
    bool FallDetected() const { return fallDetected; }
    bool FoundUpwardSlope() const { return foundUpwardSlope; }
    bool FoundDoor() const { return foundDoor; }

    // --- replaceable decisions ---
    TakeActionCallback TakeActionHandler;
    CanCastRangedSpellCallback CanCastRangedSpellHandler;
    CanCastTouchSpellCallback CanCastTouchSpellHandler;

    // --- operations ---
    void MakeEnemyHostileToAttacker(KorvanmereEntityBehaviour* attacker) override;
    bool HasClearPathToShootProjectile(float speed, float originDistance, float radius);
    bool EffectsAlreadyOnTarget(const EffectBundleSettings& spell);
    // The ground below within the distance, else the enemy's own position.
    Vector3 FindGroundPosition(float distance) override;
    // Moves the last grounded height with a shift of the world.
    void AdjustLastGrounded(float y) { lastGroundedY += y; }

    // One fixed step's work (what FixedUpdate runs).
    void Step();

    // Whether a door-bashing roll r of the classic generator starts a blow
    // at the live speed (r mod speed, or r itself at speed 0, reaching
    // speed / 8 + 6).
    static bool BashRollStartsBlow(uint32_t r, int32_t speed);

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    friend class EnemyMotorTestAccess;

    void FindComponents();
    bool CanFly() const;
    void HandleParalysis();
    void HandleNoAction();
    void UpdateTimers(bool classicTick);
    void TakeAction();
    void GetDestination();
    bool DoRangedAttack(const Vector3& direction, float moveSpeed, float distance, bool isPlayingOneShot);
    bool DoTouchSpell();
    void EvaluateMoveInForAttack();
    void StrafeDecision();
    void ChooseStrafeSide();
    void SetChangeStateTimer();
    void TurnToTarget(const Vector3& direction);
    bool CanShootBow();
    bool CanCastRangedSpell();
    bool CanCastTouchSpell();
    bool PickSpell(bool touch);
    bool ReadySelectedSpell();
    // The attack's reach: its melee distance against the player, its
    // classic distance against other enemies (the attack's defaults
    // without an attack).
    float StopDistanceOfAttack() const;
    // The attack's melee distance and timer (its defaults, a timer run
    // out, without an attack), and a new pause after a blow or a touch spell.
    float AttackMeleeDistance() const;
    bool MeleeTimerRunOut() const;
    void ResetMeleeTimer();

    // --- movement (EnemyMotorMovement.cpp) ---
    void AttemptMove(const Vector3& direction, float moveSpeed, bool backAway = false, bool strafe = false,
                     float strafeDist = 0.0f);
    bool ClearPathToPosition(const Vector3& location, float dist);
    void ObstacleCheck(const Vector3& direction);
    void FallCheck(const Vector3& direction);
    void FindDetour(const Vector3& direction2d);
    bool IsFree(const Vector3& direction, bool withFallCheck);
    void WaterMove(const Vector3& motion);
    void KnockbackMovement(bool classicTick);
    void ApplyGravity();
    void HandleBashing(bool classicTick);
    void ApplyFallDamage();
    void UpdateToIdleOrMoveAnim(bool classicTick);
    void OpenDoors();
    void HeightAdjust();
    bool Swimmer() const { return swims; }
    bool GroundEnemy() const { return !flies && !swims && !isLevitating; }

    Vector3 Position() const;
    float LiveSpeed() const;

    // --- flags and timers ---
    bool flies = false;
    bool swims = false;
    bool pausePursuit = false;
    float moveInForAttackTimer = 0.0f;
    bool moveInForAttack = false;
    float retreatDistanceMultiplier = 0.0f;
    float changeStateTimer = 0.0f;
    bool doStrafe = false;
    float strafeTimer = 0.0f;
    bool pursuing = false;
    bool retreating = false;
    bool backingUp = false;
    bool fallDetected = false;
    bool foundUpwardSlope = false;
    bool foundDoor = false;
    Vector3 lastPosition;
    Vector3 lastDirection;
    bool rotating = false;
    float avoidObstaclesTimer = 0.0f;
    bool checkingClockwise = false;
    float checkingClockwiseTimer = 0.0f;
    bool didClockwiseCheck = false;
    float lastTimeWasStuck = -1000.0f;
    bool hasBowAttack = false;
    float centerChange = 0.0f;
    bool resetHeight = false;
    float heightChangeTimer = 0.0f;
    bool strafeLeft = false;
    float strafeAngle = 0.0f;
    int32_t searchMult = 0;
    uint32_t ignoreMaskForShooting = 0;
    uint32_t ignoreMaskForObstacles = 0;
    bool flyerFalls = false;
    float originalHeight = 0.0f;

    // --- parts ---
    Handle<EnemySenses> senses;
    Vector3 destination;
    Vector3 detourDestination;
    Handle<CharacterController> controller;
    Handle<MobileUnit> mobile;
    Handle<Collider> myCollider;
    Handle<KorvanmereEntityBehaviour> entityBehaviour;
    Handle<EnemyAttack> attack;
    std::weak_ptr<EnemyEntity> entity;
    bool started = false;

    // --- properties ---
    bool isLevitating = false;
    bool isHostile = false;
    float knockbackSpeed = 0.0f;
    Vector3 knockbackDirection;
    bool bashing = false;
    int32_t giveUpTimer = 0;
    bool obstacleDetected = false;
    std::optional<EffectBundleSettings> selectedSpell;
    bool canAct = true;
    float lastGroundedY = 0.0f;
    bool falls = false;
};

} // namespace km
