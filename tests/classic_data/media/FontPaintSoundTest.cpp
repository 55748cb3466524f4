/*
 * Checks the readers for glyph fonts, fixed-size paint records and sound archives against small
 * files that fixture writers build in a temporary directory. The tests write the bytes, load them
 * through the reader under test and compare its answers with values known from the input. Failure
 * has several shapes here: an empty optional, -1, a null pointer, an empty vector or false, and
 * the tests pin down which one each call gives. The sound tests share an archive that their
 * fixture writes and loads before each test body.
 */
#include "classic_data/media/FntFile.h"
#include "classic_data/media/PaintFile.h"
#include "classic_data/media/SndFile.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/TempDir.h"
#include "fixtures/media/FntWriter.h"
#include "fixtures/media/PaintWriter.h"
#include "fixtures/media/SndWriter.h"

#include <gtest/gtest.h>

#include <cstring>

namespace km {
namespace {

using fixtures::FntWriter;
using fixtures::TempDir;

std::vector<uint8_t> SampleFont()
{
    // Glyphs 0, 32 and 239 are the ones the tests look at; 239 is the last valid index, and its
    // data ends the file, which the truncation test relies on.
    FntWriter font(4, 8);
    font.Glyph(0, 2, FntWriter::Rows{0x8001}); // row 0: pixels 0 and 15
    font.Glyph(32, {"X...", ".X..", "..X.", "...X"});
    font.Glyph(239, 16, FntWriter::Rows{0xFFFF});
    return font.Build();
}

TEST(FntFileTest, GlyphRowsStartWithTheHighBitOfTheSecondByte)
{
    TempDir dir;
    fixtures::WriteFile(dir / "FONT0003.FNT", SampleFont());
    FntFile font;
    ASSERT_TRUE(font.Load((dir / "FONT0003.FNT").string(), FileUsage::UseMemory, true));
    EXPECT_TRUE(font.IsLoaded());
    EXPECT_EQ(font.FixedWidth(), 4);
    EXPECT_EQ(font.FixedHeight(), 8);
    EXPECT_EQ(font.GetGlyphWidth(0), 2);
    EXPECT_EQ(font.GetGlyphWidth(32), 4);

    // The first two bytes 0x01, 0x80 (w = 0x8001) set pixels 0 and 15 of row 0.
    ASSERT_EQ((*font.GetGlyphBytes(0))[0], 0x01);
    // The row word is stored low byte first, so 0x8001 becomes 0x01, 0x80. Pixel 0 is the top bit
    // of the second byte and pixel 15 the bottom bit of the first.
    ASSERT_EQ((*font.GetGlyphBytes(0))[1], 0x80);
    const auto pixels = *font.GetGlyphPixels(0, 127);
    // The pixel grid is 16 x 16 = 256 even for this glyph of width 2, so pixel (x, y) is at y * 16
    // + x.
    ASSERT_EQ(pixels.size(), 256u);
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(pixels[x], (x == 0 || x == 15) ? 127 : 0) << "x " << x;

    const auto diagonal = *font.GetGlyphPixels(32, 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(diagonal[y * 16 + x], x == y ? 1 : 0);
}

TEST(FntFileTest, IndexRangeNamesAndTruncation)
{
    // A font that was never loaded must answer every query with a failure value.
    FntFile empty;
    EXPECT_FALSE(empty.GetGlyphPixels(0, 1).has_value());
    EXPECT_EQ(empty.GetGlyphWidth(0), -1);
    EXPECT_EQ(empty.GetGlyphBytes(0), nullptr);

    TempDir dir;
    // All four files hold the same valid font, so only the name can decide which loads succeed:
    // case is ignored, FONT0010 and the DAT extension are refused.
    for (const char* name : {"font0000.fnt", "FONT0009.FNT", "FONT0010.FNT", "FONT0001.DAT"})
        fixtures::WriteFile(dir / name, SampleFont());
    FntFile font;
    EXPECT_TRUE(font.Load((dir / "font0000.fnt").string(), FileUsage::UseDisk, true));
    EXPECT_EQ(font.GetGlyphWidth(240), -1);
    EXPECT_EQ(font.GetGlyphWidth(-1), -1);
    EXPECT_EQ(font.GetGlyphWidth(239), 16);
    EXPECT_TRUE(font.Load((dir / "FONT0009.FNT").string(), FileUsage::UseMemory, true));
    EXPECT_FALSE(font.Load((dir / "FONT0010.FNT").string(), FileUsage::UseMemory, true));
    EXPECT_FALSE(font.Load((dir / "FONT0001.DAT").string(), FileUsage::UseMemory, true));

    // The last glyph's data cut off: the load fails, no glyph is read past the end.
    auto cut = SampleFont();
    cut.resize(cut.size() - 1);
    fixtures::WriteFile(dir / "FONT0002.FNT", cut);
    EXPECT_FALSE(font.Load((dir / "FONT0002.FNT").string(), FileUsage::UseMemory, true));
    // IsLoaded stays true after this failed load, so the result of Load is what tells a caller
    // that the font was cut short.
    EXPECT_TRUE(font.IsLoaded());
    EXPECT_EQ(font.GetGlyphWidth(239), -1);
}

TEST(PaintFileTest, RecordsByIndex)
{
    std::vector<std::array<uint8_t, 40>> records(3);
    for (size_t r = 0; r < 3; ++r)
        records[r].fill(static_cast<uint8_t>(r + 1));
    auto bytes = fixtures::BuildPaintDat(records);
    // Three records of 40 bytes make 120; without the last 10, record 2 keeps bytes 80 to 109,
    // which is 30 bytes.
    bytes.resize(bytes.size() - 10);
    TempDir dir;
    fixtures::WriteFile(dir / "paint.dat", bytes);

    PaintFile paint;
    EXPECT_FALSE(paint.Load((dir / "paint.bin").string(), FileUsage::UseMemory, true));
    ASSERT_TRUE(paint.Load((dir / "paint.dat").string(), FileUsage::UseMemory, true));
    EXPECT_EQ(paint.Read(1), std::vector<uint8_t>(40, 2));
    EXPECT_EQ(paint.Read(2), std::vector<uint8_t>(30, 3)); // the file ends inside record 2
    EXPECT_TRUE(paint.Read(3).empty());
    // Times 40 this index gives 160,000,000,000, more than 32 bits can hold, and the read must
    // still come back empty.
    EXPECT_TRUE(paint.Read(4000000000u).empty());
}

class SndFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Record ids 5 and 9 get the indexes 0 and 1; GetSound takes the index, GetRecordIndex the
        // id.
        fixtures::WriteFile(dir / "KORVAN.SND",
                            fixtures::BuildSoundArchive({{5, std::vector<uint8_t>(1000, 0x80)}, {9, {1, 2, 3}}}));
        ASSERT_TRUE(snd.Load((dir / "KORVAN.SND").string(), FileUsage::UseMemory, true));
    }

