/*
 * Checks that WeatherFog keeps indoor and outdoor fog apart while both are written to the same
 * SceneLighting values. Going in turns the fog colour black, so the outdoor colour has to be
 * remembered and given back on the way out. The tests set a sky colour first, then go in and out
 * by different routes and read the scene.
 */
#include "engine/Engine.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/SceneLighting.h"
#include "engine/scene/SceneObject.h"
#include "world/environment/weather/WeatherFog.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using FogSettings = WeatherFog::FogSettings;

// The two densities differ so that a check can tell which fog is in force. The last value is
// whether the fog spares the skybox, true for this outdoor fog and false for the indoor one.
const FogSettings rainy{FogMode::Exponential, 0.003f, 0.0f, 0.0f, true};
const FogSettings interior{FogMode::Exponential, 0.001f, 0.0f, 0.0f, false};
const Color skyColor{0.3f, 0.45f, 0.7f, 1.0f};

class WeatherFogTest : public ::testing::Test
{
protected:
    WeatherFogTest() { Engine::Reset(); }
    ~WeatherFogTest() override { Engine::Reset(); }
};

TEST_F(WeatherFogTest, IndoorFogIsBlackAndLeavesTheOutdoorFogAlone)
{
    WeatherFog fog;
    auto* layer = SceneObject::Create("MainCamera")->AddComponent<PostProcessLayer>();
    // Handed over by the test itself; the other tests here set no layer.
    fog.postProcessLayer = layer;
    SceneLighting::SetFogColor(skyColor);

    fog.SetFog(rainy, false);
    EXPECT_EQ(SceneLighting::fogMode(), FogMode::Exponential);
    EXPECT_FLOAT_EQ(SceneLighting::fogDensity(), 0.003f);
    EXPECT_EQ(SceneLighting::fogColor(), skyColor);
    EXPECT_TRUE(layer->fog.excludeSkybox);

    fog.SetFog(interior, true);
    EXPECT_FLOAT_EQ(SceneLighting::fogDensity(), 0.001f);
    EXPECT_EQ(SceneLighting::fogColor(), Color::black());
    EXPECT_FALSE(layer->fog.excludeSkybox);
    // Going indoors changed the scene's density to 0.001, but the stored outdoor settings must
    // still be the rain's, since an exit puts them back.
    EXPECT_FLOAT_EQ(fog.currentOutdoorFogSettings.density, 0.003f);
}

TEST_F(WeatherFogTest, ALoadLandingInsideKeepsARealColourForTheNextExit)
{
    SceneLighting::SetFogColor(skyColor);
    WeatherFog fog;
    fog.SetFog(rainy, false);

    // A load that lands inside, and another while the player is still in:
    // the second finds the black indoor fog, which is no colour to give back.
    fog.EnterIndoors(interior);
    EXPECT_EQ(SceneLighting::fogColor(), Color::black());
    fog.EnterIndoors(interior);
    // The exit restores both halves of the outdoor fog: the colour remembered at the first entry
    // and the density of the rain set before it.
    fog.ExitToExterior();
    EXPECT_EQ(SceneLighting::fogColor(), skyColor);
    EXPECT_FLOAT_EQ(SceneLighting::fogDensity(), 0.003f);
    EXPECT_FALSE(fog.IsIndoorFog());
}

TEST_F(WeatherFogTest, AnExitBeforeAnyEntryGivesTheScenesFogColour)
{
    SceneLighting::SetFogColor(skyColor);
    WeatherFog fog;
    // Indoor fog set directly, with no call to EnterIndoors and no outdoor fog before it. The exit
    // must still find the sky colour rather than leave the scene black.
    fog.SetFog(interior, true);
    fog.ExitToExterior();
    EXPECT_EQ(SceneLighting::fogColor(), skyColor);
}

} // namespace
} // namespace km
