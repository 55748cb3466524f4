#pragma once

#include "classic_data/character/CharacterDocumentValues.h"
#include "classic_data/character/Races.h"

#include <array>
#include <cstdint>

namespace km {

// A classic save's character as the classic data library hands it over:
// plain values only, the natural (untransformed) character. The rules turn
// it into their character document (rules/player/CharacterDocument).
struct ClassicCharacterDocument : CharacterDocumentValues
{
    static constexpr int32_t StatCount = 8;
    // Attribute values indexed by KMCareer::Stats; skill values by KMCareer::Skills.
    using StatValues = std::array<int32_t, StatCount>;
    using SkillValues = std::array<int16_t, SkillCount>;

    // The natural race (a Races value as the save gives it, not checked).
    Races race = Races::Zizaru;
    StatValues workingStats{};
    SkillValues workingSkills{};
};

} // namespace km
