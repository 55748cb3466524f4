/*
 * Builds small BSA archives with a fixture writer, saves them to a temporary folder and checks how
 * they load, look up records, take patches and are rewritten. An archive here is a four-byte
 * header, the record data back to back, and a directory at the end that lists names or numbers
 * with sizes. Record positions are not stored but follow from adding up the sizes, so a wrong size
 * shifts the records after it. Many tests run in both memory and disk mode, since patching and
 * rewriting differ between the two.
 */
#include "classic_data/files/BsaFile.h"
#include "classic_data/files/FileErrors.h"
#include "engine/Resources.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/BsaWriter.h"
#include "fixtures/TempDir.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using Bytes = std::vector<uint8_t>;
using fixtures::BsaWriter;

// Gives each test its own folder for archives and clears the resource registry afterwards. The
// registry is static, so a name registered by one test could otherwise stand in for a file in a
// later one.
class BsaFileTest : public ::testing::Test
{
protected:
    void TearDown() override { Resources::Reset(); }

    std::string Save(const std::string& name, const Bytes& bytes)
    {
        fixtures::WriteFile(dir / name, bytes);
        return (dir / name).string();
    }

    // Loads in memory mode, capturing what the load writes to standard output.
    bool LoadCapturing(BsaFile& bsa, const std::string& path, std::string& out,
                       FileUsage usage = FileUsage::UseMemory)
    {
        // A damaged archive makes the load return false and print its reason, so the printed text
        // is what tells one failed check from another.
        testing::internal::CaptureStdout();
        const bool loaded = bsa.Load(path, usage, true);
        out = testing::internal::GetCapturedStdout();
        return loaded;
    }

    fixtures::TempDir dir;
};

TEST_F(BsaFileTest, NumberRecordsGetRunningPositions)
{
    const Bytes data = BsaWriter::Numbers()
                           .AddNumbered(1001, BsaWriter::Pattern(10))
                           .AddNumbered(7, {})
                           .AddNumbered(4294967295u, BsaWriter::Pattern(5, 100))
                           .Build();
    const std::string path = Save("MONSTER.BSA", data);
    for (FileUsage usage : {FileUsage::UseMemory, FileUsage::UseDisk})
    {
        SCOPED_TRACE(static_cast<int>(usage));
        BsaFile bsa;
        ASSERT_TRUE(bsa.Load(path, usage, true));
        EXPECT_EQ(bsa.Count(), 3);
        EXPECT_EQ(bsa.DirectoryType(), BsaFile::DirectoryTypes::NumberRecord);
        // Records start right after the four-byte header: the first at 4, the next at 4 + 10 = 14.
        // The empty second record takes no room, so the third starts at 14 as well.
        EXPECT_EQ(bsa.GetRecordPosition(0), 4);
        EXPECT_EQ(bsa.GetRecordPosition(1), 14);
        EXPECT_EQ(bsa.GetRecordPosition(2), 14);
        EXPECT_EQ(bsa.GetRecordName(0), "1001");
        EXPECT_EQ(bsa.GetRecordName(2), "4294967295");
        EXPECT_EQ(bsa.GetRecordId(2), 4294967295u);
        EXPECT_EQ(bsa.GetRecordLength(0), 10);
        EXPECT_EQ(*bsa.GetRecordBytes(0), BsaWriter::Pattern(10));
        EXPECT_EQ(*bsa.GetRecordBytes(1), Bytes{});
        EXPECT_EQ(*bsa.GetRecordBytes(2), BsaWriter::Pattern(5, 100));
        // Lookup by name does not apply to a number archive, even though GetRecordName gives this
        // very text for record 0.
        EXPECT_EQ(bsa.GetRecordIndex("1001"), -1);
    }
}

TEST_F(BsaFileTest, NameRecordsAreFoundByExactName)
{
    const std::string path = Save("BLOCKS.BSA", BsaWriter::Names()
                                                    .AddNamed("MAGEAA01.RMB", BsaWriter::Pattern(3))
                                                    .AddNamed("ABCDEFGHIJKLMN", BsaWriter::Pattern(2, 9))
                                                    .AddNamed("MAGEAA01.RMB", {1})
                                                    .Build());
    BsaFile bsa(path, FileUsage::UseMemory, true);
    ASSERT_EQ(bsa.Count(), 3);
    EXPECT_EQ(bsa.GetRecordName(0), "MAGEAA01.RMB");
    // Records 0 and 2 carry the same name, and the lookup settles on the first. The lookup below
    // shows that case matters.
    EXPECT_EQ(bsa.GetRecordIndex("MAGEAA01.RMB"), 0);
    EXPECT_EQ(bsa.GetRecordIndex("mageaa01.rmb"), -1);
    // A name filling all 14 bytes stops at the field's end.
    EXPECT_EQ(bsa.GetRecordName(1), "ABCDEFGHIJKLMN");
    EXPECT_EQ(bsa.GetRecordLength(1), 2);
    // 4 bytes of header + 3 + 2 bytes of the earlier records.
    EXPECT_EQ(bsa.GetRecordPosition(2), 9);
    // Name records have no number, so their id reads as 0.
    EXPECT_EQ(bsa.GetRecordId(0), 0u);

    auto proxy = bsa.GetRecordProxy(1);
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->FilePath(), "ABCDEFGHIJKLMN");
    EXPECT_EQ(proxy->Usage(), FileUsage::UseMemory);
    // The proxy covers just the record's own bytes, 9 and 10, read in little-endian order.
    EXPECT_EQ(proxy->GetReader()->ReadUInt16(), 0x0A09);
}

