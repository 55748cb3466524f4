// The melee combat formulas of the formula helper: one attack's damage and
// its steps (modifiers, the to-hit roll, weapon, hand-to-hand and natural
// damage, wear), the Ring of Nisreth and the player's weapon timings.
#include "rules/formulas/FormulaHelper.h"

#include "classic_data/tables/EnchantmentTypes.h"
#include "core/game/GameServices.h"
#include "engine/Random.h"
#include "rules/RulesText.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/formulas/CombatServices.h"
#include "rules/items/ItemEnums.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "utility/Dice100.h"
#include "utility/KMRandom.h"

#include <algorithm>
#include <array>

namespace km {

namespace {

using Catalogue = FormulaHelper::Catalogue;
using Mods = FormulaHelper::ToHitAndDamageMods;
using Skills = KMCareer::Skills;
using Modifier = KMCareer::AttackModifier;

// Where a blow lands, picked uniformly (Head 10 %, arms 15 % each, Chest
// 20 %, Hands 20 %, Legs 15 %, Feet 5 %).
constexpr std::array<int32_t, 20> kBodyParts{0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 6};

// By swing state, Idle to StrikeUp.
constexpr std::array<Mods, 7> kSwings{{{0, 0}, {4, -10}, {2, -5}, {0, 0}, {0, 0}, {-2, 5}, {-4, 10}}};

// A damage span with both ends included. A minimum below 1 marks a natural attack the creature
// does not have.
struct DamageRange
{
    int32_t min;
    int32_t max;
};

// By weapon kind, Dagger (113) to Long_Bow (130).
constexpr int32_t kFirstWeapon = 113;
constexpr std::array<DamageRange, 18> kWeaponDamage{{{1, 6},
                                                     {1, 8},
                                                     {1, 8},
                                                     {1, 8},
                                                     {1, 10},
                                                     {1, 12},
                                                     {3, 12},
                                                     {2, 16},
                                                     {3, 16},
                                                     {2, 18},
                                                     {3, 21},
                                                     {1, 12},
                                                     {2, 14},
                                                     {3, 18},
                                                     {2, 12},
                                                     {2, 16},
                                                     {4, 16},
                                                     {4, 18}}};

// Compared with the career index of a target, and only once that target is known to be a monster.
constexpr int32_t kSkeletalWarrior = 15;
// Compared with the Affinity of an enemy's record; a match settles the attack modifier before the
// enemy group is looked at.
constexpr int32_t kHumanAffinity = 8;
constexpr int32_t kSilver = 2;
// A bit of an item's flags. When it is clear, the weapon's damage against a skeletal warrior is
// halved.
constexpr uint16_t kBluntFlag = 0x10;

// The row is the weapon's number less 113, so the table must keep the order of the enum: 113 reads
// row 0 and 130 reads row 17. Any other number gives 0 to 0 instead of reading past the table.
DamageRange WeaponDamage(Weapons weapon)
{
    const int32_t row = static_cast<int32_t>(weapon) - kFirstWeapon;
    return row >= 0 && row < static_cast<int32_t>(kWeaponDamage.size()) ? kWeaponDamage[static_cast<size_t>(row)]
                                                                        : DamageRange{0, 0};
}

// An integer from min to max, both included (the engine generator).
int32_t Between(int32_t min, int32_t max)
{
    // Random::Range leaves out its upper bound, hence the + 1. When max is not above min, the
    // result is min and no number is drawn.
    return max > min ? Random::Range(min, max + 1) : min;
}

// A skill number outside the enum counts as 0 rather than being looked up.
int32_t LiveSkill(const KorvanmereEntity& entity, int32_t skill)
{
    return skill >= 0 && skill < static_cast<int32_t>(Skills::Count) ? entity.Skills().GetLiveSkillValue(skill) : 0;
}

// Compares identity, not type. Without a current player the right side is null, so the answer is
// false for every entity.
bool IsPlayer(const KorvanmereEntity& entity)
{
    return &entity == static_cast<const KorvanmereEntity*>(PlayerEntity::Current());
}

// The attacker's level is the size of the change: at level 6 a bonus adds 6 and a phobia takes 6
// away.
int32_t ModifierAmount(Modifier modifier, int32_t level)
{
    switch (modifier)
    {
    case Modifier::Bonus: return level;
    case Modifier::Phobia: return -level;
    default: return 0;
    }
}

// Does nothing until a HUD text hook is installed, so the formulas also run without a HUD.
void ShowPopup(const char* key)
{
    if (GameServices::AddHUDText)
        GameServices::AddHUDText(RulesText::Text(key));
}

} // namespace

// Resolves one attack from start to finish. It settles the weapon and skill, gathers the player's
// modifiers, picks a body part, then takes one of four branches: weapon, player's fists, a
// monster's natural attacks, or an unarmed class enemy. Wear and the ring come last. The result is
// never negative unless an override supplies it.
int32_t FormulaHelper::CalculateAttackDamage(KorvanmereEntity* attacker, KorvanmereEntity* target,
                                             bool isEnemyFacingAwayFromPlayer, int32_t weaponAnimTime,
                                             KorvanmereCoreItem* weapon)
{
    if (!attacker || !target)
        return 0;
    std::function<int32_t(KorvanmereEntity&, KorvanmereEntity&, bool, int32_t, KorvanmereCoreItem*)> del;
    if (TryGetOverride(Catalogue::CalculateAttackDamage, del))
        return del(*attacker, *target, isEnemyFacingAwayFromPlayer, weaponAnimTime, weapon);

    PlayerEntity* player = PlayerEntity::Current();
    const bool attackerIsPlayer = player && attacker == static_cast<KorvanmereEntity*>(player);
    auto* enemy = dynamic_cast<EnemyEntity*>(attacker);
    // An empty record for attackers that are not enemies, so that the reference below always has
    // something to bind to. It is static because the reference must outlive the expression.
    static const MobileEnemy noRecord;
    const MobileEnemy& record = enemy ? enemy->MobileEnemy() : noRecord;

    // Hand-to-hand is the starting point and stays in force when there is no weapon or an enemy
    // drops its own. The averages compared for that are whole numbers: a 1 to 6 weapon counts as 3
    // and a 4 to 5 natural attack as 4, so the weapon goes. On a tie it stays.
    int32_t skill = static_cast<int32_t>(Skills::HandToHand);
    bool weaponInUse = false;
    // An enemy whose own first attack hits harder on average leaves its weapon.
    if (enemy && weapon &&
        (weapon->GetBaseDamageMin() + weapon->GetBaseDamageMax()) / 2 < (record.MinDamage + record.MaxDamage) / 2)
        weapon = nullptr;
    if (weapon)
    {
        // A material below the target's minimum ends the attack here, before any roll. No skill is
        // tallied, nothing wears and the ring does not respond.
        if (weapon->NativeMaterialValue() < static_cast<int32_t>(target->MinMetalToHit()))
        {
            if (attackerIsPlayer)
                ShowPopup("materialIneffective");
            return 0;
        }
        skill = weapon->GetWeaponSkillIDAsShort();
        weaponInUse = true;
    }

    // The live skill is the base of the hit chance; the modifiers below are added to it. Enemies
    // get none of these, so their damageModifier and backstabbingLevel stay 0.
    int32_t chanceToHitMod = LiveSkill(*attacker, skill);
    int32_t damageModifier = 0;
    int32_t backstabbingLevel = 0;
    if (attackerIsPlayer)
    {
        const Mods swing = CalculateSwingModifiers(CombatServices::ScreenWeapon ? CombatServices::ScreenWeapon()
                                                                                 : nullptr);
        const Mods proficiency = CalculateProficiencyModifiers(*attacker, weapon);
        const Mods racial = CalculateRacialModifiers(*attacker, weapon, *player);
        // This call also tallies the Backstabbing skill, so it must run once per attack. The level
        // it returns is used twice: added to the hit chance here, and later as the percentage for
        // triple damage. The target is passed as null, which an override has to expect.
        backstabbingLevel = CalculateBackstabChance(*player, nullptr, isEnemyFacingAwayFromPlayer);
        damageModifier = swing.damageMod + proficiency.damageMod + racial.damageMod;
        chanceToHitMod += swing.toHitMod + proficiency.toHitMod + racial.toHitMod + backstabbingLevel;
    }

    // Picked once per attack. The three natural attacks of a monster share it, and the wear
    // further down falls on the same part.
    const int32_t struckBodyPart = CalculateStruckBodyPart();
    int32_t damage = 0;
    // The skill is tested as well as the weapon, because a weapon may itself report hand-to-hand
    // as its skill; a player holding one strikes through the next branch.
    if (weaponInUse && skill != static_cast<int32_t>(Skills::HandToHand))
    {
        const int32_t hitChance =
            AdjustWeaponHitChanceMod(*attacker, *target, chanceToHitMod + CalculateWeaponToHit(weapon),
                                     weaponAnimTime, weapon);
        if (CalculateSuccessfulHit(attacker, target, hitChance, struckBodyPart))
        {
            // Backstabbing multiplies the finished weapon damage, modifiers included. The result
            // may be negative after a phobia penalty, so the raw value is kept for the poison test
            // and only the reported damage is raised to 0.
            const int32_t d = CalculateBackstabDamage(
                CalculateWeaponAttackDamage(*attacker, *target, damageModifier, weaponAnimTime, weapon),
                backstabbingLevel);
            damage = std::max(0, d);
            // Poison needs a blow that really hurt. It is cleared from the weapon once delivered,
            // so one coating serves one damaging hit.
            if (d > 0 && weapon->poisonType != Poisons::None)
            {
                InflictPoison(*attacker, *target, weapon->poisonType, false);
                weapon->poisonType = Poisons::None;
            }
        }
    }
    else if (attackerIsPlayer)
    {
        if (CalculateSuccessfulHit(attacker, target, chanceToHitMod, struckBodyPart))
            damage = std::max(0, CalculateBackstabDamage(
                                     CalculateHandToHandAttackDamage(*attacker, *target, damageModifier, true),
                                     backstabbingLevel));
    }
    else if (enemy && enemy->EntityType() != EntityTypes::EnemyClass)
    {
        // Three natural attacks; each draws one classic number whether or
        // not the creature has it, and the player's reflexes decide how
        // often the creature gets to strike.
        const std::array<DamageRange, 3> attacks{{{record.MinDamage, record.MaxDamage},
                                                  {record.MinDamage2, record.MaxDamage2},
                                                  {record.MinDamage3, record.MaxDamage3}}};
        // Without a player the average setting applies. Each step of reflexes takes 10 off the 70
        // % chance: a value of 2 lets a natural attack go ahead on draws of 0 to 49.
        const int32_t reflexes = static_cast<int32_t>(player ? player->Reflexes() : PlayerReflexes::Average);
        int32_t total = 0;
        for (const DamageRange& attack : attacks)
        {
            // Drawn before the tests so that the classic sequence advances by three per attack,
            // whatever the creature's record holds. Moving it below the check of the minimum would
            // shift the later classic draws.
            const uint32_t draw = KMRandom::rand();
            if (attack.min < 1 || static_cast<int32_t>(draw % 100) >= 70 - 10 * reflexes)
                continue;
            // Each natural attack that goes ahead makes its own hit roll, so one call can land
            // none, some or all of the three.
            if (!CalculateSuccessfulHit(attacker, target, chanceToHitMod, struckBodyPart))
                continue;
            const int32_t hit = Between(attack.min, attack.max);
            total += hit;
            if (hit > 0)
            {
                // The special effects of the monster are given the rolled hit alone, without the
                // bonus by enemy type added on the next line. A phobia can make that addition
                // negative, which is why the total is raised to 0 after the loop.
                OnMonsterHit(*enemy, *target, hit);
                total += GetBonusOrPenaltyByEnemyType(*attacker, *target);
            }
        }
        damage = std::max(0, total);
    }
    else if (enemy && !weaponInUse)
    {
        // A class enemy without a weapon fights with its fists. The false leaves its strength out
        // of the damage, and no damage modifier or backstab applies.
        if (CalculateSuccessfulHit(attacker, target, chanceToHitMod, struckBodyPart))
            damage = std::max(0, CalculateHandToHandAttackDamage(*attacker, *target, 0, false));
    }

    // Called for misses too, with a damage of 0. The built-in wear ignores those, but an override
    // sees them. A weapon the enemy left aside arrives here as null.
    DamageEquipment(*attacker, *target, damage, weapon, struckBodyPart);

    // One ring is enough, and two still trigger a single call. The payload runs whenever the
    // player is the target and the attack got past the material check, even at a damage of 0.
    if (player && target == static_cast<KorvanmereEntity*>(player) &&
        (IsRingOfNisreth(player->ItemEquipTable().GetItem(EquipSlots::Ring0).get()) ||
         IsRingOfNisreth(player->ItemEquipTable().GetItem(EquipSlots::Ring1).get())) &&
        CombatServices::RingOfNisrethPayload)
        CombatServices::RingOfNisrethPayload(attacker->EntityBehaviour(), damage);
    return damage;
}

// ------------------------------------------------------------------ modifiers

FormulaHelper::ToHitAndDamageMods FormulaHelper::SwingModifiersOf(WeaponStates state)
{
    // The state is used as a row number, so kSwings must keep the order of the enum. A state
    // beyond its seven rows changes nothing.
    const auto row = static_cast<int32_t>(state);
    return row >= 0 && row < static_cast<int32_t>(kSwings.size()) ? kSwings[static_cast<size_t>(row)] : Mods{};
}

FormulaHelper::ToHitAndDamageMods FormulaHelper::CalculateSwingModifiers(FPSWeapon* onscreenWeapon)
{
    std::function<Mods(FPSWeapon*)> del;
    if (TryGetOverride(Catalogue::CalculateSwingModifiers, del))
        return del(onscreenWeapon);
    // Without a weapon on screen, or without the hook that reads its state, the swing changes
    // nothing.
    if (!onscreenWeapon || !CombatServices::WeaponStateOf)
        return {};
    return SwingModifiersOf(CombatServices::WeaponStateOf(*onscreenWeapon));
}

FormulaHelper::ToHitAndDamageMods FormulaHelper::CalculateProficiencyModifiers(KorvanmereEntity& attacker,
                                                                               KorvanmereCoreItem* weapon)
{
    std::function<Mods(KorvanmereEntity&, KorvanmereCoreItem*)> del;
    if (TryGetOverride(Catalogue::CalculateProficiencyModifiers, del))
        return del(attacker, weapon);
    // Proficiencies are bits of one mask. Bare hands have a bit of their own, so an expert in
    // hand-to-hand gets the bonus with no weapon.
    const int32_t proficiency =
        weapon ? weapon->GetWeaponSkillUsed() : static_cast<int32_t>(KMCareer::ProficiencyFlags::HandToHand);
    if (proficiency <= 0 || (static_cast<int32_t>(attacker.Career().ExpertProficiencies) & proficiency) == 0)
        return {};
    // The division drops the remainder: level 10 gives 4 and 10, and level 2 gives 1 and 2.
    return {attacker.Level() / 3 + 1, attacker.Level()};
}

FormulaHelper::ToHitAndDamageMods FormulaHelper::CalculateRacialModifiers(KorvanmereEntity& attacker,
                                                                          KorvanmereCoreItem* weapon,
                                                                          PlayerEntity& player)
{
    std::function<Mods(KorvanmereEntity&, KorvanmereCoreItem*, PlayerEntity&)> del;
    if (TryGetOverride(Catalogue::CalculateRacialModifiers, del))
        return del(attacker, weapon, player);
    // Racial modifiers need a weapon; fists get none.
    if (!weapon)
        return {};
    const auto race = player.Race();
    // Dark elves gain with every weapon, but at a quarter of the level. Wood elves need archery
    // and Qasirin anything else, at a third: at level 7 that is 1 against 2.
    if (race == Races::DarkElf)
        return {attacker.Level() / 4, attacker.Level() / 4};
    const bool archery = weapon->GetWeaponSkillID() == Skills::Archery;
    if ((archery && race == Races::WoodElf) || (!archery && race == Races::Qasirin))
        return {attacker.Level() / 3, attacker.Level() / 3};
    return {};
}

int32_t FormulaHelper::CalculateBackstabChance(PlayerEntity& player, KorvanmereEntity* target,
                                               bool isEnemyFacingAwayFromPlayer)
{
    std::function<int32_t(PlayerEntity&, KorvanmereEntity*, bool)> del;
    if (TryGetOverride(Catalogue::CalculateBackstabChance, del))
        return del(player, target, isEnemyFacingAwayFromPlayer);
    // Returns before the tally, so Backstabbing is practised only on attacks from behind. The
    // tally does not wait for the hit roll: a miss counts as well.
    if (!isEnemyFacingAwayFromPlayer)
        return 0;
    player.TallySkill(Skills::Backstabbing, 1);
    return player.Skills().GetLiveSkillValue(Skills::Backstabbing);
}

// ------------------------------------------------------------------ to hit

int32_t FormulaHelper::CalculateStruckBodyPart()
{
    std::function<int32_t()> del;
    if (TryGetOverride(Catalogue::CalculateStruckBodyPart, del))
        return del();
    // Each of the 20 entries has a 5 % chance, so a part's share is changed by repeating its
    // number more or less often.
    return kBodyParts[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(kBodyParts.size())))];
}

