/*
 * Checks FactionFile by parsing small faction texts, loading files from disk and finally reading
 * the faction tree in the assets folder. Parsing turns tagged lines into records, renumbers
 * repeated ids and derives parents and children from the indentation depth. Parse lets errors out
 * as exceptions, while the file constructor reports them and ends up with no factions. Two pieces
 * of state outlive a single object: the KMRandom generator and the custom faction registry, so
 * tests that touch them set or restore them.
 */
#include "utility/KMRandom.h"
#include "classic_data/world/FactionFile.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "fixtures/world/FactionTextWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace km {
namespace {

using Faction = FactionFile::FactionData;
using fixtures::FactionTextWriter;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

FactionFile Parse(const std::string& text)
{
    FactionFile file;
    file.Parse(text);
    return file;
}

// Returns the exception text, or "no error" when parsing succeeds, so a test can compare an exact
// message or only require that some error occurred.
std::string ErrorOf(const std::string& text)
{
    try
    {
        Parse(text);
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    return "no error";
}

TEST(FactionFileTest, TagsFillTheRecord)
{
    // The tags vary on purpose: upper case, a signed number, and separators with or without a
    // colon are all accepted. Repeated flags combine, 16 and 64 giving 80. The "flat: 0" line uses
    // up no slot, which is why three flat lines fit here although three real flats are an error.
    FactionTextWriter text;
    text.Comment("a test tree")
        .Faction(201, 0, {{"name", "Ash"}, {"region", "18"}, {"flags", "16"}, {"flags", "64"}, {"type", "7"},
                          {"RANK", "-3"}, {"sgroup", "+2"}, {"ggroup", "15"}})
        .Line("\tally 36")
        .Line("\tenemy: 42")
        .Line("\tflat: 175 3")
        .Line("\tflat: 0")
        .Line("\tflat: 175 4")
        .Line("   ")
        .Faction(202, 0, {{"name", "Nowhere"}, {"region", "-1"}});
    const FactionFile file = Parse(text.Text());
    Faction ash;
    ASSERT_TRUE(file.GetFactionData(201, ash));
    EXPECT_EQ(ash.id, 201);
    EXPECT_EQ(ash.name, "Ash");
    // Regions are stored one lower than written, so 18 becomes 17, but -1 stays -1.
    EXPECT_EQ(ash.region, 17);
    EXPECT_EQ(ash.flags, 80);
    EXPECT_EQ(ash.type, 7);
    EXPECT_EQ(ash.rank, -3);
    EXPECT_EQ(ash.sgroup, 2);
    EXPECT_EQ(ash.ally1, 36);
    EXPECT_EQ(ash.enemy1, 42);
    // A flat is packed as archive * 128 + record: 175 * 128 + 3 = 22403.
    EXPECT_EQ(ash.flat1, 22403); // the first flat sets both
    EXPECT_EQ(ash.flat2, 22404);
    EXPECT_GE(ash.rulerPowerBonus, 20);
    EXPECT_LE(ash.rulerPowerBonus, 70);
    Faction nowhere;
    ASSERT_TRUE(file.GetFactionData(202, nowhere));
    EXPECT_EQ(nowhere.region, -1);
    EXPECT_EQ(nowhere.flat1, 0);
    EXPECT_EQ(file.GetFactionID("Ash"), 201);
    EXPECT_EQ(file.GetFactionID("ash"), -1);
    // The name is filled in beforehand to show that a failed lookup resets the output record
    // instead of leaving old values in it.
    Faction none;
    none.name = "x";
    EXPECT_FALSE(file.GetFactionData(999, none));
    EXPECT_TRUE(none.name.empty());
}

TEST(FactionFileTest, RulerValuesComeFromTheClassicGenerator)
{
    // The seed must be set right before parsing, since the expected values are the first three
    // draws after it. The first two form the high and low halves of the name seed, and the third
    // gives the bonus: 10113 % 51 is 15, so 35. An extra draw or a changed order would break these
    // numbers.
    KMRandom::srand(1);
    const FactionFile file = Parse("#5\nname: Five\n");
    const Faction five = file.FactionDict().at(5);
    EXPECT_EQ(five.rulerNameSeed, (16838u << 16) | 5758u);
    EXPECT_EQ(five.rulerPowerBonus, 20 + 10113 % 51);
}

TEST(FactionFileTest, FlatIdsSplitIntoArchiveAndRecord)
{
    const auto flat = FactionFile::GetFlatData(22403);
    EXPECT_EQ(flat.archive, 175);
    EXPECT_EQ(flat.record, 3);
    // The top of the range: 511 * 128 + 127 is 65535, which fills 16 bits with nine for the
    // archive and seven for the record.
    const auto high = FactionFile::GetFlatData(511 * 128 + 127);
    EXPECT_EQ(high.archive, 511);
    EXPECT_EQ(high.record, 127);
}

TEST(FactionFileTest, FormatErrors)
{
    struct Case
    {
        std::string text;
        std::string message;
    };
    // A faction holds three allies, three enemies and two flats, and one more of any kind is an
    // error rather than being dropped. Messages are compared in full, so a change of wording in
    // the parser has to be repeated here.
    const Case cases[] = {
        {"#201\nally 36 37\n", "Invalid tag format for data ally 36 37 on faction 201"},
        {"#7\ncolour: red\n", "Unexpected tag 'colour' with value 'red' encountered on faction #7"},
        {"#7\nally: 1\nally: 2\nally: 3\nally: 4\n", "Too many allies for faction #7"},
        {"#7\nenemy: 1\nenemy: 2\nenemy: 3\nenemy: 4\n", "Too many enemies for faction #7"},
        {"#7\nflat: 1 1\nflat: 1 2\nflat: 1 3\n", "Too many flats for faction #7"},
        {"#7\nflat: 1 2 3\n", "Invalid flat format for value 1 2 3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf(c.text), c.message);
    // For text where a number belongs, only the fact that parsing fails is checked, not the
    // message.
    EXPECT_NE(ErrorOf("#7\npower: lots\n"), "no error");
    EXPECT_NE(ErrorOf("#seven\n"), "no error");
}

TEST(FactionFileTest, DuplicateIdsAndNames)
{
    FactionTextWriter text;
    // The first 201 keeps its id, and later ones are numbered from 980 in order of appearance. The
    // third entry is both a repeat, stored as 981, and a child of the copy at 980, so its parent
    // link has to use the new number and not the 201 in the text.
    text.Faction(201, 0, {{"name", "Ash"}})
        .Faction(201, 0, {{"name", "Ash"}})
        .Faction(201, 1, {{"name", "Child of the copy"}})
        .Faction(201, 0, {{"name", "Third"}});
    const FactionFile file = Parse(text.Text());
    ASSERT_EQ(file.FactionDict().size(), 4u);
    EXPECT_EQ(file.FactionDict().at(201).name, "Ash");
    EXPECT_EQ(file.FactionDict().at(980).name, "Ash");
    EXPECT_EQ(file.FactionDict().at(981).name, "Child of the copy");
    EXPECT_EQ(file.FactionDict().at(981).parent, 980); // the copy's new id is the parent
    EXPECT_EQ(file.FactionDict().at(982).name, "Third");
    // Two factions are now called "Ash", and the name lookup keeps pointing to the first.
    EXPECT_EQ(file.GetFactionID("Ash"), 201);

    // An id already in use is not overwritten by a renumbered copy.
    FactionTextWriter taken;
    // 980 is occupied before the second 5 needs a number, so that copy moves on to 981.
    taken.Faction(980, 0, {{"name", "Taken"}}).Faction(5, 0, {{"name", "A"}}).Faction(5, 0, {{"name", "B"}});
    const FactionFile second = Parse(taken.Text());
    EXPECT_EQ(second.FactionDict().at(980).name, "Taken");
    EXPECT_EQ(second.FactionDict().at(981).name, "B");
}

TEST(FactionFileTest, DepthBuildsTheTree)
{
    FactionTextWriter text;
    // The parent is the nearest earlier faction with a smaller depth. Faction 2 skips a level and
    // still hangs under 1; faction 3 at depth 1 passes over the deeper 2 and also gets 1; faction
    // 4 then belongs to 3. Depth 0 has parent 0, meaning none.
    text.Faction(1, 0, {{"name", "Root"}})
        .Faction(2, 2, {{"name", "Deep"}})
        .Faction(3, 1, {{"name", "Shallow"}})
        .Faction(4, 2, {{"name", "Grandchild"}})
        .Faction(5, 0, {{"name", "Other root"}});
    const FactionFile file = Parse(text.Text());
    const auto& dict = file.FactionDict();
    EXPECT_EQ(dict.at(1).parent, 0);
    EXPECT_EQ(dict.at(2).parent, 1);
    EXPECT_EQ(dict.at(3).parent, 1);
    EXPECT_EQ(dict.at(4).parent, 3);
    EXPECT_EQ(dict.at(5).parent, 0);
    EXPECT_EQ(dict.at(1).children, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(dict.at(3).children, (std::vector<int32_t>{4}));
    // Children is an optional that stays unset for a faction without any, so code has to test it
    // before use.
    EXPECT_FALSE(dict.at(5).children.has_value());
}

TEST(FactionFileTest, CustomFactionsRegisterOnce)
{
    fixtures::LogCapture log;
    Faction first;
    first.name = "Diggers";
    Faction second;
    second.name = "Other diggers";
    EXPECT_TRUE(FactionFile::RegisterCustomFaction(1000, first));
    // A second registration under the same id is refused and logged, and the first entry stays as
    // it was.
    EXPECT_FALSE(FactionFile::RegisterCustomFaction(1000, second));
    EXPECT_EQ(FactionFile::CustomFactions().at(1000).name, "Diggers");
    EXPECT_TRUE(log.Contains("RegisterCustomFaction: 1000"));
    // The registry is static and would carry this entry into later tests, where registering 1000
    // again would fail.
    FactionFile::CustomFactions().erase(1000);
}

TEST(FactionFileTest, AlliesAndEnemies)
{
    // Only the second ally slot and the third enemy slot are filled, so a check that looked at
    // just the first slot would fail.
    Faction a;
    a.ally2 = 7;
    a.enemy3 = 9;
    Faction seven;
    seven.id = 7;
    Faction nine;
    nine.id = 9;
    EXPECT_TRUE(FactionFile::IsAlly(a, seven));
    EXPECT_FALSE(FactionFile::IsAlly(a, nine));
    EXPECT_TRUE(FactionFile::IsEnemy(a, nine));
    EXPECT_FALSE(FactionFile::IsEnemy(a, seven));
}

TEST(FactionFileTest, LoadFromFile)
{
    fixtures::TempDir dir("km-faction");
    // The file begins with a UTF-8 byte order mark and uses CRLF line ends. The mark must not hide
    // the '#' of the first line, and a leftover carriage return would make the lookup of "Three"
    // miss.
    fixtures::WriteTextFile(dir / "FACTION.TXT", "\xEF\xBB\xBF#3\r\nname: Three\r\n");
    FactionFile file((dir / "FACTION.TXT").string(), FileUsage::UseMemory, true);
    EXPECT_EQ(file.GetFactionID("Three"), 3);

    FactionFile disk((dir / "FACTION.TXT").string(), FileUsage::UseDisk, true);
    EXPECT_TRUE(disk.FactionDict().empty()); // a disk load has no buffer to parse
    // The content is valid, so the name alone keeps the dictionary empty, and no exception leaves
    // the constructor.
    fixtures::WriteTextFile(dir / "FACTIONS.TXT", "#3\nname: Three\n");
    FactionFile misnamed((dir / "FACTIONS.TXT").string(), FileUsage::UseMemory, true);
    EXPECT_TRUE(misnamed.FactionDict().empty());
}

TEST(FactionFileTest, DamagedFileIsReportedAndLeavesNoFactions)
{
    fixtures::TempDir dir("km-faction");
    fixtures::WriteTextFile(dir / "FACTION.TXT", "#3\nname: Three\n#4\nname: Four\ncolour: red\n");
    fixtures::LogCapture log;
    // The capture has to start before the constructor, which does the parsing and prints the
    // error.
    CaptureStdout();
    FactionFile file((dir / "FACTION.TXT").string(), FileUsage::UseMemory, true);
    const std::string output = GetCapturedStdout();
    EXPECT_NE(output.find("Unexpected tag 'colour'"), std::string::npos) << output;
    EXPECT_TRUE(log.Contains(LogType::Error, "FACTION.TXT"));
    // Faction 3 was complete before the bad tag under faction 4, yet it is dropped as well: a
    // damaged file yields nothing rather than a partial tree.
    EXPECT_TRUE(file.FactionDict().empty());
    EXPECT_TRUE(file.FactionNameToIDDict().empty());
}

// The faction tree the game ships.

std::vector<std::pair<std::string, int32_t>> FactionIdsOfTheEnumeration()
{
    // Reads the ids from the header's text, so the source tree must be present when the test runs.
    std::ifstream header(std::string(KM_SOURCE_DIR) + "/src/classic_data/world/FactionFile.h");
    std::stringstream text;
    text << header.rdbuf();
    const std::string source = text.str();
    const size_t begin = source.find("enum class FactionIDs");
    const size_t end = source.find("};", begin);
    // If the enumeration were renamed, begin would be npos and substr would throw.
    const std::string body = source.substr(begin, end - begin);
    std::vector<std::pair<std::string, int32_t>> ids;
    // Matches only entries written as "Name = 123" with single spaces; one without an explicit
    // number is left out of the list.
    const std::regex entry(R"((\w+) = (\d+))");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), entry); it != std::sregex_iterator(); ++it)
        ids.emplace_back((*it)[1], std::stoi((*it)[2]));
    return ids;
}

TEST(FactionAssetTest, HoldsEveryNamedFactionInOneTree)
{
    FactionFile file(std::string(KM_SOURCE_DIR) + "/assets/Factions/FACTION.TXT", FileUsage::UseMemory, true);
    const auto ids = FactionIdsOfTheEnumeration();
    // Stops here if the scan of the header found too few or too many entries, since the loop below
    // would then check the wrong set.
    ASSERT_EQ(ids.size(), 365u);
    // Equal sizes plus the lookup of each id below rule out extra factions. A repeated id in the
    // asset would be stored under a new number and raise the size.
    EXPECT_EQ(file.FactionDict().size(), ids.size());
    for (const auto& [name, id] : ids)
    {
        Faction faction;
        ASSERT_TRUE(file.GetFactionData(id, faction)) << name;
        EXPECT_FALSE(faction.name.empty()) << name;
        EXPECT_GE(faction.type, 0) << name;
        EXPECT_LE(faction.type, 15) << name;
        // Checks the link from both ends: the parent must exist, and its children must include
        // this faction. Parent 0 marks a root and has no record to look up.
        if (faction.parent != 0)
        {
            Faction parent;
            ASSERT_TRUE(file.GetFactionData(faction.parent, parent)) << name;
            ASSERT_TRUE(parent.children.has_value()) << name;
            EXPECT_NE(std::find(parent.children->begin(), parent.children->end(), id), parent.children->end());
        }
    }
    // A few anchors that the rest of the game relies on.
    const auto& dict = file.FactionDict();
    EXPECT_EQ(dict.at(201).region, 17);             // Korvanmere
    EXPECT_EQ(dict.at(201).type, 7);                // a province
    EXPECT_EQ(dict.at(595).parent, 201);            // its court
    EXPECT_EQ(dict.at(36).type, 9);                 // a temple
    EXPECT_EQ(dict.at(36).parent, 35);              // under its god
    EXPECT_EQ(dict.at(40).ggroup, 10);              // the mages guild
    EXPECT_EQ(dict.at(977).parent, 17);
}

} // namespace
} // namespace km
