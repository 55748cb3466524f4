#include "GameSceneFixture.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "world/environment/weather/PlayerWeather.h"
#include "world/environment/weather/Precipitation.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// The game's start at Harrowgate on the demo data, as `make play` starts it.
class DemoStartWiringTest : public fixtures::GameSceneFixture
{
};

TEST_F(DemoStartWiringTest, RainAndSnowFallAsCappedSoftDotsAndTheTownFindsEveryBuilding)
{
    ASSERT_FALSE(DemoFolder().empty()) << "the demo tool failed";
    ASSERT_TRUE(StartGame(30));

    // The player's weather switches them on and off: found through it.
    ASSERT_NE(GameManager::Instance()->PlayerGPS(), nullptr);
    const auto* weather = GameManager::Instance()->PlayerGPS()->GetComponent<PlayerWeather>();
    ASSERT_NE(weather, nullptr);
    const struct
    {
        const char* name;
        SceneObject* object;
        float maxScreenSize;
    } systems[] = {{"RainParticles", weather->RainParticles.Get(), Precipitation::RainMaxScreenSize},
                   {"SnowParticles", weather->SnowParticles.Get(), Precipitation::SnowMaxScreenSize}};
    for (const auto& system : systems)
    {
        SCOPED_TRACE(system.name);
        SceneObject* object = system.object;
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->name(), system.name);
        const auto* particles = object->GetComponent<ParticleSystem>();
        ASSERT_NE(particles, nullptr);
        ASSERT_NE(particles->texture(), nullptr) << "drawn as plain squares";
        EXPECT_FLOAT_EQ(particles->maxScreenSize(), system.maxScreenSize);
    }

    // Harrowgate's building list holds every named building of its blocks.
    EXPECT_TRUE(log.Contains("Player entered Harrowgate"));
    EXPECT_FALSE(log.Contains("End of city building list"));
    EXPECT_FALSE(log.Contains("has no size"));
}

} // namespace
} // namespace km
