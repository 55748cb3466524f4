// Afflictions and item powers: one weapon strike's payloads over three
// enchantments, and a three-day rest (4,320 magic rounds, minute by minute)
// of a player carrying three diseases and two poisons.
#include "BenchContentRoot.h"

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "magic/EntityEffectBroker.h"
#include "magic/EntityEffectManager.h"
#include "magic/effects/AfflictionEffects.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/items/KorvanmereCoreItem.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace km;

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
    uint32_t minute = 100000;

protected:
    uint32_t CurrentClassicMinute() const override { return minute; }
};

// A strike power that adds 1 to the damage.
class SharpEdge : public EntityEffect<SharpEdge>
{
public:
    static constexpr const char* EffectKey = "Bench-SharpEdge";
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
        properties.Key = EffectKey;
        properties.EnchantmentPayloadFlags = EnchantmentPayloadFlags::Strikes;
    }
};

SteppedBroker* StartBroker()
{
    auto* broker = SceneObject::Create(EntityEffectBroker::objectName)->AddComponent<SteppedBroker>();
    broker->StartUp();
    broker->RegisterEffectTemplate(BaseEntityEffect::Create<SharpEdge>());
    return broker;
}

KorvanmereEntityBehaviour* MakeEntity(EntityTypes type, int32_t level)
{
    auto* behaviour = SceneObject::Create("Entity")->AddComponent<KorvanmereEntityBehaviour>();
    behaviour->EntityType = type;
    behaviour->SetEntity(std::make_shared<BenchEntity>(behaviour, level));
    KorvanmereEntity& entity = *behaviour->Entity();
    for (int32_t stat = 0; stat < 8; ++stat)
        entity.Stats().SetPermanentStatValue(stat, 80);
    entity.SetMaxHealth(100000);
    entity.SetHealth(100000);
    entity.SetMaxMagicka(100000);
    entity.SetMagicka(100000);
    entity.SetFatigue(entity.MaxFatigue());
    return behaviour;
}

void BM_StrikePayloadsThreeEnchantments(benchmark::State& state)
{
    km::bench::BenchContentRoot root("km-bench-afflictions-strike", [](const std::filesystem::path&) {});
    StartBroker();
    KorvanmereEntityBehaviour* attacker = MakeEntity(EntityTypes::Player, 5);
    KorvanmereEntityBehaviour* target = MakeEntity(EntityTypes::EnemyMonster, 5);
    auto* manager = attacker->sceneObject().AddComponent<EntityEffectManager>();
    KorvanmereCoreItem sword;
    sword.maxCondition = sword.currentCondition = 1000;
    sword.SetCustomEnchantments(std::vector<CustomEnchantment>(3, CustomEnchantment{SharpEdge::EffectKey, ""}));
    int32_t damage = 0;
    for (auto _ : state)
    {
        damage = manager->DoItemEnchantmentPayloads(EnchantmentPayloadFlags::Strikes, &sword, nullptr, target, 10);
        benchmark::DoNotOptimize(damage);
    }
    state.counters["damage"] = damage;
}
BENCHMARK(BM_StrikePayloadsThreeEnchantments)->Unit(benchmark::kNanosecond);

void BM_ThreeDayRestThreeDiseasesTwoPoisons(benchmark::State& state)
{
    km::bench::BenchContentRoot root("km-bench-afflictions-rest", [](const std::filesystem::path&) {});
    SteppedBroker* broker = StartBroker();
    KorvanmereEntityBehaviour* player = MakeEntity(EntityTypes::Player, 5);
    auto* manager = player->sceneObject().AddComponent<EntityEffectManager>();
    const uint32_t start = broker->minute;
    for (auto _ : state)
    {
        state.PauseTiming();
        manager->WipeAllBundles();
        broker->minute = start;
        for (Diseases disease : {Diseases::Plague, Diseases::Cholera, Diseases::CalvaronsCurse})
            manager->AssignBundle(manager->CreateDisease(disease), AssignBundleFlags::BypassSavingThrows);
        for (Poisons poison : {Poisons::Arsenic, Poisons::Drothweed})
            manager->AssignBundle(manager->CreatePoison(poison), AssignBundleFlags::BypassSavingThrows);
        state.ResumeTiming();
        for (int32_t minute = 1; minute <= 3 * 1440; ++minute)
        {
            broker->minute = start + static_cast<uint32_t>(minute);
            manager->DoMagicRound();
        }
    }
    state.counters["bundles_left"] = manager->EffectCount();
}
BENCHMARK(BM_ThreeDayRestThreeDiseasesTwoPoisons)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
