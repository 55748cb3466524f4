// The travel extension's map: region 17's dots texture with roads, tracks,
// rivers and streams on every map pixel (milliseconds; no content root, so
// the location look-ups find nothing), the junction map's round section of
// 20 x 20 map pixels (microseconds), and the follow key's start of path
// following on a road (microseconds).
#include "extensions/travel/TravelControlUI.h"
#include "extensions/travel/TravelOptionsMapWindow.h"
#include "extensions/travel/TravelOptionsMod.h"
#include "extensions/travel/TravelPeers.h"
#include "classic_data/world/MapsFile.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "fixtures/GameStatics.h"
#include "ui/root/UserInterfaceManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using namespace km;

// The map with region 17's picture shown and the enlarged dots buffer.
class Region17Map : public TravelOptionsMapWindow
{
public:
    explicit Region17Map(IUserInterfaceManager* manager) : TravelOptionsMapWindow(manager)
    {
        // The region is set straight into the inherited fields, so the dots can be redrawn without
        // opening the window or clicking a region.
        selectedRegion = 17;
        selectedRegionMapNames = GetRegionMapNames(17);
        // Five times the plain 320 x 160 dots buffer in each direction, which gives every map
        // pixel a block of 5 x 5 to hold its paths. It starts fully transparent.
        locationDotsPixelBuffer.assign(static_cast<size_t>(1600 * 800), Color32(0, 0, 0, 0));
    }
};

// Every kind of path on every map pixel: a grid of crossings.
void LayPaths()
{
    for (int32_t kind = 0; kind < 4; ++kind)
    {
        std::vector<uint8_t> paths(TravelPeers::PathDataSize);
        // Every seventh byte has all eight bits set. The others have two bits: 136 (10001000) for
        // kinds 0 and 2, 68 (01000100) for kinds 1 and 3. No byte is zero, so no map pixel is
        // without a path of each kind.
        for (size_t i = 0; i < paths.size(); ++i)
            paths[i] = static_cast<uint8_t>(i % 7 == 0 ? 0xFF : 136 >> (kind % 2));
        // The path data is static and shared by all map windows, so it stays in place until it is
        // cleared.
        TravelOptionsMapWindow::pathsData[static_cast<size_t>(kind)] = std::move(paths);
    }
}

// Sets up the shared state in its constructor and clears it in its destructor. Declare it first in
// a benchmark: locals are destroyed in reverse order, so the windows and maps are gone before the
// statics are reset.
struct Quiet
{
    Quiet()
    {
        Log::SetHandler([](LogType, const std::string&, const std::string&) {});
        fixtures::ResetGameStatics();
        // Read in binary so the text arrives byte for byte. A file that does not open gives an
        // empty text and raises no error here.
        std::ifstream defaults(std::filesystem::path(KM_SOURCE_DIR) / "assets" / "Resources" / "defaults.ini",
                               std::ios::binary);
        Resources::RegisterText("defaults.ini", std::string(std::istreambuf_iterator<char>(defaults), {}));
        LayPaths();
    }
    ~Quiet()
    {
        // Emptied so that the laid paths do not reach whatever runs next in the same program.
        TravelOptionsMapWindow::pathsData = {};
        // Travel may leave time accelerated, and the time scale and the fixed step are global, so
        // both go back to their normal values together.
        Time::SetTimeScale(1.0f);
        Time::SetFixedDeltaTime(0.02f);
        fixtures::ResetGameStatics();
    }
};

void BM_Region17DotsWithPaths(benchmark::State& state)
{
    Quiet quiet;
    UserInterfaceManager windows;
    Region17Map map(&windows);
    // A toggle flips the current state, so each of the last two kinds is switched exactly once;
    // kinds 0 and 1 keep the state the map starts with.
    for (int32_t kind = 2; kind < 4; ++kind)
        map.TogglePathKind(kind);
    for (auto _ : state)
    {
        map.UpdateMapLocationDotsTextureWithPaths();
        benchmark::DoNotOptimize(map.DotsBuffer().data());
    }
}
BENCHMARK(BM_Region17DotsWithPaths)->Unit(benchmark::kMillisecond);

void BM_DrawMapSectionRound(benchmark::State& state)
{
    Quiet quiet;
    UserInterfaceManager windows;
    // The plain window is enough here, since the section is given by its map pixels and no region
    // has to be selected.
    TravelOptionsMapWindow map(&windows);
    TravelOptionsMapWindow::Buffer buffer;
    for (auto _ : state)
    {
        map.DrawMapSection(170, 140, 20, 20, buffer, true);
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_DrawMapSectionRound)->Unit(benchmark::kMicrosecond);

void BM_FollowPath(benchmark::State& state)
{
    Quiet quiet;
    UserInterfaceManager windows;
    auto* travel = SceneObject::Create("TravelOptions")->AddComponent<TravelOptionsMod>();
    travel->RoadsIntegration = true;
    travel->CreateOverlay(&windows);
    travel->ShowHudText = [](const std::string&) {};
    // Taken once and captured by value below, so asking for the player's place costs only a copy
    // and two additions.
    const KMPosition corner = MapsFile::MapPixelToWorldCoord(180, 150);
    travel->PlayerPlaceNow = [corner] {
        TravelOptionsMod::PlayerPlace place;
        place.pixel = KMPosition(180, 150);
        // A map pixel is 32,768 world units wide, so 16,384 is its middle in x, while 20,000 is
        // 3,616 units past the middle in z. The Y of the position holds world z.
        place.worldX = corner.X + 16384;
        place.worldZ = corner.Y + 20000;
        place.yaw = 0.0f;
        return place;
    };
    // No map pixel has a location tile, so path following meets no town to stop at or go round.
    travel->LocationTileOf = [](KMPosition) { return std::optional<TravelOptionsMod::LocationTile>(); };
    // The rig is empty, so the pilot has no player or body to move. That is enough because the
    // loop never updates it.
    travel->MakeRectPilot = [](KMPosition pixel, PlayerAutoPilot::WorldRect rect, float multiplier) {
        return std::make_shared<PlayerAutoPilot>(pixel, rect, multiplier, PlayerAutoPilot::Rig{});
    };
    for (auto _ : state)
    {
        travel->FollowPath();
        benchmark::DoNotOptimize(travel->AutoPilot());
        // Travel is ended outside the timing, so each FollowPath starts from a standing player and
        // not from a journey under way.
        state.PauseTiming();
        travel->InterruptTravel();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FollowPath)->Unit(benchmark::kMicrosecond);

} // namespace
