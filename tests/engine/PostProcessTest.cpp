/*
 * Checks which post-processing effects draw for a camera, in what order and with which values.
 * Each test puts a PostProcessLayer on the camera and a volume with a shared profile into the
 * scene, changes the settings, runs a frame and reads the recorded blits. The recorder holds one
 * frame's commands, so they must be read before the next frame runs. The tests keep references to
 * the settings inside the profile, so a change counts from the next frame without setting the
 * profile again.
 */
#include "SceneRenderTestBase.h"

#include "engine/render/PostProcessLayer.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/ShaderGlobals.h"

namespace km {
namespace {

using PostProcessTest = SceneRenderTest;

// Gives one name for each blit, in drawing order. An effect of several passes appears several
// times, so comparing the list checks both the order and the number of passes.
std::vector<std::string> BlitMaterials()
{
    std::vector<std::string> names;
    for (const BlitCommand& blit : Graphics::recorder().CommandsOf<BlitCommand>())
        names.push_back(blit.material);
    return names;
}

TEST_F(PostProcessTest, TheProfileAndLayerChooseWhichEffectsDrawAndWhichAreOnlyKept)
{
    Camera* camera = MakeCamera("Camera", {0, 0, -5});
    PostProcessLayer* layer = camera->sceneObject().AddComponent<PostProcessLayer>();
    auto profile = std::make_shared<PostProcessProfile>();
    // The volume shares the profile with the test, so effects added after this line still reach
    // it.
    SceneObject::Create("Volume")->AddComponent<PostProcessVolume>()->SetProfile(profile);
    Engine::RunFrame(0.02f);
    EXPECT_FALSE(layer->HasImageStep()) << "nothing enabled";
    EXPECT_TRUE(BlitMaterials().empty());

    Bloom& bloom = profile->AddSettings<Bloom>();
    bloom.enabled.Override(true);
    bloom.intensity.Override(2.0f);
    bloom.diffusion.Override(3.0f);
    AmbientOcclusion& occlusion = profile->AddSettings<AmbientOcclusion>();
    occlusion.enabled.Override(true);
    occlusion.intensity.Override(1.0f);
    profile->AddSettings<MotionBlur>(); // present, not enabled
    layer->antialiasingMode = PostProcessLayer::Antialiasing::SubpixelMorphologicalAntialiasing;
    // Asking again returns the settings already there, so the earlier reference and its overrides
    // stay good.
    EXPECT_EQ(&profile->AddSettings<Bloom>(), &bloom) << "one of each kind";
    Engine::RunFrame(0.02f);
    // The order is that of the drawing, not of adding: the bloom was added first and comes last.
    // SMAA comes from the layer, not the profile, and is listed here though it has no blit of its
    // own below.
    EXPECT_EQ(layer->appliedEffects(), (std::vector<std::string>{"AmbientOcclusion", "SMAA", "Bloom"}));
    // The occlusion; the bloom's threshold, two halvings, two doublings (over
    // the occluded picture); then the combining pass into the camera's output.
    const std::string occlusionShader = "Korvanmere/PostProcess/AmbientOcclusion",
                      bloomShader = "Korvanmere/PostProcess/Bloom", uber = "Korvanmere/PostProcess/Uber";
    // Seven blits: one for the occlusion, five for the bloom and one to combine.
    EXPECT_EQ(BlitMaterials(), (std::vector<std::string>{occlusionShader, bloomShader, bloomShader, bloomShader,
                                                         bloomShader, bloomShader, uber}));
    // Override sets a value and marks it as overridden; the threshold was never touched and stays
    // unmarked.
    EXPECT_TRUE(bloom.intensity.overrideState);
    EXPECT_FALSE(bloom.threshold.overrideState);

    // Dithering alone is a global keyword: it still takes the combining pass.
    bloom.enabled.Override(false);
    occlusion.enabled.Override(false);
    ShaderGlobals::SetKeyword("_PPV2_DITHER_ON", true);
    layer->antialiasingMode = PostProcessLayer::Antialiasing::None;
    Engine::RunFrame(0.02f);
    EXPECT_EQ(layer->appliedEffects(), (std::vector<std::string>{"Dither"}));
    EXPECT_EQ(BlitMaterials(), std::vector<std::string>{uber});
}

TEST_F(PostProcessTest, OcclusionFocusAndMotionBlurDrawFirstFromTheCameraDepthWhenTheyHaveAnEffect)
{
    Camera* camera = MakeCamera("Camera", {0, 0, -5});
    PostProcessLayer* layer = camera->sceneObject().AddComponent<PostProcessLayer>();
    auto profile = std::make_shared<PostProcessProfile>();
    AmbientOcclusion& occlusion = profile->AddSettings<AmbientOcclusion>();
    DepthOfField& focus = profile->AddSettings<DepthOfField>();
    MotionBlur& blur = profile->AddSettings<MotionBlur>();
    SceneObject::Create("Volume")->AddComponent<PostProcessVolume>()->SetProfile(profile);
    const std::string occlusionShader = "Korvanmere/PostProcess/AmbientOcclusion",
                      focusShader = "Korvanmere/PostProcess/DepthOfField",
                      blurShader = "Korvanmere/PostProcess/MotionBlur";
    // Being enabled is not enough to draw: an occlusion of intensity 0 and a blur of shutter angle
    // 0 are left out, as the third case shows, while the depth of field still draws. No combining
    // pass follows any of the three.
    const struct
    {
        const char* name;
        bool occlusionOn, focusOn, blurOn;
        float intensity, shutterAngle;
        std::vector<std::string> drawn;
    } cases[] = {
        {"none enabled", false, false, false, 1.0f, 270.0f, {}},
        {"all three", true, true, true, 1.2f, 270.0f, {occlusionShader, focusShader, blurShader}},
        {"no intensity, no shutter", true, true, true, 0.0f, 0.0f, {focusShader}},
        {"the blur alone", false, false, true, 1.0f, 90.0f, {blurShader}},
    };
    for (const auto& c : cases)
    {
        occlusion.enabled.Override(c.occlusionOn);
        occlusion.intensity.Override(c.intensity);
        focus.enabled.Override(c.focusOn);
        blur.enabled.Override(c.blurOn);
        blur.shutterAngle.Override(c.shutterAngle);
        // Switched off before each frame, so a depth texture found afterwards was asked for in
        // this frame and is not left from the case before.
        camera->SetDepthTexture(false);
        Engine::RunFrame(0.02f);
        EXPECT_EQ(BlitMaterials(), c.drawn) << c.name;
        EXPECT_EQ(layer->HasImageStep(), !c.drawn.empty()) << c.name;
        EXPECT_EQ(camera->depthTexture(), !c.drawn.empty()) << c.name << ": the three read the camera depth";
    }
    // Tells of the last case alone, so the list starts anew with each frame.
    EXPECT_EQ(layer->appliedEffects(), std::vector<std::string>{"MotionBlur"});
}

TEST_F(PostProcessTest, ColourBoostTakesTheScaleOfThePlayersPlace)
{
    Camera* camera = MakeCamera("Camera", {0, 0, -5});
    camera->sceneObject().AddComponent<PostProcessLayer>();
    auto profile = std::make_shared<PostProcessProfile>();
    ColorBoost& boost = profile->AddSettings<ColorBoost>();
    boost.enabled.Override(true);
    // This factor multiplies a scale for each place. With 0.5, the expected 0.1, 0.25 and 0.75
    // mean scales of 0.2 outside, 0.5 indoors and 1.5 in a dungeon.
    boost.globalIntensity.Override(0.5f);
    // Set for the whole effect, yet only the dungeon gets it; the other places read 0.
    boost.dungeonFalloff.Override(2.0f);
    SceneObject::Create("Volume")->AddComponent<PostProcessVolume>()->SetProfile(profile);
    struct Case
    {
        ColorBoost::Place place;
        float intensity;
        float falloff;
    };
    for (const Case& c : {Case{ColorBoost::Place::Exterior, 0.1f, 0.0f}, Case{ColorBoost::Place::Interior, 0.25f, 0.0f},
                          Case{ColorBoost::Place::Dungeon, 0.75f, 2.0f}})
    {
        // Asks for the values directly; the frame below finds the place through the provider
        // instead.
        const ColorBoost::Values values = boost.For(c.place);
        EXPECT_FLOAT_EQ(values.intensity, c.intensity);
        EXPECT_FLOAT_EQ(values.dungeonFalloff, c.falloff);
        EXPECT_FLOAT_EQ(values.radius, 25.0f);
        // The lambda refers to the current case and doesn't copy it, so it may be called only
        // while the loop's list exists.
        ColorBoost::PlaceProvider() = [&] { return c.place; };
        Engine::RunFrame(0.02f);
        EXPECT_EQ(BlitMaterials(), std::vector<std::string>{"Korvanmere/PostProcess/ColorBoost"});
        // Depth is needed only where the falloff is above 0. It isn't switched off between these
        // cases, and the one place that needs it comes last.
        EXPECT_EQ(camera->depthTexture(), c.falloff > 0.0f) << "the fading boost reads the camera depth";
    }
    // The provider is shared state and refers to a case that is gone after the loop, so it must be
    // cleared before another frame runs.
    ColorBoost::PlaceProvider() = nullptr;
}

} // namespace
} // namespace km
