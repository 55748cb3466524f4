/*
 * Tests the IMG reader, which handles pictures with a 12-byte header and headerless ones whose
 * size follows from the file length. Loading does not yet make the picture size available: GetSize
 * gives 0 x 0 until GetFrameCount or GetKMBitmap has read the picture. The decoded bitmap is then
 * kept, and a palette embedded in the file is written into the palette object the reader shares
 * with its caller. Refused files make Load return false, and messages go to the game's log.
 */
#include "classic_data/images/ImgFile.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/images/PictureFolder.h"
#include "fixtures/images/ImgFileWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/images/StdoutCapture.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using fixtures::ImgFileWriter;

// Steps of 13, modulo 256, repeat only after 256 bytes, so data read from a slightly wrong
// position would not match. The first byte is 1, which tells it apart from zero padding.
std::vector<uint8_t> Ramp(size_t count)
{
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(i * 13 + 1);
    return bytes;
}

class ImgFileTest : public ::testing::Test
{
protected:
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) { return dir.Write(name, bytes); }
    fixtures::PictureFolder dir;
};

TEST_F(ImgFileTest, HeaderlessSizesComeFromTheFileLength)
{
    struct Case
    {
        size_t length;
        int width;
        int height;
    };
    // Each length is width times height, such as 179 x 22 = 3938, except 64768, which is 320 x 200
    // = 64000 pixels followed by 768 more bytes.
    const Case cases[] = {
        {289, 17, 17},    {441, 49, 9},     {512, 32, 16},     {720, 9, 80},      {990, 45, 22},
        {1720, 43, 40},   {2140, 107, 20},  {2916, 81, 36},    {3200, 40, 80},    {3938, 179, 22},
        {4280, 107, 40},  {4508, 322, 14},  {20480, 320, 64},  {26496, 184, 144}, {64000, 320, 200},
        {64768, 320, 200}, {68800, 320, 215}, {112128, 512, 219},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.length);
        ImgFileWriter writer;
        writer.withHeader = false;
        writer.pixels = Ramp(c.length);
        ImgFile file(Write("PIC.IMG", writer.Build()), FileUsage::UseMemory, true);
        // This call has to come before GetSize, which would otherwise still give 0 x 0.
        ASSERT_EQ(file.GetFrameCount(0), 1);
        EXPECT_EQ(file.GetSize(0), KMSize(c.width, c.height));
        EXPECT_EQ(file.ImageOffset(), KMPosition(0, 0));
        const auto bitmap = file.GetKMBitmap();
        EXPECT_EQ(bitmap->Data.size(), static_cast<size_t>(c.width * c.height));
        EXPECT_EQ(bitmap->Data[0], 1);
        // The last pixel is looked up by picture size, not by file length: for 64768 bytes it is
        // byte 63999.
        EXPECT_EQ(bitmap->Data.back(), Ramp(c.length)[static_cast<size_t>(c.width * c.height) - 1]);
    }
}

TEST_F(ImgFileTest, FortyFourBytesFillTheFirstTwoRows)
{
    ImgFileWriter writer;
    writer.withHeader = false;
    // The picture is 22 x 22 = 484 pixels, so 44 bytes cover just two rows and the other 440
    // pixels must be 0.
    writer.pixels = Ramp(44);
    ImgFile file(Write("ICON.IMG", writer.Build()), FileUsage::UseMemory, true);
    const auto bitmap = file.GetKMBitmap(0, 0);
    ASSERT_EQ(bitmap->Width, 22);
    ASSERT_EQ(bitmap->Height, 22);
    // The temporary Ramp(44) lives until the end of the statement, so its iterator stays valid
    // during the comparison.
    EXPECT_TRUE(std::equal(bitmap->Data.begin(), bitmap->Data.begin() + 44, Ramp(44).begin()));
    EXPECT_TRUE(std::all_of(bitmap->Data.begin() + 44, bitmap->Data.end(), [](uint8_t p) { return p == 0; }));
}

TEST_F(ImgFileTest, HeaderedPictureAndLazySize)
{
    ImgFileWriter writer;
    writer.xOffset = 5;
    writer.yOffset = -2;
    writer.width = 32;
    writer.height = 16;
    writer.pixels = Ramp(512);
    const auto bytes = writer.Build();
    // 12 bytes of header plus 32 x 16 = 512 pixels.
    ASSERT_EQ(bytes.size(), 524u);
    ImgFile file(Write("BUTTON.IMG", bytes), FileUsage::UseMemory, true);
    EXPECT_EQ(file.RecordCount(), 1);
    EXPECT_EQ(file.Description(), "IMG File");
    EXPECT_EQ(file.ImageOffset(), KMPosition(5, -2));
    EXPECT_EQ(file.GetSize(0), KMSize(0, 0)); // not read yet
    // Asking for the frame count reads the picture, which is why the size is known on the next
    // line.
    EXPECT_EQ(file.GetFrameCount(0), 1);
    EXPECT_EQ(file.GetSize(0), KMSize(32, 16));
    EXPECT_EQ(file.GetKMBitmap(0, 0)->Data, Ramp(512));
    EXPECT_EQ(file.GetKMBitmap(0, 0), file.GetKMBitmap()); // the same object
    // There is one record with one frame: frame 1 gives an empty bitmap, and record 1 reports -1
    // frames.
    EXPECT_TRUE(file.GetKMBitmap(0, 1)->IsEmpty());
    EXPECT_EQ(file.GetFrameCount(1), -1);
    EXPECT_EQ(file.GetKMBitmap()->Palette, file.Palette());
}

