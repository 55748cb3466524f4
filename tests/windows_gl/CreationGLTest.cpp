// The creation windows drawn on a GL device at 1280 x 800, where a native
// unit of the 320 x 200 screens is 4 pixels and nothing is left over.
#include "engine_gl/OffscreenGL.h"
#include "windows/CreationFixture.h"

#include "classic_data/images/KMPalette.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/ShaderLibrary.h"
#include "fixtures/images/GfxFileWriter.h"
#include "windows/character/creation/CreateCharClassQuestions.h"
#include "windows/character/creation/CreateCharCustomClass.h"
#include "windows/character/creation/CreateCharReflexSelect.h"
#include "windows/character/creation/ReflexPicker.h"
#include "ui/elements/Button.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace km {
namespace {

// Feeds the creation windows small generated pictures in known palette indices, draws them on a GL
// device and compares single screen pixels with the colours those indices stand for. The pictures
// have to be in the classic folder before a window is pushed, as the window is expected to show
// them. A test then acts on the window, runs frames and samples native points, either against the
// palette file the pictures are drawn with or against exact channel values. SetUp's screen size
// and the factor 4 in the sampling helper belong together.
class CreationGLTest : public OffscreenGLTest<fixtures::CreationFixture>
{
protected:
    void SetUp() override
    {
        OffscreenGLTest<fixtures::CreationFixture>::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function, so it has
        // to be checked here before the GL state is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        Screen::SetSize(1280, 800);
        ShaderLibrary::SetFolder(std::filesystem::path(KM_SOURCE_DIR) / "assets" / "Shaders");
        Engine::SetClearColor(Color::black());
    }

