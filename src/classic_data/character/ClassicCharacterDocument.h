#pragma once

#include "classic_data/character/Genders.h"
#include "classic_data/character/PlayerReflexes.h"
#include "classic_data/character/Races.h"
#include "classic_data/tables/KMCareer.h"

#include <array>
#include <cstdint>
#include <string>

namespace km {

// A classic save's character as the classic data library hands it over:
// plain values only, the natural (untransformed) character. The rules turn
// it into their character document (rules/player/CharacterDocument).
struct ClassicCharacterDocument
{
    static constexpr int32_t StatCount = 8;
    static constexpr int32_t SkillCount = 35;
    // Attribute values indexed by KMCareer::Stats; skill values by KMCareer::Skills.
    using StatValues = std::array<int32_t, StatCount>;
    using SkillValues = std::array<int16_t, SkillCount>;

    // The natural race (a Races value as the save gives it, not checked).
    Races race = Races::Zizaru;
    Genders gender = Genders::Male;
    KMCareer career;
    std::string name;
    int32_t faceIndex = 0;
    StatValues workingStats{};
    SkillValues workingSkills{};
    PlayerReflexes reflexes = PlayerReflexes::Average;
    int32_t currentHealth = 0;
    int32_t maxHealth = 0;
    int32_t currentSpellPoints = 0;
    int16_t reputationCommoners = 0;
    int16_t reputationMerchants = 0;
    int16_t reputationNobility = 0;
    int16_t reputationScholars = 0;
    int16_t reputationUnderworld = 0;
    int32_t currentFatigue = 0;
    std::array<int16_t, SkillCount> skillUses{};
    uint32_t skillsRaisedThisLevel1 = 0;
    uint32_t skillsRaisedThisLevel2 = 0;
    int32_t startingLevelUpSkillSum = 0;
    uint8_t minMetalToHit = 0;
    std::array<int8_t, 7> armorValues{100, 100, 100, 100, 100, 100, 100};
    uint32_t lastTimePlayerBoughtTraining = 0;
    uint32_t timeForThievesGuildLetter = 0;
    uint32_t timeForSilentBrotherhoodLetter = 0;
    uint8_t vampireClan = 0;
    uint8_t silentBrotherhoodRequirementTally = 0;
    uint8_t thievesGuildRequirementTally = 0;
    uint32_t timeToBecomeVampireOrWerebeast = 0;
    uint8_t hasStartedInitialVampireQuest = 0;
    uint32_t lastTimeVampireNeedToKillSatiated = 0;
    uint32_t lastTimePlayerAteOrDrankAtTavern = 0;
    int8_t biographyReactionMod = 0;
    // The race the character was transformed into (Vampire, Werewolf,
    // Wereboar); None when it was not transformed.
    Races classicTransformedRace = Races::None;
};

} // namespace km
