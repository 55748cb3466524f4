/*
 * Tests what the picture readers have in common: turning palette indices into colours, the special
 * maps for windows, spectral glow and fire walls, run-length decoding, the pixel limit and the IMG
 * header. A bitmap supplies the indices, but the colours come from the palette of the reader doing
 * the conversion. GetColor32 returns rows bottom first, with an optional transparent border. The
 * decoding and header tests run on streams in memory and need no files.
 */
#include "classic_data/files/BinaryReader.h"
#include "classic_data/files/BinaryWriter.h"
#include "classic_data/files/FileErrors.h"
#include "classic_data/files/MemoryStream.h"
#include "classic_data/images/ImgFile.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// Any concrete reader serves to test the shared conversions.
class BaseImageFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With a gray palette index n becomes the colour (n, n, n), so the expected values can be
        // read straight from the bitmap data.
        reader.Palette()->MakeGrayscale();
        bitmap.Initialise(2, 1);
        bitmap.Data = {5, 6};
    }
    ImgFile reader;
    KMBitmap bitmap;
};

TEST_F(BaseImageFileTest, BorderFramesThePictureWithTransparentBlack)
{
    KMSize size;
    // An alpha index of -1 matches no pixel. A border of 1 on each side turns 2 x 1 into 4 x 3, so
    // the picture sits in row 1, columns 1 and 2, which are entries 5 and 6.
    const auto colors = reader.GetColor32(bitmap, -1, 1, size);
    EXPECT_EQ(size, KMSize(4, 3));
    ASSERT_EQ(colors.size(), 12u);
    for (size_t i : {0u, 1u, 2u, 3u, 4u, 7u, 8u, 9u, 10u, 11u})
        EXPECT_EQ(colors[i], Color32()) << i;
    EXPECT_EQ(colors[5], Color32(5, 5, 5, 255));
    EXPECT_EQ(colors[6], Color32(6, 6, 6, 255));
}

TEST_F(BaseImageFileTest, RowsComeBottomFirstInsideTheBorder)
{
    KMBitmap tall(1, 2);
    // The top pixel is 1 and the bottom one 2. In the 3 x 4 result the bottom pixel comes first,
    // at entry 1 * 3 + 1 = 4, and the top one follows at entry 7.
    tall.Data = {1, 2};
    KMSize size;
    const auto colors = reader.GetColor32(tall, -1, 1, size);
    ASSERT_EQ(size, KMSize(3, 4));
    EXPECT_EQ(colors[1 * 3 + 1], Color32(2, 2, 2, 255));
    EXPECT_EQ(colors[2 * 3 + 1], Color32(1, 1, 1, 255));
}

TEST_F(BaseImageFileTest, EmissionBeatsAlphaAndCustomAlphaAppliesToTheRest)
{
    KMSize size;
    // Index 5 is given as both the alpha index and the emission index, and 180 is the custom alpha
    // for pixels that are neither.
    auto colors = reader.GetColor32(bitmap, 5, 0, size, 5, 180);
    EXPECT_EQ(colors[0].a, 255); // both emissive and transparent
    EXPECT_EQ(colors[1].a, 180);
    colors = reader.GetColor32(bitmap, 6, 0, size, -1, 180);
    EXPECT_EQ(colors[0].a, 180);
    // Here index 6 is the transparent one: it keeps its colour, and its alpha is 0, not the custom
    // 180.
    EXPECT_EQ(colors[1], Color32(6, 6, 6, 0));
}

TEST_F(BaseImageFileTest, ConversionUsesTheReadersPalette)
{
    // The bitmap's own palette is not consulted.
    bitmap.Palette->Fill(1, 2, 3);
    EXPECT_EQ(reader.GetColor32(bitmap, -1)[0], Color32(5, 5, 5, 255));
    auto other = std::make_shared<KMPalette>();
    other->Fill(9, 9, 9);
    reader.SetPalette(other);
    EXPECT_EQ(reader.GetColor32(bitmap, -1)[1], Color32(9, 9, 9, 255));
}

TEST_F(BaseImageFileTest, WindowMapMarksTheEmissionIndex)
{
    // The map is white where the pixel has the given index and fully clear elsewhere.
    const auto colors = reader.GetWindowColors32(bitmap, 6);
    EXPECT_EQ(colors[0], Color32());
    EXPECT_EQ(colors[1], Color32(255, 255, 255, 255));
}

TEST_F(BaseImageFileTest, SpectralEmissionBlendsByBrightness)
{
    KMBitmap b(3, 1);
    b.Data = {1, 2, 3};
    const std::vector<Color32> albedo{Color32(255, 255, 255, 255), Color32(0, 0, 0, 0), Color32(9, 9, 9, 9)};
    // Brightness of the albedo picks a point between the second colour (dark) and the albedo
    // itself (bright). Index 3 marks the eyes, which take the first colour whatever their albedo.
    const auto colors = reader.GetSpectralEmissionColors32(b, albedo, 0, 3, Color(1, 0, 0, 1),
                                                           Color(0, 0, 1, 0.5f));
    EXPECT_EQ(colors[0], Color32(255, 255, 255, 255)); // t = 1: the albedo
    EXPECT_EQ(colors[1], Color32(0, 0, 255, 128));     // t = 0: the other emission (127.5 to even)
    EXPECT_EQ(colors[2], Color32(255, 0, 0, 255));     // the eyes
}