    TempDir dir;
    SndFile snd;
};

TEST_F(SndFileTest, WaveHeaderOfAThousandByteSound)
{
    KMSound sound;
    ASSERT_TRUE(snd.GetSound(0, sound));
    // The name is the record id as text, not its index.
    EXPECT_EQ(sound.Name, "5");
    ASSERT_EQ(sound.WaveHeader->size(), 44u);
    const uint8_t* h = sound.WaveHeader->data();
    auto u32 = [&](size_t at) { return h[at] | (h[at + 1] << 8) | (h[at + 2] << 16) | (h[at + 3] << 24); };
    auto u16 = [&](size_t at) { return h[at] | (h[at + 1] << 8); };
    EXPECT_EQ(std::memcmp(h, "RIFF", 4), 0);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 + 1000 = 1036.
    EXPECT_EQ(u32(4), 1036);
    EXPECT_EQ(std::memcmp(h + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(u32(16), 16);
    EXPECT_EQ(u16(20), 1);
    EXPECT_EQ(u16(22), 1);
    EXPECT_EQ(u32(24), 11025);
    // Bytes per second: 11025 samples x 1 channel x 1 byte.
    EXPECT_EQ(u32(28), 11025);
    EXPECT_EQ(u16(32), 1);
    EXPECT_EQ(u16(34), 8);
    EXPECT_EQ(std::memcmp(h + 36, "data", 4), 0);
    EXPECT_EQ(u32(40), 1000);
    EXPECT_EQ(sound.WaveData->size(), 1000u);

    const auto stream = snd.GetStream(0);
    ASSERT_TRUE(stream.has_value());
    // The stream is the header followed by the samples: 44 + 1000.
    EXPECT_EQ(stream->size(), 1044u);
    EXPECT_TRUE(std::equal(h, h + 44, stream->begin()));
}

TEST_F(SndFileTest, CacheDiscardAndLookups)
{
    KMSound first, second;
    ASSERT_TRUE(snd.GetSound(1, first));
    ASSERT_TRUE(snd.GetSound(1, second));
    EXPECT_EQ(first.WaveData, second.WaveData); // the same arrays, not read again
    EXPECT_EQ(*first.WaveData, (std::vector<uint8_t>{1, 2, 3}));
    snd.DiscardSound(1);
    ASSERT_TRUE(snd.GetSound(1, second));
    // The bytes in the archive are unchanged, so this compares pointers: after the discard the
    // sound is read into new arrays, while first keeps its own.
    EXPECT_NE(first.WaveData, second.WaveData);

    KMSound none;
    EXPECT_FALSE(snd.GetSound(-1, none));
    EXPECT_FALSE(none.WaveHeader || none.WaveData);
    // Count() is 2, so this is the first index past the end.
    EXPECT_FALSE(snd.GetSound(snd.Count(), none));
    EXPECT_FALSE(snd.GetStream(2).has_value());
    EXPECT_EQ(snd.GetRecordIndex(9), 1);
    EXPECT_EQ(snd.GetRecordIndex(4), -1);
    EXPECT_EQ(snd.Count(), 2);
}

TEST_F(SndFileTest, ArchiveNameIsCheckedIgnoringCase)
{
    // The subfolder keeps this file apart from KORVAN.SND, which would be the same file on a file
    // system that ignores case.
    fixtures::WriteFile(dir / "sub" / "korvan.snd", fixtures::BuildSoundArchive({{1, {0}}}));
    SndFile other;
    EXPECT_TRUE(other.Load((dir / "sub" / "korvan.snd").string(), FileUsage::UseDisk, true));
    EXPECT_EQ(other.Count(), 1);
    EXPECT_FALSE(other.Load((dir / "OTHER.SND").string(), FileUsage::UseMemory, true));
}

} // namespace
} // namespace km
