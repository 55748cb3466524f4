// One frame of the input manager with the 45 default bindings and six keys
// held: polling every key code, the key-state tests, the actions, movement
// and look. The frame must not allocate once its lists have grown.
#include "AllocationCounter.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "player/InputManager.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// The frame of the input manager, without the engine around it.
class BenchInputManager : public km::InputManager
{
public:
    using km::InputManager::Update;
};

void BM_InputManagerFrame(benchmark::State& state)
{
    km::Log::SetHandler([](km::LogType, const std::string&, const std::string&) {});
    km::Engine::Reset();
    auto* input = km::SceneObject::Create("InputManager")->AddComponent<BenchInputManager>();
    input->ResetDefaults(false);
    for (km::KeyCode key : {km::KeyCode::W, km::KeyCode::A, km::KeyCode::Space, km::KeyCode::E,
                            km::KeyCode::LeftArrow, km::KeyCode::LeftShift})
        km::Input::ReportKey(key, true);
    km::Time::BeginFrame(1.0 / 60.0);
    km::Input::Poll();
    input->Update(); // the first frame sizes the action lists

    constexpr int32_t CountedFrames = 1000;
    const int64_t before = benchAllocations.load();
    for (int32_t i = 0; i < CountedFrames; ++i)
        input->Update();
    state.counters["allocations per frame"] =
        static_cast<double>(benchAllocations.load() - before) / static_cast<double>(CountedFrames);

    for (auto _ : state)
    {
        input->Update();
        benchmark::DoNotOptimize(input->Vertical());
    }
    state.counters["actions"] = static_cast<double>(input->CurrentActions().size());

    km::Engine::Reset();
    km::Log::ResetHandler();
}
BENCHMARK(BM_InputManagerFrame)->Unit(benchmark::kMicrosecond);

} // namespace
