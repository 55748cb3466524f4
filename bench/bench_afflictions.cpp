// Afflictions and item powers: one weapon strike's payloads over three
// enchantments, and a three-day rest (4,320 magic rounds, minute by minute)
// of a player carrying three diseases and two poisons.
//
// Saved effects: the live bundles of 200 enemies (one bundle of four
// effects each, among them a shield and a drain with their own records)
// written as the save's JSON text, and that text read back into the 200
// managers, with the size of the text.
#include "BenchContentRoot.h"

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "magic/EntityEffectBroker.h"
#include "magic/EntityEffectManager.h"
#include "magic/effects/AfflictionEffects.h"
#include "magic/effects/AttributeEffects.h"
#include "magic/effects/Shield.h"
#include "magic/effects/VitalEffects.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "save/SaveLoadManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace km;

// Leaves the defaults empty, so an entity's stats and pools come from the code that makes it, not
// from a class or career.
class BenchEntity : public KorvanmereEntity
{
public:
    BenchEntity(KorvanmereEntityBehaviour* behaviour, int32_t entityLevel) : KorvanmereEntity(behaviour)
    {
        level = entityLevel;
    }
    void SetEntityDefaults() override {}
};

// A broker whose classic minute the bench steps.
class SteppedBroker : public EntityEffectBroker
{
public:
    // Written by the rest benchmark before each magic round; it stands still otherwise.
    uint32_t minute = 100000;

protected:
    uint32_t CurrentClassicMinute() const override { return minute; }
};

// A strike power that adds 1 to the damage.
class SharpEdge : public EntityEffect<SharpEdge>
{
public:
    static constexpr const char* EffectKey = "Bench-SharpEdge";
    // Ignores its arguments and returns the same result for each call, so the strike benchmark
    // measures the payload machinery rather than the effect's own work.
    std::optional<PayloadCallbackResults> EnchantmentPayloadCallback(EnchantmentPayloadFlags,
                                                                     const std::optional<km::EnchantmentParam>&,
                                                                     KorvanmereEntityBehaviour*,
                                                                     KorvanmereEntityBehaviour*, KorvanmereCoreItem*,
                                                                     int32_t) override
    {
        return PayloadCallbackResults{1, 0, false};
    }

protected:
    void SetProperties() override
    {
        // The same key goes into the sword's enchantments, which is how they name this effect; the
        // flag below ties it to strikes.
        properties.Key = EffectKey;
        properties.EnchantmentPayloadFlags = EnchantmentPayloadFlags::Strikes;
    }
};

// Call it once the content root exists, since the root's constructor resets the engine. The broker
// is started before the bench's own effect template is added to it.
SteppedBroker* StartBroker()
{
    auto* broker = SceneObject::Create(EntityEffectBroker::objectName)->AddComponent<SteppedBroker>();
    broker->StartUp();
    broker->RegisterEffectTemplate(BaseEntityEffect::Create<SharpEdge>());
    return broker;
}

// Builds an entity with 80 in each of its eight stats and very large pools. The behaviour gets its
// type before its entity.
KorvanmereEntityBehaviour* MakeEntity(EntityTypes type, int32_t level)
{
    auto* behaviour = SceneObject::Create("Entity")->AddComponent<KorvanmereEntityBehaviour>();
    behaviour->EntityType = type;
    behaviour->SetEntity(std::make_shared<BenchEntity>(behaviour, level));
    KorvanmereEntity& entity = *behaviour->Entity();
    for (int32_t stat = 0; stat < 8; ++stat)
        entity.Stats().SetPermanentStatValue(stat, 80);
    // Enough health for the long rest: spread over 4,320 rounds, 100,000 points allow a loss of
    // about 23 a round. The maximum is raised first so that the current value fits under it.
    entity.SetMaxHealth(100000);
    entity.SetHealth(100000);
    entity.SetMaxMagicka(100000);
    entity.SetMagicka(100000);
    entity.SetFatigue(entity.MaxFatigue());
    return behaviour;
}

void BM_StrikePayloadsThreeEnchantments(benchmark::State& state)
{
    // Declared first, so it is destroyed last, after the sword and the other locals of this
    // function.
    km::bench::BenchContentRoot root("km-bench-afflictions-strike", [](const std::filesystem::path&) {});
    StartBroker();
    KorvanmereEntityBehaviour* attacker = MakeEntity(EntityTypes::Player, 5);
    KorvanmereEntityBehaviour* target = MakeEntity(EntityTypes::EnemyMonster, 5);
    auto* manager = attacker->sceneObject().AddComponent<EntityEffectManager>();
    KorvanmereCoreItem sword;
    sword.maxCondition = sword.currentCondition = 1000;
    // Three equal entries, so one strike has to go through the same effect three times.
    sword.SetCustomEnchantments(std::vector<CustomEnchantment>(3, CustomEnchantment{SharpEdge::EffectKey, ""}));
    int32_t damage = 0;
    for (auto _ : state)
    {
        damage = manager->DoItemEnchantmentPayloads(EnchantmentPayloadFlags::Strikes, &sword, nullptr, target, 10);
        benchmark::DoNotOptimize(damage);
    }
    // The result of the last strike, reported so that a change in the payload's outcome shows up
    // beside the time.
    state.counters["damage"] = damage;
}
BENCHMARK(BM_StrikePayloadsThreeEnchantments)->Unit(benchmark::kNanosecond);

