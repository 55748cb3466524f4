/*
 * Drives light components over simulated frames and compares the range, enabled state and shadows
 * of the Light beside them with what the settings and the world clock demand. Flicker is judged by
 * the lowest and highest range seen, since single values are not predictable. The fixture's root
 * supplies the clock and the city light option, so it exists before a light is made.
 */
#include "core/content/ContentRootFixture.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/LogCapture.h"
#include "scene/KorvanmereLight.h"
#include "time/WorldTime.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace km {
namespace {

class KorvanmereLightTest : public fixtures::ContentRootFixture
{
protected:
    KorvanmereLightTest() { root = CreateRoot(); }

    // The Light with its range and shadows is complete before the component joins it, and the
    // flags are set before any frame runs. The range given here is the one the flicker starts
    // from.
    static KorvanmereLight* MakeLight(float range, bool animate, bool interior = false)
    {
        SceneObject* object = SceneObject::Create("light");
        Light* light = object->AddComponent<Light>();
        light->SetRange(range);
        light->SetShadows(LightShadows::Soft);
        auto* component = object->AddComponent<KorvanmereLight>();
        component->Animate = animate;
        component->InteriorLight = interior;
        return component;
    }

    // The component must have a Light on the same object; there is no null check.
    static Light& LightOf(const KorvanmereLight* component) { return *component->GetComponent<Light>(); }

    // Now() gives access to the clock itself, so the assignment moves the world time. Lights react
    // in the next frame, not here.
    void SetHour(int32_t hour) { root->WorldTime().Now().Hour = hour; }

    // The lowest and highest range over some frames (by default one flicker
    // step each).
    static std::pair<float, float> Span(const Light& light, int frames, float frameTime = 1.0f / 14.0f)
    {
        // Both ends start from the current range, so a light that never moves gives low == high.
        float low = light.range(), high = light.range();
        for (int i = 0; i < frames; ++i)
        {
            Engine::RunFrame(frameTime);
            low = std::min(low, light.range());
            high = std::max(high, light.range());
        }
        return {low, high};
    }

