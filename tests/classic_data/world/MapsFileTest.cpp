/*
 * Tests the reader of MAPS.BSA against small archives built in memory and written to a temporary
 * directory. Town and Dungeon describe locations, the fixture turns them into region records,
 * loads the archive together with optional climate and politic maps, and the tests query regions
 * and locations by index or name. Damaged input is expected to give empty results and a console
 * message rather than an exception. Hooks in WorldMapServices are shared static state that mods,
 * quests and settings use to change results, so the fixture resets them after each test.
 */
#include "utility/KMRandom.h"
#include "classic_data/world/MapsFile.h"
#include "classic_data/world/WorldMapServices.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/TempDir.h"
#include "fixtures/world/MapsWriter.h"
#include "fixtures/world/PakWriter.h"

#include <fmt/format.h>
#include <gtest/gtest.h>


namespace km {
namespace {

using fixtures::MapsDungeonBlock;
using fixtures::MapsLocation;
using fixtures::MapsRegion;
using fixtures::MapsRegionRecords;
using fixtures::MapsWriter;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// Bitfield of a dungeon block: number, start flag, letter index.
uint16_t Bits(uint16_t number, bool start, uint16_t letter)
{
    // The number has to fit the low ten bits, since bit 10 is the start flag and the letter begins
    // at bit 11. Number 12 with the flag and letter 3 gives 0x1800 + 0x400 + 0x0C = 0x1C0C.
    return static_cast<uint16_t>(number | (start ? 0x400 : 0) | (letter << 11));
}

// Builds a town without a dungeon, two blocks wide and one high. Tests copy it and change single
// fields, and several of them rely on its ids, its map pixel and its block names.
MapsLocation Town()
{
    MapsLocation town;
    town.name = "Ashford";
    town.mapId = 1001;
    // A map pixel spans 128 units, and latitude counts in the opposite direction to pixel rows:
    // 128 * 479 = 61312 leads back to 499 - 479 = row 20.
    town.longitude = 128 * 10;
    town.latitude = 128 * (499 - 20); // map pixel (10, 20)
    town.locationType = 0;
    town.locationId = 700;
    town.width = 2;
    town.height = 1;
    town.letter1 = 66;
    // The three arrays are parallel, one entry per grid cell. Cell 0 (0, 5, 0x20) resolves to
    // TVRNAL05.RMB and cell 1 (13, 7, 0x12) to TEMPBAC7.RMB.
    town.blockIndex = {0, 13};
    town.blockNumber = {5, 7};
    town.blockCharacter = {0x20, 0x12};
    town.buildings = {{11, 36, 0, 700, 14, 10}};
    town.doorCount = 2;
    return town;
}

// Builds a location with a dungeon whose blocks lie in a row along X, with numbers counting up
// from 100. Even positions are inner blocks and odd ones border blocks, so nine blocks give five
// inner and four border ones. Only the first block carries the start flag.
MapsLocation Dungeon(const std::string& name, int32_t mapId, uint16_t locationId, int blockCount)
{
    MapsLocation dungeon;
    dungeon.name = name;
    dungeon.mapId = mapId;
    dungeon.longitude = 128 * 30;
    dungeon.latitude = 128 * (499 - 40);
    dungeon.locationType = 4;
    dungeon.dungeonType = 6;
    dungeon.locationId = locationId;
    // The dungeon record gets an id one above the exterior's, so a test can tell which of the two
    // was read.
    dungeon.dungeonLocationId = static_cast<uint16_t>(locationId + 1);
    dungeon.blockIndex = {17};
    dungeon.blockNumber = {1};
    dungeon.hasDungeon = true;
    for (int i = 0; i < blockCount; ++i)
    {
        // Inner blocks (letter N) along a line, border blocks (letter B) around.
        const bool border = i % 2 == 1;
        dungeon.dungeonBlocks.push_back({static_cast<int8_t>(i), 0, Bits(static_cast<uint16_t>(100 + i), i == 0, border ? 4 : 0)});
    }
    return dungeon;
}

// Shared fixture that owns the temporary directory and the reader under test. The reader is
// declared after the directory and is therefore destroyed before it.
class MapsFileTest : public testing::Test
{
protected:
    // The hooks are static and some capture local variables of a test by reference, so they must
    // be gone before the next test runs.
    void TearDown() override { WorldMapServices::Reset(); }

