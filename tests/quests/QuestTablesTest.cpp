/*
 * Checks the quest scripts and tables that the game ships against the item catalogue, the faction
 * file and the pictures of the demo data. ScriptLines collects matching lines from the script
 * folders, SymbolAfter cuts the symbol out of a line, and the tests hand declarations to the
 * fixture's Start or Parse and read the Item or Person back by its symbol. That resource then
 * leads to a texture archive and record, which must exist in the demo files. The script tests
 * first assert that they found lines at all, since a loop over nothing would pass.
 */
#include "MemoryQuestWorld.h"
#include "QuestFixture.h"

#include "classic_data/images/TextureFile.h"
#include "classic_data/world/FactionFile.h"
#include "fixtures/SharedDemoData.h"
#include "quests/resources/Item.h"
#include "quests/resources/Person.h"
#include "rules/items/ItemEnums.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "scene/dungeons/RDBLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace km {
namespace {

using fixtures::MemoryQuestWorld;
using fixtures::QuestFixture;
using BT = KMLocation::BuildingTypes;

// A declaration line of a shipped script.
struct Declaration
{
    std::string script;
    std::string line;
};

// The lines of the game's quest scripts and quest packs that begin with
// `start` (declarations begin their line, actions are indented).
std::vector<Declaration> ScriptLines(const std::filesystem::path& assets, const std::string& start)
{
    std::vector<Declaration> found;
    // Both folders must exist, since the iterator throws for a missing one. It descends into
    // subfolders and visits files in no fixed order, so callers must not rely on the order of
    // scripts.
    for (const char* folder : {"Quests", "QuestPacks"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(assets / folder))
        {
            if (entry.path().extension() != ".txt")
                continue;
            std::ifstream file(entry.path());
            for (std::string line; std::getline(file, line);)
            {
                // Cuts the carriage return that getline leaves on lines with Windows endings: in
                // "Item _a_\r" the last other character is at 7, so 8 characters stay. For an
                // empty line the search gives npos, and npos + 1 wraps to 0, which keeps it empty.
                line = line.substr(0, line.find_last_not_of('\r') + 1);
                // Leading tabs are skipped so that indented actions such as "place item" match as
                // well as declarations. A line indented by blanks does not match. An empty line
                // gives npos, which must be ruled out before compare, as compare throws for a
                // position past the end.
                const size_t first = line.find_first_not_of('\t');
                if (first != std::string::npos && line.compare(first, start.size(), start) == 0)
                    found.push_back({entry.path().stem().string(), line.substr(first)});
            }
        }
    return found;
}

// The symbol that follows the first `words` of a line ("Person _clerk_ ..." -> "_clerk_").
std::string SymbolAfter(const std::string& line, size_t words)
{
    // In "place item _relic_ at _tomb_" with two words, the start moves from 0 to 6 to 11, and the
    // symbol runs to the next blank. Where the symbol ends the line, the npos length is clamped by
    // substr. The words must be parted by single blanks and there must be at least as many blanks
    // as `words`.
    size_t at = 0;
    for (size_t i = 0; i < words; ++i)
        at = line.find(' ', at) + 1;
    return line.substr(at, line.find(' ', at) - at);
}

class QuestTablesTest : public QuestFixture
{
protected:
    // The test framework builds a fresh fixture for each test, so this choice of scripts and texts
    // is in place before any test body runs.
    QuestTablesTest() { UseTheGamesScriptsAndTexts(); }
};

TEST_F(QuestTablesTest, EveryRowOfTheItemsTableMakesACatalogueItemOfTheKindItsNameSays)
{
    using Is = std::function<bool(const KorvanmereCoreItem&)>;
    const struct
    {
        const char* name;
        // Used only in the failure message; the predicate beside it decides.
        const char* kind;
        Is is;
    } rows[] = {
        {"lantern", "a light source", [](const KorvanmereCoreItem& item) { return item.IsLightSource(); }},
        {"letter", "a parchment",
         [](const KorvanmereCoreItem& item) {
             // A letter is recognised by its group and its index within that group together, as an
             // index alone can recur in another group.
             return item.IsOfTemplate(ItemGroups::UselessItems2, static_cast<int32_t>(UselessItems2::Parchment));
         }},
        {"book", "a book", [](const KorvanmereCoreItem& item) { return item.ItemGroup() == ItemGroups::Books; }},
        {"relic", "an artifact", [](const KorvanmereCoreItem& item) { return item.IsArtifact(); }},
    };
    const Table& table = machine->ItemsTable();
    // Ties the list above to the table: a row added to the table fails here until it is given a
    // kind, so no row goes unchecked.
    ASSERT_EQ(table.RowCount(), static_cast<int32_t>(std::size(rows))) << "every row of the table has its kind here";
    for (const auto& row : rows)
    {
        ASSERT_TRUE(table.HasValue(row.name)) << row.name;
        // As the scripts name it ("Item _relic_ artifact relic" for the relic).
        const std::string line =
            std::string("Item _thing_ ") + (row.name == std::string("relic") ? "artifact " : "") + row.name;
        // Each row gets a quest of its own, which is why all of them can use the same symbol.
        Quest& quest = Start(row.name, {line});
        // The cast to a reference throws if the line made some other kind of resource, which ends
        // the test at this row.
        const auto& resource = dynamic_cast<const Item&>(*quest.GetResource(Symbol("_thing_")));
        ASSERT_TRUE(resource.KorvanmereCoreItem()) << row.name;
        const KorvanmereCoreItem& item = *resource.KorvanmereCoreItem();
        EXPECT_FALSE(item.ItemTemplate().name.empty()) << row.name << " is no item of the catalogue";
        EXPECT_TRUE(row.is(item)) << row.name << " makes " << item.ItemTemplate().name << ", not " << row.kind;
    }
    // Looked up once after the loop, so it covers the items of all rows.
    EXPECT_FALSE(log.Contains("Item index out of range"));
}

// A quest person stands in the world as its faction's flat (the scene builder
// takes the first flat for a man or an individual, the second for a woman):
// from an archive of people, which gives the sprite its click collider, and
// of a record that the demo data holds. A faction without flats would show
// archive 0, record 0: no person, and nothing to click.
TEST_F(QuestTablesTest, EveryPersonTheShippedScriptsCanPlaceHasAClickablePersonPicture)
{
    MemoryQuestWorld world;
    // Builds a new list at each call, so the two towns hold the same six kinds of building under
    // the same ids without sharing a vector.
    const auto buildings = [] {
        return std::vector<IQuestWorld::Building>{MemoryQuestWorld::MakeBuilding(1, BT::Tavern), MemoryQuestWorld::MakeBuilding(2, BT::GeneralStore),
                                     MemoryQuestWorld::MakeBuilding(3, BT::House1), MemoryQuestWorld::MakeBuilding(4, BT::House2),
                                     MemoryQuestWorld::MakeBuilding(5, BT::Temple), MemoryQuestWorld::MakeBuilding(6, BT::GuildHall)};
    };
    world.AddTown("Harrowgate", 100, buildings());
    world.AddTown("Millbrook", 200, buildings());
    world.currentIndex = 0;
    const FactionFile factions((SourceAsset("Factions") / "FACTION.TXT").string(), FileUsage::UseMemory, true);
    std::vector<int32_t> clans;
    for (const auto& [id, faction] : factions.FactionDict())
    {
        world.factions[id] = faction;
        if (faction.type == static_cast<int32_t>(FactionFile::FactionTypes::VampireClan))
            clans.push_back(id);
    }
    // With no clans the inner loop below would run zero times for a clan's person and leave those
    // lines unchecked.
    ASSERT_FALSE(clans.empty());
    const std::filesystem::path demo = fixtures::SharedDemoData(KM_MAKE_DEMO_DATA) / "VESSA2";
    const std::vector<Declaration> declarations = ScriptLines(SourceAsset(""), "Person ");
    ASSERT_GE(declarations.size(), 8u) << "the scripts' people were found";
    std::set<std::string> checked;
    for (const Declaration& declaration : declarations)
    {
        // An individual kept at home is where the world puts it, never placed by its quest.
        if (declaration.line.find(" named ") != std::string::npos && declaration.line.find("atHome") != std::string::npos)
            continue;
        // A clan's person is of the player's clan or the region's: any of them.
        const bool clan = declaration.line.find("VampireClan") != std::string::npos;
        // A person of no clan goes round once with clan id 0; a clan's person goes round once for
        // each clan of the faction file.
        for (const int32_t clanId : clan ? clans : std::vector<int32_t>{0})
        {
            // Both the player's clan and the region's are set before the line is parsed, so the
            // person gets this clan whichever of the two its script line asks for.
            world.vampireClan = clanId;
            world.regionFactions[IQuestWorld::RegionFactions::VampireClan] = clanId;
            const std::string what = declaration.script + ": " + declaration.line;
            std::unique_ptr<Quest> quest = Parse(declaration.script, {declaration.line});
            ASSERT_TRUE(quest) << what;
            const Symbol symbol(SymbolAfter(declaration.line, 1));
            const auto& person = dynamic_cast<const Person&>(*quest->GetResource(symbol));
            const FactionFile::FactionData& faction = person.FactionData();
            // A set, so a faction with the same flat for both sexes is checked once.
            std::set<int32_t> flats;
            // "female" has to be looked for before "male", because it contains that word: the
            // other way round, a woman's line would be checked against flat1. A line that names
            // neither has both flats checked.
            if (person.IsIndividualNPC())
                flats = {faction.flat1};
            else if (declaration.line.find("female") != std::string::npos)
                flats = {faction.flat2};
            else if (declaration.line.find("male") != std::string::npos)
                flats = {faction.flat1};
            else
                flats = {faction.flat1, faction.flat2};
            for (const int32_t flat : flats)
            {
                const FactionFile::FlatData sprite = FactionFile::GetFlatData(flat);
                const std::string where = what + " (faction " + std::to_string(faction.id) + ", flat " +
                                          std::to_string(sprite.archive) + "/" + std::to_string(sprite.record) + ")";
                EXPECT_TRUE(RDBLayout::IsNPCFlat(sprite.archive)) << where << " is no person's picture";
                const TextureFile archive((demo / TextureFile::IndexToFileName(sprite.archive)).string(),
                                          FileUsage::UseMemory, true);
                // Records count from 0, so the record has to be below the count: an archive of 5
                // records ends at record 4.
                EXPECT_LT(sprite.record, archive.RecordCount()) << where << " is missing from the demo data";
            }
            checked.insert(what);
        }
    }
    // Proves that the loop really reached a known line. The text has to match exactly, so it also
    // depends on ScriptLines having removed tabs and carriage returns.
    EXPECT_TRUE(checked.count("KMERRAND: Person _clerk_ faction town_watch local male")) << "the errand's clerk";
}

// An item that a shipped script lays down at a place lies there as its
// world picture, which the demo data holds.
TEST_F(QuestTablesTest, EveryItemTheShippedScriptsLayDownHasItsPictureInTheDemoData)
{
    const std::filesystem::path demo = fixtures::SharedDemoData(KM_MAKE_DEMO_DATA) / "VESSA2";
    const std::vector<Declaration> items = ScriptLines(SourceAsset(""), "Item ");
    const std::vector<Declaration> placed = ScriptLines(SourceAsset(""), "place item ");
    ASSERT_FALSE(placed.empty());
    for (const Declaration& placing : placed)
    {
        const std::string symbol = SymbolAfter(placing.line, 2);
        // The script has to match as well as the symbol, since two scripts may use the same symbol
        // for different items.
        const auto declared = std::find_if(items.begin(), items.end(), [&](const Declaration& item) {
            return item.script == placing.script && SymbolAfter(item.line, 1) == symbol;
        });
        // Has to stop the test here, because the end iterator must not be dereferenced below.
        ASSERT_NE(declared, items.end()) << placing.script << ": " << placing.line;
        // The quest consists of the declaration alone; the item's world picture is read without
        // running the script that places it.
        Quest& quest = Start(placing.script, {declared->line});
        const auto& item = dynamic_cast<const Item&>(*quest.GetResource(Symbol(symbol)));
        const TextureFile pictures((demo / TextureFile::IndexToFileName(item.WorldTextureArchive())).string(),
                                   FileUsage::UseMemory, true);
        EXPECT_LT(item.WorldTextureRecord(), pictures.RecordCount())
            << placing.script << ": " << declared->line << " lies about as " << item.WorldTextureArchive() << "/"
            << item.WorldTextureRecord();
    }
}

} // namespace
} // namespace km
