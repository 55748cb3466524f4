/*
 * Draws small panel trees and lines of text into the off-screen target, then checks single pixels
 * or the bounds of the ink. Each test prepares its files, fonts and settings, hands one draw call
 * to DrawFrame, and only then samples with At or Ink, which both count y from the top. The
 * expected numbers follow from the 1280 x 720 screen and the sizes set here, so another screen
 * size would change them.
 */
#include "ui/UIFixture.h"
#include "ui_gl/UIGLTest.h"

#include "classic_data/images/KMPalette.h"
#include "core/settings/SettingsManager.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "fixtures/images/ImgFileWriter.h"
#include "fixtures/images/PaletteFileWriter.h"

#include <gtest/gtest.h>

namespace km {
namespace {

class UIPixelsGLTest : public UIGLTest<fixtures::UIFixture>
{
};

TEST_F(UIPixelsGLTest, ANativePanelScaledToFitCoversOnlyItsColumns)
{
    auto root = std::make_shared<Panel>();
    auto panel = std::make_shared<Panel>();
    panel->SetSize(Vector2(320, 200));
    panel->SetAutoSize(AutoSizeModes::ScaleToFit);
    panel->SetHorizontalAlignment(HorizontalAlignment::Center);
    panel->SetBackgroundColor(Color::red());
    root->Components().Add(panel);
    DrawFrame([&] { root->Draw(); });
    // The panel fits at the smaller of 1280 / 320 = 4 and 720 / 200 = 3.6, which makes it 1152 x
    // 720. Centred, it leaves (1280 - 1152) / 2 = 64 black columns on each side and covers columns
    // 64 to 1215 at full height.
    for (int32_t y : {0, 360, 719})
    {
        EXPECT_EQ(At(63, y), (Color32{0, 0, 0, 255})) << y;
        EXPECT_EQ(At(64, y), (Color32{255, 0, 0, 255})) << y;
        EXPECT_EQ(At(1215, y), (Color32{255, 0, 0, 255})) << y;
        EXPECT_EQ(At(1216, y), (Color32{0, 0, 0, 255})) << y;
    }
}

TEST_F(UIPixelsGLTest, IndexZeroPixelsOfAClassicPictureShowTheBackgroundBehindThem)
{
    ValidatedCore();
    fixtures::WriteFile(Classic() / "ART_PAL.COL", fixtures::PaletteFileWriter::Distinct().BuildCol());
    KMPalette palette;
    palette.Load((Classic() / "ART_PAL.COL").string());
    // 2 x 2: index 0 top left, 7 elsewhere.
    fixtures::ImgFileWriter img;
    img.width = img.height = 2;
    img.pixels = {0, 7, 7, 7};
    fixtures::WriteFile(Classic() / "TEST00I0.IMG", img.Build());
    MakeUI();
    std::shared_ptr<Texture2D> picture = KorvanmereUI::GetTextureFromImg("TEST00I0.IMG");
    ASSERT_NE(picture, nullptr);

    auto root = std::make_shared<Panel>();
    auto panel = std::make_shared<Panel>();
    panel->SetPosition(Vector2(100, 100));
    // The 2 x 2 picture fills the 40 x 40 panel, 20 screen pixels to a picture pixel: 105 falls in
    // its first column or row, 135 in its second.
    panel->SetSize(Vector2(40, 40));
    panel->SetBackgroundColor(Color::blue());
    panel->SetBackgroundTexture(picture);
    root->Components().Add(panel);
    DrawFrame([&] { root->Draw(); });
    EXPECT_EQ(At(105, 105), (Color32{0, 0, 255, 255})); // index 0: the blue behind
    const Color32 seven{palette.GetRed(7), palette.GetGreen(7), palette.GetBlue(7), 255};
    EXPECT_EQ(At(135, 105), seven);
    EXPECT_EQ(At(105, 135), seven);
}

TEST_F(UIPixelsGLTest, ClassicAndDistanceFieldTextLandInTheirRectangles)
{
    WriteFonts(Assets() / "Fonts");
    KorvanmereUI* ui = MakeUI();
    KorvanmereCore::Settings().SetSDFFontRendering(false);
    Engine::RunFrame(1.0f / 60.0f); // the root's materials
    const std::shared_ptr<KorvanmereFont> classic = ui->GetFont(KorvanmereFont::FontName::FONT0003);
    // "AB" at scale 4: 'A' 2 wide, a gap of 1, 'B' 3 wide; ink in each glyph's top row.
    DrawFrame([&] { classic->DrawText("AB", Vector2(100, 100), Vector2(4, 4), Color::white()); });
    const Rect classicInk = Ink(Rect(50, 50, 200, 100));
    EXPECT_EQ(classicInk, Rect(100, 100, 24, 4));

    // The distance-field version of a font made from DejaVu Sans.
    RegisterBuiltInSdf(U"H?", "FONT0001");
    KorvanmereCore::Settings().SetSDFFontRendering(true);
    const std::shared_ptr<KorvanmereFont> title = ui->GetFont(KorvanmereFont::FontName::FONT0001);
    ASSERT_TRUE(title->IsSDFCapable());
    const KorvanmereFont::SDFGlyphInfo& h = title->GetSDFGlyph('H');
    const Vector2 position(300, 200), scale(8, 8);
    const float r = title->GetSDFGlyphScalingRatio(scale.y);
    // The box the glyph should fill, in screen pixels: offsets and size are scaled by r, and the
    // top is counted back from the baseline.
    const Rect box(position.x + r * h.offset.x,
                   position.y - 2 * scale.y + scale.y * 7 + title->SDFInfo().baseline - r * h.offset.y, r * h.size.x,
                   r * h.size.y);
    DrawFrame([&] { title->DrawText("H", position, scale, Color::white()); });
    const Rect sdfInk = Ink(Rect(250, 100, 200, 200));
    // A pixel of slack on each side allows for soft edges. Inside accepts even a speck of ink, so
    // the 0.8 limits below make sure the glyph fills most of its box.
    EXPECT_TRUE(Inside(sdfInk, Rect(box.x - 1, box.y - 1, box.width + 2, box.height + 2)))
        << "ink " << Describe(sdfInk) << " box " << Describe(box);
    EXPECT_GT(sdfInk.width, box.width * 0.8f);
    EXPECT_GT(sdfInk.height, box.height * 0.8f);
}

} // namespace
} // namespace km
