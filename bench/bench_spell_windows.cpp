// Speed of the spell windows on the demo data: making the spell icon
// collection (the 69 classic icons and a pack of 256 icons of 32 x 32), the
// icon picker's set-up over those 325 icons and one hit test, and a
// spellbook refresh of 200 spells.
#include "BenchDemoText.h"

#include "engine/Engine.h"
#include "engine/math/Color32.h"
#include "engine/render/Image.h"
#include "engine/render/Screen.h"
#include "fixtures/BinaryWriter.h"
#include "rules/player/PlayerEntity.h"
#include "ui/elements/ListBox.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIServices.h"
#include "windows/services/spells/KorvanmereSpellBookWindow.h"
#include "windows/services/spells/SpellIconCollection.h"
#include "windows/services/spells/SpellIconPickerWindow.h"
#include "windows/services/spells/SpellsRegistration.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Collection = km::SpellIconCollection;

// Builds the demo content root on the first call and hands back that same one afterwards. The
// benchmarks call it only for this side effect, ahead of their timed loops, so the cost of making
// the root stays out of the figures.
km::bench::BenchContentRoot& Root()
{
    static const std::unique_ptr<km::bench::BenchContentRoot> root =
        km::bench::MakeDemoRootWithText("km-bench-spell-windows");
    return *root;
}

// A pack of 256 icons of 32 x 32 (16 a row) in a folder of its own.
const fs::path& PackFolder()
{
    // The initialiser runs once per process, so the image and its metadata are written on the
    // first call and later calls only return the path.
    static const fs::path folder = [] {
        const fs::path made = fs::temp_directory_path() / "km-bench-spell-icons";
        fs::create_directories(made);
        // 16 icons of 32 pixels give 512 pixels a side, and 16 such rows give the 256 icons.
        std::vector<km::Color32> pixels(512 * 512);
        // Red runs through 0 to 250 and green takes the row number, wrapping after row 255. Pixel
        // 512, the first of row 1, gets red 512 % 251 = 10 and green 1, so neighbouring rows
        // differ.
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = km::Color32(static_cast<uint8_t>(i % 251), static_cast<uint8_t>(i / 512), 90, 255);
        km::fixtures::WriteFile(made / "Large.png", km::Image::EncodePng(512, 512, pixels));
        Collection::SpellIconPack pack;
        pack.displayName = "Large";
        pack.rowCount = 16;
        pack.iconCount = 256;
        // One settings entry for each icon; the size has to agree with iconCount.
        pack.icons = std::vector<Collection::SpellIconSettings>(256);
        const std::string text = Collection::WriteMetadata(pack);
        // The metadata shares the image's folder and its stem, "Large".
        km::fixtures::WriteFile(made / "Large.txt", std::vector<uint8_t>(text.begin(), text.end()));
        return made;
    }();
    return folder;
}

// Makes a new collection on each call, over the pack folder that all calls share.
std::shared_ptr<Collection> MakeCollection()
{
    return std::make_shared<Collection>(std::vector<std::pair<fs::path, bool>>{{PackFolder(), false}});
}

void BM_CollectionWithClassicIconsAndA256Pack(benchmark::State& state)
{
    Root();
    for (auto _ : state)
    {
        std::shared_ptr<Collection> icons = MakeCollection();
        // Index 255 is the last of the pack's 256 icons, counted from zero.
        benchmark::DoNotOptimize(icons->GetSpellIcon(km::SpellIcon{"Large", 255}));
    }
}
BENCHMARK(BM_CollectionWithClassicIconsAndA256Pack)->Unit(benchmark::kMillisecond);

void BM_PickerSetUpOf325IconsAndOneHit(benchmark::State& state)
{
    Root();
    km::Screen::SetSize(1280, 720);
    km::KorvanmereUI* ui = km::KorvanmereUI::Instance();
    km::SpellsRegistration::RegisterWithGame();
    // Made once outside the loop, so the picker's figure leaves out the loading of icons.
    const std::shared_ptr<Collection> icons = MakeCollection();
    // The lambda holds its own shared pointer, so the collection lives on for as long as this
    // factory stays installed, even after the benchmark returns.
    km::UIServices::CreateSpellIconCollection = [icons] { return icons; };
    for (auto _ : state)
    {
        // A new picker for each pass, since a window that has already been set up would not repeat
        // that work.
        auto picker = std::make_shared<km::SpellIconPickerWindow>(&ui->UserInterfaceManager());
        ui->UserInterfaceManager().PushWindow(picker);
        km::Engine::RunFrame(1.0f / 60.0f);
        picker->UpdateSelectedIcon();
        benchmark::DoNotOptimize(picker->SelectedIcon());
        // Closing is left out of the time. Without the pop, each pass would leave one more window
        // on the stack.
        state.PauseTiming();
        ui->UserInterfaceManager().PopWindow();
        km::Engine::RunFrame(1.0f / 60.0f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PickerSetUpOf325IconsAndOneHit)->Unit(benchmark::kMicrosecond);

// The spellbook with its list refresh reachable.
class Book : public km::KorvanmereSpellBookWindow
{
public:
    using KorvanmereSpellBookWindow::KorvanmereSpellBookWindow;
    using KorvanmereSpellBookWindow::RefreshSpellsList;
};

void BM_SpellbookRefreshOf200Spells(benchmark::State& state)
{
    Root();
    km::Screen::SetSize(1280, 720);
    km::KorvanmereUI* ui = km::KorvanmereUI::Instance();
    km::SpellsRegistration::RegisterWithGame();
    km::PlayerEntity player(nullptr);
    player.SetEntityDefaults();
    for (int32_t i = 0; i < 200; ++i)
    {
        km::EffectBundleSettings spell;
        spell.Version = 1;
        // The spells differ only in name, "Spell 0" to "Spell 199"; target and effect are the same
        // for all.
        spell.Name = "Spell " + std::to_string(i);
        spell.TargetType = km::TargetTypes::ByTouch;
        spell.Effects = {km::EffectEntry{"Damage-Health", km::EffectSettings{1, 1, 1, 1, 1, 1, 2, 4, 1, 2, 1}, {}}};
        player.AddSpell(spell);
    }
    auto book = std::make_shared<Book>(&ui->UserInterfaceManager());
    ui->UserInterfaceManager().PushWindow(book);
    // One frame with the book on top before the loop keeps its first set-up out of the refresh
    // time.
    km::Engine::RunFrame(1.0f / 60.0f);
    for (auto _ : state)
    {
        book->RefreshSpellsList(true);
        benchmark::DoNotOptimize(book->SpellsListBox().Count());
    }
    // Read before the pop, and reported so that a run over an unexpectedly short list shows in the
    // results.
    state.counters["rows"] = static_cast<double>(book->SpellsListBox().Count());
    ui->UserInterfaceManager().PopWindow();
}
BENCHMARK(BM_SpellbookRefreshOf200Spells)->Unit(benchmark::kMicrosecond);

} // namespace
