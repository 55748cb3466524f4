/*
 * Checks how text assets are found and combined from loose files and mods. TryRead returns one
 * text, ReadAll gathers a folder, and Merge lays the mods' JSON lists over built-in records. Tests
 * write their mods, make the manager, and only then write loose files, because WriteLoose switches
 * the assets folder.
 */
#include "../core/ModFixture.h"

#include "engine/json/JsonRecord.h"
#include "mods/core/Mod.h"
#include "mods/replacement/TextAssetReader.h"

#include <gtest/gtest.h>

#include <fstream>

namespace km {
namespace {

namespace fs = std::filesystem;

// The default values matter: an entry that adds a new record keeps them for the keys it leaves
// out.
struct Record
{
    int32_t index = 0;
    std::string name;
    int32_t price = 0;
    bool operator==(const Record&) const = default;
};

// A missing key must leave its field as it is. That lets a mod's entry of index and price change
// the price of a matched record and keep its name.
void ReadRecord(const JsonText::Json& json, Record& record)
{
    JsonRecord::Get(json, "index", record.index);
    JsonRecord::Get(json, "name", record.name);
    JsonRecord::Get(json, "price", record.price);
}

class TextAssetReaderTest : public fixtures::ModFixture
{
protected:
    // Loose files go to a folder of the test's own, taken as the assets
    // folder once the manager (which reads the built assets) is made.
    void WriteLoose(const std::string& relative, const std::string& text)
    {
        Paths::SetAssetsPath(Root() / "assets");
        const fs::path path = Paths::AssetsPath() / relative;
        fs::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the reader looks for it.
        std::ofstream(path, std::ios::binary) << text;
    }

    std::vector<Record> Built() const { return {{10, "Lantern", 40}, {11, "Rope", 5}}; }

    // Without a match test a null function is passed, and Merge can then only append.
    void Merge(std::vector<Record>& records, bool withTest = true)
    {
        TextAssetReader::Merge<Record>(records, "Records.json",
                                       withTest ? TextAssetReader::MatchTest<Record>(&TextAssetReader::IndexMatches<Record>)
                                                : nullptr,
                                       &ReadRecord);
    }
};

TEST_F(TextAssetReaderTest, TryReadTakesTheLooseFileBeforeTheModsAndNeedsARelativePath)
{
    WriteMod("Texts", Manifest("Texts"), {{"Assets/Data/a.txt", "from the mod"}, {"Assets/Data/b.txt", "only mod"}});
    MakeManager();
    WriteLoose("Data/a.txt", "loose");
    EXPECT_EQ(TextAssetReader::TryRead("Data/a.txt"), "loose");
    EXPECT_EQ(TextAssetReader::TryRead("Elsewhere/b.txt"), "only mod") << "found by its file name alone";
    EXPECT_EQ(TextAssetReader::TryRead("Data/c.txt"), std::nullopt);
    // An absolute path, one that starts by climbing, and one that enters a folder and then climbs
    // out above the root.
    for (const char* path : {"/etc/passwd", "../secret.txt", "Data/../../x.txt"})
    {
        EXPECT_THROW(TextAssetReader::TryRead(path), std::invalid_argument) << path;
        EXPECT_THROW(TextAssetReader::ReadAll(path, std::nullopt), std::invalid_argument) << path;
    }
}

TEST_F(TextAssetReaderTest, ReadAllGivesLooseFilesThenTheModsAssetsFolder)
{
    WriteMod("Texts", Manifest("Texts"),
             {{"Assets/Presets/Fair/m.json", "mod"}, {"Assets/Presets/Fair/n.txt", "other ending"},
              {"Presets/Fair/outside.json", "not below Assets"}});
    MakeManager();
    EXPECT_EQ(TextAssetReader::ReadAll("Presets/Fair", std::string("json")), (std::vector<std::string>{"mod"}))
        << "no loose folder";
    WriteLoose("Presets/Fair/b.json", "loose b");
    WriteLoose("Presets/Fair/a.json", "loose a");
    WriteLoose("Presets/Fair/c.txt", "loose c");
    // Loose files come sorted by name, although b was written before a, and the mod's follow.
    EXPECT_EQ(TextAssetReader::ReadAll("Presets/Fair", std::string("json")),
              (std::vector<std::string>{"loose a", "loose b", "mod"}));
    // Without an ending, five texts match: loose a, b and c, and the mod's m.json and n.txt. The
    // file outside Assets still doesn't count.
    EXPECT_EQ(TextAssetReader::ReadAll("Presets/Fair", std::nullopt).size(), 5u);
}

TEST_F(TextAssetReaderTest, MergeLaysTheModsListsOverTheRecordsInModOrder)
{
    WriteMod("First", Manifest("First"),
             {{"Records.json", R"([{"index": 10, "price": 25, "name": "Paper lantern"}, {"index": 50, "name": "Kite"}])"}});
    WriteMod("Second", Manifest("Second"), {{"Records.json", R"([{"index": 10, "price": 30}])"}});
    WriteMod("Off", Manifest("Off"), {{"Records.json", R"([{"index": 11, "price": 1}])"}});
    ModManager& manager = MakeManager();
    // Disabled after loading, so its price of 1 for the rope must not show up.
    manager.GetMod("Off")->Enabled = false;
    // The load order of the mods is looked up, not assumed; a title that isn't found gives the
    // list's size.
    const auto position = [&](const std::string& title) {
        for (size_t i = 0; i < manager.Mods().size(); ++i)
            if (manager.Mods()[i]->Title() == title)
                return i;
        return manager.Mods().size();
    };
    const int32_t laterPrice = position("Second") > position("First") ? 30 : 25;

    std::vector<Record> records = Built();
    Merge(records);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0], (Record{10, "Paper lantern", laterPrice})) << "the later mod wins the price";
    EXPECT_EQ(records[1], (Record{11, "Rope", 5})) << "the disabled mod is ignored";
    // No record has index 50, so the entry is appended, with the default price 0.
    EXPECT_EQ(records[2], (Record{50, "Kite", 0}));
    EXPECT_TRUE(log.Contains("TextAssetReader: 2 entries of Records.json merged from First"));
    EXPECT_TRUE(log.Contains("TextAssetReader: 1 entry of Records.json merged from Second"));

