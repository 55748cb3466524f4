#include "SceneRenderTestBase.h"

#include "engine/render/PostProcessLayer.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/ShaderGlobals.h"

namespace km {
namespace {

using PostProcessTest = SceneRenderTest;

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
    SceneObject::Create("Volume")->AddComponent<PostProcessVolume>()->SetProfile(profile);
    Engine::RunFrame(0.02f);
    EXPECT_FALSE(layer->HasImageStep()) << "nothing enabled";
    EXPECT_TRUE(BlitMaterials().empty());

    Bloom& bloom = profile->AddSettings<Bloom>();
    bloom.enabled.Override(true);
    bloom.intensity.Override(2.0f);
    bloom.diffusion.Override(3.0f);
    profile->AddSettings<AmbientOcclusion>().enabled.Override(true);
    profile->AddSettings<MotionBlur>(); // present, not enabled
    layer->antialiasingMode = PostProcessLayer::Antialiasing::SubpixelMorphologicalAntialiasing;
    EXPECT_EQ(&profile->AddSettings<Bloom>(), &bloom) << "one of each kind";
    Engine::RunFrame(0.02f);
    EXPECT_EQ(layer->appliedEffects(), (std::vector<std::string>{"AmbientOcclusion", "SMAA", "Bloom"}));
    // Threshold, two halvings, two doublings, then the combining pass into the camera's output.
    const std::string bloomShader = "Korvanmere/PostProcess/Bloom", uber = "Korvanmere/PostProcess/Uber";
    EXPECT_EQ(BlitMaterials(),
              (std::vector<std::string>{bloomShader, bloomShader, bloomShader, bloomShader, bloomShader, uber}));
    EXPECT_TRUE(bloom.intensity.overrideState);
    EXPECT_FALSE(bloom.threshold.overrideState);

    // Dithering alone is a global keyword: it still takes the combining pass.
    bloom.enabled.Override(false);
    ShaderGlobals::SetKeyword("_PPV2_DITHER_ON", true);
    layer->antialiasingMode = PostProcessLayer::Antialiasing::None;
    Engine::RunFrame(0.02f);
    EXPECT_EQ(layer->appliedEffects(), (std::vector<std::string>{"AmbientOcclusion", "Dither"}));
    EXPECT_EQ(BlitMaterials(), std::vector<std::string>{uber});
}

TEST_F(PostProcessTest, ColourBoostTakesTheScaleOfThePlayersPlace)
{
    Camera* camera = MakeCamera("Camera", {0, 0, -5});
    camera->sceneObject().AddComponent<PostProcessLayer>();
    auto profile = std::make_shared<PostProcessProfile>();
    ColorBoost& boost = profile->AddSettings<ColorBoost>();
    boost.enabled.Override(true);
    boost.globalIntensity.Override(0.5f);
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
        const ColorBoost::Values values = boost.For(c.place);
        EXPECT_FLOAT_EQ(values.intensity, c.intensity);
        EXPECT_FLOAT_EQ(values.dungeonFalloff, c.falloff);
        EXPECT_FLOAT_EQ(values.radius, 25.0f);
        ColorBoost::PlaceProvider() = [&] { return c.place; };
        Engine::RunFrame(0.02f);
        EXPECT_EQ(BlitMaterials(), std::vector<std::string>{"Korvanmere/PostProcess/ColorBoost"});
        EXPECT_EQ(camera->depthTexture(), c.falloff > 0.0f) << "the fading boost reads the camera depth";
    }
    ColorBoost::PlaceProvider() = nullptr;
}

} // namespace
} // namespace km
