/*
 * Decides what an enemy does in each fixed step. Step resets the per-step flags, lets paralysis,
 * knockback, gravity, a missing target and bashing have their say, counts the timers down, and
 * calls the action handler only if canAct is still set. TakeAction then picks a destination and
 * tries ranged attacks, touch spells, detours, approach, strafing and retreat in that order,
 * stopping at the first that applies. The senses supply the target and its positions, while
 * several timers carry a decision over from one step to the next.
 */
#include "creatures/enemies/EnemyMotor.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/settings/SettingsManager.h"
#include "creatures/CreatureServices.h"
#include "creatures/enemies/EnemyAttack.h"
#include "creatures/enemies/EnemyBasics.h"
#include "creatures/enemies/EnemySenses.h"
#include "engine/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/entity/MobileTeams.h"
#include "rules/formulas/CombatServices.h"
#include "rules/records/EffectTypes.h"
#include "scene/mobiles/KorvanmereEnemy.h"
#include "scene/mobiles/MobileUnit.h"
#include "ui/hud/HUDServices.h"
#include "utility/KMCLayerMasks.h"
#include "utility/LayerMask.h"

#include <algorithm>
#include <cmath>

namespace km {

namespace {

constexpr float classicToWorld = 0.025f;
// Held in radians; TurnToTarget multiplies it back into degrees.
constexpr float turnPerTick = 0.34906584f; // 20 degrees
constexpr float facingAngle = 22.5f;
// How far from the caster a spell missile starts.
constexpr float missileArmLength = 0.9f;

bool EnhancedCombatAI() { return KorvanmereCore::Settings().EnhancedCombatAI(); }

} // namespace

// Copies just the three tuning values. The handlers capture the motor they belong to, so a copied
// handler would drive the original enemy; the copy instead finds its own parts when its Start
// runs.
EnemyMotor::EnemyMotor(const EnemyMotor& other)
    : Component(), OpenDoorDistance(other.OpenDoorDistance), realHeight(other.realHeight),
      stopDistance(other.stopDistance)
{
}

Vector3 EnemyMotor::Position() const { return transform().position(); }

float EnemyMotor::LiveSpeed() const
{
    const auto own = entity.lock();
    return own ? static_cast<float>(own->Stats().LiveSpeed()) : 0.0f;
}

void EnemyMotor::FindComponents()
{
    senses = GetComponent<EnemySenses>();
    controller = GetComponent<CharacterController>();
    if (KorvanmereEnemy* enemy = GetComponent<KorvanmereEnemy>())
        mobile = enemy->MobileUnit();
    // The character controller doubles as the enemy's collider, so the shooting test can switch it
    // off through this handle.
    myCollider = static_cast<Collider*>(controller.Get());
    entityBehaviour = GetComponent<KorvanmereEntityBehaviour>();
    attack = GetComponent<EnemyAttack>();
    if (entityBehaviour)
        entity = std::dynamic_pointer_cast<EnemyEntity>(entityBehaviour->Entity());
}

void EnemyMotor::Start()
{
    FindComponents();
    if (mobile)
    {
        const MobileEnemy& record = mobile->Enemy();
        isHostile = record.Reactions == static_cast<int32_t>(MobileReactions::Hostile);
        swims = record.Behaviour == MobileEnemy::MobileBehaviour::Aquatic;
        // For a record that casts magic, one ranged attack is not enough to count as an archer: a
        // caster with only the first is treated as a spell user, one with both as a bow user.
        hasBowAttack = record.HasRangedAttack1 && (!record.CastsMagic || record.HasRangedAttack2);
    }
    flies = CanFly();
    // These layers are taken out of both masks, so missiles in flight and the automap's geometry
    // do not count as hits.
    const uint32_t ignored = LayerMask::GetMask({"SpellMissiles", "Ignore Raycast", "Automap"});
    ignoreMaskForShooting = ~ignored;
    ignoreMaskForObstacles = ~ignored;
    lastGroundedY = Position().y;
    lastPosition = Position();
    originalHeight = controller ? controller->height() : 0.0f;
    // Start overwrites the three handlers, so a replacement has to be assigned after Start has
    // run.
    TakeActionHandler = [this]() { TakeAction(); };
    CanCastRangedSpellHandler = [this]() { return CanCastRangedSpell(); };
    CanCastTouchSpellHandler = [this]() { return CanCastTouchSpell(); };
    started = true;
}

bool EnemyMotor::CanFly() const
{
    if (!mobile)
        return false;
    const auto behaviour = mobile->Enemy().Behaviour;
    return behaviour == MobileEnemy::MobileBehaviour::Flying || behaviour == MobileEnemy::MobileBehaviour::Spectral;
}

void EnemyMotor::FixedUpdate()
{
    if (GameManager::HasInstance() && GameManager::Instance()->DisableAI)
        return;
    Step();
}

// The order is part of the behaviour: canAct begins as true and the handlers before
// TakeActionHandler may clear it, so anything that should stop the enemy from acting must run
// before that call.
void EnemyMotor::Step()
{
    if (!started)
        Start();
    // Covers an entity that was assigned after Start or has since been replaced and released.
    if (!entity.lock() && entityBehaviour)
        entity = std::dynamic_pointer_cast<EnemyEntity>(entityBehaviour->Entity());
    const bool classicTick = GameManager::ClassicUpdate();

    flies = CanFly();
    flyerFalls = false;
    canAct = true;
    falls = false;

    HandleParalysis();
    KnockbackMovement(classicTick);
    ApplyGravity();
    HandleNoAction();
    HandleBashing(classicTick);
    UpdateTimers(classicTick);
    if (canAct && TakeActionHandler)
        TakeActionHandler();
    ApplyFallDamage();
    UpdateToIdleOrMoveAnim(classicTick);
    OpenDoors();
    HeightAdjust();
}

void EnemyMotor::HandleParalysis()
{
    const auto own = entity.lock();
    const bool paralysed = own && own->IsParalyzed();
    // Set in each step with the current value, so the animation resumes by itself when paralysis
    // ends.
    if (mobile)
        mobile->SetFreezeAnims(paralysed);
    if (paralysed)
    {
        canAct = false;
        flyerFalls = true;
    }
}

// Besides stopping an enemy without a usable target, this protects TakeAction, which uses senses
// without checking it: when senses is missing, canAct is cleared here first. Clearing searchMult
// makes the next search begin at the last known position again.
void EnemyMotor::HandleNoAction()
{
    if (!senses || !senses->Target() || giveUpTimer <= 0 || !EnemySenses::IsSet(senses->PredictedTargetPos()))
    {
        SetChangeStateTimer();
        searchMult = 0;
        canAct = false;
    }
}

void EnemyMotor::UpdateTimers(bool classicTick)
{
    const float dt = Time::deltaTime();
    // A timer can end slightly below 0, which is why timers are tested with <= 0 rather than for
    // equality.
    for (float* timer : {&moveInForAttackTimer, &avoidObstaclesTimer, &checkingClockwiseTimer, &changeStateTimer,
                         &strafeTimer})
        if (*timer > 0.0f)
            *timer -= dt;
    // The detour ends early within 0.3 of its point. Height is ignored, so a slope or step cannot
    // keep the enemy circling there.
    if (avoidObstaclesTimer > 0.0f && canAct)
    {
        Vector3 toDetour = detourDestination - Position();
        toDetour.y = 0.0f;
        if (toDetour.magnitude() <= 0.3f)
            avoidObstaclesTimer = 0.0f;
    }
    // Detection refills the patience to 200. Without it one is lost per classic tick, and at 0
    // HandleNoAction stops the enemy.
    if (senses && senses->DetectedTarget())
        giveUpTimer = giveUpTicks;
    else if (classicTick && giveUpTimer > 0)
        --giveUpTimer;
}

float EnemyMotor::StopDistanceOfAttack() const
{
    const bool againstPlayer = senses && senses->Target() && senses->Target() == senses->Player();
    if (againstPlayer)
        return AttackMeleeDistance();
    return attack ? attack->ClassicMeleeDistanceVsAI : EnemyAttack::defaultClassicMeleeDistanceVsAI;
}

float EnemyMotor::AttackMeleeDistance() const
{
    return attack ? attack->MeleeDistance : EnemyAttack::defaultMeleeDistance;
}

bool EnemyMotor::MeleeTimerRunOut() const
{
    return !attack || attack->MeleeTimer == 0.0f;
}

void EnemyMotor::ResetMeleeTimer()
{
    if (attack)
        attack->ResetMeleeTimer();
}

// Works as a ladder of cases, with each branch that applies ending the step. Needs senses to be
// present, which HandleNoAction sees to.
void EnemyMotor::TakeAction()
{
    const bool oneShot = mobile && mobile->IsPlayingOneShot();
    // A live speed of 50 gives (50 + 150) * 0.025 = 5.0.
    float moveSpeed = (LiveSpeed() + 150.0f) * classicToWorld;
    if (oneShot && EnhancedCombatAI())
        moveSpeed *= 0.5f;
    if (!EnhancedCombatAI())
        stopDistance = StopDistanceOfAttack();

    GetDestination();
    Vector3 direction = destination - Position();
    // Standing on the destination gives a zero direction instead of a division by a length near 0.
    direction = direction.magnitude() <= 1e-5f ? Vector3::zero() : direction.normalized();
    // The senses' own distance holds only when the target is in sight and no detour is under way;
    // otherwise the distance to the chosen point counts, since that is where the enemy is heading.
    const float distance = avoidObstaclesTimer <= 0.0f && senses->TargetInSight()
                               ? senses->DistanceToTarget()
                               : Vector3::Distance(destination, Position());

    // Evaluation stops at the first true, so a pausing animation prevents both kinds of attack
    // from even being tried, and a ranged attack rules out a touch spell in the same step.
    if ((mobile && mobile->OneShotPauseActionsWhilePlaying()) ||
        DoRangedAttack(direction, moveSpeed, distance, oneShot) || DoTouchSpell())
        return;

    if (moveInForAttackTimer <= 0.0f && avoidObstaclesTimer <= 0.0f)
        EvaluateMoveInForAttack();

    if (avoidObstaclesTimer > 0.0f)
    {
        AttemptMove(direction, moveSpeed);
        return;
    }
    // With a stop distance of 1.7, an enemy 4.675 or more away closes in even when it decided
    // against attacking; between 1.7 and 4.675 it does so only with moveInForAttack set.
    if ((!retreating && distance >= stopDistance * 2.75f) || (distance > stopDistance && moveInForAttack))
    {
        // The timer delays a change of behaviour, not its continuation: an enemy already pursuing
        // keeps moving, and one still waiting only turns.
        if (changeStateTimer <= 0.0f || pursuing)
            AttemptMove(direction, moveSpeed);
        else if (!senses->TargetIsWithinYawAngle(facingAngle, destination))
            TurnToTarget(direction);
        return;
    }
    // Choosing a new strafe uses up the step; the movement itself begins in a later one.
    if (EnhancedCombatAI() && strafeTimer <= 0.0f)
    {
        StrafeDecision();
        return;
    }
    // Strafing runs at a quarter of the speed and stops inside 0.8 of the stop distance, which is
    // 1.36 for 1.7.
    if (doStrafe && strafeTimer > 0.0f && distance >= stopDistance * 0.8f)
    {
        AttemptMove(direction, moveSpeed / 4.0f, false, true, distance);
        return;
    }
    if (EnhancedCombatAI() && senses->TargetInSight())
    {
        // Too close even for an attacker, so the enemy backs off at half speed whatever
        // moveInForAttack says.
        if (distance < stopDistance * 0.8f)
        {
            if (changeStateTimer <= 0.0f || retreating)
                AttemptMove(direction, moveSpeed / 2.0f, true);
            return;
        }
        // An enemy that decided to hold back keeps a wider gap, set by the multiplier rolled in
        // EvaluateMoveInForAttack.
        if (!moveInForAttack && distance < stopDistance * retreatDistanceMultiplier)
        {
            if (changeStateTimer <= 0.0f || retreating)
                AttemptMove(direction, moveSpeed / 2.0f, true);
            return;
        }
    }
    // In place and facing the target: the delay is armed and both movement states end, so the next
    // move has to wait again under the enhanced AI.
    if (senses->TargetIsWithinYawAngle(facingAngle, destination))
    {
        SetChangeStateTimer();
        pursuing = false;
        retreating = false;
    }
    else
        TurnToTarget(direction);
}

void EnemyMotor::GetDestination()
{
    KorvanmereEntityBehaviour* target = senses->Target();
    if (avoidObstaclesTimer > 0.0f)
        destination = detourDestination;
    else
    {
        const auto own = entity.lock();
        const bool hasMagicka = own && own->CurrentMagicka() > 0;
        const Vector3 predicted = senses->PredictedTargetPos();
        // An enemy that can shoot or cast heads for the predicted position as soon as it sees the
        // target, even when the way there is blocked.
        if (ClearPathToPosition(predicted, Vector3::Distance(destination, Position())) ||
            (senses->TargetInSight() && (hasBowAttack || hasMagicka)))
        {
            destination = predicted;
            const bool razorfinSwimming = swims && mobile && mobile->Enemy().ID == static_cast<int32_t>(MobileTypes::Razorfin);
            // Enemies that move freely in height aim half the target's height above its position:
            // 0.9 higher for a target 1.8 tall.
            if ((flies || isLevitating || razorfinSwimming) && target)
                if (const CharacterController* targetController = target->GetComponent<CharacterController>())
                    destination.y += targetController->height() * 0.5f;
            searchMult = 0;
        }
        else
        {
            const Vector3 diff = senses->LastPositionDiff();
            const Vector3 push = diff.magnitude() > 1e-5f ? diff.normalized() : Vector3::zero();
            // Searches beyond the last known position, along the target's last movement. Each time
            // the enemy comes within the stop distance the point moves one unit further, until
            // searchMult reaches 11.
            destination = senses->LastKnownTargetPos() + push * static_cast<float>(searchMult);
            if (searchMult <= 10 && Vector3::Distance(destination, Position()) < stopDistance)
                ++searchMult;
        }
    }
    // Takes out half the height difference, so a target 1.8 tall lowers the destination of an
    // enemy 1.2 tall by 0.3.
    if (avoidObstaclesTimer <= 0.0f && GroundEnemy() && target)
        if (const CharacterController* targetController = target->GetComponent<CharacterController>())
            destination.y += (targetController->height() - originalHeight) * -0.5f;
}

// True means the step is used up, not that a shot was made: an enemy that could attack but is
// still turning, or is waiting for its roll, also returns true and does not walk closer.
bool EnemyMotor::DoRangedAttack(const Vector3& direction, float moveSpeed, float distance, bool isPlayingOneShot)
{
    const float toTarget = senses->DistanceToTarget();
    if (!(toTarget > EnemyAttack::minRangedDistance && toTarget < EnemyAttack::maxRangedDistance) ||
        !senses->TargetInSight() ||
        !senses->DetectedTarget())
        return false;
    const bool bow = CanShootBow();
    // The handler call also has an effect: the default one stores the spell that
    // ReadySelectedSpell uses further down.
    if (!bow && !(CanCastRangedSpellHandler && CanCastRangedSpellHandler()))
        return false;

    const bool facing = senses->TargetIsWithinYawAngle(facingAngle, destination);
    if (EnhancedCombatAI() && facing && strafeTimer <= 0.0f)
        StrafeDecision();
    if (doStrafe && strafeTimer > 0.0f)
        AttemptMove(direction, moveSpeed / 4.0f, false, true, distance);

    // The attack roll is reached only on a classic tick with the target ahead, so its odds do not
    // depend on the fixed step rate.
    if (!GameManager::ClassicUpdate() || !facing)
    {
        TurnToTarget(direction);
        return true;
    }
    if (isPlayingOneShot)
        return true;
    // The odds are per classic tick: 1 in 32 for a bow, 1 in 40 for a spell. The spell is readied
    // only after its roll succeeds.
    const float v = Random::Range(0.0f, 1.0f);
    if (hasBowAttack)
    {
        if (v < 1.0f / 32.0f && mobile)
        {
            if (mobile->Enemy().HasRangedAttack2)
                mobile->ChangeEnemyState(MobileStates::RangedAttack2);
            else if (mobile->Enemy().HasRangedAttack1)
                mobile->ChangeEnemyState(MobileStates::RangedAttack1);
        }
    }
    else if (v < 0.025f && ReadySelectedSpell() && mobile)
        mobile->ChangeEnemyState(MobileStates::Spell);
    return true;
}

bool EnemyMotor::DoTouchSpell()
{
    // A touch spell waits for the melee timer as a blow does, and starts
    // its pause.
    const float reach = AttackMeleeDistance() + senses->TargetRateOfApproach();
    if (!senses->TargetInSight() || !senses->DetectedTarget() || !MeleeTimerRunOut() ||
        senses->DistanceToTarget() > reach)
        return false;
    // The handler must come first, because it selects the spell that is then readied.
    if (!(CanCastTouchSpellHandler && CanCastTouchSpellHandler()) || !ReadySelectedSpell())
        return false;
    if (mobile && mobile->EnemyState() != MobileStates::Spell)
        mobile->ChangeEnemyState(MobileStates::Spell);
    ResetMeleeTimer();
    return true;
}

bool EnemyMotor::ReadySelectedSpell()
{
    KorvanmereEntityBehaviour* caster = entityBehaviour.Get();
    return selectedSpell && caster && CreatureServices::ReadySpell && CreatureServices::ReadySpell(*caster, *selectedSpell);
}

// Settles whether to close in, and if not, how far to keep away. Without the enhanced AI or sight
// of the target, the answer is simply yes.
void EnemyMotor::EvaluateMoveInForAttack()
{
    if (!EnhancedCombatAI() || !senses->TargetInSight())
    {
        moveInForAttack = true;
        return;
    }
    KorvanmereEntityBehaviour* target = senses->Target();
    if (!target)
        return;
    const bool targetParalysed = target->Entity() && CombatServices::HasIncumbentParalyze &&
                                 CombatServices::HasIncumbentParalyze(*target->Entity());
    // A target that cannot or does not defend itself is attacked without a roll, and no timer is
    // set, so this is looked at again in the next step.
    const bool playerOpen = target == senses->Player() && HUDServices::AreWeaponsSheathed();
    if (targetParalysed || senses->TargetHasBackTurned() || playerOpen)
    {
        moveInForAttack = true;
        return;
    }
    // The integer Range excludes its upper end, as the index drawn in PickSpell requires, so the
    // decision stands for 1 or 2 seconds.
    moveInForAttackTimer = static_cast<float>(Random::Range(1, 3));
    const auto own = entity.lock();
    const int32_t d = (own ? own->Level() : 0) - (target->Entity() ? target->Entity()->Level() : 0);
    // The level difference shifts a window of ten rolls, of which those above 4 attack. Equal
    // levels give k = 0 and rolls 0 to 9, so 5 in 10; ten levels ahead gives 4 to 13, so 9 in 10;
    // twenty behind is held at -4, giving -4 to 5, so 1 in 10.
    int32_t k = d < 10 ? d / 2 : 4;
    k = std::max(k, -4);
    const int32_t roll = Random::Range(k, k + 10);
    moveInForAttack = roll > 4;
    if (!moveInForAttack)
    {
        // The lower the roll, the wider the gap: a roll of 4 gives 1.125, 0 gives 3.375 and -4
        // gives 5.625 stop distances.
        retreatDistanceMultiplier = 2.25f + static_cast<float>(2 - roll) * 0.25f * 2.25f;
        if (EnhancedCombatAI())
            ChooseStrafeSide();
    }
}

// One chance in four to strafe. The timer is set either way, so a refusal also lasts 1 to 2
// seconds.
void EnemyMotor::StrafeDecision()
{
    doStrafe = Random::Range(0, 4) == 0;
    strafeTimer = Random::Range(1.0f, 2.0f);
    if (doStrafe)
        ChooseStrafeSide();
}

void EnemyMotor::ChooseStrafeSide()
{
    strafeLeft = Random::Range(0, 2) == 0;
    // The bearing of the destination is measured from the negative z axis, wrapped into 0 to 360
    // and stored in radians: -90 becomes 270 and then about 4.712.
    float angle = Vector3::SignedAngle(Vector3(0.0f, 0.0f, -1.0f), destination - Position(), Vector3::up());
    if (angle < 0.0f)
        angle += 360.0f;
    strafeAngle = angle * 0.017453292f;
}

void EnemyMotor::SetChangeStateTimer()
{
    // A running timer is not restarted; otherwise the calls made in every idle step would keep it
    // from ever running out. Without the enhanced AI this does not arm it.
    if (EnhancedCombatAI() && changeStateTimer <= 0.0f)
        changeStateTimer = Random::Range(0.2f, 0.8f);
}

void EnemyMotor::TurnToTarget(const Vector3& direction)
{
    if (!GameManager::ClassicUpdate() || direction.sqrMagnitude() < 1e-12f)
        return;
    const Vector3 forward = transform().forward();
    const Vector3 flatTarget = Vector3(direction.x, 0.0f, direction.z);
    // A target straight above or below has no yaw to turn to.
    if (flatTarget.sqrMagnitude() < 1e-12f)
        return;
    const float angle = Vector3::SignedAngle(Vector3(forward.x, 0.0f, forward.z), flatTarget, Vector3::up());
    // A target 50 degrees to the side takes three classic ticks: 20, 20 and 10.
    const float step = std::clamp(angle, -turnPerTick * 57.29578f, turnPerTick * 57.29578f);
    transform().SetRotation(Quaternion::AngleAxis(step, Vector3::up()) * transform().rotation());
}

bool EnemyMotor::CanShootBow() { return hasBowAttack && HasClearPathToShootProjectile(35.0f, 0.0f, 0.15f); }

// Picks with equal chance among the spells of the fitting kind and stores a copy in selectedSpell.
// On false the earlier selection stays as it was, so callers must check the result before relying
// on it.
bool EnemyMotor::PickSpell(bool touch)
{
    const auto own = entity.lock();
    if (!own || own->CurrentMagicka() < 1)
        return false;
    std::vector<EffectBundleSettings> choices;
    for (const EffectBundleSettings& spell : own->GetSpells())
    {
        const TargetTypes type = spell.TargetType;
        // Touch range also admits one kind centred on the caster, and the AI setting decides which
        // of the two it is.
        const bool fits = touch ? (type == TargetTypes::ByTouch ||
                                   (EnhancedCombatAI() ? type == TargetTypes::AreaAroundCaster
                                                       : type == TargetTypes::CasterOnly))
                                : (type == TargetTypes::SingleTargetAtRange || type == TargetTypes::AreaAtRange);
        if (fits)
            choices.push_back(spell);
    }
    if (choices.empty())
        return false;
    selectedSpell = choices[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(choices.size())))];
    return true;
}

