// Speed of the shops and the character sheet on the demo data: the cost
// strip over a basket of 100 items, the repair times over 50 counter items,
// and pushing the character sheet with a level-up due.
#include "BenchDemoText.h"

#include "engine/Engine.h"
#include "engine/render/Screen.h"
#include "rules/items/ItemBuilder.h"
#include "rules/player/PlayerEntity.h"
#include "ui/root/KorvanmereUI.h"
#include "windows/character/sheet/KorvanmereCharacterSheetWindow.h"
#include "windows/character/trade/KorvanmereTradeWindow.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

using km::ItemGroups;
using Trade = km::KorvanmereTradeWindow;

// Times trade windows and character sheets on a real UI stack, over a content root and a player
// that are made on first use and shared by all the benchmarks. Each benchmark calls Root before it
// touches the UI or the player, so the content is in place for both. Because the window stack and
// the player's items outlive a benchmark, a completed run pops the window it pushed, and the
// repair run also empties the items it added.
km::bench::BenchContentRoot& Root()
{
    static const std::unique_ptr<km::bench::BenchContentRoot> root =
        km::bench::MakeDemoRootWithText("km-bench-trade");
    return *root;
}

// Made on the first call and kept, so changes to the player carry over from one benchmark to the
// next. Callers run Root first; the root is therefore the older static and is destroyed after the
// player.
km::PlayerEntity& Player()
{
    static const std::unique_ptr<km::PlayerEntity> player = [] {
        auto made = std::make_unique<km::PlayerEntity>(nullptr);
        made->SetEntityDefaults();
        made->SetGender(km::Genders::Male);
        return made;
    }();
    return *player;
}

// A trade window pushed and set up; outside a building the push's box
// about the missing shop record goes first.
std::shared_ptr<Trade> OpenTrade(km::KorvanmereUI& ui, Trade::WindowModes mode)
{
    auto window = std::make_shared<Trade>(&ui.UserInterfaceManager(), nullptr, mode, nullptr);
    ui.UserInterfaceManager().PushWindow(window);
    // Pops only when something else lies on top; popping without the test could take away the
    // trade window itself.
    if (ui.UserInterfaceManager().TopWindow() != window.get())
        ui.UserInterfaceManager().PopWindow();
    km::Engine::RunFrame(1.0f / 60.0f);
    // Handed over after the push and one frame, this stands in for the shop record that is not
    // found outside a building.
    km::DiscoveredBuilding shop;
    shop.buildingKey = 1;
    shop.quality = 12;
    window->SetBuildingDiscoveryData(shop);
    return window;
}

void BM_CostStripBasketOf100(benchmark::State& state)
{
    Root();
    km::Screen::SetSize(1280, 800);
    km::KorvanmereUI* ui = km::KorvanmereUI::Instance();
    // Called only so that the player exists before the window opens; the result is not needed.
    Player();
    const std::shared_ptr<Trade> window = OpenTrade(*ui, Trade::WindowModes::Buy);
    // Ten kinds of gem, ten of each: item 37 is the gem at index 7.
    for (int32_t i = 0; i < 100; ++i)
        window->BasketItems().AddItem(km::ItemBuilder::CreateItem(ItemGroups::Gems, i % 10),
                                      km::ItemCollection::AddPosition::Back, true);
    for (auto _ : state)
    {
        window->UpdateCostAndGold();
        benchmark::DoNotOptimize(window->Cost());
    }
    // The total also serves as a check: a cost of zero would mean the basket was not priced.
    state.counters["cost"] = static_cast<double>(window->Cost());
    ui->UserInterfaceManager().PopWindow();
}
BENCHMARK(BM_CostStripBasketOf100)->Unit(benchmark::kMicrosecond);

void BM_RepairTimesOf50(benchmark::State& state)
{
    Root();
    km::Screen::SetSize(1280, 800);
    km::KorvanmereUI* ui = km::KorvanmereUI::Instance();
    km::PlayerEntity& player = Player();
    // The player is shared, so anything left in this collection would upset the count of 50 below.
    player.OtherItems().Clear();
    for (int32_t i = 0; i < 50; ++i)
    {
        // Indices 113 to 122, each used five times.
        km::ItemPtr item = km::ItemBuilder::CreateItem(ItemGroups::Weapons, 113 + i % 10);
        item->maxCondition = 5000;
        // Conditions run from 0 to 4,900 out of 5,000, so every item is damaged and has something
        // to repair.
        item->currentCondition = 100 * i;
        player.OtherItems().AddItem(item, km::ItemCollection::AddPosition::Back, true);
    }
    const std::shared_ptr<Trade> window = OpenTrade(*ui, Trade::WindowModes::Repair);
    window->Refresh(false);
    // The window filters what it shows. Without this test the benchmark could time fewer items
    // than its name says.
    if (window->RemoteItemsFiltered().size() != 50)
    {
        state.SkipWithError("the counter does not show the 50 items");
        return;
    }
    for (auto _ : state)
        window->UpdateRepairTimes(false);
    int32_t longest = 0;
    for (const km::ItemPtr& item : window->RemoteItemsFiltered())
        longest = std::max(longest, item->RepairData().EstimatedRepairTime());
    state.counters["longest_s"] = static_cast<double>(longest);
    ui->UserInterfaceManager().PopWindow();
    player.OtherItems().Clear();
}
BENCHMARK(BM_RepairTimesOf50)->Unit(benchmark::kMicrosecond);

// A new sheet each time, so that every push sets itself up and levels.
void BM_SheetPushWithLevelUp(benchmark::State& state)
{
    Root();
    km::Screen::SetSize(1280, 800);
    km::KorvanmereUI* ui = km::KorvanmereUI::Instance();
    km::PlayerEntity& player = Player();
    for (auto _ : state)
    {
        // Set again before every push, as the new sheet has to find a level-up due when it sets
        // itself up.
        player.SetReadyToLevelUp(true);
        auto sheet = std::make_shared<km::KorvanmereCharacterSheetWindow>(&ui->UserInterfaceManager());
        ui->UserInterfaceManager().PushWindow(sheet);
        km::Engine::RunFrame(1.0f / 60.0f);
        if (!sheet->Leveling())
        {
            state.SkipWithError("the sheet did not start the level-up on the demo data");
            return;
        }
        // Closing the sheet, and the frame that follows the pop, are not timed, so the result
        // covers opening only.
        state.PauseTiming();
        ui->UserInterfaceManager().PopWindow();
        km::Engine::RunFrame(1.0f / 60.0f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SheetPushWithLevelUp)->Unit(benchmark::kMillisecond);

} // namespace
