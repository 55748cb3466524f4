#pragma once

#include "classic_data/character/ClassicCharacterDocument.h"
#include "classic_data/character/Genders.h"
#include "classic_data/character/LycanthropyTypes.h"
#include "classic_data/character/PlayerReflexes.h"
#include "classic_data/savetree/records/ParsedSaveTreeRecord.h"
#include "classic_data/tables/KMCareer.h"

#include <array>
#include <cstdint>
#include <string>

namespace km {

// The 634 bytes read from a character record's data.
struct CharacterRecordData
{
    static constexpr size_t Length = 634;

    std::string characterName;
    // Attributes indexed by KMCareer::Stats.
    ClassicCharacterDocument::StatValues currentStats{};
    ClassicCharacterDocument::StatValues baseStats{};
    Genders gender = Genders::Male;
    uint8_t transportationFlags = 0;
    uint8_t minMetalToHit = 0;
    // Classic race number: the Races value minus 1; 8, 9 and 10 are the
    // vampire, werewolf and wereboar forms.
    uint8_t race = 0;
    std::array<int8_t, 7> armorValues{};
    uint32_t skillsRaisedThisLevel1 = 0;
    uint32_t skillsRaisedThisLevel2 = 0;
    int32_t startingLevelUpSkillSum = 0;
    int16_t baseHealth = 0;
    uint32_t lastTimeUrgeToHuntInnocentSatisfied = 0;
    uint32_t timeAfterWhichShieldEffectWillEnd = 0;
    int16_t unknownLycanthropy = 0;
    int16_t incubatingLycanthropy = 0;
    uint32_t playerHouse = 0;
    uint32_t playerShip = 0;
    int16_t currentHealth = 0;
    int16_t maxHealth = 0;
    uint8_t faceIndex = 0;
    uint8_t level = 0;
    PlayerReflexes reflexes = PlayerReflexes::VeryHigh;
    uint32_t physicalGold = 0;
    uint8_t magicEffects1 = 0;
    uint8_t magicEffects2 = 0;
    uint8_t magicEffects3 = 0;
    uint8_t magicEffects4 = 0;
    int16_t currentSpellPoints = 0;
    int16_t maxSpellPoints = 0;
    int16_t reputationCommoners = 0;
    int16_t reputationMerchants = 0;
    int16_t reputationScholars = 0;
    int16_t reputationNobility = 0;
    int16_t reputationUnderworld = 0;
    uint16_t currentFatigue = 0;
    // Skills indexed by KMCareer::Skills.
    ClassicCharacterDocument::SkillValues skills{};
    std::array<int16_t, ClassicCharacterDocument::SkillCount> skillUses{};
    // Record ids of the equipped item records.
    std::array<uint32_t, 27> equippedItems{};
    // Classic race number of the natural race under a transformed form.
    uint8_t race2 = 0;
    uint32_t timeToBecomeVampireOrWerebeast = 0;
    uint8_t hasStartedInitialVampireQuest = 0;
    uint32_t lastTimeVampireNeedToKillSatiated = 0;
    uint32_t lastTimePlayerAteOrDrankAtTavern = 0;
    uint32_t lastTimePlayerBoughtTraining = 0;
    uint32_t timeForThievesGuildLetter = 0;
    uint32_t timeForSilentBrotherhoodLetter = 0;
    uint32_t shieldEffectAmount = 0;
    uint8_t vampireClan = 0; // a VampireClans value
    uint8_t silentBrotherhoodRequirementTally = 0;
    uint8_t thievesGuildRequirementTally = 0;
    int8_t biographyReactionMod = 0;
    uint8_t resistanceToFire = 0;
    uint8_t resistanceToFrost = 0;
    uint8_t resistanceToDiseaseAndPoison = 0;
    uint8_t resistanceToShock = 0;
    uint8_t resistanceToMagicka = 0;
    KMCareer career;
    // Not in the record; always 0.
    uint32_t lastTimePlayerCastLycanthropy = 0;
    uint8_t effectStrength = 0;
};

// The classic player character. Converts into a plain character document
// with the stat and skill changes of a vampire or werebeast form undone;
// the rules make their own character document of it.
class CharacterRecord : public ParsedSaveTreeRecord<CharacterRecordData>
{
public:
    using CharacterRecordData = km::CharacterRecordData;

    CharacterRecord() = default;
    CharacterRecord(ByteCursor& reader, int32_t length);

    // A new document of the natural (untransformed) character. The parsed
    // data stay as they are, so converting again gives the same document.
    // `stripLycanthropyType` is the lycanthropy the character carries.
    ClassicCharacterDocument ToCharacterDocument(LycanthropyTypes stripLycanthropyType) const;

protected:
    // Any record type: the tree makes this record only for characters.
    bool Parses() const override { return true; }
    CharacterRecordData Parse(std::span<const uint8_t> data) const override;
};

} // namespace km
