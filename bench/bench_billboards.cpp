// Sprites: the registry of live sprites queried as distance culling and the
// position tracker do, over 10,000 registered sprites of which one in ten
// is switched off. "allocs" counts heap allocations per iteration.
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "scene/ActiveSceneObjectDatabase.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<int64_t> allocations{0};

} // namespace

void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

using Db = km::ActiveSceneObjectDatabase;

constexpr int32_t kSprites = 10000;

// Stands for the sprite component.
struct Sprite : km::Component
{
};

void RegisterSprites()
{
    km::Log::SetHandler([](km::LogType, const std::string&, const std::string&) {});
    km::Engine::Reset();
    Db::Reset();
    for (int32_t i = 0; i < kSprites; ++i)
    {
        km::SceneObject* object = km::SceneObject::Create("sprite");
        object->AddComponent<Sprite>();
        Db::RegisterBillboard(object);
        if (i % 10 == 0)
            object->SetActive(false);
    }
}

void CountAllocations(benchmark::State& state, int64_t before)
{
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations.load() - before),
                                                  benchmark::Counter::kAvgIterations);
}

// Culling's view: every registered sprite, switched off or not.
void BM_RegistryObjectQuery(benchmark::State& state)
{
    RegisterSprites();
    const int64_t before = allocations.load();
    for (auto _ : state)
    {
        auto objects = Db::GetActiveBillboardObjects(true);
        benchmark::DoNotOptimize(objects.data());
    }
    CountAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * kSprites);
    km::Engine::Reset();
    Db::Reset();
}
BENCHMARK(BM_RegistryObjectQuery)->Unit(benchmark::kMillisecond);

// The sprite components of the active sprites, enumerated.
void BM_RegistryComponentQuery(benchmark::State& state)
{
    RegisterSprites();
    const int64_t before = allocations.load();
    for (auto _ : state)
    {
        int32_t count = 0;
        for (Sprite* sprite : Db::GetActiveBillboards<Sprite>(false))
        {
            benchmark::DoNotOptimize(sprite);
            ++count;
        }
        benchmark::DoNotOptimize(count);
    }
    CountAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * kSprites);
    km::Engine::Reset();
    Db::Reset();
}
BENCHMARK(BM_RegistryComponentQuery)->Unit(benchmark::kMillisecond);

// Registering 10,000 sprites into an empty list (each add purges first).
void BM_RegistryRegister(benchmark::State& state)
{
    RegisterSprites();
    const auto objects = Db::GetActiveBillboardObjects(true);
    const int64_t before = allocations.load();
    for (auto _ : state)
    {
        state.PauseTiming();
        Db::Reset();
        state.ResumeTiming();
        for (km::SceneObject* object : objects)
            Db::RegisterBillboard(object);
    }
    CountAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * kSprites);
    km::Engine::Reset();
    Db::Reset();
}
BENCHMARK(BM_RegistryRegister)->Unit(benchmark::kMillisecond);

} // namespace
