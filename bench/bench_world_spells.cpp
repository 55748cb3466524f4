// The spells of the way through the world: one frame of movement and
// concealment effects on 200 enemies (each with levitation, water walking,
// slow fall, chameleon and invisibility running), one frame of the magic
// candle's drift, and a detection round in the game as it runs headless on
// the demo (the player's detect-enemy effect listing 200 skeletons around
// him). The first two set up their own scenes; the detection round starts
// the demo game once, after them.
#include "AllocationCounter.h"
#include "BenchContentRoot.h"
#include "BenchDemoGame.h"

#include "core/game/GameManager.h"
#include "creatures/enemies/EnemyMotor.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "fixtures/TempDir.h"
#include "magic/EntityEffectBroker.h"
#include "magic/EntityEffectManager.h"
#include "magic/MagicCandleBehaviour.h"
#include "magic/effects/ConcealmentEffects.h"
#include "magic/effects/DetectEffects.h"
#include "magic/effects/MovementEffects.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "scene/factory/SceneObjectHelper.h"
#include "world/streaming/StreamingWorld.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using namespace km;

// Times spell effects by calling them directly on prepared objects, with no engine frames inside
// the timed loops. The frame benchmark gives each enemy a bare entity and one self-cast bundle,
// then runs the constant effects of every manager and counts the allocations made. The candle
// benchmark moves a single object. The detection benchmark instead borrows a running game held in
// a function-local static, because starting it is far too slow to repeat whenever the library
// calls the benchmark function again to settle its iteration count.
class BenchEntity : public KorvanmereEntity
{
public:
    explicit BenchEntity(KorvanmereEntityBehaviour* behaviour) : KorvanmereEntity(behaviour) {}
    void SetEntityDefaults() override {}
};

// One long-lasting bundle of the keys, cast by the entity on itself.
EntityEffectBundle LongSpell(KorvanmereEntityBehaviour* caster, std::initializer_list<const char*> keys)
{
    EffectBundleSettings settings;
    settings.Version = 1;
    settings.BundleType = BundleTypes::Spell;
    settings.TargetType = TargetTypes::CasterOnly;
    settings.Name = "Bench";
    // Every effect gets the same very long duration, so that none runs out while the loop is
    // measuring.
    for (const char* key : keys)
        settings.Effects.push_back(
            EffectEntry{key, BaseEntityEffect::SetEffectDuration(EffectSettings{}, 1000000, 0, 1), std::nullopt});
    return EntityEffectBundle(settings, caster);
}

// `count` enemies with their motors, each running the five effects.
std::vector<EntityEffectManager*> MakeHiddenFloatingEnemies(int32_t count)
{
    // The broker is started before the first AssignBundle call, since the bundles name their
    // effects only by key.
    SceneObject::Create(EntityEffectBroker::objectName)->AddComponent<EntityEffectBroker>()->StartUp();
    std::vector<EntityEffectManager*> managers;
    for (int32_t i = 0; i < count; ++i)
    {
        auto* behaviour = SceneObject::Create("Enemy")->AddComponent<KorvanmereEntityBehaviour>();
        behaviour->EntityType = EntityTypes::EnemyMonster;
        behaviour->SetEntity(std::make_shared<BenchEntity>(behaviour));
        behaviour->Entity()->SetMaxHealth(100);
        behaviour->Entity()->SetHealth(100);
        behaviour->sceneObject().AddComponent<EnemyMotor>();
        auto* manager = behaviour->sceneObject().AddComponent<EntityEffectManager>();
        // Saving throws are bypassed so that chance cannot drop an effect from some enemies, which
        // would make the load differ between runs.
        manager->AssignBundle(LongSpell(behaviour, {Levitate::EffectKey, WaterWalking::EffectKey, Slowfall::EffectKey,
                                                    ChameleonNormal::EffectKey, InvisibilityTrue::EffectKey}),
                              AssignBundleFlags::BypassSavingThrows);
        managers.push_back(manager);
    }
    // These are plain pointers to components that belong to their scene objects; the vector owns
    // nothing.
    return managers;
}

