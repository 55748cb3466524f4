// The touch controls drawn on a GL device at 1280 x 720 through their
// render target over the game: "jump" (bottom-right, (-200, 160), 100 x 100)
// shows its face at its centre, at full opacity and at half.
#include "android/touch/TouchSceneFixture.h"
#include "engine_gl/OffscreenGL.h"

#include "engine/render/Graphics.h"
#include "engine/render/ShaderLibrary.h"

#include <gtest/gtest.h>

namespace km {
namespace {

class TouchControlsGLTest : public OffscreenGLTest<fixtures::TouchSceneFixture>
{
protected:
    void SetUp() override
    {
        OffscreenGLTest<fixtures::TouchSceneFixture>::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Screen::SetSize(1280, 720);
        ShaderLibrary::SetFolder(std::filesystem::path(KM_SOURCE_DIR) / "assets" / "Shaders");
        Engine::SetClearColor(Color(0, 0, 1, 1)); // the world behind the controls
        manager->drawControls = true;
        manager->SetupUIRenderTexture();
    }
    // A screen pixel, x and y from the bottom-left.
    static Color32 At(int32_t x, int32_t y)
    {
        Graphics::SetRenderTarget(nullptr);
        return Graphics::ReadBack({x, y, 1, 1}).at(0);
    }
};

TEST_F(TouchControlsGLTest, JumpsCentreShowsItsFaceAndHalfOpacityMixesItWithTheWorld)
{
    struct Case
    {
        float alpha;
        Color32 expected;
    };
    // The face is (200, 30, 30) on our sheet, the world (0, 0, 255).
    for (const Case& c : {Case{1.0f, {200, 30, 30, 255}}, Case{0.5f, {100, 15, 142, 255}}})
    {
        manager->SetUIAlpha(c.alpha);
        Frame();
        Frame();
        const Color32 pixel = At(1030, 210);
        EXPECT_NEAR(pixel.r, c.expected.r, 3) << c.alpha;
        EXPECT_NEAR(pixel.g, c.expected.g, 3) << c.alpha;
        EXPECT_NEAR(pixel.b, c.expected.b, 3) << c.alpha;
    }
}

} // namespace
} // namespace km
