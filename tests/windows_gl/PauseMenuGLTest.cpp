// The pause menu drawn on a GL device at 1280 x 720, where a native unit is
// 3.6 pixels and the 320-unit screen starts 64 pixels from the left.
#include "engine_gl/OffscreenGL.h"
#include "windows/SettingsFixture.h"

#include "classic_data/images/KMPalette.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/ShaderLibrary.h"
#include "windows/settings/KorvanmerePauseOptionsWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace km {
namespace {

class PauseMenuGLTest : public OffscreenGLTest<fixtures::SettingsFixture>
{
protected:
    void SetUp() override
    {
        OffscreenGLTest<fixtures::SettingsFixture>::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Screen::SetSize(1280, 720);
        ShaderLibrary::SetFolder(std::filesystem::path(KM_SOURCE_DIR) / "assets" / "Shaders");
        Engine::SetClearColor(Color::black());
        ASSERT_TRUE(palette.Load((Classic() / "ART_PAL.COL").string()));
    }

    // A screen pixel, x and y from the top-left.
    static Color32 At(int32_t x, int32_t y)
    {
        Graphics::SetRenderTarget(nullptr);
        return Graphics::ReadBack({x, 719 - y, 1, 1}).at(0);
    }
    static bool Near(Color32 a, int r, int g, int b)
    {
        return std::abs(a.r - r) < 8 && std::abs(a.g - g) < 8 && std::abs(a.b - b) < 8;
    }
    static std::string Show(Color32 c)
    {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }

    KMPalette palette;
};

TEST_F(PauseMenuGLTest, TheMusicBarIsFilledInTheToggleColourUpToTheVolume)
{
    ASSERT_FLOAT_EQ(KorvanmereCore::Settings().MusicVolume(), 0.5f);
    auto menu = std::make_shared<KorvanmerePauseOptionsWindow>(&ui->UserInterfaceManager());
    Push(menu);
    ASSERT_TRUE(menu->IsSetup());
    // The music bar runs from x 392 to 785 at y 254 to 274; half of it is filled.
    const Color32 fill = At(490, 265);
    EXPECT_TRUE(Near(fill, 146, 12, 4)) << Show(fill);
    const Color32 beyond = At(600, 265);
    const KMColor picture = palette.Get(OptionsColour);
    EXPECT_TRUE(Near(beyond, picture.R, picture.G, picture.B)) << "the picture's own pixel: " << Show(beyond);
}

} // namespace
} // namespace km
