/*
 * Parses the character record of a save and turns it into a character document. Parse walks the
 * bytes by fixed offsets into plain data that stay as saved. ToCharacterDocument then works on
 * copies of the stats and skills, takes off the bonuses of a transformed form, and reports the
 * natural race and the form separately.
 */
#include "classic_data/savetree/records/CharacterRecord.h"

#include "classic_data/character/Races.h"
#include "classic_data/character/VampireClans.h"
#include "classic_data/files/ByteCursor.h"
#include "classic_data/files/FileProxy.h"
#include "classic_data/savetree/SaveText.h"
#include "classic_data/tables/ClassFile.h"

#include <initializer_list>

namespace km {

namespace {

using Stats = KMCareer::Stats;
using Skills = KMCareer::Skills;

// Race numbers as the save stores them, one below the matching Races value. The range from 8 to 10
// marks a transformed character.
constexpr uint8_t kClassicVampire = 8;
constexpr uint8_t kClassicWereboar = 10;

// Each stat takes two bytes, signed, and is widened to 32 bits.
ClassicCharacterDocument::StatValues ReadStats(ByteCursor& cursor)
{
    ClassicCharacterDocument::StatValues stats{};
    for (int32_t& stat : stats)
        stat = cursor.I16();
    return stats;
}

KMCareer ReadCareer(ByteCursor& cursor)
{
    const uint8_t* bytes = cursor.Take(ClassFile::RecordLength);
    // The class-file parser reads from a file's reader, so the career bytes are copied into an
    // in-memory file for it.
    FileProxy career(std::vector<uint8_t>(bytes, bytes + ClassFile::RecordLength), "CAREER");
    return KMCareer(ClassFile::ReadCFGData(*career.GetReader()));
}

// There is no floor: a stat of 10 lowered by 20 becomes -10.
void Lower(ClassicCharacterDocument::StatValues& stats, std::initializer_list<Stats> which, int32_t amount)
{
    for (const Stats stat : which)
        stats[static_cast<size_t>(stat)] -= amount;
}

void Lower(ClassicCharacterDocument::SkillValues& skills, std::initializer_list<Skills> which, int32_t amount)
{
    for (const Skills skill : which)
    {
        int16_t& value = skills[static_cast<size_t>(skill)];
        // The subtraction is done as int, so the result is cast back to the 16 bits a skill is
        // stored in.
        value = static_cast<int16_t>(value - amount);
    }
}

} // namespace

CharacterRecord::CharacterRecord(ByteCursor& reader, int32_t length)
{
    // Called here because the base part is default-constructed and has read nothing yet.
    Open(reader, length);
}

// Fields must be read in this order, as each read starts where the last one ended. Seek offsets
// count from the start of `bytes` and jump over stretches that are not parsed.
CharacterRecordData CharacterRecord::Parse(std::span<const uint8_t> bytes) const
{
    ByteCursor cursor(bytes);
    CharacterRecordData data;
    data.characterName = SaveText::TrimmedField(cursor, 32);
    data.currentStats = ReadStats(cursor);
    data.baseStats = ReadStats(cursor);
    // Only the lowest bit counts, so a byte of 3 reads as 1.
    data.gender = static_cast<Genders>(cursor.U8() & 1);
    data.transportationFlags = cursor.U8();
    data.minMetalToHit = cursor.U8();
    data.race = cursor.U8();
    for (auto& armor : data.armorValues)
        armor = cursor.I8();
    cursor.Seek(80);
    data.skillsRaisedThisLevel1 = cursor.U32();
    data.skillsRaisedThisLevel2 = cursor.U32();
    data.startingLevelUpSkillSum = cursor.I32();
    data.baseHealth = cursor.I16();
    // The fields from offset 80 end at 94, so two bytes are passed over here.
    cursor.Seek(96);
    data.lastTimeUrgeToHuntInnocentSatisfied = cursor.U32();
    data.timeAfterWhichShieldEffectWillEnd = cursor.U32();
    data.unknownLycanthropy = cursor.I16();
    cursor.Seek(108);
    data.incubatingLycanthropy = cursor.I16();
    cursor.Seek(116);
    data.playerHouse = cursor.U32();
    data.playerShip = cursor.U32();
    data.currentHealth = cursor.I16();
    data.maxHealth = cursor.I16();
    data.faceIndex = cursor.U8();
    data.level = cursor.U8();
    // The fields from 116 end at 130, so one byte is passed over here, and one more after the
    // reflexes byte at 131.
    cursor.Seek(131);
    data.reflexes = static_cast<PlayerReflexes>(cursor.U8());
    cursor.Seek(133);
    data.physicalGold = cursor.U32();
    data.magicEffects1 = cursor.U8();
    data.magicEffects2 = cursor.U8();
    data.magicEffects3 = cursor.U8();
    data.magicEffects4 = cursor.U8();
    data.currentSpellPoints = cursor.I16();
    data.maxSpellPoints = cursor.I16();
    data.reputationCommoners = cursor.I16();
    data.reputationMerchants = cursor.I16();
    data.reputationScholars = cursor.I16();
    data.reputationNobility = cursor.I16();
    data.reputationUnderworld = cursor.I16();
    data.currentFatigue = cursor.U16();
    // Each skill takes six bytes: its value, its use count and two that are not kept. Leaving out
    // the skip would shift every later skill and the equipped items.
    for (size_t skill = 0; skill < data.skills.size(); ++skill)
    {
        data.skills[skill] = cursor.I16();
        data.skillUses[skill] = cursor.I16();
        cursor.Skip(2);
    }
    for (auto& item : data.equippedItems)
        item = cursor.U32();
    // A fixed offset, so the fields from here on do not depend on the number of skills or item
    // slots read above.
    cursor.Seek(498);
    data.race2 = cursor.U8();
    data.timeToBecomeVampireOrWerebeast = cursor.U32();
    cursor.Seek(504);
    data.hasStartedInitialVampireQuest = cursor.U8();
    cursor.Seek(509);
    data.lastTimeVampireNeedToKillSatiated = cursor.U32();
    cursor.Seek(517);
    data.lastTimePlayerAteOrDrankAtTavern = cursor.U32();
    data.lastTimePlayerBoughtTraining = cursor.U32();
    // The fields from 517 end at 525, so four bytes are passed over.
    cursor.Seek(529);
    data.timeForThievesGuildLetter = cursor.U32();
    data.timeForSilentBrotherhoodLetter = cursor.U32();
    data.shieldEffectAmount = cursor.U32();
    data.vampireClan = cursor.U8();
    cursor.Seek(543);
    data.silentBrotherhoodRequirementTally = cursor.U8();
    cursor.Seek(546);
    data.thievesGuildRequirementTally = cursor.U8();
    cursor.Seek(548);
    data.biographyReactionMod = cursor.I8();
    data.resistanceToFire = cursor.U8();
    data.resistanceToFrost = cursor.U8();
    data.resistanceToDiseaseAndPoison = cursor.U8();
    data.resistanceToShock = cursor.U8();
    data.resistanceToMagicka = cursor.U8();
    cursor.Seek(560);
    // The career is the last part read, so the data must reach ClassFile::RecordLength bytes past
    // offset 560.
    data.career = ReadCareer(cursor);
    return data;
}

ClassicCharacterDocument CharacterRecord::ToCharacterDocument(LycanthropyTypes stripLycanthropyType) const
{
    const CharacterRecordData& data = parsedData;

    // Undo the transformed form on copies of the parsed stats and skills.
    ClassicCharacterDocument::StatValues stats = data.currentStats;
    ClassicCharacterDocument::SkillValues skills = data.skills;
    Races transformedRace = Races::None;
    // Saved races count from 0 and Races from 1, with None for no race, hence the + 1.
    Races naturalRace = static_cast<Races>(data.race + 1);
    // For a transformed character `race` holds the form and `race2` the race before it: a race of
    // 8 with a race2 of 2 gives form 9 and natural race 3.
    if (data.race >= kClassicVampire && data.race <= kClassicWereboar)
    {
        transformedRace = static_cast<Races>(data.race + 1);
        naturalRace = static_cast<Races>(data.race2 + 1);
    }
    if (data.race == kClassicVampire)
    {
        // Intelligence is missing from this list because only one clan has it raised; the next
        // test handles that clan. A saved Strength of 70 becomes 50.
        Lower(stats,
              {Stats::Strength, Stats::Willpower, Stats::Agility, Stats::Endurance, Stats::Personality, Stats::Speed,
               Stats::Luck},
              20);
        if (data.vampireClan == static_cast<uint8_t>(VampireClans::Anthelis))
            Lower(stats, {Stats::Intelligence}, 20);
        Lower(skills,
              {Skills::Jumping, Skills::Running, Skills::Stealth, Skills::CriticalStrike, Skills::Climbing,
               Skills::HandToHand},
              30);
    }
    // The number after kClassicVampire, 9, and kClassicWereboar, 10, are the two beast forms. A
    // strip type other than None forces the same reduction for any saved race, and which type it
    // is makes no difference. With a race of 8 both blocks apply, so Strength drops by 60 in all.
    if (data.race == kClassicVampire + 1 || data.race == kClassicWereboar ||
        stripLycanthropyType != LycanthropyTypes::None)
    {
        Lower(stats, {Stats::Strength, Stats::Speed, Stats::Agility, Stats::Endurance}, 40);
        Lower(skills,
              {Skills::Swimming, Skills::Running, Skills::Stealth, Skills::CriticalStrike, Skills::Climbing,
               Skills::HandToHand, Skills::Jumping},
              30);
    }

    ClassicCharacterDocument document;
    document.race = naturalRace;
    document.gender = data.gender;
    document.career = data.career;
    document.name = data.characterName;
    document.faceIndex = data.faceIndex;
    // The working values are the current ones less the form's bonuses; the parsed base stats are
    // not used.
    document.workingStats = stats;
    document.workingSkills = skills;
    document.reflexes = data.reflexes;
    document.currentHealth = data.currentHealth;
    // The document's maximum comes from the base health, not from the parsed maxHealth.
    document.maxHealth = data.baseHealth;
    document.currentSpellPoints = data.currentSpellPoints;
    document.reputationCommoners = data.reputationCommoners;
    document.reputationMerchants = data.reputationMerchants;
    document.reputationNobility = data.reputationNobility;
    document.reputationScholars = data.reputationScholars;
    document.reputationUnderworld = data.reputationUnderworld;
    document.currentFatigue = data.currentFatigue;
    document.skillUses = data.skillUses;
    document.skillsRaisedThisLevel1 = data.skillsRaisedThisLevel1;
    document.skillsRaisedThisLevel2 = data.skillsRaisedThisLevel2;
    document.startingLevelUpSkillSum = data.startingLevelUpSkillSum;
    document.minMetalToHit = data.minMetalToHit;
    document.armorValues = data.armorValues;
    document.timeToBecomeVampireOrWerebeast = data.timeToBecomeVampireOrWerebeast;
    document.hasStartedInitialVampireQuest = data.hasStartedInitialVampireQuest;
    document.lastTimeVampireNeedToKillSatiated = data.lastTimeVampireNeedToKillSatiated;
    document.lastTimePlayerAteOrDrankAtTavern = data.lastTimePlayerAteOrDrankAtTavern;
    document.lastTimePlayerBoughtTraining = data.lastTimePlayerBoughtTraining;
    document.timeForThievesGuildLetter = data.timeForThievesGuildLetter;
    document.timeForSilentBrotherhoodLetter = data.timeForSilentBrotherhoodLetter;
    document.vampireClan = data.vampireClan;
    document.silentBrotherhoodRequirementTally = data.silentBrotherhoodRequirementTally;
    document.thievesGuildRequirementTally = data.thievesGuildRequirementTally;
    document.biographyReactionMod = data.biographyReactionMod;
    // Stays None when only the strip argument caused the reduction, because it is set from the
    // saved race alone.
    document.classicTransformedRace = transformedRace;
    return document;
}

} // namespace km
