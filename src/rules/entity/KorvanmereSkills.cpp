/*
 * Stores skill values and modifiers in parallel arrays and answers rule questions from one
 * constant table, all by the same skill index. InRange guards the indexed reads and writes, and
 * the overloads that take a skill cast it to an index first. New objects start with random values,
 * while copies and clones take theirs from an existing object.
 */
#include "rules/entity/KorvanmereSkills.h"

#include "engine/Log.h"
#include "engine/Random.h"

#include <fmt/format.h>

#include <algorithm>

namespace km {

namespace {

using Stats = KMCareer::Stats;

// A row carries no skill id; its position in the table ties it to the skill, so the rows must
// follow the order of KMCareer::Skills. Too many rows fail to compile, but a missing one does not:
// later rows would move up by one and the last would be left with a multiplier of 0.
struct SkillRule
{
    Stats governing;
    int32_t advancementMultiplier;
};

// By skill, Medical to CriticalStrike.
constexpr std::array<SkillRule, KorvanmereSkills::Count> skillRules{{
    {Stats::Intelligence, 12}, // Medical
    {Stats::Personality, 1},   // Etiquette
    {Stats::Personality, 1},   // Streetwise
    {Stats::Strength, 5},      // Jumping
    {Stats::Intelligence, 15}, // Orcish
    {Stats::Intelligence, 15}, // Harpy
    {Stats::Intelligence, 15}, // Giantish
    {Stats::Intelligence, 15}, // Dragonish
    {Stats::Intelligence, 15}, // Nymph
    {Stats::Intelligence, 15}, // Voraic
    {Stats::Intelligence, 15}, // Spriggan
    {Stats::Intelligence, 15}, // Centaurian
    {Stats::Intelligence, 15}, // Impish
    {Stats::Intelligence, 2},  // Lockpicking
    {Stats::Personality, 1},   // Mercantile
    {Stats::Agility, 2},       // Pickpocket
    {Stats::Agility, 2},       // Stealth
    {Stats::Endurance, 1},     // Swimming
    {Stats::Strength, 2},      // Climbing
    {Stats::Agility, 1},       // Backstabbing
    {Stats::Speed, 4},         // Dodging
    {Stats::Speed, 50},        // Running
    {Stats::Willpower, 1},     // Destruction
    {Stats::Willpower, 2},     // Restoration
    {Stats::Willpower, 1},     // Illusion
    {Stats::Willpower, 1},     // Alteration
    {Stats::Willpower, 2},     // Thaumaturgy
    {Stats::Willpower, 1},     // Mysticism
    {Stats::Agility, 2},       // ShortBlade
    {Stats::Agility, 2},       // LongBlade
    {Stats::Agility, 2},       // HandToHand
    {Stats::Strength, 2},      // Axe
    {Stats::Strength, 2},      // BluntWeapon
    {Stats::Agility, 1},       // Archery
    {Stats::Agility, 8},       // CriticalStrike
}};

} // namespace

// Constructing an object draws 35 numbers from the engine generator, so two new objects are
// normally not equal.
KorvanmereSkills::KorvanmereSkills()
{
    SetDefaults();
}

void KorvanmereSkills::SetDefaults()
{
    // The upper bound is exclusive: Range(3, 7) yields 3, 4, 5 or 6.
    for (auto& value : values)
        value = static_cast<int16_t>(Random::Range(3, 7));
    mods.fill(0);
}

void KorvanmereSkills::Copy(const KorvanmereSkills& other)
{
    values = other.values;
}

KorvanmereSkills KorvanmereSkills::Clone() const
{
    // Starts from a copy instead of a default object, so no random numbers are drawn. The
    // modifiers come along with the copy and have to be cleared afterwards.
    KorvanmereSkills clone = *this;
    clone.mods.fill(0);
    return clone;
}

int16_t KorvanmereSkills::GetPermanentSkillValue(KMCareer::Skills skill) const
{
    return GetPermanentSkillValue(static_cast<int32_t>(skill));
}

int16_t KorvanmereSkills::GetPermanentSkillValue(int32_t index) const
{
    // The range test comes before the cast, because a negative index turned into size_t would
    // become a huge one.
    return InRange(index) ? values[static_cast<size_t>(index)] : int16_t{0};
}

void KorvanmereSkills::SetPermanentSkillValue(KMCareer::Skills skill, int16_t value)
{
    SetPermanentSkillValue(static_cast<int32_t>(skill), value);
}

void KorvanmereSkills::SetPermanentSkillValue(int32_t index, int16_t value)
{
    if (InRange(index))
        values[static_cast<size_t>(index)] = value;
}

int16_t KorvanmereSkills::GetLiveSkillValue(KMCareer::Skills skill) const
{
    return GetLiveSkillValue(static_cast<int32_t>(skill));
}

int16_t KorvanmereSkills::GetLiveSkillValue(int32_t index) const
{
    if (!InRange(index))
        return 0;
    const auto i = static_cast<size_t>(index);
    // There is no floor or cap: 40 with a modifier of -60 gives -20, so callers that need a
    // bounded value must limit it themselves.
    return static_cast<int16_t>(values[i] + mods[i]);
}

void KorvanmereSkills::AssignMods(std::span<const int32_t> skillMods)
{
    // The length is tested before anything is written, so the old set of modifiers stays whole on
    // failure.
    if (skillMods.size() < Count)
    {
        Log::Error(fmt::format("KorvanmereSkills.AssignMods: {0} modifiers given, {1} needed; the modifiers stay as "
                               "they were.",
                               skillMods.size(), Count));
        return;
    }
    // Overwrites the previous set, so effects must pass their full totals and not just a change.
    std::copy_n(skillMods.begin(), Count, mods.begin());
}

KMCareer::Stats KorvanmereSkills::GetPrimaryStat(KMCareer::Skills skill)
{
    return GetPrimaryStat(static_cast<int32_t>(skill));
}

// Index 13, Lockpicking, gives Intelligence; index 35 is past the table and gives None.
KMCareer::Stats KorvanmereSkills::GetPrimaryStat(int32_t index)
{
    return InRange(index) ? skillRules[static_cast<size_t>(index)].governing : Stats::None;
}

int32_t KorvanmereSkills::GetAdvancementMultiplier(KMCareer::Skills skill)
{
    const auto index = static_cast<int32_t>(skill);
    // The multipliers run from 1, as for Etiquette, to 50 for Running, so the 0 for an unknown
    // skill cannot be mistaken for a table value.
    return InRange(index) ? skillRules[static_cast<size_t>(index)].advancementMultiplier : 0;
}

bool KorvanmereSkills::IsLanguageSkill(KMCareer::Skills skill)
{
    // Works because the languages lie next to each other in the enum: Jumping (3) and Lockpicking
    // (13) fall just outside. A language added elsewhere would not be recognised.
    return skill >= KMCareer::Skills::Orcish && skill <= KMCareer::Skills::Impish;
}

} // namespace km
