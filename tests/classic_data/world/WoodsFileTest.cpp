/*
 * Builds WOODS.WLD images in memory, writes them to a temporary folder and checks what WoodsFile
 * reads back from them. SetUp plants a few heights and two numbered terrain blocks; LoadWoods
 * turns the writer's present state into a file and a loaded reader. The first tests read good
 * files, while the later ones spoil the header, the length, the name or the offset table and check
 * that Load refuses the file. A test that changes the writer has to build and write the file again
 * before the change can be read.
 */
#include "classic_data/world/WoodsFile.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/TempDir.h"
#include "fixtures/world/WoodsWriter.h"

#include <gtest/gtest.h>

#include <numeric>

namespace km {
namespace {

using fixtures::WoodsWriter;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

class WoodsFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Three of these heights lie on the map's edges, so a clamped read can be told from an
        // unset pixel, which is 0.
        writer.SetHeight(0, 499, 11).SetHeight(999, 0, 22).SetHeight(998, 0, 33).SetHeight(5, 5, 44);
        WoodsWriter::LargeData counting;
        std::iota(counting.begin(), counting.end(), uint8_t{0});
        // Each value tells its place: row * 5 + column for pixel (100, 200), and 100 more than
        // that for its northern neighbour (100, 199).
        writer.Large(100, 200, counting);
        WoodsWriter::LargeData north;
        std::iota(north.begin(), north.end(), uint8_t{100});
        writer.Large(100, 199, north);
    }

    WoodsFile LoadWoods(FileUsage usage)
    {
        fixtures::WriteFile(dir / "WOODS.WLD", writer.Build());
        WoodsFile woods;
        // EXPECT rather than ASSERT, since gtest's fatal assertions can't be used in a function
        // that returns a value.
        EXPECT_TRUE(woods.Load((dir / "WOODS.WLD").string(), usage, true));
        return woods;
    }

    WoodsWriter writer;
    fixtures::TempDir dir{"km-woods"};
};

TEST_F(WoodsFileTest, HeightMapIsClampedToTheMap)
{
    const WoodsFile woods = LoadWoods(FileUsage::UseMemory);
    // (-5, 700) is pulled to the nearest pixel on the map, (0, 499).
    EXPECT_EQ(woods.GetHeightMapValue(-5, 700), 11);
    EXPECT_EQ(woods.GetHeightMapValue(1000, 0), 22);
    EXPECT_EQ(woods.GetHeightMapValue(5, 5), 44);
    // The flat form runs along x first: 998, 999 and 1000, the last clamped to 999, give 33, 22,
    // 22, and then two rows of zeros follow.
    const auto row = woods.GetHeightMapValuesRange1Dim(998, 0, 3);
    EXPECT_EQ(row, (std::vector<uint8_t>{33, 22, 22, 0, 0, 0, 0, 0, 0}));
    const auto grid = woods.GetHeightMapValuesRange(998, 0, 2);
    // The grid is indexed [x][y], so grid[1][0] is pixel (999, 0).
    EXPECT_EQ(grid[0][0], 33);
    EXPECT_EQ(grid[1][0], 22);
    EXPECT_EQ(grid[1][1], 0);
    EXPECT_TRUE(woods.GetHeightMapValuesRange(1, 1, 0).empty());
    EXPECT_EQ(woods.GetHeightMapKMBitmap()->Width, 1000);
    EXPECT_EQ(woods.GetHeightMapKMBitmap()->Data[5 + 5 * 1000], 44);
}

TEST_F(WoodsFileTest, LargeHeightLayout)
{
    for (FileUsage usage : {FileUsage::UseMemory, FileUsage::UseDisk})
    {
        WoodsFile woods = LoadWoods(usage);
        const auto data = woods.GetLargeMapData(100, 200);
        EXPECT_EQ(data[0][0], 0);
        EXPECT_EQ(data[4][0], 4);
        EXPECT_EQ(data[0][1], 5); // [column][row]
        // Column 3 of row 4 in the stored record: 4 * 5 + 3 = 23.
        EXPECT_EQ(data[3][4], 23);

        // The inner 3 x 3 of the block, its rows reversed.
        const auto one = woods.GetLargeHeightMapValuesRange(100, 200, 1);
        ASSERT_EQ(one.size(), 3u);
        // Column 1 of row 3, 3 * 5 + 1 = 16, comes first; one[0][2] is column 1 of row 1, which is
        // 6.
        EXPECT_EQ(one[0][0], 16);
        EXPECT_EQ(one[1][0], 17);
        EXPECT_EQ(one[2][0], 18);
        EXPECT_EQ(one[0][1], 11);
        EXPECT_EQ(one[0][2], 6);
        EXPECT_EQ(one[2][2], 8);

        // Two pixels across and two north: pixel (100, 199) lies north, in rows 3-5.
        const auto two = woods.GetLargeHeightMapValuesRange(100, 200, 2);
        ASSERT_EQ(two.size(), 6u);
        // Row 3 of the result is the first one taken from pixel (100, 199): 100 + 16 = 116.
        EXPECT_EQ(two[0][3], 116);
        EXPECT_EQ(two[2][5], 108);
        EXPECT_EQ(two[3][0], 0); // pixel (101, 200): shared record of height 0
        EXPECT_TRUE(woods.GetLargeHeightMapValuesRange(100, 200, 0).empty());
    }

    // A reader loaded again reads the new file throughout.
    WoodsFile woods = LoadWoods(FileUsage::UseMemory);
    WoodsWriter::LargeData other;
    other.fill(7);
    writer.Large(100, 200, other).SetHeight(5, 5, 45);
    fixtures::WriteFile(dir / "WOODS.WLD", writer.Build());
    // The same reader takes the second load, so data kept from the first would show up as 23 or
    // 44.
    ASSERT_TRUE(woods.Load((dir / "WOODS.WLD").string(), FileUsage::UseMemory, true));
    EXPECT_EQ(woods.GetLargeMapData(100, 200)[3][4], 7);
    EXPECT_EQ(woods.GetHeightMapValue(5, 5), 45);
}

