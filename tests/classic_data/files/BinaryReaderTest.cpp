/*
 * Checks that fixed-width numbers, byte runs and UTF-8 text pass unchanged through the stream
 * readers and writers, in little-endian order, over memory and over a file. Sample builds a byte
 * sequence with the fixture writer and ExpectRoundTrip reads it back, so the two must list the
 * same values in the same order. The later tests cover reads past the end, text whose characters
 * take several bytes, and a reader and a writer that move one common position because they share a
 * stream.
 */
#include "classic_data/files/BinaryReader.h"
#include "classic_data/files/BinaryWriter.h"
#include "classic_data/files/FileErrors.h"
#include "classic_data/files/FileStream.h"
#include "classic_data/files/MemoryStream.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/TempDir.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using Bytes = std::vector<uint8_t>;

std::shared_ptr<MemoryStream> Memory(Bytes bytes)
{
    return std::make_shared<MemoryStream>(std::make_shared<Bytes>(std::move(bytes)));
}

// Every value read back as written, over memory and over a file.
void ExpectRoundTrip(const std::shared_ptr<Stream>& stream)
{
    BinaryReader r(stream);
    EXPECT_EQ(r.ReadByte(), 0xFE);
    EXPECT_EQ(r.ReadSByte(), -2);
    EXPECT_EQ(r.ReadInt16(), -300);
    EXPECT_EQ(r.ReadUInt16(), 0xABCD);
    EXPECT_EQ(r.ReadInt32(), -70000);
    EXPECT_EQ(r.ReadUInt32(), 0xDEADBEEFu);
    EXPECT_EQ(r.ReadInt64(), -5000000000LL);
    EXPECT_EQ(r.ReadUInt64(), 0x0102030405060708ULL);
    EXPECT_EQ(r.ReadSingle(), 1.5f);
    EXPECT_EQ(r.ReadChars(3), "abc");
    // Asks for ten bytes with two left: a byte run comes back short instead of throwing, unlike
    // the fixed-width read below.
    EXPECT_EQ(r.ReadBytes(10), (Bytes{1, 2}));
    EXPECT_EQ(r.Position(), r.Length());
    EXPECT_THROW(r.ReadByte(), EndOfStreamError);
}

Bytes Sample()
{
    fixtures::BinaryWriter w;
    w.U8(0xFE).I8(-2).I16(-300).U16(0xABCD).I32(-70000).U32(0xDEADBEEF).I64(-5000000000LL)
        .U64(0x0102030405060708ULL).F32(1.5f).Text("abc").U8(1).U8(2);
    return w.Take();
}

TEST(BinaryReaderTest, ReadsEveryWidthFromMemoryAndFile)
{
    ExpectRoundTrip(Memory(Sample()));

    fixtures::TempDir dir;
    fixtures::WriteFile(dir / "sample.bin", Sample());
    ExpectRoundTrip(std::make_shared<FileStream>((dir / "sample.bin").string(), true));
}

TEST(BinaryReaderTest, TruncatedValueThrowsAndLeavesPosition)
{
    fixtures::TempDir dir;
    fixtures::WriteFile(dir / "three.bin", Bytes{1, 2, 3});
    const std::shared_ptr<Stream> streams[] = {
        Memory(Bytes{1, 2, 3}),
        std::make_shared<FileStream>((dir / "three.bin").string(), true),
    };
    for (const auto& stream : streams)
    {
        BinaryReader r(stream);
        // Two of the three bytes remain, too few for a four-byte integer. The failed read must
        // consume neither, so the next two-byte read still gets 2 and 3, which is 0x0302.
        r.SetPosition(1);
        try
        {
            r.ReadInt32();
            FAIL() << "no error";
        }
        catch (const EndOfStreamError& e)
        {
            EXPECT_STREQ(e.what(), "Unable to read beyond the end of the stream.");
        }
        EXPECT_EQ(r.Position(), 1);
        EXPECT_EQ(r.ReadUInt16(), 0x0302);
        // Beyond the end: nothing to read, no error for the tolerant reads.
        r.SetPosition(100);
        EXPECT_TRUE(r.ReadBytes(4).empty());
        EXPECT_EQ(r.ReadChars(4), "");
        EXPECT_THROW(r.SetPosition(-1), IOError);
        EXPECT_THROW(r.ReadBytes(-1), IOError);
    }
}

TEST(BinaryReaderTest, ReadCharsCountsCharactersNotBytes)
{
    // "é" is two bytes, "€" three; a bad byte is one replacement character.
    BinaryReader r(Memory(Bytes{0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xFF, 'z'}));
    // Two characters take five bytes here, two for the first and three for the second, which
    // leaves the reader on 0xFF.
    EXPECT_EQ(r.ReadChars(2), "\xC3\xA9\xE2\x82\xAC");
    // The bad byte yields U+FFFD, encoded as EF BF BD, and uses up only itself, so 'z' is still
    // there for the next read.
    EXPECT_EQ(r.ReadChars(1), "\xEF\xBF\xBD");
    EXPECT_EQ(r.ReadChars(1), "z");
}

TEST(BinaryWriterTest, WritesLittleEndianAndFileWritesShareThePosition)
{
    fixtures::TempDir dir;
    fixtures::WriteFile(dir / "w.bin", Bytes(8, 0));
    auto file = std::make_shared<FileStream>((dir / "w.bin").string(), false);
    BinaryWriter w(file);
    BinaryReader r(file);
    w.WriteUInt16(0x0201);
    w.WriteInt32(-1);
    // Two bytes and then four were written through the writer, and the reader on the same stream
    // stands at 6 too. Its next read takes the untouched zeros at 6 and 7, so the following write
    // lands at 8 and makes the file nine bytes long.
    EXPECT_EQ(r.Position(), 6);
    EXPECT_EQ(r.ReadUInt16(), 0); // read after write at the shared position
    w.WriteByte(7);                // write after read, grows the file
    w.Flush();
    EXPECT_EQ(file->Length(), 9);
    r.SetPosition(0);
    EXPECT_EQ(r.ReadBytes(9), (Bytes{1, 2, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 7}));
}

TEST(BinaryWriterTest, FileStreamOpenFailureNamesTheFile)
{
    fixtures::TempDir dir;
    try
    {
        FileStream stream((dir / "absent.bin").string(), true);
        FAIL() << "opened a missing file";
    }
    catch (const IOError& e)
    {
        EXPECT_NE(std::string(e.what()).find("absent.bin"), std::string::npos);
    }
}

} // namespace
} // namespace km
