/*
 * Draws textures, materials and distance-field text through the GUI on the GL device and compares
 * the pixels read back. Most tests clear the target, issue their draws inside Repaint and compare
 * the letter rows from ScreenRows; one runs an engine frame so that components draw themselves.
 * GUI rectangles count y downwards from the top, while ReadBack and texture texels begin with the
 * bottom row, so rows are turned over wherever the two meet. Clearing and reading act on the
 * active render target, so a test that switches it must switch back.
 */
#include "GLTestBase.h"

#include "engine/fonts/SdfFontAsset.h"
#include "engine/fonts/SdfText.h"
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
    // A default GuiEvent serves as the repaint. Draws can wait in a queue until the call ends, so
    // what they use must live until then, and pixels are read after Repaint returns.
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
            // ReadBack's first row is the bottom one: top 0 reads pixels 56 to 63. The comparison
            // includes alpha, so an opaque-looking red with another alpha gives '?'.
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
    // Point filtering keeps neighbouring texels from mixing when enlarged, which would turn
    // letters into '?'.
    texture.SetFilterMode(FilterMode::Point);
    return texture;
}

TEST_F(GLGuiTest, ScaleModesFitBetweenBarsAndCropToFill)
{
    Texture2D stripes = Stripes();
    Graphics::Clear(true, true, Color::black());
    // The smaller scale wins, min(8/4, 8/2) = 2: the picture becomes 8 x 4 and leaves two black
    // rows above and below.
    Repaint([&] { Gui::DrawTexture(Rect(0, 0, 8, 8), stripes, ScaleMode::ScaleToFit); });
    const std::vector<std::string> fit = {"KKKKKKKK", "KKKKKKKK", "RRGGBBWW", "RRGGBBWW",
                                          "RRGGBBWW", "RRGGBBWW", "KKKKKKKK", "KKKKKKKK"};
    EXPECT_EQ(ScreenRows(), fit);

    Graphics::Clear(true, true, Color::black());
    // Here the larger scale, 4, wins: the picture becomes 16 x 8 and its middle columns 4 to 11
    // remain, four green and four blue.
    Repaint([&] { Gui::DrawTexture(Rect(0, 0, 8, 8), stripes, ScaleMode::ScaleAndCrop); });
    EXPECT_EQ(ScreenRows(), std::vector<std::string>(8, "GGGGBBBB"));
}

TEST_F(GLGuiTest, NegativeUvWidthMirrorsAndNegativeRectHeightFlips)
{
    // Bottom row red, green; top row blue, white.
    Texture2D quadrants(2, 2, {Red, Green, Blue, White});
    // Each texel covers 2 x 2 pixels in the quads below, so point filtering gives whole blocks of
    // one letter.
    quadrants.SetFilterMode(FilterMode::Point);
    Graphics::Clear(true, true, Color::black());
    Repaint([&] {
        Gui::DrawTextureWithTexCoords(Rect(0, 0, 4, 4), quadrants, Rect(0, 0, 1, 1));  // as it is
        Gui::DrawTextureWithTexCoords(Rect(4, 0, 4, 4), quadrants, Rect(1, 0, -1, 1)); // mirrored
        Gui::DrawTextureWithTexCoords(Rect(0, 8, 4, -4), quadrants, Rect(0, 0, 1, 1)); // flipped
    });
    // The upright copy shows the texture's top row, blue and white, first. The mirrored one swaps
    // its columns; the flipped one spans y 4 to 8 with red and green on top. Nothing is drawn at
    // the lower right, which stays black.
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
        // Both pops come before the queue is drawn at the end of the call, so the quad must keep
        // the scissor that was in force when it was issued.
        Gui::PopScissor();
        Gui::PopScissor();
    });
    const std::vector<std::string> clipped = {"KKKKKKKK", "KKWWKKKK", "KKWWKKKK", "KKWWKKKK",
                                              "KKWWKKKK", "KKWWKKKK", "KKKKKKKK", "KKKKKKKK"};
    EXPECT_EQ(ScreenRows(), clipped);

    Texture2D halfRed(1, 1, {Color32{255, 0, 0, 128}});
    Graphics::Clear(true, true, Color::blue());
    Repaint([&] {
        // With blending off the texel replaces the blue, its alpha of 128 included. With blending
        // on, 128/255 of the red joins the remaining 127/255 of the blue, giving about 128 and
        // 127.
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
    // Matches the GUI's screen to the 8 x 8 pixels that ScreenRows reads.
    Screen::SetSize(8, 8);
    auto* front = SceneObject::Create("front")->AddComponent<Painter>();
    front->texture.SetPixel(0, 0, Red);
    front->rect = Rect(0, 0, 8, 4);
    // Created second and as large as the screen, this one would hide the red if creation order
    // decided. It also covers every pixel, so the test needs no clear.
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
        // The quad queued above belongs to the screen, so it has to be drawn before the switch
        // takes effect; drawn later, it would land in the target.
        RenderTexture::SetActive(&target);
        Graphics::Clear(true, true, Color::black());
        Gui::DrawTexture(Rect(2, 0, 4, 4), quadrants);
        RenderTexture::SetActive(nullptr);
    });
    const std::vector<std::string> direct = ScreenRows();
    EXPECT_EQ(direct[0], "BBBBWWWW"); // the queued quad went to the screen
    RenderTexture::SetActive(&target);
    // ScreenRows reads the active target, so this is the texture's content. The quad covers
    // columns 2 to 5 of the top four rows, and row 4 is already black.
    const std::vector<std::string> detour = ScreenRows();
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(detour[0], "KKBBWWKK");
    EXPECT_EQ(detour[3], "KKRRGGKK");
    EXPECT_EQ(detour[4], "KKKKKKKK");

    Graphics::Clear(true, true, Color::black());
    Repaint([&] { Gui::DrawTexture(Rect(0, 0, 8, 8), target); });
    // The target is not symmetric from top to bottom, so a picture turned over on its way to the
    // screen would fail here.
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
    // The material never sets _MainTex, whose default is black, so blue appears in the result only
    // if the draw itself binds this texture.
    Texture2D blue(1, 1, {Blue});
    Graphics::Clear(true, true, Color::black());
    Repaint([&] {
        // The left edge of 4 gives the shader 4 / 4.0 = 1 for green. With red from the tint and
        // blue from the texture the right half is white; a missing channel would change the
        // letter, and the left half stays clipped.
        Gui::PushScissor(Rect(4, 0, 4, 8));
        // Flipped, so that a culling material would lose it: GUI draws never cull.
        Gui::DrawTexture(Rect(0, 8, 8, -8), &blue, Rect(0, 0, 1, 1), Color::red(), material);
        Gui::PopScissor();
    });
    const std::vector<std::string> rows = ScreenRows();
    EXPECT_EQ(rows[0], "KKKKWWWW");
    EXPECT_EQ(rows[7], "KKKKWWWW");
}

