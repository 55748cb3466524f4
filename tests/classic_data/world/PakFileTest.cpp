/*
 * Tests the reader of the run-length coded climate and politic maps, a grid of 500 rows with 1001
 * bytes each. PakWriter builds a file from runs of count and value, the fixture writes and loads
 * it, and the tests compare whole rows or single cells. Whatever goes wrong in a load, the map
 * keeps its full size and reads as zeros.
 */
#include "classic_data/world/PakFile.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "fixtures/world/PakWriter.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using fixtures::PakWriter;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// Copies one row out of the flat buffer, where row y starts at y * 1001. The row must be within 0
// to 499, as nothing is checked here.
std::vector<uint8_t> RowOf(const PakFile& pak, int32_t y)
{
    const auto& buffer = pak.Buffer();
    return {buffer.begin() + y * 1001, buffer.begin() + (y + 1) * 1001};
}

class PakFileTest : public testing::Test
{
protected:
    // The default name matters, since Load refuses files with other names even when their content
    // is valid.
    PakFile LoadPak(const PakWriter& writer, const std::string& name = "CLIMATE.PAK")
    {
        fixtures::WriteFile(dir / name, writer.Build());
        PakFile pak;
        EXPECT_TRUE(pak.Load((dir / name).string()));
        return pak;
    }
    fixtures::TempDir dir{"km-pak"};
};

TEST_F(PakFileTest, RunsFillRows)
{
    PakWriter writer;
    writer.Row(0, {{1001, 231}});
    writer.Row(1, {{0, 9}, {1001, 4}}); // a zero-length run writes nothing
    writer.Row(2, {{1, 7}, {999, 8}, {1, 9}});
    const PakFile pak = LoadPak(writer);
    EXPECT_EQ(RowOf(pak, 0), std::vector<uint8_t>(1001, 231));
    EXPECT_EQ(RowOf(pak, 1), std::vector<uint8_t>(1001, 4));
    EXPECT_EQ(pak.GetValue(0, 2), 7);
    EXPECT_EQ(pak.GetValue(999, 2), 8);
    EXPECT_EQ(pak.GetValue(1000, 2), 9);
    EXPECT_EQ(pak.PakRowCount(), 500);
    EXPECT_EQ(pak.PakRowLength(), 1001);
}

TEST_F(PakFileTest, RunsThatOverflowARowAreDropped)
{
    PakWriter writer;
    // After 1000 cells only one is left, so a run of three writes a single 6 and loses the rest.
    // Row 11 must not receive the surplus.
    writer.Row(10, {{1000, 5}, {3, 6}});
    writer.Row(11, {{1001, 1}});
    writer.Row(499, {{1000, 5}, {65535, 6}}); // the last row: nothing may be written past the buffer
    const PakFile pak = LoadPak(writer, "politic.pak");
    std::vector<uint8_t> expected(1001, 5);
    expected[1000] = 6;
    EXPECT_EQ(RowOf(pak, 10), expected);
    EXPECT_EQ(RowOf(pak, 11), std::vector<uint8_t>(1001, 1));
    EXPECT_EQ(RowOf(pak, 499), expected);
    EXPECT_EQ(pak.Buffer().size(), 500500u);
}

TEST_F(PakFileTest, ValueBounds)
{
    PakWriter writer;
    writer.Row(499, {{1000, 0}, {1, 77}});
    PakFile pak = LoadPak(writer);
    EXPECT_EQ(pak.GetValue(1000, 499), 77);
    // Coordinates are column first, then row. Anything outside gives -1, which cannot be confused
    // with a stored byte.
    EXPECT_EQ(pak.GetValue(1001, 0), -1);
    EXPECT_EQ(pak.GetValue(-1, 0), -1);
    EXPECT_EQ(pak.GetValue(0, -1), -1);
    EXPECT_EQ(pak.GetValue(0, 500), -1);
    EXPECT_TRUE(pak.SetValue(1000, 0, 12));
    EXPECT_EQ(pak.GetValue(1000, 0), 12);
    EXPECT_FALSE(pak.SetValue(0, -1, 1));
    // The bitmap shares the map's bytes.
    const auto bitmap = pak.GetKMBitmap();
    EXPECT_EQ(bitmap->Width, 1001);
    EXPECT_EQ(bitmap->Height, 500);
    EXPECT_EQ(bitmap->Data[1000], 12);
    pak.SetValue(0, 0, 99);
    EXPECT_EQ(bitmap->Data[0], 99);
}

