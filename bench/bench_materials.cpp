// The material reader's costs over a small classic data folder: a cached
// GetMaterial (the per-object lookup of scene building), the atlas material
// of an archive of 64 two-frame 64 x 64 records, and the 2048 x 2048 tile
// set of a ground archive with its terrain material.
#include "BenchContentRoot.h"
#include "fixtures/images/TextureFileWriter.h"
#include "fixtures/scene/TextureArchives.h"
#include "scene/readers/MaterialReader.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using km::fixtures::TextureArchives;

constexpr int AtlasRecords = 64;

// A ready content root over a data folder with a 64-record two-frame
// archive (100) and a ground archive (302).
class Content
{
public:
    km::MaterialReader& Reader() { return root.Root().MaterialReader(); }

private:
    km::bench::BenchContentRoot root{"km-bench-materials", [](const fs::path& folder) {
                                         km::fixtures::TextureFileWriter sprites;
                                         for (int r = 0; r < AtlasRecords; ++r)
                                             sprites.records.push_back(TextureArchives::Animated(
                                                 2, 64, 64, static_cast<uint8_t>(1 + r)));
                                         km::fixtures::WriteFile(folder / "TEXTURE.100", sprites.Build());
                                         km::fixtures::WriteFile(folder / "TEXTURE.302", TextureArchives::Terrain());
                                     }};
};

void CachedGetMaterial(benchmark::State& state)
{
    Content content;
    km::MaterialReader& reader = content.Reader();
    for (int r = 0; r < AtlasRecords; ++r)
        for (int f = 0; f < 2; ++f)
            reader.GetMaterial(100, r, f, -1);
    km::Rect rect;
    int32_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(reader.GetMaterial(100, (i >> 1) & (AtlasRecords - 1), i & 1, -1, rect));
        ++i;
    }
    state.counters["lookups/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(CachedGetMaterial);

// Builds a material from an empty cache in every pass.
template <typename Build>
void BuildEachPass(benchmark::State& state, Build build)
{
    Content content;
    km::MaterialReader& reader = content.Reader();
    for (auto _ : state)
    {
        reader.ClearCache();
        benchmark::DoNotOptimize(build(reader));
    }
}

void MaterialAtlasOf64TwoFrameRecords(benchmark::State& state)
{
    std::vector<km::Rect> rects;
    std::vector<km::RecordIndex> indices;
    BuildEachPass(state, [&](km::MaterialReader& reader) {
        return reader.GetMaterialAtlas(100, 0, 2, 2048, rects, indices, 1, true, 0, false, true);
    });
}
BENCHMARK(MaterialAtlasOf64TwoFrameRecords)->Unit(benchmark::kMillisecond);

void TerrainTilesetMaterial(benchmark::State& state)
{
    BuildEachPass(state, [](km::MaterialReader& reader) { return reader.GetTerrainTilesetMaterial(302); });
}
BENCHMARK(TerrainTilesetMaterial)->Unit(benchmark::kMillisecond);

void TerrainTextureArrayMaterial(benchmark::State& state)
{
    BuildEachPass(state, [](km::MaterialReader& reader) { return reader.GetTerrainTextureArrayMaterial(302); });
}
BENCHMARK(TerrainTextureArrayMaterial)->Unit(benchmark::kMillisecond);

} // namespace
