#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "scene/actions/KorvanmereActionDoor.h"
#include "scene/mobiles/MobileServices.h"
#include "scene/mobiles/MobileUnit.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace km {

class EnemyEntity;
class EnemyMotor;

// The perception of an enemy. In each fixed step it chooses what the enemy
// is after (the player or another enemy), measures distance and direction
// to it, decides whether it is seen, heard or otherwise noticed, keeps the
// target's last known and predicted positions, tells whether the enemy
// stands where the classic rules would have it present, and tries to calm
// the enemy with the player's language skill at their first meeting. The
// decisions paced by the classic rules run only on the classic tick;
// nothing runs while the game manager disables the AI. Four of its tests
// are replaceable (the handlers). Main thread only.
class EnemySenses : public Component, public IEnemyCombatState
{
public:
    // A position that is not set (the largest float in every component).
    static const Vector3 ResetPlayerPos;
    static constexpr float predictionInterval = 0.0625f;
    static constexpr float systemTimerUpdatesDivisor = 0.0549254f;
    static constexpr float classicSpawnDespawnExterior = 102.4f;
    static constexpr float classicPresenceLimit = 27.35f;
    static constexpr float stealthDistance = 25.6f;
    static constexpr float losTimerStart = 200.0f;

    using BlockedByIllusionEffectCallback = std::function<bool()>;
    using CanSeeTargetCallback = std::function<bool(KorvanmereEntityBehaviour* target)>;
    using CanHearTargetCallback = std::function<bool()>;
    using CanDetectOtherwiseCallback = std::function<bool(KorvanmereEntityBehaviour* target)>;

    float SightRadius = 102.4f;
    float HearingRadius = 25.0f;
    float FieldOfView = 180.0f;

