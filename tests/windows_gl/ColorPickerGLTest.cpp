// The colour picker drawn on a GL device at 1280 x 720, where a native unit
// is 3.6 pixels and the 320-unit screen starts 64 pixels from the left.
#include "engine_gl/OffscreenGL.h"
#include "windows/SettingsFixture.h"

#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/ShaderLibrary.h"
#include "ui/elements/TextBox.h"
#include "engine/render/SystemInfo.h"
#include "windows/settings/ColorPicker.h"
#include "windows/settings/effects/AmbientOcclusionConfigPage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace km {
namespace {

class ColorPickerGLTest : public OffscreenGLTest<fixtures::SettingsFixture>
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
    }
    // A screen pixel, x and y from the top-left.
    static Color32 At(int32_t x, int32_t y)
    {
        Graphics::SetRenderTarget(nullptr);
        return Graphics::ReadBack({x, 719 - y, 1, 1}).at(0);
    }
};

TEST_F(ColorPickerGLTest, TheFieldOfHue120ShowsItsTopRightTexelAtItsCorner)
{
    auto picker = std::make_shared<ColorPicker>(&ui->UserInterfaceManager(), nullptr);
    Push(picker);
    ASSERT_TRUE(picker->IsSetup());
    picker->HexColor()->TypeTo("00FF00FF");
    Frame();
    Frame();
    // The field spans native x 114 to 300 and y 40 to 130: pixel (1140, 148)
    // lies in its column 184 and its row 88 from the bottom.
    const Color32 texel = At(1140, 148);
    EXPECT_NEAR(texel.r, 3, 3) << "red";
    EXPECT_NEAR(texel.g, 249, 3) << "green";
    EXPECT_NEAR(texel.b, 3, 3) << "blue";
}

// OpenGL 3.3 core and ES 3.0 both run the volumetric ambient occlusion and texture arrays.
TEST_F(ColorPickerGLTest, TheDeviceOffersBothAmbientOcclusionMethodsAndTextureArrays)
{
    EXPECT_GE(SystemInfo::graphicsShaderLevel(), 45);
    EXPECT_TRUE(SystemInfo::supports2DArrayTextures());
    EXPECT_EQ(AmbientOcclusionConfigPage::GetSupportedMethods().size(), 2u);
}

} // namespace
} // namespace km
