// The rest window drawn on a GL device at 1280 x 720 (a native unit is 3.6
// pixels, 64 pixels of border on the left): in a timed rest the counter
// panel, 105 x 41 at native (107.5, 50), shows "REST02I0.IMG" and the hours
// left; the choice panel is gone.
#include "engine_gl/OffscreenGL.h"
#include "windows/CreationFixture.h"

#include "classic_data/images/KMPalette.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/ShaderLibrary.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "windows/services/rest/KorvanmereRestWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace km {
namespace {

class RestGLTest : public OffscreenGLTest<fixtures::CreationFixture>
{
protected:
    void SetUp() override
    {
        OffscreenGLTest<fixtures::CreationFixture>::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Screen::SetSize(1280, 720);
        ShaderLibrary::SetFolder(std::filesystem::path(KM_SOURCE_DIR) / "assets" / "Shaders");
        Engine::SetClearColor(Color::black());
        ASSERT_TRUE(palette.Load((Classic() / "ART_PAL.COL").string()));
        WritePicture("REST00I0.IMG", 154, 40, 120);
        WritePicture("REST01I0.IMG", 105, 41, 121);
        WritePicture("REST02I0.IMG", 105, 41, 122);
    }
    // A screen pixel, x and y from the top-left.
    static Color32 At(int32_t x, int32_t y)
    {
        Graphics::SetRenderTarget(nullptr);
        return Graphics::ReadBack({x, 719 - y, 1, 1}).at(0);
    }
    bool Is(Color32 a, uint8_t index) const
    {
        const KMColor b = palette.Get(index);
        return std::abs(a.r - b.R) < 8 && std::abs(a.g - b.G) < 8 && std::abs(a.b - b.B) < 8;
    }

    KMPalette palette;
};

TEST_F(RestGLTest, TheCounterOfATimedRestShowsTheHoursLeft)
{
    auto rest = std::make_shared<KorvanmereRestWindow>(&ui->UserInterfaceManager());
    Push(rest);
    ASSERT_TRUE(rest->IsSetup());
    // The choice first: native (110, 52) lies on it.
    EXPECT_TRUE(Is(At(64 + 396, 187), 120)) << "the choice panel";
    rest->RestHoursPrompt_OnGotUserInput("3");
    Frame(0.01f);
    Frame(0.01f);
    const Rect counter = rest->CounterPanel()->Rectangle();
    EXPECT_NEAR(counter.x, 64.0f + 107.5f * 3.6f, 0.01f);
    EXPECT_NEAR(counter.y, 50.0f * 3.6f, 0.01f);
    EXPECT_NEAR(counter.width, 105.0f * 3.6f, 0.01f);
    // Native (197.5, 55): the counter's picture, clear of its label and button.
    EXPECT_TRUE(Is(At(775, 198), 122)) << "REST02I0.IMG";
    EXPECT_EQ(rest->CounterLabel()->Text(), "3");
    // The label's glyph row (3 wide, its top row lit) inside the text panel.
    const Rect label = rest->CounterLabel()->Rectangle();
    int lit = 0;
    for (int x = static_cast<int>(label.x); x < static_cast<int>(label.x + label.width); ++x)
        lit += Is(At(x, static_cast<int>(label.y) + 1), 122) ? 0 : 1;
    EXPECT_GT(lit, 0) << "the hours left are drawn over the picture";
}

} // namespace
} // namespace km
