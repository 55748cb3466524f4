// Speed of the mod windows: the mod list set up over 50 installed mods, a
// settings window of 200 toggles laid out (five pages), and a ZIP of 100
// mod packages imported (checked, copied and the list refreshed), per file.
#include "BenchDemoText.h"

#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "mods/core/ModManager.h"
#include "mods/core/ModPackageWriter.h"
#include "mods/settings/ModSettingsWindow.h"
#include "mods/ui/ModLoaderInterfaceWindow.h"
#include "player/InputManager.h"
#include "ui/elements/ListBox.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "utility/archives/ZipFileUtils.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

// Holds the Mods folder, the import's source packages and the ZIP for all the benchmarks below.
// Manager() empties it on its first call, so nothing may be written here before that.
fs::path Work() { return fs::temp_directory_path() / "km-bench-mod-windows"; }

void WritePackage(const fs::path& folder, const std::string& name, const std::string& settings = "")
{
    km::ModPackageWriter writer;
    nlohmann::json manifest = {{"ModTitle", name}, {"ModVersion", "1.0"}, {"GUID", "bench." + name}};
    // Tests the same condition as the later Add, so the manifest names modsettings.json exactly
    // when the package contains it.
    manifest["Files"] = settings.empty() ? nlohmann::json::array() : nlohmann::json::array({"modsettings.json"});
    writer.Add(name + ".kmmod.json", manifest.dump());
    if (!settings.empty())
        writer.Add("modsettings.json", settings);
    fs::create_directories(folder);
    writer.Write(folder / (name + ".kmmod"));
}

// Even keys start on and odd ones off: Key0 is true, Key1 false. A count of 0 gives a section with
// an empty key list.
std::string Toggles(int32_t count)
{
    nlohmann::json keys = nlohmann::json::array();
    for (int32_t i = 0; i < count; ++i)
        keys.push_back({{"$type", "Brimhold.Game.Utility.ModSupport.ModSettings.ToggleKey"},
                        {"Name", "Key" + std::to_string(i)},
                        {"Value", i % 2 == 0}});
    // The extra pair of braces makes Sections an array holding one object; with one pair fewer it
    // would become a plain object.
    return nlohmann::json{{"Version", "1"}, {"Sections", {{{"Name", "Bench"}, {"Keys", keys}}}}}.dump();
}

// The demo root, fifty mods (the first with 200 settings) and a manager over them.
km::ModManager& Manager()
{
    // A static initialiser runs once per process, so the benchmarks share one manager and the root
    // lives until exit.
    static const std::unique_ptr<km::bench::BenchContentRoot> root = [] {
        auto made = km::bench::MakeDemoRootWithText("km-bench-mod-windows-root");
        km::Screen::SetSize(1280, 720);
        km::InputManager::Instance();
        fs::remove_all(Work());
        WritePackage(Work() / "Mods", "Bench000", Toggles(200));
        for (int32_t i = 1; i < 50; ++i)
            WritePackage(Work() / "Mods", fmt::format("Bench{:03}", i));
        // The packages are on disk and the directory is set before the component is added, so the
        // manager can find all fifty from its start.
        km::ModManager::SetDefaultModDirectory(Work() / "Mods");
        km::SceneObject::Create("ModManager")->AddComponent<km::ModManager>();
        return made;
    }();
    (void)root;
    return *km::ModManager::Instance();
}

km::UserInterfaceManager& Windows() { return km::KorvanmereUI::Instance()->UserInterfaceManager(); }

void Frame() { km::Engine::RunFrame(1.0f / 60.0f); }

void BM_ModListSetupWith50Mods(benchmark::State& state)
{
    // Called for its set-up alone, which must be done before the timed loop begins.
    Manager();
    for (auto _ : state)
    {
        auto window = std::make_shared<km::ModLoaderInterfaceWindow>(&Windows());
        Windows().PushWindow(window);
        Frame();
        // The check and the closing are not timed. The frame after the pop gives the interface a
        // turn without the window before the next one is pushed.
        state.PauseTiming();
        // An exact count, so it also depends on the import benchmark deleting its packages from
        // the same Mods folder.
        const bool listed = window->ModList().Count() == 50;
        Windows().PopWindow();
        Frame();
        state.ResumeTiming();
        if (!listed)
            return state.SkipWithError("the list did not show the fifty mods");
    }
}
BENCHMARK(BM_ModListSetupWith50Mods)->Unit(benchmark::kMillisecond);

void BM_SettingsWindowWith200Keys(benchmark::State& state)
{
    // Bench000 is the one package written with settings.
    km::Mod* mod = Manager().GetMod("Bench000");
    for (auto _ : state)
    {
        auto window = std::make_shared<km::ModSettingsWindow>(&Windows(), *mod, false);
        Windows().PushWindow(window);
        Frame();
        state.PauseTiming();
        // 200 toggles over five pages is 40 a page; a layout with more pages passes too.
        const bool laidOut = window->Pages().size() >= 5;
        Windows().PopWindow();
        Frame();
        state.ResumeTiming();
        if (!laidOut)
            return state.SkipWithError("the window did not lay out its pages");
    }
}
BENCHMARK(BM_SettingsWindowWith200Keys)->Unit(benchmark::kMillisecond);

void BM_ImportZipOf100Mods(benchmark::State& state)
{
    Manager();
    const fs::path source = Work() / "zip-source";
    for (int32_t i = 0; i < 100; ++i)
        WritePackage(source / "pack", fmt::format("Imported{:03}", i));
    // Written beside zip-source, not in it, so the archive can't take itself in.
    const fs::path zip = Work() / "hundred.zip";
    km::ZipFileUtils::ZipFile(source.string(), zip.string(), 1);
    // One window serves all iterations, so opening it is not part of the import time.
    auto window = std::make_shared<km::ModLoaderInterfaceWindow>(&Windows());
    Windows().PushWindow(window);
    Frame();
    for (auto _ : state)
    {
        window->OnImportedModFilePicked(zip.string());
        // The import advances with the frames. The cap of 1,000 steps of 0.05 s, 50 s of engine
        // time, ends the wait if it never finishes.
        for (int32_t i = 0; i < 1000 && window->ImportInProgress(); ++i)
            km::Engine::RunFrame(0.05f);
        state.PauseTiming();
        // Looks for the last of the hundred names, and must do so before the loop below deletes
        // them.
        const bool imported = fs::exists(Work() / "Mods" / "Imported099.kmmod");
        for (int32_t i = 0; i < 100; ++i)
            fs::remove(Work() / "Mods" / fmt::format("Imported{:03}.kmmod", i));
        // Brings the list back in line with the folder once the files are gone, so the next pass
        // imports the mods as new again.
        window->RefreshButton_OnMouseClick();
        // Closes the message boxes stacked above the mod window, one per frame, and stops at the
        // first window of another kind.
        while (dynamic_cast<km::KorvanmereMessageBox*>(Windows().TopWindow()))
        {
            Windows().PopWindow();
            Frame();
        }
        state.ResumeTiming();
        if (!imported)
            return state.SkipWithError("the mods were not imported");
    }
    // Three iterations count as 300 packages, which makes the reported rate one per package.
    state.SetItemsProcessed(state.iterations() * 100);
    Windows().PopWindow();
    Frame();
}
BENCHMARK(BM_ImportZipOf100Mods)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
