// Saved effects: the live bundles of 200 enemies (one bundle of four
// effects each, among them a shield and a drain with their own records)
// written as the save's JSON text, and that text read back into the 200
// managers, with the size of the text.
#include "BenchContentRoot.h"

#include "engine/scene/SceneObject.h"
#include "magic/EntityEffectBroker.h"
#include "magic/EntityEffectManager.h"
#include "magic/effects/AttributeEffects.h"
#include "magic/effects/Shield.h"
#include "magic/effects/VitalEffects.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "save/SaveLoadManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace km;

class BenchEntity : public KorvanmereEntity
{
public:
    explicit BenchEntity(KorvanmereEntityBehaviour* behaviour) : KorvanmereEntity(behaviour) {}
    void SetEntityDefaults() override {}
};

constexpr int32_t enemyCount = 200;

EffectEntry Lasting(const char* key, int32_t magnitude)
{
    EffectSettings settings = BaseEntityEffect::SetEffectMagnitude(EffectSettings{}, magnitude, magnitude, 0, 0, 1);
    settings = BaseEntityEffect::SetEffectDuration(settings, 1000, 0, 1);
    return EffectEntry{key, settings, std::nullopt};
}

std::vector<EntityEffectManager*> MakeEnemies()
{
    SceneObject::Create(EntityEffectBroker::objectName)->AddComponent<EntityEffectBroker>()->StartUp();
    std::vector<EntityEffectManager*> managers;
    for (int32_t i = 0; i < enemyCount; ++i)
    {
        auto* behaviour = SceneObject::Create("Enemy")->AddComponent<KorvanmereEntityBehaviour>();
        behaviour->EntityType = EntityTypes::EnemyMonster;
        behaviour->SetEntity(std::make_shared<BenchEntity>(behaviour));
        for (int32_t stat = 0; stat < 8; ++stat)
            behaviour->Entity()->Stats().SetPermanentStatValue(stat, 50);
        behaviour->Entity()->SetMaxHealth(100);
        behaviour->Entity()->SetHealth(100);
        auto* manager = behaviour->sceneObject().AddComponent<EntityEffectManager>();
        EffectBundleSettings settings;
        settings.Version = 1;
        settings.BundleType = BundleTypes::Spell;
        settings.TargetType = TargetTypes::CasterOnly;
        settings.Name = "Bench";
        settings.Effects = {Lasting(Shield::EffectKey, 20), Lasting(DrainStrength::EffectKey, 5),
                            Lasting(FortifyLuck::EffectKey, 3), Lasting(Regenerate::EffectKey, 0)};
        manager->AssignBundle(EntityEffectBundle(settings, behaviour));
        managers.push_back(manager);
    }
    return managers;
}

std::string WriteAll(const std::vector<EntityEffectManager*>& managers)
{
    std::vector<std::vector<EffectBundleSaveData_v1>> records;
    records.reserve(managers.size());
    for (const EntityEffectManager* manager : managers)
        records.push_back(manager->GetInstancedBundlesSaveData());
    return SaveLoadManager::Serialize(records, false);
}

void BM_Write200EnemiesBundles(benchmark::State& state)
{
    km::bench::BenchContentRoot root("km-bench-afflictions-write", [](const std::filesystem::path&) {});
    const std::vector<EntityEffectManager*> managers = MakeEnemies();
    size_t bytes = 0;
    for (auto _ : state)
    {
        const std::string text = WriteAll(managers);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Write200EnemiesBundles)->Unit(benchmark::kMillisecond);

void BM_Restore200EnemiesBundles(benchmark::State& state)
{
    km::bench::BenchContentRoot root("km-bench-afflictions-restore", [](const std::filesystem::path&) {});
    const std::vector<EntityEffectManager*> managers = MakeEnemies();
    const std::string text = WriteAll(managers);
    for (auto _ : state)
    {
        const auto records = SaveLoadManager::Deserialize<std::vector<std::vector<EffectBundleSaveData_v1>>>(text);
        for (size_t i = 0; i < managers.size(); ++i)
            managers[i]->RestoreInstancedBundleSaveData(records[i]);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["effects"] = static_cast<double>(managers.front()->EffectBundles().front()->liveEffects.size());
}
BENCHMARK(BM_Restore200EnemiesBundles)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