bool FormulaHelper::CalculateSuccessfulHit(KorvanmereEntity* attacker, KorvanmereEntity* target,
                                           int32_t chanceToHitMod, int32_t struckBodyPart)
{
    if (!attacker || !target)
        return false;
    std::function<bool(KorvanmereEntity&, KorvanmereEntity&, int32_t, int32_t)> del;
    if (TryGetOverride(Catalogue::CalculateSuccessfulHit, del))
        return del(*attacker, *target, chanceToHitMod, struckBodyPart);
    // Every term is a number of percentage points. A base of 40 with an armor value of 60, dodging
    // 20 (-5) and an adjustment of -50 gives 45 when the other terms are 0.
    int32_t chance = chanceToHitMod;
    chance += CalculateArmorToHit(*target, struckBodyPart);
    chance += CalculateAdrenalineRushToHit(*attacker, *target);
    chance += attacker->ChanceToHitModifier();
    chance += CalculateStatsToHit(*attacker, *target);
    chance += CalculateSkillsToHit(*attacker, *target);
    chance += CalculateAdjustmentsToHit(*attacker, *target);
    // The limits leave a 3 % chance to hit and a 3 % chance to miss however lopsided the sum is.
    return Dice100::SuccessRoll(std::clamp(chance, 3, 97));
}

