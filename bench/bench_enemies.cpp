// Enemies at work: 200 enemies among 40 walls, all hunting the player, one
// fixed step of their senses and motors with and without the classic tick
// (µs per step, physics casts per step).
#include "BenchContentRoot.h"

#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "creatures/CreaturesRegistration.h"
#include "creatures/enemies/EnemyMotor.h"
#include "creatures/enemies/EnemySenses.h"
#include "creatures/enemies/SetupDemoEnemy.h"
#include "engine/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/scene/StubSprite.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "scene/mobiles/KorvanmereEnemy.h"
#include "scene/mobiles/MobileUnit.h"
#include "utility/LayerMask.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace km {
namespace {

// Both counts also divide the full circle, so a new value changes the spacing: 200 enemies stand
// 1.8 degrees apart and 40 walls stand 9 degrees apart.
constexpr int32_t EnemyCount = 200;
constexpr int32_t WallCount = 40;
constexpr float FixedStep = 0.02f;

// A 120 x 120 floor with 40 walls on a ring, the player in the middle and
// 200 warriors around it, each already after the player.
struct EnemyArena
{
    // Declared first, so the content root exists before the constructor body runs and is torn down
    // after the two lists.
    bench::BenchContentRoot root{"km-bench-enemies", [](const std::filesystem::path&) {}};
    // The two lists run in parallel: entry i of each belongs to the same enemy, and Step relies on
    // it. The pointers do not own the components.
    std::vector<EnemySenses*> senses;
    std::vector<EnemyMotor*> motors;

    // Seeds the random numbers and sets the hooks before making an object, then builds floor,
    // walls, player and enemies. The closing 150 frames of 0.02 s play 3 s of game time, so they
    // belong to the setup and not to the measured steps.
    EnemyArena()
    {
        Random::InitState(59);
        GameServices::HasSaveLoadManager = [] { return true; };
        CreaturesRegistration::RegisterWithGame();
        SceneObject::Create(GameManager::objectName)->AddComponent<GameManager>();
        // A frame of no length gives the manager its start before Instance() is used to lift the
        // pause.
        Engine::RunFrame(0.0f);
        GameManager::Instance()->PauseGame(false);
        SceneObject* floor = SceneObject::Create("Floor");
        // The box is 1 thick and its centre lies at -0.5, so its top is at height 0, where the
        // enemies are placed.
        floor->transform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
        floor->AddComponent<BoxCollider>()->SetSize(Vector3(120.0f, 1.0f, 120.0f));
        for (int32_t i = 0; i < WallCount; ++i)
        {
            const float angle = 6.2831853f * static_cast<float>(i) / WallCount;
            SceneObject* wall = SceneObject::Create("Wall");
            wall->transform().SetPosition(Vector3(std::cos(angle) * 18.0f, 1.5f, std::sin(angle) * 18.0f));
            // Turns the 0.5 side along the radius and the 2.0 side across it, so each wall shows
            // its broad face to the player. Neighbouring centres are about 2.8 apart, which leaves
            // gaps to see and walk through.
            wall->transform().SetRotation(Quaternion::Euler(0.0f, -angle * 57.29578f, 0.0f));
            wall->AddComponent<BoxCollider>()->SetSize(Vector3(0.5f, 3.0f, 2.0f));
        }
        SceneObject* player = SceneObject::Create("Player");
        player->SetTag("Player");
        player->SetLayer(LayerMask::NameToLayer("Player"));
        auto* controller = player->AddComponent<CharacterController>();
        controller->SetCenter(Vector3(0.0f, 0.9f, 0.0f));
        auto* behaviour = player->AddComponent<KorvanmereEntityBehaviour>();
        behaviour->EntityType = EntityTypes::Player;
        behaviour->SetEntityType(EntityTypes::Player);

        for (int32_t i = 0; i < EnemyCount; ++i)
        {
            const float angle = 6.2831853f * static_cast<float>(i) / EnemyCount;
            // Five rings at 8, 13, 18, 23 and 28: enemy 7 has 7 % 5 = 2 and stands at 18. The
            // rings start inside the walls and end outside them, so some lines to the player cross
            // the wall ring and some do not.
            const float radius = 8.0f + static_cast<float>(i % 5) * 5.0f;
            SceneObject* enemy = SceneObject::Create("Enemy");
            enemy->transform().SetPosition(Vector3(std::cos(angle) * radius, 0.0f, std::sin(angle) * radius));
            // Yaw is counted from the z axis, hence the 270 minus the angle: an enemy at angle 0
            // stands on +x and gets 270 degrees, which looks along -x at the player.
            enemy->transform().SetRotation(Quaternion::Euler(0.0f, 270.0f - angle * 57.29578f, 0.0f));
            SceneObject::Create("Billboard", &enemy->transform())->AddComponent<fixtures::StubSprite>();
            auto* capsule = enemy->AddComponent<CharacterController>();
            capsule->SetRadius(0.4f);
            capsule->SetCenter(Vector3(0.0f, 1.0f, 0.0f));
            enemy->AddComponent<KorvanmereEnemy>();
            CreaturesRegistration::AddEnemyComponents(*enemy);
            // The setup component and the two fetched below are not added by name here; they come
            // with the calls above, so these lookups have to stay after them.
            enemy->GetComponent<SetupDemoEnemy>()->ApplyEnemySettings(
                MobileTypes::SkeletalWarrior, MobileReactions::Hostile, MobileEnemy::MobileGender::Male, 0, false);
            senses.push_back(enemy->GetComponent<EnemySenses>());
            motors.push_back(enemy->GetComponent<EnemyMotor>());
        }
        // Targets chosen (the first choice comes after about a second), the
        // hunt under way.
        for (int32_t i = 0; i < 150; ++i)
            Engine::RunFrame(FixedStep);
    }

