// Encounters: the choice of a random enemy for a place (ns), and one foe
// spawner placement attempt, the step a spawner runs every frame until its
// foes stand: on an open field, where it places a foe, and walled in, where
// every attempt fails and is retried the next frame (µs per attempt,
// physics casts per attempt).
#include "BenchContentRoot.h"

#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "creatures/CreaturesRegistration.h"
#include "creatures/encounters/FoeSpawner.h"
#include "creatures/encounters/RandomEncounters.h"
#include "engine/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "fixtures/scene/StubEnemyTemplate.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "scene/SceneTemplates.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/mobiles/KorvanmereEnemy.h"
#include "utility/LayerMask.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace km {
namespace {

void BM_ChooseRandomEnemy(benchmark::State& state)
{
    Random::InitState(102);
    RandomEncounters::Place place;
    place.climate = 231;
    place.day = false;
    place.playerLevel = 7;
    for (auto _ : state)
        benchmark::DoNotOptimize(RandomEncounters::ChooseRandomEnemy(place, false));
    Random::Reset();
}
BENCHMARK(BM_ChooseRandomEnemy)->Unit(benchmark::kNanosecond);

// A floor of 200 x 200 with the player in the middle under a camera of 60
// degrees, an enemy template of a capsule and a stub sprite with the enemy
// components, and a spawner with eight rats made, none placed.
struct SpawnField
{
    bench::BenchContentRoot root{"km-bench-encounters", [](const std::filesystem::path&) {}};
    FoeSpawner* spawner = nullptr;
    std::vector<SceneObject*> foes;

    explicit SpawnField(bool walledIn)
    {
        Random::InitState(107);
        GameServices::HasSaveLoadManager = [] { return true; };
        CreaturesRegistration::RegisterWithGame();
        root.Root().Option_EnemyTemplate = SceneTemplates::Enemy;
        fixtures::RegisterStubEnemyTemplate();
        SceneObject::Create(GameManager::objectName)->AddComponent<GameManager>();
        Engine::RunFrame(0.0f);
        GameManager::Instance()->PauseGame(false);
        SceneObject::Create("StreamingTarget");
        Box(Vector3(0.0f, -0.5f, 0.0f), Vector3(200.0f, 1.0f, 200.0f));
        if (walledIn)
        {
            Box(Vector3(0.0f, 2.0f, 2.0f), Vector3(6.0f, 4.0f, 1.0f));
            Box(Vector3(0.0f, 2.0f, -2.0f), Vector3(6.0f, 4.0f, 1.0f));
            Box(Vector3(2.0f, 2.0f, 0.0f), Vector3(1.0f, 4.0f, 6.0f));
            Box(Vector3(-2.0f, 2.0f, 0.0f), Vector3(1.0f, 4.0f, 6.0f));
        }
        SceneObject* player = SceneObject::Create("Player");
        player->SetTag("Player");
        player->SetLayer(LayerMask::NameToLayer("Player"));
        player->transform().SetPosition(Vector3(0.0f, 0.95f, 0.0f));
        auto* controller = player->AddComponent<CharacterController>();
        controller->SetHeight(1.8f);
        controller->SetRadius(0.35f);
        auto* behaviour = player->AddComponent<KorvanmereEntityBehaviour>();
        behaviour->EntityType = EntityTypes::Player;
        behaviour->SetEntityType(EntityTypes::Player);
        SceneObject* eye = SceneObject::Create("Camera", &player->transform());
        eye->SetTag("MainCamera");
        eye->AddComponent<Camera>()->SetFieldOfView(60.0f);

        // A spawner with nothing to make; the benchmark hands it its foes.
        SceneObject* object = SceneObjectHelper::CreateFoeSpawner(true, MobileTypes::None, 0, 4.0f, 20.0f);
        spawner = object->GetComponent<FoeSpawner>();
        foes = SceneObjectHelper::CreateFoeSceneObjects(Vector3(), MobileTypes::Rat, 8);
        Restart();
    }

    static void Box(const Vector3& centre, const Vector3& size)
    {
        SceneObject* box = SceneObject::Create("Box");
        box->transform().SetPosition(centre);
        box->AddComponent<BoxCollider>()->SetSize(size);
    }

    // The foes inactive at the origin again, none placed.
    void Restart()
    {
        for (SceneObject* foe : foes)
        {
            foe->SetActive(false);
            foe->transform().SetPosition(Vector3());
        }
        spawner->SetFoeSceneObjects(foes);
    }
};

void RunPlacement(benchmark::State& state, bool walledIn)
{
    SpawnField field(walledIn);
    Physics::SetQueryLogEnabled(true);
    int64_t casts = 0;
    int64_t attempts = 0;
    int64_t placed = 0;
    for (auto _ : state)
    {
        // A placed foe would block the narrow cone beside the view for the
        // next attempts: each attempt places the first foe again.
        if (field.spawner->PendingFoesSpawned() > 0)
        {
            state.PauseTiming();
            field.Restart();
            state.ResumeTiming();
        }
        Physics::ClearQueryLog();
        placed += field.spawner->PlaceFoeFreely(4.0f, 20.0f) ? 1 : 0;
        casts += static_cast<int64_t>(Physics::queryLog().size());
        ++attempts;
    }
    Physics::SetQueryLogEnabled(false);
    state.counters["casts"] = attempts ? static_cast<double>(casts) / static_cast<double>(attempts) : 0.0;
    state.counters["placed"] = attempts ? static_cast<double>(placed) / static_cast<double>(attempts) : 0.0;
}

void BM_FoeSpawnerPlacementOpenField(benchmark::State& state) { RunPlacement(state, false); }
BENCHMARK(BM_FoeSpawnerPlacementOpenField)->Unit(benchmark::kMicrosecond);

void BM_FoeSpawnerPlacementWalledIn(benchmark::State& state) { RunPlacement(state, true); }
BENCHMARK(BM_FoeSpawnerPlacementWalledIn)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace km
