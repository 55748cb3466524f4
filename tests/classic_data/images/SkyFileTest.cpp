/*
 * Checks SkyFile against files that SkyFileWriter builds in memory and the fixture saves to disk.
 * Each palette and picture is filled with a single number derived from its position, so a wrong
 * offset shows up as a wrong value. The main test repeats its checks under both FileUsage modes,
 * and the others cover data that ends early and the rules for file names.
 */
#include "classic_data/images/SkyFile.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/images/PictureFolder.h"
#include "fixtures/images/SkyFileWriter.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using fixtures::SkyFileWriter;

class SkyFileTest : public ::testing::Test
{
protected:
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) { return dir.Write(name, bytes); }
    fixtures::PictureFolder dir;
};

TEST_F(SkyFileTest, PicturesAndPalettesByRecordAndFrame)
{
    SkyFileWriter writer;
    // Palette p is filled with p + 1, so palette 0 cannot be mistaken for zeroed memory and
    // palette 31 reads back as 32 in every component.
    for (int p = 0; p < 32; ++p)
        writer.palettes.push_back(std::vector<uint8_t>(768, static_cast<uint8_t>(p + 1)));
    // With 32 frames to a record, the 33rd picture becomes record 1, frame 0, which proves that
    // the index is record * 32 + frame.
    for (int n = 0; n < 33; ++n)
        writer.pictures.push_back(std::vector<uint8_t>(SkyFileWriter::FrameDataLength, static_cast<uint8_t>(n)));
    const std::string path = Write("SKY07.DAT", writer.Build());

    for (FileUsage usage : {FileUsage::UseMemory, FileUsage::UseDisk})
    {
        SkyFile sky(path, usage, true);
        EXPECT_EQ(sky.RecordCount(), 2);
        EXPECT_EQ(sky.PaletteName(), "");
        EXPECT_EQ(sky.Description(), "SKY File");
        EXPECT_EQ(sky.GetFrameCount(1), 32);
        EXPECT_EQ(sky.GetFrameCount(2), -1);
        EXPECT_EQ(sky.GetSize(0), KMSize(512, 220));
        EXPECT_EQ(sky.GetSize(2), KMSize(0, 0));

        // Picture 32 (record 1, frame 0) starts at 4,153,600.
        const auto west = sky.GetKMBitmap(1, 0);
        EXPECT_EQ(west->Data, std::vector<uint8_t>(SkyFileWriter::FrameDataLength, 32));
        // Compares the pointers, not the pixels: a repeated request must return the same bitmap
        // object.
        EXPECT_EQ(sky.GetKMBitmap(1, 0), west);
        EXPECT_EQ(sky.GetKMBitmap(0, 5)->Data[100], 5);
        EXPECT_TRUE(sky.GetKMBitmap(0, 32)->IsEmpty());
        // The bitmap keeps its own default palette.
        EXPECT_NE(west->Palette, sky.Palette());

        const auto palette = sky.GetKMPalette(31);
        ASSERT_NE(palette, nullptr);
        EXPECT_EQ(palette->HeaderLength(), 8);
        EXPECT_EQ(palette->Get(0), KMColor(32, 32, 32, 255));
        EXPECT_EQ(sky.GetKMPalette(31), palette);
        EXPECT_EQ(sky.GetKMPalette(32), nullptr);
        EXPECT_EQ(sky.GetKMPalette(-1), nullptr);

        sky.SetPalette(sky.GetKMPalette(4));
        // Picture 4 holds only index 4 and palette 4 only fives, hence grey 5. The -1 matches no
        // index, so nothing turns transparent.
        EXPECT_EQ(sky.GetColor32(0, 4, -1)[0], Color32(5, 5, 5, 255));
    }
}

TEST_F(SkyFileTest, PicturesBeyondTheEndAreZero)
{
    SkyFileWriter writer;
    // The second picture has only 10 bytes, so the file ends inside it. The reader must still
    // return a full-length frame, with zeros from byte 10 on.
    writer.pictures = {std::vector<uint8_t>(SkyFileWriter::FrameDataLength, 3), std::vector<uint8_t>(10, 4)};
    SkyFile sky(Write("SKY01.DAT", writer.Build()), FileUsage::UseMemory, true);
    const auto cut = sky.GetKMBitmap(0, 1);
    ASSERT_EQ(cut->Data.size(), SkyFileWriter::FrameDataLength);
    EXPECT_EQ(cut->Data[9], 4);
    EXPECT_EQ(cut->Data[10], 0);
    // Far past the end: all 0, never the palettes at the start of the file.
    EXPECT_EQ(sky.GetKMBitmap(1, 31)->Data, std::vector<uint8_t>(SkyFileWriter::FrameDataLength, 0));
}

TEST_F(SkyFileTest, NamesAccepted)
{
    // The content is the same ten zero bytes each time, so the name alone decides whether Load
    // accepts the file.
    const std::vector<uint8_t> bytes(10, 0);
    EXPECT_TRUE(SkyFile().Load(Write("sky03.bin", bytes), FileUsage::UseMemory, true));
    EXPECT_TRUE(SkyFile().Load(Write("ANYTHING.dat", bytes), FileUsage::UseMemory, true));
    EXPECT_FALSE(SkyFile().Load(Write("CLOUDS.BIN", bytes), FileUsage::UseMemory, true));
    EXPECT_EQ(SkyFile().RecordCount(), 0);
    EXPECT_EQ(SkyFile::IndexToFileName(9), "SKY09.DAT");
    EXPECT_EQ(SkyFile::IndexToFileName(123), "SKY123.DAT");
}

} // namespace
} // namespace km
