/*
 * Checks BookFile by building book images with BookWriter, opening them from a temporary folder or
 * straight from bytes, and reading back header fields, pages and log messages. The file name
 * steers the outcome: a name of the BOK00007.TXT kind replaces the stored price with one drawn
 * from a generator seeded by the book's own bytes. Page reads depend on an earlier successful
 * OpenBook, and one BookFile can be opened again with other data.
 */
#include "classic_data/text/BookFile.h"
#include "utility/KMRandom.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "fixtures/text/BookWriter.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace km {
namespace {

using F = TextFile::Formatting;
using fixtures::BookWriter;
using fixtures::LogCapture;
using fixtures::TempDir;

// Recomputes the price independently: the first four bytes, lowest first, form the seed, and one
// draw from 300 to 800 inclusive follows. It needs at least four bytes and reseeds the static
// KMRandom generator as a side effect.
int32_t ExpectedPrice(const std::vector<uint8_t>& bytes)
{
    KMRandom::SetSeed(static_cast<uint32_t>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (bytes[3] << 24)));
    return KMRandom::random_range_inclusive(300, 800);
}

// The stored price of 55 lies outside 300 to 800, so it can't be mistaken for a generated one.
BookWriter TwoPages()
{
    BookWriter book;
    book.title = "The Fall of Vessa";
    book.author = "Anonymous";
    book.price = 55;
    book.pages = {{0xFD, 'C', 'h', 'a', 'p', 't', 'e', 'r', 0x00, 'O', 'n', 'e'}, {'E', 'n', 'd', '.'}};
    return book;
}

TEST(BookFileTest, OpensFromTheBooksFolderWithAFixedRandomPrice)
{
    TempDir dir;
    auto book = TwoPages();
    book.naughty = true;
    const auto bytes = book.Build();
    fixtures::WriteFile(dir / "books" / "BOK00007.TXT", bytes);

    BookFile file;
    // The name is accepted in lower case.
    ASSERT_TRUE(file.OpenBook(dir.Path(), "bok00007.txt", FileUsage::UseMemory, true));
    EXPECT_EQ(file.Title(), "The Fall of Vessa");
    EXPECT_EQ(file.Author(), "Anonymous");
    EXPECT_TRUE(file.IsNaughty());
    EXPECT_EQ(file.PageCount(), 2);
    EXPECT_EQ(file.Price(), ExpectedPrice(bytes));
    EXPECT_GE(file.Price(), 300);
    EXPECT_LE(file.Price(), 800);

    // The same first four bytes give the same price whatever price is stored.
    book.price = 9999;
    fixtures::WriteFile(dir / "books" / "BOK00008.TXT", book.Build());
    BookFile other;
    ASSERT_TRUE(other.OpenBook(dir.Path(), "BOK00008.TXT", FileUsage::UseDisk, true));
    EXPECT_EQ(other.Price(), file.Price());

    // The 0x00 byte between the words becomes a token of its own, so page 0 yields centering,
    // "Chapter", new line and "One".
    const auto page0 = file.GetPageTokens(0);
    ASSERT_EQ(page0.size(), 4u);
    EXPECT_EQ(page0[0].formatting, F::JustifyCenter);
    EXPECT_EQ(page0[1].text, "Chapter");
    EXPECT_EQ(page0[3].text, "One");
    EXPECT_EQ(TextFile::GetTokenLines(other.GetPageTokens(1)), std::vector<std::string>{"End."});
}

TEST(BookFileTest, RefusesOtherNamesAndMissingFiles)
{
    TempDir dir;
    // BOOK1.TXT really exists, so its refusal comes from the name. BOK00001.TXT is the reverse: an
    // accepted name with no file behind it.
    fixtures::WriteFile(dir / "books" / "BOOK1.TXT", TwoPages().Build());
    BookFile file;
    EXPECT_FALSE(file.OpenBook(dir.Path(), "BOOK1.TXT", FileUsage::UseMemory, true));
    EXPECT_FALSE(file.OpenBook(dir.Path(), "BOK00001.DAT", FileUsage::UseMemory, true));
    EXPECT_FALSE(file.OpenBook(dir.Path(), "BOK00001.TXT", FileUsage::UseMemory, true));
}