TEST_F(PakFileTest, ClearingGivesZerosAndLeavesBitmapsHandedOutAlone)
{
    PakWriter writer;
    writer.Row(0, {{1001, 5}});
    PakFile pak = LoadPak(writer);
    pak.Clear();
    EXPECT_EQ(RowOf(pak, 0), std::vector<uint8_t>(1001, 0));
    pak = LoadPak(writer);
    // The bitmap shares the map's bytes, so Clear must move the map to a fresh buffer. Zeroing in
    // place would also wipe the bitmap still held here.
    const std::shared_ptr<KMBitmap> handedOut = pak.GetKMBitmap();
    pak.Clear();
    EXPECT_EQ(pak.GetValue(3, 0), 0);
    EXPECT_EQ(handedOut->Data[3], 5);
    EXPECT_EQ(pak.Buffer().size(), 500500u);
}

TEST_F(PakFileTest, WrongNameOrMissingFileLeavesZeros)
{
    PakWriter writer;
    writer.Row(0, {{1001, 3}});
    fixtures::WriteFile(dir / "HEIGHTS.PAK", writer.Build());
    PakFile pak;
    EXPECT_FALSE(pak.Load((dir / "HEIGHTS.PAK").string()));
    // This name is accepted, but no such file has been written yet.
    EXPECT_FALSE(pak.Load((dir / "CLIMATE.PAK").string()));
    EXPECT_EQ(pak.GetValue(0, 0), 0);
}

TEST_F(PakFileTest, DamagedFilesAreReportedAndReadAsZeros)
{
    PakWriter writer;
    writer.Row(0, {{1001, 3}});
    std::vector<uint8_t> whole = writer.Build();
    std::vector<uint8_t> truncated(whole.begin(), whole.end() - 2);
    std::vector<uint8_t> badOffset = whole;
    // The file opens with a four-byte little-endian offset per row, so this is the highest byte of
    // row 7's offset.
    badOffset[4 * 7 + 3] = 0x7F; // row 7 points far past the end
    // The 100 zero bytes are too short even for the offset table of 500 * 4 = 2000 bytes, and the
    // last entry is an empty file.
    const std::vector<std::vector<uint8_t>> damaged{truncated, badOffset, std::vector<uint8_t>(100, 0), {}};
    for (const auto& bytes : damaged)
    {
        fixtures::WriteFile(dir / "CLIMATE.PAK", bytes);
        // A new capture for each file ensures that an earlier error cannot satisfy the check.
        fixtures::LogCapture log;
        CaptureStdout();
        PakFile pak;
        EXPECT_FALSE(pak.Load((dir / "CLIMATE.PAK").string()));
        const std::string output = GetCapturedStdout();
        EXPECT_NE(output.find("CLIMATE.PAK"), std::string::npos) << output;
        EXPECT_TRUE(log.Contains(LogType::Error, "CLIMATE.PAK"));
        EXPECT_EQ(pak.GetValue(0, 0), 0); // nothing of the good rows is kept
        EXPECT_EQ(pak.Buffer(), std::vector<uint8_t>(500500, 0));
    }
    // Decode itself throws. Load turns that into a report and a false result.
    EXPECT_THROW(PakFile().Decode(truncated), std::runtime_error);
}

} // namespace
} // namespace km
