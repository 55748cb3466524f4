#include "ui/hud/HUDFixture.h"
#include "ui_gl/UIGLTest.h"

#include "core/settings/SettingsManager.h"
#include "engine/Resources.h"
#include "engine/render/Image.h"

#include <gtest/gtest.h>

namespace km {
namespace {

class HUDGLTest : public UIGLTest<fixtures::HUDFixture>
{
};

TEST_F(HUDGLTest, TheHUDShowsItsBarsBottomLeftTheCompassBottomRightAndTheCrosshairInTheMiddle)
{
    // A 9 x 9 white cross.
    std::vector<Color32> cross(81, Color32{0, 0, 0, 0});
    for (int i = 0; i < 9; ++i)
        cross[static_cast<size_t>(4 * 9 + i)] = cross[static_cast<size_t>(i * 9 + 4)] = Color32{255, 255, 255, 255};
    Resources::Register("Crosshair.png", Image::EncodePng(9, 9, cross));
    ValidatedCore();
    KorvanmereCore::Settings().SetCrosshair(true);
    ASSERT_NE(MakeHUD(), nullptr);
    Engine::RunFrame(1.0f / 60.0f);
    Engine::RunFrame(1.0f / 60.0f);

    // The three bars: 10 pixels in from the bottom-left corner, 72 x 115 pixels.
    const Rect bars = Ink(Rect(0, 500, 200, 220));
    EXPECT_TRUE(Inside(bars, Rect(9, 594, 74, 117))) << Describe(bars);
    EXPECT_GT(bars.height, 100.0f) << Describe(bars);
    // The compass frame, 68 x 18 at 3.6: in the bottom-right corner.
    const Rect compass = Ink(Rect(1000, 600, 280, 120));
    EXPECT_TRUE(Inside(compass, Rect(1280 - 246, 720 - 66, 246, 66))) << Describe(compass);
    EXPECT_GT(compass.width, 200.0f) << Describe(compass);
    // The crosshair straddles the centre of the screen.
    const Rect crosshair = Ink(Rect(600, 320, 80, 80));
    EXPECT_TRUE(crosshair.width > 0 && crosshair.x <= 640 && crosshair.xMax() >= 640 && crosshair.y <= 360 &&
                crosshair.yMax() >= 360)
        << Describe(crosshair);
    // Nothing else over the middle of the world.
    EXPECT_EQ(Ink(Rect(200, 100, 300, 200)), Rect());
}

} // namespace
} // namespace km
