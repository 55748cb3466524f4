// The data folder check at start: the validation by file names alone against
// the one that also reads each archive's header and record table, over a
// folder of classic size (10,000 models, 1,000 blocks, 62 regions of maps,
// 460 sounds, the 2.5 MB terrain heights and 472 texture files).
#include "classic_data/files/KMValidator.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/BsaWriter.h"
#include "fixtures/EmptyArchives.h"
#include "fixtures/TempDir.h"

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <string>

namespace {

using km::fixtures::BsaWriter;

// The constructor writes the whole folder to disk, so making one instance is the expensive step.
// Folder() keeps a single instance, and both benchmarks read the same files from it.
struct ClassicSizedFolder
{
    km::fixtures::TempDir dir{"km-bench-data-folder"};

    // The writer is taken by value, so each call fills its own. The flag has to match the kind of
    // writer passed in: Numbers() goes with true and Names() with false.
    static void Archive(const std::filesystem::path& path, BsaWriter writer, int32_t records, size_t recordSize,
                        bool numbered)
    {
        for (int32_t i = 0; i < records; ++i)
        {
            // The cast wraps the seed at 256, so record 256 gets the same seed as record 0.
            // Records stay distinct by their number or name, for example R00256.RMB.
            std::vector<uint8_t> data = BsaWriter::Pattern(recordSize, static_cast<uint8_t>(i));
            if (numbered)
                writer.AddNumbered(static_cast<uint32_t>(i), std::move(data));
            else
                writer.AddNamed(fmt::format("R{0:05}.RMB", i), std::move(data));
        }
        writer.SaveTo(path);
    }

    ClassicSizedFolder()
    {
        Archive(dir / "ARCH3D.BSA", BsaWriter::Numbers(), 10000, 1024, true);
        Archive(dir / "BLOCKS.BSA", BsaWriter::Names(), 1000, 4096, false);
        Archive(dir / "MAPS.BSA", BsaWriter::Names(), 248, 2048, false);
        Archive(dir / "KORVAN.SND", BsaWriter::Numbers(), 460, 8192, true);
        km::fixtures::WriteEmptyArchives(dir.Path()); // WOODS.WLD
        // The names are padded to three digits and run from TEXTURE.000 to TEXTURE.471.
        for (int32_t i = 0; i < 472; ++i)
            km::fixtures::WriteFile(dir / fmt::format("TEXTURE.{0:03}", i), {0});
    }
};

// The function static is built on the first call and lives until the program ends, so whichever
// benchmark runs first pays for the writing.
ClassicSizedFolder& Folder()
{
    static ClassicSizedFolder folder;
    return folder;
}

void Validate(benchmark::State& state, bool readArchives)
{
    // Calling Folder() here keeps the building of the files out of the timed loop.
    const std::string path = Folder().dir.Path().string();
    km::KMValidator::ValidationResults results;
    for (auto _ : state)
    {
        km::KMValidator::ValidateVessa2Folder(path, results, false, readArchives);
        benchmark::DoNotOptimize(results.AppearsValid);
    }
    // The results are those of the last pass. An invalid folder is reported as an error, because
    // the time of a failed check would say nothing about the cost of a full one.
    if (!results.AppearsValid)
        state.SkipWithError("the classic-sized folder did not validate");
}

void BM_DataFolderCheckByNames(benchmark::State& state) { Validate(state, false); }
void BM_DataFolderCheckReadingTheArchives(benchmark::State& state) { Validate(state, true); }

} // namespace

BENCHMARK(BM_DataFolderCheckByNames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataFolderCheckReadingTheArchives)->Unit(benchmark::kMillisecond);