TEST_F(WoodsFileTest, HeaderSizeProductIsChecked)
{
    writer.HeaderSize(500, 1000);
    LoadWoods(FileUsage::UseMemory); // only the product is tested

    // 499000 pixels instead of the 500000 that both accepted orders give.
    writer.HeaderSize(1000, 499);
    fixtures::WriteFile(dir / "WOODS.WLD", writer.Build());
    WoodsFile woods;
    CaptureStdout();
    EXPECT_FALSE(woods.Load((dir / "WOODS.WLD").string(), FileUsage::UseMemory, true));
    EXPECT_NE(GetCapturedStdout().find("Invalid WOODS.WLD Width*Height result from Header."), std::string::npos);
    // The file holds 44 at this pixel, so 0 shows that the refused reader kept no heights.
    EXPECT_EQ(woods.GetHeightMapValue(5, 5), 0);
}

TEST_F(WoodsFileTest, TruncatedOrMisnamedFilesFail)
{
    std::vector<uint8_t> bytes = writer.Build();
    // The offset table starts at byte 144 with 4 bytes for each of the 500000 pixels, hence
    // 2000000; only 1000 bytes are left after it.
    bytes.resize(144 + 2000000 + 1000); // ends inside the height map
    fixtures::WriteFile(dir / "WOODS.WLD", bytes);
    WoodsFile woods;
    CaptureStdout();
    EXPECT_FALSE(woods.Load((dir / "WOODS.WLD").string(), FileUsage::UseMemory, true));
    EXPECT_FALSE(GetCapturedStdout().empty());
    EXPECT_EQ(woods.GetHeightMapValue(0, 499), 0);
    // The offsets then lead outside the file: an error, never a read outside it.
    EXPECT_THROW(woods.GetLargeMapData(0, 0), std::runtime_error);

    // The content is whole here, so it is the name that makes Load fail.
    fixtures::WriteFile(dir / "HILLS.WLD", writer.Build());
    EXPECT_FALSE(woods.Load((dir / "HILLS.WLD").string(), FileUsage::UseMemory, true));
    EXPECT_THROW(WoodsFile().GetLargeMapData(0, 0), std::runtime_error);
}

TEST_F(WoodsFileTest, ATableThatPointsPastTheEndIsRefusedAtLoad)
{
    // Pixel (3, 0)'s data record moved past the end: its terrain would fail
    // on every request, so the file is refused whole.
    std::vector<uint8_t> bytes = writer.Build();
    fixtures::BinaryWriter moved;
    // An offset equal to the file's size is the smallest one that lies past the end.
    moved.U32(static_cast<uint32_t>(bytes.size()));
    std::copy(moved.Data().begin(), moved.Data().end(), bytes.begin() + 144 + 3 * 4);
    fixtures::WriteFile(dir / "WOODS.WLD", bytes);
    WoodsFile woods;
    CaptureStdout();
    EXPECT_FALSE(woods.Load((dir / "WOODS.WLD").string(), FileUsage::UseDisk, true));
    // Ends the capture and drops the text; gtest allows only one stdout capture at a time.
    GetCapturedStdout();
    EXPECT_EQ(woods.LastError(), "WOODS.WLD points 1 of its map pixels at height data past the end of the file.");
    EXPECT_EQ(woods.GetHeightMapValue(5, 5), 0);

    fixtures::WriteFile(dir / "WOODS.WLD", writer.Build());
    // The same reader recovers, and a good load clears the error text.
    EXPECT_TRUE(woods.Load((dir / "WOODS.WLD").string(), FileUsage::UseDisk, true));
    EXPECT_EQ(woods.LastError(), "");
}

} // namespace
} // namespace km