int32_t FormulaHelper::CalculateArmorToHit(KorvanmereEntity& target, int32_t struckBodyPart)
{
    std::function<int32_t(KorvanmereEntity&, int32_t)> del;
    if (TryGetOverride(Catalogue::CalculateArmorToHit, del))
        return del(target, struckBodyPart);
    // A part outside the table, which an override could return, adds nothing instead of reading
    // past the armor values.
    if (struckBodyPart < 0 || struckBodyPart >= KorvanmereEntity::NumberBodyParts)
        return 0;
    // The value is added to the attacker's chance, so a larger number makes the part easier to
    // hit.
    return target.ArmorValues()[static_cast<size_t>(struckBodyPart)] + target.IncreasedArmorValueModifier() +
           target.DecreasedArmorValueModifier();
}

int32_t FormulaHelper::CalculateAdrenalineRushToHit(KorvanmereEntity& attacker, KorvanmereEntity& target)
{
    std::function<int32_t(KorvanmereEntity&, KorvanmereEntity&)> del;
    if (TryGetOverride(Catalogue::CalculateAdrenalineRushToHit, del))
        return del(attacker, target);
    // Needs the career trait and health strictly below an eighth of the maximum. With a maximum of
    // 50 the limit is 6, so 5 qualifies and 6 does not.
    const auto rush = [](const KorvanmereEntity& entity) {
        if (!entity.Career().AdrenalineRush || entity.CurrentHealth() >= entity.MaxHealth() / 8)
            return 0;
        return entity.ImprovedAdrenalineRush() ? 8 : 5;
    };
    // The target's rush makes it harder to hit. When both have one they offset each other: an
    // improved attacker against a plain target gains 3.
    return rush(attacker) - rush(target);
}

