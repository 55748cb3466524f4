// Speed of the inventory on the demo data: a paper-doll refresh at the
// root's scale 8 with twelve worn items, 10,000 hit tests over the doll, an
// item list redraw of 200 items, and opening the inventory window (its
// first frame and set-up) on a player carrying 200 items.
#include "BenchDemoText.h"

#include "engine/Engine.h"
#include "engine/render/Screen.h"
#include "rules/items/ItemBuilder.h"
#include "rules/items/ItemEquipTable.h"
#include "rules/player/PlayerEntity.h"
#include "ui/root/KorvanmereUI.h"
#include "windows/character/elements/ItemListScroller.h"
#include "windows/character/inventory/KorvanmereInventoryWindow.h"
#include "windows/character/inventory/PaperDollRenderer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using km::ItemGroups;

km::bench::BenchContentRoot& Root()
{
    static const std::unique_ptr<km::bench::BenchContentRoot> root =
        km::bench::MakeDemoRootWithText("km-bench-inventory");
    return *root;
}

// The player, made once, in the demo's clothes.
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

void WearTwelve(km::PlayerEntity& player)
{
    const std::pair<ItemGroups, int32_t> worn[] = {
        {ItemGroups::Armor, 102}, {ItemGroups::Armor, 103},        {ItemGroups::Armor, 104},
        {ItemGroups::Armor, 105}, {ItemGroups::Armor, 106},        {ItemGroups::Armor, 107},
        {ItemGroups::Armor, 108}, {ItemGroups::Armor, 111},        {ItemGroups::Weapons, 120},
        {ItemGroups::MensClothing, 154}, {ItemGroups::MensClothing, 158}, {ItemGroups::MensClothing, 151},
    };
    for (const auto& [group, templateIndex] : worn)
    {
        km::ItemPtr item = km::ItemBuilder::CreateItem(group, templateIndex);
        item->currentCondition = 100;
        player.Items().AddItem(item);
        player.ItemEquipTable().EquipItem(item, true, false);
    }
}

std::vector<km::ItemPtr> Gems(int32_t count)
{
    std::vector<km::ItemPtr> items;
    for (int32_t i = 0; i < count; ++i)
        items.push_back(km::ItemBuilder::CreateItem(ItemGroups::Gems, i % 10));
    return items;
}

void BM_DollRefreshScale8TwelveWorn(benchmark::State& state)
{
    Root();
    km::KorvanmereUI::Instance();
    km::PlayerEntity& player = Player();
    if (player.Items().Count() == 0)
        WearTwelve(player);
    km::PaperDollRenderer renderer(8.0f);
    for (auto _ : state)
        renderer.Refresh(km::PaperDollRenderer::All, &player);
    state.counters["items_drawn"] = static_cast<double>(renderer.ItemLayout().size());
}
BENCHMARK(BM_DollRefreshScale8TwelveWorn)->Unit(benchmark::kMillisecond);

constexpr int32_t hitTests = 10000;

void BM_DollHitTests(benchmark::State& state)
{
    Root();
    km::KorvanmereUI::Instance();
    km::PlayerEntity& player = Player();
    if (player.Items().Count() == 0)
        WearTwelve(player);
    km::PaperDollRenderer renderer(8.0f);
    renderer.Refresh(km::PaperDollRenderer::All, &player);
    for (auto _ : state)
    {
        int32_t hits = 0;
        for (int32_t i = 0; i < hitTests; ++i)
            hits += renderer.GetEquipIndex(static_cast<float>(i % 110), static_cast<float>((i / 110) * 2 % 184)) != 255;
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_DollHitTests)->Unit(benchmark::kMicrosecond);

void BM_ScrollerRedraw200(benchmark::State& state)
{
    Root();
    km::KorvanmereUI::Instance();
    km::ItemListScroller scroller(nullptr, false);
    const std::vector<km::ItemPtr> items = Gems(200);
    for (auto _ : state)
    {
        scroller.SetItems(items);
        benchmark::DoNotOptimize(scroller.Items().size());
    }
}
BENCHMARK(BM_ScrollerRedraw200)->Unit(benchmark::kMicrosecond);

// A new window each time, so that every opening sets itself up.
void BM_OpenInventoryWith200Carried(benchmark::State& state)
{
    Root();
    km::Screen::SetSize(1280, 800);
    km::KorvanmereUI* ui = km::KorvanmereUI::Instance();
    km::PlayerEntity& player = Player();
    if (player.Items().Count() < 200)
        for (const km::ItemPtr& item : Gems(200))
            player.Items().AddItem(item, km::ItemCollection::AddPosition::Back, true);
    for (auto _ : state)
    {
        auto window = std::make_shared<km::KorvanmereInventoryWindow>(&ui->UserInterfaceManager());
        ui->UserInterfaceManager().PushWindow(window);
        km::Engine::RunFrame(1.0f / 60.0f);
        if (!window->IsSetup())
        {
            state.SkipWithError("the inventory could not set itself up on the demo data");
            return;
        }
        state.PauseTiming();
        ui->UserInterfaceManager().PopWindow();
        km::Engine::RunFrame(1.0f / 60.0f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenInventoryWith200Carried)->Unit(benchmark::kMillisecond);

} // namespace
