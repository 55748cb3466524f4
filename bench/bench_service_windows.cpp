// Speed of the service windows on the demo data: a quality-20 guild's
// magic-item stock of the day (12 magic items, the spellbook and 12 soul
// gems), the item maker's enumeration of every enchantment the registry
// offers, and a mix of 8 ingredients looked up among 500 recipes.
#include "BenchDemoText.h"

#include "engine/Engine.h"
#include "engine/render/Screen.h"
#include "magic/BaseEntityEffect.h"
#include "magic/EntityEffectBroker.h"
#include "magic/MagicRegistration.h"
#include "rules/items/ItemBuilder.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "scene/DiscoveredBuilding.h"
#include "ui/root/KorvanmereUI.h"
#include "windows/services/crafting/KorvanmereItemMakerWindow.h"
#include "windows/services/crafting/KorvanmerePotionMakerWindow.h"
#include "windows/services/popups/KorvanmereGuildServicePopupWindow.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Times three service-window operations by calling the windows' own methods directly, without
// simulated clicks. The content root, the player and the effect broker are function-level statics,
// created on first use and shared by all the runs, so changes made to them persist. Each benchmark
// asks for the root first, then for whatever else it needs, and only then builds its window on the
// shared interface. Only the potion maker is pushed onto the window stack, and it is popped again
// at the end.
km::bench::BenchContentRoot& Root()
{
    static const std::unique_ptr<km::bench::BenchContentRoot> root =
        km::bench::MakeDemoRootWithText("km-bench-service-windows");
    return *root;
}

// The defaults are set inside the initialiser, so no caller sees a half-prepared player. The
// potion run empties and refills this same player's items.
km::PlayerEntity& Player()
{
    static const std::unique_ptr<km::PlayerEntity> player = [] {
        auto made = std::make_unique<km::PlayerEntity>(nullptr);
        made->SetEntityDefaults();
        return made;
    }();
    return *player;
}

// The broker is started inside the initialiser, so it starts once however many benchmarks ask for
// it. The pointer is not owned here.
km::EntityEffectBroker& Broker()
{
    static km::EntityEffectBroker* broker = [] {
        km::EntityEffectBroker* made = km::MagicRegistration::AddBroker();
        made->StartUp();
        return made;
    }();
    return *broker;
}

// 500 recipes of two plant ingredients each (templates 0 to 49 paired),
// offered at the potion maker.
class ManyRecipesEffect : public km::EntityEffect<ManyRecipesEffect>
{
protected:
    void SetProperties() override
    {
        properties.Key = "Bench-ManyRecipes";
        properties.SupportMagnitude = true;
        properties.AllowedCraftingStations = km::MagicCraftingStations::PotionMaker;
    }
    void SetPotionProperties() override
    {
        for (int32_t i = 0; i < 500; ++i)
        {
            // Recipe 237 gets the ids 23, 50 + 7 + 20 = 77 and 100 + 6 = 106. The first two ids
            // together determine i, so no two of the 500 recipes are alike, and the three id
            // ranges do not overlap.
            std::vector<int32_t> ids{i / 10, 50 + i % 10 + 10 * (i / 100), 100 + i % 7};
            potionProperties.Recipes.emplace_back("bench", 10, DefaultEffectSettings(), ids);
        }
    }
};

void BM_MagicItemStockOfAQuality20Guild(benchmark::State& state)
{
    Root();
    Player();
    km::Screen::SetSize(1280, 720);
    km::KorvanmereUI* ui = km::KorvanmereUI::Instance();
    auto popup = std::make_shared<km::KorvanmereGuildServicePopupWindow>(
        &ui->UserInterfaceManager(), nullptr, km::FactionFile::GuildGroups::MagesGuild, 0);
    km::DiscoveredBuilding hall;
    hall.quality = 20;
    // The quality has to reach the popup before the stock is requested, as it is what makes this a
    // quality-20 guild.
    popup->SetBuildingDiscoveryData(hall);
    size_t items = 0;
    for (auto _ : state)
    {
        const std::vector<km::ItemPtr> stock = popup->GetMerchantMagicItems(false);
        // Keeps the size of the last pass's stock for the counter.
        items = stock.size();
        benchmark::DoNotOptimize(stock.data());
    }
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_MagicItemStockOfAQuality20Guild)->Unit(benchmark::kMicrosecond);

void BM_ItemMakerEnumerationOfEveryTemplate(benchmark::State& state)
{
    Root();
    Player();
    Broker();
    km::KorvanmereUI* ui = km::KorvanmereUI::Instance();
    auto maker = std::make_shared<km::KorvanmereItemMakerWindow>(&ui->UserInterfaceManager(), nullptr);
    for (auto _ : state)
    {
        // The same window enumerates again on each pass, and the counters after the loop read the
        // lists left by the last one.
        maker->EnumerateEnchantments();
        benchmark::DoNotOptimize(maker->EnumeratedPowers().size());
    }
    state.counters["powers"] = static_cast<double>(maker->EnumeratedPowers().size());
    state.counters["side_effects"] = static_cast<double>(maker->EnumeratedSideEffects().size());
}
BENCHMARK(BM_ItemMakerEnumerationOfEveryTemplate)->Unit(benchmark::kMicrosecond);

void BM_MixOf8IngredientsAgainst500Recipes(benchmark::State& state)
{
    Root();
    km::PlayerEntity& player = Player();
    km::EntityEffectBroker& broker = Broker();
    // A static, so re-entering the function does not register the effect again. It stays in the
    // shared broker for the rest of the process.
    static const bool registered =
        broker.RegisterEffectTemplate(km::BaseEntityEffect::Create<ManyRecipesEffect>(), true);
    benchmark::DoNotOptimize(registered);
    km::Screen::SetSize(1280, 720);
    km::KorvanmereUI* ui = km::KorvanmereUI::Instance();
    auto maker = std::make_shared<km::KorvanmerePotionMakerWindow>(&ui->UserInterfaceManager(), nullptr);
    // The window is pushed and given one frame before timing, so its set-up is not charged to the
    // first mix.
    ui->UserInterfaceManager().PushWindow(maker);
    km::Engine::RunFrame(1.0f / 60.0f);
    for (auto _ : state)
    {
        // Filling the cauldron is preparation, so the clock stops for it. The items are cleared
        // first, or each pass would add 8 more. Because the ingredients are random, the mix varies
        // between passes.
        state.PauseTiming();
        player.Items().Clear();
        for (int32_t i = 0; i < 8; ++i)
            player.Items().AddItem(km::ItemBuilder::CreateRandomIngredient(km::ItemGroups::PlantIngredients1));
        maker->Refresh();
        // The second condition ends the loop when fewer than 8 entries can be added, and keeps
        // front() from being called on an empty list.
        while (maker->Cauldron().size() < 8 && !maker->IngredientsList().empty())
            maker->AddToCauldron(maker->IngredientsList().front());
        state.ResumeTiming();
        maker->MixCauldron();
        state.PauseTiming();
        // Closes whatever windows the mix opened above the maker, so the next pass starts with the
        // maker on top. The loop relies on the maker still being on the stack.
        while (ui->UserInterfaceManager().TopWindow() != maker.get())
            ui->UserInterfaceManager().PopWindow();
        state.ResumeTiming();
    }
    state.counters["recipes"] = static_cast<double>(broker.GetPotionRecipeKeys().size());
    // Takes the maker itself off, leaving the shared stack as it was found.
    ui->UserInterfaceManager().PopWindow();
}
BENCHMARK(BM_MixOf8IngredientsAgainst500Recipes)->Unit(benchmark::kMicrosecond);

} // namespace