int32_t FormulaHelper::CalculateStatsToHit(KorvanmereEntity& attacker, KorvanmereEntity& target)
{
    std::function<int32_t(KorvanmereEntity&, KorvanmereEntity&)> del;
    // The override is registered under a name that differs from the method's.
    if (TryGetOverride(Catalogue::CalculateStatDiffsToHit, del))
        return del(attacker, target);
    // The two differences are divided separately, and remainders are lost each time: 9 points
    // ahead in both luck and agility gives 0 + 0, not 1.
    return (attacker.Stats().LiveLuck() - target.Stats().LiveLuck()) / 10 +
           (attacker.Stats().LiveAgility() - target.Stats().LiveAgility()) / 10;
}

int32_t FormulaHelper::CalculateSkillsToHit(KorvanmereEntity& attacker, KorvanmereEntity& target)
{
    std::function<int32_t(KorvanmereEntity&, KorvanmereEntity&)> del;
    if (TryGetOverride(Catalogue::CalculateSkillsToHit, del))
        return del(attacker, target);
    int32_t chance = -(target.Skills().GetLiveSkillValue(Skills::Dodging) / 4);
    const int32_t critical = attacker.Skills().GetLiveSkillValue(Skills::CriticalStrike);
    // The critical skill is both the chance of the bonus and its size: 45 adds 4 points on 45 % of
    // the attacks. This roll comes before the hit roll itself, so it is made for misses as well.
    if (Dice100::SuccessRoll(critical))
        chance += critical / 10;
    return chance;
}

