/*
 * Pins down the rounding, limits and random draws of the character formulas for attribute
 * modifiers, player level, skill advancement, enemy health and the bonus pool. Many expected
 * values sit close to a rounding edge, so a change of rounding or of floating-point precision
 * shows up as a different number. The random formulas are checked by range, and the bonus pool
 * also by repeatability, which depends on the frame count.
 */
#include "engine/Random.h"
#include "engine/time/Time.h"
#include "rules/RulesFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace km {
namespace {

class AttributeFormulasTest : public fixtures::RulesFixture
{
};

TEST_F(AttributeFormulasTest, ModifiersFloorTheirQuotients)
{
    struct Case
    {
        const char* what;
        std::function<int32_t(int32_t)> formula;
        int32_t attribute;
        int32_t expected;
    };
    // Damage is (attribute - 50) / 5 rounded down, so 49 gives -1 where truncation would give 0.
    // Encumbrance is 1.5 times the attribute, 49.5 cut to 49. Fatigue recovery is an eighth of it,
    // 87 giving 10, but at least 1.
    const std::vector<Case> cases = {
        {"damage at 50", FormulaHelper::DamageModifier, 50, 0},
        {"damage at 49 floors", FormulaHelper::DamageModifier, 49, -1},
        {"damage at 100", FormulaHelper::DamageModifier, 100, 10},
        {"damage at 0", FormulaHelper::DamageModifier, 0, -10},
        {"encumbrance at 33", FormulaHelper::MaxEncumbrance, 33, 49},
        {"magic resist at 99", FormulaHelper::MagicResist, 99, 9},
        {"magic resist at -1 floors", FormulaHelper::MagicResist, -1, -1},
        {"to-hit at 0", FormulaHelper::ToHitModifier, 0, -5},
        {"to-hit at 100", FormulaHelper::ToHitModifier, 100, 5},
        {"to-hit at 59", FormulaHelper::ToHitModifier, 59, 0},
        {"hit points at 0", FormulaHelper::HitPointsModifier, 0, -5},
        {"hit points at 100", FormulaHelper::HitPointsModifier, 100, 5},
        {"healing at 0", FormulaHelper::HealingRateModifier, 0, -5},
        {"healing at 100", FormulaHelper::HealingRateModifier, 100, 5},
        {"fatigue 7 recovers at least 1", FormulaHelper::CalculateFatigueRecoveryRate, 7, 1},
        {"fatigue 0 recovers at least 1", FormulaHelper::CalculateFatigueRecoveryRate, 0, 1},
        {"fatigue 87", FormulaHelper::CalculateFatigueRecoveryRate, 87, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.formula(c.attribute), c.expected) << c.what;

    // The products 87.5 and 16.5 both lose their fraction.
    EXPECT_EQ(FormulaHelper::SpellPoints(50, 1.75f), 87);
    EXPECT_EQ(FormulaHelper::SpellPoints(33, 0.5f), 16);
    EXPECT_EQ(FormulaHelper::MaxStatValue(), 100);
}

TEST_F(AttributeFormulasTest, ThePlayerLevelTruncatesTowardZero)
{
    // The results fit (second - first + 28) / 15: equal arguments give 28 / 15 = 1, two points
    // more give 30 / 15 = 2, and level 3 needs 45, which is 17 more.
    EXPECT_EQ(FormulaHelper::CalculatePlayerLevel(300, 300), 1);
    EXPECT_EQ(FormulaHelper::CalculatePlayerLevel(300, 302), 2);
    EXPECT_EQ(FormulaHelper::CalculatePlayerLevel(300, 316), 2);
    EXPECT_EQ(FormulaHelper::CalculatePlayerLevel(300, 317), 3);
    // -1 / 15 is 0, not -1; -22 / 15 is -1, not -2.
    EXPECT_EQ(FormulaHelper::CalculatePlayerLevel(100, 71), 0);
    EXPECT_EQ(FormulaHelper::CalculatePlayerLevel(50, 0), -1);
}

TEST_F(AttributeFormulasTest, SkillUsesTakeTheSkillProductInSingleAndTheRestInDoublePrecision)
{
    struct Case
    {
        const char* what;
        int32_t skill;
        int32_t multiplier;
        float career;
        int32_t level;
        int32_t expected;
    };
    // The plain row traces as 50 x 1.04 x 2 / 5 + 1 = 21.8, cut to 21. The level is the exponent
    // of 1.04, so level 0 leaves the product unchanged.
    const std::vector<Case> cases = {
        {"plain", 50, 1, 1.0f, 1, 21},
        {"level 0", 10, 2, 1.5f, 0, 13},
        {"high level", 100, 50, 3.0f, 30, 19461},
        // 25 x 0.7f is 17.5000005 in single precision (17.4999997 in double): 8, not 7.
        {"single-precision product", 25, 1, 0.7f, 0, 8},
        // All in single precision this would be 364.
        {"double-precision power", 25, 50, 0.7f, 1, 365},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormulaHelper::CalculateSkillUsesForAdvancement(c.skill, c.multiplier, c.career, c.level),
                  c.expected)
            << c.what;
}

TEST_F(AttributeFormulasTest, ClassEnemyHealthIsTenPlusOneRollPerLevel)
{
    // With no levels only the base 10 is left, and a die of one side makes four levels exactly 14.
    // Three dice of 6 lie between 13 and 28.
    EXPECT_EQ(FormulaHelper::RollEnemyClassMaxHealth(0, 20), 10);
    EXPECT_EQ(FormulaHelper::RollEnemyClassMaxHealth(4, 1), 14);
    for (int32_t i = 0; i < 50; ++i)
    {
        const int32_t health = FormulaHelper::RollEnemyClassMaxHealth(3, 6);
        EXPECT_GE(health, 13);
        EXPECT_LE(health, 28);
    }
}

TEST_F(AttributeFormulasTest, TheBonusPoolLeavesTheEngineGeneratorWhereItWas)
{
    Random::InitState(4242);
    // BonusPool seeds a draw of its own, so it has to put this state back or it would disturb the
    // caller's later random numbers.
    const RandomState before = Random::State();
    const int32_t first = FormulaHelper::BonusPool();
    EXPECT_EQ(Random::State(), before);
    EXPECT_GE(first, 4);
    EXPECT_LE(first, 6);
    // Seeded with the frame count: the same frame gives the same pool.
    Random::InitState(7);
    EXPECT_EQ(FormulaHelper::BonusPool(), first);

    // Over many frame counts every value from 4 to 6 comes up, and no other.
    std::vector<int32_t> seen(8, 0);
    for (int32_t frame = 0; frame < 200; ++frame)
    {
        // Moves the frame count on, which gives the next call another seed.
        Time::BeginFrame(0.01);
        ++seen[static_cast<size_t>(FormulaHelper::BonusPool())];
    }
    EXPECT_EQ(seen[0] + seen[1] + seen[2] + seen[3] + seen[7], 0);
    EXPECT_GT(seen[4], 0);
    EXPECT_GT(seen[5], 0);
    EXPECT_GT(seen[6], 0);
}

} // namespace
} // namespace km
