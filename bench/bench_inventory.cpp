// Speed of the inventory on the demo data: a paper-doll refresh at the
// root's scale 8 with twelve worn items, 10,000 hit tests over the doll, an
// item list redraw of 200 items, and opening the inventory window (its
// first frame and set-up) on a player carrying 200 items.
#include "BenchDemoText.h"

#include "classic_data/images/TextureFile.h"
#include "engine/Engine.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/images/TextureFileWriter.h"
#include "engine/render/Screen.h"
#include "rules/items/ItemBuilder.h"
#include "rules/items/ItemEquipTable.h"
#include "rules/player/PlayerEntity.h"
#include "ui/root/KorvanmereUI.h"
#include "windows/character/elements/ItemListScroller.h"
#include "windows/character/inventory/KorvanmereInventoryWindow.h"
#include "windows/character/inventory/PaperDollRenderer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

using km::ItemGroups;

// The archive every worn item takes its picture from.
constexpr int32_t wornArchive = 249;

// The demo's archives hold wall pictures at the screen's origin, outside the
// doll, and few records: worn items would draw nothing. The benchmark's own
// worn archive holds 96 records inside the doll (which starts at 200, 8 on
// the classic screen), opaque but for a clear border, so that every worn
// item, whatever its record, covers part of the doll.
void WriteWornPictures(const std::filesystem::path& folder)
{
    km::fixtures::TextureFileWriter archive;
    for (int32_t r = 0; r < 96; ++r)
    {
        km::fixtures::TextureRecordLayout record;
        record.width = static_cast<int16_t>(30 + r % 5 * 10);
        record.height = static_cast<int16_t>(40 + r % 7 * 15);
        record.offsetX = static_cast<int16_t>(205 + r % 6 * 10);
        record.offsetY = static_cast<int16_t>(12 + r % 4 * 20);
        std::vector<uint8_t> pixels(static_cast<size_t>(record.width) * record.height, 0);
        for (int32_t y = 2; y < record.height - 2; ++y)
            for (int32_t x = 2; x < record.width - 2; ++x)
                pixels[static_cast<size_t>(y) * record.width + x] = static_cast<uint8_t>(16 + r);
        record.frames = {std::move(pixels)};
        archive.records.push_back(std::move(record));
    }
    km::fixtures::WriteFile(folder / km::TextureFile::IndexToFileName(wornArchive), archive.Build());
}

km::bench::BenchContentRoot& Root()
{
    static const std::unique_ptr<km::bench::BenchContentRoot> root =
        km::bench::MakeDemoRootWithText("km-bench-inventory", WriteWornPictures);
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
        item->playerTextureArchive = wornArchive;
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
    // The cloak is drawn twice: its inside, then the cloak.
    state.counters["items_drawn"] = static_cast<double>(renderer.ItemLayout().size());
    if (renderer.ItemLayout().size() < 12)
        state.SkipWithError("not every worn item was drawn");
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
