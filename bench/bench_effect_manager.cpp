// The effect manager: one magic round (the per-minute work) of 200 entities
// with 4 live bundles each, one frame of constant effects and modifier
// refreshes for 200, one three-effect assignment, and a two-day catch-up of
// 2,880 rounds for the player and 20 enemies, with the allocations after the
// first round.
#include "AllocationCounter.h"
#include "BenchContentRoot.h"

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "magic/EntityEffectBroker.h"
#include "magic/EntityEffectManager.h"
#include "magic/effects/VitalEffects.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"

#include <benchmark/benchmark.h>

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

EffectSettings LongEffect(int32_t durationPlus)
{
    // Magnitude 0: acts each round and changes nothing, so the bench's
    // entities stay as they are.
    EffectSettings effect = BaseEntityEffect::SetEffectMagnitude(EffectSettings{}, 0, 0, 0, 0, 1);
    effect = BaseEntityEffect::SetEffectDuration(effect, 1000000, durationPlus, 1);
    return effect;
}

EntityEffectBundle SpellOf(KorvanmereEntityBehaviour* caster, std::initializer_list<const char*> keys, int32_t durationPlus)
{
    EffectBundleSettings settings;
    settings.Version = 1;
    settings.BundleType = BundleTypes::Spell;
    settings.TargetType = TargetTypes::CasterOnly;
    settings.Name = "Bench";
    for (const char* key : keys)
        settings.Effects.push_back(EffectEntry{key, LongEffect(durationPlus), std::nullopt});
    return EntityEffectBundle(settings, caster);
}

KorvanmereEntityBehaviour* MakeEntity(EntityTypes type)
{
    auto* behaviour = SceneObject::Create("Entity")->AddComponent<KorvanmereEntityBehaviour>();
    behaviour->EntityType = type;
    behaviour->SetEntity(std::make_shared<BenchEntity>(behaviour));
    behaviour->Entity()->SetMaxHealth(100);
    behaviour->Entity()->SetHealth(100);
    return behaviour;
}

void StartBroker()
{
    SceneObject::Create(EntityEffectBroker::objectName)->AddComponent<EntityEffectBroker>()->StartUp();
}

// Managers with `bundles` distinct regenerations each (distinct settings,
// so none merges); the first one is the player's when `withPlayer`.
std::vector<EntityEffectManager*> MakeManagers(int32_t count, int32_t bundles, bool withPlayer = false)
{
    StartBroker();
    std::vector<EntityEffectManager*> managers;
    for (int32_t i = 0; i < count; ++i)
    {
        const EntityTypes type = withPlayer && i == 0 ? EntityTypes::Player : EntityTypes::EnemyMonster;
        KorvanmereEntityBehaviour* behaviour = MakeEntity(type);
        auto* manager = behaviour->sceneObject().AddComponent<EntityEffectManager>();
        for (int32_t b = 0; b < bundles; ++b)
            manager->AssignBundle(SpellOf(behaviour, {Regenerate::EffectKey}, b));
        managers.push_back(manager);
    }
    return managers;
}

void BM_MagicRound200Entities4Bundles(benchmark::State& state)
{
    km::bench::BenchContentRoot root("km-bench-effect-round", [](const std::filesystem::path&) {});
    const std::vector<EntityEffectManager*> managers = MakeManagers(200, 4);
    for (auto _ : state)
        for (EntityEffectManager* manager : managers)
            manager->DoMagicRound();
    state.counters["bundles"] = static_cast<double>(managers.front()->EffectCount());
}
BENCHMARK(BM_MagicRound200Entities4Bundles)->Unit(benchmark::kMicrosecond);

// One frame's constant effects and modifier refresh on 200 managers (the
// refresh runs every 0.2 s; this measures the frame it runs in).
void BM_ConstantEffectsAndRefresh200(benchmark::State& state)
{
    km::bench::BenchContentRoot root("km-bench-effect-frame", [](const std::filesystem::path&) {});
    const std::vector<EntityEffectManager*> managers = MakeManagers(200, 4);
    int64_t allocations = 0;
    for (auto _ : state)
    {
        const int64_t before = benchAllocations.load();
        for (EntityEffectManager* manager : managers)
        {
            manager->DoConstantEffects();
            manager->UpdateEntityMods();
        }
        allocations = benchAllocations.load() - before;
    }
    state.counters["allocs"] = static_cast<double>(allocations);
}
BENCHMARK(BM_ConstantEffectsAndRefresh200)->Unit(benchmark::kMicrosecond);

// One bundle of three effects assigned to an entity, then removed again so
// every iteration assigns to the same empty manager.
void BM_AssignThreeEffects(benchmark::State& state)
{
    km::bench::BenchContentRoot root("km-bench-effect-assign", [](const std::filesystem::path&) {});
    StartBroker();
    KorvanmereEntityBehaviour* behaviour = MakeEntity(EntityTypes::EnemyMonster);
    auto* manager = behaviour->sceneObject().AddComponent<EntityEffectManager>();
    const EntityEffectBundle spell =
        SpellOf(behaviour, {Regenerate::EffectKey, ContinuousDamageFatigue::EffectKey, HealHealth::EffectKey}, 0);
    for (auto _ : state)
    {
        manager->AssignBundle(spell);
        state.PauseTiming();
        for (LiveEffectBundle* bundle : manager->EffectBundles())
            manager->RemoveBundle(bundle);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AssignThreeEffects)->Unit(benchmark::kMicrosecond);

// A two-day catch-up (2,880 rounds) for the player and 20 enemies, with
// 4 bundles each.
void BM_CatchUp2880RoundsPlayerAnd20Enemies(benchmark::State& state)
{
    km::bench::BenchContentRoot root("km-bench-effect-catchup", [](const std::filesystem::path&) {});
    const std::vector<EntityEffectManager*> managers = MakeManagers(21, 4, true);
    int64_t allocations = 0;
    for (auto _ : state)
    {
        for (EntityEffectManager* manager : managers)
            manager->DoMagicRound();
        const int64_t before = benchAllocations.load();
        for (int32_t round = 1; round < EntityEffectBroker::maxCatchupRounds; ++round)
            for (EntityEffectManager* manager : managers)
                manager->DoMagicRound();
        allocations = benchAllocations.load() - before;
    }
    state.counters["allocs_after_first"] = static_cast<double>(allocations);
}
BENCHMARK(BM_CatchUp2880RoundsPlayerAnd20Enemies)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
