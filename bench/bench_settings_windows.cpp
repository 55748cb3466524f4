// Speed of the settings windows: the advanced settings window's set-up with
// its 76 controls, the effects window's first set-up with its nine pages,
// one hue change of the colour picker (the 186 x 90 field rebuilt on the CPU
// and uploaded) and one frame of a drag in the picker's field.
#include "BenchDemoText.h"

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "player/InputManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/HorizontalSlider.h"
#include "ui/root/KorvanmereUI.h"
#include "windows/settings/AdvancedSettingsWindow.h"
#include "windows/settings/ColorPicker.h"
#include "windows/settings/GameEffectConfigPage.h"
#include "windows/settings/GameEffectsConfigWindow.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times settings windows through the real window stack: each is pushed and then driven by whole
// engine frames or direct control changes. Every benchmark first asks for the root, which creates
// the demo content once but sets the screen size and the empty effect deployer again on each call.
// The window stack, the engine and the mouse state are global, so each run pops its window and
// steps a frame before it ends.
km::bench::BenchContentRoot& Root()
{
    static const std::unique_ptr<km::bench::BenchContentRoot> root =
        km::bench::MakeDemoRootWithText("km-bench-settings-windows");
    km::Screen::SetSize(1280, 720);
    km::InputManager::Instance();
    // Effect settings changed by the windows are handed to a callback that does nothing, so no
    // deployment work enters the timings.
    km::GameEffectConfigPage::SetDeployer([](km::CoreGameEffectSettingsGroups) {});
    return *root;
}

km::UserInterfaceManager& Windows() { return km::KorvanmereUI::Instance()->UserInterfaceManager(); }

void Frame() { km::Engine::RunFrame(1.0f / 60.0f); }

void BM_AdvancedSettingsWindowSetup(benchmark::State& state)
{
    Root();
    for (auto _ : state)
    {
        // A new window for each pass, since an instance that is already set up would not repeat
        // the work being measured.
        auto window = std::make_shared<km::AdvancedSettingsWindow>(&Windows());
        Windows().PushWindow(window);
        Frame();
        state.PauseTiming();
        // Checked with the clock stopped and before the pop, while the window is still on the
        // stack. The error is raised only after the pop, so a failed run leaves no window behind.
        const bool shown = window->IsSetup() && window->Pages().size() == 5;
        Windows().PopWindow();
        Frame();
        state.ResumeTiming();
        if (!shown)
            return state.SkipWithError("the window did not set up its five pages");
    }
}
BENCHMARK(BM_AdvancedSettingsWindowSetup)->Unit(benchmark::kMillisecond);

void BM_EffectsWindowFirstSetup(benchmark::State& state)
{
    Root();
    for (auto _ : state)
    {
        auto window = std::make_shared<km::GameEffectsConfigWindow>(&Windows());
        Windows().PushWindow(window);
        Frame();
        state.PauseTiming();
        const bool shown = window->IsSetup() && window->PageKeys().size() == 9;
        Windows().PopWindow();
        Frame();
        state.ResumeTiming();
        if (!shown)
            return state.SkipWithError("the window did not set up its nine pages");
    }
}
BENCHMARK(BM_EffectsWindowFirstSetup)->Unit(benchmark::kMillisecond);

// Returns with the picker on top of the stack and two frames already run, so opening it is not
// timed. The caller has to pop it.
std::shared_ptr<km::ColorPicker> OpenPicker()
{
    auto picker = std::make_shared<km::ColorPicker>(&Windows(), nullptr);
    Windows().PushWindow(picker);
    Frame();
    Frame();
    return picker;
}

void BM_PickerHueChange(benchmark::State& state)
{
    Root();
    std::shared_ptr<km::ColorPicker> picker = OpenPicker();
    int32_t hue = 0;
    for (auto _ : state)
    {
        // Steps of 7 make clear jumps along the slider, and the modulo keeps the index between 0
        // and numberOfColors - 1.
        hue = (hue + 7) % km::ColorPicker::numberOfColors;
        picker->HueSlider()->SetScrollIndex(hue);
    }
    state.counters["uploads"] = static_cast<double>(picker->FieldUploads());
    Windows().PopWindow();
    Frame();
}
BENCHMARK(BM_PickerHueChange)->Unit(benchmark::kMicrosecond);

void BM_PickerDragFrame(benchmark::State& state)
{
    Root();
    std::shared_ptr<km::ColorPicker> picker = OpenPicker();
    // The field spans native x 114..300 and y 40..130; 3.6 pixels a unit, 64 of border.
    const auto at = [](float x, float y) {
        // Mouse y counts up from the bottom while native y counts down from the top, hence the
        // subtraction. Native (150, 60) becomes (64 + 540, 720 - 216) = (604, 504).
        km::Input::ReportMousePosition(km::Vector2(64.0f + 3.6f * x, 720.0f - 3.6f * y));
    };
    // The pointer gets a frame inside the field before the button goes down, so the press lands on
    // the field and starts the drag there.
    at(150.0f, 60.0f);
    Frame();
    km::Input::ReportMouseButton(0, true);
    Frame();
    float x = 120.0f;
    for (auto _ : state)
    {
        // Moves one unit a frame from 120 to 290 and then jumps back, which stays within the
        // field's 114 to 300. The position changes on every pass, so no frame is idle.
        x = x >= 290.0f ? 120.0f : x + 1.0f;
        at(x, 80.0f);
        Frame();
    }
    // Read while the button is still held, because releasing it ends the drag. The release that
    // follows also keeps a pressed button from reaching later benchmarks.
    const bool dragging = picker->DraggingThumb();
    km::Input::ReportMouseButton(0, false);
    Frame();
    Windows().PopWindow();
    Frame();
    if (!dragging)
        state.SkipWithError("the drag did not run");
}
BENCHMARK(BM_PickerDragFrame)->Unit(benchmark::kMicrosecond);

} // namespace
