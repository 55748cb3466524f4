// Replacement lookups and imports: a texture looked up and missed across ten
// mods of 1,000 assets each (microseconds), a loose title picture of 1, 10
// and 100 MB whose header claims 16384 x 16384 refused (microseconds, the
// same at every size: only the header is read), a 1024 x 1024 loose PNG imported,
// a 56-slice texture array built from loose files, and a town block of 40
// replaced models laid out from a mod's template, and a tile of 1,000
// nature flats planted as trees of a mod's template and drawn once on the
// recording device, and that tile drawn alone, still and in the wind
// (milliseconds).
#include "BenchModFolder.h"
#include "core/app/KorvanmereCoreApplication.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/math/Color32.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Graphics.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureArray.h"
#include "engine/render/WindZone.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainHeights.h"
#include "fixtures/GameStatics.h"
#include "fixtures/TempDir.h"
#include "mods/ModsRegistration.h"
#include "mods/core/ModManager.h"
#include "mods/core/ModPackageWriter.h"
#include "mods/replacement/MeshReplacement.h"
#include "mods/replacement/ModTextureReplacement.h"
#include "mods/replacement/ReplacementNames.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace km;

std::string Png(int32_t size, Color32 color)
{
    const std::vector<Color32> pixels(static_cast<size_t>(size) * static_cast<size_t>(size), color);
    const std::vector<uint8_t> bytes = Image::EncodePng(size, size, pixels);
    return std::string(bytes.begin(), bytes.end());
}

// A mods folder of `mods` packages of `assets` text assets each (the last
// also holding a template "5000"), loose textures written by the caller,
// and a manager over it.
struct Setup
{
    Setup(int32_t mods, int32_t assets)
    {
        // The settings read their defaults from the built-in resource.
        std::ifstream defaults(std::filesystem::path(KM_SOURCE_DIR) / "assets" / "Resources" / "defaults.ini",
                               std::ios::binary);
        Resources::RegisterText("defaults.ini", std::string(std::istreambuf_iterator<char>(defaults), {}));
        std::filesystem::create_directories(Textures());
        for (int32_t m = 0; m < mods; ++m)
        {
            ModPackageWriter writer;
            const std::string title = "Mod" + std::to_string(m);
            writer.Add(title + ".kmmod.json",
                       R"({"ModTitle": ")" + title + R"(", "ModVersion": "1.0", "GUID": "bench.)" + title + R"("})");
            for (int32_t i = 0; i < assets; ++i)
                writer.Add("Assets/asset_" + std::to_string(i) + ".txt", "text");
            if (m == mods - 1)
            {
                writer.Add("Models/5000.template.json", R"({"Children": [{"Name": "Post"}, {"Name": "Light"}]})");
                writer.Add("Materials/bark.material.json", "{}");
                writer.Add("Models/504_2.template.json", R"({"Components": [
                    {"$type": "MeshFilter", "Vertices": [[0, 0, 0], [0, 4, 0], [1, 0, 0]], "Triangles": [[0, 1, 2]]},
                    {"$type": "MeshRenderer", "Materials": ["bark"]}]})");
            }
            writer.Write(folder.Mods() / (title + ".kmmod"));
        }
        SceneObject::Create("Content")->AddComponent<ModManager>();
    }
    std::filesystem::path Textures() const { return folder.Root() / "Textures"; }
    void Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(Textures() / name, std::ios::binary) << bytes;
    }

    bench::BenchModFolder folder{"km-bench-replacement"};
};

void BM_MissedTextureAcrossTenMods(benchmark::State& state)
{
    Setup setup(10, 1000);
    ModTextureReplacement replacement(setup.folder.Root());
    std::shared_ptr<Texture2D> texture;
    for (auto _ : state)
        benchmark::DoNotOptimize(replacement.TryImportTexture(112, 3, 0, texture));
}
BENCHMARK(BM_MissedTextureAcrossTenMods)->Unit(benchmark::kMicrosecond);

void BM_RefuseOversizedPicture(benchmark::State& state)
{
    Setup setup(0, 0);
    std::string bytes = Png(2, Color32(200, 120, 40, 255)).substr(0, 33);
    for (int32_t i = 0; i < 4; ++i)
        bytes[static_cast<size_t>(16 + i)] = bytes[static_cast<size_t>(20 + i)] =
            static_cast<char>(16384u >> (24 - 8 * i));
    bytes.resize(static_cast<size_t>(state.range(0)) << 20, '\0');
    std::filesystem::create_directories(setup.Textures() / "Img");
    setup.Write("Img/MAIN04I0.IMG.png", bytes);
    ModTextureReplacement replacement(setup.folder.Root());
    std::shared_ptr<Texture2D> texture;
    for (auto _ : state)
        benchmark::DoNotOptimize(replacement.TryImportImage("MAIN04I0.IMG", true, texture));
    state.SetLabel(std::to_string(state.range(0)) + " MB");
}
BENCHMARK(BM_RefuseOversizedPicture)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_LoosePng1024(benchmark::State& state)
{
    Setup setup(0, 0);
    setup.Write("112_3-0.png", Png(1024, Color32(200, 120, 40, 255)));
    ModTextureReplacement replacement(setup.folder.Root());
    std::shared_ptr<Texture2D> texture;
    for (auto _ : state)
        benchmark::DoNotOptimize(replacement.TryImportTexture(112, 3, 0, texture));
}
BENCHMARK(BM_LoosePng1024)->Unit(benchmark::kMillisecond);

