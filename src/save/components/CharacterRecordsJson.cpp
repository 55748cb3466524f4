// The JSON form of the rules records nested in the player's save record:
// each record lists its members once, in order, for writing and reading alike.
#include "save/components/CharacterRecordsJson.h"

#include "save/RecordJsonMembers.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace km {

namespace {

using RecordJsonMembers::Names;

// The 35 skills in skill order: their member names in a skills record and
// the names of the career's skill choices.
constexpr std::array<const char*, KorvanmereSkills::Count> skillNames{
    "Medical",     "Etiquette",   "Streetwise",  "Jumping",     "Orcish",       "Harpy",      "Giantish",
    "Dragonish",   "Nymph",       "Voraic",      "Spriggan",    "Centaurian",   "Impish",     "Lockpicking",
    "Mercantile",  "Pickpocket",  "Stealth",     "Swimming",    "Climbing",     "Backstabbing", "Dodging",
    "Running",     "Destruction", "Restoration", "Illusion",    "Alteration",   "Thaumaturgy", "Mysticism",
    "ShortBlade",  "LongBlade",   "HandToHand",  "Axe",         "BluntWeapon",  "Archery",    "CriticalStrike"};

// A fixed-length array member, written as a JSON array; an array of another
// length is an error naming the member.
template <typename T, size_t N>
void PutArray(JsonText::Json& json, const char* name, const std::array<T, N>& values)
{
    // Copied into a vector so that the list form of Put does the writing. The length itself is not
    // stored as a number; the reader finds it by counting the elements.
    JsonRecord::Put(json, name, std::vector<T>(values.begin(), values.end()));
}

// Reads into a temporary vector first, so `values` is touched only after the length has been
// checked: the array is either replaced whole or left exactly as it was.
template <typename T, size_t N>
void GetArray(const JsonText::Json& json, const char* name, std::array<T, N>& values)
{
    // Optional, to tell a member that gave no value from one that holds an empty list. The first
    // is accepted below, the second fails the length check for any N above 0.
    std::optional<std::vector<T>> read;
    JsonRecord::Get(json, name, read);
    if (!read)
        return;
    // The lengths must match exactly, in both directions. With N = 14 and 13 stored values the
    // error reads "holds 13 values, not 14."; 15 values are refused too rather than cut short.
    if (read->size() != N)
        throw JsonRecord::MemberError(name, "holds " + std::to_string(read->size()) + " values, not " +
                                                std::to_string(N) + ".");
    // Cannot run past the end of `values`, since the check above has proved that both sides hold N
    // elements.
    std::copy(read->begin(), read->end(), values.begin());
}

} // namespace

// --- enumerations ---
std::span<const JsonEnumName<KMCareer::Skills>> JsonEnumNames(KMCareer::Skills)
{
    using T = KMCareer::Skills;
    // Built by the lambda on the first call and kept for the life of the program. It has to be
    // static, because a span does not own its elements and the one returned must stay valid after
    // the call.
    static const std::array<JsonEnumName<T>, KorvanmereSkills::Count + 1> names = [] {
        std::array<JsonEnumName<T>, KorvanmereSkills::Count + 1> table{};
        // None takes row 0, which is why the table has Count + 1 rows and each skill sits one row
        // after its own index: Medical, index 0, is in row 1 and CriticalStrike, index 34, in row
        // 35.
        table[0] = {T::None, "None"};
        // The cast relies on the enumerators having the values 0 to Count - 1 in the order of
        // `skillNames`. Reordering either one alone would pair skills with the wrong names, and
        // the compiler would not notice.
        for (int32_t i = 0; i < KorvanmereSkills::Count; ++i)
            table[i + 1] = {static_cast<T>(i), skillNames[i]};
        return table;
    }();
    return Names(names);
}

