/*
 * Pins how raw career data becomes typed fields. Tests fill a CFGData by hand, construct a
 * KMCareer from it and compare the members, so no file or reader is involved. Much of the data is
 * packed into bit sets, so the tests concentrate on which bits feed which member and on which
 * value wins when several bits apply. The remaining cases cover the enum numbers, plain copies and
 * the rounding of the fixed-point advancement multiplier.
 */
#include "classic_data/tables/KMCareer.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using C = KMCareer;

// Skill numbers are stored as raw bytes in career data and cast to the enum, so inserting or
// reordering an enumerator would change the meaning of existing data.
TEST(KMCareerTest, NumbersOfStatsAndSkillsAreTheSharedOnes)
{
    EXPECT_EQ(static_cast<int>(C::Stats::None), -1);
    EXPECT_EQ(static_cast<int>(C::Stats::Strength), 0);
    EXPECT_EQ(static_cast<int>(C::Stats::Luck), 7);
    EXPECT_EQ(static_cast<int>(C::Skills::None), -1);
    EXPECT_EQ(static_cast<int>(C::Skills::Medical), 0);
    EXPECT_EQ(static_cast<int>(C::Skills::Impish), 12);
    EXPECT_EQ(static_cast<int>(C::Skills::Running), 21);
    EXPECT_EQ(static_cast<int>(C::Skills::Destruction), 22);
    EXPECT_EQ(static_cast<int>(C::Skills::Mysticism), 27);
    EXPECT_EQ(static_cast<int>(C::Skills::CriticalStrike), 34);
    // Count is one more than the last skill, CriticalStrike at 34.
    EXPECT_EQ(static_cast<int>(C::Skills::Count), 35);
    EXPECT_EQ(static_cast<int>(C::MagicSkills::Thaumaturgy), static_cast<int>(C::Skills::Thaumaturgy));
}

TEST(KMCareerTest, EmptyCareerIsAllZero)
{
    KMCareer career;
    EXPECT_TRUE(career.Name.empty());
    EXPECT_EQ(career.AdvancementMultiplier, 0.0f);
    // A default career skips decoding. Decoding an all-zero ability field would give 3.0 instead
    // of 0.
    EXPECT_EQ(career.SpellPointMultiplierValue, 0.0f);
    EXPECT_EQ(career.Strength, 0);
    // Skill number 0 is Medical, so an empty career does not report Skills::None, which is -1.
    EXPECT_EQ(career.PrimarySkill1, C::Skills::Medical);
    EXPECT_FALSE(career.AcuteHearing);
}

TEST(KMCareerTest, CopiesNameAttributesSkillsAndHitPoints)
{
    C::CFGData cfg;
    cfg.Name = "Warden";
    cfg.HitPointsPerLevel = 17;
    cfg.Attributes = {10, 20, 30, 40, 50, 60, 70, 80};
    // 29 and 22 are the numbers of LongBlade and Destruction; the byte is cast without a lookup.
    cfg.PrimarySkill1 = 29;
    cfg.MajorSkill3 = 22;
    cfg.MinorSkill6 = 0xFF;
    KMCareer career(cfg);
    EXPECT_EQ(career.Name, "Warden");
    EXPECT_EQ(career.HitPointsPerLevel, 17);
    EXPECT_EQ(career.Strength, 10);
    EXPECT_EQ(career.Intelligence, 20);
    EXPECT_EQ(career.Willpower, 30);
    EXPECT_EQ(career.Agility, 40);
    EXPECT_EQ(career.Endurance, 50);
    EXPECT_EQ(career.Personality, 60);
    EXPECT_EQ(career.Speed, 70);
    EXPECT_EQ(career.Luck, 80);
    EXPECT_EQ(career.PrimarySkill1, C::Skills::LongBlade);
    EXPECT_EQ(career.MajorSkill3, C::Skills::Destruction);
    // A skill byte of 0xFF stays 255; it is not Skills::None.
    EXPECT_EQ(static_cast<int>(career.MinorSkill6), 255);
}

