// Speed of making loot: a pile of rows "T" (weapons and armour for
// certain) and "Q" (a coven's mix) for a level-30 player, and one random
// regular magic item, on the game's own item resources.
#include "BenchContentRoot.h"

#include "core/content/KorvanmereCore.h"
#include "engine/Resources.h"
#include "player/StandInPlayerEntity.h"
#include "rules/items/ItemBuilder.h"
#include "rules/items/ItemHelper.h"
#include "rules/items/LootTables.h"
#include "text/TextManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

std::unique_ptr<km::bench::BenchContentRoot> MakeRoot()
{
    return std::make_unique<km::bench::BenchContentRoot>("km-bench-loot", [](const fs::path&) {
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

} // namespace
