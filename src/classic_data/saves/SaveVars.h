/*
 * Turns the byte layout of a classic save's variables into typed values behind getters. The
 * offsets count from the start of the file and are used by Read, which Open calls once the file is
 * loaded; Read can also be given the bytes directly. Until then the getters return the defaults
 * set below, and a later successful read replaces every value.
 */
#pragma once

#include "classic_data/character/RegionDataRecord.h"
#include "classic_data/character/ShipType.h"
#include "classic_data/files/FileProxy.h"
#include "classic_data/world/FactionFile.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace km {

// Reads "SAVEVARS.DAT" of a classic save: the game's loose variables at fixed
// offsets, the 62 region records and the faction table. Nothing is written back.
class SaveVars
{
public:
    static constexpr std::string_view Filename = "SAVEVARS.DAT";

    // Start of five consecutive 32-bit values (bytes 48 to 67), stored in the order of their
    // getters below.
    static constexpr int64_t biographyModifiersOffset = 48;
    static constexpr int64_t emperorSonNameOffset = 124;
    static constexpr int64_t travelFlagsOffset = 245;
    // Start of a run, not of one field: two bonuses, two time limits, globalVars and lastSpellCost
    // follow each other up to isDayOffset (831 + 16 + 64 + 2 = 913).
    static constexpr int64_t maceOfGrathunVokVarsOffset = 831;
    static constexpr int64_t isDayOffset = 913;
    static constexpr int64_t crimeCommittedOffset = 931;
    static constexpr int64_t inDungeonWaterOffset = 934;
    static constexpr int64_t breathRemainingOffset = 939;
    static constexpr int64_t weaponDrawnOffset = 959;
    static constexpr int64_t gameTimeOffset = 969;
    static constexpr int64_t usingLeftHandWeaponOffset = 985;
    static constexpr int64_t regionDataOffset = 986;
    // Distance from one region record to the next; the 62 records fill bytes 986 to 5945.
    static constexpr int64_t regionDataLength = 80;
    static constexpr int32_t regionCount = 62;
    static constexpr int64_t cheatFlagsOffset = 5947;
    static constexpr int64_t shipOwnershipOffset = 5968;
    static constexpr int64_t lastSkillCheckTimeOffset = 6042;
    // The six bytes here are the furthest fixed read, so a file needs at least 6056 bytes (6050 +
    // 6).
    static constexpr int64_t climateWeathersDuplicateOffset = 6050;
    // The faction table runs to the end of the file, so its count comes from the file size and not
    // from a constant.
    static constexpr int64_t factionDataOffset = 6096;
    static constexpr int64_t factionDataLength = 92;
    static constexpr int32_t globalVarsCount = 64;

    // Bits of the 16-bit value at travelFlagsOffset. Read tests Cautiously, FootOrHorse and Inns;
    // a false getter means that bit is clear, not that Recklessly, Ship or CampOut was found set.
    enum class TravelFlags : int32_t
    {
        Cautiously = 1,
        Recklessly = 2,
        FootOrHorse = 4,
        Ship = 8,
        Inns = 16,
        CampOut = 32,
    };

    // Bits of the single byte at cheatFlagsOffset, so a flag must fit in 8 bits. Read tests two of
    // them: 72 (8 + 64) turns on both the revealed map and god mode, 32 neither.
    enum class CheatFlags : int32_t
    {
        AllMapLocationsRevealedMode = 8,
        NoCollision = 32,
        GodMode = 64,
        EnemiesCantCastSpells = 128,
    };

    // The emperor's son's names, by the stored index.
    static constexpr std::array<std::string_view, 6> EmperorSonNames{"Pellinor", "Cephren", "Uthran",
                                                                     "Cassivan", "Voralen", "Tarrovus"};

    SaveVars() = default;
    // Opens at once; the result is not reported.
    SaveVars(const std::string& saveVarsPath, bool readOnly);

    // Opens the file on disk and reads every field; false when it cannot be
    // opened. A file that ends before a fixed offset, or names an emperor's
    // son past the sixth, throws.
    bool Open(const std::string& saveVarsPath, bool readOnly);
    // Reads every field from a whole file's bytes.
    void Read(std::span<const uint8_t> bytes);

