/*
 * Checks how TextFile turns bytes into tokens and how it serves records from a TEXT.RSC image. The
 * token tests feed small byte arrays to ReadTokens, while the database tests build whole images
 * with TextRscWriter, load them, and look records up by index or id. Bytes fetched for a record
 * keep their end code, which lets them go straight into ReadTokens. Failures take different forms,
 * such as an empty optional, -1, false or an exception, and the tests pin which one applies where.
 */
#include "classic_data/text/TextFile.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/TempDir.h"
#include "fixtures/text/TextRscWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace km {
namespace {

using F = TextFile::Formatting;
using Token = TextFile::Token;
using fixtures::TempDir;
using fixtures::TextBytes;
using fixtures::TextRscWriter;

// ReadTokens returns an optional. A missing result is recorded as a failure and replaced by an
// empty list, because a function that returns a value can't use the ASSERT macros to stop.
std::vector<Token> Tokens(const std::vector<uint8_t>& bytes, F end = F::EndOfRecord)
{
    auto tokens = TextFile::ReadTokens(bytes, 0, end);
    EXPECT_TRUE(tokens.has_value());
    return tokens.value_or(std::vector<Token>{});
}

TEST(TextFileTokensTest, TextNewLineAndEndCode)
{
    // The 0x00 closes the running text "AB" and adds a new line token. 0xFE ends the read without
    // a token, so 'D' is never reached.
    const auto tokens = Tokens({'A', 'B', 0x00, 'C', 0xFE, 'D'});
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[0], Token(F::Text, "AB", 0, 0));
    EXPECT_EQ(tokens[1], Token(F::NewLine, "", 0, 0));
    EXPECT_EQ(tokens[2], Token(F::Text, "C", 0, 0));
}

