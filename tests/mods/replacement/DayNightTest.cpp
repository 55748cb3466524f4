/*
 * Checks a component that switches a model's lights and glow between day and night. The fixture
 * builds a post with one material and a light in a child object; the tests set the game clock,
 * read the component from JSON and run engine frames so that it can act. Switching the light by
 * hand between frames shows whether the component has acted again.
 */
#include "engine/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/LogCapture.h"
#include "mods/replacement/DayNight.h"
#include "scene/ReaderFixture.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace km {
namespace {

// A lantern post: a mesh renderer with one material and a light child.
class DayNightTest : public fixtures::ReaderFixture
{
protected:
    DayNightTest()
    {
        Root();
        post->AddComponent<MeshRenderer>()->SetSharedMaterial(shared);
        SceneObject* child = SceneObject::Create("Light");
        child->transform().SetParent(&post->transform(), false);
        light = child->AddComponent<Light>();
    }
    static void SetTime(int32_t hour, int32_t minute)
    {
        // Writes the hour and minute straight into the shared clock and leaves the date alone. The
        // component sees the change when the next frame runs.
        KorvanmereDateTime& now = KorvanmereCore::Instance()->WorldTime().Now();
        now.Hour = hour;
        now.Minute = minute;
    }
    DayNight& Lantern()
    {
        DayNight::ReadTemplate(*post, nlohmann::json::parse(R"({"toggleLighting": "All",
            "emissionColors": "CustomColors", "dayColor": [0, 0, 0, 1], "nightColor": [1, 0.5, 0, 1]})"));
        return *post->GetComponent<DayNight>();
    }

    SceneObject* post = SceneObject::Create("Post");
    std::shared_ptr<Material> shared = MaterialReader::CreateDefaultMaterial();
    Light* light = nullptr;
    fixtures::LogCapture log;
};

TEST_F(DayNightTest, LightsAndGlowSwitchOnceWhenTheHourPassesSixteen)
{
    // 16:59 still counts as day and 17:00 as night, so these two times lie on either side of the
    // switch.
    SetTime(16, 59);
    DayNight& lantern = Lantern();
    Engine::RunFrames(1, 1.0f / 60.0f);
    EXPECT_FALSE(light->enabled()) << "off by day";
    ASSERT_TRUE(lantern.GlowingMaterial());
    EXPECT_TRUE(lantern.GlowingMaterial()->HasKeyword("_EMISSION"));
    EXPECT_EQ(lantern.GlowingMaterial()->Get<Color>("_EmissionColor"), Color(0, 0, 0, 1));
    // The glow has to be set on a copy. Changing the shared material would light up other objects
    // that use it too.
    EXPECT_NE(lantern.GlowingMaterial(), shared) << "the renderer's own copy";
    EXPECT_FALSE(shared->HasKeyword("_EMISSION"));

    light->SetEnabled(false);
    SetTime(17, 0);
    Engine::RunFrames(1, 1.0f / 60.0f);
    EXPECT_TRUE(light->enabled());
    EXPECT_EQ(lantern.GlowingMaterial()->Get<Color>("_EmissionColor"), Color(1, 0.5f, 0, 1));
    EXPECT_TRUE(lantern.LastFlag());

    // Turned off by hand at night: the flag has not changed since the last frame, so the component
    // leaves the light alone.
    light->SetEnabled(false);
    Engine::RunFrames(1, 1.0f / 60.0f);
    EXPECT_FALSE(light->enabled()) << "applied once, not every frame";
}

TEST_F(DayNightTest, WithBothCityOptionsOffItRemovesItself)
{
    KorvanmereCore::Instance()->Option_AutomateCityLights = false;
    KorvanmereCore::Instance()->Option_AutomateCityWindows = false;
    SetTime(22, 0);
    Lantern();
    // At 22:00 a working component would turn the light on. That it stays off shows that nothing
    // was switched before the component went away.
    light->SetEnabled(false);
    Engine::RunFrames(2, 1.0f / 60.0f);
    EXPECT_FALSE(post->GetComponent<DayNight>());
    EXPECT_FALSE(light->enabled());
}

TEST_F(DayNightTest, AModelWithoutTheMaterialSlotStillSwitchesItsLights)
{
    // The options can be given as numbers as well as names. The post has one material, at index 0,
    // so index 3 finds none; the glow is lost but the lights still switch.
    DayNight::ReadTemplate(*post, nlohmann::json::parse(R"({"toggleLighting": 1, "emissionColors": 2,
        "materialIndex": 3})"));
    SetTime(23, 0);
    light->SetEnabled(false);
    Engine::RunFrames(1, 1.0f / 60.0f);
    EXPECT_TRUE(log.Contains("Failed to get emissive material from Post: no material at index 3"));
    EXPECT_TRUE(light->enabled());
    // An unknown option name throws while the template is read, unlike the missing material, which
    // is just logged.
    EXPECT_THROW(DayNight::ReadTemplate(*post, nlohmann::json::parse(R"({"toggleLighting": "Some"})")),
                 std::runtime_error);
}

} // namespace
} // namespace km