    int32_t BiographyResistDiseaseMod() const { return biographyResistDiseaseMod; }
    int32_t BiographyResistMagicMod() const { return biographyResistMagicMod; }
    int32_t BiographyAvoidHitMod() const { return biographyAvoidHitMod; }
    int32_t BiographyResistPoisonMod() const { return biographyResistPoisonMod; }
    int32_t BiographyFatigueMod() const { return biographyFatigueMod; }
    const std::string& EmperorSonName() const { return emperorSonName; }
    bool CautiousTravel() const { return cautiousTravel; }
    bool FootOrHorseTravel() const { return footOrHorseTravel; }
    bool InnsTravel() const { return innsTravel; }
    int32_t MaceOfGrathunVokSpellPointBonus() const { return maceSpellPointBonus; }
    int32_t MaceOfGrathunVokStrengthBonus() const { return maceStrengthBonus; }
    uint32_t MaceOfGrathunVokSpellPointBonusTimeLimit() const { return maceSpellPointBonusTimeLimit; }
    uint32_t MaceOfGrathunVokStrengthBonusTimeLimit() const { return maceStrengthBonusTimeLimit; }
    const std::array<uint8_t, globalVarsCount>& GlobalVars() const { return globalVars; }
    int16_t LastSpellCost() const { return lastSpellCost; }
    bool IsDay() const { return isDay; }
    uint8_t CrimeCommitted() const { return crimeCommitted; }
    bool InDungeonWater() const { return inDungeonWater; }
    int32_t BreathRemaining() const { return breathRemaining; }
    const std::array<uint8_t, 6>& ClimateWeathers() const { return climateWeathers; }
    bool WeaponDrawn() const { return weaponDrawn; }
    uint32_t GameTime() const { return gameTime; }
    bool UsingLeftHandWeapon() const { return usingLeftHandWeapon; }
    ShipType PlayerOwnedShip() const { return playerOwnedShip; }
    bool AllMapLocationsRevealedMode() const { return allMapLocationsRevealedMode; }
    bool GodMode() const { return godMode; }
    uint32_t LastSkillCheckTime() const { return lastSkillCheckTime; }
    // Copies of the lists.
    std::vector<RegionDataRecord> RegionData() const { return regionData; }
    std::vector<FactionFile::FactionData> Factions() const { return factions; }

private:
    // Used by Open alone; the getters answer from the members below.
    FileProxy managedFile;

    int32_t biographyResistDiseaseMod = 0;
    int32_t biographyResistMagicMod = 0;
    int32_t biographyAvoidHitMod = 0;
    int32_t biographyResistPoisonMod = 0;
    int32_t biographyFatigueMod = 0;
    std::string emperorSonName;
    bool cautiousTravel = false;
    bool footOrHorseTravel = false;
    bool innsTravel = false;
    int32_t maceSpellPointBonus = 0;
    int32_t maceStrengthBonus = 0;
    uint32_t maceSpellPointBonusTimeLimit = 0;
    uint32_t maceStrengthBonusTimeLimit = 0;
    // The array's size sets how many bytes Read takes, so changing globalVarsCount also shifts
    // where lastSpellCost is read.
    std::array<uint8_t, globalVarsCount> globalVars{};
    int16_t lastSpellCost = 0;
    bool isDay = false;
    uint8_t crimeCommitted = 0;
    bool inDungeonWater = false;
    int32_t breathRemaining = 0;
    std::array<uint8_t, 6> climateWeathers{};
    bool weaponDrawn = false;
    uint32_t gameTime = 0;
    bool usingLeftHandWeapon = false;
    // None also stands for any stored value other than the two ship codes.
    ShipType playerOwnedShip = ShipType::None;
    bool allMapLocationsRevealedMode = false;
    bool godMode = false;
    uint32_t lastSkillCheckTime = 0;
    // After a full read this holds regionCount entries in file order, so an index here is the
    // record's position in the table.
    std::vector<RegionDataRecord> regionData;
    // In file order; empty even after a successful read when the file has no whole faction record.
    std::vector<FactionFile::FactionData> factions;
};

} // namespace km