TEST(TextFileTokensTest, PrefixCodesKeepTheirByteInX)
{
    struct Case
    {
        std::vector<uint8_t> bytes;
        std::vector<Token> expected;
    };
    // 0xFB and 0xF9 take the next byte as their x value, even if it equals the end code: in FB FE
    // FE the first FE becomes x = 254 and only the second one ends the record. 0xFD and 0xFF take
    // no argument, so the letter after them stays text. A 0xFB with nothing behind it gets x = 0.
    const Case cases[] = {
        {{0xFB, 0x10}, {Token(F::PositionPrefix, "", 16, 0)}},
        {{'A', 0xFB}, {Token(F::Text, "A", 0, 0), Token(F::PositionPrefix, "", 0, 0)}},
        {{0xF9, 0x02, 'X'}, {Token(F::FontPrefix, "", 2, 0), Token(F::Text, "X", 0, 0)}},
        // The byte after a font code is swallowed even when it is the end code.
        {{0xF9, 0xFE, 'A', 0xFE}, {Token(F::FontPrefix, "", 254, 0), Token(F::Text, "A", 0, 0)}},
        {{0xFB, 0xFE, 0xFE}, {Token(F::PositionPrefix, "", 254, 0)}},
        {{0xFD, 'H', 'i', 0xFF, 'Y', 'o'},
         {Token(F::JustifyCenter), Token(F::Text, "Hi", 0, 0), Token(F::SubrecordSeparator),
          Token(F::Text, "Yo", 0, 0)}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tokens(c.bytes), c.expected);
}

TEST(TextFileTokensTest, TextRangeIs32To127)
{
    // Both limits are tested from each side. 32 and 127 join into one text token, while 31 and 128
    // each become a format token whose value is the raw byte.
    const auto tokens = Tokens({31, 32, 127, 128});
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(static_cast<int>(tokens[0].formatting), 31);
    EXPECT_EQ(tokens[1], Token(F::Text, std::string(" \x7F"), 0, 0));
    EXPECT_EQ(static_cast<int>(tokens[2].formatting), 128);
}

TEST(TextFileTokensTest, FontCodeAsLastByteFailsWithoutReadingPastTheEnd)
{
    // A font code needs its argument: as the last byte it throws, unlike the position code 0xFB,
    // which falls back to 0.
    const std::vector<uint8_t> bytes{'A', 0xF9};
    EXPECT_THROW(TextFile::ReadTokens(bytes, 0, F::EndOfRecord), std::out_of_range);
}

TEST(TextFileTokensTest, EmptyBufferPositionPastEndAndSpanPosition)
{
    // No bytes at all gives no value, but a position equal to the size, here 3, gives a value
    // holding an empty list. Callers have to tell the two apart.
    EXPECT_FALSE(TextFile::ReadTokens(std::vector<uint8_t>{}, 0, F::EndOfRecord).has_value());
    const std::vector<uint8_t> bytes{'A', 0xF6, 'B'};
    const auto past = TextFile::ReadTokens(bytes, 3, F::EndOfRecord);
    ASSERT_TRUE(past.has_value());
    EXPECT_TRUE(past->empty());

    // The span overload moves the caller's position forward. It stops at index 1, on the 0xF6, so
    // a caller that wants the next page has to step over that byte itself.
    int32_t position = 0;
    const auto page = TextFile::ReadTokens(std::span<const uint8_t>(bytes), position, F::EndOfPage);
    ASSERT_EQ(page->size(), 1u);
    EXPECT_EQ(position, 1); // left on the end byte
}

TEST(TextFileTokensTest, TokenHelpers)
{
    const std::vector<Token> two{TextFile::CreateTextToken("a"), TextFile::CreateFormatToken(F::JustifyLeft)};
    const std::vector<Token> three(3, TextFile::CreateTextToken("b"));
    // The new line goes between the lists at index 2, giving 2 + 1 + 3 = 6 tokens. It is added
    // only when both lists have content, so joining with an empty list returns the other one
    // unchanged.
    const auto joined = TextFile::AppendTokens(two, three, true);
    ASSERT_EQ(joined.size(), 6u);
    EXPECT_EQ(joined[2], TextFile::NewLineToken());
    EXPECT_EQ(TextFile::AppendTokens(two, three, false).size(), 5u);
    EXPECT_EQ(TextFile::AppendTokens({}, three, true), three);
    EXPECT_EQ(TextFile::AppendTokens(two, {}, true), two);
    // Every text token counts as a line here, even the three without a new line between them. The
    // format tokens add no lines.
    EXPECT_EQ(TextFile::GetTokenLines(joined), (std::vector<std::string>{"a", "b", "b", "b"}));
    EXPECT_EQ(TextFile::TabToken(), Token(F::PositionPrefix, "", 0, 0));
}

// Loads an image from memory under the one accepted name. An exception from Load passes through
// the helper to the test, and each call returns a separate TextFile.
class TextFileDatabaseTest : public ::testing::Test
{
protected:
    TextFile LoadBytes(const std::vector<uint8_t>& bytes)
    {
        TextFile file;
        file.Load(bytes, "TEXT.RSC");
        return file;
    }
};

TEST_F(TextFileDatabaseTest, RecordsById)
{
    // Indexes follow the order in which records are written, not their ids: 2200 is index 0, 35 is
    // index 1 and 7 is index 2.
    const auto bytes = TextRscWriter()
                           .TextRecord(2200, "Choose a gender")
                           .Record(35, {'A', 'B', 0x00, 'C', 0xFE})
                           .Record(7, {0xFE})
                           .Build();
    const TextFile file = LoadBytes(bytes);
    ASSERT_TRUE(file.IsLoaded());
    EXPECT_EQ(file.RecordCount(), 3);
    EXPECT_EQ(file.IndexToId(1), 35);
    EXPECT_EQ(file.IdToIndex(7), 2);
    EXPECT_EQ(*file.GetBytesById(35), (std::vector<uint8_t>{'A', 'B', 0x00, 'C', 0xFE}));

    const auto tokens = TextFile::ReadTokens(*file.GetBytesById(35), 0, F::EndOfRecord);
    ASSERT_EQ(tokens->size(), 3u);
    EXPECT_EQ((*tokens)[2].text, "C");

    // A record of only its end code gives an empty array, not none.
    const auto empty = TextFile::ReadTokens(*file.GetBytesById(7), 0, F::EndOfRecord);
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());

    const auto record = file.GetTextRecordByIndex(1);
    EXPECT_EQ(record.id, 35);
    // The readable form writes codes as [0xNN] and includes the end code.
    EXPECT_EQ(record.text, "AB[0x00]C[0xFE]");
}

TEST_F(TextFileDatabaseTest, LookupsOutsideTheIndexGiveNothing)
{
    // The single record has id 1 at index 0, so index 1 is out of range although id 1 exists. Most
    // lookups answer with -1 or no value, but GetTextRecordByIndex throws.
    const TextFile file = LoadBytes(TextRscWriter().TextRecord(1, "x").Build());
    EXPECT_EQ(file.IndexToId(-1), -1);
    EXPECT_EQ(file.IndexToId(1), -1);
    EXPECT_EQ(file.IdToIndex(2), -1);
    EXPECT_FALSE(file.GetBytesByIndex(1).has_value());
    EXPECT_FALSE(file.GetBytesById(2).has_value());
    EXPECT_THROW(file.GetTextRecordByIndex(1), std::out_of_range);

    // Before any load GetTextRecordByIndex doesn't throw; it returns a record with id 0 for
    // whatever index is asked.
    const TextFile unloaded;
    EXPECT_EQ(unloaded.IndexToId(0), -1);
    EXPECT_FALSE(unloaded.GetBytesByIndex(0).has_value());
    EXPECT_EQ(unloaded.GetTextRecordByIndex(5).id, 0);
}

