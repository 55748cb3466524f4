// The material reader's costs over a small classic data folder: a cached
// GetMaterial (the per-object lookup of scene building), the atlas material
// of an archive of 64 two-frame 64 x 64 records, and the 2048 x 2048 tile
// set of a ground archive with its terrain material.
#include "core/app/AppPaths.h"
#include "core/app/KorvanmereCoreApplication.h"
#include "core/content/ContentServices.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/TempDir.h"
#include "fixtures/images/PaletteFileWriter.h"
#include "fixtures/images/TextureFileWriter.h"
#include "fixtures/scene/TextureArchives.h"
#include "scene/readers/MaterialReader.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

namespace fs = std::filesystem;
using km::fixtures::TextureArchives;

constexpr int AtlasRecords = 64;

// A ready content root over a data folder with the palette, a 64-record
// two-frame archive (100) and a ground archive (302); quiet log.
class Content
{
public:
    Content()
    {
        km::Log::SetHandler([](km::LogType, const std::string&, const std::string&) {});
        km::Engine::Reset();
        km::KorvanmereCore::ResetStatics();
        km::ContentServices::Reset();
        km::Resources::Reset();
        km::KorvanmereCoreApplication::Reset();
        km::Preferences::Reset();
        km::Paths::Reset();
        km::Paths::SetPersistentDataPath(temp.Path() / "platform");
        km::Paths::SetAssetsPath(temp.Path() / "assets");
        km::AppPaths::Reset();
        km::AppPaths::SetBaseFolder(temp.Path() / "base");
        km::AppPaths::SetDataPath(temp.Path() / "data");
        for (const char* folder : {"platform", "assets", "base", "data"})
            fs::create_directories(temp.Path() / folder);
        std::ifstream defaults(fs::path(KM_SOURCE_DIR) / "assets" / "Resources" / "defaults.ini", std::ios::binary);
        km::Resources::RegisterText("defaults.ini", std::string(std::istreambuf_iterator<char>(defaults), {}));

        const fs::path folder = temp.Path() / "classic" / "VESSA2";
        fs::create_directories(folder);
        for (int i = 0; i < 472; ++i)
            km::fixtures::WriteFile(folder / fmt::format("TEXTURE.{:03}", i), {});
        for (const char* name : {"ARCH3D.BSA", "BLOCKS.BSA", "MAPS.BSA", "KORVAN.SND", "WOODS.WLD"})
            km::fixtures::WriteFile(folder / name, {});
        km::fixtures::WriteFile(folder / "ART_PAL.COL", km::fixtures::PaletteFileWriter::Distinct().BuildCol());
        km::fixtures::TextureFileWriter sprites;
        for (int r = 0; r < AtlasRecords; ++r)
            sprites.records.push_back(TextureArchives::Animated(2, 64, 64, static_cast<uint8_t>(1 + r)));
        km::fixtures::WriteFile(folder / "TEXTURE.100", sprites.Build());
        km::fixtures::WriteFile(folder / "TEXTURE.302", TextureArchives::Terrain());

        km::KorvanmereCore::Settings().SetMyKorvanmerePath((temp.Path() / "classic").string());
        root = km::SceneObject::Create(km::KorvanmereCore::objectName)->AddComponent<km::KorvanmereCore>();
    }

    ~Content()
    {
        km::Engine::Reset();
        km::KorvanmereCore::ResetStatics();
        km::ContentServices::Reset();
        km::Resources::Reset();
        km::Paths::Reset();
        km::AppPaths::Reset();
        km::Log::ResetHandler();
    }

    km::MaterialReader& Reader() { return root->MaterialReader(); }

private:
    km::fixtures::TempDir temp{"km-bench-materials"};
    km::KorvanmereCore* root = nullptr;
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