TEST(BookFileTest, BytesKeepTheStoredPriceUnlessNamedLikeABook)
{
    BookFile file;
    ASSERT_TRUE(file.OpenBook(TwoPages().Build(), "MyModBook.txt"));
    EXPECT_EQ(file.Price(), 55);
    ASSERT_TRUE(file.OpenBook(TwoPages().Build(), "bok00001.txt"));
    EXPECT_EQ(file.Price(), ExpectedPrice(TwoPages().Build()));
}

TEST(BookFileTest, PageCountBeyondItsOffsetsReportsHowFarItGot)
{
    // Five pages announced, the file cut after the third offset.
    auto book = TwoPages();
    book.pages = {{'a'}, {'b'}, {'c'}, {'d'}, {'e'}};
    auto bytes = book.Build();
    // The offset table starts at byte 236 with four bytes per page, so 248 bytes keep offsets 0, 1
    // and 2. The loop number in the message counts from zero: 2 is the last offset read, and
    // reading number 3 fails.
    bytes.resize(236 + 3 * 4);

    LogCapture log;
    BookFile file;
    EXPECT_FALSE(file.OpenBook(bytes, "BOK00001.TXT"));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, LogType::Error);
    EXPECT_EQ(log.Entries()[0].message,
              "EndOfStreamException encountered for modded book BOK00001.TXT.\n"
              "The last piece of data that was successfully read was the Book's Page Offsets: Loop 2 of 5.\n"
              "Unable to read beyond the end of the stream.");

    // At 100 bytes the data ends inside the fixed header, after the title, so the message names a
    // header field instead of a loop.
    bytes.resize(100);
    EXPECT_FALSE(file.OpenBook(bytes, "BOK00001.TXT"));
    EXPECT_TRUE(log.Contains("was the Book's Title.\n"));
}

TEST(BookFileTest, PagesOutsideTheFileOrTheTable)
{
    auto book = TwoPages();
    book.pages = {{'a', 'b'}};
    auto bytes = book.Build();
    bytes.pop_back(); // the last page loses its end byte and runs to the end of the file
    BookFile file;
    ASSERT_TRUE(file.OpenBook(bytes, "x.txt"));
    EXPECT_EQ(TextFile::GetTokenLines(file.GetPageTokens(0)), std::vector<std::string>{"ab"});
    EXPECT_THROW(file.GetPageTokens(1), std::out_of_range);
    EXPECT_THROW(file.GetPageTokens(-1), std::out_of_range);

    // An offset past the end of the file gives an empty page.
    fixtures::BinaryWriter w;
    w.Bytes(bytes);
    auto patched = w.Take();
    // Bytes 236 and 237 are the low half of the first page offset, which becomes at least 65535. A
    // bad offset still opens and reads as empty, whereas a bad page index throws.
    patched[236] = 0xFF;
    patched[237] = 0xFF;
    ASSERT_TRUE(file.OpenBook(patched, "x.txt"));
    EXPECT_TRUE(file.GetPageTokens(0).empty());

    book.pages.clear();
    ASSERT_TRUE(file.OpenBook(book.Build(), "x.txt"));
    try
    {
        file.GetPageTokens(0);
        FAIL() << "a book without pages has no page 0";
    }
    catch (const std::out_of_range& error)
    {
        EXPECT_STREQ(error.what(), "BookFile: Invalid page index.");
    }
}

TEST(BookFileTest, MessageToBookFilename)
{
    // 0x1234 is 4660, but only its low byte 0x34, which is 52, reaches the name, padded to five
    // digits.
    EXPECT_EQ(BookFile::messageToBookFilename(0x1234), "BOK00052.TXT");
    EXPECT_EQ(BookFile::messageToBookFilename(7), "BOK00007.TXT");
}

} // namespace
} // namespace km