TEST_F(GLGuiTest, DistanceFieldTextShowsItsFaceWithItsShadowBeneath)
{
    auto font = SdfFontAsset::LoadResource("Fonts/FONT0003-SDF");
    ASSERT_NE(font, nullptr);
    std::shared_ptr<Shader> shader = Shader::Find("Korvanmere/SDFFont");
    ASSERT_NE(shader, nullptr);
    Material material(shader);
    material.Set("_ShadowColor", Color::red());
    material.Set("_ShadowOffset", Vector4(4, 0, 0, 0)); // atlas texels to the right
    device().BeginFrame(64, 64);
    Graphics::Clear(true, true, Color::black());
    // At the font's own size a screen pixel is an atlas texel.
    const Vector2 pen(8, 0);
    Repaint([&] { SdfText::Draw(*font, material, "H", pen, font->pointSize(), Color::white()); });
    const SdfGlyph& h = *font->FindGlyph(U'H');
    const std::vector<Color32> screen = Graphics::ReadBack({0, 0, 64, 64});
    const Texture2D& page = font->page(h.page);
    // The glyph quad's top left corner on screen: the pen is at the top of the line, the ascender
    // leads down to the baseline, and the glyph's offset leads back up from there.
    const float quadX = pen.x + h.offset.x, quadY = pen.y + font->ascender() - h.offset.y;
    int32_t faces = 0, shadows = 0, clear = 0;
    for (int32_t py = 0; py < 64; ++py)
        for (int32_t px = 0; px < 64; ++px)
        {
            // The half moves from a pixel's corner to its centre, where it is sampled.
            const float fx = static_cast<float>(px) + 0.5f - quadX, fy = static_cast<float>(py) + 0.5f - quadY;
            if (fx < 1 || fy < 1 || fx > h.size.x - 1 || fy > h.size.y - 1)
                continue; // edges of the quad: filtering mixes neighbours
            // fy counts down from the quad's top but the page's rows count up, hence the
            // subtraction: with a height of 20, fy 1.5 falls in row 18 of the glyph's rectangle.
            const auto tx = static_cast<int32_t>(h.rect.x + fx), ty = static_cast<int32_t>(h.rect.y + h.size.y - fy);
            // The shadow is shifted 4 texels to the right, so what shows at this pixel comes from
            // the field 4 texels to its left.
            const float field = page.GetPixel32(tx, ty).a / 255.0f, shadow = page.GetPixel32(tx - 4, ty).a / 255.0f;
            const Color32 c = screen[static_cast<size_t>((63 - py) * 64 + px)];
            // A field of 6 texels: 0.5 on the outline, about 0.7 in the middle of a stem.
            if (field > 0.6f)
            {
                ++faces;
                EXPECT_GT(c.g, 230) << px << ", " << py << " should be the white face: " << PixelText(c);
            }
            else if (field < 0.4f && shadow > 0.6f)
            {
                ++shadows;
                EXPECT_TRUE(c.r > 230 && c.g < 25) << px << ", " << py << " should be the red shadow: " << PixelText(c);
            }
            else if (field < 0.4f && shadow < 0.4f)
            {
                ++clear;
                EXPECT_LT(c.r + c.g + c.b, 25) << px << ", " << py << " should be clear: " << PixelText(c);
            }
        }
    // Without these counts a misplaced or empty glyph could pass by sending too few pixels through
    // the checks above.
    EXPECT_GT(faces, 100);
    EXPECT_GT(shadows, 20);
    EXPECT_GT(clear, 100);
}

} // namespace
} // namespace km