// The sets are tested in the order resistance, immunity, low tolerance, critical weakness, and the
// first one containing the bit decides. Overlapping bits below prove each step of that order.
TEST(KMCareerTest, ToleranceTakesTheFirstMatchingSet)
{
    C::CFGData cfg;
    cfg.ResistanceFlags = 1 | 64;         // paralysis, disease
    cfg.ImmunityFlags = 1 | 2;            // paralysis (resistance wins), magic
    // The magic bit 2 is set here as well, but immunity has already claimed it.
    cfg.LowToleranceFlags = 2 | 4 | 8;    // poison, fire
    // Fire's bit 8 is repeated here and loses to low tolerance; frost's 16 appears in no earlier
    // set.
    cfg.CriticalWeaknessFlags = 8 | 16;   // frost
    KMCareer career(cfg);
    EXPECT_EQ(career.Paralysis, C::Tolerance::Resistant);
    EXPECT_EQ(career.Magic, C::Tolerance::Immune);
    EXPECT_EQ(career.Poison, C::Tolerance::LowTolerance);
    EXPECT_EQ(career.Fire, C::Tolerance::LowTolerance);
    EXPECT_EQ(career.Frost, C::Tolerance::CriticalWeakness);
    // Shock's bit is in none of the four sets, which leaves Normal.
    EXPECT_EQ(career.Shock, C::Tolerance::Normal);
    EXPECT_EQ(career.Disease, C::Tolerance::Resistant);
}

TEST(KMCareerTest, WeaponArmorShieldBitfield)
{
    C::CFGData cfg;
    // Forbidden: long blades (bit 1), plate (bits 6-8 = 4), buckler (bits 9-12 = 1);
    // expert: short blades (bit 16), and bit 17 with bit 1 also set stays forbidden.
    cfg.WeaponArmorShieldsBitfield = 0x030302;
    KMCareer career(cfg);
    EXPECT_EQ(career.ForbiddenProficiencies, C::ProficiencyFlags::LongBlades);
    EXPECT_EQ(career.ForbiddenArmors, C::ArmorFlags::Plate);
    EXPECT_EQ(career.ForbiddenShields, C::ShieldFlags::Buckler);
    // The flag set keeps long blades as expert even though they are forbidden. The conflict is
    // resolved just in the per-weapon member, where forbidden wins.
    EXPECT_EQ(career.ExpertProficiencies, C::ProficiencyFlags::ShortBlades | C::ProficiencyFlags::LongBlades);
    EXPECT_EQ(career.ShortBlades, C::Proficiency::Expert);
    EXPECT_EQ(career.LongBlades, C::Proficiency::Forbidden);
    EXPECT_EQ(career.Axes, C::Proficiency::Normal);

    EXPECT_TRUE(career.IsArmorForbidden(C::ArmorFlags::Plate));
    // The queries need every requested flag to be forbidden. Plate alone passes; plate with chain
    // fails because chain is allowed.
    EXPECT_FALSE(career.IsArmorForbidden(C::ArmorFlags::Plate | C::ArmorFlags::Chain));
    // Asking for no flags is true, since nothing requested is missing. Callers must not read it as
    // "some armor is forbidden".
    EXPECT_TRUE(career.IsArmorForbidden(C::ArmorFlags::None));
    EXPECT_TRUE(career.IsShieldForbidden(C::ShieldFlags::Buckler));
    EXPECT_FALSE(career.IsShieldForbidden(C::ShieldFlags::TowerShield));
    EXPECT_TRUE(career.IsProficiencyExpert(C::ProficiencyFlags::ShortBlades));
    EXPECT_TRUE(career.IsProficiencyForbidden(C::ProficiencyFlags::LongBlades));
    EXPECT_FALSE(career.IsProficiencyForbidden(C::ProficiencyFlags::ShortBlades));
}

