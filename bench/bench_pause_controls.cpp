// Speed of the controls windows' work: finding the keys bound twice among
// the 112 key texts of both binding sets with ten combinations among them,
// colouring the keyboard window's 38 buttons by duplicates, and the
// keyboard controls window's set-up over the demo's controls picture.
#include "BenchDemoText.h"

#include "engine/Engine.h"
#include "engine/render/Screen.h"
#include "player/InputManager.h"
#include "player/KeyCodeTexts.h"
#include "ui/elements/Button.h"
#include "ui/root/KorvanmereUI.h"
#include "windows/settings/ControlsConfigManager.h"
#include "windows/settings/KorvanmereControlsWindow.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Actions = km::KeyBindings::Actions;
using UnaryBindings = km::ControlsConfigManager::UnaryBindings;

// Built on the first call and kept until exit. Each benchmark calls it before touching the
// managers or the interface, so that they find the content in place.
km::bench::BenchContentRoot& Root()
{
    static const std::unique_ptr<km::bench::BenchContentRoot> root =
        km::bench::MakeDemoRootWithText("km-bench-pause-controls");
    return *root;
}

// Both sets as the game starts them, with ten actions of the primary set on combinations.
km::ControlsConfigManager& FilledManager()
{
    km::InputManager::Instance();
    km::ControlsConfigManager& manager = *km::ControlsConfigManager::Instance();
    // The manager is shared, so the reset gives each caller the same starting point whatever an
    // earlier benchmark left in the unsaved bindings.
    manager.ResetUnsavedKeybinds();
    const char* modifiers[] = {"LeftShift", "LeftControl", "LeftAlt", "RightShift", "RightControl"};
    // For i = 7 this binds action 21 to "LeftAlt + F8". The modifiers repeat after five but the F
    // number doesn't, so the ten combinations never duplicate one another.
    for (int32_t i = 0; i < 10; ++i)
        manager.SetUnsavedBinding(static_cast<Actions>(14 + i),
                                  std::string(modifiers[i % 5]) + " + F" + std::to_string(i + 1),
                                  UnaryBindings::Primary);
    return manager;
}

void BM_DuplicatesOfBothSets(benchmark::State& state)
{
    Root();
    km::ControlsConfigManager& manager = FilledManager();
    // Both sets go into a single list, so a key used once in each set also counts as bound twice.
    std::vector<std::string> texts;
    for (UnaryBindings set : {UnaryBindings::Primary, UnaryBindings::Secondary})
        for (const auto& [action, text] : manager.GetUnsavedBindingDictionary(set))
            texts.push_back(text);
    for (auto _ : state)
    {
        std::set<std::string> duplicates = km::ControlsConfigManager::GetDuplicates(texts);
        benchmark::DoNotOptimize(duplicates);
    }
    // Reports the real number of texts, which shows if the binding sets have grown or shrunk.
    state.counters["texts"] = static_cast<double>(texts.size());
}
BENCHMARK(BM_DuplicatesOfBothSets)->Unit(benchmark::kMicrosecond);

void BM_ColouringTheKeyboardWindowsButtons(benchmark::State& state)
{
    Root();
    km::ControlsConfigManager& manager = FilledManager();
    // This vector owns the buttons while sequence holds plain pointers to them, so it must live as
    // long as the loop runs.
    std::vector<std::shared_ptr<km::Button>> buttons;
    std::vector<km::Button*> sequence;
    // Actions 2 to 39, which makes the 38 buttons.
    for (int32_t action = 2; action < 40; ++action)
    {
        auto button = std::make_shared<km::Button>();
        // The action's name is what ties a button to its action; nothing else about the button is
        // set.
        button->SetName(std::string(km::KeyBindings::ActionName(static_cast<Actions>(action))));
        // The pointer has to be taken before the move on the next line empties button.
        sequence.push_back(button.get());
        buttons.push_back(std::move(button));
    }
    // The same buttons are used throughout, so from the second pass on they already went through
    // an earlier check.
    for (auto _ : state)
        benchmark::DoNotOptimize(manager.CheckDuplicateKeyCodes(sequence));
}
BENCHMARK(BM_ColouringTheKeyboardWindowsButtons)->Unit(benchmark::kMicrosecond);

void BM_KeyboardControlsWindowSetup(benchmark::State& state)
{
    Root();
    // Fixes the screen size before any window is set up, so the layout is the same on every run.
    km::Screen::SetSize(1280, 720);
    km::UserInterfaceManager& manager = km::KorvanmereUI::Instance()->UserInterfaceManager();
    for (auto _ : state)
    {
        auto window = std::make_shared<km::KorvanmereControlsWindow>(&manager);
        manager.PushWindow(window);
        km::Engine::RunFrame(1.0f / 60.0f);
        state.PauseTiming();
        // Read while the window is still open; the failure is reported only after it has closed
        // and the timer runs again.
        const bool shown = window->IsSetup() && window->AllKeys().size() == 9;
        // Closing and the frame after it are untimed, and keep windows from piling up across
        // iterations.
        window->CloseWindow();
        km::Engine::RunFrame(1.0f / 60.0f);
        state.ResumeTiming();
        if (!shown)
            return state.SkipWithError("the window did not set up its nine columns");
    }
}
BENCHMARK(BM_KeyboardControlsWindowSetup)->Unit(benchmark::kMillisecond);

} // namespace