// The parameter has no name because its value is not used: its type alone selects the overload,
// and so the table.
std::span<const JsonEnumName<KMCareer::Tolerance>> JsonEnumNames(KMCareer::Tolerance)
{
    using T = KMCareer::Tolerance;
    // The row count is part of the array's type. A new enumerator needs a new row and a higher
    // count: too many rows fail to compile, while too few leave a value-initialised row at the
    // end.
    static constexpr std::array<JsonEnumName<T>, 5> names{{{T::Normal, "Normal"},
                                                            {T::Immune, "Immune"},
                                                            {T::Resistant, "Resistant"},
                                                            {T::LowTolerance, "LowTolerance"},
                                                            {T::CriticalWeakness, "CriticalWeakness"}}};
    return Names(names);
}

std::span<const JsonEnumName<KMCareer::Proficiency>> JsonEnumNames(KMCareer::Proficiency)
{
    using T = KMCareer::Proficiency;
    // "Normal" also appears in other tables here. That is no conflict, as each enumeration has its
    // own table and a name is unique only within it.
    static constexpr std::array<JsonEnumName<T>, 3> names{
        {{T::Normal, "Normal"}, {T::Forbidden, "Forbidden"}, {T::Expert, "Expert"}}};
    return Names(names);
}

std::span<const JsonEnumName<KMCareer::AttackModifier>> JsonEnumNames(KMCareer::AttackModifier)
{
    using T = KMCareer::AttackModifier;
    static constexpr std::array<JsonEnumName<T>, 3> names{
        {{T::Normal, "Normal"}, {T::Bonus, "Bonus"}, {T::Phobia, "Phobia"}}};
    return Names(names);
}

std::span<const JsonEnumName<KMCareer::DarknessMageryFlags>> JsonEnumNames(KMCareer::DarknessMageryFlags)
{
    using T = KMCareer::DarknessMageryFlags;
    // The mirror image of the light table below: here both penalties apply in light, there both
    // apply in darkness. The member names differ accordingly, so the two tables cannot be shared.
    static constexpr std::array<JsonEnumName<T>, 3> names{{{T::Normal, "Normal"},
                                                            {T::UnableToCastInLight, "UnableToCastInLight"},
                                                            {T::ReducedPowerInLight, "ReducedPowerInLight"}}};
    return Names(names);
}

std::span<const JsonEnumName<KMCareer::LightMageryFlags>> JsonEnumNames(KMCareer::LightMageryFlags)
{
    using T = KMCareer::LightMageryFlags;
    static constexpr std::array<JsonEnumName<T>, 3> names{{{T::Normal, "Normal"},
                                                            {T::UnableToCastInDarkness, "UnableToCastInDarkness"},
                                                            {T::ReducedPowerInDarkness, "ReducedPowerInDarkness"}}};
    return Names(names);
}

std::span<const JsonEnumName<KMCareer::SpellPointMultipliers>> JsonEnumNames(KMCareer::SpellPointMultipliers)
{
    using T = KMCareer::SpellPointMultipliers;
    // The text is the enumerator's name, not a number: Times_1_75 is written as "Times_1_75". The
    // career record lists SpellPointMultiplierValue as a member of its own, and nothing here
    // derives one from the other.
    static constexpr std::array<JsonEnumName<T>, 6> names{{{T::Times_3_00, "Times_3_00"},
                                                            {T::Times_2_00, "Times_2_00"},
                                                            {T::Times_1_75, "Times_1_75"},
                                                            {T::Times_1_50, "Times_1_50"},
                                                            {T::Times_1_00, "Times_1_00"},
                                                            {T::Times_0_50, "Times_0_50"}}};
    return Names(names);
}

// The career's and the race's flag sets are bit sets: stored as numbers.
std::span<const JsonEnumName<KMCareer::MaterialFlags>> JsonEnumNames(KMCareer::MaterialFlags) { return {}; }
// An empty span means there are no names to offer. A set can combine bits, as 1 | 4 = 5 does, and
// such a value matches no single enumerator that a table row could name.
std::span<const JsonEnumName<KMCareer::ShieldFlags>> JsonEnumNames(KMCareer::ShieldFlags) { return {}; }
std::span<const JsonEnumName<KMCareer::ArmorFlags>> JsonEnumNames(KMCareer::ArmorFlags) { return {}; }
std::span<const JsonEnumName<KMCareer::ProficiencyFlags>> JsonEnumNames(KMCareer::ProficiencyFlags) { return {}; }
std::span<const JsonEnumName<KMCareer::SpellAbsorptionFlags>> JsonEnumNames(KMCareer::SpellAbsorptionFlags)
{
    return {};
}
std::span<const JsonEnumName<KMCareer::RegenerationFlags>> JsonEnumNames(KMCareer::RegenerationFlags) { return {}; }
std::span<const JsonEnumName<KMCareer::RapidHealingFlags>> JsonEnumNames(KMCareer::RapidHealingFlags) { return {}; }
std::span<const JsonEnumName<KMCareer::EffectFlags>> JsonEnumNames(KMCareer::EffectFlags) { return {}; }
std::span<const JsonEnumName<KMCareer::SpecialAbilityFlags>> JsonEnumNames(KMCareer::SpecialAbilityFlags)
{
    return {};
}

