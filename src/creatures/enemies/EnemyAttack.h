#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "rules/items/ItemCollection.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace km {

class EnemyEntity;
class EnemyMotor;
class EnemySenses;
class KorvanmereCoreItem;
class KorvanmereEntityBehaviour;
class MobileUnit;
class PlayerEntity;

// The melee and archery of an enemy. Each fixed step it counts down the
// melee timer and, on a classic tick, rolls the classic generator to start a
// blow when the target is in reach and in front. Each frame, when the
// sprite reaches the frame at which a blow lands (DoMeleeDamage) or an
// arrow leaves (ShootArrow), it resolves the blow against the player or
// another enemy, or launches an arrow. Nothing runs while the game manager
// disables the AI or the enemy is paralysed. Main thread only.
class EnemyAttack : public Component
{
public:
    static constexpr float minRangedDistance = 6.0f;
    static constexpr float maxRangedDistance = 51.2f;
    // The reach of a blow, and the reach against other enemies while the
    // enhanced combat AI is off.
    static constexpr float defaultMeleeDistance = 2.25f;
    static constexpr float defaultClassicMeleeDistanceVsAI = 1.5f;
    // A target this close is hit whatever the facing.
    static constexpr float touchDistance = 0.25f;
    // The half-angle of the arc a connecting blow must fall in (degrees).
    static constexpr float strikeAngle = 35.156f;
    // The half-angle within which the target must lie to start a blow.
    static constexpr float startAngle = 22.5f;
    // Knockback: a victim moving faster than this gets no new push; a push
    // is never slower than the floor.
    static constexpr float knockbackThreshold = 1.2658228f;
    static constexpr float knockbackFloor = 3.7974684f;
    static constexpr int32_t cityWatchId = 146;

    // Launches the enemy's arrow (the missiles' template); none registered
    // logs once and no arrow flies.
    using LaunchArrowCallback = std::function<void(EnemyAttack& archer)>;

    float MeleeDistance = defaultMeleeDistance;
    float ClassicMeleeDistanceVsAI = defaultClassicMeleeDistanceVsAI;
    float MeleeTimer = 0.0f;

    EnemyAttack() = default;
    EnemyAttack(const EnemyAttack& other);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<EnemyAttack>(*this); }

    // --- operations ---
    // A new pause before the next blow, from the player's level and reflexes.
    void ResetMeleeTimer();
    // The damage of an arrow that hit the archer's target, then the arrow
    // joins the target's items.
    void BowDamage(const Vector3& direction);
    int32_t Damage() const { return damage; }

    // --- the pure rules (tested on their own) ---
    // Whether the classic roll r starts a blow at the live speed.
    static bool BlowStarts(uint32_t r, int32_t liveSpeed);
    // The melee pause (seconds) for the random draw t in [1500, 3000].
    static float MeleePause(int32_t draw, int32_t playerLevel, int32_t reflexes);
    // The knockback speed of d damage on a victim of w classic weight units.
    static float KnockbackSpeedFor(int32_t damage, int32_t weight);

    // --- seams filled by the registration ---
    static LaunchArrowCallback LaunchArrow;
    static void ResetStatics();

    // One fixed step's and one frame's work (what the engine runs).
    void Step();
    void FrameStep();

    KorvanmereEntityBehaviour* EntityBehaviour() const { return entityBehaviour.Get(); }
    EnemySenses* Senses() const { return senses.Get(); }

protected:
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    friend class EnemyAttackTestAccess;

    void FindComponents();
    bool Paralysed() const;
    bool MeleeAnimation();
    void MeleeDamage();
    void ShootBow();
    ItemPtr RightHandItem() const;
    int32_t ApplyDamageToPlayer(KorvanmereCoreItem* weapon);
    int32_t ApplyDamageToNonPlayer(KorvanmereCoreItem* weapon, const Vector3& direction, bool bowAttack);
    void SendDamageToPlayer();

    Handle<EnemyMotor> motor;
    Handle<EnemySenses> senses;
    Handle<MobileUnit> mobile;
    Handle<KorvanmereEntityBehaviour> entityBehaviour;
    bool started = false;
    int32_t damage = 0;
    bool haveShownSurrenderQuestion = false;
};

} // namespace km
