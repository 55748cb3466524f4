// A detection round in the game as it runs headless on the demo: the
// player's detect-enemy effect lists the enemies of the nearby-objects list
// with 200 skeletons around the player, all within range (microseconds).
#include "BenchDemoGame.h"
#include "core/game/GameManager.h"
#include "creatures/enemies/EnemyMotor.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/TempDir.h"
#include "magic/EntityEffectManager.h"
#include "magic/effects/DetectEffects.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "scene/factory/SceneObjectHelper.h"
#include "world/streaming/StreamingWorld.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace {

using namespace km;

// Measures repeated calls of MagicRound on one detection effect in an otherwise paused game. All
// preparation happens in the Game constructor, reached through TheGame() before the timed loop
// starts, so it adds nothing to the figures. The constructor must place the skeletons, then run
// frames, then assign the effect, and it throws if the effect ends up with too few of them.
constexpr int32_t enemyCount = 200;

// The game from the demo save in Harrowgate, 200 still skeletons within 10
// units of the player and the player's detection running; made once.
struct Game
{
    fixtures::TempDir temp{"km-bench-detection"};
    DetectEnemy* detect = nullptr;

    Game()
    {
        bench::StartDemoGame(temp.Path(), "classic:0");
        StreamingWorld* world = GameManager::Instance()->StreamingWorld();
        if (!world || !bench::SettleWorld(*world))
            throw std::runtime_error("the game did not start on the demo");
        SceneObject* player = GameManager::Instance()->PlayerObject();
        for (int32_t i = 0; i < enemyCount; ++i)
        {
            // Angles advance by 0.1 radians while the distance cycles through 2 to 9. For i = 50
            // that is 5.0 radians and 2 + 2 = 4 units, an offset of about (1.13, 0, -3.84).
            const float angle = static_cast<float>(i) * 0.1f;
            const float distance = 2.0f + static_cast<float>(i % 8);
            const Vector3 at = player->transform().position() +
                               Vector3(std::cos(angle) * distance, 0.0f, std::sin(angle) * distance);
            SceneObject* enemy = SceneObjectHelper::CreateEnemy(fmt::format("Skeleton{0}", i),
                                                                MobileTypes::SkeletalWarrior, at,
                                                                MobileEnemy::MobileGender::Male, nullptr);
            // Standing still keeps every skeleton inside the range for the whole measurement.
            if (EnemyMotor* motor = enemy->GetComponent<EnemyMotor>())
                motor->SetEnabled(false);
        }
        for (int32_t i = 0; i < 30; ++i)
            Engine::RunFrame(bench::DemoFrameTime);

        EntityEffectManager* effects = GameManager::Instance()->PlayerEffectManager();
        EffectBundleSettings settings;
        settings.Version = 1;
        settings.BundleType = BundleTypes::Spell;
        settings.TargetType = TargetTypes::CasterOnly;
        settings.ElementType = ElementTypes::Magic;
        settings.Name = "Seek";
        settings.Effects = {EffectEntry{DetectEnemy::EffectKey,
                                        BaseEntityEffect::SetEffectDuration({}, 100000, 0, 1), std::nullopt}};
        effects->AssignBundle(EntityEffectBundle(settings, effects->EntityBehaviour()));
        // The manager is asked for the running effect because the bundle holds only its key and
        // settings; null means it did not take hold.
        detect = effects->FindIncumbentEffect<DetectEnemy>();
        if (!detect || detect->DetectedObjectsCount() < enemyCount)
            throw std::runtime_error("the detection does not see the skeletons");
    }
};

Game& TheGame()
{
    // One game serves every call of the benchmark function, however often the library repeats it.
    static Game game;
    return game;
}

void BM_DetectionRoundOver200NearbyEnemies(benchmark::State& state)
{
    DetectEnemy& detect = *TheGame().detect;
    for (auto _ : state)
    {
        detect.MagicRound();
        benchmark::DoNotOptimize(detect.DetectedObjectsCount());
    }
    // Can exceed 200 if the world has other enemies close by.
    state.counters["detected"] = static_cast<double>(detect.DetectedObjectsCount());
}
BENCHMARK(BM_DetectionRoundOver200NearbyEnemies)->Unit(benchmark::kMicrosecond);

} // namespace