std::span<const JsonEnumName<WeaponMaterialTypes>> JsonEnumNames(WeaponMaterialTypes)
{
    using T = WeaponMaterialTypes;
    // These strings are the stored form, so changing one changes which text in a save stands for
    // that material. The order of the rows does not alter the text.
    static constexpr std::array<JsonEnumName<T>, 11> names{
        {{T::None, "None"}, {T::Iron, "Iron"}, {T::Steel, "Steel"}, {T::Silver, "Silver"}, {T::Elven, "Elven"},
         {T::Dwarven, "Dwarven"}, {T::Mithril, "Mithril"}, {T::Adamantium, "Adamantium"}, {T::Ebony, "Ebony"},
         {T::Orcish, "Orcish"}, {T::Voraic, "Voraic"}}};
    return Names(names);
}

std::span<const JsonEnumName<VampireClans>> JsonEnumNames(VampireClans)
{
    using T = VampireClans;
    // None has a row like the nine clans, so a character without a clan is also written by name.
    static constexpr std::array<JsonEnumName<T>, 10> names{
        {{T::None, "None"}, {T::Vrassen, "Vrassen"}, {T::Harvenne, "Harvenne"}, {T::Thravel, "Thravel"},
         {T::Lyrevi, "Lyrevi"}, {T::Montaver, "Montaver"}, {T::Khulvar, "Khulvar"}, {T::Garleth, "Garleth"},
         {T::Anthelis, "Anthelis"}, {T::Selvarn, "Selvarn"}}};
    return Names(names);
}

// --- the records ---
KM_PLAIN_RECORD_JSON(RaceTemplate, KM_F(ID) KM_F(Name) KM_F(DescriptionID) KM_F(ClipID) KM_F(PaperDollBackground) KM_F(PaperDollBodyMaleUnclothed) KM_F(PaperDollBodyMaleClothed) KM_F(PaperDollBodyFemaleUnclothed) KM_F(PaperDollBodyFemaleClothed) KM_F(PaperDollHeadsMale) KM_F(PaperDollHeadsFemale) KM_F(ResistanceFlags) KM_F(ImmunityFlags) KM_F(LowToleranceFlags) KM_F(CriticalWeaknessFlags) KM_F(SpecialAbilities))

KM_PLAIN_RECORD_JSON(KMCareer, KM_F(Name) KM_F(AdvancementMultiplier) KM_F(HitPointsPerLevel) KM_F(Strength) KM_F(Intelligence) KM_F(Willpower) KM_F(Agility) KM_F(Endurance) KM_F(Personality) KM_F(Speed) KM_F(Luck) KM_F(PrimarySkill1) KM_F(PrimarySkill2) KM_F(PrimarySkill3) KM_F(MajorSkill1) KM_F(MajorSkill2) KM_F(MajorSkill3) KM_F(MinorSkill1) KM_F(MinorSkill2) KM_F(MinorSkill3) KM_F(MinorSkill4) KM_F(MinorSkill5) KM_F(MinorSkill6) KM_F(Paralysis) KM_F(Magic) KM_F(Poison) KM_F(Fire) KM_F(Frost) KM_F(Shock) KM_F(Disease) KM_F(ShortBlades) KM_F(LongBlades) KM_F(HandToHand) KM_F(Axes) KM_F(BluntWeapons) KM_F(MissileWeapons) KM_F(UndeadAttackModifier) KM_F(VoraiAttackModifier) KM_F(HumanoidAttackModifier) KM_F(AnimalsAttackModifier) KM_F(DarknessPoweredMagery) KM_F(LightPoweredMagery) KM_F(ForbiddenMaterials) KM_F(ForbiddenShields) KM_F(ForbiddenArmors) KM_F(ForbiddenProficiencies) KM_F(ExpertProficiencies) KM_F(SpellPointMultiplier) KM_F(SpellPointMultiplierValue) KM_F(SpellAbsorption) KM_F(NoRegenSpellPoints) KM_F(AcuteHearing) KM_F(Athleticism) KM_F(AdrenalineRush) KM_F(Regeneration) KM_F(RapidHealing) KM_F(DamageFromSunlight) KM_F(DamageFromHolyPlaces))

