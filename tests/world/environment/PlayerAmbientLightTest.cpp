/*
 * Drives a scene with a sun and a player through simulated frames and checks the ambient colour
 * that results. A test sets the place, the clock and the settings, runs frames so that the
 * component can pick a new target, then compares that target or the colour in SceneLighting with
 * the expected one. The two differ while a fade runs, so tests of the end colour run until the
 * fade is over. The scene's colour changes with the frames, so a starting colour has to be read
 * before the place is changed.
 */
#include "EnvironmentFixture.h"

#include "engine/render/Light.h"
#include "world/environment/PlayerAmbientLight.h"
#include "world/environment/SunlightManager.h"

#include <vector>

namespace km {
namespace {

// Compares the four channels, alpha included, within 1e-5, because the expected colours are
// products and blends of floats that need not match to the last bit. The text in what names the
// case or step when a check runs in a loop.
void ExpectColor(const Color& actual, const Color& expected, const std::string& what = {})
{
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

// A sun whose daylight curve stands at 0.8, dimmed to half by the weather,
// and the player's ambient light, at noon outdoors.
class PlayerAmbientLightTest : public fixtures::EnvironmentFixture
{
protected:
    PlayerAmbientLightTest()
    {
        SceneObject* sunObject = SceneObject::Create("SunLight");
        sunObject->AddComponent<Light>()->SetType(LightType::Directional);
        sun = sunObject->AddComponent<SunlightManager>();
        // Both ends of the curve are 0.8, so the time of day does not alter the daylight: with the
        // factor below it is 0.8 x 0.5 = 0.4 at noon.
        sun->LightCurve = Curve::Linear(0.0f, 0.8f, 1.0f, 0.8f);
        sun->ScaleFactor = 0.5f;
        ambient = SceneObject::Create("Player")->AddComponent<PlayerAmbientLight>();
        SetTime(12, 0);
        Frame();
    }

    // Runs frames of `seconds` until the target differs from `from`.
    void UntilTargetChanges(const Color& from, float seconds = 0.05f)
    {
        // Stops after 20 frames, one second at the default step, so a target that never moves ends
        // in the failed assertion below instead of an endless loop.
        for (int i = 0; i < 20 && ambient->TargetAmbientLight() == from; ++i)
            Frame(seconds);
        ASSERT_NE(ambient->TargetAmbientLight(), from);
    }

    SunlightManager* sun = nullptr;
    PlayerAmbientLight* ambient = nullptr;
};

TEST_F(PlayerAmbientLightTest, OutdoorsTheAmbientFollowsTheSunsDaylightTimesTheWeather)
{
    Settings().SetNightAmbientLightScale(0.8f);
    Frame(0.4f);
    Frame();
    // s = clamp(0.4 x 0.5) = 0.2 between the scaled night colour and noon.
    const Color night = Color(0.25f, 0.25f, 0.25f, 1.0f) * 0.8f;
    // Worked through for a colour channel: night is 0.25 x 0.8 = 0.2, and 0.2 + (0.9 - 0.2) x 0.2
    // = 0.34.
    const Color expected = night + (Color(0.9f, 0.9f, 0.9f, 1.0f) - night) * 0.2f;
    ExpectColor(ambient->CalcDaytimeAmbientLight(), expected);
    ExpectColor(SceneLighting::ambientLight(), expected);
}

TEST_F(PlayerAmbientLightTest, ABuildingSwitchesTheAmbientInOneFrameByTimeAndSetting)
{
    struct Case
    {
        int32_t hour;
        bool ambientLit;
        Color expected;
    };
    const Case cases[] = {
        {12, false, {0.18f, 0.18f, 0.18f, 1.0f}},
        {23, false, {0.2f, 0.18f, 0.2f, 1.0f}},
        {12, true, {0.8f, 0.8f, 0.8f, 1.0f}},
        {23, true, {0.5f, 0.5f, 0.5f, 1.0f}},
    };
    for (const Case& c : cases)
    {
        // Back to noon outdoors for each case, so that the switch starts from the outdoor colour
        // and not from the building of the case before.
        game.place = {};
        SetTime(12, 0);
        Frame(0.4f);
        Frame();
        const Color outdoors = SceneLighting::ambientLight();

        Settings().SetAmbientLitInteriors(c.ambientLit);
        SetTime(c.hour, 0);
        game.place = Building();
        // Returns on the first frame whose target is no longer the outdoor colour. One more frame
        // must then show the building's colour in full; with a fade like the dungeon's it would
        // still be on its way.
        UntilTargetChanges(outdoors);
        Frame();
        ExpectColor(SceneLighting::ambientLight(), c.expected, std::to_string(c.hour));
        EXPECT_FALSE(ambient->FadeRunning());
    }
}

TEST_F(PlayerAmbientLightTest, ADungeonFadesOverThreeSecondsInThirtySteps)
{
    Settings().SetDungeonAmbientLightScale(0.5f);
    Frame(0.4f);
    Frame();
    const Color start = SceneLighting::ambientLight();
    // 0.12 x 0.5 gives 0.06 for red, green and blue.
    const Color target = Color(0.12f, 0.12f, 0.12f, 1.0f) * 0.5f;

    game.place = Dungeon();
    UntilTargetChanges(start, 0.1f);
    ExpectColor(ambient->TargetAmbientLight(), target);

    // Each tenth of a second moves the colour one thirtieth of the way.
    std::vector<Color> steps;
    // An empty list keeps the loop going until the colour first moves, and after that the running
    // fade does. The limit of 60 frames is six seconds, twice the length of the fade. Frames that
    // leave the colour as it was are not recorded.
    for (int frame = 0; frame < 60 && (steps.empty() || ambient->FadeRunning()); ++frame)
    {
        const Color before = SceneLighting::ambientLight();
        Frame(0.1f);
        if (SceneLighting::ambientLight() != before)
            steps.push_back(SceneLighting::ambientLight());
    }
    ASSERT_EQ(steps.size(), 30u);
    // Entry k - 1 holds the colour after k steps, so steps[14] lies 15/30, or half, of the way.
    // The loop ends at 29/30; the thirtieth step is compared with the target itself.
    for (size_t k = 1; k < steps.size(); ++k)
        ExpectColor(steps[k - 1], start + (target - start) * (static_cast<float>(k) / 30.0f), std::to_string(k));
    ExpectColor(steps.back(), target);
    EXPECT_FALSE(ambient->FadeRunning());
}

TEST_F(PlayerAmbientLightTest, ATargetThatChangesDuringAFadeIsReachedByTheSameFade)
{
    ambient->CastleAmbientLight = Color(0.6f, 0.5f, 0.4f, 1.0f);
    Frame(0.4f);
    Frame();
    game.place = Dungeon();
    UntilTargetChanges(SceneLighting::ambientLight(), 0.1f);
    Frame(0.1f);
    ASSERT_TRUE(ambient->FadeRunning());

    // The place stays a dungeon and gains the castle flag, which moves the target to the castle
    // colour while the fade towards the dungeon colour is under way.
    game.place.insideCastle = true;
    float seconds = 0.0f;
    while (ambient->FadeRunning() && seconds < 5.0f)
    {
        Frame(0.1f);
        seconds += 0.1f;
    }
    // Not started again: a second fade would take another three seconds.
    EXPECT_LT(seconds, 3.5f);
    ExpectColor(SceneLighting::ambientLight(), ambient->CastleAmbientLight);
}

TEST_F(PlayerAmbientLightTest, CastlesAndSpecialAreasHaveTheirOwnColours)
{
    ambient->CastleAmbientLight = Color(0.6f, 0.5f, 0.4f, 1.0f);
    ambient->SpecialAreaLight = Color(0.3f, 0.2f, 0.1f, 1.0f);
    struct Case
    {
        bool castle;
        bool special;
        Color expected;
    };
    // With both flags set the castle's colour wins.
    const Case cases[] = {
        {true, false, ambient->CastleAmbientLight},
        {false, true, ambient->SpecialAreaLight},
        {true, true, ambient->CastleAmbientLight},
    };
    for (const Case& c : cases)
    {
        game.place = Dungeon();
        game.place.insideCastle = c.castle;
        game.place.insideSpecialArea = c.special;
        Frame(0.4f);
        // The target is checked and not the scene's colour, so no case has to wait for a fade.
        ExpectColor(ambient->TargetAmbientLight(), c.expected);
    }
}

} // namespace
} // namespace km