int32_t FormulaHelper::CalculateAdjustmentsToHit(KorvanmereEntity& attacker, KorvanmereEntity& target)
{
    std::function<int32_t(KorvanmereEntity&, KorvanmereEntity&)> del;
    if (TryGetOverride(Catalogue::CalculateAdjustmentsToHit, del))
        return del(attacker, target);
    // The cast relies on this test: an entity that passes it is the current player object itself.
    if (IsPlayer(target))
        return -50 - static_cast<PlayerEntity&>(target).biographyAvoidHitMod;
    // Monsters lose only 10 points of the attacker's chance, against 50 for people.
    if (const auto* enemy = dynamic_cast<const EnemyEntity*>(&target);
        enemy && enemy->EntityType() == EntityTypes::EnemyMonster)
        return -10;
    // Class enemies, and townspeople, who are people like them.
    return -50;
}

int32_t FormulaHelper::CalculateWeaponToHit(KorvanmereCoreItem* weapon)
{
    std::function<int32_t(KorvanmereCoreItem*)> del;
    if (TryGetOverride(Catalogue::CalculateWeaponToHit, del))
        return del(weapon);
    // Each step of the material is worth 10 points: a modifier of 3 adds 30, and a negative one
    // lowers the chance.
    return weapon ? weapon->GetWeaponMaterialModifier() * 10 : 0;
}

