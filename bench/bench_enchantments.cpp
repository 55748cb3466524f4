// Item enchantments: one magic round and one constant-effect pass of a
// player wearing six enchanted items (a held spell, extra spell points,
// strengthened armour, regeneration, good repute and a decaying item) and
// three artifacts (Derur's Star, the Mace of Grathun Vok and the Masque of
// Cressil); the item maker's choice lists of the three casting enchantments;
// the soul-bound choice list over a pack of 100 filled soul gems; and the
// artifacts alone, a round and a frame, with the allocations of a round;
// and a lycanthrope's frame.
#include "AllocationCounter.h"
#include "BenchContentRoot.h"

#include "engine/localization/LocalizationStore.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/tables/SpellsWriter.h"
#include "magic/EntityEffectBroker.h"
#include "magic/EntityEffectManager.h"
#include "magic/effects/CurseSupport.h"
#include "magic/effects/LycanthropyEffect.h"
#include "rules/RulesServices.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/items/EquipSlots.h"
#include "rules/items/ItemCollection.h"
#include "rules/items/ItemEnums.h"
#include "rules/items/ItemHelper.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "text/TextManager.h"

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace {

using namespace km;
namespace fs = std::filesystem;

// The override replaces the clock the broker reads, so classic time stands still until a benchmark
// changes the minute. That makes the number of rounds per iteration repeatable, whatever the real
// time taken.
class SteppedBroker : public EntityEffectBroker
{
public:
    uint32_t minute = 100000;

protected:
    uint32_t CurrentClassicMinute() const override { return minute; }
};

// Spells 0 to 99, each healing health at range.
void WriteSpells(const fs::path& dataFolder)
{
    // Ids and names both come from the loop counter, so entry 37 is spell 37 with the name "Spell
    // 37". The function is handed to BenchContentRoot as its callback, which supplies the data
    // folder to write into.
    std::vector<SpellRecordData> spells;
    for (int32_t id = 0; id < 100; ++id)
    {
        SpellRecordData spell = fixtures::MakeSpell(id, "Spell " + std::to_string(id), 10, 8);
        spell.rangeType = 0;
        spell.element = 4;
        spells.push_back(spell);
    }
    fixtures::WriteFile(dataFolder / "SPELLS.STD", fixtures::EncodeSpellsFile(spells));
}

// The game's item templates, for soul gems.
void UseGameResources()
{
    // Each pair joins a file in the source tree to the resource name that ItemHelper defines for
    // it. The text is registered under that name, so items made afterwards can find their
    // templates.
    for (const auto& [file, name] : {std::pair{"ItemTemplates.json", ItemHelper::itemTemplatesFilename},
                                     std::pair{"MagicItemTemplates.json", ItemHelper::magicItemTemplatesFilename}})
    {
        std::ifstream in(fs::path(KM_SOURCE_DIR) / "assets" / "Resources" / file);
        std::stringstream text;
        text << in.rdbuf();
        Resources::RegisterText(name, text.str());
    }
}

// The game's own texts, for the creatures' names.
void UseGameTexts()
{
    // The path is set before the store is reset and the manager registered, so what they read from
    // then on comes from the source tree's assets.
    Paths::SetAssetsPath(fs::path(KM_SOURCE_DIR) / "assets");
    LocalizationStore::Reset();
    TextManager::Register();
    // The result is dropped on purpose: the call is made for its set-up, which then falls outside
    // the timed loop.
    TextManager::Instance();
}

// The round timer is initialised while the minute still has its starting value, so later steps are
// counted from there. The artifact and lycanthrope benchmarks don't come through here, since they
// call DoMagicRound themselves and need no timer.
SteppedBroker* StartBroker()
{
    auto* broker = SceneObject::Create(EntityEffectBroker::objectName)->AddComponent<SteppedBroker>();
    broker->StartUp();
    broker->InitMagicRoundTimer();
    return broker;
}

// SetEntityType has to run before Entity() is dereferenced. Health starts at half of a very large
// maximum, 50,000 of 100,000, which leaves room in both directions for effects that heal or harm
// over many iterations.
EntityEffectManager* MakePlayer()
{
    auto* behaviour = SceneObject::Create("Player")->AddComponent<KorvanmereEntityBehaviour>();
    behaviour->EntityType = EntityTypes::Player;
    behaviour->SetEntityType(EntityTypes::Player);
    KorvanmereEntity& entity = *behaviour->Entity();
    for (int32_t stat = 0; stat < 8; ++stat)
        entity.Stats().SetPermanentStatValue(stat, 80);
    entity.SetMaxHealth(100000);
    entity.SetHealth(50000);
    entity.SetMaxMagicka(1000);
    entity.SetMagicka(1000);
    return behaviour->sceneObject().AddComponent<EntityEffectManager>();
}

// The set-up equips nine items, one enchantment each, and the loop then drives the player through
// the broker's clock as well as directly. The timing therefore covers the broker's own work, not
// just the player's manager.
void BM_PlayerRoundSixEnchantedItemsThreeArtifacts(benchmark::State& state)
{
    bench::BenchContentRoot root("km-bench-enchantments-round", WriteSpells);
    SteppedBroker* broker = StartBroker();
    EntityEffectManager* player = MakePlayer();
    KorvanmereEntity& entity = *player->Entity();
    // This hook passes enchantment payloads raised by the rules code to the manager of the item's
    // owner. An owner without a manager gets the incoming damage back unchanged. The lambda
    // captures nothing, so it holds no reference to this function's locals.
    RulesServices::DoItemEnchantmentPayloads = [](KorvanmereEntity& owner, EnchantmentPayloadFlags flags,
                                                  KorvanmereCoreItem& item, ItemCollection* collection,
                                                  int32_t damageIn) {
        EntityEffectManager* manager = EntityEffectManager::Of(*owner.EntityBehaviour());
        return manager ? manager->DoItemEnchantmentPayloads(flags, &item, collection, owner.EntityBehaviour(), damageIn)
                       : damageIn;
    };
    const std::vector<KorvanmereEnchantment> powers = {
        {EnchantmentTypes::CastWhenHeld, 37},     {EnchantmentTypes::ExtraSpellPts, 0},
        {EnchantmentTypes::StrengthensArmor, -1}, {EnchantmentTypes::RegensHealth, 0},
        {EnchantmentTypes::GoodRepWith, 5},       {EnchantmentTypes::ItemDeteriorates, 0},
        {EnchantmentTypes::SpecialArtifactEffect, static_cast<int16_t>(ArtifactsSubTypes::Derurs_Star)},
        {EnchantmentTypes::SpecialArtifactEffect, static_cast<int16_t>(ArtifactsSubTypes::Mace_of_Grathun_Vok)},
        {EnchantmentTypes::SpecialArtifactEffect, static_cast<int16_t>(ArtifactsSubTypes::Masque_of_Cressil)},
    };
    // Slots pair with powers by index, so the fourth power, RegensHealth, sits in Amulet1. The
    // loop below is bounded by the powers alone, so adding a power needs a slot added here too.
    const EquipSlots slots[] = {EquipSlots::Ring0,     EquipSlots::Ring1,     EquipSlots::Amulet0,
                                EquipSlots::Amulet1,   EquipSlots::Bracelet0, EquipSlots::Bracelet1,
                                EquipSlots::Crystal0,  EquipSlots::RightHand, EquipSlots::Mark0};
    std::vector<ItemPtr> worn;
    for (size_t i = 0; i < powers.size(); ++i)
    {
        auto item = std::make_shared<KorvanmereCoreItem>();
        // The high condition lets the deteriorating item last through a great many rounds, so the
        // set of worn items stays the same while timing.
        item->maxCondition = item->currentCondition = 1000000;
        item->SetLegacyEnchantments(std::vector<KorvanmereEnchantment>{powers[i]});
        entity.Items().AddItem(item);
        item->SetEquipSlot(slots[i]);
        // Setting the slot is followed by raising the payloads by hand, with Equipped and Held
        // combined in one call. The manager gets a raw pointer to the item.
        player->DoItemEnchantmentPayloads(EnchantmentPayloadFlags::Equipped | EnchantmentPayloadFlags::Held, item.get(),
                                          &entity.Items(), nullptr);
        // This second shared pointer keeps the item alive until the function ends, even if the
        // collection should let go of it.
        worn.push_back(item);
    }
    for (auto _ : state)
    {
        // The minute must move before the clock is updated, because the broker reads it through
        // the override. The first iteration goes from 100000 to 100001, one classic minute and so
        // one round.
        ++broker->minute;
        broker->UpdateMagicRoundClock();
        player->DoConstantEffects();
    }
    state.counters["bundles"] = player->EffectCount();
    state.counters["maxMagickaMod"] = entity.MaxMagickaModifier();
    // The hook is static state and would otherwise stay in place for the benchmarks that run next.
    RulesServices::Reset();
}
BENCHMARK(BM_PlayerRoundSixEnchantedItemsThreeArtifacts)->Unit(benchmark::kMicrosecond);

void BM_CastingEnchantmentChoices(benchmark::State& state)
{
    bench::BenchContentRoot root("km-bench-enchantments-casting", WriteSpells);
    SteppedBroker* broker = StartBroker();
    // The templates are looked up once, before timing, so the loop measures only the building of
    // the choice lists. They belong to the broker and are not freed here. All three keys must be
    // registered, since the pointers are used unchecked.
    std::vector<BaseEntityEffect*> casting;
    for (const char* key : {"CastWhenUsed", "CastWhenHeld", "CastWhenStrikes"})
        casting.push_back(broker->GetEffectTemplate(key));
    size_t choices = 0;
    for (auto _ : state)
    {
        // Starting again from zero makes the counter the total of one pass over the three effects,
        // not a sum over all iterations.
        choices = 0;
        for (BaseEntityEffect* effect : casting)
            choices += effect->GetEnchantmentSettings().size();
        benchmark::DoNotOptimize(choices);
    }
    state.counters["choices"] = static_cast<double>(choices);
}
BENCHMARK(BM_CastingEnchantmentChoices)->Unit(benchmark::kMicrosecond);

// Order matters in the set-up: the item templates must be registered before the gems are made, and
// the player must exist before the pack can be filled. The broker then supplies the effect
// template whose list is timed.
void BM_SoulBoundChoicesHundredGems(benchmark::State& state)
{
    bench::BenchContentRoot root("km-bench-enchantments-souls", WriteSpells);
    UseGameResources();
    UseGameTexts();
    SteppedBroker* broker = StartBroker();
    EntityEffectManager* player = MakePlayer();
    ItemCollection& items = player->Entity()->Items();
    for (int32_t i = 0; i < 100; ++i)
    {
        // The item constructor takes a position within its group, so GetGroupIndex first turns
        // template 274 into its position in MiscItems.
        auto gem = std::make_shared<KorvanmereCoreItem>(ItemGroups::MiscItems,
                                                        ItemHelper::GetGroupIndex(ItemGroups::MiscItems, 274));
        // The remainder keeps the soul types in the range 0 to 42. A hundred gems make two full
        // turns of 43 and 14 more, so types 0 to 13 appear three times and the rest twice, which
        // gives the list duplicates to deal with.
        gem->trappedSoulType = static_cast<MobileTypes>(i % 43);
        items.AddItem(gem, ItemCollection::AddPosition::Back, true);
    }
    BaseEntityEffect* soulBound = broker->GetEffectTemplate("SoulBound");
    size_t choices = 0;
    for (auto _ : state)
    {
        choices = soulBound->GetEnchantmentSettings().size();
        benchmark::DoNotOptimize(choices);
    }
    state.counters["choices"] = static_cast<double>(choices);
}
BENCHMARK(BM_SoulBoundChoicesHundredGems)->Unit(benchmark::kMicrosecond);

// The manager pointer is not owned; the component belongs to its scene object. The array does own
// the artifacts, and since they are in no item collection, a Wearer must be kept for as long as
// its manager is used.
struct Wearer
{
    EntityEffectManager* manager = nullptr;
    std::array<ItemPtr, 3> artifacts;
};

// A plain broker is enough here, because the callers run rounds and frames directly and never step
// the clock. Kinds and slots pair by index, so the mace goes to RightHand.
Wearer MakeWearer()
{
    SceneObject::Create(EntityEffectBroker::objectName)->AddComponent<EntityEffectBroker>()->StartUp();
    auto* behaviour = SceneObject::Create("Player")->AddComponent<KorvanmereEntityBehaviour>();
    behaviour->EntityType = EntityTypes::Player;
    behaviour->SetEntityType(EntityTypes::Player);
    KorvanmereEntity& entity = *behaviour->Entity();
    for (int32_t stat = 0; stat < 8; ++stat)
        entity.Stats().SetPermanentStatValue(stat, 50);
    entity.SetMaxHealth(100);
    entity.SetHealth(100);
    Wearer wearer;
    wearer.manager = behaviour->sceneObject().AddComponent<EntityEffectManager>();
    const ArtifactsSubTypes kinds[] = {ArtifactsSubTypes::Derurs_Star, ArtifactsSubTypes::Mace_of_Grathun_Vok,
                                       ArtifactsSubTypes::Masque_of_Cressil};
    const EquipSlots slots[] = {EquipSlots::Amulet0, EquipSlots::RightHand, EquipSlots::Amulet1};
    for (size_t i = 0; i < 3; ++i)
    {
        ItemPtr item = std::make_shared<KorvanmereCoreItem>();
        item->maxCondition = item->currentCondition = 1000;
        item->SetLegacyEnchantments(std::vector<KorvanmereEnchantment>{
            {EnchantmentTypes::SpecialArtifactEffect, static_cast<int16_t>(kinds[i])}});
        item->SetEquipSlot(slots[i]);
        // The collection is null because these items are never added to the player's pack.
        wearer.manager->DoItemEnchantmentPayloads(EnchantmentPayloadFlags::Equipped | EnchantmentPayloadFlags::Held,
                                                  item.get(), nullptr, behaviour);
        wearer.artifacts[i] = item;
    }
    return wearer;
}

// The allocation count is overwritten in each iteration, so the counter shows the last round
// alone. Anything allocated once in the first round drops out of it when more than one iteration
// runs.
void BM_ArtifactsRound(benchmark::State& state)
{
    km::bench::BenchContentRoot root("km-bench-artifacts-round", [](const std::filesystem::path&) {});
    const Wearer wearer = MakeWearer();
    int64_t allocations = 0;
    for (auto _ : state)
    {
        const int64_t before = benchAllocations.load();
        wearer.manager->DoMagicRound();
        allocations = benchAllocations.load() - before;
    }
    state.counters["bundles"] = static_cast<double>(wearer.manager->EffectCount());
    state.counters["allocs"] = static_cast<double>(allocations);
}
BENCHMARK(BM_ArtifactsRound)->Unit(benchmark::kMicrosecond);

// No magic round is run, so the loop measures the constant effects in the state that equipping
// left them.
void BM_ArtifactsConstantEffects(benchmark::State& state)
{
    km::bench::BenchContentRoot root("km-bench-artifacts-frame", [](const std::filesystem::path&) {});
    const Wearer wearer = MakeWearer();
    for (auto _ : state)
        wearer.manager->DoConstantEffects();
    state.counters["bundles"] = static_cast<double>(wearer.manager->EffectCount());
}
BENCHMARK(BM_ArtifactsConstantEffects)->Unit(benchmark::kMicrosecond);

// One frame of a lycanthrope's effects in beast form with the urge to kill
// rising (the health limit, the reminder timer, the growl timer and the
// beast's flags).
void BM_LycanthropeFrame(benchmark::State& state)
{
    km::bench::BenchContentRoot root("km-bench-curses", [](const std::filesystem::path&) {});
    auto* broker = SceneObject::Create(EntityEffectBroker::objectName)->AddComponent<SteppedBroker>();
    broker->StartUp();
    // These callbacks are shared state and must be in place before the first round. The moon is
    // fixed at full to bring on the change, and the head refresh and voice do nothing, which keeps
    // their cost out of the timing.
    CurseSupport::World& world = CurseSupport::Current();
    world.IsFullMoon = [] { return true; };
    world.RefreshHUDHead = [] {};
    world.PlayWeaponVoice = [](int32_t) {};
    auto* behaviour = SceneObject::Create("Player")->AddComponent<KorvanmereEntityBehaviour>();
    behaviour->EntityType = EntityTypes::Player;
    behaviour->SetEntityType(EntityTypes::Player);
    KorvanmereEntity& entity = *behaviour->Entity();
    entity.SetLevel(5);
    entity.SetMaxHealth(500);
    entity.SetHealth(500);
    auto* manager = behaviour->sceneObject().AddComponent<EntityEffectManager>();
    // Bypassing saving throws keeps the curse from being resisted, so the benchmark doesn't depend
    // on chance.
    manager->AssignBundle(manager->CreateLycanthropyCurse(), AssignBundleFlags::BypassSavingThrows);
    // The cast gives null both when there is no racial override and when it is of another kind;
    // either way there is nothing to measure.
    auto* curse = dynamic_cast<LycanthropyEffect*>(manager->GetRacialOverrideEffect());
    if (!curse)
    {
        state.SkipWithError("no lycanthropy curse");
        return;
    }
    // The type is set before the round below, because that round is the one that changes the form.
    curse->SetInfectionType(LycanthropyTypes::Werewolf);
    manager->DoMagicRound(); // the full moon: beast form
    // The jump comes after the change, so the beast form began at minute 100000 and the loop runs
    // 600 minutes past needToKillPeriod. The minute then stays fixed, and each iteration measures
    // the same moment.
    broker->minute += LycanthropyEffect::needToKillPeriod + 600;
    for (auto _ : state)
    {
        // Clearing first lets each frame apply its constant effects afresh instead of on top of
        // those of the frame before.
        entity.ClearConstantEffects();
        manager->DoConstantEffects();
        benchmark::DoNotOptimize(entity.MaxHealth());
    }
    // The counters show whether the measured state was the intended one: beast should be 1, and
    // max_health can be compared with the 500 set above.
    state.counters["beast"] = curse->IsTransformed() ? 1 : 0;
    state.counters["max_health"] = entity.MaxHealth();
    CurseSupport::Reset();
}
BENCHMARK(BM_LycanthropeFrame)->Unit(benchmark::kMicrosecond);

} // namespace