void BM_MovementAndConcealmentFrame200Enemies(benchmark::State& state)
{
    km::bench::BenchContentRoot root("km-bench-world-spells-frame", [](const std::filesystem::path&) {});
    const std::vector<EntityEffectManager*> managers = MakeHiddenFloatingEnemies(200);
    int64_t allocations = 0;
    for (auto _ : state)
    {
        const int64_t before = benchAllocations.load();
        for (EntityEffectManager* manager : managers)
            manager->DoConstantEffects();
        // Overwritten, not summed: the counter shows the last pass alone, so one-time allocations
        // of the first pass drop out once there is more than one.
        allocations = benchAllocations.load() - before;
    }
    // Reads the first enemy's first bundle as a sample of all; it should show five, one for each
    // key passed to LongSpell.
    state.counters["effects"] = static_cast<double>(managers.front()->EffectBundles().front()->liveEffects.size());
    state.counters["allocs"] = static_cast<double>(allocations);
}
BENCHMARK(BM_MovementAndConcealmentFrame200Enemies)->Unit(benchmark::kMicrosecond);

// One frame of the candle's bob around its resting place.
void BM_MagicCandleDrift(benchmark::State& state)
{
    km::bench::BenchContentRoot root("km-bench-world-spells-candle", [](const std::filesystem::path&) {});
    SceneObject* object = SceneObject::Create(MagicCandleBehaviour::templateName);
    auto* candle = object->AddComponent<MagicCandleBehaviour>();
    for (auto _ : state)
    {
        candle->Drift(1.0f / 60.0f);
        // Keeps the moved position observable, so the compiler cannot discard the work.
        benchmark::DoNotOptimize(object->transform().localPosition());
    }
}
BENCHMARK(BM_MagicCandleDrift)->Unit(benchmark::kNanosecond);

constexpr int32_t enemyCount = 200;

// The game from the demo save in Harrowgate, 200 still skeletons within 10
// units of the player and the player's detection running; made once.
struct Game
{
    // Member initializers run before the constructor body, so the folder exists when StartDemoGame
    // takes its path, and it lasts as long as the game object.
    fixtures::TempDir temp{"km-bench-detection"};
    // Not owned: it points to the effect that the player's effect manager holds.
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
            // Spreads the skeletons over a bit more than three turns at the player's height, 2 to
            // 9 units out. For i = 13 the angle is 1.3 radians and the distance 2 + 5 = 7, an
            // offset of about (1.87, 0, 6.74).
            const float angle = static_cast<float>(i) * 0.1f;
            const float distance = 2.0f + static_cast<float>(i % 8);
            const Vector3 at = player->transform().position() +
                               Vector3(std::cos(angle) * distance, 0.0f, std::sin(angle) * distance);
            SceneObject* enemy = SceneObjectHelper::CreateEnemy(fmt::format("Skeleton{0}", i),
                                                                MobileTypes::SkeletalWarrior, at,
                                                                MobileEnemy::MobileGender::Male, nullptr);
            // With its motor off a skeleton does not walk away, so the distances stay as placed.
            if (EnemyMotor* motor = enemy->GetComponent<EnemyMotor>())
                motor->SetEnabled(false);
        }
        // Lets the game take in the new enemies before the effect is assigned, as the check below
        // reads the count with no frame in between.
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
        detect = effects->FindIncumbentEffect<DetectEnemy>();
        // Tests for too few rather than for an exact number, since the demo world may hold enemies
        // of its own nearby.
        if (!detect || detect->DetectedObjectsCount() < enemyCount)
            throw std::runtime_error("the detection does not see the skeletons");
    }
};

Game& TheGame()
{
    // Built on the first call and kept until the program exits. If the constructor throws, the
    // static stays uninitialized and the next call tries again.
    static Game game;
    return game;
}

void BM_DetectionRoundOver200NearbyEnemies(benchmark::State& state)
{
    DetectEnemy& detect = *TheGame().detect;
    // No frame runs between rounds, so each one works on the same unmoved scene.
    for (auto _ : state)
    {
        detect.MagicRound();
        benchmark::DoNotOptimize(detect.DetectedObjectsCount());
    }
    state.counters["detected"] = static_cast<double>(detect.DetectedObjectsCount());
}
BENCHMARK(BM_DetectionRoundOver200NearbyEnemies)->Unit(benchmark::kMicrosecond);

} // namespace

// Supplies main for the program, so no other source linked into it may define one.
BENCHMARK_MAIN();
