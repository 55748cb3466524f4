/*
 * Turns the packed bytes of a stored career record into separate typed fields and answers
 * questions about the forbidden and expert sets. The constructor does the whole decoding in one
 * pass: small helpers pick one state per effect, weapon kind or enemy group, while shifts and
 * masks cut the wider bitfields into flag sets. The queries afterwards read only those sets, never
 * the source record. Two static conversions, also used by the constructor, turn the stored
 * multipliers into floats.
 */
#include "classic_data/tables/KMCareer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace km {

namespace {

// Reduces four parallel bit sets to one state for the effect whose bit is `flag`. The test order
// is the precedence: with bit 8 set in both ResistanceFlags and ImmunityFlags, Fire becomes
// Resistant, so reordering the tests changes how such records decode.
KMCareer::Tolerance ToleranceOf(const KMCareer::CFGData& cfg, uint8_t flag)
{
    if (cfg.ResistanceFlags & flag)
        return KMCareer::Tolerance::Resistant;
    if (cfg.ImmunityFlags & flag)
        return KMCareer::Tolerance::Immune;
    if (cfg.LowToleranceFlags & flag)
        return KMCareer::Tolerance::LowTolerance;
    if (cfg.CriticalWeaknessFlags & flag)
        return KMCareer::Tolerance::CriticalWeakness;
    return KMCareer::Tolerance::Normal;
}

// Bit n (0 to 5) of the field forbids a weapon kind and bit 16 + n marks it expert. Forbidden is
// tested first and wins when both are set: 0x00020002 gives Forbidden for bit 1.
KMCareer::Proficiency ProficiencyOf(uint32_t bitfield, int bit)
{
    if (bitfield & (1u << bit))
        return KMCareer::Proficiency::Forbidden;
    if (bitfield & (1u << (16 + bit)))
        return KMCareer::Proficiency::Expert;
    return KMCareer::Proficiency::Normal;
}

// The low four bits hold bonuses and the high four phobias, so `group` must be 0 to 3. With flags
// 0x21, group 0 gives Bonus and group 1 gives Phobia through bit 5; a bonus wins if both are set.
KMCareer::AttackModifier AttackModifierOf(uint8_t flags, int group)
{
    if (flags & (1u << group))
        return KMCareer::AttackModifier::Bonus;
    if (flags & (1u << (4 + group)))
        return KMCareer::AttackModifier::Phobia;
    return KMCareer::AttackModifier::Normal;
}

// Requires all the asked bits, not just one: set 5 contains 4 but not 6. With flags 0 the result
// is true for every set.
template <typename E>
bool HasAll(E set, E flags)
{
    return (static_cast<int32_t>(set) & static_cast<int32_t>(flags)) == static_cast<int32_t>(flags);
}

} // namespace

KMCareer::KMCareer(const CFGData& cfg)
{
    Name = cfg.Name;
    Strength = cfg.Attributes[0];
    Intelligence = cfg.Attributes[1];
    Willpower = cfg.Attributes[2];
    Agility = cfg.Attributes[3];
    Endurance = cfg.Attributes[4];
    Personality = cfg.Attributes[5];
    Speed = cfg.Attributes[6];
    Luck = cfg.Attributes[7];

    // Skill bytes are cast without a range check. A byte of 255 becomes the value 255, not
    // Skills::None, which is -1.
    PrimarySkill1 = static_cast<Skills>(cfg.PrimarySkill1);
    PrimarySkill2 = static_cast<Skills>(cfg.PrimarySkill2);
    PrimarySkill3 = static_cast<Skills>(cfg.PrimarySkill3);
    MajorSkill1 = static_cast<Skills>(cfg.MajorSkill1);
    MajorSkill2 = static_cast<Skills>(cfg.MajorSkill2);
    MajorSkill3 = static_cast<Skills>(cfg.MajorSkill3);
    MinorSkill1 = static_cast<Skills>(cfg.MinorSkill1);
    MinorSkill2 = static_cast<Skills>(cfg.MinorSkill2);
    MinorSkill3 = static_cast<Skills>(cfg.MinorSkill3);
    MinorSkill4 = static_cast<Skills>(cfg.MinorSkill4);
    MinorSkill5 = static_cast<Skills>(cfg.MinorSkill5);
    MinorSkill6 = static_cast<Skills>(cfg.MinorSkill6);

    HitPointsPerLevel = cfg.HitPointsPerLevel;
    AdvancementMultiplier = FixedPointToTwoDecimals(cfg.AdvancementMultiplier);

    Paralysis = ToleranceOf(cfg, 1);
    Magic = ToleranceOf(cfg, 2);
    Poison = ToleranceOf(cfg, 4);
    Fire = ToleranceOf(cfg, 8);
    Frost = ToleranceOf(cfg, 16);
    Shock = ToleranceOf(cfg, 32);
    Disease = ToleranceOf(cfg, 64);

    const uint32_t bits = cfg.WeaponArmorShieldsBitfield;
    ShortBlades = ProficiencyOf(bits, 0);
    LongBlades = ProficiencyOf(bits, 1);
    HandToHand = ProficiencyOf(bits, 2);
    Axes = ProficiencyOf(bits, 3);
    BluntWeapons = ProficiencyOf(bits, 4);
    MissileWeapons = ProficiencyOf(bits, 5);

    ForbiddenMaterials = static_cast<MaterialFlags>(cfg.ForbiddenMaterialsFlags);
    // Layout of `bits`: 0 to 5 forbidden weapon kinds, 6 to 8 armors, 9 to 12 shields, 16 to 21
    // expert weapon kinds. The shifts bring each group down to bit 0, where its enum starts;
    // 0x0400 becomes 2, RoundShield.
    ForbiddenShields = static_cast<ShieldFlags>((bits >> 9) & 15);
    ForbiddenArmors = static_cast<ArmorFlags>((bits >> 6) & 7);
    ForbiddenProficiencies = static_cast<ProficiencyFlags>(bits & 0x3F);
    ExpertProficiencies = static_cast<ProficiencyFlags>((bits >> 16) & 0x3F);

    const uint32_t ability = cfg.AbilityFlagsAndSpellPointsBitfield;
    // Bits 10 to 12 are moved down by only 8, so they land on the enum's multiples of 4: 0x0C00
    // becomes 12, Times_1_50. Bits 8 and 9 are masked out here and read below as the darkness
    // flags.
    SpellPointMultiplier = static_cast<SpellPointMultipliers>((ability >> 8) & 0x1C);
    SpellPointMultiplierValue = SpellPointMultiplierToValue(SpellPointMultiplier);

    DarknessPoweredMagery = static_cast<DarknessMageryFlags>((ability >> 8) & 3);
    LightPoweredMagery = static_cast<LightMageryFlags>((ability >> 6) & 3);
    AcuteHearing = (ability & 1) != 0;
    Athleticism = (ability & 2) != 0;
    AdrenalineRush = (ability & 4) != 0;
    NoRegenSpellPoints = (ability & 8) != 0;
    DamageFromSunlight = (ability & 16) != 0;
    DamageFromHolyPlaces = (ability & 32) != 0;

    SpellAbsorption = static_cast<SpellAbsorptionFlags>(cfg.SpellAbsorptionFlags);
    Regeneration = static_cast<RegenerationFlags>(cfg.Regeneration);
    RapidHealing = static_cast<RapidHealingFlags>(cfg.RapidHealing);

    UndeadAttackModifier = AttackModifierOf(cfg.AttackModifierFlags, 0);
    VoraiAttackModifier = AttackModifierOf(cfg.AttackModifierFlags, 1);
    HumanoidAttackModifier = AttackModifierOf(cfg.AttackModifierFlags, 2);
    AnimalsAttackModifier = AttackModifierOf(cfg.AttackModifierFlags, 3);
}

bool KMCareer::IsMaterialForbidden(MaterialFlags flags) const { return HasAll(ForbiddenMaterials, flags); }
bool KMCareer::IsShieldForbidden(ShieldFlags flags) const { return HasAll(ForbiddenShields, flags); }
bool KMCareer::IsArmorForbidden(ArmorFlags flags) const { return HasAll(ForbiddenArmors, flags); }
bool KMCareer::IsProficiencyForbidden(ProficiencyFlags flags) const { return HasAll(ForbiddenProficiencies, flags); }
bool KMCareer::IsProficiencyExpert(ProficiencyFlags flags) const { return HasAll(ExpertProficiencies, flags); }

float KMCareer::FixedPointToTwoDecimals(uint32_t fixedPoint)
{
    // The value is built in single precision, printed with the seven
    // significant digits a float carries, and those digits are rounded to two
    // decimals with halves away from zero: the classic tools' "0.00" form.
    const float value = static_cast<float>(fixedPoint & 0xFFFF) / 65536.0f + static_cast<float>(fixedPoint >> 16);

    char text[32];
    std::snprintf(text, sizeof text, "%.6e", static_cast<double>(value));
    // text is "d.dddddde+XX": seven digits and a decimal exponent.
    int64_t digits = text[0] - '0';
    for (int i = 2; i <= 7; ++i)
        digits = digits * 10 + (text[i] - '0');
    // Index 8 holds the 'e', so parsing starts at the exponent's sign.
    const int exponent = std::atoi(text + 9);

    // value = digits * 10^(exponent - 6); hundredths = value * 100.
    int64_t hundredths = digits;
    // Worked example: 0x00014CCC is about 1.299988, so digits is 1299988, the exponent 0 and shift
    // -4. Dividing by 10^4 gives 129 with remainder 9988, which rounds up to 130, and the result
    // is 1.30.
    const int shift = exponent - 4;
    if (shift >= 0)
    {
        for (int i = 0; i < shift; ++i)
            hundredths *= 10;
    }
    else
    {
        int64_t divisor = 1;
        for (int i = 0; i < -shift; ++i) // at most 10^9: the smallest value is 2^-16
            divisor *= 10;
        hundredths = digits / divisor;
        // Comparing twice the remainder with the divisor rounds halves up in integers, without a
        // second floating-point error.
        if (2 * (digits % divisor) >= divisor)
            ++hundredths;
    }

    std::snprintf(text, sizeof text, "%lld.%02lld", static_cast<long long>(hundredths / 100),
                  static_cast<long long>(hundredths % 100));
    return std::strtof(text, nullptr);
}

float KMCareer::SpellPointMultiplierToValue(SpellPointMultipliers multiplier)
{
    switch (multiplier)
    {
    case SpellPointMultipliers::Times_2_00: return 2.0f;
    case SpellPointMultipliers::Times_1_75: return 1.75f;
    case SpellPointMultipliers::Times_1_50: return 1.5f;
    case SpellPointMultipliers::Times_1_00: return 1.0f;
    case SpellPointMultipliers::Times_0_50: return 0.5f;
    default: return 3.0f; // 0, and the unnamed 24 and 28
    }
}

} // namespace km