TEST_F(BsaFileTest, ArchiveWithoutRecordsLoads)
{
    for (uint16_t type : {BsaWriter::NameRecords, BsaWriter::NumberRecords})
    {
        BsaFile bsa;
        ASSERT_TRUE(bsa.Load(Save("EMPTY.BSA", BsaWriter(type).Build()), FileUsage::UseMemory, true));
        EXPECT_EQ(bsa.Count(), 0);
        EXPECT_FALSE(bsa.GetRecordBytes(0).has_value());
    }
}

TEST_F(BsaFileTest, LookupsOutsideTheDirectoryNeverRead)
{
    BsaFile bsa(Save("ARCH3D.BSA", BsaWriter::Names().AddNamed("A", {1, 2}).Build()), FileUsage::UseMemory, true);
    ASSERT_EQ(bsa.Count(), 1);
    // One below the directory, the first index past its single record, and one far beyond.
    for (int32_t index : {-1, 1, 1000})
    {
        SCOPED_TRACE(index);
        EXPECT_FALSE(bsa.GetRecordBytes(index).has_value());
        EXPECT_EQ(bsa.GetRecordProxy(index), nullptr);
        EXPECT_EQ(bsa.GetRecordLength(index), 0);
        EXPECT_EQ(bsa.GetRecordName(index), "");
        EXPECT_EQ(bsa.GetRecordId(index), 0u);
        EXPECT_EQ(bsa.GetRecordPosition(index), -1);
    }

    // An archive that was never loaded answers like one asked for an index out of range.
    BsaFile empty;
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.GetRecordPosition(0), -1);
    EXPECT_EQ(empty.GetRecordIndex("A"), -1);
}

TEST_F(BsaFileTest, ExtensionIsCheckedIgnoringCase)
{
    const Bytes data = BsaWriter::Numbers().AddNumbered(1, {5}).Build();
    for (const char* name : {"lower.bsa", "Sound.Snd", "MAPSAVE.SAV"})
    {
        BsaFile bsa;
        EXPECT_TRUE(bsa.Load(Save(name, data), FileUsage::UseMemory, true)) << name;
    }
    // Another extension fails before the file is touched, even a built-in one.
    Resources::Register("ARCHIVE.DAT", data);
    BsaFile bsa;
    EXPECT_FALSE(bsa.Load(Save("ARCHIVE.DAT", data), FileUsage::UseMemory, true));
    EXPECT_FALSE(bsa.Load((dir / "missing.bsa").string(), FileUsage::UseMemory, true));
    // Neither failed load leaves its path behind, so the object still looks unloaded.
    EXPECT_EQ(bsa.ManagedFile().FilePath(), "");
}

TEST_F(BsaFileTest, PatchesApplyInMemoryInOrderAndAreIgnoredOnDisk)
{
    const std::string path = Save("PATCH.BSA", BsaWriter::Numbers().AddNumbered(1, Bytes(6, 0)).Build());
    PatchList patches;
    // Patch offsets count from the start of the file, not of the record. The record starts at 4,
    // so offset 5 sets its bytes 1 to 3, and offset 6 then overwrites byte 2. Applied the other
    // way round, the 2 would be lost.
    patches.Add(5, {1, 1, 1});
    patches.Add(6, {2});

    BsaFile memory;
    ASSERT_TRUE(memory.Load(path, FileUsage::UseMemory, true, &patches));
    EXPECT_EQ(*memory.GetRecordBytes(0), (Bytes{0, 1, 2, 1, 0, 0}));

    BsaFile disk;
    ASSERT_TRUE(disk.Load(path, FileUsage::UseDisk, true, &patches));
    EXPECT_EQ(*disk.GetRecordBytes(0), Bytes(6, 0));

    // A patch list can serve any number of loads.
    BsaFile again;
    ASSERT_TRUE(again.Load(path, FileUsage::UseMemory, true, &patches));
    EXPECT_EQ(*again.GetRecordBytes(0), *memory.GetRecordBytes(0));
}

