/*
 * Checks the reader for a save's variables file and the merge of its faction records into the
 * game's faction list. A writer builds the file bytes from named values, and the tests read them
 * back through the accessors. The file has a part with fixed offsets that must be complete,
 * followed by as many whole faction records as fit. In the merge, the saved factions supply
 * reputations only, and everything else comes from the faction text.
 */
#include "classic_data/files/FileErrors.h"
#include "classic_data/saves/SaveVars.h"
#include "classic_data/world/FactionFile.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/TempDir.h"
#include "fixtures/saves/SaveVarsWriter.h"
#include "fixtures/world/FactionTextWriter.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using fixtures::SaveVarsWriter;

SaveVars Read(const std::vector<uint8_t>& bytes)
{
    SaveVars vars;
    vars.Read(bytes);
    return vars;
}

// The name and power differ from those in the faction text on purpose, so a merge that copied more
// than the reputation would show.
FactionFile::FactionData SavedFaction(int32_t id, int32_t rep)
{
    FactionFile::FactionData faction;
    faction.id = id;
    faction.rep = rep;
    faction.name = "Saved name";
    faction.power = 99;
    return faction;
}

TEST(SaveVarsTest, FixedOffsetFieldsAreRead)
{
    RegionDataRecord region;
    region.Values[0] = 1;
    region.Values[28] = 29;
    region.Flags[3] = true;
    region.Flags2[13] = true;
    region.LegalRep = -42;
    region.PrecipitationOverride = 3;
    region.SeverePunishmentFlags = 4;
    region.IDOfPersecutedTemple = 106;
    region.PriceAdjustment = 1100;
    // Global variables and regions are set at their first and last index, 0 and 63 and 0 and 61,
    // so a wrong start or record size would show at one end. Negative numbers check that signed
    // fields keep their sign.
    const SaveVars vars = Read(SaveVarsWriter()
                                   .BiographyMods(1, -2, 3, -4, 5)
                                   .EmperorSon(3)
                                   .TravelFlags(0x0015)
                                   .Mace(7, 8, 9, 10)
                                   .GlobalVar(0, 11)
                                   .GlobalVar(63, 12)
                                   .LastSpellCost(-13)
                                   .Crime(14)
                                   .Breath(15)
                                   .ClimateWeathers({1, 2, 3, 4, 5, 6})
                                   .GameTime(16)
                                   .LeftHand(1)
                                   .Cheats(8 | 64)
                                   .LastSkillCheck(17)
                                   .Region(0, region)
                                   .Region(61, region)
                                   .Build());
    EXPECT_EQ(vars.BiographyResistDiseaseMod(), 1);
    EXPECT_EQ(vars.BiographyResistMagicMod(), -2);
    EXPECT_EQ(vars.BiographyAvoidHitMod(), 3);
    EXPECT_EQ(vars.BiographyResistPoisonMod(), -4);
    EXPECT_EQ(vars.BiographyFatigueMod(), 5);
    // The file stores a number, and 3 selects this name. A number outside the list fails while
    // reading, as the test for bad files shows.
    EXPECT_EQ(vars.EmperorSonName(), "Cassivan");
    // 0x0015 has the bits 1, 4 and 16 set, and the three travel choices all read as true.
    EXPECT_TRUE(vars.CautiousTravel());
    EXPECT_TRUE(vars.FootOrHorseTravel());
    EXPECT_TRUE(vars.InnsTravel());
    EXPECT_EQ(vars.MaceOfGrathunVokSpellPointBonus(), 7);
    EXPECT_EQ(vars.MaceOfGrathunVokStrengthBonus(), 8);
    EXPECT_EQ(vars.MaceOfGrathunVokSpellPointBonusTimeLimit(), 9u);
    EXPECT_EQ(vars.MaceOfGrathunVokStrengthBonusTimeLimit(), 10u);
    EXPECT_EQ(vars.GlobalVars()[0], 11);
    EXPECT_EQ(vars.GlobalVars()[63], 12);
    EXPECT_EQ(vars.LastSpellCost(), -13);
    EXPECT_EQ(vars.CrimeCommitted(), 14);
    EXPECT_EQ(vars.BreathRemaining(), 15);
    EXPECT_EQ(vars.ClimateWeathers(), (std::array<uint8_t, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(vars.GameTime(), 16u);
    EXPECT_TRUE(vars.UsingLeftHandWeapon());
    // Two separate bits, 8 and 64, of the one cheat value turn on these two modes.
    EXPECT_TRUE(vars.AllMapLocationsRevealedMode());
    EXPECT_TRUE(vars.GodMode());
    EXPECT_EQ(vars.LastSkillCheckTime(), 17u);
    const auto regions = vars.RegionData();
    ASSERT_EQ(regions.size(), 62u);
    EXPECT_EQ(regions[0], region);
    EXPECT_EQ(regions[61], region);
    // Region 30 was never set, so it has to read as a default record. The list has all 62 entries
    // whether they were set or not.
    EXPECT_EQ(regions[30], RegionDataRecord{});
}

TEST(SaveVarsTest, FlagBytesAndShipValues)
{
    struct Case
    {
        const char* what;
        SaveVarsWriter writer;
        bool isDay, weaponDrawn, inWater, cautious;
        ShipType ship;
    };
    std::vector<Case> cases;
    cases.push_back({"zeros", SaveVarsWriter(), false, false, false, false, ShipType::None});
    // Weapon 0x41 counts as drawn and 0x01 in the next case does not, so the 0x40 bit decides and
    // the low bit has no say.
    cases.push_back({"day 1, weapon 0x41, small ship", SaveVarsWriter().IsDay(1).Weapon(0x41).Ship(25600000), true,
                     true, false, false, ShipType::Small});
    // A day value of 2 reads as false: the byte must be exactly 1, and being non-zero is not
    // enough.
    cases.push_back({"day 2, weapon 0x01, large ship", SaveVarsWriter().IsDay(2).Weapon(0x01).Ship(51200000), false,
                     false, false, false, ShipType::Large});
    // Ship values are matched exactly. One more than the small ship's 25600000 gives no ship, not
    // the nearest one.
    cases.push_back({"water 1, other ship value", SaveVarsWriter().InDungeonWater(1).Ship(25600001).TravelFlags(2),
                     false, false, true, false, ShipType::None});
    for (auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const SaveVars vars = Read(c.writer.Build());
        EXPECT_EQ(vars.IsDay(), c.isDay);
        EXPECT_EQ(vars.WeaponDrawn(), c.weaponDrawn);
        EXPECT_EQ(vars.InDungeonWater(), c.inWater);
        EXPECT_EQ(vars.CautiousTravel(), c.cautious);
        EXPECT_EQ(vars.PlayerOwnedShip(), c.ship);
    }
}

TEST(SaveVarsTest, FactionRecordsFillWhatFollowsTheFixedPart)
{
    // Negative values stand in several fields, and the name seed uses the top bit, to catch a
    // field read with the wrong sign.
    FactionFile::FactionData faction;
    faction.type = 2;
    faction.region = -1;
    faction.ruler = 3;
    faction.name = "The Mages Guild";
    faction.rep = -12;
    faction.power = 40;
    faction.id = 40;
    faction.vam = 1;
    faction.flags = 16;
    faction.rulerNameSeed = 0xDEADBEEF;
    faction.rulerPowerBonus = -5;
    faction.flat1 = 1000;
    faction.flat2 = 2000;
    faction.face = 4;
    faction.race = -1;
    faction.sgroup = 2;
    faction.ggroup = 10;
    faction.ally1 = 41;
    faction.enemy3 = 42;
    faction.ptrToParentFaction = 7;

    struct Case
    {
        size_t records;
        size_t tail;
        size_t expected;
    };
    // The number of records is not given to the reader; it follows from the bytes left. Tails of
    // 91 and 50 bytes are too short for a record and are dropped without an error.
    for (const Case c : {Case{0, 0, 0}, Case{0, 91, 0}, Case{1, 0, 1}, Case{3, 50, 3}})
    {
        SCOPED_TRACE(testing::Message() << c.records << " records + " << c.tail);
        SaveVarsWriter writer;
        for (size_t k = 0; k < c.records; ++k)
            writer.Faction(faction);
        const SaveVars vars = Read(writer.Tail(c.tail).Build());
        const auto factions = vars.Factions();
        ASSERT_EQ(factions.size(), c.expected);
        for (const auto& read : factions)
        {
            EXPECT_EQ(read.type, 2);
            EXPECT_EQ(read.region, -1);
            EXPECT_EQ(read.ruler, 3);
            EXPECT_EQ(read.name, "The Mages Guild");
            EXPECT_EQ(read.rep, -12);
            EXPECT_EQ(read.id, 40);
            EXPECT_EQ(read.flags, 16);
            EXPECT_EQ(read.rulerNameSeed, 0xDEADBEEFu);
            EXPECT_EQ(read.rulerPowerBonus, -5);
            EXPECT_EQ(read.flat2, 2000);
            EXPECT_EQ(read.face, 4);
            EXPECT_EQ(read.race, -1);
            EXPECT_EQ(read.ggroup, 10);
            EXPECT_EQ(read.ally1, 41);
            EXPECT_EQ(read.enemy3, 42);
            EXPECT_EQ(read.ptrToParentFaction, 7);
            // The stored pointer value 7 is kept as it is but not taken for a parent id. The
            // reader builds no family links, so parent stays 0 and there is no list of children.
            EXPECT_EQ(read.parent, 0);
            EXPECT_FALSE(read.children.has_value());
        }
    }
}

TEST(SaveVarsTest, BadFilesFail)
{
    // Cut before the last fixed offset (the weathers at 6050..6055).
    const auto full = SaveVarsWriter().Build();
    // The first 6055 bytes end at index 6054, one short of the last weather byte.
    EXPECT_THROW(Read(std::vector<uint8_t>(full.begin(), full.begin() + 6055)), EndOfStreamError);
    EXPECT_THROW(Read({}), EndOfStreamError);
    // The bad number is reported by Read itself, not later when the name is asked for.
    EXPECT_THROW(Read(SaveVarsWriter().EmperorSon(6).Build()), IndexOutOfRangeError);
    // 6056 bytes are just enough: index 6055 is there, and no faction records need to follow.
    EXPECT_NO_THROW(Read(std::vector<uint8_t>(full.begin(), full.begin() + 6056)));

    SaveVars missing;
    fixtures::TempDir dir;
    EXPECT_FALSE(missing.Open((dir / "SAVEVARS.DAT").string(), true));
    fixtures::WriteFile(dir / "SAVEVARS.DAT", SaveVarsWriter().GameTime(99).Build());
    SaveVars onDisk;
    // Reads the value through a real file, where the other tests pass bytes straight to Read.
    ASSERT_TRUE(onDisk.Open((dir / "SAVEVARS.DAT").string(), true));
    EXPECT_EQ(onDisk.GameTime(), 99u);
}

TEST(SaveVarsTest, MergeTakesTheSavedReputationsIntoACopy)
{
    // Faction 41 is written one level deeper than 40, which makes it a child of 40. The merge has
    // to keep that link.
    FactionFile file;
    file.Parse(fixtures::FactionTextWriter()
                   .Faction(40, 0, {{"name", "Mages"}, {"rep", "5"}, {"power", "30"}})
                   .Faction(41, 1, {{"name", "Apprentices"}, {"rep", "1"}})
                   .Faction(42, 0, {{"name", "Fighters"}, {"rep", "2"}})
                   .Text());
    // The saved order differs from the text, so records must be matched by id. Faction 999 is
    // unknown to the text, and 42 is absent from the save.
    const SaveVars vars = Read(SaveVarsWriter()
                                   .Faction(SavedFaction(41, -30))
                                   .Faction(SavedFaction(40, 77))
                                   .Faction(SavedFaction(999, 1))
                                   .Build());

    const auto merged = file.Merge(vars);
    // Three entries, so the unknown 999 was not added, and 42 below keeps its reputation of 2 from
    // the text.
    ASSERT_EQ(merged.size(), 3u);
    EXPECT_EQ(merged.at(40).rep, 77);
    EXPECT_EQ(merged.at(41).rep, -30);
    EXPECT_EQ(merged.at(42).rep, 2);
    // Only the reputation comes from the save.
    EXPECT_EQ(merged.at(40).name, "Mages");
    EXPECT_EQ(merged.at(40).power, 30);
    EXPECT_EQ(merged.at(41).parent, 40);
    ASSERT_TRUE(merged.at(40).children.has_value());
    EXPECT_EQ(*merged.at(40).children, (std::vector<int32_t>{41}));
    EXPECT_FALSE(merged.at(42).children.has_value());
    // The reader's own records are untouched.
    EXPECT_EQ(file.FactionDict().at(40).rep, 5);
    // The list of children is compared as well, since a copy that shared or altered it could
    // change the reader's own data.
    EXPECT_EQ(*file.FactionDict().at(40).children, (std::vector<int32_t>{41}));

    // A record kept under another id than its own.
    file.FactionDict()[43] = file.FactionDict().at(42);
    // The saved id 43 finds the entry under key 43, but the record there says it is 42. The merge
    // checks for this and throws rather than give the reputation to another faction.
    const SaveVars mismatch = Read(SaveVarsWriter().Faction(SavedFaction(43, 1)).Build());
    try
    {
        file.Merge(mismatch);
        ADD_FAILURE() << "no error";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "ID mismatch while merging faction data. SrcFaction=#43, DstFaction=#42");
    }
}

} // namespace
} // namespace km