TEST(KMCareerTest, ForbiddenMaterials)
{
    C::CFGData cfg;
    // 4 is silver and 512 is voraic, so a combined query for both holds, while adding iron breaks
    // it.
    cfg.ForbiddenMaterialsFlags = 4 | 512;
    KMCareer career(cfg);
    EXPECT_TRUE(career.IsMaterialForbidden(C::MaterialFlags::Silver));
    EXPECT_TRUE(career.IsMaterialForbidden(C::MaterialFlags::Silver | C::MaterialFlags::Voraic));
    EXPECT_FALSE(career.IsMaterialForbidden(C::MaterialFlags::Silver | C::MaterialFlags::Iron));
}

// Bits 10-12 (mask 0x1C00) choose the multiplier, and the enum value is those bits shifted right
// by 8: 0x0C00 gives 12, Times_1_50. Values 24 and 28 have no enumerator, so the enum keeps the
// raw number while the float falls back to 3.0. The last two rows set bits among 6-9 and show that
// the magery flags and the multiplier do not disturb each other.
TEST(KMCareerTest, AbilityFieldAndSpellPointMultiplier)
{
    struct Case
    {
        uint16_t field;
        C::SpellPointMultipliers multiplier;
        float value;
        C::DarknessMageryFlags darkness;
        C::LightMageryFlags light;
    };
    const Case cases[] = {
        {0x0000, C::SpellPointMultipliers::Times_3_00, 3.0f, C::DarknessMageryFlags::Normal, C::LightMageryFlags::Normal},
        {0x0400, C::SpellPointMultipliers::Times_2_00, 2.0f, C::DarknessMageryFlags::Normal, C::LightMageryFlags::Normal},
        {0x0800, C::SpellPointMultipliers::Times_1_75, 1.75f, C::DarknessMageryFlags::Normal, C::LightMageryFlags::Normal},
        {0x0C00, C::SpellPointMultipliers::Times_1_50, 1.5f, C::DarknessMageryFlags::Normal, C::LightMageryFlags::Normal},
        {0x1000, C::SpellPointMultipliers::Times_1_00, 1.0f, C::DarknessMageryFlags::Normal, C::LightMageryFlags::Normal},
        {0x1400, C::SpellPointMultipliers::Times_0_50, 0.5f, C::DarknessMageryFlags::Normal, C::LightMageryFlags::Normal},
        {0x1800, static_cast<C::SpellPointMultipliers>(24), 3.0f, C::DarknessMageryFlags::Normal, C::LightMageryFlags::Normal},
        {0x1C00, static_cast<C::SpellPointMultipliers>(28), 3.0f, C::DarknessMageryFlags::Normal, C::LightMageryFlags::Normal},
        {0x0140, C::SpellPointMultipliers::Times_3_00, 3.0f, C::DarknessMageryFlags::UnableToCastInLight,
         C::LightMageryFlags::UnableToCastInDarkness},
        {0x1280, C::SpellPointMultipliers::Times_1_00, 1.0f, C::DarknessMageryFlags::ReducedPowerInLight,
         C::LightMageryFlags::ReducedPowerInDarkness},
    };
    for (const Case& c : cases)
    {
        // The trace prints the field in decimal, so a failure for 0x0C00 is reported as 3072.
        SCOPED_TRACE(c.field);
        C::CFGData cfg;
        cfg.AbilityFlagsAndSpellPointsBitfield = c.field;
        KMCareer career(cfg);
        EXPECT_EQ(career.SpellPointMultiplier, c.multiplier);
        EXPECT_EQ(career.SpellPointMultiplierValue, c.value);
        EXPECT_EQ(career.DarknessPoweredMagery, c.darkness);
        EXPECT_EQ(career.LightPoweredMagery, c.light);
    }
}

