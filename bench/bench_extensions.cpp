// Speed of the built-in extensions' steady work: 100 animated townspeople
// stepped one frame, the animation timing table read for one flat, and the
// locator shop's full stock made.
#include "BenchDemoText.h"

#include "engine/scene/SceneObject.h"
#include "extensions/animated_people/AnimatedPeopleBillboard.h"
#include "extensions/archaeologists/ArchaeologistsGuild.h"
#include "rules/items/ItemCollection.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using People = km::AnimatedPeopleBillboard;

km::bench::BenchContentRoot& Root()
{
    // Built by the first call and kept until the program ends, so the benchmarks that call Root()
    // share one root and the cost of making it is paid once.
    static const std::unique_ptr<km::bench::BenchContentRoot> root =
        km::bench::MakeDemoRootWithText("km-bench-extensions");
    return *root;
}

// A table of 200 rows, the flat looked up among the last.
std::string TimingTable()
{
    // Archives 175 to 184 with 20 records each make the 200 rows; the last row is archive 184,
    // record 19, the very pair the benchmark asks for.
    std::string csv = "Archive,Record,SecondsPerFrame,DelayMin,DelayMax,RepeatMin,RepeatMax\n";
    for (int32_t archive = 175; archive < 185; ++archive)
        for (int32_t record = 0; record < 20; ++record)
            csv += std::to_string(archive) + "," + std::to_string(record) + ",0.15,2,5,0,1\n";
    return csv;
}

void BM_StepHundredAnimatedPeople(benchmark::State& state)
{
    // Called for its effect alone: the content root has to stand before the people are made.
    Root();
    std::vector<People*> people;
    for (int32_t i = 0; i < 100; ++i)
    {
        People* person = km::SceneObject::Create("182_0")->AddComponent<People>();
        km::BillboardSummary& summary = person->MutableSummary();
        summary.AtlasIndices = {km::RecordIndex{0, 6, 24, 40}};
        summary.AtlasRects.assign(6, km::Rect(0.0f, 0.0f, 0.1f, 0.1f));
        summary.AnimatedMaterial = true;
        // The timing is set by hand, not read from a table. With 0.15 s a picture and steps of
        // 1/60 s, nine steps pass for each picture, so the measured mean mixes steps that change
        // the picture with steps that do not.
        person->SecondsPerFrame = 0.15f;
        person->DelayMin = 2.0f;
        person->DelayMax = 5.0f;
        people.push_back(person);
    }
    for (auto _ : state)
        for (People* person : people)
            person->StepAnimation(1.0f / 60.0f);
}
BENCHMARK(BM_StepHundredAnimatedPeople)->Unit(benchmark::kMicrosecond);

void BM_ReadTimingTable(benchmark::State& state)
{
    // Built before the loop, so that only the parsing is timed. Each iteration hands over the
    // whole text again.
    const std::string csv = TimingTable();
    for (auto _ : state)
        benchmark::DoNotOptimize(People::ParseTiming(csv, 184, 19));
}
BENCHMARK(BM_ReadTimingTable)->Unit(benchmark::kMicrosecond);

void BM_FullLocatorStock(benchmark::State& state)
{
    // Makes the shared root outside the timing; otherwise the first iteration would run without
    // it.
    Root();
    for (auto _ : state)
        benchmark::DoNotOptimize(km::ArchaeologistsGuild::GetLocatorDevices(16, 2100));
}
BENCHMARK(BM_FullLocatorStock)->Unit(benchmark::kMicrosecond);

} // namespace
