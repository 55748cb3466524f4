/*
 * Tests the small value types behind the picture readers: colours, positions, power-of-two
 * helpers, palettes and bitmaps. Palette tests write files whose bytes count upwards, so a colour
 * reveals the offset it was read from. Bitmap tests use a 2 x 2 picture with a grayscale palette,
 * where each output colour names its source index. Two rules recur: a failed palette load leaves
 * the palette red, and bitmap output puts the bottom row first.
 */
#include "classic_data/images/KMBitmap.h"
#include "classic_data/images/KMColor.h"
#include "classic_data/images/KMPalette.h"
#include "classic_data/images/KMPosition.h"
#include "classic_data/images/PowerOfTwo.h"
#include "engine/Resources.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/TempDir.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace km {
namespace {

using fixtures::BinaryWriter;
using fixtures::TempDir;

// Returns header bytes of 0xEE, then first, then 1, 2, 3 and so on, wrapping at 256, until total
// bytes are reached. With header 8 and first 9 the first colour is (9, 1, 2); a reader that took
// the header for colours would return 0xEE.
std::vector<uint8_t> PaletteBytes(size_t header, uint8_t first, size_t total)
{
    BinaryWriter w;
    w.Fill(0xEE, header);
    for (int i = 0; w.Position() < total; ++i)
        w.U8(static_cast<uint8_t>(i == 0 ? first : i));
    return w.Take();
}

TEST(KMColorTest, FloatColourRoundsHalvesToEvenAndClamps)
{
    // 0.5 * 255 = 127.5 rounds to 128 (even); values outside 0..1 clamp.
    EXPECT_EQ(KMColor::FromColor({0.5f, -1.0f, 2.0f, 1.0f}), KMColor(128, 0, 255, 255));
    EXPECT_EQ(KMColor(1, 2, 3).A, 255);
    // A default colour is fully transparent, while the three-argument form is opaque. Tests use
    // KMColor() to recognise pixels that were not written.
    EXPECT_EQ(KMColor().A, 0);
}

TEST(KMPositionTest, TextAndDistance)
{
    EXPECT_EQ(KMPosition(12, -3).ToString(), "12, -3");
    EXPECT_DOUBLE_EQ(KMPosition(3, 4).Distance(KMPosition(0, 0)), 5.0);
}

TEST(PowerOfTwoTest, Helpers)
{
    // Zero counts as a power of two here, so callers that need a usable size must exclude it
    // themselves.
    EXPECT_TRUE(PowerOfTwo::IsPowerOfTwo(0));
    EXPECT_TRUE(PowerOfTwo::IsPowerOfTwo(64));
    EXPECT_FALSE(PowerOfTwo::IsPowerOfTwo(65));
    EXPECT_EQ(PowerOfTwo::NextPowerOfTwo(300), 512);
    // The result is at least 1, even for negative input.
    EXPECT_EQ(PowerOfTwo::NextPowerOfTwo(-7), 1);
    EXPECT_EQ(PowerOfTwo::NextPowerOfTwo(0x7FFFFFFF), 1 << 30); // no loop past 2^30
    EXPECT_EQ(PowerOfTwo::MipMapCount(0), 0);
    EXPECT_EQ(PowerOfTwo::MipMapCount(1), 1);
    // Counts every level down to 1 x 1: 256, 128, 64, 32, 16, 8, 4, 2, 1 makes nine.
    EXPECT_EQ(PowerOfTwo::MipMapCount(256), 9);
    EXPECT_EQ(PowerOfTwo::MipMapCount(512), 10);
    // Halving stops at 1, so levels past the smallest keep a valid size.
    EXPECT_EQ(PowerOfTwo::MipMapSize(1, 5), 1);
    EXPECT_EQ(PowerOfTwo::MipMapSize(256, 2), 64);
    EXPECT_EQ(PowerOfTwo::MipMapSize(256, 34), 64); // shift count modulo 32
}

TEST(KMPaletteTest, NewPaletteIsRed)
{
    KMPalette palette;
    // All 256 entries match, and the lowest index is returned; -1 means the colour is absent.
    EXPECT_EQ(palette.Find(255, 0, 0), 0);
    EXPECT_EQ(palette.Find(0, 0, 0), -1);
    EXPECT_EQ(palette.Get(200), KMColor(255, 0, 0, 255));
    // The buffer always has room for the 8-byte header plus 256 * 3 colour bytes.
    EXPECT_EQ(palette.PaletteBuffer().size(), 776u);
}

TEST(KMPaletteTest, LoadsPalAndColByLength)
{
    TempDir dir;
    fixtures::WriteFile(dir / "A.PAL", PaletteBytes(0, 7, 768));
    fixtures::WriteFile(dir / "B.COL", PaletteBytes(8, 9, 776));
    // One byte longer than a palette with a header, so neither accepted length fits, whatever the
    // extension says.
    fixtures::WriteFile(dir / "C.COL", PaletteBytes(0, 1, 777));

    KMPalette pal;
    ASSERT_TRUE(pal.Load((dir / "A.PAL").string()));
    EXPECT_EQ(pal.HeaderLength(), 0);
    EXPECT_EQ(pal.Get(0), KMColor(7, 1, 2, 255));

    KMPalette col;
    ASSERT_TRUE(col.Load((dir / "B.COL").string()));
    EXPECT_EQ(col.HeaderLength(), 8);
    EXPECT_EQ(col.Get(0), KMColor(9, 1, 2, 255));
    EXPECT_EQ(col.PaletteBuffer()[0], 0xEE); // the header is kept

    KMPalette bad;
    EXPECT_FALSE(bad.Load((dir / "C.COL").string()));
    EXPECT_FALSE(bad.Load((dir / "missing.COL").string()));
    EXPECT_EQ(bad.Get(0), KMColor(255, 0, 0, 255));
    // The constructor has no return value to report the failure, so the caller gets a usable red
    // palette instead.
    EXPECT_EQ(KMPalette((dir / "C.COL").string()).Get(5), KMColor(255, 0, 0, 255));
}

TEST(KMPaletteTest, MapPalIsScaledFromSixBitsExactNameOnly)
{
    TempDir dir;
    // 63 is the largest 6-bit value and becomes 63 * 4 = 252. Both files hold the same bytes, so
    // only the spelling of the name can make the results differ.
    std::vector<uint8_t> bytes(768, 63);
    fixtures::WriteFile(dir / "MAP.PAL", bytes);
    fixtures::WriteFile(dir / "map.pal", bytes);
    KMPalette map((dir / "MAP.PAL").string());
    EXPECT_EQ(map.GetRed(3), 252);
    KMPalette other((dir / "map.pal").string());
    EXPECT_EQ(other.GetRed(3), 63);
}

TEST(KMPaletteTest, BuiltInResourceWinsOverFile)
{
    TempDir dir;
    fixtures::WriteFile(dir / "RES.COL", PaletteBytes(8, 1, 776));
    // The registered palette starts with 99 and the file on disk with 1, so the first red value
    // tells which source was used.
    Resources::Register("RES.COL", PaletteBytes(8, 99, 776));
    KMPalette palette((dir / "RES.COL").string());
    // Registered resources outlive this palette, so they are cleared here to keep them from
    // replacing files in later tests.
    Resources::Reset();
    EXPECT_EQ(palette.GetRed(0), 99);
}

TEST(KMPaletteTest, EditingOperations)
{
    KMPalette p;
    p.MakeGrayscale();
    EXPECT_EQ(p.Get(77), KMColor(77, 77, 77, 255));
    p.Multiply(4); // wraps modulo 256
    // 77 * 4 = 308, which wraps to 52 instead of stopping at 255.
    EXPECT_EQ(p.GetRed(77), static_cast<uint8_t>(77 * 4));
    p.MakeAutomap();
    EXPECT_EQ(p.Get(15), KMColor(69, 125, 195, 255));
    EXPECT_EQ(p.Get(13), KMColor(190, 85, 24, 255));
    EXPECT_EQ(p.Get(251), KMColor(0, 0, 0, 255));
    EXPECT_EQ(p.Get(2), KMColor(69, 60, 40, 255));
    p.MakeRandom();
    // The colours are random, so only their upper bound can be checked.
    for (int i = 0; i < 256; ++i)
        EXPECT_LT(p.GetRed(i), 255);

    EXPECT_THROW(p.Set(std::vector<uint8_t>(767)), std::runtime_error);
    std::vector<uint8_t> direct(768, 5);
    p.Set(direct);
    EXPECT_EQ(p.HeaderLength(), 0);
    EXPECT_EQ(p.Get(255), KMColor(5, 5, 5, 255));
}

TEST(KMPaletteTest, ReadTakesColoursAtOffsetEight)
{
    // The 768 bytes are colours without a header, yet they are stored behind the 8 header bytes,
    // which is why HeaderLength reports 8.
    std::vector<uint8_t> bytes(768, 3);
    KMPalette p;
    ASSERT_TRUE(p.Read(bytes.data(), bytes.size()));
    EXPECT_EQ(p.HeaderLength(), 8);
    EXPECT_EQ(p.Get(0), KMColor(3, 3, 3, 255));

    KMPalette shortRead;
    EXPECT_FALSE(shortRead.Read(bytes.data(), 100));
    EXPECT_EQ(shortRead.HeaderLength(), 0);
}

TEST(KMPaletteTest, CopyConstructorFromNullIsBlack)
{
    // The cast states that the pointer constructor is meant. A null source gives opaque black,
    // unlike the red of a default palette.
    KMPalette black(static_cast<const KMPalette*>(nullptr));
    EXPECT_EQ(black.Get(0), KMColor(0, 0, 0, 255));
    KMPalette red;
    KMPalette copy(&red);
    EXPECT_EQ(copy.Get(9), KMColor(255, 0, 0, 255));
}

class KMBitmapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bitmap = std::make_shared<KMBitmap>(2, 2);
        bitmap->Data = {1, 2, 3, 4};
        bitmap->Palette->MakeGrayscale();
    }
    std::shared_ptr<KMBitmap> bitmap;
};

