#include "rules/player/CharacterDocument.h"

#include <fmt/format.h>

#include <stdexcept>

namespace km {

CharacterDocument::CharacterDocument(const ClassicCharacterDocument& classic)
{
    const auto races = RaceTemplate::GetRaceDictionary();
    const auto race = races.find(static_cast<int32_t>(classic.race));
    if (race == races.end())
        throw std::runtime_error(fmt::format("The classic character's race {0} is not one of the player races.",
                                             static_cast<int32_t>(classic.race)));
    raceTemplate = race->second;
    gender = classic.gender;
    career = classic.career;
    name = classic.name;
    faceIndex = classic.faceIndex;
    for (int32_t i = 0; i < KorvanmereStats::Count; ++i)
        workingStats.SetPermanentStatValue(i, classic.workingStats[static_cast<size_t>(i)]);
    for (int32_t i = 0; i < KorvanmereSkills::Count; ++i)
        workingSkills.SetPermanentSkillValue(i, classic.workingSkills[static_cast<size_t>(i)]);
    reflexes = classic.reflexes;
    currentHealth = classic.currentHealth;
    maxHealth = classic.maxHealth;
    currentSpellPoints = classic.currentSpellPoints;
    reputationCommoners = classic.reputationCommoners;
    reputationMerchants = classic.reputationMerchants;
    reputationNobility = classic.reputationNobility;
    reputationScholars = classic.reputationScholars;
    reputationUnderworld = classic.reputationUnderworld;
    currentFatigue = classic.currentFatigue;
    skillUses = classic.skillUses;
    skillsRaisedThisLevel1 = classic.skillsRaisedThisLevel1;
    skillsRaisedThisLevel2 = classic.skillsRaisedThisLevel2;
    startingLevelUpSkillSum = classic.startingLevelUpSkillSum;
    minMetalToHit = classic.minMetalToHit;
    armorValues = classic.armorValues;
    lastTimePlayerBoughtTraining = classic.lastTimePlayerBoughtTraining;
    timeForThievesGuildLetter = classic.timeForThievesGuildLetter;
    timeForSilentBrotherhoodLetter = classic.timeForSilentBrotherhoodLetter;
    vampireClan = classic.vampireClan;
    silentBrotherhoodRequirementTally = classic.silentBrotherhoodRequirementTally;
    thievesGuildRequirementTally = classic.thievesGuildRequirementTally;
    timeToBecomeVampireOrWerebeast = classic.timeToBecomeVampireOrWerebeast;
    hasStartedInitialVampireQuest = classic.hasStartedInitialVampireQuest;
    lastTimeVampireNeedToKillSatiated = classic.lastTimeVampireNeedToKillSatiated;
    lastTimePlayerAteOrDrankAtTavern = classic.lastTimePlayerAteOrDrankAtTavern;
    biographyReactionMod = classic.biographyReactionMod;
    classicTransformedRace = classic.classicTransformedRace;
}

} // namespace km
