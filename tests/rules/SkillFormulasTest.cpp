/*
 * Checks the formulas that turn skills, attributes and levels into chances, along with the spawn
 * rolls, the vampire clan lookup and the temple blessing. Each test sets the player values its
 * formula reads, calls the formula and compares whole numbers, most often at the clamps. Where a
 * formula draws a random number, the test either peeks at the draw by restoring the generator's
 * state or collects enough draws to see the whole range.
 */
#include "engine/Random.h"
#include "fixtures/LogCapture.h"
#include "rules/CombatFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace km {
namespace {

using Skills = KMCareer::Skills;

class SkillFormulasTest : public fixtures::CombatFixture
{
protected:
    SkillFormulasTest() { Even(*player, 50, 0); }
};

TEST_F(SkillFormulasTest, ThievingChancesStayWithin5And95)
{
    struct Lock
    {
        int32_t level, lock, skill, interior, exterior;
    };
    // Inside, the chance is the skill plus 5 for each level above the lock: (1 - 2) x 5 + 40 = 35.
    // Outside, the level does not count and the lock takes 5 a step: 40 - 2 x 5 = 30. The last row
    // gives 10 + 9 = 19 inside, and 9 - 5 = 4 outside, which is raised to 5.
    const Lock locks[] = {
        {1, 2, 40, 35, 30}, {1, 30, 40, 5, 5}, {20, 0, 100, 95, 95}, {1, 0, 100, 95, 95}, {3, 1, 9, 19, 5},
    };
    for (const Lock& l : locks)
    {
        EXPECT_EQ(FormulaHelper::CalculateInteriorLockpickingChance(l.level, l.lock, l.skill), l.interior);
        EXPECT_EQ(FormulaHelper::CalculateExteriorLockpickingChance(l.lock, l.skill), l.exterior);
    }

    auto mark = Enemy(Creature(128), EntityTypes::EnemyClass);
    struct Pocket
    {
        int32_t skill, playerLevel, targetLevel;
        bool target;
        int32_t chance;
    };
    // Each level above the target adds 5 and each one below takes 5: 40 + (6 - 4) x 5 = 50.
    // Without a target the levels are ignored, so skill 2 at level 9 stays 2 and is raised to 5.
    const Pocket pockets[] = {
        {40, 4, 4, true, 40}, {40, 4, 4, false, 40}, {40, 6, 4, true, 50}, {40, 1, 9, true, 5},
        {2, 9, 1, false, 5},  {100, 9, 1, true, 95},
    };
    for (const Pocket& p : pockets)
    {
        player->Skills().SetPermanentSkillValue(Skills::Pickpocket, static_cast<int16_t>(p.skill));
        player->SetLevel(p.playerLevel);
        mark->SetLevel(p.targetLevel);
        EXPECT_EQ(FormulaHelper::CalculatePickpocketingChance(*player, p.target ? mark.get() : nullptr), p.chance);
    }

    // Here the skill lowers the result: 100 - 50 + 20 + 10 = 80. With skill 10 the sum is 120 and
    // is cut to 95; a quality of -60 against skill 100 gives -60 and is raised to 5.
    const std::tuple<int32_t, int32_t, int32_t, int32_t> shops[] = {
        {20, 10, 50, 80}, {20, 10, 10, 95}, {-60, 0, 100, 5}};
    for (const auto& [quality, amount, skill, chance] : shops)
    {
        player->Skills().SetPermanentSkillValue(Skills::Pickpocket, static_cast<int16_t>(skill));
        EXPECT_EQ(FormulaHelper::CalculateShopliftingChance(*player, quality, amount), chance);
    }
}

TEST_F(SkillFormulasTest, StealthClearsTheLowestBit)
{
    // The result is shifted down and then doubled, so it is even. The rows fit 40 units per 1.0 of
    // distance: 40 x 50 = 2000, 2000 >> 10 = 1, doubled 2. The shift rounds down, so -2000 gives
    // -2 and then -4, where a division would give -2. An infinite distance has to count as the
    // lowest int32 value.
    const std::tuple<float, int16_t, int32_t> cases[] = {
        {1.0f, 50, 2},  {1.0f, 0, 0},   {2.0f, 80, 12}, {0.5f, 100, 2},
        {-1.0f, 50, -4}, {std::numeric_limits<float>::infinity(), 1, std::numeric_limits<int32_t>::min() >> 9},
    };
    for (const auto& [distance, stealth, chance] : cases)
    {
        player->Skills().SetPermanentSkillValue(Skills::Stealth, stealth);
        EXPECT_EQ(FormulaHelper::CalculateStealthChance(distance, *playerBehaviour), chance)
            << distance << " " << stealth;
    }
}

TEST_F(SkillFormulasTest, ClimbingClosesTheGapByTheSkill)
{
    struct Case
    {
        const char* what;
        Races race;
        bool enhanced;
        int16_t skill;
        int32_t luck, base, chance;
    };
    // The skill moves the base toward 100 and luck adds up to 10: 50 + 50 x 0.40 + 5 = 75. The
    // skill is held between 5 and 95 after the race bonus and the doubling. At 95 this gives 50 +
    // 47.5 = 97.5, and the fraction is dropped, so the chance itself can exceed 95.
    const Case cases[] = {
        {"the plain case", Races::Vardan, false, 40, 50, 50, 75},
        {"a Felkar adds 30", Races::Felkar, false, 40, 50, 50, 90},
        {"enhanced doubles", Races::Vardan, true, 30, 50, 50, 85},
        {"a Felkar enhanced caps at 95", Races::Felkar, true, 80, 0, 50, 97},
        {"a skill of 0 counts as 5", Races::Vardan, false, 0, 100, 50, 62},
        {"full luck adds 10", Races::Vardan, false, 50, 100, 10, 65},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetRace(c.race);
        player->SetIsEnhancedClimbing(c.enhanced);
        player->Skills().SetPermanentSkillValue(Skills::Climbing, c.skill);
        player->Stats().SetPermanentStatValue(KMCareer::Stats::Luck, c.luck);
        EXPECT_EQ(FormulaHelper::CalculateClimbingChance(*player, c.base), c.chance);
    }
}

TEST_F(SkillFormulasTest, PacificationByLanguageWeaponAndComprehensionWithItsLogLine)
{
    fixtures::LogCapture log;
    player->Stats().SetPermanentStatValue(KMCareer::Stats::Personality, 50);
    player->Skills().SetPermanentSkillValue(Skills::Etiquette, 50);
    player->Skills().SetPermanentSkillValue(Skills::Orcish, 40);

    // Etiquette 50 and personality 50 with the weapon out: 5 + 10 - 25 = -10.
    HUDServices::WeaponsSheathed = [] { return false; };
    // The roll is never below 0, so a chance of -10 has to fail for every seed.
    for (int32_t seed = 0; seed < 50; ++seed)
    {
        Random::InitState(seed);
        ASSERT_FALSE(FormulaHelper::CalculateEnemyPacification(*player, Skills::Etiquette));
    }
    EXPECT_TRUE(log.Contains("Pacification failure using Etiquette skill: chance= -10  roll= "));

    // The chance against each roll 0 to 199: sheathed (the default until the
    // weapons say otherwise), another language, a comprehension effect.
    struct Case
    {
        Skills skill;
        bool sheathed;
        std::optional<int32_t> comprehend;
        int32_t chance;
    };
    // A sheathed weapon adds 10 where a drawn one takes 25: 5 + 10 + 10 = 25 for Etiquette. A
    // language counts in full and personality by a tenth: 40 + 5 + 10 = 55. With the weapon drawn
    // and a comprehension chance of 30 it is 40 + 5 - 25 + 30 = 50.
    const Case cases[] = {
        {Skills::Etiquette, true, std::nullopt, 25},
        {Skills::Orcish, true, std::nullopt, 55},
        {Skills::Orcish, false, 30, 50},
    };
    for (const Case& c : cases)
    {
        if (c.sheathed)
            HUDServices::WeaponsSheathed = nullptr;
        else
            HUDServices::WeaponsSheathed = [] { return false; };
        CombatServices::ComprehendLanguagesChance = [&c](KorvanmereEntity&) { return c.comprehend; };
        for (int32_t seed = 0; seed < 200; ++seed)
        {
            Random::InitState(seed);
            // Draws the roll the formula is about to make, then puts the state back so that the
            // formula draws the same number. This only works while the formula's first draw is a
            // Range of 0 to 200.
            const RandomState state = Random::State();
            const int32_t roll = Random::Range(0, 200);
            Random::SetState(state);
            log.Clear();
            // The comparison is strict: a chance of 25 succeeds on a roll of 24 and fails on 25.
            ASSERT_EQ(FormulaHelper::CalculateEnemyPacification(*player, c.skill), c.chance > roll) << roll;
            ASSERT_TRUE(log.Contains(fmt::format("chance= {0}  roll= {1}", c.chance, roll)));
        }
    }
}

TEST_F(SkillFormulasTest, SpawnRollsClanAndBlessing)
{
    std::set<int32_t> night, day, wildNight, dungeon;
    // With 2000 draws over at most 36 values, missing one is practically impossible, so the size
    // of the set gives the width of the range and its last element the upper end.
    for (int32_t i = 0; i < 2000; ++i)
    {
        night.insert(FormulaHelper::RollRandomSpawn_LocationNight());
        day.insert(FormulaHelper::RollRandomSpawn_WildernessDay());
        wildNight.insert(FormulaHelper::RollRandomSpawn_WildernessNight());
        dungeon.insert(FormulaHelper::RollRandomSpawn_Dungeon());
    }
    EXPECT_EQ(night.size(), 24u);
    EXPECT_EQ(*night.rbegin(), 23);
    EXPECT_EQ(day.size(), 36u);
    EXPECT_EQ(*day.rbegin(), 35);
    EXPECT_EQ(wildNight.size(), 24u);
    EXPECT_EQ(dungeon, std::set<int32_t>{1}) << "no enemy alert";
    player->SetEnemyAlert(true);
    dungeon.clear();
    for (int32_t i = 0; i < 2000; ++i)
        dungeon.insert(FormulaHelper::RollRandomSpawn_Dungeon());
    EXPECT_EQ(dungeon.size(), 36u);

    FactionFile::FactionData province;
    province.id = 201;
    province.type = 7;
    province.region = 5;
    province.vam = 155;
    player->FactionData().FactionDict()[province.id] = province;
    // The struct is reused: the type stays 7, and only the id, region and clan change. The entry
    // stored under 201 keeps its own values.
    province.id = 202;
    province.region = 6;
    province.vam = 0;
    player->FactionData().FactionDict()[province.id] = province;
    EXPECT_EQ(FormulaHelper::GetVampireClan(5), 155);
    EXPECT_EQ(FormulaHelper::GetVampireClan(6), 153) << "no clan: the Lyrevi";
    EXPECT_EQ(FormulaHelper::GetVampireClan(40), 153) << "no ruling faction";

    EXPECT_EQ(FormulaHelper::CalculateTempleBlessing(0, -50), 1);
    EXPECT_EQ(FormulaHelper::CalculateTempleBlessing(5000, 90), 1);
}

} // namespace
} // namespace km
