/*
 * Lays out the demo town, draws it once from straight above into a small render texture and judges
 * the pixels read back. It compares no reference image: it counts the pixels that differ from the
 * black background and the distinct colours among them, so it holds on either GL API.
 */
#include "../scene/towns/DemoTown.h"

#include "engine/Engine.h"
#include "engine/math/Color32.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneLighting.h"
#include "engine_gl/OffscreenGL.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

namespace km {
namespace {

// The demo town drawn by the GL device (OpenGL 3.3 core or ES 3.0, as ctest
// chose), off screen.
using DemoTownRenderTest = OffscreenGLTest<fixtures::DemoTownFixture>;

TEST_F(DemoTownRenderTest, HarrowgateSeenFromAboveShowsMoreThanTheClearColour)
{
    ASSERT_FALSE(DemoFolder().empty()) << "the demo tool failed";
    ASSERT_NE(LayOutHarrowgate(), nullptr);
    // Ambient light keeps faces turned away from the sun from coming out black, which would count
    // as background below.
    SceneLighting::SetAmbientLight(Color(0.5f, 0.5f, 0.5f, 1.0f));
    SceneObject* sun = SceneObject::Create("Sun");
    sun->transform().SetEulerAngles({50.0f, 30.0f, 0.0f});
    Light* light = sun->AddComponent<Light>();
    light->SetType(LightType::Directional);

    // Straight down over the middle of the 2 × 2 blocks.
    constexpr int32_t size = 64;
    SceneObject* eye = SceneObject::Create("Camera");
    // The middle of 2 × 2 blocks lies one block's width, 102.4 units, from the origin on both
    // axes.
    eye->transform().SetPosition({102.4f, 170.0f, 102.4f});
    eye->transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    Camera* camera = eye->AddComponent<Camera>();
    camera->SetFarClipPlane(1000.0f);
    camera->SetTargetTexture(std::make_shared<RenderTexture>(size, size, 24));
    camera->SetBackgroundColor(Color::black());
    RenderPipeline::Render(*camera);

    // ReadBack takes its pixels from the current render target, so the camera's texture is
    // selected first.
    Graphics::SetRenderTarget(camera->targetTexture().get());
    const std::vector<Color32> pixels = Graphics::ReadBack({0, 0, size, size});
    ASSERT_EQ(pixels.size(), static_cast<size_t>(size * size));
    int32_t drawn = 0;
    std::set<uint32_t> colours;
    for (const Color32& pixel : pixels)
    {
        if (pixel.r != 0 || pixel.g != 0 || pixel.b != 0)
            ++drawn;
        // Red, green and blue are packed into 24 bits, leaving alpha out, so pixels differing only
        // in alpha count as one colour.
        colours.insert(static_cast<uint32_t>(pixel.r) << 16 | static_cast<uint32_t>(pixel.g) << 8 | pixel.b);
    }
    // The ground covers the view; buildings stand on it.
    EXPECT_GT(drawn, size * size * 9 / 10) << drawn << " of " << size * size << " pixels drawn";
    // Grass, streets and the buildings' walls and roofs.
    EXPECT_GE(colours.size(), 4u);
    // With a size of 64 this is index 2080, column 32 of row 32; the corner's index 65 is pixel
    // (1, 1), one in from the edge.
    const Color32 centre = pixels[static_cast<size_t>(size / 2 * size + size / 2)];
    const Color32 corner = pixels[static_cast<size_t>(size + 1)];
    EXPECT_NE(centre, Color32(0, 0, 0, 255));
    EXPECT_NE(corner, Color32(0, 0, 0, 255));
}

} // namespace
} // namespace km