KM_PLAIN_RECORD_JSON(KorvanmereStats, KM_F(Strength) KM_F(Intelligence) KM_F(Willpower) KM_F(Agility) KM_F(Endurance) KM_F(Personality) KM_F(Speed) KM_F(Luck))

KM_PLAIN_RECORD_JSON(KorvanmereResistances, KM_F(Fire) KM_F(Frost) KM_F(DiseaseOrPoison) KM_F(Shock) KM_F(Magic))

KM_PLAIN_RECORD_JSON(GlobalVar, KM_F(index) KM_F(name) KM_F(value))

void WriteJson(JsonText::Json& json, const KorvanmereSkills& record)
{
    // One index serves both the name and the value, so `skillNames` must follow the order in which
    // KorvanmereSkills numbers its skills.
    for (int32_t i = 0; i < KorvanmereSkills::Count; ++i)
        JsonRecord::Put(json, skillNames[i], record.GetPermanentSkillValue(i));
}

// The skills are reached through a getter and a setter by index, so each value passes through a
// local variable instead of being read straight into a field.
void ReadJson(const JsonText::Json& json, KorvanmereSkills& record)
{
    for (int32_t i = 0; i < KorvanmereSkills::Count; ++i)
    {
        // Starts from the skill's present value, so if Get leaves the variable alone, the setter
        // puts back what was already there instead of a zero.
        int16_t value = record.GetPermanentSkillValue(i);
        JsonRecord::Get(json, skillNames[i], value);
        record.SetPermanentSkillValue(i, value);
    }
}

// The member names here and in ReadJson below are separate literals that must agree letter for
// letter; a field added to one function has to be added to the other.
void WriteJson(JsonText::Json& json, const RegionDataRecord& record)
{
    PutArray(json, "Values", record.Values);
    PutArray(json, "Flags", record.Flags);
    PutArray(json, "Flags2", record.Flags2);
    JsonRecord::Put(json, "LegalRep", record.LegalRep);
    JsonRecord::Put(json, "PrecipitationOverride", record.PrecipitationOverride);
    JsonRecord::Put(json, "SeverePunishmentFlags", record.SeverePunishmentFlags);
    JsonRecord::Put(json, "IDOfPersecutedTemple", record.IDOfPersecutedTemple);
    JsonRecord::Put(json, "PriceAdjustment", record.PriceAdjustment);
}

void ReadJson(const JsonText::Json& json, RegionDataRecord& record)
{
    // Each array is stored as soon as it has passed its own check. If "Flags2" has the wrong
    // length, the exception leaves Values and Flags already replaced and the later members unread.
    GetArray(json, "Values", record.Values);
    GetArray(json, "Flags", record.Flags);
    GetArray(json, "Flags2", record.Flags2);
    // Single values need no length check, so from here on Get fills the record's fields directly.
    JsonRecord::Get(json, "LegalRep", record.LegalRep);
    JsonRecord::Get(json, "PrecipitationOverride", record.PrecipitationOverride);
    JsonRecord::Get(json, "SeverePunishmentFlags", record.SeverePunishmentFlags);
    JsonRecord::Get(json, "IDOfPersecutedTemple", record.IDOfPersecutedTemple);
    JsonRecord::Get(json, "PriceAdjustment", record.PriceAdjustment);
}

} // namespace km