TEST_F(KMBitmapTest, OutputHoldsBottomRowFirst)
{
    const auto colors = bitmap->GetColor32(-1);
    ASSERT_EQ(colors.size(), 4u);
    // Data is stored top row first as 1, 2 over 3, 4, so the output begins with 3.
    EXPECT_EQ(colors[0], KMColor(3, 3, 3, 255));
    EXPECT_EQ(colors[1], KMColor(4, 4, 4, 255));
    EXPECT_EQ(colors[2], KMColor(1, 1, 1, 255));
    EXPECT_EQ(colors[3], KMColor(2, 2, 2, 255));
}

TEST_F(KMBitmapTest, AlphaIndexAndMask)
{
    auto colors = bitmap->GetColor32(1);
    EXPECT_EQ(colors[2], KMColor(1, 1, 1, 0)); // transparent keeps its RGB
    EXPECT_EQ(colors[3].A, 255);

    // The mask wins over the alpha index.
    colors = bitmap->GetColor32(2, 2, glm::vec4(0, 1, 0, 1), false);
    EXPECT_EQ(colors[3], KMColor(0, 255, 0, 255));

    // With the last argument true, only pixels of the mask index are drawn; the rest become
    // default, fully transparent colours.
    colors = bitmap->GetColor32(-1, 4, glm::vec4(1, 1, 1, 1), true);
    EXPECT_EQ(colors[1], KMColor(255, 255, 255, 255));
    EXPECT_EQ(colors[0], KMColor());
    EXPECT_EQ(colors[2], KMColor());
}

