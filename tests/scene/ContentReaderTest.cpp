/*
 * Runs ContentReader over small classic data folders written afresh for the tests, and checks its
 * answers, its log messages and its behaviour on missing or damaged files. World describes the
 * regions, WriteWorld turns them into files, and a reader made afterwards is queried by map pixel,
 * index, name or location id. The last two tests go through the content root instead, which has to
 * find the folder from a path in the settings. Expected indices depend on the order in which World
 * lists its locations.
 */
#include "classic_data/blocks/BlocksFile.h"
#include "classic_data/files/TextCase.h"
#include "classic_data/world/FactionFile.h"
#include "classic_data/world/FlatsFile.h"
#include "classic_data/world/MapsFile.h"
#include "classic_data/world/WoodsFile.h"
#include "core/content/ContentRootFixture.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/BsaWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/blocks/RmbWriter.h"
#include "fixtures/world/FlatsCfgWriter.h"
#include "fixtures/world/MapsWriter.h"
#include "fixtures/world/WoodsWriter.h"
#include "scene/ContentReader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace km {
namespace {

namespace fs = std::filesystem;
using fixtures::MapsLocation;
using fixtures::MapsRegion;

// The town's map pixel. Its id is 180 + 150 * 1000 = 150180, the number that the collision message
// names.
constexpr int32_t kTownX = 180;
constexpr int32_t kTownY = 150;

// A location of a single block: width and height are 1, and each block list holds one entry.
MapsLocation Place(const std::string& name, int32_t x, int32_t y, uint16_t locationId, uint8_t type)
{
    MapsLocation location;
    location.name = name;
    location.PlaceAt(x, y, 3);
    location.locationId = locationId;
    location.locationType = type;
    location.width = 1;
    location.height = 1;
    location.blockIndex = {0};
    location.blockNumber = {1};
    location.blockCharacter = {0};
    return location;
}

// A small world in the shape of the demo data: two regions, a town, a
// temple and a dungeon, and a second location put on the town's map pixel.
std::vector<MapsRegion> World()
{
    // Region 0 stays empty, so the regions under test have the indices 1 and 2, and a result of 0
    // cannot pass for a found region.
    std::vector<MapsRegion> regions(3);
    MapsLocation town = Place("Harrowgate", kTownX, kTownY, 1701, 0);
    town.discovered = true;
    MapsLocation temple = Place("Shrine of the Lantern", 200, 140, 1702, 5);
    // Type 10 is expected back as DungeonRuin, and the dungeon type 0 set below as Crypt.
    MapsLocation dungeon = Place("Blackfen Barrow", 210, 170, 1703, 10);
    dungeon.dungeonType = 0;
    // Has to come after the town in the list, since the first location on a pixel is the one that
    // is kept.
    MapsLocation squatter = Place("Squatter Camp", kTownX, kTownY, 1799, 3);
    regions[1].locations = {town, temple, dungeon, squatter};
    regions[2].locations = {Place("Millbrook", 310, 160, 1801, 2)};
    return regions;
}

class ContentReaderTest : public fixtures::ContentRootFixture
{
protected:
    // The reader takes the faction table from the asset folder and not from the classic one, so
    // each test gets a copy there. A test may overwrite that copy without touching the source
    // asset.
    ContentReaderTest()
    {
        fs::create_directories(Assets() / "Factions");
        fs::copy_file(SourceAsset("Factions/FACTION.TXT"), Assets() / "Factions" / "FACTION.TXT");
    }

    // A ContentReader is given this folder itself, while the settings are given its parent, from
    // which the content root finds it.
    fs::path Folder() const { return temp_.Path() / "classic" / "VESSA2"; }

