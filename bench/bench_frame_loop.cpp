// Frames per second of the headless frame loop over an empty scene of
// 10,000 objects, each with one component that updates every frame.
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public km::Component
{
protected:
    void Update() override
    {
        angle_ += 90.0f * km::Time::deltaTime();
        benchmark::DoNotOptimize(angle_);
    }

private:
    float angle_ = 0.0f;
};

void BM_HeadlessFrame(benchmark::State& state)
{
    km::Log::SetHandler([](km::LogType, const std::string&, const std::string&) {});
    km::Engine::Reset();
    const auto objects = static_cast<int32_t>(state.range(0));
    for (int32_t i = 0; i < objects; ++i)
        km::SceneObject::Create("object")->AddComponent<Spinner>();
    km::Engine::RunFrame(1.0f / 60.0f); // Start runs in the first frame
    for (auto _ : state)
        km::Engine::RunFrame(1.0f / 60.0f);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    km::Engine::Reset();
    km::Log::ResetHandler();
}

BENCHMARK(BM_HeadlessFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
