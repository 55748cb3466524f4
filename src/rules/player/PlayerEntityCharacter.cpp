// Giving a character document to the player.
#include "core/content/KorvanmereCore.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/player/CharacterDocument.h"
#include "rules/player/PlayerEntity.h"

namespace km {

namespace {

// Fills the player entity from a character document. A null document leads to the entity's
// defaults; otherwise the fields are taken over one by one, with outer whitespace cut from the two
// names. Maximum health is settled after those copies, and filling the vital signs comes after
// that.
std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    // Empty or all-whitespace text ends here; going on with npos would make substr throw.
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    // For " \tMara " first is 2 and last is 5, so 4 characters are kept: "Mara".
    return text.substr(first, last - first + 1);
}

} // namespace

void PlayerEntity::AssignCharacter(CharacterDocument* character, int32_t level, int32_t maxHealth, bool fillVitals)
{
    if (!character)
    {
        SetEntityDefaults();
        return;
    }
    this->level = level;
    gender = character->gender;
    raceTemplate = character->raceTemplate;
    career = character->career;
    name = Trimmed(character->name);
    // Must follow the career assignment, which would otherwise overwrite the trimmed name.
    career.Name = Trimmed(career.Name);
    faceIndex = character->faceIndex;
    stats.Copy(character->workingStats);
    skills.Copy(character->workingSkills);
    reflexes = character->reflexes;
    this->maxHealth = character->maxHealth;
    currentHealth = character->currentHealth;
    currentMagicka = character->currentSpellPoints;
    sGroupReputations[0] = character->reputationCommoners;
    sGroupReputations[1] = character->reputationMerchants;
    sGroupReputations[2] = character->reputationScholars;
    sGroupReputations[3] = character->reputationNobility;
    sGroupReputations[4] = character->reputationUnderworld;
    currentFatigue = character->currentFatigue;
    skillUses = character->skillUses;
    skillsRecentlyRaised = {character->skillsRaisedThisLevel1, character->skillsRaisedThisLevel2};
    startingLevelUpSkillSum = character->startingLevelUpSkillSum;
    minMetalToHit = static_cast<WeaponMaterialTypes>(character->minMetalToHit);
    armorValues = character->armorValues;
    timeToBecomeVampireOrWerebeast = character->timeToBecomeVampireOrWerebeast;
    lastTimePlayerAteOrDrankAtTavern = character->lastTimePlayerAteOrDrankAtTavern;
    timeOfLastSkillTraining = character->lastTimePlayerBoughtTraining;
    timeForThievesGuildLetter = character->timeForThievesGuildLetter;
    timeForSilentBrotherhoodLetter = character->timeForSilentBrotherhoodLetter;
    thievesGuildRequirementTally = character->thievesGuildRequirementTally;
    silentBrotherhoodRequirementTally = character->silentBrotherhoodRequirementTally;
    BackStory = character->backStory;

    // An argument below 1, such as 0, asks for a roll. The roll is handed the whole entity, so it
    // stands after the copies.
    if (maxHealth < 1)
        maxHealth = FormulaHelper::RollMaxHealth(*this);
    this->maxHealth = maxHealth;
    // Without fillVitals the current health, magicka and fatigue copied above stay as the document
    // gave them.
    if (fillVitals)
        FillVitalSigns();
    timeOfLastSkillIncreaseCheck = GameMinutes();
    KorvanmereCore::LogMessage("Assigned character " + name);
}

} // namespace km
