// World data from loose files: the first read of region 17 with 20 added
// locations (milliseconds), a cached lookup of an added location and a
// cached block miss (microseconds), and the registration of 200 mapped books
// (milliseconds).
#include "BenchModFolder.h"
#include "classic_data/world/KMLocationJson.h"
#include "core/app/AppPaths.h"
#include "core/app/KorvanmereCoreApplication.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/GameStatics.h"
#include "fixtures/TempDir.h"
#include "mods/ModsRegistration.h"
#include "mods/core/ModManager.h"
#include "mods/replacement/BookReplacement.h"
#include "mods/replacement/WorldDataReplacement.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace {

using namespace km;
namespace fs = std::filesystem;

// Each benchmark builds a WorldData, which lays out a temporary assets folder and points the asset
// path at it, then calls the replacement classes that read from there. Those classes keep what
// they have found in static state, shared by the whole process. The two loops that measure a first
// read therefore reset that state in each pass, while the two lookup loops make one call
// beforehand and then time the repeat. The loops that register data also check the resulting count
// and report an error when it is off.
constexpr int32_t ClassicCount = 5;

// An assets folder with 20 added locations of region 17 and 200 mapped
// books, and a mod manager over an empty mods folder.
struct WorldData
{
    // The asset path is set first, then the settings text and the data files are put in place, and
    // the mod manager is created last, when everything it could look up exists.
    WorldData()
    {
        const fs::path root = folder.Root();
        Paths::SetAssetsPath(root / "assets");
        AppPaths::Reset();
        std::ifstream defaults(fs::path(KM_SOURCE_DIR) / "assets" / "Resources" / "defaults.ini");
        Resources::RegisterText("defaults.ini", std::string(std::istreambuf_iterator<char>(defaults), {}));
        const fs::path world = root / "assets" / "WorldData";
        fs::create_directories(world);
        for (int32_t i = 0; i < 20; ++i)
        {
            KMLocation location;
            location.Name = "Added " + std::to_string(i);
            // The ids run from 150200 to 150219, so they are distinct and clear of the ids 0 to 4
            // that Classic() hands out.
            location.MapTableData.MapId = 200 + i + 150 * 1000;
            location.Exterior.ExteriorData.BlockNames = {"NEWBLK" + std::to_string(i % 4) + ".RMB"};
            // The region number is part of the file name. The stream is a temporary, so the file
            // is flushed and closed at the end of this statement.
            std::ofstream(world / ("locationnew-" + std::to_string(i) + "-17.json")) << KMLocationJson::Serialize(location);
        }
        nlohmann::json books = nlohmann::json::array();
        for (int32_t i = 0; i < 200; ++i)
            books.push_back({{"Name", "BOOK" + std::to_string(i) + ".TXT"}, {"Title", "Book " + std::to_string(i)},
                             {"ID", 1000 + i}, {"IsUnique", i % 2 == 0}});
        fs::create_directories(root / "assets" / "Books" / "Mapping");
        std::ofstream(root / "assets" / "Books" / "Mapping" / "Bench.json") << books.dump();
        SceneObject::Create("Content")->AddComponent<ModManager>();
    }

    // Name list, table and both lookups must agree on the index: "Town 3" sits at position 3, has
    // id 3, and both lookups give 3 for it.
    static KMRegion Classic()
    {
        KMRegion region;
        region.LocationCount = ClassicCount;
        for (int32_t i = 0; i < ClassicCount; ++i)
        {
            region.MapNames.push_back("Town " + std::to_string(i));
            region.MapTable.emplace_back();
            region.MapTable.back().MapId = i;
            region.MapIdLookup[i] = i;
            region.MapNameLookup[region.MapNames.back()] = i;
        }
        return region;
    }

    bench::BenchModFolder folder{"km-bench-world-data"};
};

void BM_RegionReadWith20AddedLocations(benchmark::State& state)
{
    WorldData data;
    for (auto _ : state)
    {
        // Without the reset, later passes would find the locations already held in memory. The
        // region is rebuilt too, because the call adds to the one it is given: 5 becomes 25.
        WorldDataReplacement::ResetStatics();
        KMRegion region = WorldData::Classic();
        benchmark::DoNotOptimize(WorldDataReplacement::GetKMRegionAdditionalLocationData(17, region));
        if (region.LocationCount != ClassicCount + 20u)
            state.SkipWithError("the locations were not added");
    }
}
BENCHMARK(BM_RegionReadWith20AddedLocations)->Unit(benchmark::kMillisecond);

void BM_CachedAddedLocationLookup(benchmark::State& state)
{
    WorldData data;
    KMRegion region = WorldData::Classic();
    WorldDataReplacement::GetKMRegionAdditionalLocationData(17, region);
    KMLocation location;
    // Index 12 lies past the classic ones, 0 to 4, and so falls among the added locations.
    for (auto _ : state)
        benchmark::DoNotOptimize(WorldDataReplacement::GetKMLocationReplacementData(17, ClassicCount + 7, location));
}
BENCHMARK(BM_CachedAddedLocationLookup)->Unit(benchmark::kMicrosecond);

void BM_CachedBlockMiss(benchmark::State& state)
{
    WorldData data;
    KMBlock block;
    // The fixture writes no block files, so this first call finds nothing, and the loop times only
    // repeats of that miss.
    WorldDataReplacement::GetKMBlockReplacementData(3, "TOWNAA01.RMB", block);
    for (auto _ : state)
        benchmark::DoNotOptimize(WorldDataReplacement::GetKMBlockReplacementData(3, "TOWNAA01.RMB", block));
}
BENCHMARK(BM_CachedBlockMiss)->Unit(benchmark::kMicrosecond);

void BM_Register200MappedBooks(benchmark::State& state)
{
    WorldData data;
    // The one known id, 1, does not collide with the mapped ids 1000 to 1199, so all 200 books
    // count as additional.
    const std::unordered_map<int32_t, std::string> table{{1, "One"}};
    for (auto _ : state)
    {
        BookReplacement::ResetStatics();
        const auto books = BookReplacement::FindAdditionalBooks(table);
        if (books.size() != 200)
            state.SkipWithError("the books were not registered");
    }
}
BENCHMARK(BM_Register200MappedBooks)->Unit(benchmark::kMillisecond);

} // namespace