    // Writes MAPS.BSA with the given region records (62 regions, the rest
    // empty) and optional climate and politic maps, then loads it.
    MapsFile& LoadWorld(std::vector<MapsRegionRecords> records, const fixtures::PakWriter* climate = nullptr,
                        const fixtures::PakWriter* politic = nullptr)
    {
        // Padding with empty regions gives the archive its full 62 regions, so tests list only the
        // leading ones they care about.
        while (records.size() < 62)
            records.push_back(MapsWriter::Region(MapsRegion{}));
        fixtures::WriteFile(dir / "MAPS.BSA", MapsWriter::Archive(records));
        // The maps have to be on disk before Load runs, because Load picks them up from the
        // archive's own directory.
        if (climate)
            fixtures::WriteFile(dir / "CLIMATE.PAK", climate->Build());
        if (politic)
            fixtures::WriteFile(dir / "POLITIC.PAK", politic->Build());
        EXPECT_TRUE(maps.Load((dir / "MAPS.BSA").string(), FileUsage::UseMemory, true));
        return maps;
    }

    // Shortcut for tests that need no damaged records and no climate or politic map. Tests that
    // alter raw bytes build the records themselves and call LoadWorld.
    MapsFile& LoadRegions(const std::vector<MapsRegion>& regions)
    {
        std::vector<MapsRegionRecords> records;
        for (const auto& region : regions)
            records.push_back(MapsWriter::Region(region));
        return LoadWorld(std::move(records));
    }