bool EnemyMotor::CanCastRangedSpell()
{
    // PickSpell goes first because the dereference after it needs a selection. The path test,
    // which queries physics, runs only for a spell worth casting.
    return PickSpell(false) && !EffectsAlreadyOnTarget(*selectedSpell) &&
           HasClearPathToShootProjectile(25.0f, missileArmLength, 0.45f);
}

bool EnemyMotor::CanCastTouchSpell() { return PickSpell(true) && !EffectsAlreadyOnTarget(*selectedSpell); }

// True means casting is pointless, so it is also the answer without a target. A single effect that
// is not live yet is enough to return false.
bool EnemyMotor::EffectsAlreadyOnTarget(const EffectBundleSettings& spell)
{
    KorvanmereEntityBehaviour* target = senses ? senses->Target() : nullptr;
    if (!target)
        return true;
    const std::vector<std::string> live = CreatureServices::LiveEffectClasses(*target);
    for (const EffectEntry& entry : spell.Effects)
        if (std::find(live.begin(), live.end(), entry.Key) == live.end())
            return false;
    return true;
}

bool EnemyMotor::HasClearPathToShootProjectile(float speed, float originDistance, float radius)
{
    if (!senses)
        return false;
    // Aims at where the target is expected to be for a missile of this speed, not at where it
    // stands now.
    const Vector3 p = senses->PredictNextTargetPos(speed);
    if (!EnemySenses::IsSet(p))
        return false;
    const Vector3 position = Position();
    const Vector3 toP = p - position;
    const float length = toP.magnitude();
    // Rejects a length that could not give a usable direction, before the division.
    if (!std::isfinite(length) || length < 1e-6f)
        return false;
    const Vector3 d = toP / length;
    const Vector3 origin = position + d * originDistance;

    // The enemy's own collider is off for the test and back as it was on every way out.
    struct ColliderGuard
    {
        Collider* collider;
        bool wasEnabled;
        ~ColliderGuard()
        {
            if (collider)
                collider->SetEnabled(wasEnabled);
        }
    } guard{myCollider.Get(), myCollider ? myCollider->enabled() : false};
    if (guard.collider)
        guard.collider->SetEnabled(false);

    // Anything already touching the sphere at its starting point blocks the shot.
    if (Physics::OverlapAny(Sphere{origin, radius}, ignoreMaskForShooting))
        return false;
    const std::optional<RaycastHit> hit = Physics::SweepHit(Sphere{origin, radius}, d, length, ignoreMaskForShooting);
    if (!hit)
        return true;
    // The first thing hit must be the target itself; a wall or another creature in between means
    // no shot.
    return hit->transform() &&
           hit->transform()->sceneObject().GetComponent<KorvanmereEntityBehaviour>() == senses->Target();
}