    // A screen pixel, x and y from the top-left, at a native point.
    static Color32 AtNative(float x, float y)
    {
        // Selects the screen itself, so that the read does not come from a render target left
        // bound by earlier drawing.
        Graphics::SetRenderTarget(nullptr);
        // The extra pixel keeps the sample off the edge of its 4 x 4 block. Native (205, 55)
        // becomes pixel (821, 221), which is row 578 when counted from the bottom as ReadBack
        // does.
        const int32_t px = static_cast<int32_t>(x * 4.0f) + 1, py = static_cast<int32_t>(y * 4.0f) + 1;
        return Graphics::ReadBack({px, 799 - py, 1, 1}).at(0);
    }
    static bool Near(Color32 a, KMColor b)
    {
        // Channels may differ by up to 7 either way, and alpha is not compared. Expected colours
        // must therefore lie further apart than that to be told apart.
        return std::abs(a.r - b.R) < 8 && std::abs(a.g - b.G) < 8 && std::abs(a.b - b.B) < 8;
    }
    static std::string Show(Color32 c)
    {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }
};

TEST_F(CreationGLTest, TheReflexWindowDrawsTheTopStripOverTheVeryHighButton)
{
    WritePicture("CHAR05I0.IMG", 320, 200, 70);
    // Five strips of 66 x 9 in the colours 90 to 94, the top one for VeryHigh.
    std::vector<uint8_t> strips(66 * 45);
    // A strip holds 594 pixels, so pixels 0 to 593 get 90, pixel 594 starts 91 and the last one,
    // 2969, gets 94.
    for (size_t i = 0; i < strips.size(); ++i)
        strips[i] = static_cast<uint8_t>(90 + i / (66 * 9));
    WritePixels("CHAR05I1.IMG", 66, 45, strips);
    KMPalette palette;
    ASSERT_TRUE(palette.Load((Classic() / "ART_PAL.COL").string()));
    auto window = std::make_shared<CreateCharReflexSelect>(&ui->UserInterfaceManager());
    Push(window);
    ASSERT_TRUE(window->IsSetup());
    window->ReflexPicker()->SelectButton(0)->TriggerMouseClick();
    Frame();
    Frame();
    // The middle of the 66 x 9 strip when its corner lies at native (127, 148).
    const Color32 highlight = AtNative(127.0f + 33.0f, 148.0f + 4.0f);
    EXPECT_TRUE(Near(highlight, palette.Get(90))) << Show(highlight);
    // Row 161 is past the strip's last row, 156. Drawing the whole five-strip picture instead of
    // its top part would show 91 here.
    const Color32 below = AtNative(127.0f + 33.0f, 148.0f + 13.0f);
    EXPECT_TRUE(Near(below, palette.Get(70))) << "the other buttons show the screen: " << Show(below);
}

TEST_F(CreationGLTest, ARogueAnswerBrightensTheRoguesConstellation)
{
    std::vector<uint8_t> sky(320 * 200, 1);
    for (int y = 50; y < 60; ++y)
        for (int x = 200; x < 210; ++x)
            sky[static_cast<size_t>(y * 320 + x)] = 160;
    fixtures::ImgFileWriter img;
    img.withHeader = false;
    img.pixels = sky;
    // Every palette entry is the same dark grey, so the block of index 160 cannot be told from the
    // sky around it. A later change at that point has to come from the colour of its index.
    img.palette.assign(768, 2);
    fixtures::WriteFile(Classic() / "CHGN00I0.IMG", img.Build());
    for (const char* name : {"SCRL00I0.GFX", "SCRL01I0.GFX"})
    {
        fixtures::GfxFileWriter gfx;
        gfx.width = 320;
        gfx.height = 80;
        for (int f = 0; f < 8; ++f)
            gfx.frames.emplace_back(320 * 80, static_cast<uint8_t>(40 + f));
        fixtures::WriteFile(Classic() / name, gfx.Build());
    }
    Script({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    auto window = std::make_shared<CreateCharClassQuestions>(&ui->UserInterfaceManager());
    Push(window);
    ASSERT_TRUE(window->IsSetup());
    // The palette's 2 reaches the screen as 8, four times the stored value. This is the reading
    // before the answer.
    EXPECT_EQ(AtNative(205.0f, 55.0f).b, 8);
    window->Answer(2); // question 0, answer c: the rogue
    Frame();
    Frame();
    const Color32 star = AtNative(205.0f, 55.0f);
    // Blue rises from 8 to 32 while red ends at 0, so brightening all channels alike would fail
    // the second check.
    EXPECT_EQ(star.b, 32) << Show(star);
    EXPECT_EQ(star.r, 0);
}

TEST_F(CreationGLTest, TheDesignerDrawsTheDaggerAtItsNativePlaceAndLowerForFourHitPoints)
{
    WritePicture("CUST00I0.IMG", 320, 200, 70);
    WritePicture("CUST08I0.IMG", 24, 9, 90);
    WritePicture("CHAR02I1.IMG", 15, 20);
    KMPalette palette;
    ASSERT_TRUE(palette.Load((Classic() / "ART_PAL.COL").string()));
    auto designer = std::make_shared<CreateCharCustomClass>(&ui->UserInterfaceManager());
    Push(designer);
    ASSERT_TRUE(designer->IsSetup());
    // Each step's trail is gone after a second.
    const auto settle = [] {
        Frame(1.1f);
        Frame();
        Frame();
    };
    settle();
    // The top row of the dagger in each state. The order matters, as both cases use the same
    // designer and the fresh one must be sampled before hit points are lowered.
    const struct
    {
        const char* what;
        float top;
    } cases[] = {{"fresh", 115.0f}, {"four hit points", 142.0f}};
    for (const auto& c : cases)
    {
        if (c.top != 115.0f)
        {
            for (int i = 0; i < 4; ++i)
                designer->LowerHitPoints();
            settle();
        }
        // The 24 x 9 picture covers x 220 to 243 and nine rows from its top, 115 to 123 when
        // fresh. These points lie on its first and last rows, near both ends and in the middle.
        for (const float x : {221.0f, 232.0f, 243.0f})
            for (const float y : {c.top, c.top + 8.0f})
            {
                const Color32 dagger = AtNative(x, y);
                EXPECT_TRUE(Near(dagger, palette.Get(90))) << c.what << " at " << x << "," << y << ": " << Show(dagger);
            }
        // One row above, one row below, and the nearest columns outside, 219 and 244. Together
        // with the points inside they pin the position to the native unit.
        for (const auto& [x, y] : {std::pair{232.0f, c.top - 1.0f}, {232.0f, c.top + 9.0f}, {219.0f, c.top + 4.0f},
                                   {244.0f, c.top + 4.0f}})
        {
            const Color32 outside = AtNative(x, y);
            EXPECT_TRUE(Near(outside, palette.Get(70))) << c.what << " beside, " << x << "," << y << ": " << Show(outside);
        }
    }
}

} // namespace
} // namespace km
