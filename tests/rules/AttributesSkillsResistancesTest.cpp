/*
 * Checks the three value sets of an entity: attributes, skills and resistances. Each holds
 * permanent values and modifiers, and a live value is worked out from the two. The tests set
 * permanent values, hand over modifier arrays with AssignMods and compare the live results. Only
 * the attributes are held between zero and a cap; skills and resistances are plain sums. The tests
 * also pin down what happens to indices outside the range, to arrays of the wrong length, and to
 * modifiers when a set is copied, cloned or reset.
 */
#include "fixtures/LogCapture.h"
#include "rules/RulesFixture.h"
#include "rules/entity/KorvanmereResistances.h"
#include "rules/entity/KorvanmereSkills.h"
#include "rules/entity/KorvanmereStats.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace km {
namespace {

using Stats = KMCareer::Stats;
using Skills = KMCareer::Skills;
using Elements = KMCareer::Elements;

class AttributesSkillsResistancesTest : public fixtures::RulesFixture
{
};

TEST_F(AttributesSkillsResistancesTest, TheLiveAttributeIsCappedByTheMaximumAndItsModifier)
{
    struct Case
    {
        const char* what;
        int32_t permanent;
        int32_t mod;
        int32_t maxMod;
        int32_t expected;
    };
    // The cap is 100 plus maxMod: 95 + 10 = 105 falls to 100 without a raised cap and stays 105
    // with one of 5. In the last case the sum of 40000 passes under a cap of 40100 and is then
    // taken as a signed 16 bit number, 40000 - 65536 = -25536, so the narrowing comes after the
    // floor at zero.
    const std::vector<Case> cases = {
        {"plain", 50, 0, 0, 50},
        {"capped at 100", 95, 10, 0, 100},
        {"cap raised by 5", 95, 10, 5, 105},
        {"cap lowered by 10", 95, 0, -10, 90},
        {"never below 0", 10, -30, 0, 0},
        {"taken as 16 bits", 40000, 0, 40000, -25536},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        KorvanmereStats stats;
        stats.SetPermanentStatValue(Stats::Speed, c.permanent);
        std::array<int32_t, 8> mods{};
        std::array<int32_t, 8> maxMods{};
        mods[static_cast<size_t>(Stats::Speed)] = c.mod;
        maxMods[static_cast<size_t>(Stats::Speed)] = c.maxMod;
        stats.AssignMods(mods, maxMods);
        EXPECT_EQ(stats.GetLiveStatValue(Stats::Speed), c.expected);
        EXPECT_EQ(stats.LiveSpeed(), c.expected);
        // The permanent value keeps what was set, even where the live one was cut or wrapped.
        EXPECT_EQ(stats.PermanentSpeed(), c.permanent);
    }

    // A mod's highest attribute value moves the cap.
    FormulaHelper::RegisterOverride(MakeMod("Heroes", 1), "MaxStatValue", [] { return 120; });
    // This object has no modifiers, so 115 can only stay whole because the override puts the
    // maximum at 120.
    KorvanmereStats stats;
    stats.SetPermanentStatValue(Stats::Luck, 115);
    EXPECT_EQ(stats.LiveLuck(), 115);
    EXPECT_FALSE(stats.IsAllMax());
    // IsAllMax measures against the overridden maximum as well, so all the attributes have to
    // stand at 120 before it holds.
    for (int32_t i = 0; i < KorvanmereStats::Count; ++i)
        stats.SetPermanentStatValue(i, 120);
    EXPECT_TRUE(stats.IsAllMax());
}

TEST_F(AttributesSkillsResistancesTest, IndexFormsPastTheEndReadZeroAndChangeNothing)
{
    KorvanmereStats stats;
    KorvanmereSkills skills;
    KorvanmereResistances resistances;
    const KorvanmereStats statsBefore = stats;
    // The skills are compared with a copy of themselves because new skills start at values from 3
    // to 6, so another new object need not be equal. The resistances below can be compared with a
    // new object.
    const KorvanmereSkills skillsBefore = skills;
    // -1 and the count itself are the nearest indices outside each end: 8 for attributes, and
    // further down 35 for skills and 5 for resistances.
    for (int32_t index : {-1, 8})
    {
        stats.SetPermanentStatValue(index, 77);
        EXPECT_EQ(stats.GetPermanentStatValue(index), 0) << index;
        EXPECT_EQ(stats.GetLiveStatValue(index), 0) << index;
    }
    EXPECT_EQ(stats.GetPermanentStatValue(Stats::None), 0);
    for (int32_t index : {-1, 35})
    {
        skills.SetPermanentSkillValue(index, 77);
        EXPECT_EQ(skills.GetPermanentSkillValue(index), 0) << index;
        EXPECT_EQ(skills.GetLiveSkillValue(index), 0) << index;
        EXPECT_EQ(KorvanmereSkills::GetPrimaryStat(index), Stats::None) << index;
    }
    // Count and None are values of the enum without a skill behind them, so the lookup by enum has
    // to guard its range just as the index forms do.
    EXPECT_EQ(KorvanmereSkills::GetAdvancementMultiplier(Skills::Count), 0);
    EXPECT_EQ(KorvanmereSkills::GetAdvancementMultiplier(Skills::None), 0);
    for (int32_t index : {-1, 5})
    {
        resistances.SetPermanentResistanceValue(index, 77);
        EXPECT_EQ(resistances.GetPermanentResistanceValue(index), 0) << index;
        EXPECT_EQ(resistances.GetLiveResistanceValue(index), 0) << index;
    }
    EXPECT_EQ(stats, statsBefore);
    EXPECT_EQ(skills, skillsBefore);
    EXPECT_EQ(resistances, KorvanmereResistances());
}

TEST_F(AttributesSkillsResistancesTest, LiveSkillsAndResistancesAddTheirModifiersUnclamped)
{
    KorvanmereSkills skills;
    skills.SetPermanentSkillValue(Skills::Archery, 100);
    std::array<int32_t, KorvanmereSkills::Count> mods{};
    mods[static_cast<size_t>(Skills::Archery)] = 20;
    // 10 - 50 gives -40. A live skill has no floor at zero, unlike an attribute, so a caller has
    // to be ready for negative values.
    mods[static_cast<size_t>(Skills::Stealth)] = -50;
    skills.SetPermanentSkillValue(Skills::Stealth, 10);
    skills.AssignMods(mods);
    EXPECT_EQ(skills.GetLiveSkillValue(Skills::Archery), 120);
    EXPECT_EQ(skills.GetLiveSkillValue(Skills::Stealth), -40);
    EXPECT_EQ(skills.GetPermanentSkillValue(Skills::Archery), 100);

    KorvanmereResistances resistances;
    resistances.SetPermanentResistanceValue(Elements::Frost, 30);
    // Frost comes to 30 + 90 = 120, past 100, and magic to 0 - 5 = -5, so neither end is cut.
    resistances.AssignMods(std::array<int32_t, 5>{0, 90, 0, 0, -5});
    EXPECT_EQ(resistances.LiveFrost(), 120);
    EXPECT_EQ(resistances.LiveMagic(), -5);
    EXPECT_EQ(resistances.PermanentFrost(), 30);
}

TEST_F(AttributesSkillsResistancesTest, AShortModifierArrayChangesNothingAndIsLogged)
{
    fixtures::LogCapture log;
    KorvanmereStats stats;
    // A full assignment comes first, so that the two rejected calls have known values to leave
    // alone; with zeros in place a partial write of zeros would go unseen.
    stats.AssignMods(std::array<int32_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}, std::array<int32_t, 8>{});
    const std::array<int32_t, 7> seven{9, 9, 9, 9, 9, 9, 9};
    stats.AssignMods(seven, std::array<int32_t, 8>{});
    // The first array has the right length here and only the second is short. The modifiers still
    // stay at 1 to 8, so both lengths have to be checked before either array is stored.
    stats.AssignMods(std::array<int32_t, 8>{}, seven);
    EXPECT_EQ(stats.mods, (std::array<int32_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(stats.maxMods, (std::array<int32_t, 8>{}));

    KorvanmereSkills skills;
    skills.AssignMods(std::vector<int32_t>(34, 9));
    EXPECT_EQ(skills.mods, (std::array<int32_t, KorvanmereSkills::Count>{}));

    KorvanmereResistances resistances;
    resistances.AssignMods(std::array<int32_t, 4>{9, 9, 9, 9});
    EXPECT_EQ(resistances.mods, (std::array<int32_t, 5>{}));

    // One entry for each rejected call: two from the attributes, one from the skills and one from
    // the resistances. The first, accepted call logs nothing.
    EXPECT_EQ(log.Entries().size(), 4u);
    EXPECT_TRUE(log.Contains(LogType::Error, "KorvanmereSkills.AssignMods: 34 modifiers given, 35 needed"));
}

TEST_F(AttributesSkillsResistancesTest, CopyKeepsTheModifiersAndCloneHasNone)
{
    KorvanmereStats source;
    source.SetPermanentStatValue(Stats::Willpower, 71);
    source.AssignMods(std::array<int32_t, 8>{1, 1, 1, 1, 1, 1, 1, 1}, std::array<int32_t, 8>{2, 2, 2, 2, 2, 2, 2, 2});
    KorvanmereStats target;
    target.AssignMods(std::array<int32_t, 8>{5, 5, 5, 5, 5, 5, 5, 5}, std::array<int32_t, 8>{});
    // Copy brings over the permanent values alone: the target takes the 71 but keeps its own
    // modifiers of 5 instead of the source's 1.
    target.Copy(source);
    EXPECT_EQ(target.PermanentWillpower(), 71);
    EXPECT_EQ(target.mods[0], 5);
    // A clone is a new object, so it has no modifiers of its own to keep, and the source's 1 and 2
    // are not handed on.
    const KorvanmereStats clone = source.Clone();
    EXPECT_EQ(clone.PermanentWillpower(), 71);
    EXPECT_EQ(clone.mods, (std::array<int32_t, 8>{}));
    EXPECT_EQ(clone.maxMods, (std::array<int32_t, 8>{}));

    KorvanmereSkills skills;
    skills.SetPermanentSkillValue(Skills::Dodging, 44);
    std::array<int32_t, KorvanmereSkills::Count> mods{};
    mods.fill(3);
    skills.AssignMods(mods);
    KorvanmereSkills copied;
    copied.Copy(skills);
    EXPECT_EQ(copied.GetPermanentSkillValue(Skills::Dodging), 44);
    // The live value equals the permanent 44 because the modifiers of 3 stayed behind with the
    // source, which still reads 44 + 3 = 47 at the end.
    EXPECT_EQ(copied.GetLiveSkillValue(Skills::Dodging), 44);
    EXPECT_EQ(skills.Clone().GetLiveSkillValue(Skills::Dodging), 44);
    EXPECT_EQ(skills.GetLiveSkillValue(Skills::Dodging), 47);
}

TEST_F(AttributesSkillsResistancesTest, DefaultsAndCareerValues)
{
    KorvanmereStats stats;
    stats.SetPermanentStatValue(Stats::Agility, 12);
    stats.AssignMods(std::array<int32_t, 8>{4, 4, 4, 4, 4, 4, 4, 4}, std::array<int32_t, 8>{4, 4, 4, 4, 4, 4, 4, 4});
    stats.SetDefaults();
    EXPECT_EQ(stats, KorvanmereStats());
    EXPECT_EQ(stats.PermanentAgility(), 50);

    // Without a career the call changes nothing, so the agility stays at the default of 50.
    stats.SetPermanentFromCareer(nullptr);
    EXPECT_EQ(stats.PermanentAgility(), 50);
    KMCareer career;
    career.Strength = 31;
    career.Luck = 38;
    stats.SetPermanentFromCareer(&career);
    EXPECT_EQ(stats.PermanentStrength(), 31);
    EXPECT_EQ(stats.PermanentLuck(), 38);
    // The career's speed was never filled in, and it arrives as 0: the values are taken as they
    // stand, with no default put in for an empty one.
    EXPECT_EQ(stats.PermanentSpeed(), 0);

    // The starting values lie in a range, so twenty new objects are checked to give a value
    // outside 3 to 6 more chances to show up.
    for (int32_t round = 0; round < 20; ++round)
    {
        KorvanmereSkills skills;
        for (int32_t i = 0; i < KorvanmereSkills::Count; ++i)
        {
            EXPECT_GE(skills.GetPermanentSkillValue(i), 3);
            EXPECT_LE(skills.GetPermanentSkillValue(i), 6);
        }
    }
}

TEST_F(AttributesSkillsResistancesTest, TheSkillTablesGiveGoverningAttributesMultipliersAndLanguages)
{
    struct Case
    {
        Skills skill;
        Stats governing;
        int32_t multiplier;
    };
    const std::vector<Case> cases = {
        {Skills::Medical, Stats::Intelligence, 12},    {Skills::Etiquette, Stats::Personality, 1},
        {Skills::Jumping, Stats::Strength, 5},         {Skills::Orcish, Stats::Intelligence, 15},
        {Skills::Impish, Stats::Intelligence, 15},     {Skills::Lockpicking, Stats::Intelligence, 2},
        {Skills::Mercantile, Stats::Personality, 1},   {Skills::Swimming, Stats::Endurance, 1},
        {Skills::Climbing, Stats::Strength, 2},        {Skills::Backstabbing, Stats::Agility, 1},
        {Skills::Dodging, Stats::Speed, 4},            {Skills::Running, Stats::Speed, 50},
        {Skills::Restoration, Stats::Willpower, 2},    {Skills::Mysticism, Stats::Willpower, 1},
        {Skills::HandToHand, Stats::Agility, 2},       {Skills::BluntWeapon, Stats::Strength, 2},
        {Skills::Archery, Stats::Agility, 1},          {Skills::CriticalStrike, Stats::Agility, 8},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(KorvanmereSkills::GetPrimaryStat(c.skill), c.governing) << static_cast<int32_t>(c.skill);
        // The lookup by number has to agree with the one by enum value, as callers may use either.
        EXPECT_EQ(KorvanmereSkills::GetPrimaryStat(static_cast<int32_t>(c.skill)), c.governing);
        EXPECT_EQ(KorvanmereSkills::GetAdvancementMultiplier(c.skill), c.multiplier) << static_cast<int32_t>(c.skill);
    }
    // The languages are the unbroken run of indices 4 to 12. A skill moved into or out of that run
    // in the enum breaks this check, and any code that relies on the numbering.
    for (int32_t i = 0; i < KorvanmereSkills::Count; ++i)
        EXPECT_EQ(KorvanmereSkills::IsLanguageSkill(static_cast<Skills>(i)), i >= 4 && i <= 12) << i;
}

} // namespace
} // namespace km
