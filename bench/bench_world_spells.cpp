// The spells of the way through the world: one frame of movement and
// concealment effects on 200 enemies (each with levitation, water walking,
// slow fall, chameleon and invisibility running) and one frame of the magic
// candle's drift. Each benchmark sets up its own scene; add new ones the
// same way.
#include "AllocationCounter.h"
#include "BenchContentRoot.h"

#include "creatures/enemies/EnemyMotor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "magic/EntityEffectBroker.h"
#include "magic/EntityEffectManager.h"
#include "magic/MagicCandleBehaviour.h"
#include "magic/effects/ConcealmentEffects.h"
#include "magic/effects/MovementEffects.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace {

using namespace km;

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
    for (const char* key : keys)
        settings.Effects.push_back(
            EffectEntry{key, BaseEntityEffect::SetEffectDuration(EffectSettings{}, 1000000, 0, 1), std::nullopt});
    return EntityEffectBundle(settings, caster);
}

// `count` enemies with their motors, each running the five effects.
std::vector<EntityEffectManager*> MakeHiddenFloatingEnemies(int32_t count)
{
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
        manager->AssignBundle(LongSpell(behaviour, {Levitate::EffectKey, WaterWalking::EffectKey, Slowfall::EffectKey,
                                                    ChameleonNormal::EffectKey, InvisibilityTrue::EffectKey}),
                              AssignBundleFlags::BypassSavingThrows);
        managers.push_back(manager);
    }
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
        allocations = benchAllocations.load() - before;
    }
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
        benchmark::DoNotOptimize(object->transform().localPosition());
    }
}
BENCHMARK(BM_MagicCandleDrift)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