// A hook for overrides, placed after the weapon's material has been added and before the hit roll.
// The built-in rule passes the chance through unchanged.
int32_t FormulaHelper::AdjustWeaponHitChanceMod(KorvanmereEntity& attacker, KorvanmereEntity& target,
                                                int32_t hitChanceMod, int32_t weaponAnimTime,
                                                KorvanmereCoreItem* weapon)
{
    std::function<int32_t(KorvanmereEntity&, KorvanmereEntity&, int32_t, int32_t, KorvanmereCoreItem*)> del;
    if (TryGetOverride(Catalogue::AdjustWeaponHitChanceMod, del))
        return del(attacker, target, hitChanceMod, weaponAnimTime, weapon);
    return hitChanceMod;
}

// ------------------------------------------------------------------ damage

int32_t FormulaHelper::CalculateWeaponAttackDamage(KorvanmereEntity& attacker, KorvanmereEntity& target,
                                                   int32_t damageModifier, int32_t weaponAnimTime,
                                                   KorvanmereCoreItem* weapon)
{
    std::function<int32_t(KorvanmereEntity&, KorvanmereEntity&, int32_t, int32_t, KorvanmereCoreItem*)> del;
    if (TryGetOverride(Catalogue::CalculateWeaponAttackDamage, del))
        return del(attacker, target, damageModifier, weaponAnimTime, weapon);
    // The order of the steps matters. The skeletal warrior rule works on the roll plus the
    // caller's modifier; strength and material are added only afterwards and are neither halved
    // nor doubled.
    int32_t dmg = damageModifier + (weapon ? Between(weapon->GetBaseDamageMin(), weapon->GetBaseDamageMax()) : 0);
    // Skeletal warriors shrug off blades and fear silver. Only the monster
    // counts: a class enemy's class number may also be 15.
    const auto* enemy = dynamic_cast<const EnemyEntity*>(&target);
    if (weapon && !IsPlayer(target) && enemy && enemy->EntityType() == EntityTypes::EnemyMonster &&
        enemy->CareerIndex() == kSkeletalWarrior)
    {
        // A blade of silver goes through both steps: 12 becomes 6 and then 12 again, while an odd
        // 7 becomes 3 and then 6.
        if ((weapon->flags & kBluntFlag) == 0)
            dmg /= 2;
        if (weapon->NativeMaterialValue() == kSilver)
            dmg *= 2;
    }
    dmg += DamageModifier(attacker.Stats().LiveStrength()) + (weapon ? weapon->GetWeaponMaterialModifier() : 0);
    // The floor of 0 is applied before the bonus by enemy type, so a phobia can still make the
    // result negative; CalculateAttackDamage raises it to 0 in the end.
    return AdjustWeaponAttackDamage(attacker, target, std::max(0, dmg) + GetBonusOrPenaltyByEnemyType(attacker, target),
                                    weaponAnimTime, weapon);
}

// The last hook on weapon damage, before the backstab multiplier. The built-in rule returns the
// damage as it is.
int32_t FormulaHelper::AdjustWeaponAttackDamage(KorvanmereEntity& attacker, KorvanmereEntity& target, int32_t damage,
                                                int32_t weaponAnimTime, KorvanmereCoreItem* weapon)
{
    std::function<int32_t(KorvanmereEntity&, KorvanmereEntity&, int32_t, int32_t, KorvanmereCoreItem*)> del;
    if (TryGetOverride(Catalogue::AdjustWeaponAttackDamage, del))
        return del(attacker, target, damage, weaponAnimTime, weapon);
    return damage;
}

