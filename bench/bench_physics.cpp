// The collision world at town scale: ray casts against 10,000 boxes and 100
// meshes of 5,000 triangles, character controller moves among them, and
// building one 129 x 129 terrain collider.
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/colliders/CollisionMesh.h"
#include "engine/physics/colliders/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/TerrainCollider.h"
#include "engine/scene/SceneObject.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

using namespace km;

// Each benchmark silences the log, resets the engine, builds its world untimed, runs the measured
// loop, then resets the engine and the log handler so nothing carries over to the next one. The
// ray and controller runs share the town from BuildTown, while the terrain run makes a single
// object of its own. Random engines have fixed seeds, so repeated runs of a build measure the same
// scene.
constexpr float TownSize = 1000.0f;

// A 50 x 50 quad hill: 5,000 triangles, 40 units across.
std::shared_ptr<const CollisionMesh> HillMesh()
{
    constexpr int32_t quads = 50;
    std::vector<Vector3> vertices;
    for (int32_t z = 0; z <= quads; ++z)
        for (int32_t x = 0; x <= quads; ++x)
        {
            // The cast comes before the division, since integer division would flatten the grid. u
            // and v run from -0.5 to 0.5, so the height is 8 at the centre and about 0.04 at the
            // corners, which sets the hill almost flush on the ground.
            const float u = static_cast<float>(x) / quads - 0.5f;
            const float v = static_cast<float>(z) / quads - 0.5f;
            vertices.emplace_back(u * 40.0f, 8.0f * std::cos(u * 3.0f) * std::cos(v * 3.0f), v * 40.0f);
        }
    std::vector<int32_t> indices;
    for (int32_t z = 0; z < quads; ++z)
        for (int32_t x = 0; x < quads; ++x)
        {
            // A row holds 51 vertices, one more than its quads. For x = 2, z = 1 the corners are a
            // = 53, b = 54, c = 104, d = 105, giving triangles (53, 104, 54) and (54, 104, 105),
            // both wound the same way.
            const int32_t a = z * (quads + 1) + x;
            const int32_t b = a + 1;
            const int32_t c = a + quads + 1;
            const int32_t d = c + 1;
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    return std::make_shared<const CollisionMesh>(std::move(vertices), std::move(indices));
}

void BuildTown()
{
    std::mt19937 random(17);
    std::uniform_real_distribution<float> place(-TownSize * 0.5f, TownSize * 0.5f);
    std::uniform_real_distribution<float> extent(2.0f, 10.0f);
    SceneObject* floor = SceneObject::Create("floor");
    // Half the box's height of 1 below zero, so the floor's top lies at y = 0, where houses and
    // hills stand.
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({TownSize * 2, 1, TownSize * 2});
    for (int32_t i = 0; i < 10000; ++i)
    {
        SceneObject* house = SceneObject::Create("house");
        // Drawn before the position because both the centre and the size need it: a height of 7
        // puts the centre at 3.5 and the base on the floor.
        const float height = extent(random);
        house->transform().SetPosition({place(random), height * 0.5f, place(random)});
        house->transform().SetRotation(Quaternion::Euler(0, place(random), 0));
        house->AddComponent<BoxCollider>()->SetSize({extent(random), height, extent(random)});
    }
    // Built once and handed to all hundred colliders, so the vertices are generated a single time.
    const auto hill = HillMesh();
    for (int32_t i = 0; i < 100; ++i)
    {
        SceneObject* object = SceneObject::Create("hill");
        object->transform().SetPosition({place(random), 0, place(random)});
        auto* mesh = object->AddComponent<MeshCollider>();
        mesh->SetSharedMesh(hill);
    }
    // Placements are synced here, as part of the untimed setup.
    Physics::SyncTransforms();
}

void Quiet() { Log::SetHandler([](LogType, const std::string&, const std::string&) {}); }

void BM_TownRayCasts(benchmark::State& state)
{
    Quiet();
    Engine::Reset();
    BuildTown();
    std::mt19937 random(5);
    std::uniform_real_distribution<float> place(-TownSize * 0.5f, TownSize * 0.5f);
    std::uniform_real_distribution<float> turn(0.0f, 2.0f * Mathf::PI);
    // Leans downward: from 1.6 up, a ray falling more than 0.016 per unit of its length meets the
    // floor within the 100 unit range.
    std::uniform_real_distribution<float> tilt(-0.3f, 0.1f);
    struct Ray
    {
        Vector3 origin, direction;
    };
    std::vector<Ray> rays;
    for (int32_t i = 0; i < 1000; ++i)
    {
        const float a = turn(random);
        rays.push_back({{place(random), 1.6f, place(random)}, Vector3(std::sin(a), tilt(random), std::cos(a)).normalized()});
    }
    // Summed over all iterations, hence the division by 1000 rays times the iterations below.
    int64_t hits = 0;
    for (auto _ : state)
        for (const Ray& ray : rays)
            hits += Physics::RayHit(ray.origin, ray.direction, 100.0f) ? 1 : 0;
    state.counters["rays/s"] = benchmark::Counter(1000.0 * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
    state.counters["hit %"] = 100.0 * static_cast<double>(hits) / (1000.0 * static_cast<double>(state.iterations()));
    Engine::Reset();
    Log::ResetHandler();
}
BENCHMARK(BM_TownRayCasts)->Unit(benchmark::kMillisecond);

void BM_TownControllerMoves(benchmark::State& state)
{
    Quiet();
    Engine::Reset();
    BuildTown();
    std::mt19937 random(9);
    std::uniform_real_distribution<float> place(-TownSize * 0.5f, TownSize * 0.5f);
    std::uniform_real_distribution<float> turn(0.0f, 2.0f * Mathf::PI);
    std::vector<std::pair<CharacterController*, Vector3>> walkers;
    for (int32_t i = 0; i < 100; ++i)
    {
        SceneObject* object = SceneObject::Create("walker");
        // Above the tallest house (10) and hill (8). The 200 settling moves of 0.2 allow a 40 unit
        // drop, twice what is needed.
        object->transform().SetPosition({place(random), 20.0f, place(random)});
        auto* controller = object->AddComponent<CharacterController>();
        controller->SetRadius(0.3f);
        controller->SetHeight(1.8f);
        controller->SetSkinWidth(0.02f);
        controller->SetStepOffset(0.4f);
        const float a = turn(random);
        // The steady downward part keeps a walker pressed to the ground as it walks 0.1 sideways
        // per move.
        walkers.emplace_back(controller, Vector3(std::sin(a) * 0.1f, -0.2f, std::cos(a) * 0.1f));
    }
    // Fall onto the roofs and the ground first.
    for (int32_t i = 0; i < 200; ++i)
        for (auto& [controller, motion] : walkers)
            controller->Move({0, -0.2f, 0});
    for (auto _ : state)
        for (auto& [controller, motion] : walkers)
        {
            // A quarter turn that keeps speed and fall: x = 0.1, z = 0 becomes x = 0, z = 0.1. The
            // new heading is stored in the walker, so it lasts into later iterations.
            if (HasFlag(controller->Move(motion), CollisionFlags::Sides))
                motion = Vector3(-motion.z, motion.y, motion.x); // turn away from the wall
        }
    state.counters["moves/s"] = benchmark::Counter(100.0 * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
    Engine::Reset();
    Log::ResetHandler();
}
BENCHMARK(BM_TownControllerMoves)->Unit(benchmark::kMillisecond);

void BM_TerrainColliderBuild(benchmark::State& state)
{
    Quiet();
    Engine::Reset();
    constexpr int32_t samples = 129;
    std::vector<float> heights(samples * samples);
    for (int32_t z = 0; z < samples; ++z)
        for (int32_t x = 0; x < samples; ++x)
            heights[static_cast<size_t>(z * samples + x)] = 0.5f + 0.5f * std::sin(x * 0.1f) * std::cos(z * 0.13f);
    SceneObject* object = SceneObject::Create("terrain");
    auto* terrain = object->AddComponent<TerrainCollider>();
    for (auto _ : state)
    {
        terrain->SetHeights(heights, samples, samples, {819.2f, 1600.0f, 819.2f});
        Physics::SyncTransforms();
    }
    benchmark::DoNotOptimize(Physics::RayHit({400, 2000, 400}, Vector3::down()));
    Engine::Reset();
    Log::ResetHandler();
}
BENCHMARK(BM_TerrainColliderBuild)->Unit(benchmark::kMicrosecond);

} // namespace