void BM_ThreeDayRestThreeDiseasesTwoPoisons(benchmark::State& state)
{
    km::bench::BenchContentRoot root("km-bench-afflictions-rest", [](const std::filesystem::path&) {});
    SteppedBroker* broker = StartBroker();
    KorvanmereEntityBehaviour* player = MakeEntity(EntityTypes::Player, 5);
    auto* manager = player->sceneObject().AddComponent<EntityEffectManager>();
    // Kept so that each iteration can rewind the clock to the same minute.
    const uint32_t start = broker->minute;
    for (auto _ : state)
    {
        // Clearing the old bundles and assigning new ones is setup, so it is kept out of the
        // measured time.
        state.PauseTiming();
        manager->WipeAllBundles();
        // Rewound before the afflictions are assigned, so that they begin at the start of the rest
        // and not at the end of the previous one.
        broker->minute = start;
        // Saving throws are bypassed here and for the poisons, so that chance does not decide how
        // many afflictions a run carries.
        for (Diseases disease : {Diseases::Plague, Diseases::Cholera, Diseases::CalvaronsCurse})
            manager->AssignBundle(manager->CreateDisease(disease), AssignBundleFlags::BypassSavingThrows);
        for (Poisons poison : {Poisons::Arsenic, Poisons::Drothweed})
            manager->AssignBundle(manager->CreatePoison(poison), AssignBundleFlags::BypassSavingThrows);
        state.ResumeTiming();
        // 3 * 1440 = 4,320 rounds. With a start of 100000 the first round sees minute 100001 and
        // the last 104320; the clock moves before the round, so no round sees the starting minute.
        for (int32_t minute = 1; minute <= 3 * 1440; ++minute)
        {
            broker->minute = start + static_cast<uint32_t>(minute);
            manager->DoMagicRound();
        }
    }
    // Bundles are wiped at the start of an iteration, not at its end, so this still sees what the
    // last rest left behind.
    state.counters["bundles_left"] = manager->EffectCount();
}
BENCHMARK(BM_ThreeDayRestThreeDiseasesTwoPoisons)->Unit(benchmark::kMillisecond);

constexpr int32_t enemyCount = 200;

// Builds one entry of a bundle. The second call starts from the settings the first returned, so
// the entry carries both its magnitude and its duration of 1000.
EffectEntry Lasting(const char* key, int32_t magnitude)
{
    EffectSettings settings = BaseEntityEffect::SetEffectMagnitude(EffectSettings{}, magnitude, magnitude, 0, 0, 1);
    settings = BaseEntityEffect::SetEffectDuration(settings, 1000, 0, 1);
    return EffectEntry{key, settings, std::nullopt};
}

// Uses the plain broker, as no magic rounds are stepped in the save benchmarks. The returned
// pointers refer to components of scene objects, so they are good only while the content root of
// the calling benchmark lives.
std::vector<EntityEffectManager*> MakeEnemies()
{
    SceneObject::Create(EntityEffectBroker::objectName)->AddComponent<EntityEffectBroker>()->StartUp();
    std::vector<EntityEffectManager*> managers;
    for (int32_t i = 0; i < enemyCount; ++i)
    {
        auto* behaviour = SceneObject::Create("Enemy")->AddComponent<KorvanmereEntityBehaviour>();
        behaviour->EntityType = EntityTypes::EnemyMonster;
        behaviour->SetEntity(std::make_shared<BenchEntity>(behaviour, 1));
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
        // The enemy is the caster of its own bundle, matching the caster-only target above.
        manager->AssignBundle(EntityEffectBundle(settings, behaviour));
        managers.push_back(manager);
    }
    return managers;
}

// Collects one list of bundle records per manager, in the order of the managers. The restore
// benchmark depends on that order to give each manager its own records back.
std::string WriteAll(const std::vector<EntityEffectManager*>& managers)
{
    std::vector<std::vector<EffectBundleSaveData_v1>> records;
    records.reserve(managers.size());
    for (const EntityEffectManager* manager : managers)
        records.push_back(manager->GetInstancedBundlesSaveData());
    return SaveLoadManager::Serialize(records, false);
}

// The enemies are made once outside the loop. Each iteration covers both gathering the records and
// turning them into text.
void BM_Write200EnemiesBundles(benchmark::State& state)
{
    km::bench::BenchContentRoot root("km-bench-afflictions-write", [](const std::filesystem::path&) {});
    const std::vector<EntityEffectManager*> managers = MakeEnemies();
    size_t bytes = 0;
    for (auto _ : state)
    {
        const std::string text = WriteAll(managers);
        // Taken inside the loop because the text is gone when the iteration ends.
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
    // Written once before timing starts, so the loop measures only parsing and restoring.
    const std::string text = WriteAll(managers);
    for (auto _ : state)
    {
        const auto records = SaveLoadManager::Deserialize<std::vector<std::vector<EffectBundleSaveData_v1>>>(text);
        // Pairs by index without a bounds check. This holds because the text was written from this
        // same list, giving one record list per manager. From the second iteration on, the
        // managers being restored have already been through a restore.
        for (size_t i = 0; i < managers.size(); ++i)
            managers[i]->RestoreInstancedBundleSaveData(records[i]);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    // Looks at the first enemy's first bundle, which must exist after the restore. Four effects
    // went into each bundle, so a lower number shows that some did not come back.
    state.counters["effects"] = static_cast<double>(managers.front()->EffectBundles().front()->liveEffects.size());
}
BENCHMARK(BM_Restore200EnemiesBundles)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
