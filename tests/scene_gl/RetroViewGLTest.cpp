/*
 * Draws the retro view through a real GL device and reads pixels back from the screen and from the
 * presenter's target. One test goes through the post-processing modes 0 to 4 and looks for GL
 * errors, logged errors and the expected colours. The other paints the main camera's picture
 * yellow in an image step and checks that this reaches both targets within a single frame.
 */
#include "engine/render/CameraHook.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/Shader.h"
#include "engine_gl/OffscreenGL.h"
#include "fixtures/LogCapture.h"
#include "scene/retro/PalettizationLut.h"
#include "scene/retro/RetroViewFixture.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace km {
namespace {

// The game's retro view drawn on a GL device into an off-screen screen, in
// the GL API ctest chose (this suite runs on OpenGL 3.3 core and on ES 3.0).
class RetroViewGLTest : public OffscreenGLTest<fixtures::RetroViewFixture>
{
protected:
    // Empties GL's error queue and returns what was in it, so a call also clears the way for the
    // next check. glGetError gives one error at a time, hence the loop; the limit of 16 ends it
    // where the driver keeps reporting an error.
    static std::vector<GLenum> GLErrors()
    {
        std::vector<GLenum> errors;
        for (GLenum error = glGetError(); error != GL_NO_ERROR && errors.size() < 16; error = glGetError())
            errors.push_back(error);
        return errors;
    }

    static Color32 ScreenPixel(int32_t x, int32_t y)
    {
        // A null target stands for the screen. It stays selected after the call, so a test that
        // goes on to read a texture must select that again.
        Graphics::SetRenderTarget(nullptr);
        return Graphics::ReadBack({x, y, 1, 1}).at(0);
    }

    OffscreenGL gl;
};

TEST_F(RetroViewGLTest, AFrameInEachPostProcessingModeDrawsWithoutGLErrors)
{
    for (int32_t value = 0; value <= 4; ++value)
    {
        // Each mode starts from a new scene, so no camera, cube or material of the previous one
        // can affect its picture.
        NewScene();
        BuildView();
        AddSky();
        sky->SetClearFlags(CameraClearFlags::SolidColor);
        sky->SetBackgroundColor(Color(0.2f, 0.4f, 0.8f, 1.0f));
        // Red ambient light on the cube against a blue sky lets the checks tell the two apart by
        // comparing channels, without exact colours that would vary by mode.
        SceneLighting::SetAmbientLight(Color(0.8f, 0.3f, 0.2f, 1.0f));
        SceneObject* cube = SceneObject::Create("Cube");
        cube->transform().SetPosition({0.0f, 0.0f, 3.0f});
        cube->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Cube());
        cube->AddComponent<MeshRenderer>()->SetSharedMaterial(
            std::make_shared<Material>(Shader::Find("Korvanmere/Default")));
        ApplyRetro(1, value);
        ASSERT_NE(retro->PostprocessMaterial(), nullptr) << value;
        // Drops errors left over from the setup, so those found after the frames come from
        // drawing.
        GLErrors();

        fixtures::LogCapture log;
        Engine::RunFrames(2, 0.02f);
        const std::string label = "PostProcessingInRetroMode " + std::to_string(value);
        EXPECT_TRUE(GLErrors().empty()) << label;
        for (const auto& entry : log.Entries())
            EXPECT_NE(entry.type, LogType::Error) << label << ": " << entry.message;

        // The cube in the middle of the screen, the sky at the corner, as
        // the retro picture shows them.
        const Color32 middle = ScreenPixel(160, 120), corner = ScreenPixel(2, 2);
        EXPECT_GT(middle.r, middle.b) << label << ": " << static_cast<int>(middle.r);
        EXPECT_GT(corner.b, corner.r) << label;
        if (value >= 3)
        {
            const auto& palette = PalettizationLut::art_pal;
            // Alpha is set to 255 because the search compares whole colours and only red, green
            // and blue matter here.
            const Color32 opaque{middle.r, middle.g, middle.b, 255};
            EXPECT_NE(std::find(palette.begin(), palette.end(), opaque), palette.end())
                << label << ": a palette colour";
            const Color32 sky{corner.r, corner.g, corner.b, 255};
            // Both modes 3 and 4 turn the cube into palette colours, but the sky's must be in the
            // palette in mode 3 and must not be in mode 4.
            EXPECT_EQ(std::find(palette.begin(), palette.end(), sky) != palette.end(), value == 3)
                << label << ": the sky is palettized unless left out";
        }
    }
}

// An image step on the main camera that turns its picture yellow.
class PaintYellow final : public CameraHook
{
public:
    bool HasImageStep() const override { return true; }
    void OnRenderImage(Camera&, RenderTexture&, RenderTexture& destination) override
    {
        // The source picture is ignored and the whole destination cleared to one colour, so a
        // single pixel of another colour shows that the step was bypassed.
        Graphics::SetRenderTarget(&destination);
        Graphics::Clear(true, false, Color(1.0f, 1.0f, 0.0f, 1.0f));
    }
};

TEST_F(RetroViewGLTest, TheCopyForThePresenterTakesThePictureOfTheSameFrameAfterImageSteps)
{
    BuildView();
    ApplyRetro(1, 1);
    retro->TogglePostprocessing(); // a plain copy shows the picture as it is
    mainCamera->sceneObject().AddComponent<PaintYellow>();
    // Just one frame is run: a copy taken before the image step, or one that lags a frame behind,
    // could not be yellow yet.
    Engine::RunFrame(0.02f);

    RenderTexture& presented = *retro->RetroPresentationTarget;
    Graphics::SetRenderTarget(&presented);
    const std::vector<Color32> pixels = Graphics::ReadBack({0, 0, presented.width(), presented.height()});
    const Color32 yellow{255, 255, 0, 255};
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), yellow), static_cast<std::ptrdiff_t>(pixels.size()))
        << "the first pixel is (" << int{pixels.at(0).r} << ", " << int{pixels.at(0).g} << ", "
        << int{pixels.at(0).b} << ")";
    EXPECT_EQ(ScreenPixel(160, 120), yellow);
}

} // namespace
} // namespace km