TEST_F(ImgFileTest, ShortPixelDataIsPaddedWithZero)
{
    ImgFileWriter writer;
    writer.width = 10;
    writer.height = 10;
    // 30 of 100 pixels are present, so index 29 is the last real one and index 30 the first
    // padded.
    writer.pixels = Ramp(30);
    ImgFile file(Write("SHORT.IMG", writer.Build()), FileUsage::UseMemory, true);
    const auto bitmap = file.GetKMBitmap();
    ASSERT_EQ(bitmap->Data.size(), 100u);
    EXPECT_EQ(bitmap->Data[29], Ramp(30)[29]);
    EXPECT_EQ(bitmap->Data[30], 0);

    // A header with no pixels after it gives an all-zero picture, not the
    // header bytes.
    writer.pixels.clear();
    ImgFile bare(Write("BARE.IMG", writer.Build()), FileUsage::UseMemory, true);
    EXPECT_EQ(bare.GetKMBitmap()->Data, std::vector<uint8_t>(100, 0));
}

TEST_F(ImgFileTest, EmbeddedPaletteIsReadAndShared)
{
    ImgFileWriter writer;
    writer.withHeader = false;
    writer.pixels = Ramp(64000);
    // 64000 pixels and 768 palette bytes give the length 64768. The palette is 256 entries of red,
    // green and blue, so byte 0 is the red of entry 0 and byte 767 the blue of entry 255.
    writer.palette.assign(768, 0);
    writer.palette[0] = 63;
    writer.palette[767] = 10;
    auto shared = std::make_shared<KMPalette>();
    // The caller's own palette object is passed in, so the colours read from the file can be
    // checked through it afterwards.
    ImgFile file(Write("TITL00I0.IMG", writer.Build()), FileUsage::UseMemory, shared, true);
    EXPECT_EQ(file.PaletteName(), "ART_PAL.COL"); // before the pixels are read
    EXPECT_FALSE(file.IsPalettized());
    EXPECT_EQ(file.GetSize(0), KMSize(0, 0));
    // Fetching the bitmap is what reads the size and the embedded palette; the checks before and
    // after this line depend on that order.
    file.GetKMBitmap();
    EXPECT_EQ(file.GetSize(0), KMSize(320, 200));
    EXPECT_TRUE(file.IsPalettized());
    EXPECT_EQ(file.PaletteName(), "");
    EXPECT_EQ(shared->HeaderLength(), 8);
    // Stored values are multiplied by 4: 63 becomes 252, and 10 becomes 40 below.
    EXPECT_EQ(shared->GetRed(0), 252);
    EXPECT_EQ(shared->GetBlue(255), 40);
}

TEST_F(ImgFileTest, PaletteNames)
{
    // The start of the name chooses the palette and its case matters: FMAP gives FMAP_PAL.COL, but
    // fmap falls back to ART_PAL.COL. A.IMG covers a name too short for such a start.
    const std::pair<const char*, const char*> cases[] = {
        {"FMAP0I02.IMG", "FMAP_PAL.COL"}, {"NITE01I0.IMG", "NIGHTSKY.COL"}, {"DANK02I0.IMG", "DANKBMAP.COL"},
        {"TMAP00I0.IMG", "MAP.PAL"},      {"fmap0I02.IMG", "ART_PAL.COL"},  {"A.IMG", "ART_PAL.COL"},
    };
    // A picture of one pixel will do, because only the file name differs between the cases.
    ImgFileWriter writer;
    writer.width = 1;
    writer.height = 1;
    writer.pixels = {1};
    for (const auto& [name, palette] : cases)
    {
        ImgFile file(Write(name, writer.Build()), FileUsage::UseMemory, true);
        EXPECT_EQ(file.PaletteName(), palette) << name;
    }
}

TEST_F(ImgFileTest, Refusals)
{
    ImgFileWriter writer;
    writer.width = 1;
    writer.height = 1;
    writer.pixels = {1};
    // Refusals and load errors go to the game's log, never to standard output.
    fixtures::StdoutCapture out;
    fixtures::LogCapture log;
    ImgFile file;
    // The content is a valid picture that loads under other names, so the refusal rests on the
    // name alone.
    EXPECT_FALSE(file.Load(Write("FMAP0I00.IMG", writer.Build()), FileUsage::UseMemory, true));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, LogType::Warning);
    EXPECT_EQ(log.Entries()[0].message, "FMAP0I00.IMG is unsupported.");
    EXPECT_FALSE(file.Load(Write("PIC.CIF", writer.Build()), FileUsage::UseMemory, true));
    EXPECT_FALSE(file.Load((dir / "NONE.IMG").string(), FileUsage::UseMemory, true));
    // Three bytes are too few for a header.
    EXPECT_FALSE(file.Load(Write("TINY.IMG", {1, 2, 3}), FileUsage::UseMemory, true));
    EXPECT_EQ(file.RecordCount(), 1); // left with the file it had opened
    ImgFileWriter negative;
    // The width is stored as a signed number, so -4 reaches the reader as a negative size and has
    // to be rejected.
    negative.width = -4;
    negative.height = 2;
    EXPECT_FALSE(ImgFile().Load(Write("NEG.IMG", negative.Build()), FileUsage::UseMemory, true));
    EXPECT_TRUE(log.Contains(LogType::Error, "Invalid picture size"));
    EXPECT_EQ(out.Text(), "");
    // A lower-case extension is accepted, and the reader still loads a file after the refusals
    // above.
    EXPECT_TRUE(file.Load(Write("lower.img", writer.Build()), FileUsage::UseMemory, true));
}

} // namespace
} // namespace km