    // Call this before making a reader. It writes no MONSTER.BSA and no PAINT.DAT, so opening a
    // reader on this folder logs errors for those two; tests that look at the log must allow for
    // them.
    void WriteWorld() const
    {
        fixtures::WriteFile(Folder() / "MAPS.BSA", fixtures::MapsWriter::Archive(World()));
        fixtures::BsaWriter blocks = fixtures::BsaWriter::Names();
        blocks.AddNamed("TVRNAL01.RMB", fixtures::RmbWriter::Write(KMBlock::RmbBlockDesc{}));
        blocks.SaveTo(Folder() / "BLOCKS.BSA");
        fixtures::WriteTextFile(Folder() / "FLATS.CFG",
                                fixtures::FlatsCfgWriter().Flat(182, 0, "Innkeeper", "male", 0, 0, 1).Text());
        fixtures::WriteFile(Folder() / "WOODS.WLD", fixtures::WoodsWriter().Build());
    }
};

TEST_F(ContentReaderTest, AnswersLocationQueriesOnDemoLikeData)
{
    WriteWorld();
    fixtures::LogCapture log;
    ContentReader reader(Folder().string());
    ASSERT_TRUE(reader.IsReady());
    EXPECT_EQ(reader.MapFileReader().RegionCount(), 3);
    EXPECT_FALSE(reader.FactionFileReader().FactionDict().empty());
    EXPECT_EQ(reader.FlatsFileReader().FlatsDict().size(), 1u);

    ContentReader::MapSummary summary;
    ASSERT_TRUE(reader.HasLocation(kTownX, kTownY, summary));
    EXPECT_EQ(summary.ID, kTownX + kTownY * 1000);
    // MapID is the pixel id with further bits above it: 150180 | (3 << 20) = 3295908. The id is
    // below 1 << 20, so the two parts do not overlap.
    EXPECT_EQ(summary.MapID, (kTownX + kTownY * 1000) | (3 << 20));
    EXPECT_EQ(summary.RegionIndex, 1);
    EXPECT_EQ(summary.MapIndex, 0);
    EXPECT_EQ(summary.LocationType, KMRegion::LocationTypes::TownCity);
    EXPECT_TRUE(summary.Discovered);

    ASSERT_TRUE(reader.HasLocation(210, 170, summary));
    EXPECT_EQ(summary.LocationType, KMRegion::LocationTypes::DungeonRuin);
    EXPECT_EQ(summary.DungeonType, KMRegion::DungeonTypes::Crypt);
    EXPECT_TRUE(reader.HasLocation(310, 160, summary));
    EXPECT_EQ(summary.RegionIndex, 2);

    // A pixel without a location: false and an all-zero summary.
    summary.RegionIndex = 9;
    // RegionIndex was set to 9 first, so a lookup that failed without resetting the summary would
    // be caught by the comparison below.
    EXPECT_FALSE(reader.HasLocation(kTownX + 1, kTownY, summary));
    EXPECT_EQ(summary, ContentReader::MapSummary{});
    EXPECT_FALSE(reader.HasLocation(0, 0));

    KMLocation location;
    ASSERT_TRUE(reader.GetLocation(1, 0, location));
    EXPECT_EQ(location.Name, "Harrowgate");
    // The region name is taken from the same object that receives the result, so the call has to
    // work when its input belongs to its output.
    ASSERT_TRUE(reader.GetLocation(location.RegionName, "Blackfen Barrow", location));
    EXPECT_EQ(location.LocationIndex, 2);

    // Drops what was logged while opening, including the collision on the town's pixel, so the
    // messages found below come from the failed lookups.
    log.Clear();
    // Region 2 has one location, so index 5 is out of range. The object still holds the dungeon
    // from the last call, and the failure must clear its Loaded flag.
    EXPECT_FALSE(reader.GetLocation(2, 5, location));
    EXPECT_FALSE(location.Loaded);
    EXPECT_TRUE(log.Contains("KMKIT 1.9.2: Unknown location RegionIndex='2', LocationIndex='5'."));
    EXPECT_FALSE(reader.GetLocation("Nowhere", "Harrowgate", location));
    EXPECT_TRUE(log.Contains("KMKIT 1.9.2: Unknown location RegionName='Nowhere', LocationName='Harrowgate'."));
}

TEST_F(ContentReaderTest, CollidingMapPixelKeepsTheFirstLocation)
{
    WriteWorld();
    fixtures::LogCapture log;
    ContentReader reader(Folder().string());
    ContentReader::MapSummary summary;
    ASSERT_TRUE(reader.HasLocation(kTownX, kTownY, summary));
    EXPECT_EQ(summary.MapIndex, 0);
    // The collision is logged as an error, but it does not end the enumeration: in this same
    // world, Millbrook in the later region 2 is still found.
    EXPECT_TRUE(log.Contains(LogType::Error, "Colliding location for MapId:150180 found when enumerating maps! "
                                             "Unable to initialise content reader. "));

    // The squatter's location id is not mapped; the town's is.
    EXPECT_EQ(reader.LocationIdToMapId(1799), -1);
    // The result is the plain pixel id, 150180, without the upper bits that MapID carries.
    EXPECT_EQ(reader.LocationIdToMapId(1701), kTownX + kTownY * 1000);
}

TEST_F(ContentReaderTest, QuestLocationsByLocationId)
{
    WriteWorld();
    ContentReader reader(Folder().string());
    KMLocation byQuest;
    KMLocation byIndex;
    // 1702 is the temple, second in region 1, so the lookup by indices 1 and 1 must give the same
    // place.
    ASSERT_TRUE(reader.GetQuestLocation(1702, byQuest));
    ASSERT_TRUE(reader.GetLocation(1, 1, byIndex));
    EXPECT_EQ(byQuest.Name, "Shrine of the Lantern");
    EXPECT_EQ(byQuest.Name, byIndex.Name);
    EXPECT_EQ(byQuest.MapTableData.MapId, byIndex.MapTableData.MapId);

    // Started after the reader was opened, so it holds nothing from the opening. An unknown quest
    // location fails silently, unlike GetLocation, which logs the place it could not find.
    fixtures::LogCapture log;
    EXPECT_FALSE(reader.GetQuestLocation(4242, byQuest));
    EXPECT_FALSE(byQuest.Loaded);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ContentReaderTest, BlocksByName)
{
    WriteWorld();
    ContentReader reader(Folder().string());
    KMBlock block;
    ASSERT_TRUE(reader.GetBlock("TVRNAL01.RMB", block));
    EXPECT_EQ(block.Type, KMBlock::BlockTypes::Rmb);

    fixtures::LogCapture log;
    // The block still holds the tavern read above, so Unknown shows that a failed lookup resets
    // it.
    EXPECT_FALSE(reader.GetBlock("NOPE.RMB", block));
    EXPECT_EQ(block.Type, KMBlock::BlockTypes::Unknown);
    EXPECT_TRUE(log.Contains("KMKIT 1.9.2: Unknown block 'NOPE.RMB'."));
}

TEST_F(ContentReaderTest, EmptyFolderPathIsStillReady)
{
    // Being ready does not mean that data was found: without a folder the reader is ready, but it
    // has no regions and no locations.
    ContentReader reader("");
    EXPECT_TRUE(reader.IsReady());
    EXPECT_EQ(reader.MapFileReader().RegionCount(), 0);
    EXPECT_FALSE(reader.HasLocation(kTownX, kTownY));
    // The faction table comes from the app's own assets, whatever the folder.
    EXPECT_FALSE(reader.FactionFileReader().FactionDict().empty());
}

TEST_F(ContentReaderTest, DamagedFilesLeaveTheirReadersEmpty)
{
    // Three bytes stand in for each binary file. The files exist and can be opened, so this covers
    // failed parsing and not the missing files tested further down.
    for (const char* name : {"MAPS.BSA", "BLOCKS.BSA", "MONSTER.BSA", "WOODS.WLD", "PAINT.DAT"})
        fixtures::WriteFile(Folder() / name, {0xFF, 0x7F, 0x01});
    fixtures::WriteTextFile(Folder() / "FLATS.CFG", "182\n\x01\x02 not a flats file\n\n\n");
    // Replaces the copy that the fixture's constructor made.
    fixtures::WriteTextFile(Assets() / "Factions" / "FACTION.TXT", "#0\n  rank: x\n!!!!\n");

    ContentReader reader(Folder().string());
    // Damage must neither throw out of the constructor nor keep the reader from becoming ready; it
    // shows up as empty counts and failed lookups.
    EXPECT_TRUE(reader.IsReady());
    EXPECT_EQ(reader.MapFileReader().RegionCount(), 0);
    EXPECT_EQ(reader.BlockFileReader().Count(), 0);
    EXPECT_FALSE(reader.HasLocation(kTownX, kTownY));
    KMBlock block;
    EXPECT_FALSE(reader.GetBlock("TVRNAL01.RMB", block));
}

TEST_F(ContentReaderTest, DamagedRegionLeavesTheOtherRegionsUsable)
{
    // The regions are turned into records one by one, so that one of them can be cut short before
    // the archive is packed around it.
    std::vector<fixtures::MapsRegionRecords> records;
    for (const MapsRegion& region : World())
        records.push_back(fixtures::MapsWriter::Region(region));
    // Region 1's map table and names are cut short.
    records[1].table.resize(3);
    records[1].names.resize(5);
    fixtures::WriteFile(Folder() / "MAPS.BSA", fixtures::MapsWriter::Archive(records));

    ContentReader reader(Folder().string());
    ASSERT_TRUE(reader.IsReady());
    EXPECT_FALSE(reader.HasLocation(kTownX, kTownY));
    ContentReader::MapSummary summary;
    ASSERT_TRUE(reader.HasLocation(310, 160, summary));
    // The damaged region keeps its slot: Millbrook remains in region 2 and does not move up to 1.
    EXPECT_EQ(summary.RegionIndex, 2);
    KMLocation location;
    EXPECT_TRUE(reader.GetLocation(2, 0, location));
    EXPECT_EQ(location.Name, "Millbrook");
}

TEST_F(ContentReaderTest, MissingOrUnopenableFilesOfTheFolderAreNamedOnce)
{
    WriteWorld();
    fs::remove(Folder() / "WOODS.WLD");
    // A directory under the file's name passes a check for existence but cannot be read as a file,
    // which leads to a different message from that of the missing WOODS.WLD.
    fs::create_directories(Folder() / "MONSTER.BSA"); // present, but no file to open
    // Must exist before the reader, because the messages under test are logged while the reader is
    // being made.
    fixtures::LogCapture log;
    ContentReader reader(Folder().string());
    ASSERT_TRUE(reader.IsReady());

    // Counts the errors that hold the name in single quotes. Each comparison adds 0 or 1, so a
    // file reported twice gives 2 and fails the checks for exactly one.
    const auto errorsNaming = [&](const std::string& name) {
        int count = 0;
        for (const auto& entry : log.Entries())
            count += entry.type == LogType::Error && entry.message.find("'" + name + "'") != std::string::npos;
        return count;
    };
    EXPECT_EQ(errorsNaming("WOODS.WLD"), 1);
    EXPECT_TRUE(log.Contains(LogType::Error, "has no file 'WOODS.WLD'"));
    EXPECT_EQ(errorsNaming("MONSTER.BSA"), 1);
    EXPECT_TRUE(log.Contains(LogType::Error, "Could not open 'MONSTER.BSA'"));
    EXPECT_TRUE(log.Contains(LogType::Error, "has no file 'PAINT.DAT'"));
    for (const char* present : {"MAPS.BSA", "BLOCKS.BSA", "FLATS.CFG"})
        EXPECT_EQ(errorsNaming(present), 0) << present;

    // Without a data folder, no file is expected, so none is missing.
    log.Clear();
    ContentReader bare("");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ContentReaderTest, FolderInLowerCaseGivesTheSameWorld)
{
    WriteWorld();
    // The content root validates the folder it finds, so the folder needs more than the world's
    // files; tests that make a ContentReader directly do without this.
    WriteValidFolder(Folder());
    // The same folder with every name in lower case, the folder itself included.
    const fs::path lower = temp_.Path() / "lower" / "vessa2";
    fs::create_directories(lower);
    for (const auto& entry : fs::directory_iterator(Folder()))
        fs::copy_file(entry.path(), lower / TextCase::ToLower(entry.path().filename().string()));
    // On a file system that ignores case both spellings would reach the same file and the test
    // would prove nothing, so it stops here.
    ASSERT_FALSE(fs::exists(lower / "MAPS.BSA"));

    // Comes before CreateRoot, so that the root has this reader to open.
    ContentReader::Register();
    KorvanmereCore::Settings().SetMyKorvanmerePath(lower.parent_path().string());
    fixtures::LogCapture log;
    KorvanmereCore* root = CreateRoot();
    ASSERT_TRUE(root->IsPathValidated());
    IContentReader& fromLower = *root->ContentReader();
    // Every file the world has is found (this world has no monsters or paintings).
    for (const auto& entry : log.Entries())
    {
        if (entry.type != LogType::Error)
            continue;
        EXPECT_TRUE(entry.message.find("'MONSTER.BSA'") != std::string::npos ||
                    entry.message.find("'PAINT.DAT'") != std::string::npos)
            << entry.message;
    }

    // Made after the loop over the log, so its own messages are not among those checked.
    ContentReader fromUpper(Folder().string());
    for (const auto& [x, y] : {std::pair{kTownX, kTownY}, {200, 140}, {210, 170}, {310, 160}})
    {
        ContentReader::MapSummary upper;
        ContentReader::MapSummary lowerSummary;
        ASSERT_TRUE(fromUpper.HasLocation(x, y, upper));
        ASSERT_TRUE(fromLower.HasLocation(x, y, lowerSummary)) << x << "," << y;
        // Whole summaries are compared, so the region and map indices must agree too; the lookups
        // below then use them on both readers.
        EXPECT_EQ(lowerSummary, upper);
        KMLocation a;
        KMLocation b;
        ASSERT_TRUE(fromLower.GetLocation(upper.RegionIndex, upper.MapIndex, a));
        ASSERT_TRUE(fromUpper.GetLocation(upper.RegionIndex, upper.MapIndex, b));
        EXPECT_EQ(a.Name, b.Name);
        // Goes past the location's name to the blocks of its exterior.
        EXPECT_EQ(a.Exterior.ExteriorData.BlockNames, b.Exterior.ExteriorData.BlockNames);
    }
    KMBlock block;
    ASSERT_TRUE(fromLower.GetBlock("TVRNAL01.RMB", block));
    EXPECT_EQ(block.Type, KMBlock::BlockTypes::Rmb);
    EXPECT_EQ(fromLower.FlatsFileReader().FlatsDict().size(), 1u);
}

TEST_F(ContentReaderTest, ContentRootOpensTheReaderOverTheFoundFolder)
{
    ContentReader::Register();
    WriteWorld();
    WriteValidFolder(Folder());
    // The setting names the parent folder, yet Vessa2Path must return the VESSA2 folder inside it.
    KorvanmereCore::Settings().SetMyKorvanmerePath(Folder().parent_path().string());

    KorvanmereCore* root = CreateRoot();
    ASSERT_TRUE(root->IsPathValidated());
    IContentReader* reader = root->ContentReader();
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(reader->IsReady());
    EXPECT_EQ(reader->Vessa2Path(), Folder().string());
    EXPECT_TRUE(reader->HasLocation(kTownX, kTownY));
    // Comparing addresses shows that the root hands out the same map file on repeated calls and
    // does not open a new one each time.
    EXPECT_EQ(&reader->MapFileReader(), &root->ContentReader()->MapFileReader());
}

} // namespace
} // namespace km
