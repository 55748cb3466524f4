#include "engine_gl/GLSceneTestBase.h"

#include "engine/render/ParticleSystem.h"
#include "world/environment/weather/Precipitation.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace km {
namespace {

constexpr int32_t Side = 400;

// The game's snow seen by a camera at the origin looking north (field of
// view 60 degrees) in white ambient light, over black: one flake placed by
// hand, so no random emission gets in the way.
class PrecipitationGLTest : public GLSceneTest
{
protected:
    struct Footprint
    {
        int32_t width = 0, height = 0;
        int32_t lit = 0;  // pixels brighter than the background
        Color32 middle;   // the brightest pixel
    };

    Footprint FlakeAt(float distance)
    {
        ClearScene();
        SceneLighting::SetAmbientLight(Color::white());
        SceneObject* player = SceneObject::Create("Player");
        auto* snow = Precipitation::BuildSnow(*player)->GetComponent<ParticleSystem>();
        snow->Stop();
        snow->Clear();
        Particle flake;
        flake.position = Vector3(0.0f, 0.0f, distance);
        flake.lifetime = 100.0f;
        snow->particles().push_back(flake);
        Camera* camera = MakeCamera(Vector3::zero(), Vector3::zero(), Side, Side);
        camera->SetNearClipPlane(0.01f);
        RenderPipeline::Render(*camera);

        Footprint print;
        int32_t minX = Side, maxX = -1, minY = Side, maxY = -1;
        const std::vector<Color32> picture = Picture(*camera);
        for (int32_t y = 0; y < Side; ++y)
            for (int32_t x = 0; x < Side; ++x)
            {
                const Color32 c = picture[static_cast<size_t>(y * Side + x)];
                if (c.r + c.g + c.b > print.middle.r + print.middle.g + print.middle.b)
                    print.middle = c;
                if (c.r <= 24)
                    continue;
                ++print.lit;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        if (maxX >= 0)
        {
            print.width = maxX - minX + 1;
            print.height = maxY - minY + 1;
        }
        return print;
    }
};

TEST_F(PrecipitationGLTest, AFlakeRightByTheCameraStaysASmallRoundWhiteDot)
{
    // 8 cm across, 30 cm away: about 90 pixels uncapped; at most 1.2 % of
    // the view's 400 pixels (4.8) with the cap.
    const Footprint near = FlakeAt(0.3f);
    ASSERT_GT(near.lit, 0) << "the flake is not drawn";
    EXPECT_LE(near.width, 7);
    EXPECT_LE(near.height, 7);
    // Round, not square: the lit pixels fill less of their box than a
    // square would (a disc fills about 0.79 of it).
    EXPECT_LT(near.lit, near.width * near.height);
    // White, not grey: the brightest pixel is as red as it is green and blue.
    EXPECT_GT(near.middle.r, 150) << PixelText(near.middle);
    EXPECT_EQ(near.middle.r, near.middle.g);
    EXPECT_EQ(near.middle.g, near.middle.b);

    // Farther away a flake keeps its own, smaller size (about 3 pixels at
    // 10 m): the cap only ever shrinks.
    const Footprint far = FlakeAt(10.0f);
    ASSERT_GT(far.lit, 0) << "the far flake is not drawn";
    EXPECT_LE(far.width, near.width);
}

} // namespace
} // namespace km
