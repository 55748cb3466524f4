#include "world/streaming/StreamingTestWorld.h"

#include "engine/math/Color32.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/StbImage.h"
#include "engine_gl/OffscreenGL.h"
#include "fixtures/BinaryWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>


namespace km {
namespace {

// The streamed world around the player in Harrowgate drawn by the GL device
// (OpenGL 3.3 core or ES 3.0, as ctest chose), off screen, from the
// player's eyes. KM_STREAMED_VIEW names a PNG file to keep the picture in.
using StreamedWorldRenderTest = OffscreenGLTest<fixtures::StreamingTestWorld>;

TEST_F(StreamedWorldRenderTest, ThePlayerInHarrowgateSeesGroundTownAndHills)
{
    ASSERT_FALSE(DemoFolder().empty()) << "the demo tool failed";
    CreateWorld(0, 0, 2);
    world->TeleportToCoordinates(kHarrowgateX, kHarrowgateY);
    FramesUntilSettled();
    ASSERT_NE(world->CurrentPlayerLocationObject(), nullptr);

    SceneLighting::SetAmbientLight(Color(0.5f, 0.5f, 0.5f, 1.0f));
    SceneObject* sun = SceneObject::Create("Sun");
    sun->transform().SetEulerAngles({50.0f, 30.0f, 0.0f});
    sun->AddComponent<Light>()->SetType(LightType::Directional);

    // From the player's eyes, looking north and a little down.
    constexpr int32_t width = 160;
    constexpr int32_t height = 100;
    SceneObject* eye = SceneObject::Create("Camera");
    eye->transform().SetPosition(player->transform().position() + Vector3(0.0f, 0.7f, 0.0f));
    eye->transform().SetEulerAngles({8.0f, 0.0f, 0.0f});
    Camera* camera = eye->AddComponent<Camera>();
    camera->SetFarClipPlane(2400.0f);
    camera->SetTargetTexture(std::make_shared<RenderTexture>(width, height, 24));
    camera->SetBackgroundColor(Color::black());
    RenderPipeline::Render(*camera);

    Graphics::SetRenderTarget(camera->targetTexture().get());
    const std::vector<Color32> pixels = Graphics::ReadBack({0, 0, width, height});
    ASSERT_EQ(pixels.size(), static_cast<size_t>(width * height));
    if (const char* out = std::getenv("KM_STREAMED_VIEW"))
    {
        std::vector<Color32> topDown;
        for (int32_t y = height - 1; y >= 0; --y)
            topDown.insert(topDown.end(), pixels.begin() + y * width, pixels.begin() + (y + 1) * width);
        fixtures::WriteFile(out, stb::EncodePng(width, height, topDown));
    }
    // Read-back rows are bottom-up: the lower half is the ground before the player.
    int32_t groundDrawn = 0;
    std::set<uint32_t> colours;
    for (int32_t i = 0; i < width * height; ++i)
    {
        const Color32 pixel = pixels[static_cast<size_t>(i)];
        const bool drawn = pixel.r != 0 || pixel.g != 0 || pixel.b != 0;
        if (i < width * height / 2 && drawn)
            ++groundDrawn;
        colours.insert(static_cast<uint32_t>(pixel.r) << 16 | static_cast<uint32_t>(pixel.g) << 8 | pixel.b);
    }
    EXPECT_GT(groundDrawn, width * height / 2 * 9 / 10) << groundDrawn << " ground pixels drawn";
    // Grass, streets, walls and roofs, trees.
    EXPECT_GE(colours.size(), 8u);
}

} // namespace
} // namespace km