    std::vector<Record> appended = Built();
    Merge(appended, false);
    // Two built-in records, two entries from First and one from Second.
    EXPECT_EQ(appended.size(), 5u) << "without a match test every entry is new";
}

TEST_F(TextAssetReaderTest, AModListThatFailsIsSkippedWholeAndTheOthersStillMerge)
{
    // In the last case the first entry is valid and would set the lantern's price to 1. The price
    // must stay 40, so a list has to be checked to its end before any of it is merged.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"not JSON", "[{\"index\": 10,"},
        {"not a list", R"({"index": 10})"},
        {"entry without index", R"([{"index": 10, "price": 1}, {"price": 2}])"},
    };
    for (const auto& [what, text] : bad)
    {
        // Each round needs a fresh game and an empty mod folder, so that only its own two mods are
        // loaded.
        RestartGame();
        fs::remove_all(ModFolder());
        fs::create_directories(ModFolder());
        WriteMod("Bad", Manifest("Bad"), {{"Records.json", text}});
        // The second entry has a number as its name. Such an entry is dropped alone, and the
        // rope's new price still arrives.
        WriteMod("Good", Manifest("Good"), {{"Records.json", R"([{"index": 11, "price": 6}, {"index": 10, "name": 3}])"}});
        MakeManager();
        log.Clear();
        std::vector<Record> records = Built();
        Merge(records);
        EXPECT_EQ(records[0], (Record{10, "Lantern", 40})) << what;
        EXPECT_EQ(records[1], (Record{11, "Rope", 6})) << what;
        EXPECT_TRUE(log.Contains(LogType::Error, "TextAssetReader: Records.json of Bad was skipped")) << what;
        EXPECT_TRUE(log.Contains("Deserialization of Records.json from Good produced the following messages"))
            << "an entry that does not read is left out";
        EXPECT_TRUE(log.Contains("TextAssetReader: 1 entry of Records.json merged from Good")) << what;
    }
}

} // namespace
} // namespace km
