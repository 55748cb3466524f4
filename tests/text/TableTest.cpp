/*
 * Pins down the format and behaviour of a text table built from source lines: a schema line names
 * the columns and marks one as key, and the lines after it become rows. The tests go from sources
 * that fail to load, through the parsing of good ones, to look-ups and changes on a loaded table.
 * Failures come in several kinds that callers must tell apart: exceptions with exact messages,
 * logged errors with the load continuing, and plain empty or -1 results.
 */
#include "fixtures/LogCapture.h"
#include "text/tables/Table.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace km {
namespace {

using Lines = std::vector<std::string>;

// The reason comes back as text, and a source that loads gives "loaded", so a case that wrongly
// succeeds shows up as a readable mismatch.
std::string LoadError(const Lines& lines)
{
    try
    {
        Table table(lines);
    }
    catch (const std::runtime_error& e)
    {
        return e.what();
    }
    return "loaded";
}

TEST(TableTest, BadSourcesFailToLoadWithTheirReason)
{
    struct Case
    {
        const char* what;
        Lines lines;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"only comments", {"- a comment", "// another", ""}, "Schema not found in source table."},
        {"no key column", {"schema: key, text"}, "Table must tag at least one column as primary using *."},
        {"two key columns", {"schema: *a, *b"}, "Only one column can be key."},
        {"a second schema with a key", {"schema: *a, b", "schema: *c, d"}, "Only one column can be key."},
        {"four values on three plain columns", {"schema: *key, a, b", "k,1,2,3"},
         "Row on line 1 does not match schema. \"k,1,2,3\""},
        {"the line number counts comments", {"- header", "schema: *key, a", "", "k,1,2"},
         "Row on line 3 does not match schema. \"k,1,2\""},
        {"a repeated column name", {"schema: *key, a, a"}, "Column name 'a' appears twice in the schema."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LoadError(c.lines), c.error);
    }
}