TEST_F(TextFileDatabaseTest, HeaderLengthDecidesTheRecordCount)
{
    // The count comes from the header length, not from the records present. The results fit six
    // bytes per entry after the first six: 12 gives one record, 6 to 11 give none, and 5 is too
    // short to load.
    const auto one = TextRscWriter().TextRecord(1, "a").TextRecord(2, "b").HeaderLength(12).Build();
    EXPECT_EQ(LoadBytes(one).RecordCount(), 1);
    for (uint16_t length = 6; length <= 11; ++length)
        EXPECT_EQ(LoadBytes(TextRscWriter().TextRecord(1, "a").HeaderLength(length).Build()).RecordCount(), 0);

    TextFile file;
    EXPECT_THROW(file.Load(TextRscWriter().TextRecord(1, "a").HeaderLength(5).Build(), "TEXT.RSC"),
                 std::runtime_error);
    EXPECT_FALSE(file.IsLoaded());
    // An index that claims more entries than the file holds.
    EXPECT_THROW(file.Load(std::vector<uint8_t>{0x60, 0x00, 1, 0}, "TEXT.RSC"), std::runtime_error);
}

TEST_F(TextFileDatabaseTest, RecordIdTwiceFailsTheLoad)
{
    TextFile file;
    // A good load comes first so that the test can show the failed one discards it: afterwards id
    // 1 is gone too, rather than left over from the earlier data.
    file.Load(TextRscWriter().TextRecord(1, "ok").Build(), "TEXT.RSC");
    ASSERT_TRUE(file.IsLoaded());
    try
    {
        file.Load(TextRscWriter().TextRecord(9, "a").TextRecord(9, "b").Build(), "TEXT.RSC");
        FAIL() << "a repeated id must fail the load";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_NE(std::string(error.what()).find("9"), std::string::npos);
    }
    EXPECT_FALSE(file.IsLoaded());
    EXPECT_EQ(file.IdToIndex(1), -1);
}

TEST_F(TextFileDatabaseTest, BrokenRecordsThrowWhenRead)
{
    // No end code before the end of the file, and an offset past the end.
    const TextFile file =
        LoadBytes(TextRscWriter().TextRecord(2, "c").Record(1, {'a', 'b'}).OffsetOverride(0, 5000).Build());
    // Loading accepts both damaged records, and the error appears only when one is fetched. The
    // override applies to index 0, which is id 2; id 1 is last in the file and has no end code to
    // stop at.
    EXPECT_THROW(file.GetBytesById(1), std::runtime_error);
    EXPECT_THROW(file.GetBytesById(2), std::runtime_error);
}

TEST(TextFileLoadTest, OpensTheFileInBothModesAndChecksTheName)
{
    TempDir dir;
    fixtures::WriteFile(dir / "TEXT.RSC", TextRscWriter().TextRecord(454, "Not enough gold.").Build());
    for (const FileUsage usage : {FileUsage::UseMemory, FileUsage::UseDisk})
    {
        TextFile file(dir.Path(), "TEXT.RSC", usage, true);
        ASSERT_TRUE(file.IsLoaded());
        EXPECT_EQ(TextFile::GetTokenLines(*TextFile::ReadTokens(*file.GetBytesById(454), 0, F::EndOfRecord)),
                  std::vector<std::string>{"Not enough gold."});
    }

    // The name check is case sensitive, unlike the one for books, and a wrong name throws. A
    // correct name with no file behind it only returns false.
    TextFile file;
    try
    {
        file.Load(dir.Path(), "text.rsc", FileUsage::UseMemory, true);
        FAIL() << "only TEXT.RSC is accepted";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "TextFile: File 'text.rsc' is not a supported text file.");
    }
    TempDir empty;
    EXPECT_FALSE(file.Load(empty.Path(), "TEXT.RSC", FileUsage::UseMemory, true));
    EXPECT_FALSE(file.IsLoaded());
}

TEST(TextFileLoadTest, DumpToCsv)
{
    TempDir dir;
    TextFile file;
    file.Load(TextRscWriter().TextRecord(3, "Hi \"there\"").Record(4, {0xFD, 'x', 0xFE}).Build(), "TEXT.RSC");
    file.DumpToCSV(dir / "dump.csv");
    // Binary mode keeps line endings untranslated, so the comparison covers the exact bytes
    // written.
    std::ifstream in(dir / "dump.csv", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "sep=\t\n\"ID\"\t\"DATA\"\n\"3\"\t\"Hi \"there\"[0xFE]\"\n\"4\"\t\"[0xFD]x[0xFE]\"\n");
}

} // namespace
} // namespace km