    EnemySenses() = default;
    EnemySenses(const EnemySenses& other);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<EnemySenses>(*this); }

    // Whether two positions count as the same (squared distance below 1e-10).
    static bool SamePosition(const Vector3& a, const Vector3& b);
    static bool IsSet(const Vector3& position) { return !SamePosition(position, ResetPlayerPos); }

    // --- state ---
    KorvanmereEntityBehaviour* Target() const { return target.Get(); }
    void SetTarget(KorvanmereEntityBehaviour* value) { target = value; }
    KorvanmereEntityBehaviour* SecondaryTarget() const { return secondaryTarget.Get(); }
    void SetSecondaryTarget(KorvanmereEntityBehaviour* value) { secondaryTarget = value; }
    bool TargetInSight() const { return targetInSight; }
    bool DetectedTarget() const { return detectedTarget; }
    void SetDetectedTarget(bool value) { detectedTarget = value; }
    bool TargetInEarshot() const { return targetInEarshot; }
    const Vector3& DirectionToTarget() const { return directionToTarget; }
    float DistanceToPlayer() const { return distanceToPlayer; }
    float DistanceToTarget() const { return distanceToTarget; }
    const Vector3& LastKnownTargetPos() const { return lastKnownTargetPos; }
    void SetLastKnownTargetPos(const Vector3& value) { lastKnownTargetPos = value; }
    const Vector3& OldLastKnownTargetPos() const { return oldLastKnownTargetPos; }
    void SetOldLastKnownTargetPos(const Vector3& value) { oldLastKnownTargetPos = value; }
    const Vector3& LastPositionDiff() const { return lastPositionDiff; }
    void SetLastPositionDiff(const Vector3& value) { lastPositionDiff = value; }
    const Vector3& PredictedTargetPos() const { return predictedTargetPos; }
    void SetPredictedTargetPos(const Vector3& value) { predictedTargetPos = value; }
    KorvanmereActionDoor* LastKnownDoor() const { return actionDoor.Get(); }
    void SetLastKnownDoor(KorvanmereActionDoor* value) { actionDoor = value; }
    float DistanceToDoor() const { return distanceToActionDoor; }
    void SetDistanceToDoor(float value) { distanceToActionDoor = value; }
    bool HasEncounteredPlayer() const { return hasEncounteredPlayer; }
    void SetHasEncounteredPlayer(bool value) { hasEncounteredPlayer = value; }
    bool WouldBeSpawnedInClassic() const { return wouldBeSpawnedInClassic; }
    void SetWouldBeSpawnedInClassic(bool value) { wouldBeSpawnedInClassic = value; }
    float TargetRateOfApproach() const { return targetRateOfApproach; }
    void SetTargetRateOfApproach(float value) { targetRateOfApproach = value; }
    float LastHadLOSTimer() const { return lastHadLOSTimer; }
    void SetLastHadLOSTimer(float value) { lastHadLOSTimer = value; }
    // The player's entity behaviour, once found.
    KorvanmereEntityBehaviour* Player() const { return player.Get(); }
    void SetPlayer(KorvanmereEntityBehaviour* value) { player = value; }

    // --- the combat state the sprite reads ---
    bool TargetIsPlayer() const override { return target && target == player; }
    int32_t CurrentHealth() const override;
    int32_t MaxHealth() const override;
    void SetSuppressInfighting(bool value) override;

    // --- replaceable tests ---
    BlockedByIllusionEffectCallback BlockedByIllusionEffectHandler;
    CanSeeTargetCallback CanSeeTargetHandler;
    CanHearTargetCallback CanHearTargetHandler;
    CanDetectOtherwiseCallback CanDetectOtherwiseHandler;

    // --- operations ---
    // Where to aim to meet the target at the speed; the assumed position
    // when there is no finite solution.
    Vector3 PredictNextTargetPos(float interceptSpeed);
    bool StealthCheck();
    bool BlockedByIllusionEffect();
    bool TargetIsWithinYawAngle(float targetAngle, const Vector3& targetPos) const;
    bool TargetHasBackTurned() const;
    bool TargetIsWithinPitchAngle(float targetAngle) const;
    bool TargetIsAbove() const;

    // One fixed step's work (what FixedUpdate runs).
    void Step();

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    friend class EnemySensesTestAccess;

    void FindComponents();
    void UpdateClassicPresence();
    void UpdateTargets();
    void SensePlayerAndTarget(bool classicTick);
    void GetTargets();
    bool CanSeeTarget(KorvanmereEntityBehaviour* candidate);
    bool CanHearTarget();
    void FirstEncounter();
    bool IsHostile() const;
    bool InsideDungeonCastle() const;
    bool PlayerInside() const;
    bool PlayerNoTargetMode() const;
    int32_t RecordTeam() const;
    int32_t EntityTeam() const;
    float LiveSpeed() const;

    // --- parts ---
    Handle<MobileUnit> mobile;
    Handle<KorvanmereEntityBehaviour> entityBehaviour;
    Handle<EnemyMotor> motor;
    std::weak_ptr<EnemyEntity> enemyEntity;
    bool componentsFound = false;

    // --- sensing ---
    bool targetInSight = false;
    bool playerInSight = false;
    bool targetInEarshot = false;
    Vector3 directionToTarget;
    float distanceToPlayer = 0.0f;
    float distanceToTarget = 0.0f;
    Handle<KorvanmereEntityBehaviour> player;
    Handle<KorvanmereEntityBehaviour> target;
    Handle<KorvanmereEntityBehaviour> targetOnLastUpdate;
    Handle<KorvanmereEntityBehaviour> secondaryTarget;
    bool sawSecondaryTarget = false;
    Vector3 secondaryTargetPos;
    Handle<EnemySenses> targetSenses;
    float lastDistanceToTarget = 0.0f;
    float targetRateOfApproach = 0.0f;
    Vector3 lastKnownTargetPos = ResetPlayerPos;
    Vector3 oldLastKnownTargetPos = ResetPlayerPos;
    Vector3 predictedTargetPos = ResetPlayerPos;
    Vector3 predictedTargetPosWithoutLead = ResetPlayerPos;
    Vector3 lastPositionDiff;
    bool awareOfTargetForLastPrediction = false;
    Handle<KorvanmereActionDoor> actionDoor;
    float distanceToActionDoor = 0.0f;
    bool hasEncounteredPlayer = false;
    bool wouldBeSpawnedInClassic = false;
    bool detectedTarget = false;
    bool loggedDetection = false;
    uint32_t timeOfLastStealthCheck = 0;
    bool blockedByIllusionEffect = false;
    float lastHadLOSTimer = 0.0f;
    float targetPosPredictTimer = 0.0f;
    bool targetPosPredict = false;
    float classicTargetUpdateTimer = 0.0f;

    // --- the spawn-distance row (world units) ---
    float classicSpawnXZDist = 0.0f;
    float classicSpawnYDistUpper = 0.0f;
    float classicSpawnYDistLower = 0.0f;
    float classicDespawnXZDist = 0.0f;
    float classicDespawnYDist = 0.0f;
};

} // namespace km
