// The streaming world over the demo data: the first update at Harrowgate,
// where every tile of the square, its nature and the town stand in one frame
// (49 tiles at distance 3, 81 at 4; on 1, 4 and 14 workers, the last with
// the main thread the 15 cores), and a
// diagonal step, whose 13 new tiles
// the tile routine builds over the following frames, measured to the end of
// the routine with the longest frame on the way.
#include "BenchContentRoot.h"
#include "BenchDemoData.h"
#include "classic_data/world/MapsFile.h"
#include "engine/Engine.h"
#include "engine/jobs/Jobs.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/SceneObject.h"
#include "scene/SceneTemplates.h"
#include "world/buildings/BuildingDirectory.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorld.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using km::KMPosition;
using km::MapsFile;
using km::PlayerGPS;
using km::SceneObject;
using km::StreamingWorld;
using km::Vector3;

constexpr int32_t HarrowgateX = 180;
constexpr int32_t HarrowgateY = 150;


// Made on the first call and shared by both benchmarks. The shader folder is set before the
// content root is made, and the scene templates are registered before they are assigned to that
// root.
km::bench::BenchContentRoot& Root()
{
    static std::unique_ptr<km::bench::BenchContentRoot> root = [] {
        km::ShaderLibrary::SetFolder(std::filesystem::path(KM_SOURCE_DIR) / "assets" / "Shaders");
        auto made = std::make_unique<km::bench::BenchContentRoot>("km-bench-streaming", km::bench::WriteDemoData);
        km::SceneTemplates::Register();
        km::SceneTemplates::AssignTo(made->Root());
        km::BuildingDirectory::RegisterWithWorld();
        return made;
    }();
    return *root;
}

// A player in the middle of Harrowgate's map pixel and a streamer that has
// not run yet.
struct StreamedScene
{
    // Plain pointers into the scene; the destructor destroys the three objects, and the world
    // component goes with its holder.
    SceneObject* player = nullptr;
    SceneObject* target = nullptr;
    SceneObject* holder = nullptr;
    StreamingWorld* world = nullptr;

    // Only wires the objects together and runs no frame, so the caller decides when the first
    // streaming update happens and whether it is timed.
    explicit StreamedScene(int32_t distance)
    {
        player = SceneObject::Create("Player");
        player->SetTag("Player");
        auto* gps = player->AddComponent<PlayerGPS>();
        player->AddComponent<km::CharacterController>();
        // The conversion gives the pixel's corner; half a terrain's width on both axes moves the
        // player to its middle. The map's Y becomes the world's Z.
        const KMPosition corner = MapsFile::MapPixelToWorldCoord(HarrowgateX, HarrowgateY);
        gps->WorldX = corner.X + MapsFile::WorldMapTerrainDim / 2;
        gps->WorldZ = corner.Y + MapsFile::WorldMapTerrainDim / 2;
        target = SceneObject::Create("StreamingTarget");
        holder = SceneObject::Create("StreamingWorld");
        world = holder->AddComponent<StreamingWorld>();
        world->LocalPlayerGPS = gps;
        world->TerrainDistance = distance;
        world->SetStreamingTarget(target);
        world->SetAutoReposition(km::RepositionMethods::Offset, Vector3(409.6f, 0.0f, 409.6f));
    }

    // The holder goes first, because its StreamingWorld was given pointers to the target and to
    // the player's GPS.
    ~StreamedScene()
    {
        km::Object::DestroyImmediate(holder);
        km::Object::DestroyImmediate(target);
        km::Object::DestroyImmediate(player);
    }
};

// Keeps the fraction: 2,500,000 nanoseconds become 2.5, where a whole-number duration would cut it
// to 2.
double Milliseconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

void BM_StreamingInitAtHarrowgate(benchmark::State& state)
{
    Root();
    const auto distance = static_cast<int32_t>(state.range(0));
    // The worker count is shared by the whole process, so it is remembered here and put back after
    // the loop, also when the loop breaks off on an error.
    const int32_t workersBefore = km::Jobs::WorkerCount();
    km::Jobs::SetWorkerCount(static_cast<int32_t>(state.range(1)));
    for (auto _ : state)
    {
        // Making and destroying the scene are both untimed; the single RunFrame between them is
        // all that is measured.
        state.PauseTiming();
        auto scene = std::make_unique<StreamedScene>(distance);
        state.ResumeTiming();
        km::Engine::RunFrame(0.02f);
        state.PauseTiming();
        // The first condition that fails picks the message. A null pointer means that world, tiles
        // and town all stood after one frame.
        const char* error = !scene->world->IsReady()                ? "the world is not ready"
                            : scene->world->IsTerrainUpdateRunning() ? "the tiles did not stand in the first frame"
                            : !scene->world->CurrentPlayerLocationObject() ? "the town did not stand in the first frame"
                                                                           : nullptr;
        // Destroyed before the error check, so a failed pass leaves no scene behind. The message
        // is a string literal and outlives it.
        scene.reset();
        if (error)
        {
            state.SkipWithError(error);
            // SkipWithError does not leave the loop by itself.
            break;
        }
        state.ResumeTiming();
    }
    km::Jobs::SetWorkerCount(workersBefore);
    // The square reaches the distance to both sides of the centre tile: 3 gives 7 x 7 = 49, and 4
    // gives 9 x 9 = 81.
    const int32_t side = 2 * distance + 1;
    state.counters["tiles"] = side * side;
}
// The first three pairs vary only the workers; the last two vary only the distance.
BENCHMARK(BM_StreamingInitAtHarrowgate)
    ->ArgNames({"distance", "workers"})
    ->Args({3, 1})
    ->Args({3, 4})
    ->Args({3, 14})
    ->Args({4, 14})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_StreamingDiagonalStep(benchmark::State& state)
{
    Root();
    double longest = 0.0;
    int32_t frames = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto scene = std::make_unique<StreamedScene>(3);
        km::Engine::RunFrame(0.02f);
        // Let the town's other blocks and destroy routines settle first.
        for (int32_t i = 0; i < 10; ++i)
            km::Engine::RunFrame(0.02f);
        bool ended = false;
        // Subscribed after the settling frames, so that an end reported for the first load cannot
        // set the flag for this step.
        km::Connection end = StreamingWorld::OnUpdateTerrainsEnd().Add([&ended] { ended = true; });
        // One map pixel along X and one back along Z. A 7 x 7 square moved this way gains a column
        // and a row that share a corner: 7 + 7 - 1 = 13 tiles.
        scene->player->transform().SetPosition(scene->player->transform().position() +
                                               Vector3(StreamingWorld::mapPixelSize, 0.0f,
                                                       -StreamingWorld::mapPixelSize));
        state.ResumeTiming();
        // Both values start again in each pass, so the counters reported at the end describe the
        // last pass only.
        frames = 0;
        longest = 0.0;
        // The limit of 1000 frames turns a routine that never ends into a reported error instead
        // of a hang.
        while (!ended && frames < 1000)
        {
            const auto started = std::chrono::steady_clock::now();
            km::Engine::RunFrame(0.02f);
            longest = std::max(longest, Milliseconds(std::chrono::steady_clock::now() - started));
            ++frames;
        }
        state.PauseTiming();
        scene.reset();
        if (!ended)
        {
            state.SkipWithError("the tile routine did not end");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(BM_StreamingDiagonalStep)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
