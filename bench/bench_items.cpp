// Speed of the item model: loading the catalogue from the game's own
// resources; template look-ups by group and group index; stacking adds
// into a collection of 500 entries; and saving 1,000 items into the JSON
// text of their records and restoring them from it.
#include "BenchContentRoot.h"

#include "core/content/KorvanmereCore.h"
#include "engine/Resources.h"
#include "rules/items/ItemCollection.h"
#include "rules/items/ItemEnums.h"
#include "rules/items/ItemHelper.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "text/TextManager.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using km::ItemCollection;
using km::ItemGroups;
using km::ItemPtr;

constexpr int64_t kLookUps = 100000;
constexpr int32_t kEntries = 500;
constexpr int32_t kAdds = 1000;
constexpr int32_t kSaved = 1000;

std::unique_ptr<km::bench::BenchContentRoot> MakeRoot()
{
    return std::make_unique<km::bench::BenchContentRoot>("km-bench-items", [](const fs::path&) {
        for (const char* name : {"ItemTemplates", "MagicItemTemplates", "books"})
        {
            std::ifstream in(fs::path(KM_SOURCE_DIR) / "assets" / "Resources" / (std::string(name) + ".json"),
                             std::ios::binary);
            km::Resources::RegisterText(name, std::string(std::istreambuf_iterator<char>(in), {}));
        }
        km::TextManager::Register();
    });
}

ItemPtr Make(ItemGroups group, int32_t groupIndex)
{
    return std::make_shared<km::KorvanmereCoreItem>(group, groupIndex);
}

// The three resources read and turned into templates, magic items and books.
void CatalogueLoad(benchmark::State& state)
{
    const auto root = MakeRoot();
    for (auto _ : state)
    {
        km::ItemHelper catalogue;
        benchmark::DoNotOptimize(catalogue.ItemTemplateCount());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(CatalogueLoad)->Unit(benchmark::kMillisecond);

// 10^5 templates by (group, group index) over every group's kinds.
void TemplateLookUps(benchmark::State& state)
{
    const auto root = MakeRoot();
    const km::ItemHelper& catalogue = km::KorvanmereCore::ItemHelper();
    std::vector<std::pair<ItemGroups, int32_t>> kinds;
    for (int32_t g = 0; g <= static_cast<int32_t>(ItemGroups::Currency); ++g)
    {
        const auto group = static_cast<ItemGroups>(g);
        if (group == ItemGroups::Artifacts)
            continue;
        for (size_t k = 0; k < km::ItemHelper::GetEnumArray(group).size(); ++k)
            kinds.emplace_back(group, static_cast<int32_t>(k));
    }
    for (auto _ : state)
    {
        int64_t sum = 0;
        for (int64_t i = 0; i < kLookUps; ++i)
        {
            const auto& [group, index] = kinds[static_cast<size_t>(i) % kinds.size()];
            sum += catalogue.GetItemTemplate(group, index).basePrice;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLookUps);
}
BENCHMARK(TemplateLookUps)->Unit(benchmark::kMillisecond);

// 1,000 ingredients, potions and gold added into a collection of 500
// entries (weapons that never stack, then the stacks they join).
void StackingAdds(benchmark::State& state)
{
    const auto root = MakeRoot();
    const int32_t ingredients = static_cast<int32_t>(km::ItemHelper::GetEnumArray(ItemGroups::MetalIngredients).size());
    for (auto _ : state)
    {
        state.PauseTiming();
        ItemCollection collection;
        for (int32_t i = 0; i < kEntries - ingredients - 1; ++i)
            collection.AddItem(Make(ItemGroups::Weapons, i % 18));
        for (int32_t i = 0; i < ingredients; ++i)
            collection.AddItem(Make(ItemGroups::MetalIngredients, i));
        collection.AddItem(Make(ItemGroups::Currency, 0));
        std::vector<ItemPtr> added;
        added.reserve(kAdds);
        for (int32_t i = 0; i < kAdds; ++i)
            added.push_back(i % 2 ? Make(ItemGroups::Currency, 0) : Make(ItemGroups::MetalIngredients, i % ingredients));
        state.ResumeTiming();
        for (const ItemPtr& item : added)
            collection.AddItem(item);
        benchmark::DoNotOptimize(collection.Count());
    }
    state.SetItemsProcessed(state.iterations() * kAdds);
}
BENCHMARK(StackingAdds)->Unit(benchmark::kMillisecond);

// 1,000 items of weapons, armour, clothing and books, some enchanted.
void FillSaved(ItemCollection& items)
{
    constexpr std::array<ItemGroups, 4> groups{ItemGroups::Weapons, ItemGroups::Armor, ItemGroups::MensClothing,
                                               ItemGroups::Books};
    for (int32_t i = 0; i < kSaved; ++i)
    {
        ItemPtr item = Make(groups[static_cast<size_t>(i) % groups.size()], i % 10);
        if (i % 5 == 0)
            item->SetLegacyEnchantments(std::vector<km::KorvanmereEnchantment>(
                10, km::KorvanmereEnchantment{km::EnchantmentTypes::CastWhenHeld, static_cast<int16_t>(i)}));
        items.AddItem(item, ItemCollection::AddPosition::Back, true);
    }
}

// The 1,000 items saved as records in JSON text.
void SaveItems(benchmark::State& state)
{
    const auto root = MakeRoot();
    ItemCollection items;
    FillSaved(items);
    size_t bytes = 0;
    for (auto _ : state)
    {
        const std::string text = nlohmann::ordered_json(items.SerializeItems()).dump();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * kSaved);
    state.counters["json_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(SaveItems)->Unit(benchmark::kMillisecond);

// The JSON text of the 1,000 items read back into a new collection.
void RestoreItems(benchmark::State& state)
{
    const auto root = MakeRoot();
    ItemCollection items;
    FillSaved(items);
    const std::string text = nlohmann::ordered_json(items.SerializeItems()).dump();
    for (auto _ : state)
    {
        ItemCollection restored;
        restored.DeserializeItems(nlohmann::ordered_json::parse(text).get<std::vector<km::ItemData_v1>>());
        benchmark::DoNotOptimize(restored.Count());
    }
    state.SetItemsProcessed(state.iterations() * kSaved);
}
BENCHMARK(RestoreItems)->Unit(benchmark::kMillisecond);

} // namespace