int32_t FormulaHelper::CalculateHandToHandAttackDamage(KorvanmereEntity& attacker, KorvanmereEntity& target,
                                                       int32_t damageModifier, bool player)
{
    // An override gets no player flag and has to work out from the attacker whether strength
    // should count.
    std::function<int32_t(KorvanmereEntity&, KorvanmereEntity&, int32_t)> del;
    if (TryGetOverride(Catalogue::CalculateHandToHandAttackDamage, del))
        return del(attacker, target, damageModifier);
    const int32_t skill = attacker.Skills().GetLiveSkillValue(Skills::HandToHand);
    // The ends come from two formulas that can be overridden separately. Skill 40 rolls 5 to 9;
    // skill 0 gives 1 to 1, which needs no draw.
    int32_t dmg =
        damageModifier + Between(CalculateHandToHandMinDamage(skill), CalculateHandToHandMaxDamage(skill));
    if (player)
        dmg += DamageModifier(attacker.Stats().LiveStrength());
    // May be negative through a phobia or weak strength; the callers raise it to 0.
    return dmg + GetBonusOrPenaltyByEnemyType(attacker, target);
}

int32_t FormulaHelper::CalculateHandToHandMinDamage(int32_t handToHandSkill)
{
    std::function<int32_t(int32_t)> del;
    if (TryGetOverride(Catalogue::CalculateHandToHandMinDamage, del))
        return del(handToHandSkill);
    return handToHandSkill / 10 + 1;
}

int32_t FormulaHelper::CalculateHandToHandMaxDamage(int32_t handToHandSkill)
{
    std::function<int32_t(int32_t)> del;
    if (TryGetOverride(Catalogue::CalculateHandToHandMaxDamage, del))
        return del(handToHandSkill);
    return handToHandSkill / 5 + 1;
}

int32_t FormulaHelper::CalculateWeaponMinDamage(Weapons weapon)
{
    std::function<int32_t(Weapons)> del;
    if (TryGetOverride(Catalogue::CalculateWeaponMinDamage, del))
        return del(weapon);
    return WeaponDamage(weapon).min;
}

int32_t FormulaHelper::CalculateWeaponMaxDamage(Weapons weapon)
{
    std::function<int32_t(Weapons)> del;
    if (TryGetOverride(Catalogue::CalculateWeaponMaxDamage, del))
        return del(weapon);
    return WeaponDamage(weapon).max;
}

int32_t FormulaHelper::CalculateBackstabDamage(int32_t damage, int32_t backstabbingLevel)
{
    std::function<int32_t(int32_t, int32_t)> del;
    if (TryGetOverride(Catalogue::CalculateBackstabDamage, del))
        return del(damage, backstabbingLevel);
    // A level of 0, the value for a target that is not facing away, never triples, and neither
    // does 1. Above that the level is the percentage: 30 triples the damage on 30 % of the hits.
    if (backstabbingLevel > 1 && Dice100::SuccessRoll(backstabbingLevel))
    {
        ShowPopup("successfulBackstab");
        return damage * 3;
    }
    return damage;
}

// Gives the change in damage from the attacker's career: plus or minus its level, or 0. A target
// that is neither the player nor an enemy leaves the modifier at Normal.
int32_t FormulaHelper::GetBonusOrPenaltyByEnemyType(KorvanmereEntity& attacker, KorvanmereEntity& target)
{
    std::function<int32_t(KorvanmereEntity&, KorvanmereEntity&)> del;
    if (TryGetOverride(Catalogue::GetBonusOrPenaltyByEnemyType, del))
        return del(attacker, target);
    const KMCareer& career = attacker.Career();
    Modifier modifier = Modifier::Normal;
    // The player counts as humanoid, or as undead while the vampirism hook says so. Without that
    // hook the humanoid modifier applies.
    if (IsPlayer(target))
        modifier = CombatServices::HasVampirism && CombatServices::HasVampirism(target) ? career.UndeadAttackModifier
                                                                                        : career.HumanoidAttackModifier;
    else if (auto* enemy = dynamic_cast<EnemyEntity*>(&target))
    {
        // Affinity is tested first, so a human enemy is humanoid whatever group it belongs to.
        if (enemy->MobileEnemy().Affinity == kHumanAffinity)
            modifier = career.HumanoidAttackModifier;
        else
            switch (GetEnemyEntityEnemyGroup(*enemy))
            {
            case KMCareer::EnemyGroups::Undead: modifier = career.UndeadAttackModifier; break;
            case KMCareer::EnemyGroups::Vorai: modifier = career.VoraiAttackModifier; break;
            case KMCareer::EnemyGroups::Animals: modifier = career.AnimalsAttackModifier; break;
            default: break;
            }
    }
    // Bonus and phobia both set cancel out.
    return ModifierAmount(modifier, attacker.Level());
}

// ------------------------------------------------------------------ wear

