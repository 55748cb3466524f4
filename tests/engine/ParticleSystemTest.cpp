/*
 * Checks how a particle system bears, ages, pushes and draws its particles. The tests start from
 * MakeRain, override the settings they care about, and move time on with Simulate or, where
 * drawing matters, with whole engine frames. The simulation space runs through them all: it
 * decides whether positions and velocities belong to the world or to the system's object, and the
 * expected values follow from that.
 */
#include "SceneRenderTestBase.h"

#include "engine/render/Mesh.h"
#include "engine/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WindZone.h"

namespace km {
namespace {

using ParticleSystemTest = SceneRenderTest;

// Ten births a second with a lifetime of one second settle at about ten living particles. The
// shape is centred on the object, so its width of 4 puts births within 2 to each side.
ParticleSystem* MakeRain(ParticleSimulationSpace space)
{
    SceneObject* object = SceneObject::Create("Rain");
    ParticleSystem* rain = object->AddComponent<ParticleSystem>();
    rain->SetEmissionRate(10.0f);
    rain->SetStartLifetime(1.0f);
    rain->SetStartVelocity({0.0f, -5.0f, 0.0f});
    rain->SetShapeSize({4.0f, 0.0f, 4.0f});
    rain->SetSimulationSpace(space);
    return rain;
}

TEST_F(ParticleSystemTest, ParticlesAreBornAtTheRateAndDieAtTheirLifetime)
{
    ParticleSystem* rain = MakeRain(ParticleSimulationSpace::Local);
    rain->Simulate(0.5f);
    EXPECT_EQ(rain->particleCount(), 5);
    for (const Particle& p : rain->particles())
    {
        EXPECT_LE(std::abs(p.position.x), 2.0f);
        EXPECT_LE(std::abs(p.position.z), 2.0f);
    }
    // Three seconds are three lifetimes, enough to reach the steady count. The tolerance of 1
    // covers a birth and a death falling on the same step.
    for (int32_t i = 0; i < 30; ++i)
        rain->Simulate(0.1f);
    EXPECT_NEAR(rain->particleCount(), 10, 1) << "as many die as are born";
    // Stopping ends the births but not the living particles. After 0.5 s about half are left;
    // after 1.1 s the youngest has outlived its second, and the system no longer counts as
    // playing.
    rain->Stop();
    rain->Simulate(0.5f);
    EXPECT_LE(rain->particleCount(), 6);
    rain->Simulate(0.6f);
    EXPECT_EQ(rain->particleCount(), 0);
    EXPECT_FALSE(rain->isPlaying());
}

TEST_F(ParticleSystemTest, WorldParticlesStayWhereTheyWereBornAndLocalOnesFollow)
{
    ParticleSystem* world = MakeRain(ParticleSimulationSpace::World);
    ParticleSystem* local = MakeRain(ParticleSimulationSpace::Local);
    // Without a velocity of their own, any shift seen later can only come from moving the object.
    local->SetStartVelocity(Vector3::zero());
    world->SetStartVelocity(Vector3::zero());
    // 0.1 s at ten a second bears exactly one particle.
    world->Simulate(0.1f);
    local->Simulate(0.1f);
    ASSERT_EQ(world->particleCount(), 1);
    const Vector3 born = world->particles()[0].position;
    // The objects move after the birth and without another Simulate, so the collected items alone
    // show which particles follow.
    world->transform().SetPosition({100, 0, 0});
    local->transform().SetPosition({100, 0, 0});
    std::vector<RenderItem> items;
    world->CollectItems(items);
    local->CollectItems(items);
    ASSERT_EQ(items.size(), 2u);
    // World particles already have world positions, so their item needs no transform.
    EXPECT_EQ(items[0].matrix, Matrix4x4::identity());
    EXPECT_LT(items[0].bounds.center.x, 10.0f) << "left behind at " << born.x;
    EXPECT_GT(items[1].bounds.center.x, 90.0f);
    // Four vertices a particle, each at its centre with its size and corner.
    EXPECT_EQ(items[0].mesh->vertexCount(), 4);
    EXPECT_EQ(items[0].mesh->tangents()[3], Vector4(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(items[0].castShadows, ShadowCastingMode::Off);
}

TEST_F(ParticleSystemTest, ASystemDrawsOnceInTheFrameLoopAndKeepsTheGameRandomSequence)
{
    MakeCamera("Camera", {0, 0, -10});
    ParticleSystem* rain = MakeRain(ParticleSimulationSpace::World);
    rain->SetEmissionRate(50.0f);
    Random::InitState(7);
    // Takes the first value after the seed as the reference. The seed is then set again, so any
    // draw on this sequence during the frames would change the value read after them.
    const float expected = [] {
        Random::InitState(7);
        return Random::value();
    }();
    Random::InitState(7);
    // Five frames of 0.02 s make 0.1 s, which at 50 a second bears five particles.
    Engine::RunFrames(5, 0.02f);
    EXPECT_EQ(Random::value(), expected);
    const auto draws = Graphics::recorder().CommandsOf<DrawCommand>();
    // Five frames and five particles still leave one draw: the recorder holds the last frame only,
    // and the particles share one mesh.
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].shader, "Korvanmere/Particle");
    EXPECT_EQ(rain->particleCount(), 5);
}

TEST_F(ParticleSystemTest, ExternalForcesLetTheWindPushParticlesInTheirOwnSpace)
{
    MakeSteadyWindTowardsX();
    struct Case
    {
        const char* what;
        ParticleSimulationSpace space;
        float yaw;
        float multiplier;
        Vector3 velocity; // after half a second, in the particles' space
    };
    // The gain is wind times multiplier times time: a wind of 1 with multiplier 2 gives 1 after
    // half a second. In the second case the yaw of 90 turns the system's forward to world +x, so
    // the same push reads as +z in its own space.
    const std::vector<Case> cases = {
        {"world particles gain the wind times 2 each second", ParticleSimulationSpace::World, 0.0f, 2.0f, {1, 0, 0}},
        {"local particles of a system turned towards +x gain it forward", ParticleSimulationSpace::Local, 90.0f,
         2.0f, {0, 0, 1}},
        {"without external forces the wind is not felt", ParticleSimulationSpace::World, 0.0f, 0.0f, {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ParticleSystem* smoke = MakeRain(c.space);
        smoke->SetStartVelocity(Vector3::zero());
        // Long enough for the one particle to outlive both steps.
        smoke->SetStartLifetime(10.0f);
        smoke->transform().SetRotation(Quaternion::Euler(0.0f, c.yaw, 0.0f));
        smoke->SetExternalForcesMultiplier(c.multiplier);
        smoke->Simulate(0.1f); // one born, still
        // Stops the births, so the next step pushes the first particle and adds no others.
        smoke->Stop();
        smoke->Simulate(0.5f);
        ASSERT_EQ(smoke->particleCount(), 1);
        EXPECT_LT(Vector3::Distance(smoke->particles()[0].velocity, c.velocity), 1e-4f);
    }
}

} // namespace
} // namespace km
