// The sky's rebuilds over a small classic data folder, each through a whole
// headless frame of the sky camera: a new frame of the same day sky (both
// halves converted and made into textures), a day sky of another file (read
// first), a starry night picture (stars scattered anew on each load), and a
// frame that rebuilds nothing, for comparison.
#include "BenchContentRoot.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "fixtures/images/ImgFileWriter.h"
#include "fixtures/images/PaletteFileWriter.h"
#include "fixtures/images/SkyFileWriter.h"
#include "world/environment/sky/KorvanmereSky.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Banded day pictures and a night picture with a star candidate on every
// third pixel.
void WriteSkies(const fs::path& folder)
{
    km::fixtures::SkyFileWriter sky;
    for (int p = 0; p < 32; ++p)
    {
        std::vector<uint8_t> palette;
        for (int i = 0; i < 256; ++i)
            palette.insert(palette.end(), {static_cast<uint8_t>(i), static_cast<uint8_t>(p * 8), 200});
        sky.palettes.push_back(palette);
    }
    std::vector<uint8_t> picture(km::fixtures::SkyFileWriter::FrameDataLength);
    for (size_t i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<uint8_t>(i / 512 + i % 7);
    sky.pictures.assign(64, picture);
    const std::vector<uint8_t> bytes = sky.Build();
    for (int index : {9, 10})
        km::fixtures::WriteFile(folder / fmt::format("SKY{0:02}.DAT", index), bytes);

    km::fixtures::ImgFileWriter night;
    night.withHeader = false;
    night.pixels.resize(512 * 219);
    for (size_t i = 0; i < night.pixels.size(); ++i)
        night.pixels[i] = static_cast<uint8_t>(i % 3 == 0 ? 17 + i % 15 : 3);
    km::fixtures::WriteFile(folder / "NITE01I0.IMG", night.Build());
    km::fixtures::WriteFile(folder / "NIGHTSKY.COL", km::fixtures::PaletteFileWriter::Distinct().BuildCol());
}

// A ready content root over a validated data folder with the skies, a main
// camera and the sky rig, automation off; quiet log.
class SkyScene
{
public:
    SkyScene()
    {
        km::KorvanmereCore::Settings().SetAssetInjection(false);
        content.Root().Option_AutomateSky = false;
        // A small screen: the recorder paints the drawn halves on the CPU,
        // which is no part of a rebuild.
        km::Screen::SetSize(64, 36);
        km::SceneObject* camera = km::SceneObject::Create("MainCamera");
        camera->SetTag("MainCamera");
        camera->AddComponent<km::Camera>();
        km::SceneObject* rig = km::SceneObject::Create("SkyRig");
        rig->AddComponent<km::Camera>();
        sky = rig->AddComponent<km::KorvanmereSky>();
        sky->SkyIndex = 9;
        km::Engine::RunFrame(0.016f);
    }

    km::KorvanmereSky* sky = nullptr;

private:
    km::bench::BenchContentRoot content{"km-bench-sky", &WriteSkies};
};

// One frame per pass after `change` made the sky's values differ from the
// textures' (or, for the idle frame, left them alone).
template <typename Change>
void FramePerPass(benchmark::State& state, Change change)
{
    SkyScene scene;
    int64_t pass = 0;
    for (auto _ : state)
    {
        change(*scene.sky, pass++);
        km::Engine::RunFrame(0.016f);
    }
    benchmark::DoNotOptimize(scene.sky->WestTexture());
}

void IdleFrame(benchmark::State& state)
{
    FramePerPass(state, [](km::KorvanmereSky&, int64_t) {});
}
BENCHMARK(IdleFrame)->Unit(benchmark::kMillisecond);

void NextDayFrame(benchmark::State& state)
{
    FramePerPass(state, [](km::KorvanmereSky& sky, int64_t pass) { sky.SkyFrame = pass % 2 ? 10 : 11; });
}
BENCHMARK(NextDayFrame)->Unit(benchmark::kMillisecond);

void DaySkyOfAnotherFile(benchmark::State& state)
{
    FramePerPass(state, [](km::KorvanmereSky& sky, int64_t pass) { sky.SkyIndex = pass % 2 ? 9 : 10; });
}
BENCHMARK(DaySkyOfAnotherFile)->Unit(benchmark::kMillisecond);

void StarryNight(benchmark::State& state)
{
    // Sky indices 8 and 9 share the night picture: each pass scatters stars
    // on it anew.
    FramePerPass(state, [](km::KorvanmereSky& sky, int64_t pass) {
        sky.IsNight = true;
        sky.SkyIndex = pass % 2 ? 8 : 9;
    });
}
BENCHMARK(StarryNight)->Unit(benchmark::kMillisecond);

} // namespace
