/*
 * Checks how WeatherManager passes one weather on to the sky, the fog, the sunlight, the ambient
 * sounds and the player's weather. The fixture wires a manager to real components, and the tests
 * reach it by direct calls, by game events or by a request flag that is taken up on a frame. A
 * weather table with certain outcomes makes the rolls predictable. SetWeather and the events show
 * their effect on flags and fog at once, while sunlight, sounds and particles are read after a
 * frame.
 */
#include "CertainWeatherTable.h"
#include "EnvironmentFixture.h"

#include "engine/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/WindZone.h"
#include "fixtures/LogCapture.h"
#include "world/environment/SunlightManager.h"
#include "world/environment/ambient/AmbientEffectsPlayer.h"
#include "world/environment/sky/KorvanmereSky.h"
#include "world/environment/weather/PlayerWeather.h"
#include "world/environment/weather/WeatherManager.h"
#include "world/environment/weather/WeatherTable.h"

#include <fmt/format.h>

#include <cmath>
#include <vector>

namespace km {
namespace {

using Seasons = KorvanmereDateTime::Seasons;
using Presets = AmbientEffectsPlayer::AmbientSoundPresets;

class WeatherManagerTest : public fixtures::EnvironmentFixture
{
protected:
    WeatherManagerTest()
    {
        // Registered before the manager exists, so the table is in place for whatever first reads
        // it. The rolls in the tests below rely on its fixed results.
        Resources::RegisterText(WeatherTable::WeatherTableFile, fixtures::CertainWeatherTable());
        tracker = MakePlayer(231);
        SceneObject& player = tracker->sceneObject();
        playerWeather = player.AddComponent<PlayerWeather>();
        rain = SceneObject::Create("RainParticles", &player.transform());
        snow = SceneObject::Create("SnowParticles", &player.transform());
        playerWeather->RainParticles = rain;
        playerWeather->SnowParticles = snow;

        SceneObject* sunObject = SceneObject::Create("SunLight");
        sunObject->AddComponent<Light>()->SetType(LightType::Directional);
        sun = sunObject->AddComponent<SunlightManager>();
        // Without a data folder the sky stays idle; only its style is read here.
        Tagged("MainCamera", "MainCamera")->AddComponent<Camera>();
        SceneObject* rig = SceneObject::Create("SkyRig");
        rig->AddComponent<Camera>();
        sky = rig->AddComponent<KorvanmereSky>();
        effects = SceneObject::Create("AmbientEffects")->AddComponent<AmbientEffectsPlayer>();

        manager = SceneObject::Create("GameManager")->AddComponent<WeatherManager>();
        // The manager's partners are assigned by hand before the first frame runs.
        manager->PlayerWeather = playerWeather;
        manager->KorvanmereSky = sky;
        manager->SunlightManager = sun;
        manager->WeatherEffects = effects;
        // Records each weather the event raises, in order and with repeats, so tests can check how
        // often it fired as well as what it carried.
        changes = WeatherManager::OnWeatherChange().Add([this](WeatherType w) { raised.push_back(w); });
        SetSeason(Seasons::Spring);
        SetTime(12, 0);
        Frame();
    }

