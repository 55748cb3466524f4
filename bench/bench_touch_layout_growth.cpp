// Growth of loading a touch layout by name (its file read, parsed, sorted and
// its buttons set up) with N buttons, every eighth a drawer holding the seven
// before it. At 1x, 4x and 16x the size the time should grow by 4 and 16, not
// 16 and 256; past the cap on a layout's buttons (a file that big is plainly
// no one's layout) it stays where the cap puts it.
#include "BenchTouchLayouts.h"

#include "android/layouts/TouchscreenLayoutsManager.h"
#include "android/touch/TouchscreenLayoutConfiguration.h"
#include "core/app/AppPaths.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace km {
namespace {

TouchscreenLayoutConfiguration LayoutOfDrawers(const std::string& name, int64_t buttons)
{
    TouchscreenLayoutConfiguration layout;
    layout.name = name;
    for (int64_t i = 0; i < buttons; ++i)
    {
        const bool drawer = i % 8 == 7;
        TouchscreenButtonConfiguration record("b" + std::to_string(i), {0, 0}, {70, 70},
                                              drawer ? TouchscreenButtonType::Drawer : TouchscreenButtonType::Button);
        if (drawer)
            for (int64_t member = i - 7; member < i; ++member)
                record.buttonsInDrawer.push_back("b" + std::to_string(member));
        record.SetLayoutParentName(name);
        layout.buttons.push_back(std::move(record));
    }
    return layout;
}

void BM_LoadLayoutOfDrawers(benchmark::State& state)
{
    TouchLayoutsBench bench;
    TouchscreenLayoutsManager& layouts = bench.manager->Layouts();
    const std::string name = "crowd";
    std::filesystem::create_directories(AppPaths::LayoutsPath() / name);
    TouchscreenLayoutConfiguration::WriteToPath(LayoutOfDrawers(name, state.range(0)),
                                                AppPaths::LayoutsPath() / name / (name + ".json"));
    for (auto _ : state)
        if (!layouts.LoadLayoutByName(name))
        {
            state.SkipWithError("the layout did not load");
            break;
        }
    state.counters["buttons in the file"] = static_cast<double>(state.range(0));
    state.counters["buttons loaded"] = static_cast<double>(layouts.allButtons().size());
}
BENCHMARK(BM_LoadLayoutOfDrawers)->Arg(64)->Arg(256)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace km
