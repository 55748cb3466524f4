// Speed of making loot: a pile of rows "T" (weapons and armour for
// certain) and "Q" (a coven's mix) for a level-30 player, and one random
// regular magic item, on the game's own item resources; and a steel
// longsword's picture from the demo data, read cold (a fresh catalogue with
// an empty cache) and from the cache.
#include "BenchContentRoot.h"
#include "BenchDemoData.h"

#include "core/content/KorvanmereCore.h"
#include "engine/Resources.h"
#include "player/StandInPlayerEntity.h"
#include "rules/items/ItemBuilder.h"
#include "rules/items/ItemHelper.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/items/LootTables.h"
#include "text/TextManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

std::unique_ptr<km::bench::BenchContentRoot> MakeRoot(bool demoData = false)
{
    return std::make_unique<km::bench::BenchContentRoot>("km-bench-loot", [demoData](const fs::path& folder) {
        if (demoData)
            km::bench::WriteDemoData(folder);
        for (const char* name : {"ItemTemplates", "MagicItemTemplates", "books", "LootTables"})
        {
            std::ifstream in(fs::path(KM_SOURCE_DIR) / "assets" / "Resources" / (std::string(name) + ".json"),
                             std::ios::binary);
            km::Resources::RegisterText(name, std::string(std::istreambuf_iterator<char>(in), {}));
        }
        km::TextManager::Register();
    });
}

void LootOfRow(benchmark::State& state, const char* key)
{
    const auto root = MakeRoot();
    km::StandInPlayerEntity player;
    player.level = 30;
    player.Register();
    km::KorvanmereCore::ItemHelper();
    const km::LootChanceMatrix row = km::LootTables::GetMatrix(key);
    size_t items = 0;
    for (auto _ : state)
    {
        const std::vector<km::ItemPtr> pile = km::LootTables::GenerateRandomLoot(row, player);
        items += pile.size();
        benchmark::DoNotOptimize(pile.data());
    }
    state.counters["items/pile"] = benchmark::Counter(static_cast<double>(items) / static_cast<double>(state.iterations()));
}

void GenerateRandomLootT(benchmark::State& state)
{
    LootOfRow(state, "T");
}
BENCHMARK(GenerateRandomLootT)->Unit(benchmark::kMicrosecond);

void GenerateRandomLootQ(benchmark::State& state)
{
    LootOfRow(state, "Q");
}
BENCHMARK(GenerateRandomLootQ)->Unit(benchmark::kMicrosecond);

void CreateRandomMagicItem(benchmark::State& state)
{
    const auto root = MakeRoot();
    km::KorvanmereCore::ItemHelper();
    for (auto _ : state)
        benchmark::DoNotOptimize(km::ItemBuilder::CreateRandomMagicItem(30, km::Genders::Male, km::Races::Vardan));
}
BENCHMARK(CreateRandomMagicItem)->Unit(benchmark::kMicrosecond);

// Reads the picture once; false (the run marked failed) when it cannot be read.
bool ReadPicture(benchmark::State& state, km::ItemHelper& catalogue, const km::KorvanmereCoreItem& item)
{
    try
    {
        benchmark::DoNotOptimize(catalogue.GetItemImage(item));
        return true;
    }
    catch (const std::exception& error)
    {
        state.SkipWithError(error.what());
        return false;
    }
}

void ItemPictureCold(benchmark::State& state)
{
    const auto root = MakeRoot(true);
    const km::ItemPtr sword = km::ItemBuilder::CreateWeapon(km::Weapons::Longsword, km::WeaponMaterialTypes::Steel);
    for (auto _ : state)
    {
        state.PauseTiming();
        auto catalogue = std::make_unique<km::ItemHelper>();
        state.ResumeTiming();
        if (!ReadPicture(state, *catalogue, *sword))
            break;
        state.PauseTiming();
        catalogue.reset();
        state.ResumeTiming();
    }
}
// Each run makes a whole catalogue outside the timing: a fixed count keeps it short.
BENCHMARK(ItemPictureCold)->Unit(benchmark::kMicrosecond)->Iterations(200);

void ItemPictureCached(benchmark::State& state)
{
    const auto root = MakeRoot(true);
    const km::ItemPtr sword = km::ItemBuilder::CreateWeapon(km::Weapons::Longsword, km::WeaponMaterialTypes::Steel);
    km::ItemHelper catalogue;
    if (!ReadPicture(state, catalogue, *sword))
        return;
    for (auto _ : state)
        if (!ReadPicture(state, catalogue, *sword))
            break;
}
BENCHMARK(ItemPictureCached)->Unit(benchmark::kMicrosecond);

} // namespace