    KorvanmereCore* root = nullptr;
};

TEST_F(KorvanmereLightTest, AFlickerWandersJustBelowTheStartingRange)
{
    KorvanmereLight* component = MakeLight(5.0f, true, true);
    const auto [low, high] = Span(LightOf(component), 400);
    // The walk may go well below 5 but hardly above it: 1.4 down and 0.4 up are the outer bounds.
    EXPECT_GT(low, 3.6f);
    EXPECT_LT(high, 5.4f);
    EXPECT_LT(low, 4.6f); // it does move
}

TEST_F(KorvanmereLightTest, TurningAnimateOffOrTheRateToZeroRestoresTheStartingRange)
{
    for (const bool viaRate : {false, true})
    {
        KorvanmereLight* component = MakeLight(5.0f, true, true);
        Light& light = LightOf(component);
        // The light has to be off its starting range first, otherwise there would be nothing to
        // restore.
        Span(light, 20);
        if (viaRate)
            component->FramesPerSecond = 0.0f;
        else
            component->Animate = false;
        // One second in ten frames gives the light time to settle before it is measured.
        Engine::RunFrames(10, 0.1f);
        EXPECT_FLOAT_EQ(light.range(), 5.0f) << viaRate;
        // Stopped for good: it stays there.
        const auto [low, high] = Span(light, 20);
        EXPECT_EQ(low, 5.0f) << viaRate;
        EXPECT_EQ(high, 5.0f) << viaRate;
    }
}

TEST_F(KorvanmereLightTest, ASmallLightNeverGoesBelowZero)
{
    KorvanmereLight* component = MakeLight(0.3f, true, true);
    // A variance larger than the range itself would carry the flicker below zero if it were not
    // held there.
    component->Variance = 2.0f;
    const auto [low, high] = Span(LightOf(component), 200);
    EXPECT_GE(low, 0.0f);
    EXPECT_LE(high, 0.3f + 0.4f);
}

TEST_F(KorvanmereLightTest, ALightEnabledAgainFlickersFromItsRangeOfThatMoment)
{
    KorvanmereLight* component = MakeLight(5.0f, true, true);
    Light& light = LightOf(component);
    Span(light, 10);
    component->SetEnabled(false);
    // Changed while the component is off, so this becomes the new starting range. The bounds below
    // are the usual 1.4 down and 0.4 up, now around 2 instead of 5.
    light.SetRange(2.0f);
    Engine::RunFrames(5, 0.02f);
    EXPECT_FLOAT_EQ(light.range(), 2.0f);
    component->SetEnabled(true);
    const auto [low, high] = Span(light, 200);
    EXPECT_GT(low, 2.0f - 1.4f);
    EXPECT_LT(high, 2.4f);
}

TEST_F(KorvanmereLightTest, ExteriorLampsFollowTheStreetLightHoursAndInteriorLightsNever)
{
    SetHour(12);
    KorvanmereLight* lamp = MakeLight(5.0f, false);
    KorvanmereLight* interior = MakeLight(5.0f, false, true);
    // The hours go round midnight and touch both edges: off at 16 and on at 17, still on at 7 and
    // off at 8.
    const struct
    {
        int32_t hour;
        bool lampOn;
    } hours[] = {{12, false}, {16, false}, {17, true}, {23, true}, {3, true}, {7, true}, {8, false}, {12, false}};
    for (const auto& h : hours)
    {
        SetHour(h.hour);
        Engine::RunFrame(0.02f);
        EXPECT_EQ(LightOf(lamp).enabled(), h.lampOn) << h.hour;
        EXPECT_TRUE(LightOf(interior).enabled()) << h.hour;
    }
}

TEST_F(KorvanmereLightTest, WithoutCityLightAutomationLampsStayAsTheSceneMadeThem)
{
    root->Option_AutomateCityLights = false;
    SetHour(12);
    // Made at noon, when automation would put the lamp out.
    KorvanmereLight* lamp = MakeLight(5.0f, false);
    for (const int32_t hour : {12, 20, 3})
    {
        SetHour(hour);
        Engine::RunFrame(0.02f);
        EXPECT_TRUE(LightOf(lamp).enabled()) << hour;
    }
}

TEST_F(KorvanmereLightTest, InteriorShadowsFollowTheirSetting)
{
    KorvanmereCore::Settings().SetInteriorLightShadows(false);
    // Both lights start with soft shadows. The setting takes them from the interior light, and the
    // exterior lamp must keep its own.
    KorvanmereLight* interior = MakeLight(5.0f, false, true);
    KorvanmereLight* lamp = MakeLight(5.0f, false);
    Engine::RunFrame(0.02f);
    EXPECT_EQ(LightOf(interior).shadows(), LightShadows::None);
    EXPECT_EQ(LightOf(lamp).shadows(), LightShadows::Soft);

    KorvanmereCore::Settings().SetInteriorLightShadows(true);
    // A new light is used here because the first has already lost its soft shadows.
    KorvanmereLight* shadowed = MakeLight(5.0f, false, true);
    Engine::RunFrame(0.02f);
    EXPECT_EQ(LightOf(shadowed).shadows(), LightShadows::Soft);
}

TEST_F(KorvanmereLightTest, ACopyTakesTheSettingsOnly)
{
    KorvanmereLight* original = MakeLight(5.0f, true);
    original->Variance = 0.5f;
    original->FramesPerSecond = 7.0f;
    // The original runs for a while, so the copy is taken from a light that is already flickering.
    Engine::RunFrames(10, 0.02f);
    SceneObject* copy = original->sceneObject().Clone();
    auto* copied = copy->GetComponent<KorvanmereLight>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->Animate);
    EXPECT_FLOAT_EQ(copied->Variance, 0.5f);
    EXPECT_FLOAT_EQ(copied->FramesPerSecond, 7.0f);
    // Disabling the copy leaves the original flickering.
    copied->SetEnabled(false);
    const float before = LightOf(original).range();
    const auto [low, high] = Span(LightOf(original), 30);
    // Span starts from the same value as before, so either comparison holds exactly when the range
    // has moved.
    EXPECT_TRUE(low < before || high > before);
}

} // namespace
} // namespace km
