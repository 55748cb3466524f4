// The artifact powers: one magic round, and one frame of constant effects,
// of a player wearing three artifacts (Derur's Star, the Mace of Grathun
// Vok and the Masque of Cressil), with the allocations of a round.
#include "AllocationCounter.h"
#include "BenchContentRoot.h"

#include "engine/scene/SceneObject.h"
#include "magic/EntityEffectBroker.h"
#include "magic/EntityEffectManager.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/items/EquipSlots.h"
#include "rules/items/ItemEnums.h"
#include "rules/items/KorvanmereCoreItem.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

using namespace km;

// Dresses a player in three enchanted items and times what the effect manager does with them.
// MakeWearer builds the broker, the player and the items, and applies each item's enchantment;
// both benchmarks then call one manager method over and over on a fresh wearer. The manager is a
// plain pointer to a component on the player's scene object, while the items are held by shared
// pointers. The enchantment call receives only a raw item pointer, so the wearer must stay in
// scope for as long as the manager is used.
struct Wearer
{
    EntityEffectManager* manager = nullptr;
    std::array<ItemPtr, 3> artifacts;
};

Wearer MakeWearer()
{
    SceneObject::Create(EntityEffectBroker::objectName)->AddComponent<EntityEffectBroker>()->StartUp();
    auto* behaviour = SceneObject::Create("Player")->AddComponent<KorvanmereEntityBehaviour>();
    behaviour->EntityType = EntityTypes::Player;
    // The type is set before the entity is fetched from the behaviour and filled in; keep that
    // order.
    behaviour->SetEntityType(EntityTypes::Player);
    KorvanmereEntity& entity = *behaviour->Entity();
    for (int32_t stat = 0; stat < 8; ++stat)
        entity.Stats().SetPermanentStatValue(stat, 50);
    entity.SetMaxHealth(100);
    entity.SetHealth(100);
    Wearer wearer;
    wearer.manager = behaviour->sceneObject().AddComponent<EntityEffectManager>();
    // Read in step with the slots below: index 1, for example, puts the Mace in the right hand.
    // Both lists, the loop bound and the artifacts array must keep the same length.
    const ArtifactsSubTypes kinds[] = {ArtifactsSubTypes::Derurs_Star, ArtifactsSubTypes::Mace_of_Grathun_Vok,
                                       ArtifactsSubTypes::Masque_of_Cressil};
    const EquipSlots slots[] = {EquipSlots::Amulet0, EquipSlots::RightHand, EquipSlots::Amulet1};
    for (size_t i = 0; i < 3; ++i)
    {
        ItemPtr item = std::make_shared<KorvanmereCoreItem>();
        item->maxCondition = item->currentCondition = 1000;
        // The enchantment type only says that this is an artifact; which one it is travels as the
        // 16-bit parameter.
        item->SetLegacyEnchantments(std::vector<KorvanmereEnchantment>{
            {EnchantmentTypes::SpecialArtifactEffect, static_cast<int16_t>(kinds[i])}});
        item->SetEquipSlot(slots[i]);
        // The two flags are joined, so one call covers both being equipped and being held. The
        // slot is already set by then.
        wearer.manager->DoItemEnchantmentPayloads(EnchantmentPayloadFlags::Equipped | EnchantmentPayloadFlags::Held,
                                                  item.get(), nullptr, behaviour);
        wearer.artifacts[i] = item;
    }
    return wearer;
}

void BM_ArtifactsRound(benchmark::State& state)
{
    km::bench::BenchContentRoot root("km-bench-artifacts-round", [](const std::filesystem::path&) {});
    const Wearer wearer = MakeWearer();
    int64_t allocations = 0;
    for (auto _ : state)
    {
        // The counter is a running total, so only the difference counts: 5,000 before and 5,012
        // after make 12. The value is overwritten each time, so the report shows the last round,
        // not an average.
        const int64_t before = benchAllocations.load();
        wearer.manager->DoMagicRound();
        allocations = benchAllocations.load() - before;
    }
    state.counters["bundles"] = static_cast<double>(wearer.manager->EffectCount());
    state.counters["allocs"] = static_cast<double>(allocations);
}
BENCHMARK(BM_ArtifactsRound)->Unit(benchmark::kMicrosecond);

void BM_ArtifactsConstantEffects(benchmark::State& state)
{
    km::bench::BenchContentRoot root("km-bench-artifacts-frame", [](const std::filesystem::path&) {});
    const Wearer wearer = MakeWearer();
    for (auto _ : state)
        wearer.manager->DoConstantEffects();
    state.counters["bundles"] = static_cast<double>(wearer.manager->EffectCount());
}
BENCHMARK(BM_ArtifactsConstantEffects)->Unit(benchmark::kMicrosecond);

} // namespace
