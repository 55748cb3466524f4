/*
 * Runs an enemy's blows in two halves joined by its animation. Step, on the fixed update, counts
 * down a pause and starts the attack animation when the target and the dice allow it. FrameStep,
 * on each frame, looks for the flags on the mobile and only then settles a melee blow or looses an
 * arrow. Melee and bow hits share two damage paths, one for the player and one for other targets.
 * The member damage carries the current blow between the methods, so it must be set before
 * SendDamageToPlayer runs.
 */
#include "creatures/enemies/EnemyAttack.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/settings/SettingsManager.h"
#include "creatures/enemies/EnemyMotor.h"
#include "creatures/enemies/EnemySenses.h"
#include "creatures/enemies/EnemySounds.h"
#include "creatures/missiles/KorvanmereMissile.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "player/activation/ActivationServices.h"
#include "rules/RulesServices.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/items/ItemHelper.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "scene/mobiles/KorvanmereEnemy.h"
#include "scene/mobiles/MobileUnit.h"
#include "sound/KorvanmereAudioSource.h"
#include "text/TextProvider.h"
#include "utility/Dice100.h"
#include "utility/KMRandom.h"

#include <algorithm>
#include <cmath>

namespace km {

namespace {

constexpr int32_t surrenderQuestionRecord = 15;
constexpr int32_t arrowShootSound = 3;
constexpr float bloodHeightShare = 0.125f;

bool EnhancedCombatAI() { return KorvanmereCore::Settings().EnhancedCombatAI(); }
bool CombatVoices() { return KorvanmereCore::Settings().CombatVoices(); }

// Null when there is no behaviour, no entity or an entity of another kind, so one null test in a
// caller covers all three.
EnemyEntity* EnemyEntityOf(KorvanmereEntityBehaviour* behaviour)
{
    return behaviour ? dynamic_cast<EnemyEntity*>(behaviour->Entity().get()) : nullptr;
}

bool LoggedNoArrow = false;
bool LoggedNoBox = false;

} // namespace

EnemyAttack::LaunchArrowCallback EnemyAttack::LaunchArrow;

void EnemyAttack::ResetStatics()
{
    LaunchArrow = nullptr;
    LoggedNoArrow = false;
    LoggedNoBox = false;
}

// Only the two distances are copied. The cached components belong to the source's object, so a
// copy must not take them over; it looks up its own.
EnemyAttack::EnemyAttack(const EnemyAttack& other)
    : Component(), MeleeDistance(other.MeleeDistance), ClassicMeleeDistanceVsAI(other.ClassicMeleeDistanceVsAI)
{
}

bool EnemyAttack::BlowStarts(uint32_t r, int32_t liveSpeed)
{
    // The floor of 8 keeps the divisor above zero when speed is drained. Speed 50 gives a
    // threshold of 50 / 8 + 6 = 12, so 38 of 50 remainders start a blow; at speed 8 the threshold
    // is 7 and only one in eight does.
    const uint32_t s = static_cast<uint32_t>(std::max(liveSpeed, 8));
    return r % s >= s / 8 + 6;
}

float EnemyAttack::MeleePause(int32_t draw, int32_t playerLevel, int32_t reflexes)
{
    // A draw of 2000 at level 10 with reflexes 2 stays 2000, a pause of about 2.04 seconds; level
    // 30 takes off 1000 and halves it. Each step of reflexes adds 450, about 0.46 seconds. High
    // levels can bring the sum below 0, and the clamp then leaves no pause at all.
    int32_t t = draw;
    t -= playerLevel * 50 - 500;
    t += reflexes * 450 - 900;
    return static_cast<float>(std::max(t, 0)) / 980.0f;
}

float EnemyAttack::KnockbackSpeedFor(int32_t damage, int32_t weight)
{
    const float d = static_cast<float>(damage);
    const float w = static_cast<float>(weight);
    if (w <= 0.0f)
        return knockbackFloor;
    // Damage 10 on weight 100 makes the first factor 1 and the second 20, because 10 * d equals w,
    // and 20 / 3.95 is about 5.06. A heavier body gets less, down to the floor.
    const float speed = (10.0f * d / w) * (2.0f * d - 2.0f * d * (10.0f * d - w) / (10.0f * d + w)) / 3.95f;
    return std::max(speed, knockbackFloor);
}

void EnemyAttack::FindComponents()
{
    motor = GetComponent<EnemyMotor>();
    senses = GetComponent<EnemySenses>();
    entityBehaviour = GetComponent<KorvanmereEntityBehaviour>();
    if (KorvanmereEnemy* enemy = GetComponent<KorvanmereEnemy>())
        mobile = enemy->MobileUnit();
    started = true;
}

void EnemyAttack::Start() { FindComponents(); }

bool EnemyAttack::Paralysed() const
{
    const EnemyEntity* own = EnemyEntityOf(entityBehaviour.Get());
    return own && own->IsParalyzed();
}

void EnemyAttack::FixedUpdate()
{
    // The switch holds back only the timer and new blows. FrameStep still runs, so a blow whose
    // animation is under way is settled.
    if (GameManager::HasInstance() && GameManager::Instance()->DisableAI)
        return;
    Step();
}

void EnemyAttack::Update() { FrameStep(); }

void EnemyAttack::Step()
{
    if (!started)
        FindComponents();
    // Leaving before the timer is touched makes the pause stand still while the enemy is paralysed
    // or in such a one-shot animation.
    if (Paralysed() || (mobile && mobile->OneShotPauseActionsWhilePlaying()))
        return;
    MeleeTimer = std::max(0.0f, MeleeTimer - Time::deltaTime());

    EnemyEntity* own = EnemyEntityOf(entityBehaviour.Get());
    const int32_t liveSpeed = own ? own->Stats().LiveSpeed() : 0;
    const int32_t s = std::max(liveSpeed, 8);
    // Permanent speed 60 against live speed 30 gives a divisor of 2. As s is at least 8, a live
    // speed of 0 cannot cause a division by zero.
    if (mobile && own)
        mobile->SetFrameSpeedDivisor(own->Stats().PermanentSpeed() / s);

    if (GameManager::ClassicUpdate())
    {
        const uint32_t r = KMRandom::rand();
        // The exact comparison with 0 works because the countdown is clamped there. MeleeAnimation
        // stands last since it has effects; if it declines, the timer stays at 0 and the next
        // classic update may try again.
        if (BlowStarts(r, liveSpeed) && MeleeTimer == 0.0f && MeleeAnimation())
            ResetMeleeTimer();
    }
}

void EnemyAttack::FrameStep()
{
    if (!started)
        FindComponents();
    if (Paralysed() || !mobile)
        return;
    // The flag is cleared once the blow is settled, so one raised flag gives one blow. If both
    // flags are up, the arrow waits for a later frame.
    if (mobile->DoMeleeDamage())
    {
        MeleeDamage();
        mobile->SetDoMeleeDamage(false);
    }
    else if (mobile->ShootArrow())
    {
        ShootBow();
        mobile->SetShootArrow(false);
        if (KorvanmereAudioSource* audio = GetComponent<KorvanmereAudioSource>())
            audio->PlayOneShot(arrowShootSound, 1.0f, 1.0f);
    }
}

bool EnemyAttack::MeleeAnimation()
{
    if (!senses || !senses->Target() || !senses->TargetInSight())
        return false;
    if (!senses->TargetIsWithinYawAngle(startAngle, senses->LastKnownTargetPos()))
        return false;
    // The classic distance applies only against a target other than the player with the enhanced
    // AI off. A positive rate of approach lengthens the reach, so a swing can start early;
    // MeleeDamage measures again without it, and the blow may then miss.
    const float reach = !EnhancedCombatAI() && !senses->TargetIsPlayer() ? ClassicMeleeDistanceVsAI : MeleeDistance;
    if (senses->DistanceToTarget() > reach + senses->TargetRateOfApproach())
        return false;
    if (mobile)
        mobile->ChangeEnemyState(MobileStates::PrimaryAttack);
    if (EnemySounds* sounds = GetComponent<EnemySounds>())
        sounds->PlayAttackSound();
    return true;
}

void EnemyAttack::ResetMeleeTimer()
{
    int32_t level = 1;
    int32_t reflexes = static_cast<int32_t>(PlayerReflexes::Average);
    if (const PlayerEntity* player = PlayerEntity::Current())
    {
        level = player->Level();
        reflexes = static_cast<int32_t>(player->Reflexes());
    }
    MeleeTimer = MeleePause(Random::Range(1500, 3001), level, reflexes);
}

ItemPtr EnemyAttack::RightHandItem() const
{
    const EnemyEntity* own = EnemyEntityOf(entityBehaviour.Get());
    return own ? own->ItemEquipTable().GetItem(EquipSlots::RightHand) : nullptr;
}

void EnemyAttack::MeleeDamage()
{
    ItemPtr weapon = RightHandItem();
    KorvanmereEntityBehaviour* target = senses ? senses->Target() : nullptr;
    const bool targetIsPlayer = senses && senses->TargetIsPlayer();
    // Against another enemy a weapon of too poor a material is set aside, and the blow is reckoned
    // and sounded as if there were none. Against the player the weapon is kept.
    if (weapon && target && !targetIsPlayer)
        if (const EnemyEntity* victim = EnemyEntityOf(target))
            if (weapon->NativeMaterialValue() < victim->MobileEnemy().MinMetalToHit)
                weapon = nullptr;

    damage = 0;
    bool connects = false;
    if (target && senses->TargetInSight())
    {
        const float distance = senses->DistanceToTarget();
        // Within touchDistance facing does not matter; farther out, up to MeleeDistance, the
        // target must lie inside strikeAngle. The angle is taken to where the target is now, not
        // to the last known position used when the swing began.
        connects = distance <= touchDistance ||
                   (distance <= MeleeDistance &&
                    senses->TargetIsWithinYawAngle(strikeAngle, target->transform().position()));
    }
    EnemySounds* sounds = GetComponent<EnemySounds>();
    if (connects)
    {
        damage = targetIsPlayer ? ApplyDamageToPlayer(weapon.get())
                                : ApplyDamageToNonPlayer(weapon.get(), transform().forward(), false);
    }
    else
    {
        KorvanmereActionDoor* door = senses ? senses->LastKnownDoor() : nullptr;
        // A swing that reaches nobody may still strike the door being bashed, and then no miss
        // sound plays.
        if (motor && motor->Bashing() && door && senses->DistanceToDoor() <= MeleeDistance && !door->IsOpen())
            door->AttemptBash(false);
        else if (sounds)
            sounds->PlayMissSound(weapon.get());
    }

    const EnemyEntity* own = EnemyEntityOf(entityBehaviour.Get());
    if (CombatVoices() && own && own->EntityType() == EntityTypes::EnemyClass && sounds && Dice100::SuccessRoll(20))
        sounds->PlayCombatVoice(EnemySounds::VoiceGender(*own), true, false);
}

// Returns the reckoned damage even when the surrender question holds it back or a surrender
// cancels it, so the result does not prove that health was lost.
int32_t EnemyAttack::ApplyDamageToPlayer(KorvanmereCoreItem* weapon)
{
    EnemyEntity* own = EnemyEntityOf(entityBehaviour.Get());
    PlayerEntity* player = PlayerEntity::Current();
    damage = FormulaHelper::CalculateAttackDamage(own, player, false, 0, weapon);
    if (own && own->IsMagicallyConcealedNormalPower() && damage > 0 &&
        RulesServices::BreakNormalPowerConcealmentEffects && entityBehaviour)
        RulesServices::BreakNormalPowerConcealmentEffects(*entityBehaviour);
    if (player)
        player->TallySkill(KMCareer::Skills::Dodging, 1);
    // The payload may change the damage, so it comes before the test for a blow that does nothing.
    if (weapon && own && player && weapon->IsEnchanted() && damage > 0 && RulesServices::DoStrikePayloads)
        damage = RulesServices::DoStrikePayloads(*own, *weapon, *player, damage);

    if (damage < 1)
    {
        if (EnemySounds* sounds = GetComponent<EnemySounds>())
            sounds->PlayMissSound(weapon);
        return damage;
    }
    if (!own || own->MobileEnemy().ID != cityWatchId)
    {
        SendDamageToPlayer();
        return damage;
    }

    // A city watchman first offers the player with a crime the chance to surrender.
    if (player && !player->HaveShownSurrenderToGuardsDialogue() && player->CrimeCommitted() != Crimes::None)
    {
        player->LowerRepForCrime();
        player->SetHaveShownSurrenderToGuardsDialogue(true);
        ActivationMessageBox box;
        if (const auto& provider = KorvanmereCore::Instance() ? KorvanmereCore::Instance()->TextProvider() : nullptr)
            box.tokens = provider->GetRSCTokens(surrenderQuestionRecord).value_or(std::vector<TextFile::Token>{});
        box.yesNo = true;
        // By the time of the answer this enemy may be gone and damage may belong to another blow.
        // The handle covers the first case and the copied figure the second; it is put back before
        // SendDamageToPlayer reads it.
        Handle<EnemyAttack> self(this);
        const int32_t heldBlow = damage;
        box.onButton = [self, heldBlow](bool yes) {
            if (yes)
            {
                if (PlayerEntity* current = PlayerEntity::Current())
                    current->SurrenderToCityGuards(true);
            }
            else if (self)
            {
                self->damage = heldBlow;
                self->SendDamageToPlayer();
            }
        };
        if (!ActivationServices::ShowMessageBox)
        {
            // Without a box the held blow lands at once.
            if (!LoggedNoBox)
                Log::Warning("EnemyAttack: no message box for the surrender question; the blow lands");
            LoggedNoBox = true;
            SendDamageToPlayer();
            return damage;
        }
        ActivationServices::MessageBox(box);
        return damage;
    }
    // The tests run left to right, so surrender is tried only for a blow that would kill: with 12
    // health a blow of 8 simply lands, while one of 12 lands only if the surrender returns false.
    if (!player || damage < player->CurrentHealth() || !player->SurrenderToCityGuards(false))
        SendDamageToPlayer();
    return damage;
}

void EnemyAttack::SendDamageToPlayer()
{
    SceneObject* playerObject = GameManager::HasInstance() ? GameManager::Instance()->PlayerObject()
                                                           : SceneObject::FindWithTag("Player");
    if (!playerObject)
        return;
    playerObject->SendMessage("RemoveHealth", damage);
    const EnemyEntity* own = EnemyEntityOf(entityBehaviour.Get());
    // The hit sound goes by what the enemy holds in either hand, not by the weapon the blow was
    // reckoned with.
    const bool armed = own && (own->ItemEquipTable().GetItem(EquipSlots::RightHand) ||
                               own->ItemEquipTable().GetItem(EquipSlots::LeftHand));
    playerObject->SendMessage(armed ? "PlayWeaponHitSound" : "PlayWeaponlessHitSound");
}

int32_t EnemyAttack::ApplyDamageToNonPlayer(KorvanmereCoreItem* weapon, const Vector3& direction, bool bowAttack)
{
    KorvanmereEntityBehaviour* target = senses ? senses->Target() : nullptr;
    if (!target)
        return 0;
    EnemyEntity* own = EnemyEntityOf(entityBehaviour.Get());
    EnemyEntity* victim = EnemyEntityOf(target);
    SceneObject& victimObject = target->sceneObject();
    EnemySounds* victimSounds = victimObject.GetComponent<EnemySounds>();
    EnemySounds* ownSounds = GetComponent<EnemySounds>();
    EnemyMotor* victimMotor = victimObject.GetComponent<EnemyMotor>();

    damage = FormulaHelper::CalculateAttackDamage(own, victim, false, 0, weapon);
    if (own && own->IsMagicallyConcealedNormalPower() && damage >= 1 &&
        RulesServices::BreakNormalPowerConcealmentEffects && entityBehaviour)
        RulesServices::BreakNormalPowerConcealmentEffects(*entityBehaviour);

    const bool victimParries = victim && victim->MobileEnemy().ParrySounds;
    if (damage < 1)
    {
        if (weapon)
        {
            const bool melee = ItemHelper::ConvertItemToAPIWeaponType(*weapon) == WeaponTypes::Melee;
            if (bowAttack)
            {
                if (melee && ownSounds)
                    ownSounds->PlayMissSound(weapon);
                else if (!melee && victimParries && victimSounds)
                    victimSounds->PlayParrySound();
            }
            else if (melee || !victimParries)
            {
                if (ownSounds)
                    ownSounds->PlayMissSound(weapon);
            }
            else if (victimSounds)
            {
                victimSounds->PlayParrySound();
            }
        }
        else if (ownSounds)
        {
            ownSounds->PlayMissSound(weapon);
        }
    }
    else
    {
        if (victimSounds)
            victimSounds->PlayHitSound(weapon);
        if (victim && RulesServices::ShowBloodSplash)
        {
            Vector3 at = victimObject.transform().position();
            // The splash sits an eighth of the controller's height above its centre, so 0.225 up
            // for a height of 1.8; without a controller it is at the object's position.
            if (const CharacterController* controller = victimObject.GetComponent<CharacterController>())
                at = at + controller->center() + Vector3(0.0f, controller->height() * bloodHeightShare, 0.0f);
            RulesServices::ShowBloodSplash(victimObject, victim->MobileEnemy().BloodIndex, at);
        }
        // A victim already moving faster than the threshold keeps its present push. Enemy classes
        // are pushed whatever their Weight field says; others need one above 0.
        if (victimMotor && victim && victimMotor->KnockbackSpeed() <= knockbackThreshold &&
            (victim->EntityType() == EntityTypes::EnemyClass || victim->MobileEnemy().Weight > 0))
        {
            victimMotor->SetKnockbackSpeed(KnockbackSpeedFor(damage, victim->GetWeightInClassicUnits()));
            victimMotor->SetKnockbackDirection(direction);
        }
        if (victim && victimSounds)
            victimSounds->PlayPainVoice(*victim, damage);
    }

    // Sounds, blood and knockback above use the damage before the payload; the health loss below
    // uses what the payload returns.
    if (weapon && own && victim && weapon->IsEnchanted() && RulesServices::DoStrikePayloads)
        damage = RulesServices::DoStrikePayloads(*own, *weapon, *victim, damage);

    if (victim)
        victim->DecreaseHealth(damage);
    // This runs after a harmless blow too, so an attack that does no damage still reaches the
    // victim's motor.
    if (victimMotor)
        victimMotor->MakeEnemyHostileToAttacker(entityBehaviour.Get());
    return damage;
}

void EnemyAttack::ShootBow()
{
    if (!entityBehaviour)
        return;
    // Without a registered callback the shot does nothing but warn, and that only once until
    // ResetStatics clears the flag.
    if (!LaunchArrow)
    {
        if (!LoggedNoArrow)
            Log::Warning("EnemyAttack: no arrow missile registered; the archer's shot is lost");
        LoggedNoArrow = true;
        return;
    }
    LaunchArrow(*this);
}

void EnemyAttack::BowDamage(const Vector3& direction)
{
    KorvanmereEntityBehaviour* target = senses ? senses->Target() : nullptr;
    if (!target)
        return;
    ItemPtr weapon = RightHandItem();
    // The hit is charged to the target the senses hold at this moment. The direction serves only
    // to push a target that is not the player, and an arrow is left in the target's entity
    // whatever the damage was.
    damage = senses->TargetIsPlayer() ? ApplyDamageToPlayer(weapon.get())
                                      : ApplyDamageToNonPlayer(weapon.get(), direction, true);
    if (KorvanmereEntity* targetEntity = target->Entity().get())
        KorvanmereMissile::LeaveArrowIn(*targetEntity);
}

} // namespace km
