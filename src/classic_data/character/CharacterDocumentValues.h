#pragma once

#include "classic_data/character/Genders.h"
#include "classic_data/character/PlayerReflexes.h"
#include "classic_data/character/Races.h"
#include "classic_data/tables/KMCareer.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace km {

// The plain values of a character document: everything but its race and its
// attribute and skill records. A classic save's character carries them as
// they are, so the classic conversion and the rules' character document
// share them.
struct CharacterDocumentValues
{
    static constexpr int32_t SkillCount = 35;

    Genders gender = Genders::Male;
    // The classic class the career is (0 to 17), or -1; a custom class
    // is the player's own career.
    int32_t classIndex = -1;
    bool isCustom = false;
    // The variant of the class's biography questionnaire (its file number).
    int32_t biographyIndex = 0;
    // The effect lines of the biography answers, applied once when the game starts.
    std::vector<std::string> biographyEffects;
    KMCareer career;
    std::string name = "Nameless";
    int32_t faceIndex = 0;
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
    // For an imported classic character, the race it was transformed into
    // (Vampire, Werewolf, Wereboar); None when it was not transformed.
    Races classicTransformedRace = Races::None;
};

} // namespace km