TEST_F(BaseImageFileTest, FireWallScaleIsClampedAndTruncates)
{
    const std::vector<Color32> src{Color32(200, 100, 0, 255)};
    const Color neutral(0, 0, 0, 0);
    // A scale of 2 is cut to 1 and returns the source, and -1 is raised to 0. At 0.333 the results
    // 66.6, 33.3 and 84.9 lose their fractions, giving 66, 33 and 84; alpha is scaled like the
    // colours.
    EXPECT_EQ(BaseImageFile::GetFireWallColors32(src, 1, 1, neutral, 2.0f)[0], src[0]);
    EXPECT_EQ(BaseImageFile::GetFireWallColors32(src, 1, 1, neutral, -1.0f)[0], Color32(0, 0, 0, 0));
    EXPECT_EQ(BaseImageFile::GetFireWallColors32(src, 1, 1, neutral, 0.333f)[0], Color32(66, 33, 0, 84));
    // A source shorter than width x height is not read past its end.
    EXPECT_EQ(BaseImageFile::GetFireWallColors32(src, 2, 1, neutral, 1.0f)[1], Color32());
}

BinaryReader ReaderOver(std::vector<uint8_t> bytes)
{
    // The bytes are moved into a shared vector that the stream holds, so they live as long as the
    // returned reader needs them.
    return BinaryReader(std::make_shared<MemoryStream>(std::make_shared<std::vector<uint8_t>>(std::move(bytes)), false));
}

TEST(ReadRleDataTest, DecodesRepeatAndCopyRuns)
{
    // The high bit of a code byte means repeat, and the low seven bits plus 1 are the count. 0x81
    // repeats 7 twice, and 0x01 copies the next 2 bytes, 5 and 6.
    auto reader = ReaderOver({0x81, 0x07, 0x01, 0x05, 0x06});
    auto buffer = std::make_shared<std::vector<uint8_t>>(4);
    BinaryWriter writer(std::make_shared<MemoryStream>(buffer));
    BaseImageFile::ReadRleData(reader, 4, writer);
    EXPECT_EQ(*buffer, (std::vector<uint8_t>{7, 7, 5, 6}));

    std::vector<uint8_t> out(4);
    const std::vector<uint8_t> source{0x81, 0x07, 0x01, 0x05, 0x06};
    // The return value is the number of source bytes used, 5, not the 4 pixels written.
    EXPECT_EQ(BaseImageFile::DecodeRle(source, 4, out), 5u);
    EXPECT_EQ(out, (std::vector<uint8_t>{7, 7, 5, 6}));
}

TEST(ReadRleDataTest, OverflowAndEarlyEndAreErrors)
{
    // 0x85 asks for 6 copies in a picture of 4 pixels, which is an overflow.
    auto reader = ReaderOver({0x85, 0x07});
    auto buffer = std::make_shared<std::vector<uint8_t>>(4);
    BinaryWriter writer(std::make_shared<MemoryStream>(buffer));
    EXPECT_THROW(BaseImageFile::ReadRleData(reader, 4, writer), IOError);

    std::vector<uint8_t> out(4);
    EXPECT_THROW(BaseImageFile::DecodeRle(std::vector<uint8_t>{0x85, 0x07}, 4, out), IOError);
    // 0x03 promises 4 bytes and only one follows; in the next case the byte to repeat is missing.
    EXPECT_THROW(BaseImageFile::DecodeRle(std::vector<uint8_t>{0x03, 0x01}, 4, out), EndOfStreamError);
    EXPECT_THROW(BaseImageFile::DecodeRle(std::vector<uint8_t>{0x81}, 4, out), EndOfStreamError);
}

// A reader's own view of the size check.
struct SizeCheck : ImgFile
{
    using ImgFile::CheckedPixelCount;
};

TEST(PixelLimitTest, ALoweredLimitRefusesLargerPicturesUntilRestored)
{
    EXPECT_EQ(BaseImageFile::PixelLimit(), BaseImageFile::MaxPixelCount);
    EXPECT_EQ(SizeCheck::CheckedPixelCount(2048, 2048, 2), 2048u * 2048u * 2u);
    // The limit is static and applies to all readers, so it has to be restored before the test
    // ends or later tests would refuse ordinary pictures.
    BaseImageFile::SetPixelLimit(1000);
    // The limit itself is still allowed: 1000 pixels pass and 1100 are refused.
    EXPECT_EQ(SizeCheck::CheckedPixelCount(10, 10, 10), 1000u);
    EXPECT_THROW(SizeCheck::CheckedPixelCount(10, 10, 11), std::runtime_error);
    // Setting 0 brings back the default limit.
    BaseImageFile::SetPixelLimit(0);
    EXPECT_EQ(BaseImageFile::PixelLimit(), BaseImageFile::MaxPixelCount);
    EXPECT_THROW(SizeCheck::CheckedPixelCount(4097, 4096), std::runtime_error);
}

TEST(ReadImgFileHeaderTest, ReadsTwelveBytes)
{
    // The header is six little-endian signed 16-bit numbers, so 0xFE 0xFF is -2. The thirteenth
    // byte, 99, lies past it and must not be read as part of the header.
    auto reader = ReaderOver({0xFE, 0xFF, 3, 0, 4, 0, 5, 0, 2, 0, 20, 0, 99});
    ImgFileHeader header;
    BaseImageFile::ReadImgFileHeader(reader, header);
    EXPECT_EQ(header.XOffset, -2);
    EXPECT_EQ(header.YOffset, 3);
    EXPECT_EQ(header.Width, 4);
    EXPECT_EQ(header.Height, 5);
    EXPECT_EQ(header.Compression, CompressionFormats::RleCompressed);
    EXPECT_EQ(header.PixelDataLength, 20);
    // The frame count has no bytes in the header; the reader sets it to 1.
    EXPECT_EQ(header.FrameCount, 1);
    EXPECT_EQ(header.Position, 0);
    EXPECT_EQ(header.DataPosition, 12);
}

} // namespace
} // namespace km
