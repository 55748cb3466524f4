/*
 * Exercises the reading of key and value pairs from CSV text, first on strings alone and then on
 * files in a temporary text folder. A mod's asset is asked for before the file, and the pairs read
 * end up as a patch over the localization store's tables. The file tests rely on the fixture to
 * reset the hooks and the store around each test, because both are shared static state.
 */
#include "fixtures/LogCapture.h"
#include "text/TextFixture.h"
#include "text/tables/StringTableCSVParser.h"
#include "text/tables/StringTablePatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace km {
namespace {

using Pairs = StringTableCSVParser::Pairs;

// A first line "Key,Value" is dropped as a header, but the same words further down are an ordinary
// record. Without a header the first line is already data.
TEST(StringTableCSVParserTest, RecordsAreReadByTheRule)
{
    struct Case
    {
        const char* what;
        std::string csv;
        Pairs pairs;
    };
    // A quote inside an unquoted key spoils only its own line, and reading goes on with the next.
    // Words after the second are ignored, spaces are kept, and a lone comma is a record with an
    // empty key and an empty value.
    const std::vector<Case> cases = {
        {"header, plain and quoted comma", "Key,Value\nplain,text\nquoted,\"a, b\"\n",
         {{"plain", "text"}, {"quoted", "a, b"}}},
        {"a doubled quote is one quote", "k,\"say \"\"hi\"\"\"", {{"k", "say \"hi\""}}},
        {"a quoted value keeps its line break", "k,\"one\ntwo\"\nnext,v", {{"k", "one\ntwo"}, {"next", "v"}}},
        {"three words give the first two", "one,two,three", {{"one", "two"}}},
        {"CR LF lines", "Key,Value\r\na,1\r\nb,\"2\"\r\n", {{"a", "1"}, {"b", "2"}}},
        {"a header later in the file is a record", "a,1\nKey,Value", {{"a", "1"}, {"Key", "Value"}}},
        {"a key with a quote skips the line", "bad\"key,v\ngood,w", {{"good", "w"}}},
        {"spaces stay, empty key and value allowed", " k , v \n,\n", {{" k ", " v "}, {"", ""}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(StringTableCSVParser::ParseCSVRows(c.csv), c.pairs);
    }
    EXPECT_EQ(StringTableCSVParser::UnescapeCSVvalue("plain"), "plain");
    // The outer quotes go and each doubled quote becomes one, so the seven characters "a""b"
    // become a"b.
    EXPECT_EQ(StringTableCSVParser::UnescapeCSVvalue("\"a\"\"b\""), "a\"b");
}

class StringTableFilesTest : public fixtures::TextFixture
{
};

TEST_F(StringTableFilesTest, FilesComeFromTheTextFolderUnlessAModHasTheAsset)
{
    WriteFile(TextFolder() / "Options.csv", "Key,Value\nspeed,fast\n");
    EXPECT_EQ(StringTableCSVParser::Load("Options"), (Pairs{{"speed", "fast"}}));
    EXPECT_EQ(StringTableCSVParser::Load("Options.csv"), (Pairs{{"speed", "fast"}}));
    EXPECT_EQ(StringTableCSVParser::Load("Missing"), std::nullopt);
    EXPECT_TRUE(StringTableCSVParser::LoadDictionary("Missing").empty());

    // A file with no content counts as not loaded, the same as a missing one, and does not give an
    // empty list.
    WriteFile(TextFolder() / "Empty.csv", "");
    EXPECT_EQ(StringTableCSVParser::Load("Empty"), std::nullopt);

    std::vector<std::string> asked;
    // The hook sees the name exactly as the caller gave it. "Options" gets the mod's text, but
    // "Options.csv" is a different name to the hook, so that call falls through to the file on
    // disk.
    TextServices::TryGetModTextAsset = [&](std::string_view name) -> std::optional<std::string> {
        asked.emplace_back(name);
        if (name == "Options")
            return std::string("speed,slow");
        return std::nullopt;
    };
    EXPECT_EQ(StringTableCSVParser::Load("Options"), (Pairs{{"speed", "slow"}}));
    EXPECT_EQ(StringTableCSVParser::Load("Options.csv"), (Pairs{{"speed", "fast"}}));
    EXPECT_EQ(asked, (std::vector<std::string>{"Options", "Options.csv"}));
}

TEST_F(StringTableFilesTest, ANameThatIsNoPlainFileNameReadsNothing)
{
    // Both files really exist, so a null result below comes from the rule on names and not from a
    // file that could not be found.
    WriteFile(Assets() / "Secret.csv", "k,v\n");
    WriteFile(TextFolder() / "sub" / "Inner.csv", "k,v\n");
    // The names cover a parent step, both kinds of slash, a bare ".." and an absolute path.
    const std::vector<std::string> names = {"../Secret", "sub/Inner", "sub\\Inner", "..", (Assets() / "Secret").string()};
    for (const std::string& name : names)
    {
        SCOPED_TRACE(name);
        // A new capture for each name keeps the warning of an earlier name from satisfying the
        // check.
        fixtures::LogCapture log;
        EXPECT_EQ(StringTableCSVParser::Load(name), std::nullopt);
        EXPECT_TRUE(log.Contains(LogType::Warning, "is not a plain file name"));
    }
}

TEST_F(StringTableFilesTest, ARepeatedKeyKeepsItsLastValueAndIsLogged)
{
    WriteFile(TextFolder() / "Twice.csv", "a,1\nb,2\na,3\n");
    fixtures::LogCapture log;
    // Key "a" has 1 and then 3, so the dictionary keeps 3. The repeat is only a warning, and "b"
    // is unaffected.
    const auto dictionary = StringTableCSVParser::LoadDictionary("Twice");
    EXPECT_EQ(dictionary, (std::map<std::string, std::string>{{"a", "3"}, {"b", "2"}}));
    EXPECT_TRUE(log.Contains(LogType::Warning, "'Twice' holds the key 'a' more than once"));
}

TEST_F(StringTableFilesTest, TheStoreHasEachTablePatchedOnceAsItLoads)
{
    WriteLocales({"en", "fr"});
    WriteStringTable("en", "Internal_Strings", {{"x", "old"}, {"z", "kept"}});
    WriteStringTable("fr", "Internal_Strings", {{"x", "vieux"}});
    // The patch replaces "x", adds "y" with the last of its two values, and leaves "z" alone
    // because the CSV does not name it.
    WriteFile(TextFolder() / "Internal_Strings.csv", "Key,Value\nx,new\ny,added\ny,again\n");
    int loads = 0;
    TextServices::TryGetModTextAsset = [&](std::string_view name) -> std::optional<std::string> {
        // Each load of the patch asks this hook first, so the count shows how often the table was
        // patched. Returning nothing sends the load on to the file.
        loads += name == "Internal_Strings" ? 1 : 0;
        return std::nullopt;
    };

    StringTable* table = LocalizationStore::GetTable("Internal_Strings");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(*table->GetEntry("x"), "new");
    EXPECT_EQ(*table->GetEntry("y"), "again");
    EXPECT_EQ(*table->GetEntry("z"), "kept");
    // The second request returns the same table object without another patch, so the count stays
    // at 1.
    EXPECT_EQ(LocalizationStore::GetTable("Internal_Strings"), table);
    EXPECT_EQ(loads, 1);

    // A change of locale loads that locale's own table, which needs its own patch: "vieux" becomes
    // "new" and the count rises to 2.
    ASSERT_TRUE(LocalizationStore::SetSelectedLocale("fr"));
    EXPECT_EQ(*LocalizationStore::GetTable("Internal_Strings")->GetEntry("x"), "new");
    EXPECT_EQ(loads, 2);

    // A null table is accepted, and the check is simply that the call returns.
    StringTablePatcher::PostprocessTable(nullptr);
}

} // namespace
} // namespace km