void FormulaHelper::DamageEquipment(KorvanmereEntity& attacker, KorvanmereEntity& target, int32_t damage,
                                    KorvanmereCoreItem* weapon, int32_t struckBodyPart)
{
    std::function<bool(KorvanmereEntity&, KorvanmereEntity&, int32_t, KorvanmereCoreItem*, int32_t)> del;
    // Here the override returns a bool: true means it has dealt with the wear, and false lets the
    // built-in rule run as well.
    if (TryGetOverride(Catalogue::DamageEquipment, del) && del(attacker, target, damage, weapon, struckBodyPart))
        return;
    if (damage <= 0 || !weapon)
        return;
    // The weapon wears first, charged to the attacker. Then at most one piece of the target's
    // equipment takes the same damage.
    ApplyConditionDamageThroughPhysicalHit(*weapon, attacker, damage);

    const auto part = static_cast<BodyParts>(struckBodyPart);
    // A shield that covers the struck part takes the wear in place of the armor there. Any other
    // item in the left hand is asked the same question, and if the part is not in its list the
    // armor is next.
    if (const ItemPtr shield = target.ItemEquipTable().GetItem(EquipSlots::LeftHand))
    {
        const std::vector<BodyParts> covered = shield->GetShieldProtectedBodyParts();
        if (std::find(covered.begin(), covered.end(), part) != covered.end())
        {
            ApplyConditionDamageThroughPhysicalHit(*shield, target, damage);
            return;
        }
    }
    // An empty slot means that nothing of the target's wears.
    if (const ItemPtr armor = target.ItemEquipTable().GetItem(KorvanmereCoreItem::GetEquipSlotForBodyPart(part)))
        ApplyConditionDamageThroughPhysicalHit(*armor, target, damage);
}

void FormulaHelper::ApplyConditionDamageThroughPhysicalHit(KorvanmereCoreItem& item, KorvanmereEntity& owner,
                                                           int32_t damage)
{
    std::function<bool(KorvanmereCoreItem&, KorvanmereEntity&, int32_t)> del;
    // As with DamageEquipment, an override that returns false leaves the item to the built-in
    // rule.
    if (TryGetOverride(Catalogue::ApplyConditionDamageThroughPhysicalHit, del) && del(item, owner, damage))
        return;
    // A tenth of the damage, rounded: 14 costs 1 and 15 costs 2. Damage of 1 to 4 rounds to 0 and
    // then has a 20 % chance to cost 1, so weak blows still wear things out in time.
    int32_t amount = (damage * 10 + 50) / 100;
    if (amount == 0 && Dice100::SuccessRoll(20))
        amount = 1;
    // The owner's item collection is handed over only for an enchanted item of the player; in
    // every other case LowerCondition gets null.
    ItemCollection* collection = item.IsEnchanted() && IsPlayer(owner) ? &owner.Items() : nullptr;
    item.LowerCondition(amount, &owner, collection);
}

bool FormulaHelper::IsRingOfNisreth(const KorvanmereCoreItem* item)
{
    // Null is allowed and gives false, so an empty ring slot can be passed straight in.
    return item && item->ContainsEnchantment(EnchantmentTypes::SpecialArtifactEffect,
                                             static_cast<int16_t>(ArtifactsSubTypes::Ring_of_Nisreth));
}

// ------------------------------------------------------------------ timings

float FormulaHelper::GetMeleeWeaponAnimTime(PlayerEntity& player, WeaponTypes weaponType, ItemHands weaponHands)
{
    std::function<float(PlayerEntity&, WeaponTypes, ItemHands)> del;
    if (TryGetOverride(Catalogue::GetMeleeWeaponAnimTime, del))
        return del(player, weaponType, weaponHands);
    // Faster players swing sooner: speed 50 gives 3 * 65 = 195, and each further point takes off
    // 3, before the division by classicFrameUpdate. The built-in rule does not look at the weapon
    // type or hands; they are there for overrides.
    return static_cast<float>(3 * (115 - player.Stats().LiveSpeed())) / static_cast<float>(classicFrameUpdate);
}

float FormulaHelper::GetBowCooldownTime(PlayerEntity& player)
{
    std::function<float(PlayerEntity&)> del;
    if (TryGetOverride(Catalogue::GetBowCooldownTime, del))
        return del(player);
    // At speed 100 the base of 800 remains, and each point below adds 10: speed 50 gives 1300,
    // again divided by classicFrameUpdate.
    return static_cast<float>(800 + 10 * (100 - player.Stats().LiveSpeed())) / static_cast<float>(classicFrameUpdate);
}

} // namespace km
