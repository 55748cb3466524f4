/*
 * Checks how SunlightManager turns the clock, the daylight curve and the weather's factor into the
 * direction, intensity and shadows of the scene's lights. The fixture builds a directional light
 * with a manager on the same object, and the tests set the time or the manager's fields, run a
 * frame and read the lights back. Intensities are scaled from the values the lights had at the
 * start, so those must be set before the frames that scale them.
 */
#include "EnvironmentFixture.h"

#include "engine/render/Light.h"
#include "world/environment/SunlightManager.h"

namespace km {
namespace {

class SunlightManagerTest : public fixtures::EnvironmentFixture
{
protected:
    SunlightManagerTest()
    {
        SceneObject* object = SceneObject::Create("SunLight");
        sun = object->AddComponent<Light>();
        sun->SetType(LightType::Directional);
        sun->SetShadows(LightShadows::Soft);
        // The base intensity, set before the manager is added; the expected sun values below are
        // multiples of this 2.0.
        sun->SetIntensity(2.0f);
        manager = object->AddComponent<SunlightManager>();
    }

    static Light* PointLight(const char* name, float intensity)
    {
        auto* light = SceneObject::Create(name)->AddComponent<Light>();
        light->SetIntensity(intensity);
        return light;
    }

    Light* sun = nullptr;
    SunlightManager* manager = nullptr;
};

TEST_F(SunlightManagerTest, TheSunCrossesTheSkyByDayAndIsOffAtNight)
{
    struct Case
    {
        int32_t hour;
        Vector3 rays; // where the sunlight shines to
        bool on;
    };
    // From the eastern horizon (shining west, -x) at dawn, straight down at
    // noon, to the western horizon at dusk, when the night begins.
    const Case cases[] = {
        {6, {-1, 0, 0}, true},
        {12, {0, -1, 0}, true},
        {18, {1, 0, 0}, false},
        {0, {0, 1, 0}, false},
        {9, {-0.70710678f, -0.70710678f, 0}, true},
    };
    // The sun turns 90 degrees in six hours. Nine o'clock is halfway from dawn to noon, so the
    // rays point 45 degrees down and west, with -0.7071 on both axes. At 18 the light is already
    // off, though it lies on the horizon just as at 6, when it is on.
    for (const Case& c : cases)
    {
        SetTime(c.hour, 0);
        Frame();
        const Vector3 rays = sun->transform().forward();
        EXPECT_NEAR(rays.x, c.rays.x, 1e-5f) << c.hour;
        EXPECT_NEAR(rays.y, c.rays.y, 1e-5f) << c.hour;
        EXPECT_NEAR(rays.z, c.rays.z, 1e-5f) << c.hour;
        EXPECT_EQ(sun->enabled(), c.on) << c.hour;
    }
}

TEST_F(SunlightManagerTest, DaylightAndTheWeathersFactorScaleEveryManagedLight)
{
    Light* other = PointLight("Other", 3.0f);
    Light* indirect = PointLight("Indirect", 4.0f);
    SceneObject* player = SceneObject::Create("Player");
    player->transform().SetPosition({5, 1, 2});
    // The null entry stands for an unassigned slot, which the manager has to skip.
    manager->OtherLights = {other, nullptr};
    manager->IndirectLight = indirect;
    manager->LocalPlayer = player;
    manager->LightCurve = Curve::Linear(0.0f, 0.8f, 1.0f, 0.8f);
    manager->ScaleFactor = 0.5f;
    manager->ShadowStrength = 0.3f;
    SetTime(12, 0);
    Frame();

    // 0.8 from the curve times 0.5 from the weather. The sun then stands at 0.8, the other light
    // at 1.2 and the indirect light at 1.6.
    EXPECT_FLOAT_EQ(manager->DaylightScale(), 0.4f);
    EXPECT_FLOAT_EQ(sun->intensity(), 0.4f * 2.0f);
    EXPECT_FLOAT_EQ(other->intensity(), 0.4f * 3.0f);
    EXPECT_FLOAT_EQ(indirect->intensity(), 0.4f * 4.0f);
    for (const Light* light : {sun, other, indirect})
        EXPECT_FLOAT_EQ(light->shadowStrength(), 0.3f);
    // The indirect light is moved to the player's position.
    EXPECT_EQ(indirect->transform().position(), Vector3(5, 1, 2));

    // At night every light goes off and keeps its intensity; the daylight
    // scale is the curve's alone.
    SetTime(20, 0);
    Frame();
    for (const Light* light : {sun, other, indirect})
        EXPECT_FALSE(light->enabled());
    EXPECT_FLOAT_EQ(manager->DaylightScale(), 0.8f);
    // This 0.8 is the noon value, 0.4 x 2.0, left as it was; it is not the daylight scale, which
    // happens to be the same number.
    EXPECT_FLOAT_EQ(sun->intensity(), 0.8f);

    // The next morning they come back from their saved bases.
    manager->ScaleFactor = 1.0f;
    SetTime(7, 0);
    Frame();
    for (const Light* light : {sun, other, indirect})
        EXPECT_TRUE(light->enabled());
    // Scaled from the base of 2.0 this is 1.6. Scaled from the 0.8 left over from the night it
    // would be 0.64, and the light would grow dimmer day by day.
    EXPECT_FLOAT_EQ(sun->intensity(), 0.8f * 2.0f);
    EXPECT_FLOAT_EQ(other->intensity(), 0.8f * 3.0f);
}

TEST_F(SunlightManagerTest, WithoutExteriorShadowsTheSunCastsNone)
{
    // The fixture gave the sun soft shadows, so None can come only from the setting.
    Settings().SetExteriorLightShadows(false);
    Frame();
    EXPECT_EQ(sun->shadows(), LightShadows::None);
}

} // namespace
} // namespace km