TEST(TableTest, SchemaAndRowsAreReadByTheFormat)
{
    struct Case
    {
        const char* what;
        Lines lines;
        std::vector<std::string> columns;
        std::string key;
        std::vector<std::string> row; // empty: the key is absent
    };
    // A "$" column lets values be quoted, and a schema with one is lenient about length: "k" alone
    // fills three columns as "k", "" and "", and extra values are dropped. The "*" mark is looked
    // for before "$", so "*$key" is a quoted key while "$*name" is a column called "*name".
    // Comment marks are tested before the key, which is why "-5" can't be a key.
    const std::vector<Case> cases = {
        {"upper-case schema marker", {"SCHEMA: *key, text", "a, hello"}, {"key", "text"}, "a", {"a", "hello"}},
        {"text after a second colon is dropped", {"schema: *key, text: more, columns", "a, b"}, {"key", "text"},
         "a", {"a", "b"}},
        {"a row before the schema is ignored", {"early, row", "schema: *key, text", "a, b"}, {"key", "text"}, "early",
         {}},
        {"quoted comma, extra value dropped", {"schema: *key, $text, third", R"(k, "a, b", c, extra)"},
         {"key", "text", "third"}, "k", {"k", "a, b", "c"}},
        {"quoting keeps commas, not outer spaces", {"schema: *key, $text", R"(k, "  a, b  ")"}, {"key", "text"}, "k",
         {"k", "a, b"}},
        {"missing trailing values are empty", {"schema: *key, $text, third", "k"}, {"key", "text", "third"}, "k",
         {"k", "", ""}},
        {"a row starting with - is a comment", {"schema: *key, text", "-5, minus"}, {"key", "text"}, "-5", {}},
        {"an inline comment ends the row", {"schema: *key, text", "a, b // note"}, {"key", "text"}, "a", {"a", "b"}},
        {"a whole-line // comment is no row", {"schema: *key, a, b", "// k,1", "k,1,2"}, {"key", "a", "b"}, "k",
         {"k", "1", "2"}},
        {"$ then * keeps the star in the name", {"schema: *key, $*name", R"(k, "v")"}, {"key", "*name"}, "k",
         {"k", "v"}},
        {"* then $ is a quoted key", {"schema: *$key, text", R"("a b", c)"}, {"key", "text"}, "a b", {"a b", "c"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Table table(c.lines);
        ASSERT_EQ(table.ColumnCount(), static_cast<int32_t>(c.columns.size()));
        for (size_t i = 0; i < c.columns.size(); ++i)
            EXPECT_EQ(table.GetColumnName(static_cast<int32_t>(i)), c.columns[i]);
        // An empty expected row stands for an absent key, so GetRow must give nothing and HasValue
        // must agree.
        EXPECT_EQ(table.GetRow(c.key), c.row);
        EXPECT_EQ(table.HasValue(c.key), !c.row.empty());
    }
}

TEST(TableTest, TextIsSplitAtEveryKindOfLineBreak)
{
    // The text mixes CR LF, a lone CR and a lone LF. CR LF has to count as one break, and the
    // value "3" shows that no CR is left on the last row.
    const Table table(std::string_view("schema: *key, text\r\na, 1\rb, 2\nc, 3\r\n"));
    EXPECT_EQ(table.RowCount(), 3);
    EXPECT_EQ(table.GetValue("text", "c"), "3");
}

TEST(TableTest, AQuotedValueCutByACommentIsEmptyAndLogged)
{
    fixtures::LogCapture log;
    // The comment is cut off before quotes are looked at, so the row becomes k, "a with a quote
    // that never closes. The row stays in the table under its key, but the value and the one after
    // it are empty.
    const Table table(Lines{"schema: *key, $text, third", R"(k, "a // b", c)"});
    EXPECT_EQ(table.GetValue("text", "k"), "");
    EXPECT_EQ(table.GetValue("third", "k"), "");
    EXPECT_TRUE(log.Contains(LogType::Error, R"(Table read error on line 'k, "a'. Expected closing string literal )"
                                             R"(and reached end of line instead. Ensure string literals are )"
                                             R"(enclosed "like so")"));
}

TEST(TableTest, ADuplicateKeyAddsARowThatOnlyItsIndexReaches)
{
    fixtures::LogCapture log;
    // The key keeps pointing at the first row, so "A" gives "first". The second row still counts
    // and can be read as row 1.
    const Table table(Lines{"schema: *key, text", "A, first", "A, second"});
    EXPECT_EQ(table.RowCount(), 2);
    EXPECT_EQ(table.GetValue("text", "A"), "first");
    EXPECT_EQ(table.GetValue("text", 1), "second");
    EXPECT_EQ(table.GetRowIndex("A"), 0);
    // The entries are counted because Contains could not tell one report of the duplicate from
    // two.
    int errors = 0;
    for (const auto& entry : log.Entries())
        errors += entry.message.find("Duplicate key found: A") != std::string::npos ? 1 : 0;
    EXPECT_EQ(errors, 1);
}

TEST(TableTest, LookupsFailWithTheirMessages)
{
    Table table(Lines{"schema: *key, text, number", "a, x, 12", "b, y, twelve"});
    // Runs a call and turns its exception into text. "no error" makes a call that fails to throw
    // visible in the comparison.
    const auto error = [](auto&& call) {
        try
        {
            call();
        }
        catch (const std::runtime_error& e)
        {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // The table has two rows, so the row count itself is the first index out of range.
    EXPECT_EQ(error([&] { table.GetValue("text", table.RowCount()); }), "GetValue() index '2' does not exist.");
    EXPECT_EQ(error([&] { table.GetValue("text", -1); }), "GetValue() index '-1' does not exist.");
    EXPECT_EQ(error([&] { table.GetValue("none", "a"); }), "GetValue() columnName 'none' does not exist.");
    // The column is tested before the key.
    EXPECT_EQ(error([&] { table.GetValue("none", "zz"); }), "GetValue() columnName 'none' does not exist.");
    EXPECT_EQ(error([&] { table.GetValue("text", "zz"); }), "GetValue() key 'zz' does not exist.");
    EXPECT_EQ(error([&] { table.SetValue("text", "zz", "v"); }), "SetValue() key 'zz' does not exist.");
    EXPECT_EQ(error([&] { table.SetValue("none", "a", "v"); }), "SetValue() columnName 'none' does not exist.");
    EXPECT_EQ(error([&] { table.GetKeyForValue("none", "x"); }),
              "GetKeyForValue() columnName 'none' does not exist.");
    // The message names GetValue because the integer look-up fails on the same missing key in the
    // same way. A bad key throws, unlike a bad number.
    EXPECT_EQ(error([&] { table.GetInt("number", "zz"); }), "GetValue() key 'zz' does not exist.");

    EXPECT_EQ(table.GetInt("number", "a"), 12);
    // Text that is no number gives -1, which a caller can't tell from a stored -1.
    EXPECT_EQ(table.GetInt("number", "b"), -1);
    // Reading a whole row by a bad index gives an empty row, where GetValue with the same index
    // throws.
    EXPECT_TRUE(table.GetRow(table.RowCount()).empty());
    EXPECT_TRUE(table.GetRow(-1).empty());
    EXPECT_EQ(table.GetColumnName(3), "");
    EXPECT_EQ(table.GetColumnIndex("number"), 2);
    // Column names are matched with their case, so "Number" is not "number".
    EXPECT_EQ(table.GetColumnIndex("Number"), -1);
    EXPECT_EQ(table.GetKeyForValue("text", "y"), "b");
    // A value that no row holds gives no key, while an unknown column throws, as tested above.
    EXPECT_EQ(table.GetKeyForValue("text", "q"), std::nullopt);
}

TEST(TableTest, SetRowReplacesAWholeRowOfTheRightLengthOnly)
{
    Table table(Lines{"schema: *key, a, b", "k, 1, 2"});
    // Two values for three columns are refused as a whole, and the next line shows that no part of
    // the row was written.
    EXPECT_FALSE(table.SetRow({"k", "9"}));
    EXPECT_EQ(table.GetRow("k"), (std::vector<std::string>{"k", "1", "2"}));
    // The first value is the key that picks the row. An unknown one is refused and does not add a
    // row.
    EXPECT_FALSE(table.SetRow({"missing", "9", "9"}));
    EXPECT_TRUE(table.SetRow({"k", "7", "8"}));
    EXPECT_EQ(table.GetRow("k"), (std::vector<std::string>{"k", "7", "8"}));
    table.SetValue("a", "k", "x");
    EXPECT_EQ(table.GetValue("a", "k"), "x");
}

TEST(TableTest, AddedLinesAreAllRowsUnderTheSchema)
{
    Table table(Lines{"schema: *key, text", "a, 1"});
    // The schema is already fixed, so "schema: x, y" is read as a row with key "schema: x" and
    // value "y". The comment is still skipped, which makes one old row plus two new ones.
    table.AddIntoTable({"- comment", "schema: x, y", "b, 2"});
    EXPECT_EQ(table.RowCount(), 3);
    EXPECT_EQ(table.GetValue("text", "schema: x"), "y");
    EXPECT_EQ(table.GetValue("text", "b"), "2");
    // Added lines obey the same length rule as the first load, so three values on two plain
    // columns throw.
    EXPECT_THROW(table.AddIntoTable({"c, 3, extra"}), std::runtime_error);
}

TEST(TableTest, AnEmptyTableHasNoRowsOrColumns)
{
    // A table made without a source has no schema, and look-ups on it give -1 or empty results and
    // do not throw.
    const Table table;
    EXPECT_EQ(table.ColumnCount(), 0);
    EXPECT_EQ(table.RowCount(), 0);
    EXPECT_EQ(table.GetRowIndex("a"), -1);
    EXPECT_TRUE(table.GetRow(0).empty());
}

} // namespace
} // namespace km