TEST_F(BsaFileTest, PatchOutsideTheFileThrows)
{
    const Bytes data = BsaWriter::Numbers().AddNumbered(1, {0}).Build(); // 13 bytes
    const std::string path = Save("OUT.BSA", data);
    // The file is 4 + 1 + 8 = 13 bytes, so two bytes at 12 run one past the end. At 2147483647,
    // offset plus length no longer fits in 32 bits, so a bounds check done in int32_t would go
    // wrong. The failure is an exception here, not a false return.
    for (int32_t offset : {12, -1, 2147483647})
    {
        PatchList patches;
        patches.Add(offset, {1, 2});
        BsaFile bsa;
        EXPECT_THROW(bsa.Load(path, FileUsage::UseMemory, true, &patches), IndexOutOfRangeError) << offset;
    }
}

TEST_F(BsaFileTest, BadArchivesFailWithAMessage)
{
    struct Case
    {
        const char* label;
        Bytes bytes;
        const char* message;
    };
    // Each case breaks one thing and names a piece of the message it must print. Five name entries
    // of 18 bytes need 90 bytes, far more than the whole file has. The eight-byte file has only
    // four bytes after its header, so a directory measured back from the end would run into that
    // header.
    const Case cases[] = {
        {"empty", {}, "end of the stream"},
        {"short header", {1, 0, 0}, "end of the stream"},
        {"bad type", BsaWriter(0x300).AddNamed("A", {1}).Build(), "BSA file has an invalid DirectoryType."},
        {"negative count", BsaWriter::Numbers().AddNumbered(1, {1}).SetHeaderCount(-1).Build(),
         "negative record count"},
        {"directory larger than file", BsaWriter::Names().AddNamed("A", {1}).SetHeaderCount(5).Build(),
         "does not fit"},
        {"directory over the header", fixtures::BinaryWriter().I16(1).U16(0x200).U32(0).Take(), "does not fit"},
        {"negative size", BsaWriter::Numbers().AddNumbered(1, {1}).SetListedSize(0, -4).Build(), "negative size"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        BsaFile bsa;
        std::string out;
        EXPECT_FALSE(LoadCapturing(bsa, Save("BAD.BSA", c.bytes), out));
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        // A failed load must not leave a half-read directory that later lookups would trust.
        EXPECT_EQ(bsa.Count(), 0);
        EXPECT_FALSE(bsa.GetRecordBytes(0).has_value());
    }
}

TEST_F(BsaFileTest, RecordsRunningPastTheEndAreCut)
{
    // The directory claims more bytes than the records hold.
    const Bytes data = BsaWriter::Numbers().AddNumbered(1, {1, 2}).AddNumbered(2, {3}).SetListedSize(0, 100).Build();
    const std::string path = Save("LONG.BSA", data);
    for (FileUsage usage : {FileUsage::UseMemory, FileUsage::UseDisk})
    {
        BsaFile bsa(path, usage, true);
        ASSERT_EQ(bsa.Count(), 2);
        // The file is 4 + 3 + 16 = 23 bytes, so the record is cut to the 19 after the header,
        // directory bytes included. The second record would start at 4 + 100 = 104, hence its
        // empty result.
        EXPECT_EQ(bsa.GetRecordBytes(0)->size(), data.size() - 4);
        EXPECT_TRUE(bsa.GetRecordBytes(1)->empty()); // starts past the end
    }
}

TEST_F(BsaFileTest, RewriteRecordChecksInOrder)
{
    const std::string path = Save("SAVE.BSA", BsaWriter::Names().AddNamed("R", {1, 2, 3}).Build());
    // Turns the outcome of a rewrite into text, with an empty string for success, so the checks
    // can be told apart by message.
    auto message = [](BsaFile& bsa, const Bytes& buffer) -> std::string {
        try
        {
            bsa.RewriteRecord(0, buffer);
        }
        catch (const std::runtime_error& e)
        {
            return e.what();
        }
        return "";
    };

    BsaFile readOnly(path, FileUsage::UseDisk, true);
    // This buffer is wrong in length and the archive is read only; getting the length message
    // shows which check comes first.
    EXPECT_EQ(message(readOnly, {1, 2}), "Input array length and BSA record length do not match.");
    EXPECT_EQ(message(readOnly, {1, 2, 3}), "BSA file '" + path + "' is read only.");
    BsaFile memory(path, FileUsage::UseMemory, false);
    EXPECT_EQ(message(memory, {1, 2, 3}),
              "BSA file usage is not set to FileUsage.UseDisk. Can only save back to a disk file.");

    {
        // The inner scope destroys the writable archive before the file is loaded afresh below, so
        // that check sees what reached the disk.
        BsaFile writable(path, FileUsage::UseDisk, false);
        EXPECT_EQ(message(writable, {7, 8, 9}), "");
        EXPECT_EQ(*writable.GetRecordBytes(0), (Bytes{7, 8, 9}));
    }
    BsaFile check(path, FileUsage::UseMemory, true);
    EXPECT_EQ(*check.GetRecordBytes(0), (Bytes{7, 8, 9}));
    // Rewriting replaces record data of the same length, so the directory at the end stays valid.
    EXPECT_EQ(check.GetRecordName(0), "R");
}

} // namespace
} // namespace km