    fixtures::FakeTracker* tracker = nullptr;
    PlayerWeather* playerWeather = nullptr;
    SceneObject* rain = nullptr;
    SceneObject* snow = nullptr;
    SunlightManager* sun = nullptr;
    KorvanmereSky* sky = nullptr;
    AmbientEffectsPlayer* effects = nullptr;
    WeatherManager* manager = nullptr;
    std::vector<WeatherType> raised;
    // Declared after the list its handler writes to. Members are destroyed in reverse order, so
    // the connection goes first and the list outlives it.
    Connection changes;
};

TEST_F(WeatherManagerTest, EachWeatherSetsItsFlagsSkyAndFog)
{
    // The kind of sky expected and not the exact style: rainy and snowy skies come in two styles
    // each, and either is accepted.
    enum class Sky
    {
        Normal,
        Rainy,
        Snowy,
    };
    struct Case
    {
        WeatherType weather;
        bool raining, storming, snowing, overcast;
        Sky sky;
        FogMode fogMode;
        float density;
    };
    const Case cases[] = {
        {WeatherType::Sunny, false, false, false, false, Sky::Normal, FogMode::Linear, 0.0f},
        {WeatherType::Cloudy, false, false, false, false, Sky::Normal, FogMode::Linear, 0.0f},
        {WeatherType::Overcast, false, false, false, true, Sky::Normal, FogMode::Linear, 0.0f},
        // Fog keeps the rainy sky and the overcast, without rain, in the heavy fog.
        {WeatherType::Fog, false, false, false, true, Sky::Rainy, FogMode::Exponential, 0.05f},
        {WeatherType::Rain, true, false, false, true, Sky::Rainy, FogMode::Exponential, 0.003f},
        {WeatherType::Thunder, true, true, false, true, Sky::Rainy, FogMode::Exponential, 0.003f},
        {WeatherType::Snow, false, false, true, true, Sky::Snowy, FogMode::Exponential, 0.005f},
    };
    for (const Case& c : cases)
    {
        fixtures::LogCapture log;
        // Cleared before the two Start calls, so the comparison with a single entry further down
        // also shows that these calls raise no event of their own.
        raised.clear();
        // From a storm, so that every flag the weather does not set is cleared.
        manager->StartStorming();
        manager->StartSnowing();
        manager->SetWeather(c.weather);
        const std::string name = WeatherTypeName(c.weather);
        EXPECT_TRUE(log.Contains("Next weather change: " + name)) << name;
        EXPECT_EQ(manager->IsRaining(), c.raining) << name;
        EXPECT_EQ(manager->IsStorming(), c.storming) << name;
        EXPECT_EQ(manager->IsSnowing(), c.snowing) << name;
        EXPECT_EQ(manager->IsOvercast(), c.overcast) << name;
        const WeatherStyle style = sky->WeatherStyle;
        switch (c.sky)
        {
        case Sky::Normal:
            EXPECT_EQ(style, WeatherStyle::Normal) << name;
            break;
        case Sky::Rainy:
            EXPECT_TRUE(style == WeatherStyle::Rain1 || style == WeatherStyle::Rain2) << name;
            break;
        case Sky::Snowy:
            EXPECT_TRUE(style == WeatherStyle::Snow1 || style == WeatherStyle::Snow2) << name;
            break;
        }
        EXPECT_EQ(SceneLighting::fogMode(), c.fogMode) << name;
        EXPECT_FLOAT_EQ(SceneLighting::fogDensity(), c.density) << name;
        // The player is outdoors, so the stored outdoor fog and the fog in the scene must agree.
        EXPECT_FLOAT_EQ(manager->CurrentOutdoorFogSettings().density, c.density) << name;
        EXPECT_EQ(raised, std::vector<WeatherType>{c.weather}) << name;
        EXPECT_EQ(playerWeather->WeatherType, c.weather) << name;
    }

    // Both rainy and both snowy skies come up.
    std::set<WeatherStyle> styles;
    // One call yields one of two styles by chance. With an even draw, the odds that 64 rounds miss
    // one of a pair are 1 in 2^63, so the check does not fail by bad luck.
    for (int i = 0; i < 64; ++i)
    {
        manager->SetRainOvercast();
        styles.insert(sky->WeatherStyle);
        manager->SetSnowOvercast();
        styles.insert(sky->WeatherStyle);
    }
    EXPECT_EQ(styles, (std::set<WeatherStyle>{WeatherStyle::Rain1, WeatherStyle::Rain2, WeatherStyle::Snow1,
                                               WeatherStyle::Snow2}));
}

// Setting a weather is not filtered for change: the second Rain is logged and raised like the
// first. The request from the climate array, tested further down, does skip a weather that is
// already set.
TEST_F(WeatherManagerTest, SettingTheSameWeatherAgainStillSaysAndRaisesIt)
{
    fixtures::LogCapture log;
    manager->SetWeather(WeatherType::Rain);
    manager->SetWeather(WeatherType::Rain);
    EXPECT_EQ(raised, (std::vector<WeatherType>{WeatherType::Rain, WeatherType::Rain}));
    size_t said = 0;
    for (const auto& entry : log.Entries())
        said += entry.message == "Next weather change: Rain";
    EXPECT_EQ(said, 2u);
    EXPECT_TRUE(manager->IsRaining());
}

TEST_F(WeatherManagerTest, SunlightAndShadowsFollowTheWeatherTheWinterAndTheFog)
{
    struct Case
    {
        Seasons season;
        WeatherType weather;
        float scale, strength;
    };
    const Case cases[] = {
        {Seasons::Spring, WeatherType::Sunny, 1.0f, 1.0f},
        {Seasons::Winter, WeatherType::Sunny, 0.65f, 0.8f},
        {Seasons::Winter, WeatherType::Overcast, 0.65f, 0.6f},
        {Seasons::Spring, WeatherType::Rain, 0.45f, 0.4f * std::exp(-50.0f * 0.003f)},
        {Seasons::Winter, WeatherType::Thunder, 0.25f, 0.4f * std::exp(-50.0f * 0.003f)},
        {Seasons::Winter, WeatherType::Snow, 0.45f, 0.25f * std::exp(-50.0f * 0.005f)},
        // The heavy fog takes e^(-2.5) off the shadows.
        {Seasons::Summer, WeatherType::Fog, 0.65f, 0.6f * std::exp(-2.5f)},
    };
    // The fog takes e^(-50 x density) off the shadow strength. Rain gives 0.4 x e^(-0.15), about
    // 0.344; snow gives 0.25 x e^(-0.25), about 0.195; heavy fog at 0.05 leaves about 0.049.
    // Linear fog takes nothing off. Winter alone lowers a sunny day to 0.65 and 0.8, and an
    // overcast winter day keeps the same 0.65.
    for (const Case& c : cases)
    {
        SetSeason(c.season);
        manager->SetWeather(c.weather);
        Frame();
        const std::string name = WeatherTypeName(c.weather);
        EXPECT_FLOAT_EQ(sun->ScaleFactor, c.scale) << name;
        EXPECT_FLOAT_EQ(sun->ShadowStrength, c.strength) << name;
    }

    // Indoors the sun is left as it was.
    game.place = Building();
    SetSeason(Seasons::Spring);
    manager->SetWeather(WeatherType::Sunny);
    Frame();
    // The 0.65 is left from the last case, the foggy summer day. Outdoors, a sunny spring day
    // would have set it to 1.0.
    EXPECT_FLOAT_EQ(sun->ScaleFactor, 0.65f);
}

TEST_F(WeatherManagerTest, TheAmbientPresetFollowsRainStormAndTheHour)
{
    struct Case
    {
        WeatherType weather;
        int32_t hour;
        Presets preset;
    };
    const Case cases[] = {
        {WeatherType::Thunder, 12, Presets::Storm},    {WeatherType::Thunder, 23, Presets::Storm},
        {WeatherType::Rain, 12, Presets::Rain},        {WeatherType::Sunny, 12, Presets::SunnyDay},
        {WeatherType::Sunny, 18, Presets::ClearNight}, {WeatherType::Snow, 9, Presets::SunnyDay},
        {WeatherType::Snow, 3, Presets::ClearNight},
    };
    // Storm wins at noon and at night alike, and rain has its own preset. Snow has none and
    // follows the hour, like clear weather. Eighteen o'clock already counts as night.
    for (const Case& c : cases)
    {
        manager->SetWeather(c.weather);
        SetTime(c.hour, 0);
        Frame();
        EXPECT_EQ(effects->Presets, c.preset) << WeatherTypeName(c.weather) << " at " << c.hour;
    }
    game.place = Dungeon();
    // Set by hand to stand for what a dungeon has chosen. The rain that follows would replace it
    // with the Rain preset if the manager still acted indoors.
    effects->Presets = Presets::Dungeon;
    manager->SetWeather(WeatherType::Rain);
    Frame();
    EXPECT_EQ(effects->Presets, Presets::Dungeon);
}

TEST_F(WeatherManagerTest, TheDaysWeatherIsRolledPerClimateGroupAndReadBySlot)
{
    // Winter: Desert Cloudy, Mountains Overcast, Jungle Fog, Swamp Rain,
    // Subtropical Thunder, Woodlands Snow.
    SetSeason(Seasons::Winter);
    // Rolls one weather for each of the six climate groups and stores them as numbers in the order
    // listed above, so slot 0 holds Cloudy as 1 and slot 5 holds Snow as 6.
    manager->SetClimateWeathers();
    const std::vector<uint8_t> expected{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(playerWeather->ClimateWeathers, expected);

    struct Case
    {
        int32_t climate;
        WeatherType weather;
    };
    // 230 rolls from Mountains but reads the slot rolled for Woodlands;
    // 223 and 225 read the Desert slot.
    const Case cases[] = {
        {230, WeatherType::Snow}, {225, WeatherType::Cloudy}, {223, WeatherType::Cloudy},
        {228, WeatherType::Rain}, {227, WeatherType::Fog},    {229, WeatherType::Thunder},
    };
    for (const Case& c : cases)
    {
        tracker->SetWorldClimate(c.climate);
        // A request and not a call: the next outdoor frame reads the slot for the current climate,
        // sets that weather and clears the flag.
        manager->SetUpdateWeatherFromClimateArray(true);
        Frame();
        EXPECT_EQ(playerWeather->WeatherType, c.weather) << c.climate;
        EXPECT_FALSE(manager->UpdateWeatherFromClimateArray()) << c.climate;
    }

    // The same weather again is not set again.
    raised.clear();
    manager->SetUpdateWeatherFromClimateArray(true);
    Frame();
    EXPECT_TRUE(raised.empty());

    // Indoors the request waits for the exterior.
    game.place = Building();
    // The slot for 230 holds Snow, which differs from the Thunder in force, so a request acted on
    // too early would show.
    tracker->SetWorldClimate(230);
    manager->SetUpdateWeatherFromClimateArray(true);
    Frame();
    EXPECT_TRUE(manager->UpdateWeatherFromClimateArray());
    EXPECT_EQ(playerWeather->WeatherType, WeatherType::Thunder);
    game.place = {};
    Frame();
    EXPECT_EQ(playerWeather->WeatherType, WeatherType::Snow);

    // The table roll: 223 and 228 from Swamp, 230 from Mountains.
    for (const Case& c : {Case{223, WeatherType::Rain}, Case{228, WeatherType::Rain}, Case{230, WeatherType::Overcast}})
    {
        // Reset to Sunny, which none of the three climates rolls, so the result must come from
        // this poll. For 223 and 230 the roll differs from the slot read above: 223 rolls Rain
        // where its slot gave Cloudy, and 230 rolls Overcast where its slot gave Snow.
        manager->SetWeather(WeatherType::Sunny);
        tracker->SetWorldClimate(c.climate);
        manager->PollWeatherChanges(true);
        EXPECT_EQ(playerWeather->WeatherType, c.weather) << c.climate;
    }
    // Unforced, a poll rolls once 30 seconds of frames have gone by.
    manager->SetWeather(WeatherType::Sunny);
    // The two polls come at 10 and 20 seconds, both short of 30, and must not start the count
    // again. The third frame reaches 30, and the climate is still 230, hence Overcast.
    for (int i = 0; i < 2; ++i)
    {
        Frame(10.0f);
        manager->PollWeatherChanges(false);
        EXPECT_EQ(playerWeather->WeatherType, WeatherType::Sunny) << i;
    }
    Frame(10.0f);
    manager->PollWeatherChanges(false);
    EXPECT_EQ(playerWeather->WeatherType, WeatherType::Overcast);
}

TEST_F(WeatherManagerTest, OnlyTheFirstWorldInitialisationAfterALoadKeepsTheLoadedWeather)
{
    // The load event carries the saved weather, which the manager applies at once and marks as
    // coming from a save.
    EnvironmentServices::OnLoad().Raise(WeatherType::Rain);
    EXPECT_TRUE(manager->IsRaining());
    EXPECT_TRUE(manager->StartedFromLoadedSaveGame());
    EXPECT_EQ(playerWeather->WeatherType, WeatherType::Rain);

    // Set so that the first initialisation has something to clear. If the request survived, the
    // next outdoor frame would replace the loaded rain with the day's weather.
    manager->SetUpdateWeatherFromClimateArray(true);
    StreamingWorldServices::OnInitWorld().Raise();
    EXPECT_TRUE(manager->IsRaining());
    EXPECT_FALSE(manager->UpdateWeatherFromClimateArray());
    EXPECT_FALSE(manager->StartedFromLoadedSaveGame());

    // A later initialisation (a teleport, say) clears the weather and asks
    // for the day's weather again.
    StreamingWorldServices::OnInitWorld().Raise();
    EXPECT_FALSE(manager->IsRaining());
    EXPECT_FALSE(manager->IsOvercast());
    EXPECT_EQ(sky->WeatherStyle, WeatherStyle::Normal);
    EXPECT_TRUE(manager->UpdateWeatherFromClimateArray());
}

TEST_F(WeatherManagerTest, DoorsAndLoadsInsideKeepTheOutdoorFogColour)
{
    const Color skyColour(0.3f, 0.45f, 0.7f, 1.0f);
    manager->SetWeather(WeatherType::Rain);
    // Set after the weather and before the first door, since this is the colour the manager has to
    // find in the scene and remember.
    SceneLighting::SetFogColor(skyColour);

    struct Case
    {
        // References, because raising a copy of an event would not be the same as raising the one
        // the manager listens to.
        Event<>& enter;
        Event<>& exit;
        float density;
    };
    const Case cases[] = {
        {EnvironmentServices::OnTransitionInterior(), EnvironmentServices::OnTransitionExterior(), 0.001f},
        {EnvironmentServices::OnTransitionDungeonInterior(), EnvironmentServices::OnTransitionDungeonExterior(),
         0.005f},
    };
    for (const Case& c : cases)
    {
        c.enter.Raise();
        EXPECT_EQ(SceneLighting::fogColor(), Color::black());
        EXPECT_FLOAT_EQ(SceneLighting::fogDensity(), c.density);
        // While the scene shows the indoor density, the stored outdoor fog must stay that of the
        // rain, ready for the exit.
        EXPECT_FLOAT_EQ(manager->CurrentOutdoorFogSettings().density, 0.003f);
        c.exit.Raise();
        EXPECT_EQ(SceneLighting::fogColor(), skyColour);
        EXPECT_FLOAT_EQ(SceneLighting::fogDensity(), 0.003f);
    }

    // A load that lands in a building, then one more while still inside:
    // the next exit gives back the colour from before, not the black.
    game.place = Building();
    // The loaded snow replaces the stored rain fog although the scene shows the building's 0.001.
    // That is why the exit further down gives 0.005, the density of snow, and not 0.003.
    EnvironmentServices::OnLoad().Raise(WeatherType::Snow);
    EXPECT_EQ(SceneLighting::fogColor(), Color::black());
    EXPECT_FLOAT_EQ(SceneLighting::fogDensity(), 0.001f);
    EnvironmentServices::OnLoad().Raise(WeatherType::Snow);
    game.place = {};
    EnvironmentServices::OnTransitionExterior().Raise();
    EXPECT_EQ(SceneLighting::fogColor(), skyColour);
    EXPECT_FLOAT_EQ(SceneLighting::fogDensity(), 0.005f);

    // In a castle the dungeon's fog.
    game.place = {.inside = true, .insideDungeon = true, .insideCastle = true};
    EnvironmentServices::OnLoad().Raise(WeatherType::Sunny);
    // The outdoor fog of a sunny day has density 0, so the loaded weather must not reach the scene
    // here.
    EXPECT_FLOAT_EQ(SceneLighting::fogDensity(), 0.005f);

    // Gone, the manager hears nothing more.
    SceneObject::Destroy(&manager->sceneObject());
    Frame();
    game.place = {};
    EnvironmentServices::OnTransitionExterior().Raise();
    // Black is left from the load in the castle. Had the manager still been listening, the exit
    // would have put the sky colour back.
    EXPECT_EQ(SceneLighting::fogColor(), Color::black());
}

TEST_F(WeatherManagerTest, ARespawnRollsAtOnceOnlyIntoAnotherClimate)
{
    // Swamp rolls rain; a second respawn in the same kind of climate rolls nothing.
    tracker->SetWorldClimate(228);
    EnvironmentServices::OnRespawnerComplete().Raise();
    EXPECT_EQ(playerWeather->WeatherType, WeatherType::Rain);
    // Sunny is put in by hand so that a second roll would show, since a swamp base would roll Rain
    // again.
    manager->SetWeather(WeatherType::Sunny);
    // Climates count as the same here by the group they roll from and not by their number. 227 has
    // its own Jungle slot in the day's weather, yet it rolls from Swamp as 228 does.
    tracker->SetWorldClimate(227); // also a swamp base
    EnvironmentServices::OnRespawnerComplete().Raise();
    EXPECT_EQ(playerWeather->WeatherType, WeatherType::Sunny);
    tracker->SetWorldClimate(224); // desert
    EnvironmentServices::OnRespawnerComplete().Raise();
    EXPECT_EQ(playerWeather->WeatherType, WeatherType::Cloudy);
}

TEST_F(WeatherManagerTest, RainAndSnowFallAroundThePlayerOnlyOutdoors)
{
    struct Case
    {
        WeatherType weather;
        PlayerPlace place;
        bool rain, snow;
    };
    const Case cases[] = {
        {WeatherType::Rain, {}, true, false},    {WeatherType::Thunder, {}, true, false},
        {WeatherType::Snow, {}, false, true},    {WeatherType::Fog, {}, false, false},
        {WeatherType::Snow, Building(), false, false}, {WeatherType::Rain, {}, true, false},
        {WeatherType::Rain, Dungeon(), false, false},
    };
    for (const Case& c : cases)
    {
        game.place = c.place;
        // Written straight to the player's weather without going through the manager, so the
        // particles have to follow this field and the place on the next frame. The cases also go
        // indoors and out again: snow stops inside a building, and rain starts once the player is
        // back outside.
        playerWeather->WeatherType = c.weather;
        Frame();
        const std::string name = WeatherTypeName(c.weather) + (c.place.inside ? " inside" : "");
        // Checked as a pair, so that starting one kind of particles also has to switch the other
        // off.
        EXPECT_EQ(rain->activeSelf(), c.rain) << name;
        EXPECT_EQ(snow->activeSelf(), c.snow) << name;
    }
}

TEST_F(WeatherManagerTest, InjectedAssetsBringALightPulsingBreezeAndNoneOtherwise)
{
    // The fixture's manager started with AssetInjection on (the default).
    const auto* wind = manager->GetComponent<WindZone>();
    ASSERT_NE(wind, nullptr);
    EXPECT_EQ(wind->mode, WindZone::Mode::Directional);
    EXPECT_FLOAT_EQ(wind->windMain, 0.2f);
    EXPECT_FLOAT_EQ(wind->windTurbulence, 0.1f);
    EXPECT_FLOAT_EQ(wind->windPulseMagnitude, 1.0f);
    EXPECT_FLOAT_EQ(wind->windPulseFrequency, 0.25f);
    // Read before the second manager is made, so the wind at this point comes from the first one's
    // zone.
    EXPECT_GT(WindZone::WindAt(Vector3::zero(), 0.0f).magnitude(), 0.0f);

    // Switched off before the second manager is created, since the zone is expected to depend on
    // the setting at its start.
    KorvanmereCore::Settings().SetAssetInjection(false);
    auto* still = SceneObject::Create("StillManager")->AddComponent<WeatherManager>();
    // Gives the new manager a frame to start in; without it, a missing zone would prove nothing.
    Frame();
    EXPECT_EQ(still->GetComponent<WindZone>(), nullptr);
}

TEST_F(WeatherManagerTest, SnowFreeClimatesAreTheWarmOnes)
{
    // Runs past both ends of the climates used in these tests, so numbers outside the list must
    // come out as not snow-free too. 223 shares the Desert slot with 225 but is not among the
    // four.
    for (int32_t climate = 220; climate <= 235; ++climate)
        EXPECT_EQ(WeatherManager::IsSnowFreeClimate(climate),
                  climate == 224 || climate == 225 || climate == 227 || climate == 229)
            << climate;
}

} // namespace
} // namespace km
