// The touch layouts on disk: loading "default-layout" by name (its file read,
// parsed, and its buttons taken from the pool and set up); writing the live
// layout back, which runs after every edit (goal under 5 ms); switching
// between two layouts, which writes the one being left first; exporting and
// importing back a layout with 10 images; rebuilding the face image list over
// 200 image files; and moving an edited default layout with 50 images to
// "my-layoutN" in the upgrade.
#include "BenchTouchLayouts.h"

#include "android/layouts/AndroidUpgradeManager.h"
#include "core/app/AppPaths.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Platform.h"
#include "engine/render/Image.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace km {
namespace {

// Times the layouts manager against real files under AppPaths::LayoutsPath(). Each benchmark makes
// its own TouchLayoutsBench, prepares the layouts or images it needs, and then repeats one
// operation. Most go through the manager's Layouts(), while the migration calls
// AndroidUpgradeManager and works on the folders directly. Where an operation can fail, or lose
// buttons on the way, the benchmark reports an error in place of a time.
void BM_LoadDefaultLayoutByName(benchmark::State& state)
{
    TouchLayoutsBench bench;
    TouchscreenLayoutsManager& layouts = bench.manager->Layouts();
    for (auto _ : state)
        if (!layouts.LoadLayoutByName("default-layout"))
            state.SkipWithError("the default layout did not load");
    state.counters["buttons"] = static_cast<double>(layouts.allButtons().size());
}
BENCHMARK(BM_LoadDefaultLayoutByName)->Unit(benchmark::kMillisecond);

// Nothing edits the layout between passes, so every pass writes the same content.
void BM_WriteCurrentLayoutToPath(benchmark::State& state)
{
    TouchLayoutsBench bench;
    TouchscreenLayoutsManager& layouts = bench.manager->Layouts();
    for (auto _ : state)
        layouts.WriteCurrentLayoutToPath();
    state.counters["buttons"] = static_cast<double>(layouts.allButtons().size());
}
BENCHMARK(BM_WriteCurrentLayoutToPath)->Unit(benchmark::kMicrosecond);

void BM_SwitchBetweenTwoLayouts(benchmark::State& state)
{
    TouchLayoutsBench bench;
    TouchscreenLayoutsManager& layouts = bench.manager->Layouts();
    layouts.CreateNewLayout("thumbs");
    bool atDefault = false;
    for (auto _ : state)
    {
        // Flipped before use, so the first pass asks for "default-layout", the second for "thumbs"
        // and so on. No pass asks for the layout that the one before it loaded.
        atDefault = !atDefault;
        if (!layouts.LoadLayoutByName(atDefault ? "default-layout" : "thumbs"))
            state.SkipWithError("a layout did not load");
    }
}
BENCHMARK(BM_SwitchBetweenTwoLayouts)->Unit(benchmark::kMillisecond);

// Fills a folder with image0.png, image1.png and so on, making the folder and its parents if
// needed. The picture is encoded once and the same bytes go into every file; files already there
// under those names are replaced. Callers build texture names on this numbering.
void WriteImages(const std::filesystem::path& textures, int count)
{
    std::filesystem::create_directories(textures);
    const auto png = Image::EncodePng(64, 64, std::vector<Color32>(64 * 64, Color32{10, 20, 30, 255}));
    for (int i = 0; i < count; ++i)
        std::ofstream(textures / ("image" + std::to_string(i) + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

void BM_ExportAndImportWithTenImages(benchmark::State& state)
{
    TouchLayoutsBench bench;
    TouchscreenLayoutsManager& layouts = bench.manager->Layouts();
    layouts.CreateNewLayout("thumbs");
    WriteImages(AppPaths::LayoutsPath() / "thumbs" / "textures", 10);
    // Ten buttons wear the ten images, so that the export carries them.
    TouchscreenLayoutConfiguration layout = layouts.GetCurrentLayoutConfig();
    for (int i = 0; i < 10; ++i)
    {
        // All ten share one position, since only their textures matter here: picture-3 wears
        // image3.png.
        TouchscreenButtonConfiguration record("picture-" + std::to_string(i), {70, -100}, {70, 70});
        record.usesBuiltInTexture = false;
        record.textureFileName = "image" + std::to_string(i) + ".png";
        record.SetLayoutParentName("thumbs");
        layout.buttons.push_back(record);
    }
    // The buttons were added to a copy. Loading it makes them part of the live layout, and the
    // write then brings the file on disk in line before the first export.
    layouts.LoadLayout(layout);
    layouts.WriteCurrentLayoutToPath();
    // The cast throws std::bad_cast if another platform backend is in use; the loop needs the
    // headless one for its scripted answers and its list of exports.
    auto& headless = dynamic_cast<HeadlessPlatform&>(Platform::backend());
    const auto kept = Paths::PersistentDataPath() / "thumbs-kept.zip";
    for (auto _ : state)
    {
        // Set anew on every pass, so that each export starts with the same single answer.
        headless.exportAnswers = {false};
        layouts.ExportCurrentLayout();
        // Closed before the import, because the same popup object then takes the answer to the
        // overwrite question.
        layouts.Popup().Close();
        // The newest export goes to one fixed path. From the second pass on that file exists
        // already, and without overwrite_existing the copy would throw. The copy is part of the
        // measured time.
        std::filesystem::copy_file(headless.exports.back(), kept, std::filesystem::copy_options::overwrite_existing);
        layouts.ImportLayoutFromZip(kept.string());
        layouts.Popup().Answer(true); // overwrite
    }
    // The expected size includes the ten added buttons, so this fails if the round trips dropped
    // or doubled any of them.
    if (layouts.CurrentLayout()->buttons.size() != layout.buttons.size())
        state.SkipWithError("the import lost buttons");
}
BENCHMARK(BM_ExportAndImportWithTenImages)->Unit(benchmark::kMillisecond);

void BM_LoadSpriteDropdownOver200Files(benchmark::State& state)
{
    TouchLayoutsBench bench;
    TouchscreenLayoutsManager& layouts = bench.manager->Layouts();
    WriteImages(AppPaths::LayoutsPath() / "default-layout" / "textures", 200);
    for (auto _ : state)
        layouts.LoadSpriteDropdown(false);
    // Taken from the cached list and not from the 200 written, so it shows what the rebuild really
    // found.
    state.counters["files"] = static_cast<double>(layouts.CachedSpritePaths(false).size());
}
BENCHMARK(BM_LoadSpriteDropdownOver200Files)->Unit(benchmark::kMillisecond);

void BM_MigrationWithFiftyImages(benchmark::State& state)
{
    TouchLayoutsBench bench;
    const auto defaults = AppPaths::LayoutsPath() / "default-layout";
    for (auto _ : state)
    {
        // Each pass needs the same starting point, so the results of the last migration are
        // removed and the 50 images written again, all untimed. Comparing rfind from position 0
        // with 0 is a prefix test: "my-layout3" goes, "old-my-layout" stays.
        state.PauseTiming();
        for (const auto& entry : std::filesystem::directory_iterator(AppPaths::LayoutsPath()))
            if (entry.path().filename().string().rfind("my-layout", 0) == 0)
                std::filesystem::remove_all(entry.path());
        WriteImages(defaults / "textures", 50);
        state.ResumeTiming();
        if (AndroidUpgradeManager::MigrateDefaultLayout().empty())
            state.SkipWithError("nothing was migrated");
    }
}
BENCHMARK(BM_MigrationWithFiftyImages)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace km