void BM_TextureArray56(benchmark::State& state)
{
    Setup setup(0, 0);
    const std::string slice = Png(64, Color32(40, 160, 60, 255));
    for (int32_t record = 0; record < 56; ++record)
        setup.Write(ReplacementNames::GetName(302, record, 0) + ".png", slice);
    ModTextureReplacement replacement(setup.folder.Root());
    std::shared_ptr<TextureArray> array;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            replacement.TryImportTextureArray(302, 56, TextureMap::Albedo, std::nullopt, array));
}
BENCHMARK(BM_TextureArray56)->Unit(benchmark::kMillisecond);

void BM_TownBlockOf40Models(benchmark::State& state)
{
    Setup setup(1, 10);
    SceneObject* block = SceneObject::Create("Block");
    for (auto _ : state)
    {
        for (int32_t i = 0; i < 40; ++i)
            benchmark::DoNotOptimize(MeshReplacement::ImportCustomSceneObject(
                5000, &block->transform(), Matrix4x4::Translate(Vector3(static_cast<float>(i), 0.0f, 0.0f))));
        state.PauseTiming();
        while (block->transform().childCount() > 0)
            Object::DestroyImmediate(&block->transform().GetChild(0)->sceneObject());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TownBlockOf40Models)->Unit(benchmark::kMillisecond);

// An empty terrain tile and a camera that looks over it. The mod's material
// draws with the program's "Standard" shader.
struct TreeTile
{
    Terrain* terrain = nullptr;
    Camera* camera = nullptr;
};

TreeTile MakeTreeTile()
{
    ShaderLibrary::SetFolder(std::filesystem::path(KM_SOURCE_DIR) / "assets" / "Shaders");
    TreeTile tile;
    tile.terrain = SceneObject::Create("Tile")->AddComponent<Terrain>();
    tile.terrain->SetTerrainData(std::make_shared<TerrainHeights>());
    tile.camera = SceneObject::Create("Eye")->AddComponent<Camera>();
    tile.camera->transform().SetPosition(Vector3(409.6f, 50.0f, -10.0f));
    return tile;
}

void PlantThousandTrees(Terrain& terrain)
{
    MeshReplacement::ClearNatureSceneObjects(terrain);
    for (int32_t i = 0; i < 1000; ++i)
        MeshReplacement::ImportNatureSceneObject(504, 2, terrain, i % 128, i / 8);
}

void BM_TileOf1000Trees(benchmark::State& state)
{
    Setup setup(1, 10);
    const TreeTile tile = MakeTreeTile();
    for (auto _ : state)
    {
        PlantThousandTrees(*tile.terrain);
        Graphics::recorder().BeginFrame(64, 64);
        RenderPipeline::Render(*tile.camera);
    }
    state.counters["drawn"] = static_cast<double>(Graphics::recorder().CommandsOf<DrawCommand>().size());
}
BENCHMARK(BM_TileOf1000Trees)->Unit(benchmark::kMillisecond);

// The same tile drawn again and again, still (0) or leaning in a pulsing
// breeze (1), as the weather blows when assets are injected.
void BM_DrawTileOf1000Trees(benchmark::State& state)
{
    Setup setup(1, 10);
    const TreeTile tile = MakeTreeTile();
    PlantThousandTrees(*tile.terrain);
    if (state.range(0) != 0)
    {
        WindZone* wind = SceneObject::Create("Wind")->AddComponent<WindZone>();
        wind->windMain = 0.2f;
        wind->windTurbulence = 0.1f;
        wind->windPulseMagnitude = 1.0f;
        wind->windPulseFrequency = 0.25f;
    }
    for (auto _ : state)
    {
        Graphics::recorder().BeginFrame(64, 64);
        RenderPipeline::Render(*tile.camera);
    }
    state.counters["drawn"] = static_cast<double>(Graphics::recorder().CommandsOf<DrawCommand>().size());
}
BENCHMARK(BM_DrawTileOf1000Trees)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace