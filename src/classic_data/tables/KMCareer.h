/*
 * Describes a career in two forms: the nested CFGData mirrors the stored fields, and the enclosing
 * class holds the decoded values as plain public members. Conversion runs one way, through the
 * constructor, and copies everything it needs, so the two are independent afterwards. Some of the
 * enums name a single state and others are bit sets; a trait after the class lists the bit sets,
 * and only those get the |, & and |= operators.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>

namespace km {

// The rules profile of a character class or a monster, decoded from the
// classic 74-byte career record (class files, monster records, saves).
class KMCareer
{
public:
    // One state per effect, numbered consecutively, so the values must not be combined or tested
    // as bits.
    enum class Tolerance : int32_t
    {
        Normal = 0,
        Immune = 1,
        Resistant = 2,
        LowTolerance = 3,
        CriticalWeakness = 4,
    };

    // The bit form of the states above, with different numbers: CriticalWeakness is 8 here and 4
    // there, where 4 in this enum means LowTolerance. A plain cast between the two would change
    // the meaning.
    enum class ToleranceFlags : int32_t
    {
        Normal = 0,
        Immune = 1,
        Resistant = 2,
        LowTolerance = 4,
        CriticalWeakness = 8,
    };

    enum class Proficiency : int32_t
    {
        Normal = 0,
        Forbidden = 1,
        Expert = 2,
    };

    enum class AttackModifier : int32_t
    {
        Normal = 0,
        Bonus = 1,
        Phobia = 2,
    };

    // These are the bits of CFGData::ForbiddenMaterialsFlags, which the constructor casts
    // unmasked; the values must stay equal to the stored bits.
    enum class MaterialFlags : int32_t
    {
        None = 0,
        Iron = 1,
        Steel = 2,
        Silver = 4,
        Elven = 8,
        Dwarven = 16,
        Mithril = 32,
        Adamantium = 64,
        Ebony = 128,
        Orcish = 256,
        Voraic = 512,
    };

    // Values count from bit 0 after the constructor has shifted the stored field down by 9.
    enum class ShieldFlags : int32_t
    {
        None = 0,
        Buckler = 1,
        RoundShield = 2,
        KiteShield = 4,
        TowerShield = 8,
    };

    // Values count from bit 0 after the constructor has shifted the stored field down by 6.
    enum class ArmorFlags : int32_t
    {
        None = 0,
        Leather = 1,
        Chain = 2,
        Plate = 4,
    };

    // Bit n is the same weapon kind in the forbidden and the expert set, and the same n that the
    // constructor uses for the single Proficiency fields.
    enum class ProficiencyFlags : int32_t
    {
        None = 0,
        ShortBlades = 1,
        LongBlades = 2,
        HandToHand = 4,
        Axes = 8,
        BluntWeapons = 16,
        MissileWeapons = 32,
    };

    // The non-negative values match the bit positions the constructor reads from
    // AttackModifierFlags. None is -1 and must not be used as a shift count.
    enum class EnemyGroups : int32_t
    {
        None = -1,
        Undead = 0,
        Vorai = 1,
        Humanoid = 2,
        Animals = 3,
    };

    // Filled from a two-bit field, so 3, both conditions at once, can occur although it has no
    // name. Compare with that in mind; LightMageryFlags works the same way.
    enum class DarknessMageryFlags : int32_t
    {
        Normal = 0,
        UnableToCastInLight = 1,
        ReducedPowerInLight = 2,
    };

    enum class LightMageryFlags : int32_t
    {
        Normal = 0,
        UnableToCastInDarkness = 1,
        ReducedPowerInDarkness = 2,
    };

    enum class SpellAbsorptionFlags : int32_t
    {
        None = 0,
        InLight = 1,
        InDarkness = 2,
        Always = 4,
    };

    // Always is 8 here but 4 in SpellAbsorptionFlags and RapidHealingFlags, where no InWater bit
    // exists. A value cast from either of those would turn Always into InWater.
    enum class RegenerationFlags : int32_t
    {
        None = 0,
        InLight = 1,
        InDarkness = 2,
        InWater = 4,
        Always = 8,
    };

    enum class RapidHealingFlags : int32_t
    {
        None = 0,
        InLight = 1,
        InDarkness = 2,
        Always = 4,
    };

    // The same bits that the constructor passes when it looks up each effect's tolerance.
    enum class EffectFlags : int32_t
    {
        None = 0,
        Paralysis = 1,
        Magic = 2,
        Poison = 4,
        Fire = 8,
        Frost = 16,
        Shock = 32,
        Disease = 64,
    };

    // These match the low six bits of AbilityFlagsAndSpellPointsBitfield, which the constructor
    // decodes into separate bools.
    enum class SpecialAbilityFlags : int32_t
    {
        None = 0,
        AcuteHearing = 1,
        Athleticism = 2,
        AdrenalineRush = 4,
        NoRegenSpellPoints = 8,
        SunDamage = 16,
        HolyDamage = 32,
    };

    // Codes, not flags: the values are a three-bit field kept two bits up, hence the steps of 4.
    // Combining two of them gives another code, for example 4 | 8 is 12, Times_1_50.
    enum class SpellPointMultipliers : int32_t
    {
        Times_3_00 = 0,
        Times_2_00 = 4,
        Times_1_75 = 8,
        Times_1_50 = 12,
        Times_1_00 = 16,
        Times_0_50 = 20,
    };

    // The values from 0 to 7 are also the positions in CFGData::Attributes; None is not a valid
    // index.
    enum class Stats : int32_t
    {
        None = -1,
        Strength = 0,
        Intelligence = 1,
        Willpower = 2,
        Agility = 3,
        Endurance = 4,
        Personality = 5,
        Speed = 6,
        Luck = 7,
    };

    // The numbers are those of the stored skill bytes, so they cannot be reordered. Count is the
    // number of real skills, 0 to 34, and not a skill itself.
    enum class Skills : int32_t
    {
        None = -1,
        Medical = 0,
        Etiquette = 1,
        Streetwise = 2,
        Jumping = 3,
        Orcish = 4,
        Harpy = 5,
        Giantish = 6,
        Dragonish = 7,
        Nymph = 8,
        Voraic = 9,
        Spriggan = 10,
        Centaurian = 11,
        Impish = 12,
        Lockpicking = 13,
        Mercantile = 14,
        Pickpocket = 15,
        Stealth = 16,
        Swimming = 17,
        Climbing = 18,
        Backstabbing = 19,
        Dodging = 20,
        Running = 21,
        Destruction = 22,
        Restoration = 23,
        Illusion = 24,
        Alteration = 25,
        Thaumaturgy = 26,
        Mysticism = 27,
        ShortBlade = 28,
        LongBlade = 29,
        HandToHand = 30,
        Axe = 31,
        BluntWeapon = 32,
        Archery = 33,
        CriticalStrike = 34,
        Count = 35,
    };

    // A numbering of its own, unrelated to the bits of EffectFlags; disease and poison share one
    // value here but have separate bits there.
    enum class Elements : int32_t
    {
        None = -1,
        Fire = 0,
        Frost = 1,
        DiseaseOrPoison = 2,
        Shock = 3,
        Magic = 4,
    };

    // A subset of Skills with the same numbers, so a value keeps its meaning when cast to Skills.
    enum class MagicSkills : int32_t
    {
        None = -1,
        Destruction = 22,
        Restoration = 23,
        Illusion = 24,
        Alteration = 25,
        Thaumaturgy = 26,
        Mysticism = 27,
    };

    // The 74-byte career record as stored, field by field.
    struct CFGData
    {
        // In these four bytes each bit stands for one effect, as numbered in EffectFlags. One
        // effect may be set in several of them; the constructor then settles on a single state.
        uint8_t ResistanceFlags = 0;
        uint8_t ImmunityFlags = 0;
        uint8_t LowToleranceFlags = 0;
        uint8_t CriticalWeaknessFlags = 0;
        // Bits 0 to 5 are special abilities, 6 and 7 light magery, 8 and 9 darkness magery, and 10
        // to 12 the spell-point multiplier.
        uint16_t AbilityFlagsAndSpellPointsBitfield = 0;
        uint8_t RapidHealing = 0;
        uint8_t Regeneration = 0;
        // Kept with the record but not used when a KMCareer is built.
        uint8_t Unknown1 = 0;
        uint8_t SpellAbsorptionFlags = 0;
        uint8_t AttackModifierFlags = 0;
        uint16_t ForbiddenMaterialsFlags = 0;
        // 24 bits, reassembled from the three bytes stored out of order.
        uint32_t WeaponArmorShieldsBitfield = 0;
        uint8_t PrimarySkill1 = 0;
        uint8_t PrimarySkill2 = 0;
        uint8_t PrimarySkill3 = 0;
        uint8_t MajorSkill1 = 0;
        uint8_t MajorSkill2 = 0;
        uint8_t MajorSkill3 = 0;
        uint8_t MinorSkill1 = 0;
        uint8_t MinorSkill2 = 0;
        uint8_t MinorSkill3 = 0;
        uint8_t MinorSkill4 = 0;
        uint8_t MinorSkill5 = 0;
        uint8_t MinorSkill6 = 0;
        // The string member and compiler padding make this struct differ in memory from the 74
        // stored bytes, so it has to be filled member by member, not copied as a block.
        std::string Name;
        std::array<uint8_t, 8> Unknown2{};
        uint16_t HitPointsPerLevel = 0;
        // Unsigned 16.16 fixed point.
        uint32_t AdvancementMultiplier = 0;
        // Strength, Intelligence, Willpower, Agility, Endurance, Personality, Speed, Luck.
        std::array<uint16_t, 8> Attributes{};

        // Compares every member, so records that differ only in Unknown1 or Unknown2 are unequal
        // although they decode to the same career.
        bool operator==(const CFGData&) const = default;
    };

    KMCareer() = default;
    explicit KMCareer(const CFGData& cfg);

    // True when every bit of `flags` is set in the matching forbidden or expert set.
    bool IsMaterialForbidden(MaterialFlags flags) const;
    bool IsShieldForbidden(ShieldFlags flags) const;
    bool IsArmorForbidden(ArmorFlags flags) const;
    bool IsProficiencyForbidden(ProficiencyFlags flags) const;
    bool IsProficiencyExpert(ProficiencyFlags flags) const;

    // The 16.16 fixed-point multiplier as a number rounded to two decimals,
    // halves away from zero (as the classic tools print it).
    static float FixedPointToTwoDecimals(uint32_t fixedPoint);
    // The spell-point multiplier's factor: 3.0, 2.0, 1.75, 1.5, 1.0 or 0.5.
    static float SpellPointMultiplierToValue(SpellPointMultipliers multiplier);

    std::string Name;
    // Already rounded to two decimals, so the stored fixed-point value cannot be recovered from it
    // exactly.
    float AdvancementMultiplier = 0.0f;
    int32_t HitPointsPerLevel = 0;

    int32_t Strength = 0;
    int32_t Intelligence = 0;
    int32_t Willpower = 0;
    int32_t Agility = 0;
    int32_t Endurance = 0;
    int32_t Personality = 0;
    int32_t Speed = 0;
    int32_t Luck = 0;

    // The default is Medical, value 0, which is also what a zero byte in the record decodes to; it
    // does not mean that no skill is set.
    Skills PrimarySkill1 = Skills::Medical;
    Skills PrimarySkill2 = Skills::Medical;
    Skills PrimarySkill3 = Skills::Medical;
    Skills MajorSkill1 = Skills::Medical;
    Skills MajorSkill2 = Skills::Medical;
    Skills MajorSkill3 = Skills::Medical;
    Skills MinorSkill1 = Skills::Medical;
    Skills MinorSkill2 = Skills::Medical;
    Skills MinorSkill3 = Skills::Medical;
    Skills MinorSkill4 = Skills::Medical;
    Skills MinorSkill5 = Skills::Medical;
    Skills MinorSkill6 = Skills::Medical;

    Tolerance Paralysis = Tolerance::Normal;
    Tolerance Magic = Tolerance::Normal;
    Tolerance Poison = Tolerance::Normal;
    Tolerance Fire = Tolerance::Normal;
    Tolerance Frost = Tolerance::Normal;
    Tolerance Shock = Tolerance::Normal;
    Tolerance Disease = Tolerance::Normal;

    // One settled state per weapon kind, in which forbidden beats expert. ForbiddenProficiencies
    // and ExpertProficiencies keep the raw bits, so a kind may be in both sets while its field
    // here says Forbidden.
    Proficiency ShortBlades = Proficiency::Normal;
    Proficiency LongBlades = Proficiency::Normal;
    Proficiency HandToHand = Proficiency::Normal;
    Proficiency Axes = Proficiency::Normal;
    Proficiency BluntWeapons = Proficiency::Normal;
    Proficiency MissileWeapons = Proficiency::Normal;

    AttackModifier UndeadAttackModifier = AttackModifier::Normal;
    AttackModifier VoraiAttackModifier = AttackModifier::Normal;
    AttackModifier HumanoidAttackModifier = AttackModifier::Normal;
    AttackModifier AnimalsAttackModifier = AttackModifier::Normal;

    DarknessMageryFlags DarknessPoweredMagery = DarknessMageryFlags::Normal;
    LightMageryFlags LightPoweredMagery = LightMageryFlags::Normal;

    MaterialFlags ForbiddenMaterials = MaterialFlags::None;
    ShieldFlags ForbiddenShields = ShieldFlags::None;
    ArmorFlags ForbiddenArmors = ArmorFlags::None;
    ProficiencyFlags ForbiddenProficiencies = ProficiencyFlags::None;
    ProficiencyFlags ExpertProficiencies = ProficiencyFlags::None;

    SpellPointMultipliers SpellPointMultiplier = SpellPointMultipliers::Times_3_00;
    // The factor for SpellPointMultiplier, computed once by the constructor. Code that changes one
    // of the two fields must change the other too.
    float SpellPointMultiplierValue = 0.0f;

    SpellAbsorptionFlags SpellAbsorption = SpellAbsorptionFlags::None;

    bool NoRegenSpellPoints = false;
    bool AcuteHearing = false;
    bool Athleticism = false;
    bool AdrenalineRush = false;
    RegenerationFlags Regeneration = RegenerationFlags::None;
    RapidHealingFlags RapidHealing = RapidHealingFlags::None;
    bool DamageFromSunlight = false;
    bool DamageFromHolyPlaces = false;
};

// Bit operations for the career's flag sets.
template <typename E>
struct IsCareerFlagSet : std::false_type
{
};
// Only enums listed here take part in the operators below. For an enum class left out, such as
// SpellPointMultipliers, an expression like a | b does not compile.
template <> struct IsCareerFlagSet<KMCareer::ToleranceFlags> : std::true_type {};
template <> struct IsCareerFlagSet<KMCareer::MaterialFlags> : std::true_type {};
template <> struct IsCareerFlagSet<KMCareer::ShieldFlags> : std::true_type {};
template <> struct IsCareerFlagSet<KMCareer::ArmorFlags> : std::true_type {};
template <> struct IsCareerFlagSet<KMCareer::ProficiencyFlags> : std::true_type {};
template <> struct IsCareerFlagSet<KMCareer::SpellAbsorptionFlags> : std::true_type {};
template <> struct IsCareerFlagSet<KMCareer::RegenerationFlags> : std::true_type {};
template <> struct IsCareerFlagSet<KMCareer::RapidHealingFlags> : std::true_type {};
template <> struct IsCareerFlagSet<KMCareer::EffectFlags> : std::true_type {};
template <> struct IsCareerFlagSet<KMCareer::SpecialAbilityFlags> : std::true_type {};

// Scoped enums have no built-in bit operators, hence the casts. Iron | Silver gives 5, a value
// without a name but valid as a set because the underlying type is fixed.
template <typename E>
    requires IsCareerFlagSet<E>::value
constexpr E operator|(E a, E b)
{
    return static_cast<E>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

// Returns the enum type, not a bool, and a scoped enum does not convert to bool; compare the
// result with None to test a bit.
template <typename E>
    requires IsCareerFlagSet<E>::value
constexpr E operator&(E a, E b)
{
    return static_cast<E>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}

template <typename E>
    requires IsCareerFlagSet<E>::value
constexpr E& operator|=(E& a, E b)
{
    return a = a | b;
}

} // namespace km
