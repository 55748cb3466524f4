/*
 * Renders small lit scenes through the pipeline and compares the pixels with brightness worked out
 * by hand. Each case sets the ambient light first, places lights, meshes and a camera, renders,
 * and then reads the camera's own target. Ambient light is chosen so that the part under test
 * stands out: black or dim for lights and shadows, white where a surface must show at full
 * brightness without any light.
 */
#include "GLSceneTestBase.h"

#include "engine/render/Light.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderQuality.h"

#include <cmath>

namespace km {
namespace {

using GLSceneLightingTest = GLSceneTest;

// Only the angles matter for a directional light, so the object stays where it was created. Zero
// angles shine towards +z; a pitch of 45 tips that down and a yaw of -90 turns it to -x. The
// returned light belongs to the scene and must not be used after ClearScene.
Light* MakeSun(const Vector3& euler, LightShadows shadows)
{
    SceneObject* object = SceneObject::Create("Sun");
    object->transform().SetEulerAngles(euler);
    Light* light = object->AddComponent<Light>();
    light->SetType(LightType::Directional);
    light->SetShadows(shadows);
    return light;
}

TEST_F(GLSceneLightingTest, ACubeLitFromPlusXIsBrighterOnItsPlusXFace)
{
    SceneLighting::SetAmbientLight(Color(0.2f, 0.2f, 0.2f, 1.0f));
    MakeSun({0.0f, -90.0f, 0.0f}, LightShadows::None); // shines towards -x
    MakeRenderer(Primitives::Cube(), MakeMaterial("Korvanmere/Default"), Vector3::zero());
    // One camera looks at each face along the x axis.
    Camera* fromPlus = MakeCamera({3.0f, 0.0f, 0.0f}, {0.0f, -90.0f, 0.0f}, 16, 16);
    Camera* fromMinus = MakeCamera({-3.0f, 0.0f, 0.0f}, {0.0f, 90.0f, 0.0f}, 16, 16);
    // Each camera has its own target, so the first picture survives the second render.
    RenderPipeline::Render(*fromPlus);
    RenderPipeline::Render(*fromMinus);

    const Color32 plus = Pixel(*fromPlus, 8, 8), minus = Pixel(*fromMinus, 8, 8);
    // The sun meets this face head on, and 0.2 ambient plus full sun is capped at 1, hence nearly
    // 255. The opposite face keeps 0.2 * 255 = 51.
    EXPECT_GE(plus.r, 250) << PixelText(plus);
    EXPECT_NEAR(minus.r, 51, 2) << PixelText(minus) << ": the -x face gets the ambient light only";
}

TEST_F(GLSceneLightingTest, PointLightsReachOnlyWithinTheirRange)
{
    SceneLighting::SetAmbientLight(Color::black());
    for (float x : {-1.0f, 1.0f})
        MakeRenderer(Primitives::Quad(), MakeMaterial("Korvanmere/Default"), {x, 0.0f, 0.0f});
    SceneObject* lamp = SceneObject::Create("Lamp");
    // The lamp hangs one unit in front of the left quad's centre. The right quad's centre is
    // sqrt(2^2 + 1^2), about 2.24, away and so beyond the range of 2.
    lamp->transform().SetPosition({-1.0f, 0.0f, -1.0f});
    Light* light = lamp->AddComponent<Light>();
    light->SetRange(2.0f);
    Camera* camera = MakeCamera({0.0f, 0.0f, -3.0f}, Vector3::zero(), 32, 16);
    RenderPipeline::Render(*camera);

    const Color32 near = PixelAt(*camera, {-1.0f, 0.0f, 0.0f}), far = PixelAt(*camera, {1.0f, 0.0f, 0.0f});
    // At distance 1 of range 2 the falloff is (1 - 1/4)^2.
    EXPECT_NEAR(near.r, 0.5625 * 255, 3) << PixelText(near);
    // With black ambient light nothing else can light this quad, so the value is exactly 0.
    EXPECT_EQ(far.r, 0) << PixelText(far);
}

TEST_F(GLSceneLightingTest, LinearFogHalfwayMixesWhiteAndBlackEvenly)
{
    SceneLighting::SetAmbientLight(Color::white());
    SceneLighting::SetFog(true);
    SceneLighting::SetFogMode(FogMode::Linear);
    SceneLighting::SetFogStartDistance(0.0f);
    SceneLighting::SetFogEndDistance(10.0f);
    SceneLighting::SetFogColor(Color::black());
    // At depth 5 the fog from 0 to 10 leaves (10 - 5) / 10 = 0.5 of the white surface: 127.5.
    MakeRenderer(Primitives::Quad(), MakeMaterial("Korvanmere/Default"), {0.0f, 0.0f, 5.0f}, Vector3::zero(),
                 {2.0f, 2.0f, 1.0f});
    Camera* camera = MakeCamera(Vector3::zero(), Vector3::zero(), 16, 16);
    RenderPipeline::Render(*camera);

    const Color32 centre = Pixel(*camera, 8, 8);
    EXPECT_NEAR(centre.r, 127.5, 2.0) << PixelText(centre);
    EXPECT_EQ(centre.r, centre.g);
    EXPECT_EQ(Pixel(*camera, 0, 0).r, 0) << "the background is not fogged";
}

TEST_F(GLSceneLightingTest, ACasterDarkensTheGroundInItsShadowOnly)
{
    for (LightShadows kind : {LightShadows::Hard, LightShadows::Soft})
    {
        // A sun and cube left from the previous kind would add light and shadow to this one. The
        // lighting and shadow settings follow the reset for the same reason.
        ClearScene();
        SceneLighting::SetAmbientLight(Color(0.2f, 0.2f, 0.2f, 1.0f));
        RenderQuality::SetShadowResolution(0);
        RenderQuality::SetShadowDistance(20.0f);
        // Down and towards +z: the cube's shadow falls at z 0.5 to 2.5.
        MakeSun({45.0f, 0.0f, 0.0f}, kind);
        MakeRenderer(Primitives::Quad(), MakeMaterial("Korvanmere/Default"), Vector3::zero(), {90.0f, 0.0f, 0.0f},
                     {10.0f, 10.0f, 1.0f});
        MakeRenderer(Primitives::Cube(), MakeMaterial("Korvanmere/Default"), {0.0f, 1.0f, 0.0f});
        Camera* camera = MakeCamera({0.0f, 8.0f, 0.0f}, {90.0f, 0.0f, 0.0f}, 64, 64);
        RenderPipeline::Render(*camera);

        // For a cube of side 1, the line from here towards the sun enters at height 1.1 and leaves
        // through the top at 1.5, so the point is shadowed.
        const Color32 shadowed = PixelAt(*camera, {0.0f, 0.0f, 1.6f});
        const Color32 lit = PixelAt(*camera, {0.0f, 0.0f, -2.0f});
        const Color32 beside = PixelAt(*camera, {2.0f, 0.0f, 1.6f});
        // Lit ground: ambient 0.2 plus the sun at 45 degrees.
        EXPECT_NEAR(lit.r, (0.2f + std::sqrt(0.5f)) * 255, 3) << PixelText(lit);
        // Same z as the shadowed point but two units aside, clear of the cube's width. Flat ground
        // under a directional light has one brightness, so the match is exact.
        EXPECT_EQ(beside.r, lit.r) << PixelText(beside);
        EXPECT_NEAR(shadowed.r, 51, 3) << PixelText(shadowed) << " with soft shadows " << (kind == LightShadows::Soft);
    }
}

TEST_F(GLSceneLightingTest, WorldToScreenFindsThePixelThatAPointLights)
{
    SceneLighting::SetAmbientLight(Color::white());
    const Vector3 point{0.7f, -0.4f, 3.0f};
    MakeRenderer(Primitives::Cube(), MakeMaterial("Korvanmere/Default"), point, Vector3::zero(),
                 {0.4f, 0.4f, 0.4f});
    Camera* camera = MakeCamera({0.3f, 0.2f, -4.0f}, {5.0f, -10.0f, 0.0f}, 64, 48);
    RenderPipeline::Render(*camera);

    const std::vector<Color32> pixels = Picture(*camera);
    double sumX = 0, sumY = 0;
    int32_t lit = 0;
    for (int32_t y = 0; y < 48; ++y)
        for (int32_t x = 0; x < 64; ++x)
            if (pixels[static_cast<size_t>(y * 64 + x)].r > 128)
            {
                // Pixel x covers x to x + 1, so its centre is x + 0.5, which puts the average in
                // the same coordinates as WorldToScreenPoint.
                sumX += x + 0.5;
                sumY += y + 0.5;
                ++lit;
            }
    // The averages below divide by this count.
    ASSERT_GT(lit, 0);
    const Vector3 screen = camera->WorldToScreenPoint(point);
    EXPECT_NEAR(sumX / lit, screen.x, 1.0);
    EXPECT_NEAR(sumY / lit, screen.y, 1.0);
    // The screen z is the depth along the camera's forward axis, not the straight distance to the
    // point.
    EXPECT_NEAR(screen.z, Vector3::Dot(point - camera->transform().position(), camera->transform().forward()), 1e-4);
    // The ray back through that pixel passes the point.
    const Ray ray = camera->ScreenPointToRay(screen);
    // With a direction of length 1, this dot product is the distance along the ray to the place
    // nearest the point.
    const float along = Vector3::Dot(point - ray.origin, ray.direction);
    EXPECT_LT(Vector3::Distance(ray.GetPoint(along), point), 1e-3f);
}

} // namespace
} // namespace km
