/*
 * Builds the rain and snow emitters from one shared recipe, differing in rate, lifetime, size,
 * stretch, velocity, colour and screen limit. Each call creates a new object.
 */
#include "world/environment/weather/Precipitation.h"

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"

namespace km {

namespace {

SceneObject* Build(SceneObject& player, const char* name, float rate, float lifetime, float size, float heightScale,
                   const Vector3& velocity, const Color& color, float maxScreenSize)
{
    SceneObject* object = SceneObject::Create(name, &player.transform());
    // Height, speed and lifetime belong together: at its start velocity rain falls 25 × 0.6 = 15
    // units and ends 6 below the player's origin, while snow falls 1.5 × 7 = 10.5 and ends 1.5
    // below.
    object->transform().SetLocalPosition(Vector3(0.0f, 9.0f, 0.0f));
    auto* particles = object->AddComponent<ParticleSystem>();
    particles->SetSimulationSpace(ParticleSimulationSpace::World);
    particles->SetShapeSize(Vector3(30.0f, 1.0f, 30.0f));
    particles->SetEmissionRate(rate);
    particles->SetStartLifetime(lifetime);
    particles->SetStartSize(size);
    particles->SetHeightScale(heightScale);
    particles->SetStartVelocity(velocity);
    particles->SetStartColor(color);
    // Steady emission keeps rate × lifetime particles alive, and 100 are spare: 540 + 100 = 640
    // for rain, 2800 + 100 = 2900 for snow.
    particles->SetMaxParticles(static_cast<int32_t>(rate * lifetime) + 100);
    particles->SetTexture(ParticleSystem::SoftRoundTexture());
    particles->SetMaxScreenSize(maxScreenSize);
    return object;
}

} // namespace

SceneObject* Precipitation::BuildRain(SceneObject& player)
{
    return Build(player, "RainParticles", 900.0f, 0.6f, 0.02f, 25.0f, Vector3(0.0f, -25.0f, 0.0f),
                 Color(0.7f, 0.75f, 0.8f, 0.5f), RainMaxScreenSize);
}

SceneObject* Precipitation::BuildSnow(SceneObject& player)
{
    return Build(player, "SnowParticles", 400.0f, 7.0f, 0.08f, 1.0f, Vector3(0.3f, -1.5f, 0.0f),
                 Color(1.0f, 1.0f, 1.0f, 0.9f), SnowMaxScreenSize);
}

} // namespace km
