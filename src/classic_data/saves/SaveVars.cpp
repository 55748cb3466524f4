/*
 * Decodes the whole variables file in one pass into the object's members. Open loads the bytes and
 * passes them to Read, which moves one cursor to the fixed offsets and uses ReadRegion and
 * ReadFaction for the two tables. Members are assigned as they are decoded, so an exception
 * partway leaves a mix of new and old values.
 */
#include "classic_data/saves/SaveVars.h"

#include "classic_data/files/ByteCursor.h"
#include "classic_data/files/FileErrors.h"
#include "classic_data/savetree/SaveText.h"

#include <fmt/format.h>

namespace km {

namespace {

constexpr int32_t kSmallShip = 25600000;
constexpr int32_t kLargeShip = 51200000;

RegionDataRecord ReadRegion(ByteCursor& cursor)
{
    RegionDataRecord region;
    cursor.Bytes(region.Values);
    // Any non-zero byte counts as set here, whereas isDay in Read needs exactly 1.
    for (auto& flag : region.Flags)
        flag = cursor.U8() != 0;
    for (auto& flag : region.Flags2)
        flag = cursor.U8() != 0;
    region.PrecipitationOverride = cursor.U8();
    region.SeverePunishmentFlags = cursor.U8();
    region.LegalRep = cursor.I16();
    region.IDOfPersecutedTemple = cursor.U16();
    region.PriceAdjustment = cursor.U16();
    return region;
}

// The order of the reads is the file format: with the 26-byte name and the skipped byte they add
// up to 92, which is factionDataLength.
FactionFile::FactionData ReadFaction(ByteCursor& cursor)
{
    FactionFile::FactionData faction;
    faction.type = cursor.U8();
    faction.region = cursor.I8();
    faction.ruler = cursor.I8();
    faction.name = SaveText::TrimmedField(cursor, 26);
    faction.rep = cursor.I16();
    faction.power = cursor.I16();
    faction.id = cursor.I16();
    faction.vam = cursor.I16();
    faction.flags = cursor.I16();
    faction.rulerNameSeed = cursor.U32();
    faction.rulerPowerBonus = cursor.I32();
    faction.flat1 = cursor.I16();
    faction.flat2 = cursor.I16();
    faction.face = cursor.I8();
    cursor.Skip(1);
    faction.race = cursor.I8();
    faction.sgroup = cursor.I8();
    faction.ggroup = cursor.I8();
    faction.ally1 = cursor.I32();
    faction.ally2 = cursor.I32();
    faction.ally3 = cursor.I32();
    faction.enemy1 = cursor.I32();
    faction.enemy2 = cursor.I32();
    faction.enemy3 = cursor.I32();
    faction.ptrToNextFactionAtSameHierarchyLevel = cursor.I32();
    faction.ptrToFirstChildFaction = cursor.I32();
    faction.ptrToParentFaction = cursor.I32();
    return faction;
}

} // namespace

SaveVars::SaveVars(const std::string& saveVarsPath, bool readOnly)
{
    Open(saveVarsPath, readOnly);
}

bool SaveVars::Open(const std::string& saveVarsPath, bool readOnly)
{
    if (!managedFile.Load(saveVarsPath, FileUsage::UseDisk, readOnly))
        return false;
    const auto bytes = managedFile.GetBytes();
    // A null buffer is passed on as an empty file, which Read refuses like any file that ends
    // early.
    Read(bytes ? std::span<const uint8_t>(*bytes) : std::span<const uint8_t>());
    return true;
}

void SaveVars::Read(std::span<const uint8_t> bytes)
{
    ByteCursor cursor(bytes);
    // Moves the one shared cursor and returns it, so a read can be chained to the seek and further
    // reads continue from there.
    const auto at = [&](int64_t offset) -> ByteCursor& {
        cursor.Seek(static_cast<size_t>(offset));
        return cursor;
    };

    at(biographyModifiersOffset);
    biographyResistDiseaseMod = cursor.I32();
    biographyResistMagicMod = cursor.I32();
    biographyAvoidHitMod = cursor.I32();
    biographyResistPoisonMod = cursor.I32();
    biographyFatigueMod = cursor.I32();

    // Checked before indexing: 0 to 5 pick a name, 6 and above throw.
    const uint8_t sonIndex = at(emperorSonNameOffset).U8();
    if (sonIndex >= EmperorSonNames.size())
        throw IndexOutOfRangeError(fmt::format("The emperor's son's name index {0} is outside the {1} names.",
                                               sonIndex, EmperorSonNames.size()));
    emperorSonName = std::string(EmperorSonNames[sonIndex]);

    // Each option is its own bit: 21 (1 + 4 + 16) sets all three, 17 leaves footOrHorseTravel
    // false.
    const int16_t travel = at(travelFlagsOffset).I16();
    cautiousTravel = (travel & static_cast<int16_t>(TravelFlags::Cautiously)) != 0;
    footOrHorseTravel = (travel & static_cast<int16_t>(TravelFlags::FootOrHorse)) != 0;
    innsTravel = (travel & static_cast<int16_t>(TravelFlags::Inns)) != 0;

    // These reads run on without another seek, so their order and widths matter: 16 bytes from
    // 831, the global variables from 847, then lastSpellCost at 911.
    at(maceOfGrathunVokVarsOffset);
    maceSpellPointBonus = cursor.I32();
    maceStrengthBonus = cursor.I32();
    maceSpellPointBonusTimeLimit = cursor.U32();
    maceStrengthBonusTimeLimit = cursor.U32();
    cursor.Bytes(globalVars);
    lastSpellCost = cursor.I16();

    isDay = at(isDayOffset).U8() == 1;
    crimeCommitted = at(crimeCommittedOffset).U8();
    inDungeonWater = at(inDungeonWaterOffset).U8() == 1;
    breathRemaining = at(breathRemainingOffset).I32();
    at(climateWeathersDuplicateOffset).Bytes(climateWeathers);
    weaponDrawn = (at(weaponDrawnOffset).U8() & 0x40) != 0;
    gameTime = at(gameTimeOffset).U32();
    usingLeftHandWeapon = at(usingLeftHandWeaponOffset).U8() == 1;

    const int32_t ship = at(shipOwnershipOffset).I32();
    playerOwnedShip = ship == kSmallShip ? ShipType::Small : ship == kLargeShip ? ShipType::Large : ShipType::None;

    const uint8_t cheats = at(cheatFlagsOffset).U8();
    allMapLocationsRevealedMode = (cheats & static_cast<uint8_t>(CheatFlags::AllMapLocationsRevealedMode)) != 0;
    godMode = (cheats & static_cast<uint8_t>(CheatFlags::GodMode)) != 0;

    lastSkillCheckTime = at(lastSkillCheckTimeOffset).U32();

    regionData.clear();
    // Seeking for each record keeps its start independent of how much ReadRegion consumed; the
    // last, r = 61, starts at 986 + 80 * 61 = 5866.
    for (int32_t r = 0; r < regionCount; ++r)
        regionData.push_back(ReadRegion(at(regionDataOffset + regionDataLength * r)));

    factions.clear();
    // Signed, so a file ending before the table gives a negative number and no factions. Division
    // drops a partial record: 6290 bytes leave 194 here, so two are read and 10 bytes ignored.
    const int64_t past = static_cast<int64_t>(bytes.size()) - factionDataOffset;
    const int64_t factionCount = past > 0 ? past / factionDataLength : 0;
    for (int64_t k = 0; k < factionCount; ++k)
        factions.push_back(ReadFaction(at(factionDataOffset + factionDataLength * k)));
}

} // namespace km
