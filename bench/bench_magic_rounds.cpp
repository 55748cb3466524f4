// The effect manager's magic round: 100 entities with 5 live bundles each
// run one round (the per-minute work), and a two-day catch-up of 2,880
// rounds on one entity, with its allocations after the first round.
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

// The empty SetEntityDefaults leaves the entity without defaults of its own; MakeManagers sets the
// health it needs.
class BenchEntity : public KorvanmereEntity
{
public:
    explicit BenchEntity(KorvanmereEntityBehaviour* behaviour) : KorvanmereEntity(behaviour) {}
    void SetEntityDefaults() override {}
};

EntityEffectBundle LongSpell(KorvanmereEntityBehaviour* caster)
{
    EffectBundleSettings settings;
    settings.Version = 1;
    settings.BundleType = BundleTypes::Spell;
    settings.TargetType = TargetTypes::CasterOnly;
    settings.Name = "Bench";
    // Regenerate of 0: acts each round and never runs out within the bench.
    EffectSettings effect = BaseEntityEffect::SetEffectMagnitude(EffectSettings{}, 0, 0, 0, 0, 1);
    // Takes the effect from the line above and hands back the extended one. Starting from a new
    // EffectSettings here would lose the magnitude.
    effect = BaseEntityEffect::SetEffectDuration(effect, 1000000, 0, 1);
    settings.Effects.push_back(EffectEntry{Regenerate::EffectKey, effect, std::nullopt});
    return EntityEffectBundle(settings, caster);
}

// Managers with `bundles` distinct regenerations each (distinct settings,
// so none merges).
std::vector<EntityEffectManager*> MakeManagers(int32_t count, int32_t bundles)
{
    // The broker is started before any manager is created or given a bundle.
    SceneObject::Create(EntityEffectBroker::objectName)->AddComponent<EntityEffectBroker>()->StartUp();
    std::vector<EntityEffectManager*> managers;
    for (int32_t i = 0; i < count; ++i)
    {
        auto* behaviour = SceneObject::Create("Entity")->AddComponent<KorvanmereEntityBehaviour>();
        behaviour->EntityType = EntityTypes::EnemyMonster;
        // The entity keeps the plain pointer to its behaviour that it is built with, while the
        // behaviour is given shared ownership of the entity.
        behaviour->SetEntity(std::make_shared<BenchEntity>(behaviour));
        // The maximum goes first, so that a current health limited by it can reach 100.
        behaviour->Entity()->SetMaxHealth(100);
        behaviour->Entity()->SetHealth(100);
        auto* manager = behaviour->sceneObject().AddComponent<EntityEffectManager>();
        for (int32_t b = 0; b < bundles; ++b)
        {
            EntityEffectBundle spell = LongSpell(behaviour);
            // Changed before the bundle is assigned. With five bundles the values are 0, 1, 2, 3
            // and 4, which is the sole difference between them.
            spell.Settings.Effects[0].Settings.DurationPlus = b;
            manager->AssignBundle(spell);
        }
        managers.push_back(manager);
    }
    // The pointers do not own the managers, which are components of the scene objects created
    // above.
    return managers;
}

void BM_MagicRound100Entities5Bundles(benchmark::State& state)
{
    // The empty callback adds no data files. The root is declared ahead of the managers and stays
    // alive until the benchmark returns.
    km::bench::BenchContentRoot root("km-bench-magic-rounds", [](const std::filesystem::path&) {});
    const std::vector<EntityEffectManager*> managers = MakeManagers(100, 5);
    // One iteration is a round for all 100 managers, 500 bundles in total, so divide the time by
    // 100 for one entity.
    for (auto _ : state)
        for (EntityEffectManager* manager : managers)
            manager->DoMagicRound();
    // The first manager speaks for the rest, since all were given the same five bundles.
    state.counters["bundles"] = static_cast<double>(managers.front()->EffectCount());
}
BENCHMARK(BM_MagicRound100Entities5Bundles)->Unit(benchmark::kMicrosecond);

void BM_CatchUp2880Rounds(benchmark::State& state)
{
    km::bench::BenchContentRoot root("km-bench-magic-catchup", [](const std::filesystem::path&) {});
    const std::vector<EntityEffectManager*> managers = MakeManagers(1, 5);
    EntityEffectManager* manager = managers.front();
    int64_t allocations = 0;
    for (auto _ : state)
    {
        // This round is timed but stays outside the allocation count, so that what is allocated
        // once at the start does not hide what the later rounds allocate.
        manager->DoMagicRound();
        const int64_t before = benchAllocations.load();
        // Starts at 1 because the first round has already run: 1 + 2,879 makes the full 2,880.
        for (int32_t round = 1; round < EntityEffectBroker::maxCatchupRounds; ++round)
            manager->DoMagicRound();
        // Overwritten in each pass, so the counter reports the last pass and not a sum or an
        // average.
        allocations = benchAllocations.load() - before;
    }
    state.counters["allocs_after_first"] = static_cast<double>(allocations);
}
BENCHMARK(BM_CatchUp2880Rounds)->Unit(benchmark::kMillisecond);

} // namespace

// Expands to the program's main function, which runs the benchmarks registered in the files linked
// with it. A second one in the same program would clash.
BENCHMARK_MAIN();
