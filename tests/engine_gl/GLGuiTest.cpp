#include "GLTestBase.h"

#include "engine/gui/Gui.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"

#include <functional>

namespace km {
namespace {

using GLGuiTest = GLTest;

const Color32 Black{0, 0, 0, 255}, Red{255, 0, 0, 255}, Green{0, 255, 0, 255}, Blue{0, 0, 255, 255},
    White{255, 255, 255, 255};

// The draws of one component call in a repaint, drawn at its end.
void Repaint(const std::function<void()>& draw)
{
    Gui::BeginEvent(GuiEvent{});
    Gui::BeginCall(0);
    draw();
    Gui::EndCall();
    Gui::EndEvent();
}

// The 8 x 8 screen as rows from the top, one letter per pixel:
// K black, R red, G green, B blue, W white, ? anything else.
std::vector<std::string> ScreenRows()
{
    const std::vector<Color32> pixels = Graphics::ReadBack({0, 0, 8, 8});
    std::vector<std::string> rows;
    for (int32_t top = 0; top < 8; ++top)
    {
        std::string row;
        for (int32_t x = 0; x < 8; ++x)
        {
            const Color32 c = pixels[static_cast<size_t>((7 - top) * 8 + x)];
            row += c == Black ? 'K' : c == Red ? 'R' : c == Green ? 'G' : c == Blue ? 'B' : c == White ? 'W' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// 4 x 2 texels, columns red, green, blue, white (both rows alike).
Texture2D Stripes()
{
    Texture2D texture(4, 2, {Red, Green, Blue, White, Red, Green, Blue, White});
    texture.SetFilterMode(FilterMode::Point);
    return texture;
}

TEST_F(GLGuiTest, ScaleModesFitBetweenBarsAndCropToFill)
{
    Texture2D stripes = Stripes();
    Graphics::Clear(true, true, Color::black());
    Repaint([&] { Gui::DrawTexture(Rect(0, 0, 8, 8), stripes, ScaleMode::ScaleToFit); });
    const std::vector<std::string> fit = {"KKKKKKKK", "KKKKKKKK", "RRGGBBWW", "RRGGBBWW",
                                          "RRGGBBWW", "RRGGBBWW", "KKKKKKKK", "KKKKKKKK"};
    EXPECT_EQ(ScreenRows(), fit);

    Graphics::Clear(true, true, Color::black());
    Repaint([&] { Gui::DrawTexture(Rect(0, 0, 8, 8), stripes, ScaleMode::ScaleAndCrop); });
    EXPECT_EQ(ScreenRows(), std::vector<std::string>(8, "GGGGBBBB"));
}

TEST_F(GLGuiTest, NegativeUvWidthMirrorsAndNegativeRectHeightFlips)
{
    // Bottom row red, green; top row blue, white.
    Texture2D quadrants(2, 2, {Red, Green, Blue, White});
    quadrants.SetFilterMode(FilterMode::Point);
    Graphics::Clear(true, true, Color::black());
    Repaint([&] {
        Gui::DrawTextureWithTexCoords(Rect(0, 0, 4, 4), quadrants, Rect(0, 0, 1, 1));  // as it is
        Gui::DrawTextureWithTexCoords(Rect(4, 0, 4, 4), quadrants, Rect(1, 0, -1, 1)); // mirrored
        Gui::DrawTextureWithTexCoords(Rect(0, 8, 4, -4), quadrants, Rect(0, 0, 1, 1)); // flipped
    });
    const std::vector<std::string> expected = {"BBWWWWBB", "BBWWWWBB", "RRGGGGRR", "RRGGGGRR",
                                               "RRGGKKKK", "RRGGKKKK", "BBWWKKKK", "BBWWKKKK"};
    EXPECT_EQ(ScreenRows(), expected);
}

TEST_F(GLGuiTest, ScissorClipsExactlyAndBlendingOffWritesTheTexels)
{
    Texture2D white(1, 1, {White});
    Graphics::Clear(true, true, Color::black());
    Repaint([&] {
        Gui::PushScissor(Rect(2, 1, 3, 5));
        Gui::PushScissor(Rect(0, 0, 4, 8)); // intersected: (2, 1) to (4, 6)
        Gui::DrawTexture(Rect(0, 0, 8, 8), white);
        Gui::PopScissor();
        Gui::PopScissor();
    });
    const std::vector<std::string> clipped = {"KKKKKKKK", "KKWWKKKK", "KKWWKKKK", "KKWWKKKK",
                                              "KKWWKKKK", "KKWWKKKK", "KKKKKKKK", "KKKKKKKK"};
    EXPECT_EQ(ScreenRows(), clipped);

    Texture2D halfRed(1, 1, {Color32{255, 0, 0, 128}});
    Graphics::Clear(true, true, Color::blue());
    Repaint([&] {
        Gui::DrawTexture(Rect(0, 0, 4, 8), halfRed, ScaleMode::StretchToFill, false);
        Gui::DrawTexture(Rect(4, 0, 4, 8), halfRed, ScaleMode::StretchToFill, true);
    });
    const std::vector<Color32> row = Graphics::ReadBack({0, 0, 8, 1});
    EXPECT_EQ(row[0], (Color32{255, 0, 0, 128}));
    EXPECT_NEAR(row[7].r, 128, 1);
    EXPECT_NEAR(row[7].b, 127, 1);
}

TEST_F(GLGuiTest, DepthOneDrawnAfterDepthZeroEndsBelowIt)
{
    struct Painter : Component
    {
        int32_t depth = 0;
        Texture2D texture{1, 1};
        Rect rect;
        // As the interface's components do, the depth is set in every event.
        void OnDrawGui(const GuiEvent&) override
        {
            Gui::SetDepth(depth);
            Gui::DrawTexture(rect, texture);
        }
    };
    Screen::SetSize(8, 8);
    auto* front = SceneObject::Create("front")->AddComponent<Painter>();
    front->texture.SetPixel(0, 0, Red);
    front->rect = Rect(0, 0, 8, 4);
    auto* back = SceneObject::Create("back")->AddComponent<Painter>();
    back->depth = 1;
    back->texture.SetPixel(0, 0, Green);
    back->rect = Rect(0, 0, 8, 8);
    Engine::RunFrame(0.02f);
    std::vector<std::string> expected(4, "RRRRRRRR");
    expected.resize(8, "GGGGGGGG");
    EXPECT_EQ(ScreenRows(), expected);
}

TEST_F(GLGuiTest, TextureDrawnIntoATargetAndTheTargetOnScreenKeepsThePixels)
{
    Texture2D quadrants(2, 2, {Red, Green, Blue, White});
    quadrants.SetFilterMode(FilterMode::Point);
    RenderTexture target(8, 8, 0);
    target.SetFilterMode(FilterMode::Point);
    Graphics::Clear(true, true, Color::black());
    Repaint([&] {
        Gui::DrawTexture(Rect(0, 0, 8, 8), quadrants); // on the screen, queued
        RenderTexture::SetActive(&target);
        Graphics::Clear(true, true, Color::black());
        Gui::DrawTexture(Rect(2, 0, 4, 4), quadrants);
        RenderTexture::SetActive(nullptr);
    });
    const std::vector<std::string> direct = ScreenRows();
    EXPECT_EQ(direct[0], "BBBBWWWW"); // the queued quad went to the screen
    RenderTexture::SetActive(&target);
    const std::vector<std::string> detour = ScreenRows();
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(detour[0], "KKBBWWKK");
    EXPECT_EQ(detour[3], "KKRRGGKK");
    EXPECT_EQ(detour[4], "KKKKKKKK");

    Graphics::Clear(true, true, Color::black());
    Repaint([&] { Gui::DrawTexture(Rect(0, 0, 8, 8), target); });
    EXPECT_EQ(ScreenRows(), detour);
}

TEST_F(GLGuiTest, MaterialDrawsGetPixelProjectionTintAndScissor)
{
    // Red from the vertex colour, green from the scissor's left edge, blue
    // from _MainTex: shows each reaches the shader.
    const char* source = R"(//! property _MainTex 2D black
//! blend Off
//! cull Back
uniform sampler2D _MainTex;
uniform vec4 _ScissorRect;
KM_VARYING vec4 tint;
KM_VARYING vec2 uv;
#ifdef VERTEX
void main() { gl_Position = km_MatrixVP * vec4(km_Position, 1.0); tint = km_Color; uv = km_UV0; }
#endif
#ifdef FRAGMENT
void main() { km_FragColor = vec4(tint.r, _ScissorRect.x / 4.0, texture(_MainTex, uv).b, 1.0); }
#endif
)";
    Material material(MakeShader("Test/GuiMaterial", source));
    Texture2D blue(1, 1, {Blue});
    Graphics::Clear(true, true, Color::black());
    Repaint([&] {
        Gui::PushScissor(Rect(4, 0, 4, 8));
        // Flipped, so that a culling material would lose it: GUI draws never cull.
        Gui::DrawTexture(Rect(0, 8, 8, -8), &blue, Rect(0, 0, 1, 1), Color::red(), material);
        Gui::PopScissor();
    });
    const std::vector<std::string> rows = ScreenRows();
    EXPECT_EQ(rows[0], "KKKKWWWW");
    EXPECT_EQ(rows[7], "KKKKWWWW");
}

} // namespace
} // namespace km
