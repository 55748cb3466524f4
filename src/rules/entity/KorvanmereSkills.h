#pragma once

#include "classic_data/tables/KMCareer.h"

#include <array>
#include <cstdint>
#include <span>

namespace km {

// The 35 skills of a living thing, indexed by KMCareer::Skills: permanent
// values (never clamped) and the live modifiers that effects hand over
// whole; the live value is their sum, not clamped either. Also the static
// skill tables: the attribute that governs each skill, its advancement
// multiplier, and which skills are languages. Main thread only.
class KorvanmereSkills
{
public:
    static constexpr int32_t Count = 35;
    static constexpr int32_t PrimarySkillsCount = 3;
    static constexpr int32_t MajorSkillsCount = 3;
    static constexpr int32_t MinorSkillsCount = 6;

    // Live modifier of each skill.
    std::array<int32_t, Count> mods{};

    // Each skill a random value from 3 to 6.
    KorvanmereSkills();

    // Each skill a new random value from 3 to 6 (the engine generator), no modifiers.
    void SetDefaults();
    // Takes the other's permanent values; the modifiers stay.
    void Copy(const KorvanmereSkills& other);
    // The permanent values with no modifiers.
    KorvanmereSkills Clone() const;

    // 0 for a skill or index outside 0..34.
    int16_t GetPermanentSkillValue(KMCareer::Skills skill) const;
    int16_t GetPermanentSkillValue(int32_t index) const;
    // A skill or index outside 0..34 changes nothing.
    void SetPermanentSkillValue(KMCareer::Skills skill, int16_t value);
    void SetPermanentSkillValue(int32_t index, int16_t value);

    // Permanent plus modifier as a 16-bit value, not clamped; 0 for a
    // skill or index outside 0..34.
    int16_t GetLiveSkillValue(KMCareer::Skills skill) const;
    int16_t GetLiveSkillValue(int32_t index) const;

    // Copies the first 35 modifiers. An array shorter than 35 changes
    // nothing and logs an error.
    void AssignMods(std::span<const int32_t> skillMods);

    // The attribute governing a skill; None outside 0..34.
    static KMCareer::Stats GetPrimaryStat(KMCareer::Skills skill);
    static KMCareer::Stats GetPrimaryStat(int32_t index);
    // The skill's advancement multiplier; 0 outside 0..34.
    static int32_t GetAdvancementMultiplier(KMCareer::Skills skill);
    // True for the nine languages, Orcish (4) to Impish (12).
    static bool IsLanguageSkill(KMCareer::Skills skill);

    bool operator==(const KorvanmereSkills&) const = default;

private:
    static bool InRange(int32_t index) { return index >= 0 && index < Count; }

    std::array<int16_t, Count> values{};
};

} // namespace km
