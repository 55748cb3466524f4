// Speed of the combat and cost formulas (ns per call): one attack's damage
// with the player's steel longsword, with a monster's three natural
// attacks and with a class enemy's fists; a saving throw; and the classic
// casting cost of each spell of the demo spell table, and the enchantment
// points of a cast-when power with the spell table kept or read anew.
#include "BenchContentRoot.h"
#include "BenchDemoData.h"

#include "classic_data/tables/KorvanmereSpellReader.h"
#include "engine/Resources.h"
#include "engine/scene/SceneObject.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/items/ItemEnums.h"
#include "rules/items/ItemHelper.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "text/TextManager.h"
#include "utility/Dice100.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace km;

// The demo data, the player (level 5, every attribute and skill 50) and an
// enemy of each kind with its health kept high.
struct Duel
{
    // Declared first, so it is destroyed last, after the entities and the sword that were made
    // from its data.
    std::unique_ptr<bench::BenchContentRoot> root;
    std::shared_ptr<PlayerEntity> player;
    std::shared_ptr<EnemyEntity> monster, fighter;
    ItemPtr sword;

    Duel()
    {
        // The root comes before everything else, as the item templates and texts registered in its
        // callback must be there before the player and the sword are made.
        root = std::make_unique<bench::BenchContentRoot>("km-bench-combat", [](const fs::path& folder) {
            bench::WriteDemoData(folder);
            for (const char* name : {"ItemTemplates", "MagicItemTemplates", "books"})
            {
                // Opened as binary and read through a stream buffer iterator, so the JSON text
                // arrives byte for byte, white space included.
                std::ifstream in(fs::path(KM_SOURCE_DIR) / "assets" / "Resources" / (std::string(name) + ".json"),
                                 std::ios::binary);
                // The bare name without the extension is the key the text is registered under.
                Resources::RegisterText(name, std::string(std::istreambuf_iterator<char>(in), {}));
            }
            TextManager::Register();
        });
        FormulaHelper::Reset();
        player = std::make_shared<PlayerEntity>(nullptr);
        player->SetEntityDefaults();
        // Comes after SetEntityDefaults, so that the values of 50 are the ones that stand.
        Even(*player);
        player->SetLevel(5);
        // The item takes an index within its group rather than the weapon's enum value, so
        // GetGroupIndex converts the one to the other.
        sword = std::make_shared<KorvanmereCoreItem>(
            ItemGroups::Weapons, ItemHelper::GetGroupIndex(ItemGroups::Weapons, static_cast<int32_t>(Weapons::Longsword)));
        sword->nativeMaterialValue = static_cast<int32_t>(WeaponMaterialTypes::Steel);

        MobileEnemy bear;
        bear.ID = 4;
        bear.Level = 5;
        // Equal bounds leave no spread in the health, so every run starts from the same 1,000
        // points.
        bear.MinHealth = bear.MaxHealth = 1000;
        // Three damage ranges, 2 to 8 twice and 4 to 12 once, give the monster its three attacks;
        // together they span 8 to 28 points.
        bear.MinDamage = 2;
        bear.MaxDamage = 8;
        bear.MinDamage2 = 2;
        bear.MaxDamage2 = 8;
        bear.MinDamage3 = 4;
        bear.MaxDamage3 = 12;
        monster = Make(bear, EntityTypes::EnemyMonster);
        MobileEnemy knight;
        // Only the ID, 144, is set; the other fields keep the defaults of MobileEnemy.
        knight.ID = 128 + 16;
        fighter = Make(knight, EntityTypes::EnemyClass);
    }

    // Levels out the differences between entities, so that the benchmarks compare the formulas'
    // paths and not the strength of the fighters. Count closes the skill enum and serves as the
    // loop's bound, while the eight attributes are a literal here.
    static void Even(KorvanmereEntity& entity)
    {
        for (int32_t i = 0; i < 8; ++i)
            entity.Stats().SetPermanentStatValue(i, 50);
        for (int32_t i = 0; i < static_cast<int32_t>(KMCareer::Skills::Count); ++i)
            entity.Skills().SetPermanentSkillValue(i, 50);
    }

    // Registers a blank career under the record's ID first, so that it is in place when
    // SetEnemyCareer runs. Even comes last, so its values hold whatever the career has set.
    static std::shared_ptr<EnemyEntity> Make(const MobileEnemy& record, EntityTypes type)
    {
        KorvanmereEntity::RegisterCustomCareerTemplate(record.ID, KMCareer{});
        auto enemy = std::make_shared<EnemyEntity>(nullptr);
        enemy->SetEnemyCareer(record, type);
        Even(*enemy);
        return enemy;
    }
};

