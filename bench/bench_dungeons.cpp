// Dungeon and interior layout: SetDungeon of the demo's Blackfen Barrow
// (10 blocks) and of a 40-block dungeon built from the same blocks, and
// DoLayout of Harrowgate's tavern, each over the demo data folder. Reports
// milliseconds per layout and the heap bytes a laid-out dungeon holds.
#include "BenchContentRoot.h"

#include "engine/Engine.h"
#include "engine/scene/Object.h"
#include "scene/ContentReader.h"
#include "fixtures/scene/FixedPositionTracker.h"
#include "scene/SceneTemplates.h"
#include "scene/StreamedWorld.h"
#include "scene/dungeons/KorvanmereDungeon.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/interiors/KorvanmereInterior.h"
#include "scene/towns/RMBLayout.h"
#include "time/BuildingKey.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace km {
namespace {

namespace fs = std::filesystem;

// The demo data folder, built once by the demo tool.
const fs::path& DemoFolder()
{
    static const std::unique_ptr<fixtures::TempDir> folder = [] {
        auto made = std::make_unique<fixtures::TempDir>("km-bench-demo");
        const std::string command = fmt::format("\"{0}\" \"{1}\" > /dev/null", KM_MAKE_DEMO_DATA, made->Path().string());
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("the demo tool failed");
        return made;
    }();
    static const fs::path path = folder->Path();
    return path;
}

// A content root over a copy of the demo data, with the scene's templates.
struct DemoRoot
{
    DemoRoot()
        : root("km-bench-dungeons", [](const fs::path& data) {
              fs::copy(DemoFolder() / "VESSA2", data,
                       fs::copy_options::recursive | fs::copy_options::overwrite_existing);
              // The root made next reads the data through a content reader.
              ContentReader::Register();
          })
    {
        SceneTemplates::Register();
        SceneTemplates::AssignTo(root.Root());
        KorvanmereDungeon::LocalTimeTicks = [] { return int64_t{637000000000000000}; };
    }
    ~DemoRoot() { KorvanmereDungeon::ResetStatics(); }

    bench::BenchContentRoot root;
};

using FixedTracker = fixtures::FixedPositionTracker;

int64_t HeapInUse() { return static_cast<int64_t>(mallinfo2().uordblks); }

void RunDungeon(benchmark::State& state, const KMLocation& location)
{
    int64_t heldBytes = 0;
    for (auto _ : state)
    {
        const int64_t before = HeapInUse();
        SceneObject* object = nullptr;
        KorvanmereDungeon* dungeon = SceneObjectHelper::CreateKorvanmereDungeonSceneObject(location, nullptr, object);
        dungeon->SetDungeon(location, true);
        state.PauseTiming();
        heldBytes = HeapInUse() - before;
        Object::Destroy(object);
        Engine::RunFrames(1, 0.02f);
        state.ResumeTiming();
    }
    state.counters["blocks"] = static_cast<double>(location.Dungeon.Blocks.size());
    state.counters["held bytes"] = static_cast<double>(heldBytes);
}

KMLocation BlackfenBarrow()
{
    KMLocation location;
    if (!SceneObjectHelper::FindMultiNameLocation("Korvanmere/Blackfen Barrow", location))
        throw std::runtime_error("no Blackfen Barrow in the demo data");
    return location;
}

void BM_SetDungeonBlackfenBarrow(benchmark::State& state)
{
    DemoRoot demo;
    RunDungeon(state, BlackfenBarrow());
}
BENCHMARK(BM_SetDungeonBlackfenBarrow)->Unit(benchmark::kMillisecond);

// 40 blocks on an 8 × 5 grid: the barrow's three inner blocks in turn, the
// starting block first, and its border block.
void BM_SetDungeon40Blocks(benchmark::State& state)
{
    DemoRoot demo;
    KMLocation location = BlackfenBarrow();
    const auto inner = location.Dungeon.Blocks;
    location.Dungeon.Blocks.clear();
    for (int32_t i = 0; i < 40; ++i)
    {
        KMLocation::DungeonBlock block = inner[static_cast<size_t>(i % 4 == 3 ? 3 : i % 4)];
        block.X = static_cast<int8_t>(i % 8);
        block.Z = static_cast<int8_t>(i / 8);
        block.IsStartingBlock = i == 0;
        location.Dungeon.Blocks.push_back(block);
    }
    RunDungeon(state, location);
}
BENCHMARK(BM_SetDungeon40Blocks)->Unit(benchmark::kMillisecond);

void BM_DoLayoutTavern(benchmark::State& state)
{
    DemoRoot demo;
    FixedTracker tracker;
    if (!SceneObjectHelper::FindMultiNameLocation("Korvanmere/Harrowgate", tracker.location))
        throw std::runtime_error("no Harrowgate in the demo data");
    StreamedWorld::GetPositionTracker = [&tracker] { return &tracker; };
    const RMBLayout::LocationBlocks blocks = RMBLayout::GetLocationBuildingData(tracker.location);
    StaticDoor door;
    door.blockIndex = (*blocks)[0].Index;
    door.recordIndex = 0;
    door.buildingKey = BuildingKey::MakeBuildingKey(0, 0, 0);
    DiscoveredBuilding building;
    building.buildingKey = door.buildingKey;
    building.buildingType = KMLocation::BuildingTypes::Tavern;
    for (auto _ : state)
    {
        SceneObject* object = SceneObject::Create(KorvanmereInterior::GetSceneName(tracker.location, door));
        object->AddComponent<KorvanmereInterior>()->DoLayout(nullptr, door, ClimateBases::Temperate, building);
        state.PauseTiming();
        Object::Destroy(object);
        Engine::RunFrames(1, 0.02f);
        state.ResumeTiming();
    }
    StreamedWorld::GetPositionTracker = nullptr;
    RMBLayout::ClearLocationCache();
}
BENCHMARK(BM_DoLayoutTavern)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace km
