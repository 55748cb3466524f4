/*
 * Checks how a file, or a byte buffer given directly, is loaded and then read, written and
 * searched through readers and writers. In memory mode the proxy holds the bytes in a shared
 * buffer, and each reader has a position of its own. In disk mode readers and writers work on one
 * open file and move one common position, so the order of calls matters. The tests also pin what
 * an unloaded, closed or failed proxy returns, and how text fields end.
 */
#include "classic_data/files/FileErrors.h"
#include "classic_data/files/FileProxy.h"
#include "engine/Resources.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace km {
namespace {

using Bytes = std::vector<uint8_t>;

// Supplies a temporary folder and resets the static resource registry after each test, since a
// registered name takes the place of a file in memory mode.
class FileProxyTest : public ::testing::Test
{
protected:
    void TearDown() override { Resources::Reset(); }

    std::string Write(const std::string& name, const Bytes& bytes)
    {
        const auto path = dir / name;
        fixtures::WriteFile(path, bytes);
        return path.string();
    }

    fixtures::TempDir dir;
};

TEST_F(FileProxyTest, ReadCStringMeasuresOrReadsFixedLength)
{
    const Bytes bytes{0x41, 0x42, 0x43, 0x00, 0x44};
    struct Case
    {
        int32_t length;
        std::string text;
        int64_t after;
    };
    // Length 0 measures up to the terminator and stops on it, at 3, not after it. A fixed length
    // uses up the whole field and drops the closing null, but a null inside the text stays, as in
    // the five-byte case. The expected string there needs its explicit length, or it would end at
    // that null.
    const Case cases[] = {
        {0, "ABC", 3},
        {4, "ABC", 4},
        {5, std::string("ABC\0D", 5), 5},
    };
    FileProxy proxy(bytes, "field.bin");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.length);
        auto reader = proxy.GetReader();
        EXPECT_EQ(FileProxy::ReadCString(*reader, c.length), c.text);
        EXPECT_EQ(reader->Position(), c.after);
    }
}

TEST_F(FileProxyTest, ReadCStringErrorsAndRanges)
{
    FileProxy proxy(Bytes{'A', 'B', 'C'}, "noterm.bin");
    auto reader = proxy.GetReader();
    EXPECT_THROW(FileProxy::ReadCString(*reader, 0), EndOfStreamError); // no terminator
    reader->SetPosition(1);
    // Only two bytes remain from position 1, so a fixed field of three cannot be filled.
    EXPECT_THROW(FileProxy::ReadCString(*reader, 3), EndOfStreamError);
    EXPECT_EQ(reader->Position(), 1); // a failed read leaves the position

    // The position form reads a field that ends exactly at the end, and
    // returns empty for one byte more.
    EXPECT_EQ(proxy.ReadCString(1, 2), "BC");
    EXPECT_EQ(proxy.ReadCString(1, 3), "");
    EXPECT_EQ(proxy.ReadCString(-1, 2), "");
    EXPECT_EQ(proxy.ReadCString(1, 0), ""); // no terminator before the end
}

TEST_F(FileProxyTest, ReadCStringSkipStandsAfterTheField)
{
    FileProxy proxy(Bytes{'H', 'i', 0, 'x', 'y', 'z', 0, 0, 'N'}, "skip.bin");
    auto reader = proxy.GetReader();
    // The text is measured and ends after "Hi", but the reader then moves to 8, counted from where
    // the field began. The filler "xyz" is passed over and the next byte is 'N'.
    EXPECT_EQ(FileProxy::ReadCStringSkip(*reader, 0, 8), "Hi");
    EXPECT_EQ(reader->ReadByte(), 'N');
}

