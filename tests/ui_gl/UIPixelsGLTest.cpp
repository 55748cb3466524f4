#include "engine_gl/OffscreenGL.h"
#include "ui/UIFixture.h"

#include "classic_data/images/KMPalette.h"
#include "core/settings/SettingsManager.h"
#include "engine/Resources.h"
#include "engine/fonts/SdfFontAsset.h"
#include "engine/render/Graphics.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Texture2D.h"
#include "fixtures/images/ImgFileWriter.h"
#include "fixtures/images/PaletteFileWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

namespace km {
namespace {

// The interface drawn on a GL device into an off-screen 1280 x 720 screen,
// in the GL API ctest chose (the suite runs on OpenGL 3.3 core and ES 3.0).
class UIPixelsGLTest : public OffscreenGLTest<fixtures::UIFixture>
{
protected:
    void SetUp() override
    {
        OffscreenGLTest<fixtures::UIFixture>::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ShaderLibrary::SetFolder(std::filesystem::path(KM_SOURCE_DIR) / "assets" / "Shaders");
        Engine::SetClearColor(Color::black());
    }

    // Runs `draw` in the repaint of one frame.
    void DrawFrame(std::function<void()> draw)
    {
        struct Painter : Component
        {
            std::function<void()> draw;
            void OnDrawGui() override { draw(); }
        };
        SceneObject* object = SceneObject::Create("Painter");
        object->AddComponent<Painter>()->draw = std::move(draw);
        Engine::RunFrame(1.0f / 60.0f);
        SceneObject::Destroy(object);
    }

    // A screen pixel, x and y from the top-left.
    static Color32 At(int32_t x, int32_t y)
    {
        Graphics::SetRenderTarget(nullptr);
        return Graphics::ReadBack({x, 719 - y, 1, 1}).at(0);
    }

    // The smallest rectangle holding every pixel of the region that is not
    // black; empty when all are.
    static Rect Ink(const Rect& region)
    {
        Graphics::SetRenderTarget(nullptr);
        const int32_t x0 = static_cast<int32_t>(region.x), y0 = static_cast<int32_t>(region.y);
        const int32_t w = static_cast<int32_t>(region.width), h = static_cast<int32_t>(region.height);
        const std::vector<Color32> pixels = Graphics::ReadBack({x0, 720 - y0 - h, w, h});
        int32_t minX = w, minY = h, maxX = -1, maxY = -1;
        for (int32_t row = 0; row < h; ++row)
            for (int32_t x = 0; x < w; ++x)
            {
                const Color32 c = pixels[static_cast<size_t>(row * w + x)];
                if (c.r < 40 && c.g < 40 && c.b < 40)
                    continue;
                const int32_t y = h - 1 - row;
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        if (maxX < 0)
            return Rect();
        return Rect(static_cast<float>(x0 + minX), static_cast<float>(y0 + minY), static_cast<float>(maxX - minX + 1),
                    static_cast<float>(maxY - minY + 1));
    }

    static bool Inside(const Rect& inner, const Rect& outer)
    {
        return inner.width > 0 && inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() &&
               inner.yMax() <= outer.yMax();
    }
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
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    std::vector<uint8_t> ttf{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(ttf.empty()) << "DejaVuSans.ttf is missing: install fonts-dejavu-core";
    SdfFontSettings settings;
    settings.atlasWidth = settings.atlasHeight = 512;
    std::string error;
    std::unique_ptr<SdfFontAsset> asset = SdfFontAsset::CreateDynamic(std::move(ttf), settings, error);
    ASSERT_NE(asset, nullptr) << error;
    ASSERT_TRUE(asset->TryAddCharacter(U'H') && asset->TryAddCharacter(U'?'));
    Resources::RegisterText("Fonts/FONT0001-SDF", asset->ToJson("FONT0001-SDF"));
    Resources::Register("Fonts/" + SdfFontAsset::PageFileName("FONT0001-SDF", 0), asset->EncodePagePng(0));
    KorvanmereCore::Settings().SetSDFFontRendering(true);
    const std::shared_ptr<KorvanmereFont> title = ui->GetFont(KorvanmereFont::FontName::FONT0001);
    ASSERT_TRUE(title->IsSDFCapable());
    const KorvanmereFont::SDFGlyphInfo& h = title->GetSDFGlyph('H');
    const Vector2 position(300, 200), scale(8, 8);
    const float r = title->GetSDFGlyphScalingRatio(scale.y);
    const Rect box(position.x + r * h.offset.x,
                   position.y - 2 * scale.y + scale.y * 7 + title->SDFInfo().baseline - r * h.offset.y, r * h.size.x,
                   r * h.size.y);
    DrawFrame([&] { title->DrawText("H", position, scale, Color::white()); });
    const Rect sdfInk = Ink(Rect(250, 100, 200, 200));
    EXPECT_TRUE(Inside(sdfInk, Rect(box.x - 1, box.y - 1, box.width + 2, box.height + 2)))
        << "ink (" << sdfInk.x << ", " << sdfInk.y << ", " << sdfInk.width << ", " << sdfInk.height << ") box ("
        << box.x << ", " << box.y << ", " << box.width << ", " << box.height << ")";
    EXPECT_GT(sdfInk.width, box.width * 0.8f);
    EXPECT_GT(sdfInk.height, box.height * 0.8f);
}

} // namespace
} // namespace km
