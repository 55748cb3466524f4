// The first run's heavy steps: a data-folder-sized ZIP unzipped, implode
// streams decoded, and the whole import routine to its validated copy, with
// its frames and its longest frame.
#include "android/archives/PackedDatFileUtils.h"
#include "android/setup/ClassicDataImport.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/TempDir.h"
#include "fixtures/archives/ImplodeWriter.h"
#include "fixtures/archives/ZipWriter.h"
#include "utility/archives/ZipFileUtils.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace km {
namespace {

// A data folder's worth of entries: 472 textures, five archives, 17 movies.
void WriteDataZip(const std::filesystem::path& path)
{
    fixtures::ZipWriter zip;
    fixtures::AddValidDataFolder(zip, "Korvanmere Demo/VESSA2");
    zip.Write(path);
}

void BM_UnzipDataFolder(benchmark::State& state)
{
    fixtures::TempDir dir;
    WriteDataZip(dir / "data.zip");
    for (auto _ : state)
    {
        std::filesystem::remove_all(dir / "out");
        ZipFileUtils::UnzipFile((dir / "data.zip").string(), (dir / "out").string());
    }
    state.SetLabel("494 entries");
}
BENCHMARK(BM_UnzipDataFolder)->Unit(benchmark::kMillisecond);

void BM_ImplodeDecode(benchmark::State& state)
{
    fixtures::TempDir dir;
    std::vector<uint8_t> data(1u << 20);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>("the ledger of Harrowgate, "[i % 26] + (i / 4096) % 3);
    fixtures::WriteFile(dir / "stream.bin", fixtures::ImplodeWriter::Compress(data, 6));
    for (auto _ : state)
    {
        PackedDatReader reader((dir / "stream.bin").string());
        PackedDatFileUtils::PKStream stream(reader);
        benchmark::DoNotOptimize(stream.Decode());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_ImplodeDecode)->Unit(benchmark::kMillisecond);

struct Host : Component
{
};

void BM_ImportToValidatedCopy(benchmark::State& state)
{
    fixtures::TempDir dir;
    WriteDataZip(dir / "data.zip");
    double frames = 0;
    double longest = 0;
    for (auto _ : state)
    {
        Engine::Reset();
        auto listener = std::make_shared<ClassicDataImport::Listener>();
        auto* host = SceneObject::Create("host")->AddComponent<Host>();
        host->StartRoutine(ClassicDataImport::ImportVessa2Routine((dir / "data.zip").string(),
            (dir / "persistent").string(), (dir / "cache").string(), listener));
        int32_t count = 0;
        double slowest = 0;
        while (ClassicDataImport::Running())
        {
            const auto start = std::chrono::steady_clock::now();
            Engine::RunFrame(1.0f / 60.0f);
            slowest = std::max(slowest,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            ++count;
        }
        frames = count;
        longest = slowest;
    }
    Engine::Reset();
    state.counters["frames"] = frames;
    state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(BM_ImportToValidatedCopy)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace km
