// Reads every location of a world map of 62 regions with 100 locations each.
#include "classic_data/world/MapsFile.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/TempDir.h"
#include "fixtures/world/MapsWriter.h"

#include <benchmark/benchmark.h>

namespace {

using km::fixtures::MapsLocation;
using km::fixtures::MapsRegion;

// Builds 62 x 100 = 6,200 locations purely from the region number r and the location number l, so
// the data is the same in every run.
std::vector<MapsRegion> World()
{
    std::vector<MapsRegion> regions(62);
    for (int32_t r = 0; r < 62; ++r)
    {
        for (int32_t l = 0; l < 100; ++l)
        {
            MapsLocation location;
            location.name = "Place " + std::to_string(r) + "-" + std::to_string(l);
            // Unique while a region has fewer than 1,000 locations: location 42 of region 17 gets
            // 17042.
            location.mapId = r * 1000 + l;
            // Each region has its own strip of 16 columns. For region 17, location 42 this gives
            // (272 + 10) * 128 = 36096, and the latitude below is 168 * 128 = 21504.
            location.longitude = (r * 16 + l % 16) * 128;
            location.latitude = (l * 4) * 128;
            // The largest value is 61 * 100 + 99 = 6199, well within 16 bits.
            location.locationId = static_cast<uint16_t>(r * 100 + l);
            location.doorCount = 6;
            location.width = 4;
            location.height = 4;
            // Sixteen entries to match the width of 4 times the height of 4; the three lists grow
            // together.
            for (uint8_t c = 0; c < 16; ++c)
            {
                // The remainder keeps the index between 0 and 44: block 3 of location 42 gives 63
                // % 45 = 18.
                location.blockIndex.push_back(static_cast<uint8_t>((c * 7 + l) % 45));
                location.blockNumber.push_back(static_cast<uint8_t>(c + l));
                // Spreads the values over the whole byte, from 0 to 15 * 17 = 255.
                location.blockCharacter.push_back(static_cast<uint8_t>(c * 17));
            }
            // The buildings carry the location's id, so this must follow its assignment.
            for (uint16_t b = 0; b < 12; ++b)
                location.buildings.push_back({b, 0, static_cast<int16_t>(b), location.locationId, 17, 10});
            // Even locations get a dungeon, 50 in each region. BM_GetLocation relies on this for
            // location 42.
            if (l % 2 == 0)
            {
                location.hasDungeon = true;
                // Every third block has 4 placed above the low 11 bits: block 3 gives 3 | 8192 =
                // 8195, while block 4 stays 4.
                for (int8_t b = 0; b < 12; ++b)
                    location.dungeonBlocks.push_back({b, 0, static_cast<uint16_t>(b | ((b % 3 == 0 ? 4 : 0) << 11))});
            }
            regions[static_cast<size_t>(r)].locations.push_back(location);
        }
    }
    return regions;
}

// Writes the archive before loading it. As members are destroyed in reverse order, maps goes
// before the folder that holds its file.
struct WorldFile
{
    WorldFile()
    {
        km::fixtures::WriteFile(dir / "MAPS.BSA", km::fixtures::MapsWriter::Archive(World()));
        maps.Load((dir / "MAPS.BSA").string(), km::FileUsage::UseMemory, true);
    }
    km::fixtures::TempDir dir{"km-bench-maps"};
    km::MapsFile maps;
};

WorldFile& Shared()
{
    static WorldFile world;
    return world;
}

// Every location of every region, each region parsed once per walk.
void BM_ReadEveryLocation(benchmark::State& state)
{
    km::MapsFile& maps = Shared().maps;
    size_t locations = 0;
    for (auto _ : state)
    {
        // Without this the regions loaded in the first pass would be reused, and later passes
        // would leave out the parsing.
        maps.DiscardAllRegions();
        for (int32_t r = 0; r < maps.RegionCount(); ++r)
        {
            const uint32_t count = maps.GetRegion(r).LocationCount;
            for (int32_t l = 0; l < static_cast<int32_t>(count); ++l)
            {
                const km::KMLocation location = maps.GetLocation(r, l);
                benchmark::DoNotOptimize(location.Exterior.ExteriorData.BlockNames.data());
                ++locations;
            }
        }
    }
    // Counts locations over all passes, 6,200 in each, and reports them per second.
    state.counters["locations/s"] = benchmark::Counter(static_cast<double>(locations), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadEveryLocation)->Unit(benchmark::kMillisecond);

// One location of a region that is already loaded.
void BM_GetLocation(benchmark::State& state)
{
    km::MapsFile& maps = Shared().maps;
    // Loads the region outside the timed loop, so the first iteration does not pay for it.
    maps.GetRegion(17);
    for (auto _ : state)
    {
        // 42 is even, so this location has a dungeon and the read covers its 12 blocks as well.
        const km::KMLocation location = maps.GetLocation(17, 42);
        benchmark::DoNotOptimize(location.Dungeon.Blocks.data());
    }
}
BENCHMARK(BM_GetLocation)->Unit(benchmark::kMicrosecond);

} // namespace