    // Runs frames until the classic tick is (or is not) the current one.
    void SetClassicTick(bool tick)
    {
        // Runs no frame when the state already fits, and gives up after 8 frames without an error.
        for (int32_t i = 0; i < 8 && GameManager::ClassicUpdate() != tick; ++i)
            Engine::RunFrame(FixedStep);
    }

    void Step()
    {
        // Senses go before the motor of the same enemy, so the motor acts on what was sensed in
        // this step. No engine frame runs here, which keeps the rest of the game out of the
        // timing.
        for (size_t i = 0; i < senses.size(); ++i)
        {
            senses[i]->Step();
            motors[i]->Step();
        }
    }
};

void RunEnemyStep(benchmark::State& state, bool classicTick)
{
    EnemyArena arena;
    arena.SetClassicTick(classicTick);
    Physics::SetQueryLogEnabled(true);
    int64_t casts = 0;
    int64_t steps = 0;
    for (auto _ : state)
    {
        // Emptied before each step, so the size read afterwards counts the casts of that step
        // alone and the log does not grow with the iterations.
        Physics::ClearQueryLog();
        arena.Step();
        casts += static_cast<int64_t>(Physics::queryLog().size());
        ++steps;
    }
    Physics::SetQueryLogEnabled(false);
    // An average per step: 1,000 casts in 4 steps give 250. The test avoids a division by zero
    // when the loop never ran.
    state.counters["casts"] = steps ? static_cast<double>(casts) / static_cast<double>(steps) : 0.0;
    // Read after the loop, this shows whether the wanted tick state was really the one measured,
    // since SetClassicTick can give up silently.
    state.counters["tick"] = GameManager::ClassicUpdate() ? 1.0 : 0.0;
}

void BM_EnemiesFixedStep(benchmark::State& state) { RunEnemyStep(state, false); }
BENCHMARK(BM_EnemiesFixedStep)->Unit(benchmark::kMicrosecond);

void BM_EnemiesFixedStepWithClassicTick(benchmark::State& state) { RunEnemyStep(state, true); }
BENCHMARK(BM_EnemiesFixedStepWithClassicTick)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace km