TEST_F(FileProxyTest, BadUtf8BecomesReplacementCharacters)
{
    FileProxy proxy(Bytes{'a', 0xFF, 'b', 0xE2, 0x82, 0, 0}, "bad.bin");
    auto reader = proxy.GetReader();
    // The lone 0xFF gives one replacement character, and the cut-off sequence E2 82 gives one for
    // both its bytes. The literal is split because 'b' is a hex digit and would otherwise be read
    // as part of the \xBD escape.
    EXPECT_EQ(FileProxy::ReadCString(*reader, 7), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
}

TEST_F(FileProxyTest, MemoryReadersHaveOwnPositionsDiskReadersShareOne)
{
    const Bytes bytes{1, 2, 3, 4, 5, 6};
    const std::string path = Write("data.bin", bytes);

    FileProxy memory(path, FileUsage::UseMemory, true);
    ASSERT_EQ(memory.Usage(), FileUsage::UseMemory);
    auto m1 = memory.GetReader();
    auto m2 = memory.GetReader();
    EXPECT_EQ(m1->ReadUInt16(), 0x0201);
    // The second memory reader still starts at byte 0, although the first has read two bytes.
    EXPECT_EQ(m2->ReadByte(), 1);

    FileProxy disk(path, FileUsage::UseDisk, true);
    ASSERT_EQ(disk.Usage(), FileUsage::UseDisk);
    EXPECT_EQ(disk.Length(), 6);
    auto d1 = disk.GetReader();
    auto d2 = disk.GetReader();
    EXPECT_EQ(d1->ReadUInt16(), 0x0201);
    // The first reader's two bytes moved the common position, so the second gets the third byte,
    // and both then stand at 3.
    EXPECT_EQ(d2->ReadByte(), 3);
    EXPECT_EQ(d1->Position(), 3);
}

TEST_F(FileProxyTest, GetReaderPositionAtOrBeyondEndIsIgnored)
{
    FileProxy proxy(Bytes{9, 8, 7}, "three.bin");
    EXPECT_EQ(proxy.GetReader(2)->Position(), 2);
    // The position equal to the length is already out of range; the reader is still made, but
    // stands at the start.
    EXPECT_EQ(proxy.GetReader(3)->Position(), 0);
    EXPECT_EQ(proxy.GetReader(-5)->Position(), 0);
}

// A reader must keep the bytes alive by itself, since the proxy that made it is destroyed before
// the read.
TEST_F(FileProxyTest, ReadersOutliveTheProxy)
{
    std::unique_ptr<BinaryReader> reader;
    {
        FileProxy proxy(Bytes{0x34, 0x12}, "short.bin");
        reader = proxy.GetReader();
    }
    EXPECT_EQ(reader->ReadUInt16(), 0x1234);
}

TEST_F(FileProxyTest, BuiltInResourceWinsInMemoryModeOnly)
{
    const std::string path = Write("TEXTURE.001", Bytes{1, 1, 1});
    // Registered under the bare file name and two bytes long against the file's three, so content
    // and length show which source was used.
    Resources::Register("TEXTURE.001", Bytes{7, 7});

    FileProxy memory(path, FileUsage::UseMemory, true);
    EXPECT_EQ(*memory.Buffer(), (Bytes{7, 7}));
    EXPECT_EQ(memory.FilePath(), path);

    FileProxy disk(path, FileUsage::UseDisk, true);
    EXPECT_EQ(disk.Length(), 3);

    // A resource stands in even when no file is there.
    FileProxy standIn((dir / "missing" / "TEXTURE.001").string(), FileUsage::UseMemory, true);
    EXPECT_EQ(standIn.Length(), 2);
}

TEST_F(FileProxyTest, MissingFileFailsQuietlyAndKeepsState)
{
    // Starts from a loaded proxy to show that a failed load replaces nothing: name, bytes and the
    // writable state remain. A missing file is an ordinary false result, so no exception is
    // recorded.
    FileProxy proxy(Bytes{1, 2}, "kept.bin");
    EXPECT_FALSE(proxy.Load((dir / "nope.bin").string(), FileUsage::UseMemory, true));
    EXPECT_FALSE(proxy.Load((dir / "nope.bin").string(), FileUsage::UseDisk, false));
    EXPECT_EQ(proxy.FilePath(), "kept.bin");
    EXPECT_EQ(proxy.Length(), 2);
    EXPECT_FALSE(proxy.ReadOnly());
    EXPECT_EQ(proxy.LastException(), nullptr);
    // A folder is not a file.
    EXPECT_FALSE(proxy.Load(dir.Path().string(), FileUsage::UseMemory, true));
}

TEST_F(FileProxyTest, UnreadableFileRecordsTheErrorAndPrintsIt)
{
    // Root is not held back by file permissions, so the load would succeed and the test would have
    // nothing to check.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root can read any file";
    const std::string path = Write("locked.bin", Bytes{1});
    ::chmod(path.c_str(), 0);
    FileProxy proxy;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(proxy.Load(path, FileUsage::UseMemory, true));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(proxy.LastException(), nullptr);
    EXPECT_FALSE(proxy.LastExceptionMessage().empty());
    EXPECT_NE(out.find(proxy.LastExceptionMessage()), std::string::npos);
}

TEST_F(FileProxyTest, UnloadedProxyGivesNothing)
{
    FileProxy proxy;
    EXPECT_EQ(proxy.Usage(), FileUsage::Undefined);
    EXPECT_EQ(proxy.Length(), 0);
    EXPECT_EQ(proxy.GetReader(), nullptr);
    EXPECT_EQ(proxy.GetReader(0), nullptr);
    EXPECT_EQ(proxy.GetWriter(), nullptr);
    EXPECT_EQ(proxy.GetWriter(0), nullptr);
    EXPECT_EQ(proxy.GetBytes(), nullptr);
    // The range form answers with an empty optional, while the whole-buffer form above gives a
    // null pointer; callers must test each in its own way.
    EXPECT_FALSE(proxy.GetBytes(0, 4).has_value());
    EXPECT_EQ(proxy.FindString("x", 0), -1);
    EXPECT_EQ(proxy.ReadCString(0, 0), "");
}

TEST_F(FileProxyTest, CloseDropsDataButKeepsUsage)
{
    FileProxy proxy(Bytes{1, 2}, "closing.bin");
    proxy.Close();
    EXPECT_EQ(proxy.FilePath(), "");
    // Usage survives closing, so it cannot tell whether a proxy still holds data; here a null
    // reader and a zero length do.
    EXPECT_EQ(proxy.Usage(), FileUsage::UseMemory);
    EXPECT_EQ(proxy.Length(), 0);
    EXPECT_EQ(proxy.GetReader(), nullptr);
}

TEST_F(FileProxyTest, GetBytesOfMemoryProxyIsTheBufferItself)
{
    FileProxy proxy(Bytes{1, 2, 3, 4}, "dir/sub/buffer.bin");
    auto bytes = proxy.GetBytes();
    // No copy is made, so writing through this pointer changes what readers see, as the next lines
    // show.
    EXPECT_EQ(bytes.get(), proxy.Buffer().get());
    (*bytes)[0] = 42;
    EXPECT_EQ(proxy.GetReader()->ReadByte(), 42);
    // A range that runs past the end is cut to what is there: two bytes from offset 2, not ten.
    EXPECT_EQ(*proxy.GetBytes(2, 10), (Bytes{3, 4}));
    EXPECT_EQ(proxy.FileName(), "buffer.bin");
    EXPECT_EQ(proxy.Directory(), "dir/sub");
}

TEST_F(FileProxyTest, DiskGetBytesCopiesTheFile)
{
    const std::string path = Write("copy.bin", Bytes{5, 6, 7});
    FileProxy proxy(path, FileUsage::UseDisk, true);
    EXPECT_EQ(*proxy.GetBytes(), (Bytes{5, 6, 7}));
    EXPECT_EQ(*proxy.GetBytes(1, 1), (Bytes{6}));
}

TEST_F(FileProxyTest, MemoryWriterWritesInPlaceAndCannotGrow)
{
    FileProxy proxy(Bytes{0, 0, 0, 0}, "w.bin");
    // Two bytes remain from offset 2, so the first write fills the buffer exactly. The next byte
    // would have to grow it, which throws and leaves the length at 4.
    auto writer = proxy.GetWriter(2);
    writer->WriteUInt16(0xBEEF);
    EXPECT_EQ(*proxy.Buffer(), (Bytes{0, 0, 0xEF, 0xBE}));
    EXPECT_THROW(writer->WriteByte(1), IOError);
    EXPECT_EQ(proxy.Length(), 4);
}

TEST_F(FileProxyTest, DiskWriterWritesTheFileUnlessReadOnly)
{
    const std::string path = Write("rw.bin", Bytes{1, 2, 3, 4});
    {
        FileProxy proxy(path, FileUsage::UseDisk, false);
        auto reader = proxy.GetReader();
        EXPECT_EQ(reader->ReadByte(), 1);
        // The reader has moved to 1, and the writer sets and then advances that same position.
        // Writing the 9 leaves it at 2, so the reader's next byte is 3, and the byte just written
        // is skipped.
        auto writer = proxy.GetWriter(1);
        writer->WriteByte(9);
        writer->Flush();
        EXPECT_EQ(reader->ReadByte(), 3); // shared position
    }
    FileProxy check(path, FileUsage::UseMemory, true);
    EXPECT_EQ(*check.Buffer(), (Bytes{1, 9, 3, 4}));

    FileProxy readOnly(path, FileUsage::UseDisk, true);
    // A read-only proxy still hands out a writer; the error comes with the first write.
    EXPECT_THROW(readOnly.GetWriter()->WriteByte(0), IOError);
}

TEST_F(FileProxyTest, ReadOnlyLoadOpensFileHeldOpenForWriting)
{
    const std::string path = Write("held.bin", Bytes{1, 2});
    // Opened for appending, because a plain output stream would empty the file and there would be
    // no two bytes left to load.
    std::ofstream holder(path, std::ios::binary | std::ios::app);
    ASSERT_TRUE(holder.is_open());
    FileProxy proxy(path, FileUsage::UseDisk, true);
    EXPECT_EQ(proxy.Usage(), FileUsage::UseDisk);
    FileProxy memory(path, FileUsage::UseMemory, true);
    EXPECT_EQ(memory.Length(), 2);
}

TEST_F(FileProxyTest, FindStringSearchesTheBuffer)
{
    fixtures::BinaryWriter w;
    w.Fill('x', 10).Text("Ruby").Text("-Rub").Text("Ruby");
    FileProxy proxy(w.Take(), "find.bin");
    // "Ruby" stands at 10 and 18. A search from 11 meets the "Rub" at 15, which is followed by 'R'
    // and not 'y', so it has to give up that partial match and go on to 18.
    EXPECT_EQ(proxy.FindString("Ruby", 0), 10);
    EXPECT_EQ(proxy.FindString("Ruby", 11), 18);
    EXPECT_EQ(proxy.FindString("Ruby", 19), -1);
    EXPECT_EQ(proxy.FindString("Emerald", 0), -1);
    EXPECT_EQ(proxy.FindString("", 0), -1);

    const std::string path = Write("disk.bin", Bytes{'R', 'u', 'b', 'y'});
    FileProxy disk(path, FileUsage::UseDisk, true);
    // Disk mode has no buffer to search, so even text that is in the file is not found.
    EXPECT_EQ(disk.FindString("Ruby", 0), -1);
}

TEST_F(FileProxyTest, FindStringFindsNonAsciiText)
{
    FileProxy proxy(Bytes{'a', 0xC3, 0xA9, 'b'}, "utf8.bin");
    // The search compares UTF-8 bytes and returns a byte offset: 'a' fills byte 0 and the two-byte
    // character starts at 1.
    EXPECT_EQ(proxy.FindString("\xC3\xA9", 0), 1);
}

TEST_F(FileProxyTest, BigEndianReads)
{
    FileProxy proxy(Bytes{0x12, 0x34, 0xFF, 0xFF, 0xFF, 0xFE, 0x80, 0x01, 0x00, 0x00, 0x00, 0x2A}, "be.bin");
    auto reader = proxy.GetReader();
    // The most significant byte comes first: 12 34 is 0x1234, and FF FF FF FE is -2. The four
    // reads take 2 + 4 + 2 + 4 = 12 bytes, the whole buffer, so the fifth one throws.
    EXPECT_EQ(FileProxy::beReadUInt16(*reader), 0x1234);
    EXPECT_EQ(FileProxy::beReadInt32(*reader), -2);
    EXPECT_EQ(FileProxy::beReadInt16(*reader), static_cast<int16_t>(0x8001));
    EXPECT_EQ(FileProxy::beReadUInt32(*reader), 42u);
    EXPECT_THROW(FileProxy::beReadUInt16(*reader), EndOfStreamError);
    EXPECT_EQ(FileProxy::endianSwapUInt16(0x1234), 0x3412);
    EXPECT_EQ(FileProxy::endianSwapUInt32(0x12345678u), 0x78563412u);
}

} // namespace
} // namespace km
