#include "classic_data/media/FntFile.h"
#include "core/content/ContentRootFixture.h"
#include "engine/render/Graphics.h"
#include "engine/render/GuiLabel.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/Texture2D.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "fixtures/media/FntWriter.h"
#include "scene/readers/FontAtlasLabel.h"
#include "scene/readers/ImageProcessing.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using IP = ImageProcessing;
using Colors = IP::Colors;

const Color backColor(0.0f, 0.0f, 1.0f, 1.0f);
const Color textColor(1.0f, 1.0f, 1.0f, 1.0f);
constexpr Color32 back{0, 0, 255, 255};
constexpr Color32 text{255, 255, 255, 255};

// A font of height 6: glyph 0 a 2-wide diagonal, glyph 15 and 16 one dot
// at the top left, 3 and 4 wide.
fixtures::FntWriter SmallFont()
{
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
    expected[0] = expected[3] = text;
    EXPECT_EQ(upright, expected);

    expected.assign(12, back);
    expected[10] = expected[9] = text; // row 5 starts with ink, row 4 ends with it
    EXPECT_EQ(IP::GetProportionalGlyphColors(font, 0, backColor, textColor, true), expected);
    EXPECT_TRUE(IP::GetProportionalGlyphColors(font, 300, backColor, textColor, false).empty());
}

TEST_F(ImageFontTest, GlyphsWiderOrTallerThanTheCellReadNothingBeyondIt)
{
    // Width 20 in a font 18 high: ink only at (0, 0) and at (1, 1).
    fixtures::FntWriter writer(4, 18);
    fixtures::FntWriter::Rows rows{};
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
    EXPECT_EQ(pixels[250 * 256], Color32{}); // below the last row of cells
}

TEST_F(ImageFontTest, AnUnloadedFontLogsAnErrorAndGivesABlankAtlas)
{
    fixtures::LogCapture log;
    std::shared_ptr<Texture2D> atlas;
    std::vector<Rect> rects;
    EXPECT_FALSE(IP::CreateFontAtlas(FntFile(), backColor, textColor, atlas, rects));
    EXPECT_TRUE(log.Contains(LogType::Error, "CreateFontAtlas"));
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->GetPixels32(), Colors(256 * 256));
    EXPECT_EQ(rects, std::vector<Rect>(240));
}

TEST_F(ImageFontTest, LabelsDrawEachGlyphUprightAtTheScaleThatFitsTheRectangle)
{
    Load(SmallFont());
    const FontAtlasLabel label(font);
    ASSERT_TRUE(label.IsReady());
    RecordingDevice& recorder = Graphics::recorder();
    recorder.BeginFrame(32, 16);
    // Rectangle 12 high, font 6: scale 2. '!' is glyph 0, '1' glyph 16.
    label.Draw(Rect(1, 2, 30, 12), "! 1", Color(1, 0, 0, 1));
    const auto quads = recorder.CommandsOf<GuiCommand>();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].rect, Rect(1, 2, 4, 12));
    // After '!': one scaled pixel apart, then a space of the fixed width 4.
    EXPECT_EQ(quads[1].rect, Rect(1 + 4 + 2 + 8, 2, 8, 12));
    EXPECT_EQ(quads[0].tint, Color(1, 0, 0, 1));

    // Read back (rows bottom-up): '!' has ink at its top left, two by two pixels.
    const Colors screen = Graphics::ReadBack({0, 0, 32, 16});
    auto at = [&](int x, int y) { return screen[static_cast<size_t>(15 - y) * 32 + x]; };
    EXPECT_EQ(at(1, 2), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(at(2, 3), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(at(3, 2), Color32{});
    EXPECT_EQ(at(3, 4), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(at(1, 13), Color32{});

    // Glyphs that would cross the rectangle's right edge are not drawn.
    recorder.BeginFrame(32, 16);
    label.Draw(Rect(0, 0, 10, 12), "!!!", Color(1, 1, 1, 1));
    EXPECT_EQ(recorder.CommandsOf<GuiCommand>().size(), 2u);
}

class FontAtlasLabelRegisterTest : public fixtures::ContentRootFixture
{
};

TEST_F(FontAtlasLabelRegisterTest, TheRegisteredLabelUsesTheDefaultFontOfTheDataFolder)
{
    WriteValidFolder(Data() / "vessa2");
    fixtures::WriteFile(Data() / "vessa2" / FontAtlasLabel::defaultFontName, SmallFont().Build());
    FontAtlasLabel::Register();
    RecordingDevice& recorder = Graphics::recorder();

    // No content root yet: nothing drawn.
    recorder.BeginFrame(32, 16);
    GuiLabel::Draw(Rect(0, 0, 30, 6), "!");
    EXPECT_TRUE(recorder.CommandsOf<GuiCommand>().empty());

    CreateRoot();
    recorder.BeginFrame(32, 16);
    GuiLabel::Draw(Rect(0, 0, 30, 6), "!");
    const auto quads = recorder.CommandsOf<GuiCommand>();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].rect, Rect(0, 0, 2, 6));
    EXPECT_EQ(quads[0].tint, GuiLabel::defaultColor);
}

} // namespace
} // namespace km