void EnemyMotor::MakeEnemyHostileToAttacker(KorvanmereEntityBehaviour* attacker)
{
    // A blow can arrive before Start, so the parts needed here are looked up on demand.
    if (!senses)
        senses = GetComponent<EnemySenses>();
    if (!entityBehaviour)
        entityBehaviour = GetComponent<KorvanmereEntityBehaviour>();
    if (attacker && senses)
        if (!senses->Target() || !senses->TargetInSight() || senses->DistanceToTarget() > 2.0f)
        {
            senses->SetTarget(attacker);
            senses->SetSecondaryTarget(attacker);
            const Vector3 at = attacker->transform().position();
            // All the remembered positions are set to the attacker's place, so the enemy can head
            // there before its senses have detected anything, and the refilled patience keeps
            // HandleNoAction from stopping it.
            senses->SetOldLastKnownTargetPos(at);
            senses->SetLastKnownTargetPos(at);
            senses->SetPredictedTargetPos(at);
            giveUpTimer = giveUpTicks;
        }
    if (attacker && senses && attacker == senses->Player())
    {
        isHostile = true;
        const auto& own = entityBehaviour ? entityBehaviour->Entity() : nullptr;
        // An ally struck by the player goes back to the team of its own record. If no record has
        // its ID, the team stays unchanged.
        if (own && own->Team() == MobileTeams::PlayerAlly)
        {
            const auto* enemy = dynamic_cast<const EnemyEntity*>(own.get());
            const int32_t id = enemy ? enemy->MobileEnemy().ID : (mobile ? mobile->Enemy().ID : -1);
            for (const MobileEnemy& record : EnemyBasics::Enemies())
                if (record.ID == id)
                {
                    own->SetTeam(static_cast<MobileTeams>(record.Team));
                    break;
                }
        }
    }
}

} // namespace km
