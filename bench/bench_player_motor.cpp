// One fixed step of the player's whole motor (a headless frame of 0.02 s on
// an 8 x 8 screen: the input, the look, every motor) while the player walks forward through a town
// block of 40 houses and across a hilly terrain tile, turning away from
// what stops it. Reported: microseconds per step and the physics casts
// each step makes.
#include "BenchContentRoot.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/physics/colliders/CollisionMesh.h"
#include "engine/physics/colliders/MeshCollider.h"
#include "engine/physics/colliders/TerrainCollider.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/scene/BoxCollisionMesh.h"
#include "player/InputManager.h"
#include "player/PlayerMouseLook.h"
#include "player/StandInPlayerEntity.h"
#include "player/motor/MotorRegistration.h"
#include "player/motor/PlayerMotor.h"
#include "scene/GameRulesServices.h"
#include "utility/LayerMask.h"
#include "scene/factory/SceneObjectHelper.h"
#include "world/tiles/KorvanmereTerrain.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

namespace {

using namespace km;

constexpr float BlockSide = 102.4f;
constexpr float TileSide = 819.2f;
constexpr float StepTime = 0.02f;

// The game's player (as the game scene builds it) with the stand-in
// entity, walking forward.
struct Walker
{
    Walker(const Vector3& start, float side) : start(start), side(side)
    {
        // The headless frame's clear of a full screen would dwarf the motor.
        Screen::SetSize(8, 8);
        entity.Register();
        SceneObject::Create(InputManager::objectName)->AddComponent<InputManager>();
        player = SceneObject::Create("Player");
        player->SetTag("Player");
        player->SetLayer(LayerMask::NameToLayer("Player"));
        player->transform().SetPosition(start);
        auto* controller = player->AddComponent<CharacterController>();
        controller->SetHeight(1.8f);
        controller->SetRadius(0.35f);
        controller->SetSlopeLimit(50.0f);
        controller->SetStepOffset(0.4f);
        controller->SetSkinWidth(0.02f);
        MotorRegistration::AddMotors(*player);
        SceneObject* camera = SceneObject::Create("MainCamera", &player->transform());
        camera->SetTag("MainCamera");
        camera->transform().SetLocalPosition(Vector3(0.0f, 0.9f, 0.0f));
        look = camera->AddComponent<PlayerMouseLook>();
        look->characterBody = player;
        motor = player->GetComponent<PlayerMotor>();
        // Settle on the ground, then walk.
        for (int32_t i = 0; i < 100; ++i)
            Engine::RunFrame(StepTime);
        Input::ReportKey(KeyCode::W, true);
        Engine::RunFrame(StepTime);
    }
    ~Walker() { GameRulesServices::Reset(); }

    void Step()
    {
        Engine::RunFrame(StepTime);
        if (HasFlag(motor->CollisionFlags(), CollisionFlags::Sides) || ++steps % 400 == 0)
            look->SetFacing(look->Yaw() + 97.0f, 0.0f);
        // Kept on the block or the tile: back to the start near an edge.
        const Vector3 p = player->transform().position();
        if (p.x < 1.0f || p.z < 1.0f || p.x > side - 1.0f || p.z > side - 1.0f)
        {
            player->transform().SetPosition(start);
            motor->SetCancelMovement(true);
        }
    }

    // Casts per step over `count` steps.
    double CastsPerStep(int32_t count)
    {
        Physics::SetQueryLogEnabled(true);
        Physics::ClearQueryLog();
        for (int32_t i = 0; i < count; ++i)
            Step();
        const double casts = static_cast<double>(Physics::queryLog().size()) / count;
        Physics::SetQueryLogEnabled(false);
        return casts;
    }

    Vector3 start;
    float side;
    StandInPlayerEntity entity;
    SceneObject* player = nullptr;
    PlayerMotor* motor = nullptr;
    PlayerMouseLook* look = nullptr;
    int32_t steps = 0;
};

void Report(benchmark::State& state, Walker& walker)
{
    const double casts = walker.CastsPerStep(200);
    state.counters["casts/step"] = casts;
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_MotorStepInTownBlock(benchmark::State& state)
{
    bench::BenchContentRoot content("km-bench-motor", [](const std::filesystem::path&) {});
    // The block's ground and 40 houses of static geometry, in rows.
    SceneObject* ground = SceneObject::Create("block ground");
    ground->transform().SetPosition(Vector3(BlockSide * 0.5f, -0.5f, BlockSide * 0.5f));
    ground->AddComponent<BoxCollider>()->SetSize(Vector3(BlockSide, 1.0f, BlockSide));
    std::mt19937 random(3);
    std::uniform_real_distribution<float> extent(6.0f, 12.0f);
    for (int32_t row = 0; row < 5; ++row)
        for (int32_t column = 0; column < 8; ++column)
        {
            const Vector3 size(extent(random), extent(random), extent(random));
            SceneObject* house = SceneObject::Create("house");
            house->SetTag(SceneObjectHelper::TagStaticGeometry);
            house->transform().SetPosition(Vector3(8.0f + column * 12.5f, size.y * 0.5f, 10.0f + row * 20.0f));
            house->AddComponent<MeshCollider>()->SetSharedMesh(fixtures::BoxCollisionMesh(size));
        }
    Walker walker(Vector3(2.0f, 0.95f, 2.0f), BlockSide);
    for (auto _ : state)
        walker.Step();
    Report(state, walker);
}
BENCHMARK(BM_MotorStepInTownBlock)->Unit(benchmark::kMicrosecond);

void BM_MotorStepOnTerrainTile(benchmark::State& state)
{
    bench::BenchContentRoot content("km-bench-motor", [](const std::filesystem::path&) {});
    constexpr int32_t samples = 129;
    std::vector<float> heights(samples * samples);
    for (int32_t z = 0; z < samples; ++z)
        for (int32_t x = 0; x < samples; ++x)
            heights[static_cast<size_t>(z * samples + x)] = 0.5f + 0.5f * std::sin(x * 0.1f) * std::cos(z * 0.13f);
    SceneObject* tile = SceneObject::Create("terrain");
    tile->AddComponent<TerrainCollider>()->SetHeights(heights, samples, samples, Vector3(TileSide, 20.0f, TileSide));
    tile->AddComponent<KorvanmereTerrain>();
    Physics::SyncTransforms();
    const Vector3 start(TileSide * 0.5f, 0.0f, TileSide * 0.5f);
    const std::optional<RaycastHit> ground = Physics::RayHit(start + Vector3(0.0f, 100.0f, 0.0f), Vector3::down());
    Walker walker((ground ? ground->point : start) + Vector3(0.0f, 1.0f, 0.0f), TileSide);
    for (auto _ : state)
        walker.Step();
    Report(state, walker);
}
BENCHMARK(BM_MotorStepOnTerrainTile)->Unit(benchmark::kMicrosecond);

} // namespace
