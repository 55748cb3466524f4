#include "GLSceneTestBase.h"

#include "engine/render/PostProcessLayer.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/Primitives.h"

#include <cstdlib>
#include <functional>
#include <memory>

namespace km {
namespace {

// Ambient occlusion, depth of field and motion blur drawn from the camera
// depth: white quads before a black background, lit by white ambient light,
// seen by a camera at the origin looking along +Z.
class DepthEffectsGLTest : public GLSceneTest
{
protected:
    Camera* camera = nullptr;
    PostProcessLayer* layer = nullptr;
    std::shared_ptr<PostProcessProfile> profile = std::make_shared<PostProcessProfile>();

    // A camera of size x size pixels with the effects of `profile`.
    void MakeView(int32_t size)
    {
        SceneLighting::SetAmbientLight(Color::white());
        camera = MakeCamera(Vector3::zero(), Vector3::zero(), size, size);
        camera->SetFieldOfView(60.0f);
        layer = camera->sceneObject().AddComponent<PostProcessLayer>();
        SceneObject::Create("Volume")->AddComponent<PostProcessVolume>()->SetProfile(profile);
    }

    // A white quad with its left edge at x `left` and its right edge at
    // `right`, 20 high, `depth` in front of the camera.
    static void Wall(float left, float right, float depth, const Color& color = Color::white())
    {
        std::shared_ptr<Material> material = MakeMaterial("Korvanmere/Default");
        material->Set("_Color", color);
        MakeRenderer(Primitives::Quad(), material, {(left + right) / 2.0f, 0.0f, depth}, Vector3::zero(),
                     {right - left, 20.0f, 1.0f});
    }

    Color32 At(const Vector3& world) const { return PixelAt(*camera, world); }