    fixtures::TempDir dir{"km-maps"};
    MapsFile maps;
};

// The name rule is static and needs only the location's first-letter value, so no archive is
// loaded here.
TEST_F(MapsFileTest, TownBlockNameRule)
{
    KMLocation location;
    location.Exterior.ExteriorData.Letter1ForRMBName = 66;
    struct Case
    {
        uint8_t index, number, character;
        const char* expected;
    };
    // In ordinary blocks bits 5-6 select A, L, M or S: 0x60 >> 5 = 3 gives the S of RESIAS123. In
    // temples bit 4 decides between A and B, and the low nibble counts from A, so 0x12 yields the
    // B and the C (nibble 2) of TEMPBAC7.
    const Case cases[] = {
        {0, 5, 0x20, "TVRNAL05.RMB"},   // letter 2 from bits 5-6
        {2, 123, 0x60, "RESIAS123.RMB"}, // three digits stay three
        {13, 7, 0x12, "TEMPBAC7.RMB"},  // temple: letter from the low nibble, number unpadded
        {13, 12, 0x00, "TEMPAAA12.RMB"},
        {14, 3, 0x9F, "TEMPBAP3.RMB"},  // bit 7 unused
        {44, 0, 0x40, "WITCAM00.RMB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MapsFile::ResolveRmbBlockName(location, c.index, c.number, c.character), c.expected) << c.expected;
    // Index 44 in the table above still has a prefix, 45 is the first one without.
    EXPECT_THROW(MapsFile::ResolveRmbBlockName(location, 45, 0, 0), std::runtime_error);
}

TEST_F(MapsFileTest, TownLocationResolvesItsGridAndBuildings)
{
    LoadRegions({MapsRegion{{Town()}}});
    const KMLocation town = maps.GetLocation(0, 0);
    ASSERT_TRUE(town.Loaded);
    EXPECT_EQ(town.Name, "Ashford");
    EXPECT_EQ(town.RegionName, "Vire'z Iroraz");
    EXPECT_EQ(town.MapTableData.MapId, 1001);
    EXPECT_EQ(town.Exterior.RecordElement.DoorCount, 2u);
    EXPECT_EQ(town.Exterior.RecordElement.Header.LocationId, 700);
    EXPECT_EQ(town.Exterior.RecordElement.Header.LocationName, "Ashford");
    ASSERT_EQ(town.Exterior.Buildings.size(), 1u);
    EXPECT_EQ(town.Exterior.Buildings[0].FactionId, 36);
    EXPECT_EQ(town.Exterior.Buildings[0].BuildingType, KMLocation::BuildingTypes::Temple);
    EXPECT_EQ(town.Exterior.Buildings[0].Quality, 10);
    const auto& data = town.Exterior.ExteriorData;
    EXPECT_EQ(data.MapId, 1001);
    EXPECT_EQ(data.Letter1ForRMBName, 66);
    EXPECT_EQ(data.BlockNames, (std::vector<std::string>{"TVRNAL05.RMB", "TEMPBAC7.RMB"}));
    // The same cell can be asked for by grid position, here column 1 of row 0. Column 2 lies
    // beyond the width of 2 and must throw instead of yielding some other cell's name.
    EXPECT_EQ(MapsFile::GetRmbBlockName(town, 1, 0), "TEMPBAC7.RMB");
    EXPECT_EQ(MapsFile::ResolveRmbBlockName(town, 0, 0), "TVRNAL05.RMB");
    EXPECT_THROW(MapsFile::GetRmbBlockName(town, 2, 0), std::out_of_range);
    EXPECT_FALSE(town.HasDungeon);
    EXPECT_TRUE(town.Dungeon.Blocks.empty());
    EXPECT_FALSE(town.HasCustomLocationPosition());
}

// Replaces the generated map table with hand-packed rows to pin down the bit layout. The three
// towns are there so that the region's other records also describe three locations, matching the
// three rows.
TEST_F(MapsFileTest, MapTablePackedFields)
{
    MapsRegionRecords records = MapsWriter::Region(MapsRegion{{Town(), Town(), Town()}});
    fixtures::BinaryWriter table;
    // A row takes 17 bytes: map id, two packed words, a dungeon type byte and the key. The first
    // packed word holds the longitude in bits 8-24, the location type in bits 25-29 and the
    // discovered flag in bit 30, so this row means longitude 10, type 5, discovered.
    table.I32(1).U32((10u << 8) + (5u << 25) + (1u << 30)).U32(0).U8(6).U32(77);
    // With every bit set each field shows its full width: 17 bits of longitude give 131071 and
    // five bits of type give 31, a value that must pass through unchanged.
    table.I32(2).U32(0xFFFFFFFFu).U32(0).U8(0).U32(0);
    // The latitude sits in the middle of its word. The set bits in the lowest and highest byte
    // must not leak into it, so 13398 has to come back exactly.
    table.I32(3).U32(0).U32((13398u << 8) | 0xFF0000FFu).U8(255).U32(0);
    records.table = table.Take();
    LoadWorld({records});
    const KMRegion region = maps.GetRegion(0);
    ASSERT_EQ(region.MapTable.size(), 3u);
    EXPECT_EQ(region.MapTable[0].Longitude, 10);
    EXPECT_EQ(region.MapTable[0].LocationType, KMRegion::LocationTypes::ReligionTemple);
    EXPECT_TRUE(region.MapTable[0].Discovered);
    EXPECT_EQ(region.MapTable[0].DungeonType, KMRegion::DungeonTypes::NaturalCave);
    EXPECT_EQ(region.MapTable[0].Key, 77u);
    EXPECT_EQ(region.MapTable[1].Longitude, 131071);
    EXPECT_EQ(static_cast<int32_t>(region.MapTable[1].LocationType), 31);
    EXPECT_TRUE(region.MapTable[1].Discovered);
    EXPECT_EQ(region.MapTable[2].Latitude, 13398);
    EXPECT_EQ(region.MapTable[2].DungeonType, KMRegion::DungeonTypes::NoDungeon);
    // The lookup maps a map id to the row's position in the table, which is 2 for the third row.
    EXPECT_EQ(region.MapIdLookup.at(3), 2);
    EXPECT_EQ(region.MapTable[0].LocationId, 0); // never read from the file
}

TEST_F(MapsFileTest, DungeonBlockFields)
{
    MapsLocation dungeon = Dungeon("Gloomhollow", 2002, 800, 0);
    // 0x1C0C splits into number 12, the start flag and letter index 3. 0x2005 is number 5 with
    // letter index 4 and no flag. The last entry uses 1023, the largest number that fits, and a
    // negative X to check the signed coordinates.
    dungeon.dungeonBlocks = {{0, 0, 0x1C0C}, {1, -1, 0x2005}, {-1, 0, Bits(1023, false, 5)}};
    MapsLocation broken = Dungeon("Brokenhollow", 2003, 801, 0);
    broken.dungeonBlocks = {{0, 0, 0x5C0C}}; // letter index 11 has no letter
    LoadRegions({MapsRegion{{dungeon, broken}}});

    const KMLocation location = maps.GetLocation(0, 0);
    ASSERT_TRUE(location.Loaded);
    ASSERT_TRUE(location.HasDungeon);
    EXPECT_EQ(location.Dungeon.Header.BlockCount, 3);
    EXPECT_EQ(location.Dungeon.RecordElement.Header.LocationId, 801); // the dungeon record's own id
    const auto& blocks = location.Dungeon.Blocks;
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].BlockNumber, 12);
    EXPECT_TRUE(blocks[0].IsStartingBlock);
    EXPECT_EQ(blocks[0].BlockIndex, 3);
    EXPECT_EQ(blocks[0].BlockName, "S0000012.RDB");
    EXPECT_EQ(blocks[1].BlockName, "B0000005.RDB");
    EXPECT_FALSE(blocks[1].IsStartingBlock);
    EXPECT_EQ(blocks[1].X, 1);
    EXPECT_EQ(blocks[1].Z, -1);
    EXPECT_EQ(blocks[2].BlockName, "M0001023.RDB");
    EXPECT_EQ(blocks[2].WaterLevel, 0);
    EXPECT_FALSE(blocks[2].CastleBlock);

    // An unresolvable block letter makes the whole location fail, not just the block: the result
    // is an empty location, and the reason goes to the console.
    CaptureStdout();
    const KMLocation failed = maps.GetLocation(0, 1);
    const std::string output = GetCapturedStdout();
    EXPECT_FALSE(failed.Loaded);
    EXPECT_TRUE(failed.Name.empty());
    EXPECT_NE(output.find("letter index 11"), std::string::npos) << output;
    // The region stays loaded: its first location still reads.
    EXPECT_TRUE(maps.GetLocation(0, 0).Loaded);
}

TEST_F(MapsFileTest, DungeonLinkedByExteriorLocationIdOnly)
{
    MapsLocation lonely = Town();
    lonely.name = "Lonely";
    lonely.locationId = 900;
    // The region has one dungeon record, belonging to exterior id 800. The town's id 900 matches
    // none, so it must read as a normal town and not pick up the other location's dungeon.
    MapsRegionRecords records = MapsWriter::Region(MapsRegion{{Dungeon("Cave", 5, 800, 3), lonely}});
    LoadWorld({records});
    EXPECT_TRUE(maps.GetLocation(0, 0).HasDungeon);
    const KMLocation town = maps.GetLocation(0, 1);
    ASSERT_TRUE(town.Loaded);
    EXPECT_FALSE(town.HasDungeon);
    EXPECT_TRUE(town.Dungeon.Blocks.empty());
}

TEST_F(MapsFileTest, KnownMisplacedBlockIsMoved)
{
    // The correction depends on the dungeon record's own id and applies to the block at index 13,
    // so at least 14 blocks are needed. They are all written with Z 0, which makes the moved one
    // stand out while its neighbour at index 12 stays put.
    MapsLocation dungeon = Dungeon("Deepkeep", 7, 123, 15);
    dungeon.dungeonLocationId = 50015;
    LoadRegions({MapsRegion{{dungeon}}});
    const KMLocation location = maps.GetLocation(0, 0);
    ASSERT_EQ(location.Dungeon.Blocks.size(), 15u);
    EXPECT_EQ(location.Dungeon.Blocks[13].Z, -2);
    EXPECT_EQ(location.Dungeon.Blocks[12].Z, 0);
}

// Each location of this region is broken in a different way, and each must fail by itself with a
// message. Parsing of the region as a whole still has to succeed, since the damage sits in the
// exterior data.
TEST_F(MapsFileTest, DamagedLocationsReadAsEmpty)
{
    MapsLocation badPrefix = Town();
    // 45 is one past the last block index that has a name prefix.
    badPrefix.blockIndex = {45, 0};
    MapsLocation hugeGrid = Town();
    hugeGrid.width = 9;
    hugeGrid.height = 8; // 72 cells, more than the 64 of the block arrays
    MapsRegionRecords records = MapsWriter::Region(MapsRegion{{badPrefix, hugeGrid, Town(), Town()}});
    // Location 2: an offset that points past the end of the record.
    fixtures::BinaryWriter exteriors;
    exteriors.Bytes(records.exteriors);
    std::vector<uint8_t> bytes = exteriors.Take();
    // The record opens with one four-byte little-endian offset per location, so bytes 8-11 belong
    // to location 2. They become 0x7FFFFFFF.
    bytes[8] = 0xFF, bytes[9] = 0xFF, bytes[10] = 0xFF, bytes[11] = 0x7F;
    // Location 3: a door count far larger than the record.
    const uint32_t offset3 = bytes[12] | (bytes[13] << 8) | (bytes[14] << 16) | (bytes[15] << 24);
    // Offsets count from the end of the offset table, which is 4 * 4 = 16 bytes long for four
    // locations. The door count is the first field found there.
    const size_t door = 16 + offset3;
    bytes[door] = 0xFF, bytes[door + 1] = 0xFF, bytes[door + 2] = 0xFF, bytes[door + 3] = 0xFF;
    records.exteriors = bytes;
    LoadWorld({records});

    // Indices 4 and -1 lie outside the region and must be reported like the damaged ones. Output
    // is captured per location, so one message cannot stand in for another.
    for (int32_t location : {0, 1, 2, 3, 4, -1})
    {
        CaptureStdout();
        const KMLocation read = maps.GetLocation(0, location);
        const std::string output = GetCapturedStdout();
        EXPECT_FALSE(read.Loaded) << location;
        EXPECT_FALSE(output.empty()) << location;
    }
}

TEST_F(MapsFileTest, RegionBoundsAndMissingRecords)
{
    MapsRegionRecords noDungeons = MapsWriter::Region(MapsRegion{{Town()}});
    // An empty dungeon record makes region 1 unreadable, even though its only location is a town
    // without a dungeon.
    noDungeons.dungeons.clear();
    MapsRegionRecords shortNames = MapsWriter::Region(MapsRegion{{Town()}});
    // The record starts with its name count, of which this is the lowest byte.
    shortNames.names[0] = 9; // nine names in a record that holds one
    LoadWorld({MapsWriter::Region(MapsRegion{{Town()}}), noDungeons, shortNames});

    EXPECT_EQ(maps.RegionCount(), 62);
    EXPECT_EQ(maps.GetRegion(0).LocationCount, 1u);
    // Two indices outside the archive and one region with a missing record give the same result: a
    // default region and locations that are not loaded.
    for (int32_t region : {62, -1, 1})
    {
        const KMRegion empty = maps.GetRegion(region);
        EXPECT_TRUE(empty.Name.empty()) << region;
        EXPECT_EQ(empty.LocationCount, 0u) << region;
        EXPECT_FALSE(maps.GetLocation(region, 0).Loaded) << region;
    }
    CaptureStdout();
    EXPECT_FALSE(maps.LoadRegion(2));
    EXPECT_FALSE(GetCapturedStdout().empty());
    // Regions without locations still load.
    EXPECT_TRUE(maps.LoadRegion(61));
    EXPECT_EQ(maps.GetRegion("Cyrilades").LocationCount, 0u);
    // Region names are matched with their exact case, and a name that is not found returns an
    // empty region.
    EXPECT_EQ(maps.GetRegion("cyrilades").Name, "");
}

TEST_F(MapsFileTest, LookupsByNameKeepTheFirst)
{
    MapsLocation first = Town();
    MapsLocation second = Town();
    second.mapId = 1002; // same name, another place
    second.longitude = 128 * 11;
    // The towns go into region 1, behind an empty one, so that the region index checked below
    // differs from plain zero.
    LoadRegions({MapsRegion{}, MapsRegion{{first, second}}});
    const KMLocation found = maps.GetLocation("Drakespine Mountains", "Ashford");
    ASSERT_TRUE(found.Loaded);
    EXPECT_EQ(found.MapTableData.MapId, 1001);
    EXPECT_EQ(found.RegionIndex, 1);
    EXPECT_EQ(found.LocationIndex, 0);
    EXPECT_FALSE(maps.GetLocation("Drakespine Mountains", "ashford").Loaded);
    EXPECT_FALSE(maps.GetLocation("Nowhere", "Ashford").Loaded);
    // The name lookup itself keeps the first index. The second town stays reachable by index only.
    EXPECT_EQ(maps.GetRegion(1).MapNameLookup.at("Ashford"), 0);
}

TEST_F(MapsFileTest, ClimateAndPoliticComeFromTheLocationsOwnColumn)
{
    fixtures::PakWriter climate, politic;
    // Town at map pixel (10, 20): its own column holds Desert, the next one Swamp.
    climate.FillRect(10, 20, 10, 20, 224).FillRect(11, 20, 11, 20, 228);
    politic.FillRect(10, 20, 10, 20, 17).FillRect(11, 20, 11, 20, 99);
    std::vector<MapsRegionRecords> records{MapsWriter::Region(MapsRegion{{Town()}})};
    LoadWorld(records, &climate, &politic);
    const KMLocation town = maps.GetLocation(0, 0);
    EXPECT_EQ(town.Politic, 17);
    EXPECT_EQ(town.Climate.WorldClimate, 224);
    EXPECT_EQ(town.Climate.ClimateType, KMLocation::ClimateBaseType::Desert);
    EXPECT_EQ(town.Climate.People, FactionFile::FactionRaces::Qasirin);
    // The per-pixel queries read one column to the right.
    EXPECT_EQ(maps.GetClimateIndex(10, 20), 228);
    EXPECT_EQ(maps.GetPoliticIndex(10, 20), 99);
    EXPECT_EQ(maps.GetClimateIndex(9, 20), 224);
}

// Climate value 0 falls back to the default settings, so a location is usable without any map
// files beside the archive.
TEST_F(MapsFileTest, MissingMapsReadAsDefaultClimate)
{
    LoadRegions({MapsRegion{{Town()}}});
    const KMLocation town = maps.GetLocation(0, 0);
    EXPECT_EQ(town.Politic, 0);
    EXPECT_EQ(town.Climate.WorldClimate, 0);
    EXPECT_EQ(town.Climate.GroundArchive, 302);
    EXPECT_EQ(town.Climate.NatureSet, KMLocation::ClimateTextureSet::Nature_TemperateWoodland);
}

TEST_F(MapsFileTest, DamagedMapsBesideTheArchiveDoNotStopIt)
{
    fixtures::PakWriter climate;
    climate.FillRect(0, 0, 1000, 499, 224);
    std::vector<uint8_t> truncated = climate.Build();
    truncated.resize(truncated.size() / 2);
    // Written before LoadRegions, whose Load call reads it. The fixture checks that Load still
    // returns true, so a broken climate map costs only the climate data.
    fixtures::WriteFile(dir / "CLIMATE.PAK", truncated);
    CaptureStdout();
    LoadRegions({MapsRegion{{Town()}}});
    EXPECT_NE(GetCapturedStdout().find("CLIMATE.PAK"), std::string::npos);
    EXPECT_TRUE(maps.Ready());
    EXPECT_EQ(maps.GetClimateIndex(10, 20), 0);
    EXPECT_EQ(maps.GetLocation(0, 0).Climate.GroundArchive, 302);
}

TEST_F(MapsFileTest, LoadRejectsOtherNamesAndMissingArchives)
{
    // The content is a valid archive, so only the file name can cause the refusal.
    fixtures::WriteFile(dir / "WORLD.BSA", MapsWriter::Archive(std::vector<MapsRegion>{MapsRegion{}}));
    EXPECT_FALSE(maps.Load((dir / "WORLD.BSA").string(), FileUsage::UseMemory, true));
    EXPECT_FALSE(maps.Load((dir / "MAPS.BSA").string(), FileUsage::UseMemory, true));
    EXPECT_FALSE(maps.Ready());
    EXPECT_EQ(maps.RegionCount(), 0);
    EXPECT_EQ(maps.GetRegionName(0), "");
    // Written only now, after the missing-file check, because on a file system that ignores case
    // it would also answer to MAPS.BSA. The lower-case name is accepted, and the archive may hold
    // fewer than 62 regions.
    fixtures::WriteFile(dir / "maps.bsa", MapsWriter::Archive(std::vector<MapsRegion>{MapsRegion{}}));
    EXPECT_TRUE(maps.Load((dir / "maps.bsa").string(), FileUsage::UseDisk, true));
    EXPECT_TRUE(maps.Ready());
    EXPECT_EQ(maps.RegionCount(), 1);
}

// Proves caching indirectly: after a region is parsed, its bytes are spoiled in memory, so a
// correct answer can only come from the kept parse, and a count of 0 shows that the archive was
// read again.
TEST_F(MapsFileTest, LoadedRegionIsParsedOnceWhileModAdditionsApplyAtEveryRequest)
{
    MapsRegion region;
    for (int i = 0; i < 20; ++i)
    {
        MapsLocation town = Town();
        town.name = "Town" + std::to_string(i);
        town.mapId = 100 + i;
        region.locations.push_back(town);
    }
    LoadRegions({region, region});
    // Counts hook calls and returns false, so the region itself stays as read. One GetRegion call
    // and twenty GetLocation calls make the 21 checked below.
    int additions = 0;
    WorldMapServices::GetKMRegionAdditionalLocationData = [&](int32_t, KMRegion&) {
        ++additions;
        return false;
    };
    // Spoils a region's location count in the in-memory archive, so that
    // reading that region again fails.
    const auto spoil = [this](int32_t r) {
        // This works because the fixture loads the archive into memory, which gives a buffer to
        // write to. A region owns four consecutive records, and the one at r * 4 + 3 begins with
        // the location count, so for region 1 it is record 7.
        auto& bytes = *maps.BsaFile().ManagedFile().Buffer();
        std::fill_n(bytes.begin() + maps.BsaFile().GetRecordPosition(r * 4 + 3), 4, uint8_t{0xFF});
    };

    ASSERT_EQ(maps.GetRegion(0).LocationCount, 20u);
    spoil(0);
    for (int32_t l = 0; l < 20; ++l)
        ASSERT_EQ(maps.GetLocation(0, l).MapTableData.MapId, 100 + l) << "the kept parse serves";
    EXPECT_EQ(additions, 21) << "one application per request";

    // With auto-discard, going to another region drops this one: it is read again.
    EXPECT_EQ(maps.GetRegion(1).LocationCount, 20u);
    EXPECT_EQ(maps.GetRegion(0).LocationCount, 0u);
    // Without it, both stay loaded.
    maps.SetAutoDiscard(false);
    ASSERT_EQ(maps.GetRegion(1).LocationCount, 20u);
    // Region 1 is already parsed at this point, so spoiling its bytes shows only after
    // DiscardAllRegions forces a new read.
    spoil(1);
    EXPECT_EQ(maps.GetRegion(1).LocationCount, 20u);
    maps.DiscardAllRegions();
    EXPECT_EQ(maps.GetRegion(1).LocationCount, 0u);
}

TEST_F(MapsFileTest, ModsAddAndReplaceLocations)
{
    LoadRegions({MapsRegion{{Town()}}});
    // The region is read before the mod registers its addition.
    ASSERT_EQ(maps.GetRegion(0).LocationCount, 1u);
    WorldMapServices::GetKMRegionAdditionalLocationData = [](int32_t regionIndex, KMRegion& region) {
        if (regionIndex != 0)
            return false;
        // An added location has to appear in the names, the table, both lookups and the count, all
        // agreeing on the same index. The archive's only town has index 0, so the new one gets 1.
        region.MapNames.push_back("Modded");
        KMRegion::RegionMapTable row;
        row.MapId = 4242;
        region.MapTable.push_back(row);
        region.MapIdLookup.emplace(4242, 1);
        region.MapNameLookup.emplace("Modded", 1);
        region.LocationCount = 2;
        return true;
    };
    // The archive has no data for location 1, so this hook must supply it. It leaves the location
    // index unset, and the check below shows that the reader fills it in.
    WorldMapServices::GetKMLocationReplacementData = [](int32_t regionIndex, int32_t locationIndex, KMLocation& out) {
        if (regionIndex != 0 || locationIndex != 1)
            return false;
        out = KMLocation{};
        out.Loaded = true;
        out.Name = "Modded";
        out.MapTableData.MapId = 4242;
        return true;
    };
    const KMRegion region = maps.GetRegion(0);
    EXPECT_EQ(region.LocationCount, 2u);
    const KMLocation modded = maps.GetLocation("Vire'z Iroraz", "Modded");
    ASSERT_TRUE(modded.Loaded);
    EXPECT_EQ(modded.MapTableData.MapId, 4242);
    EXPECT_EQ(modded.LocationIndex, 1);
    EXPECT_TRUE(maps.GetLocation(0, 0).Loaded); // the archive's own location is untouched

    // Additions are applied to the archive's region afresh each time, never twice.
    EXPECT_EQ(maps.GetRegion(0).MapNames.size(), 2u);
    // The replacement hook stays registered, yet the location can no longer be found, because the
    // name lookup depends on the region addition.
    WorldMapServices::GetKMRegionAdditionalLocationData = nullptr;
    EXPECT_EQ(maps.GetRegion(0).LocationCount, 1u);
    EXPECT_FALSE(maps.GetLocation("Vire'z Iroraz", "Modded").Loaded);
}

// The quick read returns the exterior's id, 812 for the cave and not the 813 of its dungeon
// record. A location or region outside the archive gives -1.
TEST_F(MapsFileTest, ReadLocationIdFast)
{
    LoadRegions({MapsRegion{{Town(), Dungeon("Cave", 5, 812, 2)}}});
    EXPECT_EQ(maps.ReadLocationIdFast(0, 0), 700);
    EXPECT_EQ(maps.ReadLocationIdFast(0, 1), 812);
    EXPECT_EQ(maps.ReadLocationIdFast(0, 2), -1);
    EXPECT_EQ(maps.ReadLocationIdFast(70, 0), -1);
}

TEST_F(MapsFileTest, CustomLocationPosition)
{
    // Shrinks the town to a single cell with index 40, which resolves to the CUST prefix. The
    // unchanged second town serves as the counterexample.
    MapsLocation custom = Town();
    custom.width = 1;
    custom.blockIndex = {40};
    custom.blockNumber = {3};
    custom.blockCharacter = {0};
    LoadRegions({MapsRegion{{custom, Town()}}});
    const KMLocation location = maps.GetLocation(0, 0);
    EXPECT_EQ(location.Exterior.ExteriorData.BlockNames[0], "CUSTAA03.RMB");
    EXPECT_TRUE(location.HasCustomLocationPosition());
    EXPECT_FALSE(maps.GetLocation(0, 1).HasCustomLocationPosition());
}

// Smaller dungeons.

class SmallerDungeonTest : public MapsFileTest
{
protected:
    void SetUp() override
    {
        LoadRegions({MapsRegion{{Dungeon("Gloomhollow", 31337, 800, 9), Dungeon("Fivefold", 31338, 801, 5),
                                  Dungeon("Innerhall", 31339, 802, 0)}}});
    }
    static void SettingOn() { WorldMapServices::SmallerDungeons = [] { return true; }; }
};

TEST_F(SmallerDungeonTest, FiveBlocksInACrossTheSameOnEveryRead)
{
    EXPECT_EQ(maps.GetLocation(0, 0).Dungeon.Blocks.size(), 9u); // setting off: the full dungeon
    SettingOn();
    const KMLocation first = maps.GetLocation(0, 0);
    const auto& blocks = first.Dungeon.Blocks;
    ASSERT_EQ(blocks.size(), 5u);
    EXPECT_EQ(first.Dungeon.Header.BlockCount, 9); // the header keeps the original count
    // The start block comes first, in the centre, followed by its four neighbours. The order
    // matters, because the blocks are drawn from the generator in this sequence.
    const std::pair<int, int> positions[] = {{0, 0}, {0, -1}, {-1, 0}, {1, 0}, {0, 1}};
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(blocks[i].X, positions[i].first) << i;
        EXPECT_EQ(blocks[i].Z, positions[i].second) << i;
        EXPECT_EQ(blocks[i].IsStartingBlock, i == 0) << i;
        EXPECT_EQ(blocks[i].BlockName[0] == 'B', i != 0) << i; // border blocks around an inner start
    }
    // Each new block keeps the drawn block's own fields.
    for (const auto& block : blocks)
        EXPECT_EQ(block.BlockName, fmt::format("{0}{1:07}.RDB", block.BlockIndex == 4 ? "B" : "N", block.BlockNumber));

