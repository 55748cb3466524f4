#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "player/weapons/MouseDirections.h"
#include "player/weapons/WeaponServices.h"

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace km {

class FPSWeapon;
class SceneObject;
struct RaycastHit;

// On the player's object: follows the items in the player's hands, counts
// down their equip delays, readies and sheathes the weapon, switches the
// hand in use, turns the swing action into an attack direction (click,
// hold, mouse gesture, stick flick or bow draw), hands it to the on-screen
// weapon and, at the weapon's hit frame, resolves the attack: a sphere cast
// for melee, an arrow for bows, then damage, sounds, knockback, skill
// tallies and fatigue. What lies above the player comes through
// WeaponServices. Each frame, after the motors. Main thread only.
class WeaponManager : public Component
{
public:
    using MouseDirections = km::MouseDirections;

    enum class Hand : int32_t
    {
        None = 0,
        Left = 1,
        Right = 2,
    };

    static constexpr float defaultWeaponReach = 2.25f;
    static constexpr float MaxGestureSeconds = 1.0f;
    static constexpr float MaxBowHeldDrawnSeconds = 10.0f;
    static constexpr float BowSwitchDivisor = 1.7f;
    static constexpr float resetJoystickSwingRadius = 0.4f;
    // Countdown units that pass each second.
    static constexpr float equipCountdownRate = 980.0f;
    // Delays of the weapons by group index (dagger to long bow), in countdown units.
    static constexpr std::array<uint16_t, 18> EquipDelayTimes = {500,  700,  1200, 900,  900,  1800,
                                                                 1600, 1700, 1700, 3000, 3400, 2000,
                                                                 2200, 2000, 2200, 2000, 4000, 5000};

    // One frame's look-axis values at a game time.
    struct TimestampedMotion
    {
        float Time = 0.0f;
        Vector2 Delta;
        // "t={0}s, dx={1}, dy={2}".
        std::string ToString() const;
    };

    // The last second of pointer movement: its samples, their summed delta
    // and the summed lengths of the deltas.
    class Gesture
    {
    public:
        // Drops samples older than MaxGestureSeconds at `now`, appends one
        // and answers the running sum.
        Vector2 Add(float now, float dx, float dy);
        void Clear();
        float TravelDist() const { return travelDist; }
        const Vector2& Sum() const { return sum; }
        size_t Count() const { return samples.size(); }

    private:
        std::deque<TimestampedMotion> samples;
        Vector2 sum;
        float travelDist = 0.0f;
    };

    // --- public fields ---
    FPSWeapon* ScreenWeapon = nullptr;
    bool Sheathed = false;
    float SphereCastRadius = 0.25f;
    float AttackThreshold = 0.05f;
    float EquipCountdownRightHand = 0.0f;
    float EquipCountdownLeftHand = 0.0f;

    static WeaponManager* Current();

    bool UsingRightHand() const { return usingRightHand; }
    void SetUsingRightHand(bool value) { usingRightHand = value; }
    const std::optional<WeaponHandItem>& LastBowUsed() const { return lastBowUsed; }
    bool HoldingShield() const { return holdingShield; }
    bool IsAttacking() const { return isAttacking; }
    // Game time before which the bow cooldown stops everything.
    float CooldownTime() const { return cooldownTime; }
    const Gesture& CurrentGesture() const { return gesture; }

    void ToggleSheath();
    void SheathWeapons();
    void ToggleHand();
    // Right hand, no shield, no hand weapons, sheathed, sprite hidden.
    void Reset();

    // A hit on the environment; true when the environment took it.
    bool WeaponEnvDamage(const std::optional<WeaponHandItem>& strikingWeapon, const RaycastHit& hit);
    // A hit on an object; true when an enemy was struck.
    bool WeaponDamage(const std::optional<WeaponHandItem>& strikingWeapon, bool arrowHit, bool arrowSummoned,
                      SceneObject* hitObject, const Vector3& impactPosition, const Vector3& direction);

    // The direction of a summed gesture (angle index = ceiling(angle / 15)).
    static MouseDirections DirectionOfGesture(const Vector2& sum);
    // A click attack's direction: uniformly UpRight to DownRight (never
    // UpLeft or Up).
    static MouseDirections ClickAttackDirection();
    // The knockback speed of a blow of `damage` on an enemy of classic
    // `weight` (above 0), at least 15 / 3.95.
    static float KnockbackSpeed(int32_t damage, int32_t weight);
    // The equip delay of a group index, 0 outside the table.
    static uint16_t EquipDelay(int32_t groupIndex);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Gesture gesture;
    int32_t longestDim = 1;
    bool entityCached = false;
    SceneObject* mainCamera = nullptr;
    bool joystickSwungOnce = false;
    bool isClickAttack = false;
    bool isAttacking = false;
    bool isDamageFinished = false;
    bool isBowSoundFinished = false;
    Hand lastAttackHand = Hand::None;
    float cooldownTime = 0.0f;
    int32_t swingWeaponFatigueLoss = 11;
    bool usingRightHand = true;
    bool holdingShield = false;
    std::optional<WeaponHandItem> currentRightHandWeapon, currentLeftHandWeapon, lastBowUsed;

    void UpdateHands();
    void CacheHand(const std::optional<WeaponHandItem>& item, bool rightHand);
    void ApplyWeapon();
    void SetMelee();
    std::optional<WeaponHandItem> HandWeaponInUse() const;
    MouseDirections TrackMouseAttack();
    void AttackInDirection(MouseDirections direction);
    bool MeleeDamage();
    void FireArrow();
    void HideWeapon();
    void PlayPlayerSound(int32_t clip);
};

} // namespace km