    // The pixels each side of a white wall's edge over black: mixed when
    // `softened`, else white and black.
    static void ExpectEdge(const Color32& white, const Color32& black, bool softened, const char* name)
    {
        if (softened)
        {
            EXPECT_LT(white.r, 235) << name << " " << PixelText(white);
            EXPECT_GT(black.r, 20) << name << " " << PixelText(black);
        }
        else
        {
            EXPECT_GT(white.r, 250) << name << " " << PixelText(white);
            EXPECT_LT(black.r, 5) << name << " " << PixelText(black);
        }
    }
};

TEST_F(DepthEffectsGLTest, OcclusionShadesAFarWallBesideANearerOneAndNothingElse)
{
    MakeView(64);
    // The far wall fills the view; a nearer one, a unit in front, covers its left half.
    Wall(-10.0f, 10.0f, 6.0f);
    Wall(-10.0f, 0.0f, 5.0f);
    AmbientOcclusion& occlusion = profile->AddSettings<AmbientOcclusion>();
    const struct
    {
        const char* name;
        bool enabled;
        int32_t mode;
        bool shades;
    } cases[] = {
        {"off", false, 0, false},
        {"the scalable method", true, 0, true},
        {"the volumetric method", true, 1, true},
    };
    for (const auto& c : cases)
    {
        occlusion.enabled.Override(c.enabled);
        occlusion.mode.Override(c.mode);
        occlusion.intensity.Override(2.0f);
        occlusion.radius.Override(2.0f);
        occlusion.thicknessModifier.Override(3.0f);
        occlusion.quality.Override(4);
        RenderPipeline::Render(*camera);
        const Color32 foot = At({0.3f, 0.0f, 6.0f}), open = At({2.5f, 0.0f, 6.0f}), nearer = At({-2.0f, 0.0f, 5.0f});
        EXPECT_GT(open.r, 240) << c.name << ": out of reach " << PixelText(open);
        EXPECT_GT(nearer.r, 240) << c.name << ": nothing stands before the nearer wall " << PixelText(nearer);
        if (c.shades)
            EXPECT_LT(foot.r, open.r - 20) << c.name << ": beside the nearer wall " << PixelText(foot);
        else
            EXPECT_EQ(foot, open) << c.name;
    }
}

TEST_F(DepthEffectsGLTest, AFloorSeenAtASlantDoesNotShadeItselfButDarkensWhereItMeetsAWall)
{
    MakeView(64);
    camera->transform().SetPosition({0.0f, 1.5f, 0.0f});
    camera->transform().SetEulerAngles({15.0f, 0.0f, 0.0f});
    std::shared_ptr<Material> floor = MakeMaterial("Korvanmere/Default");
    floor->Set("_Color", Color::white());
    MakeRenderer(Primitives::Quad(), floor, {0.0f, 0.0f, 10.0f}, {90.0f, 0.0f, 0.0f}, {20.0f, 20.0f, 1.0f});
    Wall(-10.0f, 10.0f, 8.0f);
    AmbientOcclusion& occlusion = profile->AddSettings<AmbientOcclusion>();
    occlusion.enabled.Override(true);
    occlusion.intensity.Override(2.0f);
    occlusion.radius.Override(1.0f);
    RenderPipeline::Render(*camera);
    // Every other row of the centre column, from the bottom: the floor, its
    // crease with the wall, then the wall.
    const int32_t crease = static_cast<int32_t>(camera->WorldToScreenPoint({0.0f, 0.0f, 8.0f}).y);
    for (int32_t y = 0; y < 64; y += 2)
    {
        const Color32 seen = Pixel(*camera, 32, y);
        if (std::abs(y - crease) <= 1)
            EXPECT_LT(seen.r, 128) << "the crease, row " << y << " " << PixelText(seen);
        else if (std::abs(y - crease) >= 8) // more than the radius from the crease
            EXPECT_GT(seen.r, 240) << "row " << y << " " << PixelText(seen);
    }
}

TEST_F(DepthEffectsGLTest, TheFocusKeepsItsDistanceSharpAndBlursWhatLiesAwayFromIt)
{
    MakeView(256);
    // A white wall's right edge on the centre line, over a black one.
    Wall(-10.0f, 0.0f, 5.0f);
    Wall(-10.0f, 10.0f, 5.05f, Color::black());
    DepthOfField& focus = profile->AddSettings<DepthOfField>();
    focus.enabled.Override(true);
    focus.aperture.Override(0.5f);
    focus.focalLength.Override(300.0f);
    focus.kernelSize.Override(3);
    const struct
    {
        const char* name;
        float focusDistance;
        bool blurred;
    } cases[] = {{"focused on the walls", 5.0f, false}, {"focused nearer", 0.5f, true}};
    for (const auto& c : cases)
    {
        focus.focusDistance.Override(c.focusDistance);
        RenderPipeline::Render(*camera);
        // Two pixels each side of the edge.
        ExpectEdge(Pixel(*camera, 126, 128), Pixel(*camera, 130, 128), c.blurred, c.name);
    }
}

TEST_F(DepthEffectsGLTest, ATurnOfTheCameraSmearsTheEdgeItMovesOnlyWhileTheShutterIsOpen)
{
    MakeView(256);
    Wall(-10.0f, 0.0f, 5.0f);
    MotionBlur& blur = profile->AddSettings<MotionBlur>();
    blur.enabled.Override(true);
    blur.sampleCount.Override(16);
    const struct
    {
        const char* name;
        float shutterAngle;
        bool smeared;
    } cases[] = {{"shutter open", 270.0f, true}, {"shutter closed", 0.0f, false}};
    for (const auto& c : cases)
    {
        blur.shutterAngle.Override(c.shutterAngle);
        camera->transform().SetEulerAngles(Vector3::zero());
        RenderPipeline::Render(*camera);
        EXPECT_GT(At({-0.1f, 0.0f, 5.0f}).r, 250) << c.name << ": the first frame has no motion";
        // A turn of 3 degrees moves the edge by about 13 pixels.
        camera->transform().SetEulerAngles({0.0f, 3.0f, 0.0f});
        RenderPipeline::Render(*camera);
        const Vector3 edge = camera->WorldToScreenPoint({0.0f, 0.0f, 5.0f});
        const auto x = static_cast<int32_t>(edge.x), y = static_cast<int32_t>(edge.y);
        ExpectEdge(Pixel(*camera, x - 3, y), Pixel(*camera, x + 3, y), c.smeared, c.name);
    }
}

} // namespace
} // namespace km
