/*
 * Checks the combat rules: whether a blow lands, how much it does, what it wears down and what
 * answers it. The tests build attackers and targets with the fixture, then call either the whole
 * attack or one of its terms. Two sources of chance are kept under control: the percentile dice
 * answer from the fixture's queue of rolls, and the classic generator is set to a known seed.
 * Tests of single terms come with worked values, while those of the whole attack check the order
 * of the draws and the side effects on items and HUD texts.
 */
#include "rules/CombatFixture.h"
#include "utility/KMRandom.h"

#include <gtest/gtest.h>

#include <cmath>

namespace km {
namespace {

using Skills = KMCareer::Skills;
using Mods = FormulaHelper::ToHitAndDamageMods;

class CombatFormulasTest : public fixtures::CombatFixture
{
protected:
    CombatFormulasTest()
    {
        // With attributes at 50 and skills at 0 the player adds nothing through skills, and
        // nothing through attributes against an enemy at 50, so each test sees only the terms it
        // changes itself.
        Even(*player, 50, 0);
        player->SetLevel(1);
    }

    // The classic generator's state after `draws` numbers from a seed.
    static uint32_t SeedAfter(uint32_t seed, int32_t draws)
    {
        KMRandom::SetSeed(seed);
        for (int32_t i = 0; i < draws; ++i)
            KMRandom::rand();
        const uint32_t after = KMRandom::Seed();
        // The seed is put back after counting ahead, so the caller can run the attack from the
        // very state the expected one was worked out from.
        KMRandom::SetSeed(seed);
        return after;
    }
};

TEST_F(CombatFormulasTest, AWeaponOfTooWeakAMetalDoesNothingAndOnlyThePlayerIsTold)
{
    auto ghost = Enemy(Creature(21), EntityTypes::EnemyMonster);
    ghost->SetMinMetalToHit(WeaponMaterialTypes::Silver);
    const ItemPtr iron = Weapon(Weapons::Shortsword, WeaponMaterialTypes::Iron);
    const int32_t condition = iron->currentCondition;

    EXPECT_EQ(FormulaHelper::CalculateAttackDamage(player.get(), ghost.get(), false, 0, iron.get()), 0);
    EXPECT_EQ(hud, std::vector<std::string>{"Your weapon cannot harm this creature."});
    EXPECT_EQ(iron->currentCondition, condition) << "a blow that cannot harm wears nothing";

    hud.clear();
    auto orc = Enemy(Creature(7, 1, 2), EntityTypes::EnemyMonster);
    EXPECT_EQ(FormulaHelper::CalculateAttackDamage(orc.get(), ghost.get(), false, 0, iron.get()), 0);
    EXPECT_TRUE(hud.empty());

    const ItemPtr silver = Weapon(Weapons::Shortsword, WeaponMaterialTypes::Silver);
    // The queue of rolls is empty, so the dice answer with 0 or the lowest number allowed, and the
    // blow lands. Silver is exactly the ghost's minimum, which is enough.
    EXPECT_GT(FormulaHelper::CalculateAttackDamage(player.get(), ghost.get(), false, 0, silver.get()), 0);
    EXPECT_TRUE(hud.empty());
    EXPECT_EQ(FormulaHelper::CalculateAttackDamage(nullptr, ghost.get(), false, 0, silver.get()), 0);
}

TEST_F(CombatFormulasTest, AnEnemyFightsWithWhicheverHitsHarderOnAverageAndDrawsThreeClassicNumbers)
{
    struct Case
    {
        const char* what;
        // The averages are whole numbers: 5 to 15 gives 10 and beats the dagger's 3, 3 to 4 gives
        // 7 / 2 = 3 and only ties, and 1 to 2 gives 1. The weapon is dropped only when the natural
        // attack is strictly better.
        int32_t minDamage, maxDamage;
        bool natural;
    };
    // A steel dagger averages (1 + 6) / 2 = 3.
    const Case cases[] = {
        {"claws of 5 to 15 beat the dagger", 5, 15, true},
        {"claws of 3 to 4 tie and keep the dagger", 3, 4, false},
        {"claws of 1 to 2 keep the dagger", 1, 2, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto enemy = Enemy(Creature(11, c.minDamage, c.maxDamage), EntityTypes::EnemyMonster);
        Even(*enemy, 50, 0);
        const ItemPtr dagger = Weapon(Weapons::Dagger, WeaponMaterialTypes::Steel);
        const int32_t condition = dagger->currentCondition;
        // A blow with the weapon takes nothing from the classic generator, so in those cases the
        // seed has to be 77 still.
        const uint32_t expectedSeed = SeedAfter(77, c.natural ? 3 : 0);
        const int32_t damage = FormulaHelper::CalculateAttackDamage(enemy.get(), player.get(), false, 0, dagger.get());
        EXPECT_EQ(KMRandom::Seed(), expectedSeed) << "one classic number per natural attack, also the absent two";
        if (c.natural)
        {
            EXPECT_EQ(dagger->currentCondition, condition) << "the dropped weapon is not worn";
            // Zero is allowed because the classic draw may decide that the attack is not made at
            // all. When it is made, the damage has to lie in the creature's own range.
            EXPECT_TRUE(damage == 0 || (damage >= 5 && damage <= 15)) << damage;
        }
        else
        {
            // The blow always lands with these dice, and neither steel nor a strength of 50
            // changes the damage, so the dagger's plain range of 1 to 6 is left.
            EXPECT_GE(damage, 1);
            EXPECT_LE(damage, 6);
            EXPECT_LT(dagger->currentCondition, condition);
        }
    }
}

TEST_F(CombatFormulasTest, ThePlayersReflexesSetHowOftenEachNaturalAttackIsMade)
{
    MobileEnemy record = Creature(11, 1, 1);
    // All three attacks do exactly 1, so the total damage is the number of attacks that were made.
    record.MinDamage2 = record.MaxDamage2 = 1;
    record.MinDamage3 = record.MaxDamage3 = 1;
    auto fish = Enemy(record, EntityTypes::EnemyMonster);
    const std::pair<PlayerReflexes, int32_t> thresholds[] = {
        {PlayerReflexes::VeryHigh, 70}, {PlayerReflexes::High, 60}, {PlayerReflexes::Average, 50},
        {PlayerReflexes::Low, 40},      {PlayerReflexes::VeryLow, 30},
    };
    for (const auto& [reflexes, threshold] : thresholds)
    {
        SCOPED_TRACE(threshold);
        player->SetReflexes(reflexes);
        // One seed gives a count from 0 to 3 that could match by luck; sixty of them, at five
        // thresholds, make a wrong comparison or order show up.
        for (uint32_t seed = 0; seed < 60; ++seed)
        {
            // Every made attack lands for 1 (the dice always hit).
            KMRandom::SetSeed(seed);
            int32_t made = 0;
            // Works out the expected count with the same three draws. An attack is made when the
            // remainder by 100 is below the threshold, so at Average 49 attacks and 50 does not.
            for (int32_t i = 0; i < 3; ++i)
                made += static_cast<int32_t>(KMRandom::rand() % 100) < threshold ? 1 : 0;
            // The replay has moved the generator on by three numbers. Without setting the seed
            // again the attack would use the next three and the counts would not match.
            KMRandom::SetSeed(seed);
            ASSERT_EQ(FormulaHelper::CalculateAttackDamage(fish.get(), player.get(), false, 0, nullptr), made)
                << "seed " << seed;
        }
    }
}

TEST_F(CombatFormulasTest, EachToHitTermAsItsRuleGivesIt)
{
    auto monster = Enemy(Creature(11), EntityTypes::EnemyMonster);
    MobileEnemy classRecord = Creature(130);
    auto knight = Enemy(classRecord, EntityTypes::EnemyClass);
    Even(*monster, 50, 0);
    Even(*knight, 50, 0);

    // Armour: the part's value plus both effect modifiers; no part, no armour.
    monster->ArmorValues() = {100, 90, 80, 70, 60, 50, 40};
    // The struck part is used as an index into the armour values, so part 3 reads the fourth
    // entry, 70.
    EXPECT_EQ(FormulaHelper::CalculateArmorToHit(*monster, 3), 70);
    monster->SetIncreasedArmorValueModifier(-5);
    monster->SetDecreasedArmorValueModifier(5);
    // The second call adds to the first instead of replacing it: 5 - 2 leaves 3, and part 6 comes
    // to 40 - 5 + 3 = 38.
    monster->SetDecreasedArmorValueModifier(-2);
    EXPECT_EQ(FormulaHelper::CalculateArmorToHit(*monster, 6), 40 - 5 + 3);
    EXPECT_EQ(FormulaHelper::CalculateArmorToHit(*monster, 7), 0);
    EXPECT_EQ(FormulaHelper::CalculateArmorToHit(*monster, -1), 0);

    // Attributes: tenths of the luck and agility differences, toward zero.
    player->Stats().SetPermanentStatValue(KMCareer::Stats::Luck, 79);
    // Luck is 29 ahead and agility 9 behind, so the tenths are 2 and 0. Seen from the monster they
    // are -2 and 0; rounding down instead would give -3 for the luck.
    player->Stats().SetPermanentStatValue(KMCareer::Stats::Agility, 41);
    EXPECT_EQ(FormulaHelper::CalculateStatsToHit(*player, *monster), 2 + 0);
    EXPECT_EQ(FormulaHelper::CalculateStatsToHit(*monster, *player), -2 + 0);

    // Skills: a quarter of the dodging off; the critical strike roll adds a tenth.
    monster->Skills().SetPermanentSkillValue(Skills::Dodging, 43);
    player->Skills().SetPermanentSkillValue(Skills::CriticalStrike, 37);
    // The roll has to be below the skill of 37: 36 succeeds and adds 37 / 10 = 3, while 37 itself
    // fails. The dodging takes off 43 / 4 = 10 either way.
    rolls = {36};
    EXPECT_EQ(FormulaHelper::CalculateSkillsToHit(*player, *monster), -10 + 3);
    rolls = {37};
    EXPECT_EQ(FormulaHelper::CalculateSkillsToHit(*player, *monster), -10);

    // Adjustments by the kind of target.
    player->biographyAvoidHitMod = 5;
    // A target that is no monster costs the attacker 50, and the player as target takes off the
    // biography's 5 as well, which makes -55. A monster costs only 10.
    EXPECT_EQ(FormulaHelper::CalculateAdjustmentsToHit(*monster, *player), -55);
    EXPECT_EQ(FormulaHelper::CalculateAdjustmentsToHit(*player, *monster), -10);
    EXPECT_EQ(FormulaHelper::CalculateAdjustmentsToHit(*player, *knight), -50);
    fixtures::TestEntity townsperson;
    EXPECT_EQ(FormulaHelper::CalculateAdjustmentsToHit(*player, townsperson), -50);

    // Adrenaline: below an eighth of the maximum health, +5 (+8 improved) for
    // the attacker, the same taken off for the target.
    KMCareer rushing;
    rushing.AdrenalineRush = true;
    player->SetCareer(rushing);
    player->SetMaxHealth(80);
    player->SetHealth(10, true);
    EXPECT_EQ(FormulaHelper::CalculateAdrenalineRushToHit(*player, *monster), 0) << "10 is not below 80 / 8";
    player->SetHealth(9, true);
    EXPECT_EQ(FormulaHelper::CalculateAdrenalineRushToHit(*player, *monster), 5);
    player->SetImprovedAdrenalineRush(true);
    EXPECT_EQ(FormulaHelper::CalculateAdrenalineRushToHit(*player, *monster), 8);
    // With the roles exchanged the same 8 is taken off the monster's chance, because the one in
    // the rush is now the target.
    EXPECT_EQ(FormulaHelper::CalculateAdrenalineRushToHit(*monster, *player), -8);

    // The weapon's metal: ten times its modifier.
    EXPECT_EQ(FormulaHelper::CalculateWeaponToHit(Weapon(Weapons::Saber, WeaponMaterialTypes::Ebony).get()), 40);
    EXPECT_EQ(FormulaHelper::CalculateWeaponToHit(nullptr), 0);
}

TEST_F(CombatFormulasTest, TheHitChanceIsTheSumOfItsTermsClampedTo3And97)
{
    auto monster = Enemy(Creature(11), EntityTypes::EnemyMonster);
    Even(*monster, 50, 0);
    monster->ArmorValues().fill(60);
    player->ChangeChanceToHitModifier(4);
    // 20 + 60 armour + 4 effects - 10 against a monster; the critical
    // strike (0) never adds.
    const int32_t chance = 20 + 60 + 4 - 10;
    struct Case
    {
        int32_t mod;
        int32_t roll;
        bool hit;
    };
    // The chance is 74 and a roll has to be below it, so 73 hits and 74 misses. The modifiers of
    // 1000 run into the limits: at 97 a roll of 96 still hits, and at 3 a roll of 2 does.
    const Case cases[] = {
        {20, chance - 1, true}, {20, chance, false},  {20 + 1000, 96, true}, {20 + 1000, 97, false},
        {20 - 1000, 2, true},   {20 - 1000, 3, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mod << " rolled " << c.roll);
        // The queue has to follow the order of the rolls in the rule: the 99 goes to the critical
        // strike, which fails at skill 0, and the second number decides the hit. The check for an
        // empty queue shows that both were used.
        rolls = {99, c.roll};
        EXPECT_EQ(FormulaHelper::CalculateSuccessfulHit(player.get(), monster.get(), c.mod, 3), c.hit);
        EXPECT_TRUE(rolls.empty());
    }
    // Without an attacker there is no hit, whatever the modifier; the limit of 3 does not come
    // into it.
    EXPECT_FALSE(FormulaHelper::CalculateSuccessfulHit(nullptr, monster.get(), 1000, 3));
}

TEST_F(CombatFormulasTest, SwingProficiencyAndRaceModifiers)
{
    const std::pair<WeaponStates, Mods> swings[] = {
        {WeaponStates::Idle, {0, 0}},          {WeaponStates::StrikeDown, {4, -10}},
        {WeaponStates::StrikeDownLeft, {2, -5}}, {WeaponStates::StrikeLeft, {0, 0}},
        {WeaponStates::StrikeRight, {0, 0}},   {WeaponStates::StrikeDownRight, {-2, 5}},
        {WeaponStates::StrikeUp, {-4, 10}},    {static_cast<WeaponStates>(9), {0, 0}},
    };
    // The state 9 stands for no swing in the table and has to give zeros, not an error.
    for (const auto& [state, mods] : swings)
        EXPECT_EQ(FormulaHelper::SwingModifiersOf(state), mods) << static_cast<int32_t>(state);
    // No on-screen weapon (the weapons' seams unregistered): no modifiers.
    EXPECT_EQ(FormulaHelper::CalculateSwingModifiers(nullptr), Mods{});
    CombatServices::WeaponStateOf = [](const FPSWeapon&) { return WeaponStates::StrikeUp; };
    // The hook registered above ignores the weapon it is given, so the pointer only has to be
    // something other than null.
    EXPECT_EQ(FormulaHelper::CalculateSwingModifiers(reinterpret_cast<FPSWeapon*>(this)), (Mods{-4, 10}));

    player->SetLevel(9);
    KMCareer career;
    // The short blades cover the tanto and the hand to hand flag covers a missing weapon. The mace
    // falls under neither, so it gets nothing in spite of the level.
    career.ExpertProficiencies = KMCareer::ProficiencyFlags::ShortBlades | KMCareer::ProficiencyFlags::HandToHand;
    player->SetCareer(career);
    const ItemPtr tanto = Weapon(Weapons::Tanto, WeaponMaterialTypes::Steel);
    const ItemPtr mace = Weapon(Weapons::Mace, WeaponMaterialTypes::Steel);
    const ItemPtr bow = Weapon(Weapons::Long_Bow, WeaponMaterialTypes::Steel);
    EXPECT_EQ(FormulaHelper::CalculateProficiencyModifiers(*player, tanto.get()), (Mods{4, 9}));
    EXPECT_EQ(FormulaHelper::CalculateProficiencyModifiers(*player, nullptr), (Mods{4, 9})) << "fists";
    EXPECT_EQ(FormulaHelper::CalculateProficiencyModifiers(*player, mace.get()), Mods{});

    struct Race
    {
        Races race;
        KorvanmereCoreItem* weapon;
        Mods mods;
    };
    // Bow and mace are tried with the same races to tell the rules apart: dark elves gain with
    // both, wood elves only with the bow and the Qasirin only without it. A missing weapon gives
    // nothing, even to a dark elf.
    const Race races[] = {
        {Races::DarkElf, mace.get(), {2, 2}}, {Races::DarkElf, bow.get(), {2, 2}},
        {Races::WoodElf, bow.get(), {3, 3}},  {Races::WoodElf, mace.get(), {0, 0}},
        {Races::Qasirin, mace.get(), {3, 3}}, {Races::Qasirin, bow.get(), {0, 0}},
        {Races::Vardan, mace.get(), {0, 0}},  {Races::DarkElf, nullptr, {0, 0}},
    };
    for (const Race& r : races)
    {
        SetRace(r.race);
        EXPECT_EQ(FormulaHelper::CalculateRacialModifiers(*player, r.weapon, *player), r.mods)
            << static_cast<int32_t>(r.race);
    }
}

TEST_F(CombatFormulasTest, WeaponDamageWithSkeletalWarriorsStrengthMetalAndEnemyKind)
{
    // Every weapon rolls 10 here.
    FormulaHelper::RegisterOverride(MakeMod("Fixed", 1), "CalculateWeaponMinDamage", [](Weapons) { return 10; });
    FormulaHelper::RegisterOverride(MakeMod("Fixed", 1), "CalculateWeaponMaxDamage", [](Weapons) { return 10; });
    // The level is the size of the humanoid bonus and phobia in the cases below: 10 + 6 = 16 and
    // 10 - 6 = 4.
    player->SetLevel(6);
    auto skeleton = Enemy(Creature(15), EntityTypes::EnemyMonster);
    auto rat = Enemy(Creature(0), EntityTypes::EnemyMonster);
    // The ID leaves 15, the skeletal warrior's number, once the 128 is taken off. It makes sure
    // that the rule for bones looks at monsters only and not at a class with the same number.
    MobileEnemy classRecord = Creature(128 + 15);
    classRecord.Affinity = 8;
    auto classFifteen = Enemy(classRecord, EntityTypes::EnemyClass);

    struct Case
    {
        const char* what;
        KorvanmereEntity* target;
        WeaponMaterialTypes material;
        bool blunt;
        int32_t strength;
        KMCareer::AttackModifier humanoid;
        int32_t damage;
    };
    using M = KMCareer::AttackModifier;
    // The value 3 holds the bonus and the phobia at once, so the level is added and taken off
    // again and 10 stays 10.
    const auto both = static_cast<M>(3);
    // The cases start from a roll of 10. Iron on bones gives 10 / 2 = 5 and then 5 - 1 = 4 for the
    // metal, and silver gives 10 / 2 * 2 = 10, so the halving and the doubling both apply. A
    // strength of 75 is 25 above the neutral 50 and adds 5.
    const Case cases[] = {
        {"a steel blade halves on bones", skeleton.get(), WeaponMaterialTypes::Steel, false, 50, M::Normal, 5},
        {"a steel club does not", skeleton.get(), WeaponMaterialTypes::Steel, true, 50, M::Normal, 10},
        {"a silver blade halves and doubles", skeleton.get(), WeaponMaterialTypes::Silver, false, 50, M::Normal, 10},
        {"a silver club doubles", skeleton.get(), WeaponMaterialTypes::Silver, true, 50, M::Normal, 20},
        {"an iron blade halves, then the metal", skeleton.get(), WeaponMaterialTypes::Iron, false, 50, M::Normal, 4},
        {"class 15 is no skeleton", classFifteen.get(), WeaponMaterialTypes::Steel, false, 50, M::Normal, 10},
        {"a rat", rat.get(), WeaponMaterialTypes::Steel, false, 50, M::Normal, 10},
        {"strength 75 adds 5", rat.get(), WeaponMaterialTypes::Steel, false, 75, M::Normal, 15},
        {"ebony adds 4", rat.get(), WeaponMaterialTypes::Ebony, false, 50, M::Normal, 14},
        {"a humanoid bonus adds the level", classFifteen.get(), WeaponMaterialTypes::Steel, false, 50, M::Bonus, 16},
        {"a humanoid phobia takes it", classFifteen.get(), WeaponMaterialTypes::Steel, false, 50, M::Phobia, 4},
        {"both cancel", classFifteen.get(), WeaponMaterialTypes::Steel, false, 50, both, 10},
        {"animals are no humanoids", rat.get(), WeaponMaterialTypes::Steel, false, 50, M::Bonus, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const ItemPtr weapon = Weapon(Weapons::Longsword, c.material);
        // The weapon is a longsword in every case and only this flag makes it count as blunt, so
        // the two kinds differ in nothing else.
        if (c.blunt)
            weapon->flags |= 0x10;
        player->Stats().SetPermanentStatValue(KMCareer::Stats::Strength, c.strength);
        KMCareer career;
        career.HumanoidAttackModifier = c.humanoid;
        player->SetCareer(career);
        EXPECT_EQ(FormulaHelper::CalculateWeaponAttackDamage(*player, *c.target, 0, 0, weapon.get()), c.damage);
    }
}

TEST_F(CombatFormulasTest, TheBonusByEnemyKindFollowsTheTarget)
{
    using M = KMCareer::AttackModifier;
    auto attacker = Enemy(Creature(11), EntityTypes::EnemyMonster);
    // The level is the size of each bonus or penalty, hence the 7 and -7 below.
    attacker->SetLevel(7);
    KMCareer career;
    career.HumanoidAttackModifier = M::Bonus;
    career.UndeadAttackModifier = M::Phobia;
    career.AnimalsAttackModifier = static_cast<M>(3);
    career.VoraiAttackModifier = M::Bonus;
    attacker->SetCareer(career);
    auto zombie = Enemy(Creature(17), EntityTypes::EnemyMonster);
    auto bear = Enemy(Creature(4), EntityTypes::EnemyMonster);
    auto vorai = Enemy(Creature(25), EntityTypes::EnemyMonster);
    MobileEnemy humanRecord = Creature(4);
    // Enemy 16 gets its humanoid treatment through the affinity of 8, which the record has to
    // carry before the enemy is built from it.
    humanRecord.ID = 16;
    humanRecord.Affinity = 8;
    auto giant = Enemy(humanRecord, EntityTypes::EnemyMonster);

    EXPECT_EQ(FormulaHelper::GetBonusOrPenaltyByEnemyType(*attacker, *player), 7) << "the player is humanoid";
    // Registered only after the first check, as the player counts as humanoid until then. The hook
    // says yes for any entity, yet bear, Vorai and giant keep their own kinds below, so its answer
    // counts for the player alone.
    CombatServices::HasVampirism = [](KorvanmereEntity&) { return true; };
    EXPECT_EQ(FormulaHelper::GetBonusOrPenaltyByEnemyType(*attacker, *player), -7) << "a vampire is undead";
    EXPECT_EQ(FormulaHelper::GetBonusOrPenaltyByEnemyType(*attacker, *zombie), -7);
    EXPECT_EQ(FormulaHelper::GetBonusOrPenaltyByEnemyType(*attacker, *bear), 0) << "bonus and phobia cancel";
    EXPECT_EQ(FormulaHelper::GetBonusOrPenaltyByEnemyType(*attacker, *vorai), 7);
    EXPECT_EQ(FormulaHelper::GetBonusOrPenaltyByEnemyType(*attacker, *giant), 7) << "human affinity";
    fixtures::TestEntity townsperson;
    EXPECT_EQ(FormulaHelper::GetBonusOrPenaltyByEnemyType(*attacker, townsperson), 0);
}

TEST_F(CombatFormulasTest, BackstabsTripleOnlyAboveLevel1)
{
    struct Case
    {
        int32_t level;
        int32_t roll;
        int32_t damage;
    };
    // A roll below the level triples the damage: at 60 a roll of 59 gives 30 and 60 leaves 10. At
    // level 1 a roll of 0 would also be below it, but levels 0 and 1 are ruled out.
    const Case cases[] = {{0, 0, 10}, {1, 0, 10}, {2, 1, 30}, {2, 2, 10}, {60, 59, 30}, {60, 60, 10}};
    for (const Case& c : cases)
    {
        hud.clear();
        rolls = {c.roll};
        EXPECT_EQ(FormulaHelper::CalculateBackstabDamage(10, c.level), c.damage) << c.level << " " << c.roll;
        EXPECT_EQ(hud, c.damage == 30 ? std::vector<std::string>{"A successful backstab!"}
                                      : std::vector<std::string>{});
    }

    player->Skills().SetPermanentSkillValue(Skills::Backstabbing, 33);
    // The skill counts only when the last argument is true; without it the chance is 0 even with a
    // skill of 33.
    EXPECT_EQ(FormulaHelper::CalculateBackstabChance(*player, nullptr, false), 0);
    EXPECT_EQ(FormulaHelper::CalculateBackstabChance(*player, nullptr, true), 33);
}

TEST_F(CombatFormulasTest, HandToHandDamageRange)
{
    // The rows fit skill / 10 + 1 and skill / 5 + 1 in whole numbers: 55 gives 5 + 1 = 6 and 11 +
    // 1 = 12, and a skill of 0 still does 1.
    const std::tuple<int32_t, int32_t, int32_t> skills[] = {{0, 1, 1}, {9, 1, 2}, {10, 2, 3}, {55, 6, 12}, {100, 11, 21}};
    for (const auto& [skill, min, max] : skills)
    {
        EXPECT_EQ(FormulaHelper::CalculateHandToHandMinDamage(skill), min);
        EXPECT_EQ(FormulaHelper::CalculateHandToHandMaxDamage(skill), max);
    }
    // Strength counts only for the player flag; a replacement never sees it.
    auto rat = Enemy(Creature(0), EntityTypes::EnemyMonster);
    player->Stats().SetPermanentStatValue(KMCareer::Stats::Strength, 100);
    // The sum is the modifier of 2, the only possible roll of 1 at skill 0, and 10 for a strength
    // of 100.
    EXPECT_EQ(FormulaHelper::CalculateHandToHandAttackDamage(*player, *rat, 2, true), 2 + 1 + 10);
    EXPECT_EQ(FormulaHelper::CalculateHandToHandAttackDamage(*player, *rat, 2, false), 2 + 1);
    int32_t calls = 0;
    FormulaHelper::RegisterOverride(MakeMod("Fists", 1), "CalculateHandToHandAttackDamage",
                                    [&calls](KorvanmereEntity&, KorvanmereEntity&, int32_t modifier) {
                                        ++calls;
                                        return modifier * 100;
                                    });
    // 2 * 100 is the replacement's result untouched: the flag is true, but no strength bonus is
    // put on top.
    EXPECT_EQ(FormulaHelper::CalculateHandToHandAttackDamage(*player, *rat, 2, true), 200);
    EXPECT_EQ(calls, 1);
}

TEST_F(CombatFormulasTest, WearFromTheDamageOnTheWeaponAndTheShieldOrTheStruckPiece)
{
    struct Case
    {
        int32_t damage;
        int32_t roll;
        int32_t wear;
    };
    // The wear fits a tenth of the damage with halves rounded up: (14 + 5) / 10 = 1 and (15 + 5) /
    // 10 = 2. Below 5 that comes to nothing, and then a roll under 20 still costs one point, which
    // is why 19 wears the item and 20 does not.
    const Case cases[] = {{4, 19, 1}, {4, 20, 0}, {5, 99, 1}, {14, 99, 1}, {15, 99, 2}, {0, 0, 1}};
    for (const Case& c : cases)
    {
        // Each case takes a new weapon, so wear from one case cannot carry over into the next.
        const ItemPtr item = Weapon(Weapons::Katana, WeaponMaterialTypes::Steel);
        const int32_t condition = item->currentCondition;
        rolls = {c.roll};
        FormulaHelper::ApplyConditionDamageThroughPhysicalHit(*item, *player, c.damage);
        EXPECT_EQ(condition - item->currentCondition, c.wear) << c.damage << " " << c.roll;
    }

    auto orc = Enemy(Creature(7), EntityTypes::EnemyMonster);
    const ItemPtr shield = Make(ItemGroups::Armor, Armor::Kite_Shield, static_cast<int32_t>(ArmorMaterialTypes::Iron));
    const ItemPtr gauntlets = Make(ItemGroups::Armor, Armor::Gauntlets, static_cast<int32_t>(ArmorMaterialTypes::Iron));
    const ItemPtr helm = Make(ItemGroups::Armor, Armor::Helm, static_cast<int32_t>(ArmorMaterialTypes::Iron));
    for (const ItemPtr& piece : {shield, gauntlets, helm})
    {
        player->Items().AddItem(piece);
        // The pieces have to be worn and not merely carried, since the blow looks for the item
        // equipped on the struck part.
        ASSERT_TRUE(player->ItemEquipTable().EquipItem(piece, true, false));
    }
    const ItemPtr axe = Weapon(Weapons::War_Axe, WeaponMaterialTypes::Steel);
    const auto conditions = [&] {
        return std::vector<int32_t>{axe->currentCondition, shield->currentCondition, gauntlets->currentCondition,
                                    helm->currentCondition};
    };
    // Taken once before the first blow, so the losses in the later checks add up: the axe is 2
    // down, then 4, then 6.
    const std::vector<int32_t> before = conditions();
    FormulaHelper::DamageEquipment(*orc, *player, 15, axe.get(), static_cast<int32_t>(BodyParts::Hands));
    EXPECT_EQ(conditions(), (std::vector<int32_t>{before[0] - 2, before[1] - 2, before[2], before[3]}))
        << "the shield covers the hands";
    // The kite shield does not cover the head, so this time the helm takes the 2 points and the
    // shield keeps its earlier loss.
    FormulaHelper::DamageEquipment(*orc, *player, 15, axe.get(), static_cast<int32_t>(BodyParts::Head));
    EXPECT_EQ(conditions(), (std::vector<int32_t>{before[0] - 4, before[1] - 2, before[2], before[3] - 2}));
    FormulaHelper::DamageEquipment(*orc, *player, 0, axe.get(), static_cast<int32_t>(BodyParts::Head));
    FormulaHelper::DamageEquipment(*orc, *player, 15, nullptr, static_cast<int32_t>(BodyParts::Head));
    EXPECT_EQ(conditions(), (std::vector<int32_t>{before[0] - 4, before[1] - 2, before[2], before[3] - 2}))
        << "no damage or no weapon wears nothing";

    // A replacement that declines lets the wear happen; one that takes it, not.
    bool done = false;
    FormulaHelper::RegisterOverride(MakeMod("Wear", 1), "DamageEquipment",
                                    [&done](KorvanmereEntity&, KorvanmereEntity&, int32_t, KorvanmereCoreItem*,
                                            int32_t) { return done; });
    FormulaHelper::DamageEquipment(*orc, *player, 15, axe.get(), static_cast<int32_t>(BodyParts::Head));
    EXPECT_EQ(axe->currentCondition, before[0] - 6);
    // The override holds this variable by reference, so changing it here changes the answer of the
    // one already registered.
    done = true;
    FormulaHelper::DamageEquipment(*orc, *player, 15, axe.get(), static_cast<int32_t>(BodyParts::Head));
    EXPECT_EQ(axe->currentCondition, before[0] - 6);
}

TEST_F(CombatFormulasTest, SwingAndBowTimingsFollowTheSpeed)
{
    // Both times fall evenly with speed and fit 3 * (115 - speed) / 980 for a swing and 10 * (180
    // - speed) / 980 for the bow. A speed of 50 gives 195 and 1300 over 980.
    const std::tuple<int32_t, float, float> speeds[] = {
        {100, 45.0f / 980.0f, 800.0f / 980.0f}, {0, 345.0f / 980.0f, 1800.0f / 980.0f}, {50, 195.0f / 980.0f, 1300.0f / 980.0f}};
    for (const auto& [speed, swing, bow] : speeds)
    {
        player->Stats().SetPermanentStatValue(KMCareer::Stats::Speed, speed);
        EXPECT_FLOAT_EQ(FormulaHelper::GetMeleeWeaponAnimTime(*player, WeaponTypes::Dagger, ItemHands::Either), swing);
        // A battleaxe in both hands is as fast as a dagger: neither the weapon nor the grip
        // counts, only the speed.
        EXPECT_FLOAT_EQ(FormulaHelper::GetMeleeWeaponAnimTime(*player, WeaponTypes::Battleaxe, ItemHands::Both), swing);
        EXPECT_FLOAT_EQ(FormulaHelper::GetBowCooldownTime(*player), bow);
    }
}

TEST_F(CombatFormulasTest, TheRingOfNisrethAnswersBlowsOnItsWearer)
{
    auto orc = Enemy(Creature(7, 3, 3), EntityTypes::EnemyMonster);
    const ItemPtr ring = std::make_shared<KorvanmereCoreItem>();
    ring->SetArtifact(ItemGroups::Artifacts, static_cast<int32_t>(ArtifactsSubTypes::Ring_of_Nisreth));
    ASSERT_TRUE(FormulaHelper::IsRingOfNisreth(ring.get()));
    EXPECT_FALSE(FormulaHelper::IsRingOfNisreth(nullptr));
    EXPECT_FALSE(FormulaHelper::IsRingOfNisreth(Weapon(Weapons::Dagger, WeaponMaterialTypes::Steel).get()));

    std::vector<std::pair<KorvanmereEntityBehaviour*, int32_t>> answers;
    // Records each answer instead of casting anything, so the test can see who was answered and
    // with how much damage.
    CombatServices::RingOfNisrethPayload = [&answers](KorvanmereEntityBehaviour* attacker, int32_t damage) {
        answers.emplace_back(attacker, damage);
    };
    // Very high reflexes let each natural attack through at the greatest rate, 70 in 100.
    player->SetReflexes(PlayerReflexes::VeryHigh);
    KMRandom::SetSeed(3);
    const int32_t unringed = FormulaHelper::CalculateAttackDamage(orc.get(), player.get(), false, 0, nullptr);
    EXPECT_TRUE(answers.empty());
    player->Items().AddItem(ring);
    player->ItemEquipTable().EquipItem(ring, true, false);
    // Equipping may put the ring in either slot, so both are looked at. Without this check a ring
    // that was never put on would look like a fault in the attack rule.
    ASSERT_TRUE(FormulaHelper::IsRingOfNisreth(player->ItemEquipTable().GetItem(EquipSlots::Ring0).get()) ||
                FormulaHelper::IsRingOfNisreth(player->ItemEquipTable().GetItem(EquipSlots::Ring1).get()));
    // The same seed as for the blow without the ring, so both attacks make the same draws and the
    // ring is the only difference.
    KMRandom::SetSeed(3);
    const int32_t damage = FormulaHelper::CalculateAttackDamage(orc.get(), player.get(), false, 0, nullptr);
    // The ring does not soften the blow: its wearer takes the same damage, and the answer goes to
    // the attacker's scene object with that amount.
    EXPECT_EQ(damage, unringed);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].first, orc->EntityBehaviour());
    EXPECT_EQ(answers[0].second, damage);
}

} // namespace
} // namespace km