TEST_F(KMBitmapTest, ShortDataNeverReadsPastTheEnd)
{
    // Two bytes are left, which is the top row only. It still lands in the upper half of the
    // output, and the missing bottom row stays at default colours.
    bitmap->Data.resize(2);
    const auto colors = bitmap->GetColor32(-1);
    ASSERT_EQ(colors.size(), 4u);
    EXPECT_EQ(colors[2], KMColor(1, 1, 1, 255));
    EXPECT_EQ(colors[0], KMColor());

    KMBitmap assigned;
    const uint8_t three[] = {9, 8, 7};
    // The picture needs 2 * 3 = 6 bytes but gets 3, so Assign pads the rest with zeros.
    assigned.Assign(2, 3, three, 3);
    EXPECT_EQ(assigned.Data, (std::vector<uint8_t>{9, 8, 7, 0, 0, 0}));
}

TEST_F(KMBitmapTest, CloneSharesThePalette)
{
    auto clone = KMBitmap::CloneKMBitmap(bitmap, false);
    EXPECT_EQ(clone->Width, 2);
    EXPECT_EQ(clone->Height, 2);
    EXPECT_EQ(clone->Data, (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(clone->Palette, bitmap->Palette);
    // Entry 3 is changed through the clone, and the source's first output pixel, which has index
    // 3, changes with it. Callers who want independent colours must give the clone its own
    // palette.
    clone->Palette->Set(3, 10, 20, 30);
    EXPECT_EQ(bitmap->GetColor32(-1)[0], KMColor(10, 20, 30, 255));

    EXPECT_EQ(KMBitmap::CloneKMBitmap(bitmap, true)->Data, bitmap->Data);
    // A null or empty source still yields a bitmap object, so the result can be used without a
    // null check.
    EXPECT_TRUE(KMBitmap::CloneKMBitmap(nullptr, true)->IsEmpty());
    EXPECT_TRUE(KMBitmap::CloneKMBitmap(std::make_shared<KMBitmap>(), true)->IsEmpty());
}

} // namespace
} // namespace km