    // Other draws in between do not change the result: the map id seeds the generator.
    KMRandom::rand();
    maps.DiscardAllRegions();
    const KMLocation second = maps.GetLocation(0, 0);
    ASSERT_EQ(second.Dungeon.Blocks.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(second.Dungeon.Blocks[i].BlockName, blocks[i].BlockName);
        EXPECT_EQ(second.Dungeon.Blocks[i].BlockNumberStartIndexBitfield, blocks[i].BlockNumberStartIndexBitfield);
    }
    // The loaded region is untouched: without the setting the full dungeon is back.
    WorldMapServices::SmallerDungeons = nullptr;
    EXPECT_EQ(maps.GetLocation(0, 0).Dungeon.Blocks.size(), 9u);
}

TEST_F(SmallerDungeonTest, DrawsFollowTheClassicGenerator)
{
    // Map id 1 seeds the classic sequence 16838, 5758, 10113, 17515, 31051:
    // inner candidates are blocks 0, 2, 4, 6, 8 and border candidates 1, 3, 5, 7.
    KMLocation location = maps.GetLocation(0, 0);
    // The map id is the seed, so overwriting it in this copy selects the known sequence. The call
    // works on the location directly and needs no setting.
    location.MapTableData.MapId = 1;
    MapsFile::GenerateSmallerDungeon(location);
    std::vector<std::string> names;
    for (const auto& block : location.Dungeon.Blocks)
        names.push_back(block.BlockName);
    // The remainders choose the candidates: 16838 % 5 = 3 is inner block 6, and then 5758 % 4 = 2,
    // 10113 % 4 = 1, 17515 % 4 = 3 and 31051 % 4 = 3 are border blocks 5, 3, 7 and 7. The same
    // block may be drawn twice.
    EXPECT_EQ(names, (std::vector<std::string>{"N0000106.RDB", "B0000105.RDB", "B0000103.RDB", "B0000107.RDB",
                                               "B0000107.RDB"}));
}

TEST_F(SmallerDungeonTest, FiveBlocksOrFewerStayAsTheyAre)
{
    SettingOn();
    const KMLocation five = maps.GetLocation(0, 1);
    ASSERT_EQ(five.Dungeon.Blocks.size(), 5u);
    // X running from 0 to 4 shows the original row. A cross would have given coordinates such as
    // -1.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(five.Dungeon.Blocks[i].X, static_cast<int8_t>(i));
    EXPECT_EQ(maps.GetLocation(0, 2).Dungeon.Blocks.size(), 0u);
}

// Checks the order of precedence: a main story dungeon is never shrunk, then the quest's choice
// counts, and the setting decides only when the quest has made none.
TEST_F(SmallerDungeonTest, QuestChoiceAndMainStoryDecide)
{
    using State = WorldMapServices::QuestSmallerDungeonsState;
    State state = State::Disabled;
    // Captures the state by reference, so assigning to the variable changes the answer for the
    // following reads.
    WorldMapServices::GetDungeonQuestSmallerDungeonsState = [&](int32_t mapId) {
        return mapId == 31337 ? state : State::NotSet;
    };
    SettingOn();
    EXPECT_EQ(maps.GetLocation(0, 0).Dungeon.Blocks.size(), 9u); // the quest keeps it whole
    WorldMapServices::SmallerDungeons = [] { return false; };
    state = State::Enabled;
    EXPECT_EQ(maps.GetLocation(0, 0).Dungeon.Blocks.size(), 5u); // the quest shrinks it
    state = State::NotSet;
    EXPECT_EQ(maps.GetLocation(0, 0).Dungeon.Blocks.size(), 9u); // the setting decides

    SettingOn();
    WorldMapServices::IsMainStoryDungeon = [](int32_t mapId) { return mapId == 31337; };
    state = State::Enabled;
    const KMLocation story = maps.GetLocation(0, 0);
    EXPECT_EQ(story.Dungeon.Blocks.size(), 9u);
    // Generation changes its argument, hence the copy. Called directly it throws for a main story
    // dungeon, whereas GetLocation leaves such a dungeon whole.
    KMLocation copy = story;
    EXPECT_THROW(MapsFile::GenerateSmallerDungeon(copy), std::runtime_error);
}

TEST_F(SmallerDungeonTest, NoSuitableBlockIsAnError)
{
    KMLocation location = maps.GetLocation(0, 0);
    // Only the first letter of the name changes, while the block index still says border. The
    // failure therefore shows that candidates are picked by name. The inner start block is found,
    // so the error concerns a border block.
    for (auto& block : location.Dungeon.Blocks)
        if (block.BlockName[0] == 'B')
            block.BlockName[0] = 'N';
    try
    {
        MapsFile::GenerateSmallerDungeon(location);
        FAIL() << "expected an error";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "GetRandomBlock() failed to find a suitable block. borderBlock=True, "
                               "region=Vire'z Iroraz, location=Gloomhollow");
    }
}

} // namespace
} // namespace km