TEST(KMCareerTest, AbilityBitsAndCopiedFlags)
{
    C::CFGData cfg;
    // Sets every other one of the six ability bits; the second career below sets the complement, 2
    // | 8 | 32. A bit wired to the wrong member therefore fails in one of the two.
    cfg.AbilityFlagsAndSpellPointsBitfield = 1 | 4 | 16;
    cfg.SpellAbsorptionFlags = 2;
    cfg.Regeneration = 4;
    cfg.RapidHealing = 1;
    KMCareer career(cfg);
    EXPECT_TRUE(career.AcuteHearing);
    EXPECT_FALSE(career.Athleticism);
    EXPECT_TRUE(career.AdrenalineRush);
    EXPECT_FALSE(career.NoRegenSpellPoints);
    EXPECT_TRUE(career.DamageFromSunlight);
    EXPECT_FALSE(career.DamageFromHolyPlaces);
    EXPECT_EQ(career.SpellAbsorption, C::SpellAbsorptionFlags::InDarkness);
    EXPECT_EQ(career.Regeneration, C::RegenerationFlags::InWater);
    EXPECT_EQ(career.RapidHealing, C::RapidHealingFlags::InLight);

    cfg.AbilityFlagsAndSpellPointsBitfield = 2 | 8 | 32;
    KMCareer other(cfg);
    EXPECT_FALSE(other.AcuteHearing);
    EXPECT_TRUE(other.Athleticism);
    EXPECT_TRUE(other.NoRegenSpellPoints);
    EXPECT_TRUE(other.DamageFromHolyPlaces);
}

// Each group has a bonus bit and a phobia bit, and the bonus is checked first. Undead has both
// (0x01 and 0x10) and ends as Bonus; animals has neither and stays Normal.
TEST(KMCareerTest, AttackModifiers)
{
    C::CFGData cfg;
    cfg.AttackModifierFlags = 0x01 | 0x10 | 0x20 | 0x04; // undead bonus (wins over phobia), vorai phobia, humanoid bonus
    KMCareer career(cfg);
    EXPECT_EQ(career.UndeadAttackModifier, C::AttackModifier::Bonus);
    EXPECT_EQ(career.VoraiAttackModifier, C::AttackModifier::Phobia);
    EXPECT_EQ(career.HumanoidAttackModifier, C::AttackModifier::Bonus);
    EXPECT_EQ(career.AnimalsAttackModifier, C::AttackModifier::Normal);
}

// The input is unsigned 16.16 fixed point: 0x00014CCD is 85197 / 65536 = 1.300003, which rounds to
// 1.3. Of the halves, 1.125 and 0.625 tell the two rounding rules apart, as rounding to even would
// give 1.12 and 0.62; 1.375 and 2.875 come out the same either way. The largest input, just under
// 65536, must round up and not be taken as negative.
TEST(KMCareerTest, AdvancementMultiplierRoundsToTwoDecimalsHalvesAwayFromZero)
{
    struct Case
    {
        uint32_t fixed;
        float expected;
    };
    const Case cases[] = {
        {0x00018000, 1.5f},
        {0x00014CCD, 1.3f},
        {0x00010000, 1.0f},
        {0x00000000, 0.0f},
        // Exact halves in the third decimal go away from zero (not to even).
        {0x00012000, 1.13f}, // 1.125
        {0x00016000, 1.38f}, // 1.375
        {0x0000A000, 0.63f}, // 0.625
        {0x0002E000, 2.88f}, // 2.875
        // Not halves: ordinary rounding.
        {0x00011EB8, 1.12f}, // 1.11999...
        {0x00000027, 0.0f},  // 0.000595...
        {0x0000028F, 0.01f}, // 0.009994...
        {0xFFFFFFFF, 65536.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fixed);
        C::CFGData cfg;
        cfg.AdvancementMultiplier = c.fixed;
        EXPECT_EQ(KMCareer(cfg).AdvancementMultiplier, c.expected);
    }
}

} // namespace
} // namespace km