// The rate flag divides the value by the elapsed seconds and the invert flag turns the result
// over, which leaves nanoseconds per call. For 2,000,000 calls in 0.5 seconds: 0.002 / 0.5 =
// 0.004, and 1 / 0.004 = 250 ns.
void Report(benchmark::State& state, int64_t calls)
{
    state.counters["ns_per_call"] = benchmark::Counter(static_cast<double>(calls) * 1e-9,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The number picks the attacker: 0 is the player, 1 the monster, and any other value the class
// enemy. The player strikes the monster with the sword; both enemies strike the player without a
// weapon.
void AttackDamage(benchmark::State& state, int32_t who)
{
    Duel duel;
    // The branches have different pointer types, so each is cast to the common base to give the
    // conditional one type.
    KorvanmereEntity* attacker = who == 0   ? static_cast<KorvanmereEntity*>(duel.player.get())
                                 : who == 1 ? static_cast<KorvanmereEntity*>(duel.monster.get())
                                            : static_cast<KorvanmereEntity*>(duel.fighter.get());
    KorvanmereEntity* target = who == 0 ? static_cast<KorvanmereEntity*>(duel.monster.get()) : duel.player.get();
    KorvanmereCoreItem* weapon = who == 0 ? duel.sword.get() : nullptr;
    int64_t calls = 0;
    // The damage is only summed here and not taken off the target's health by the loop.
    int64_t total = 0;
    for (auto _ : state)
    {
        total += FormulaHelper::CalculateAttackDamage(attacker, target, false, 0, weapon);
        // Keep the sword from breaking.
        duel.sword->currentCondition = duel.sword->maxCondition;
        ++calls;
    }
    benchmark::DoNotOptimize(total);
    Report(state, calls);
}

void AttackDamagePlayersLongsword(benchmark::State& state)
{
    AttackDamage(state, 0);
}
BENCHMARK(AttackDamagePlayersLongsword);

void AttackDamageMonstersThreeNaturalAttacks(benchmark::State& state)
{
    AttackDamage(state, 1);
}
BENCHMARK(AttackDamageMonstersThreeNaturalAttacks);

void AttackDamageClassEnemysFists(benchmark::State& state)
{
    AttackDamage(state, 2);
}
BENCHMARK(AttackDamageClassEnemysFists);

void SavingThrow(benchmark::State& state)
{
    Duel duel;
    int64_t calls = 0;
    int64_t total = 0;
    for (auto _ : state)
    {
        // The last argument cycles through 0 to 15 with the call count, so call 17 passes 1; the
        // average then covers a spread of values instead of a single one.
        total += FormulaHelper::SavingThrow(KMCareer::Elements::Magic,
                                            KMCareer::EffectFlags::Magic | KMCareer::EffectFlags::Paralysis,
                                            *duel.player, static_cast<int32_t>(calls & 15));
        ++calls;
    }
    benchmark::DoNotOptimize(total);
    Report(state, calls);
}
BENCHMARK(SavingThrow);

void CalculateCastingCostDemoSpells(benchmark::State& state)
{
    // Must come before the spells are read, because its constructor writes the demo data they come
    // from.
    Duel duel;
    const std::optional<std::vector<SpellRecordData>> spells = KorvanmereSpellReader::ReadSpellsFile();
    // Stops the benchmark on a missing or empty table; with no spells there would be no calls to
    // divide the time by.
    if (!spells || spells->empty())
        throw std::runtime_error("the demo spell table did not load");
    int64_t calls = 0;
    int64_t total = 0;
    for (auto _ : state)
    {
        for (const SpellRecordData& spell : *spells)
            total += FormulaHelper::CalculateCastingCost(spell, (calls & 1) != 0);
        // Counts spells, not passes, so that ns_per_call is the cost of one spell whatever the
        // length of the table.
        calls += static_cast<int64_t>(spells->size());
    }
    benchmark::DoNotOptimize(total);
    Report(state, calls);
    state.counters["spells"] = static_cast<double>(spells->size());
}
BENCHMARK(CalculateCastingCostDemoSpells);

} // namespace

namespace {

// The enchantment points of a cast-when power: from the spell table kept
// for the folder, and with the table read anew for every cost (as before
// the table was kept).
void SpellEnchantPtCost(benchmark::State& state)
{
    Duel duel;
    // Set by the registration: argument 0 keeps the table between calls and argument 1 drops it
    // before each one.
    const bool readAnew = state.range(0) != 0;
    int64_t calls = 0;
    int64_t total = 0;
    for (auto _ : state)
    {
        // Inside the timed loop on purpose, so that the reading is part of the measured cost.
        if (readAnew)
            FormulaHelper::ForgetClassicSpells();
        // Goes round the spell numbers 0 to 9, so call 23 asks for spell 3.
        total += FormulaHelper::GetSpellEnchantPtCost(static_cast<int32_t>(calls % 10));
        ++calls;
    }
    // A sum of zero means that no spell had a cost, and timing that would say nothing about the
    // formula.
    if (total == 0)
        throw std::runtime_error("the demo spells cost nothing");
    Report(state, calls);
}
// Registers two runs, shown as readAnew:0 and readAnew:1, so that the two costs stand side by
// side.
BENCHMARK(SpellEnchantPtCost)->ArgName("readAnew")->Arg(0)->Arg(1);

} // namespace
