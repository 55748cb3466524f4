/*
 * Checks how bitmap glyphs become pixel arrays and a 256 x 256 font atlas. Each test describes a
 * font in a FntWriter, and Load() writes it to a temporary file and reads it back through FntFile,
 * so the real file format is part of the path. The image functions then take the fixture's loaded
 * font, and their pixels and rectangles are compared with positions worked out by hand. The engine
 * is reset around each test.
 */
#include "classic_data/media/FntFile.h"
#include "engine/Engine.h"
#include "engine/render/Texture2D.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "fixtures/media/FntWriter.h"
#include "scene/readers/ImageProcessing.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using IP = ImageProcessing;
using Colors = IP::Colors;

// The same two colours in two forms: floats go into the calls, bytes are compared with the pixels
// that come out. The pairs must stay equal, with 1.0 matching 255.
const Color backColor(0.0f, 0.0f, 1.0f, 1.0f);
const Color textColor(1.0f, 1.0f, 1.0f, 1.0f);
constexpr Color32 back{0, 0, 255, 255};
constexpr Color32 text{255, 255, 255, 255};

// A font of height 6: glyph 0 a 2-wide diagonal, glyph 15 and 16 one dot
// at the top left, 3 and 4 wide.
fixtures::FntWriter SmallFont()
{
    // The rows given are fewer than the height, and the tests expect those below them to be
    // background. Glyphs 15 and 16 sit on either side of the atlas's first row break.
    fixtures::FntWriter font(4, 6);
    font.Glyph(0, {"#.", ".#"});
    font.Glyph(15, {"#..", "...", "..."});
    font.Glyph(16, {"#...", "....", "...."});
    return font;
}

class ImageFontTest : public ::testing::Test
{
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }

    const FntFile& Load(const fixtures::FntWriter& writer)
    {
        const auto path = dir / "FONT0003.FNT";
        fixtures::WriteFile(path, writer.Build());
        // EXPECT does not stop the test, so after a failed load the font is still returned. The
        // reference is to the fixture's member, which a second Load() would load again.
        EXPECT_TRUE(font.Load(path.string(), FileUsage::UseMemory, true));
        return font;
    }

    fixtures::TempDir dir;
    FntFile font;
};

TEST_F(ImageFontTest, GlyphColoursFillTheWholeCellAndGiveTheGlyphSize)
{
    Load(SmallFont());
    Rect size;
    const Colors cell = IP::GetGlyphColors(font, 0, backColor, textColor, size);
    // The cell is 16 x 16 whatever the glyph's width. Index 17 is column 1 of row 1, the second
    // dot of the diagonal.
    ASSERT_EQ(cell.size(), 256u);
    for (size_t i = 0; i < cell.size(); ++i)
        EXPECT_EQ(cell[i], (i == 0 || i == 17 ? text : back)) << i;
    EXPECT_EQ(size, Rect(0, 0, 2, 6));

    // A glyph the font does not have: an empty cell, no width.
    EXPECT_EQ(IP::GetGlyphColors(font, 240, backColor, textColor, size), Colors(256, back));
    EXPECT_EQ(size, Rect(0, 0, 0, 6));
}

TEST_F(ImageFontTest, ProportionalGlyphsTakeTheirOwnWidthAndMayBeTurnedUpsideDown)
{
    Load(SmallFont());
    Colors upright = IP::GetProportionalGlyphColors(font, 0, backColor, textColor, false);
    ASSERT_EQ(upright.size(), 12u); // 2 x 6
    Colors expected(12, back);
    // In an array only 2 wide, the dot at column 1, row 1 has index 1 * 2 + 1 = 3.
    expected[0] = expected[3] = text;
    EXPECT_EQ(upright, expected);

    expected.assign(12, back);
    expected[10] = expected[9] = text; // row 5 starts with ink, row 4 ends with it
    EXPECT_EQ(IP::GetProportionalGlyphColors(font, 0, backColor, textColor, true), expected);
    // Here a missing glyph gives an empty array, unlike GetGlyphColors, which still fills a cell.
    EXPECT_TRUE(IP::GetProportionalGlyphColors(font, 300, backColor, textColor, false).empty());
}

TEST_F(ImageFontTest, GlyphsWiderOrTallerThanTheCellReadNothingBeyondIt)
{
    // Width 20 in a font 18 high: ink only at (0, 0) and at (1, 1).
    fixtures::FntWriter writer(4, 18);
    fixtures::FntWriter::Rows rows{};
    // The highest bit is the leftmost pixel, so 0x8000 is column 0 and 0x4000 column 1. Index 21
    // below is row 1, column 1 at 20 pixels a row; columns 16 to 19 have no bits of their own and
    // must be background.
    rows[0] = 0x8000;
    rows[1] = 0x4000;
    writer.Glyph(0, 20, rows);
    Load(writer);
    const Colors colors = IP::GetProportionalGlyphColors(font, 0, backColor, textColor, false);
    ASSERT_EQ(colors.size(), 20u * 18u);
    for (size_t i = 0; i < colors.size(); ++i)
        EXPECT_EQ(colors[i], (i == 0 || i == 21 ? text : back)) << i;
}

TEST_F(ImageFontTest, TheAtlasHolds240CellsSixteenToARowWithUpsideDownRectangles)
{
    Load(SmallFont());
    std::shared_ptr<Texture2D> atlas;
    std::vector<Rect> rects;
    ASSERT_TRUE(IP::CreateFontAtlas(font, backColor, textColor, atlas, rects));
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->width(), 256);
    EXPECT_EQ(atlas->height(), 256);
    EXPECT_EQ(atlas->format(), TextureFormat::ARGB32);
    EXPECT_EQ(atlas->mipmapCount(), 1);
    ASSERT_EQ(rects.size(), 240u);

    // Glyph 15 ends the first row; glyph 16 opens the second.
    EXPECT_EQ(rects[15], Rect(240 / 256.0f, 6 / 256.0f, 3 / 256.0f, -6 / 256.0f));
    EXPECT_EQ(rects[16], Rect(0.0f, 22 / 256.0f, 4 / 256.0f, -6 / 256.0f));
    EXPECT_EQ(rects[0], Rect(0.0f, 6 / 256.0f, 2 / 256.0f, -6 / 256.0f));
    const Colors& pixels = atlas->GetPixels32();
    EXPECT_EQ(pixels[16 * 256], text);     // glyph 16's dot at (0, 16)
    EXPECT_EQ(pixels[16 * 256 + 1], back);
    EXPECT_EQ(pixels[240], text);          // glyph 15's dot at (240, 0)
    EXPECT_EQ(pixels[1 * 256 + 1], text);  // glyph 0's second dot
    // 240 cells fill 15 rows of 16 pixels, up to row 239. The rows from 240 on keep the default
    // colour, not the background.
    EXPECT_EQ(pixels[250 * 256], Color32{}); // below the last row of cells
}

TEST_F(ImageFontTest, AnUnloadedFontLogsAnErrorAndGivesABlankAtlas)
{
    fixtures::LogCapture log;
    std::shared_ptr<Texture2D> atlas;
    std::vector<Rect> rects;
    EXPECT_FALSE(IP::CreateFontAtlas(FntFile(), backColor, textColor, atlas, rects));
    EXPECT_TRUE(log.Contains(LogType::Error, "CreateFontAtlas"));
    // Despite the false result, the caller gets a usable texture and 240 default rectangles, so
    // indexing by glyph stays within range.
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->GetPixels32(), Colors(256 * 256));
    EXPECT_EQ(rects, std::vector<Rect>(240));
}

} // namespace
} // namespace km
