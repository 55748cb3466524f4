/*
 * Checks how mods replace game formulas by name through FormulaHelper. A registration puts a mod
 * and a callable under a formula name, the mod's priority decides which one holds that name, and
 * calling the formula then runs the holder or the built-in rule. The tests cover competing mods,
 * mismatched signatures, rejected registrations and replacements that throw. Overrides are shared
 * static state, so a registration affects later calls until it is replaced, dropped or reset.
 */
#include "fixtures/LogCapture.h"
#include "rules/RulesFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace km {
namespace {

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class FormulaOverrideTest : public fixtures::RulesFixture
{
};

TEST_F(FormulaOverrideTest, TheHigherPriorityWinsWhateverTheOrderAndAnEqualOneKeepsTheFirst)
{
    struct Registration
    {
        const char* title;
        int32_t priority;
        int32_t answer;
    };
    struct Case
    {
        const char* what;
        std::vector<Registration> registrations;
        int32_t expected;
        const char* provider;
    };
    // In the last row A holds the name first and B takes it with 5 over 0. C only equals B and D
    // is lower, so both are turned away and the answer stays 22.
    const std::vector<Case> cases = {
        {"one mod", {{"A", 1, 11}}, 11, "A"},
        {"higher second", {{"A", 1, 11}, {"B", 2, 22}}, 22, "B"},
        {"higher first", {{"B", 2, 22}, {"A", 1, 11}}, 22, "B"},
        {"equal keeps the first", {{"A", 3, 11}, {"B", 3, 22}}, 11, "A"},
        {"lower then higher then equal", {{"A", 0, 11}, {"B", 5, 22}, {"C", 5, 33}, {"D", 4, 44}}, 22, "B"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Without the reset, the winner of the previous case would compete with its priority
        // against this case's mods.
        FormulaHelper::Reset();
        // The lambda copies the answer, so it stays valid after the loop variable is gone.
        for (const Registration& r : c.registrations)
            FormulaHelper::RegisterOverride(MakeMod(r.title, r.priority), "DamageModifier",
                                            [answer = r.answer](int32_t) { return answer; });
        EXPECT_EQ(FormulaHelper::DamageModifier(50), c.expected);
        EXPECT_EQ(FormulaHelper::Overrides().at("DamageModifier").Provider->Title(), c.provider);
    }
}

TEST_F(FormulaOverrideTest, AReplacementGetsTheFormulasArgumentsAndOnlyItsOwnName)
{
    std::vector<int32_t> seen;
    FormulaHelper::RegisterOverride(MakeMod("Mod", 1), "SpellPoints", [&](int32_t intelligence, float multiplier) {
        seen.push_back(intelligence);
        return static_cast<int32_t>(multiplier * 100.0f);
    });
    // The replacement turns 1.5 into 150 and records the 70, which shows that both arguments
    // arrive in order.
    EXPECT_EQ(FormulaHelper::SpellPoints(70, 1.5f), 150);
    EXPECT_EQ(seen, std::vector<int32_t>{70});
    // Names compare exactly: other formulas and other spellings keep their rule.
    EXPECT_EQ(FormulaHelper::MagicResist(70), 7);
    FormulaHelper::RegisterOverride(MakeMod("Mod", 1), "damagemodifier", [](int32_t) { return 99; });
    // The built-in rule gives 4 at 70; 99 would mean that letter case was ignored.
    EXPECT_EQ(FormulaHelper::DamageModifier(70), 4);
}

TEST_F(FormulaOverrideTest, AnotherShapeIsLoggedOnceAndDroppedThenTheNameIsFreeAgain)
{
    // Starts before the registration, so an entry from either the registration or the call would
    // be counted.
    fixtures::LogCapture log;
    FormulaHelper::RegisterOverride(MakeMod("Float Mod", 9), "DamageModifier", [](float) { return 99; });

    // The mismatched entry does not run: 2 is the built-in answer for 60.
    EXPECT_EQ(FormulaHelper::DamageModifier(60), 2);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, LogType::Error);
    EXPECT_EQ(log.Entries()[0].message, "Removed override for formula DamageModifier provided by Float Mod because "
                                        "signature doesn't match (expected int (int) and got int (float)).");
    EXPECT_FALSE(FormulaHelper::Overrides().contains("DamageModifier"));

    // With the entry gone there is nothing left to report, so the log stays at one message.
    EXPECT_EQ(FormulaHelper::DamageModifier(60), 2);
    EXPECT_EQ(log.Entries().size(), 1u);

    // Even a lower priority than the dropped entry's may register now.
    FormulaHelper::RegisterOverride(MakeMod("Int Mod", 1), "DamageModifier", [](int32_t) { return -7; });
    EXPECT_EQ(FormulaHelper::DamageModifier(60), -7);
    EXPECT_EQ(log.Entries().size(), 1u);
}

// All three bad inputs, an empty name, an empty function and no mod, must fail before anything is
// stored.
TEST_F(FormulaOverrideTest, ABadRegistrationThrowsAndStoresNothing)
{
    const auto mod = MakeMod("Mod", 1);
    EXPECT_THROW(FormulaHelper::RegisterOverride(mod, "", [](int32_t) { return 1; }), std::invalid_argument);
    // An empty std::function throws when invoked, so it is refused at registration and not in the
    // middle of a game rule.
    EXPECT_THROW(FormulaHelper::RegisterOverride(mod, "DamageModifier", std::function<int32_t(int32_t)>()),
                 std::invalid_argument);
    EXPECT_THROW(FormulaHelper::RegisterOverride(nullptr, "DamageModifier", [](int32_t) { return 1; }),
                 std::invalid_argument);
    EXPECT_TRUE(FormulaHelper::Overrides().empty());
    EXPECT_EQ(FormulaHelper::DamageModifier(50), 0);
}

TEST_F(FormulaOverrideTest, AReplacementThatFailsRaisesItsErrorToTheCaller)
{
    FormulaHelper::RegisterOverride(MakeMod("Mod", 1), "MaxStatValue",
                                    []() -> int32_t { throw std::runtime_error("broken mod"); });
    // There is no quiet fallback to the built-in value; callers have to expect exceptions from
    // mods.
    EXPECT_THROW(FormulaHelper::MaxStatValue(), std::runtime_error);
    // The entry stays: only a wrong shape drops it.
    EXPECT_TRUE(FormulaHelper::Overrides().contains("MaxStatValue"));
}

} // namespace
} // namespace km
