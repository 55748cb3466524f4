// Indexes a synthetic 64 MB archive of 20,000 records and reads every record
// back, in memory and disk mode, against reading the same file raw.
#include "classic_data/files/BsaFile.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/BsaWriter.h"
#include "fixtures/TempDir.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Writes one synthetic archive to a temporary folder and times several ways of getting its records
// back. The archive is built once, on the first call to TheArchive, and shared by all the
// benchmarks, which ask for it before their timed loops so that building it is not measured. While
// building, it also notes each record's offset and length, and the two raw benchmarks read by
// those instead of by a directory. Each timed pass opens or loads the file afresh, so nothing
// indexed carries over from the pass before.
constexpr int kRecords = 20000;
// Divided by 20,000 records with integer division, this gives an average of 3,355 bytes.
constexpr size_t kArchiveBytes = 64u * 1024u * 1024u;

struct Archive
{
    // Declared first, so it is destroyed last; the archive file lives in this folder for as long
    // as the static Archive does.
    km::fixtures::TempDir dir{"km-bench-bsa"};
    std::string path;
    size_t size = 0;
    // File offset of each record's first byte, parallel to sizes: entry i of both describes record
    // i.
    std::vector<int64_t> positions;
    std::vector<int32_t> sizes;

    Archive()
    {
        km::fixtures::BsaWriter writer = km::fixtures::BsaWriter::Names();
        // With an average of 3,355 the sizes run from 1,677 to 5,031 bytes: record 0 gets 1,677
        // and record 1 gets 1,677 + 7,919 % 3,355 = 2,886. The constructor's second loop repeats
        // this formula, so the two must change together.
        const size_t average = kArchiveBytes / kRecords;
        for (int i = 0; i < kRecords; ++i)
        {
            // Sizes vary around the average so that records straddle pages.
            const size_t recordSize = average / 2 + (static_cast<size_t>(i) * 7919u) % average;
            // Builds the names R0.DAT to R19999.DAT, which differ for every record.
            std::string name = std::to_string(i);
            name.insert(0, 1, 'R');
            name.append(".DAT");
            writer.AddNamed(name, km::fixtures::BsaWriter::Pattern(recordSize, uint8_t(i)));
        }
        const auto bytes = writer.Build();
        // The size of the whole built file, not just of the records; the raw read allocates this
        // much and the throughput figures are based on it.
        size = bytes.size();
        path = (dir / "BENCH.BSA").string();
        km::fixtures::WriteFile(path, bytes);

        // The first record starts at offset 4 and the others follow without gaps: record 1 at 4 +
        // 1,677 = 1,681, record 2 at 1,681 + 2,886 = 4,567. Any change to the layout the writer
        // produces must be matched here, or the raw benchmarks read the wrong bytes.
        int64_t position = 4;
        for (int i = 0; i < kRecords; ++i)
        {
            const auto recordSize = static_cast<int32_t>(average / 2 + (static_cast<size_t>(i) * 7919u) % average);
            positions.push_back(position);
            sizes.push_back(recordSize);
            position += recordSize;
        }
    }
};

Archive& TheArchive()
{
    static Archive archive;
    return archive;
}

void IndexAndReadAll(benchmark::State& state, km::FileUsage usage)
{
    Archive& archive = TheArchive();
    for (auto _ : state)
    {
        // A new reader each pass, so loading and indexing are part of the time.
        km::BsaFile bsa;
        if (!bsa.Load(archive.path, usage, true))
        {
            // SkipWithError does not leave the loop by itself, hence the return after it.
            state.SkipWithError("load failed");
            return;
        }
        size_t total = 0;
        for (int32_t i = 0; i < bsa.Count(); ++i)
            total += bsa.GetRecordBytes(i)->size();
        // Using the sum keeps the compiler from dropping the reads as dead work.
        benchmark::DoNotOptimize(total);
    }
    // Every benchmark that reports throughput counts the full archive size per pass, so their
    // rates compare directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(archive.size));
}

void BM_BsaMemoryIndexAndReadAll(benchmark::State& state) { IndexAndReadAll(state, km::FileUsage::UseMemory); }

// The load alone: the whole file read into memory and the directory indexed.
void BM_BsaMemoryIndexOnly(benchmark::State& state)
{
    Archive& archive = TheArchive();
    for (auto _ : state)
    {
        km::BsaFile bsa;
        benchmark::DoNotOptimize(bsa.Load(archive.path, km::FileUsage::UseMemory, true));
    }
}
void BM_BsaDiskIndexAndReadAll(benchmark::State& state) { IndexAndReadAll(state, km::FileUsage::UseDisk); }

// The whole file in one read, then every record copied out: what the memory
// mode does at the least.
void BM_RawWholeFileAndCopyRecords(benchmark::State& state)
{
    Archive& archive = TheArchive();
    for (auto _ : state)
    {
        std::FILE* file = std::fopen(archive.path.c_str(), "rb");
        // The buffer is allocated and zero-filled within the timed pass.
        std::vector<uint8_t> bytes(archive.size);
        const size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        size_t total = 0;
        for (int i = 0; i < kRecords; ++i)
        {
            std::vector<uint8_t> record(bytes.begin() + archive.positions[static_cast<size_t>(i)],
                                        bytes.begin() + archive.positions[static_cast<size_t>(i)] + archive.sizes[static_cast<size_t>(i)]);
            total += record.size();
        }
        // The count from fread is added in so that it, too, is a used result.
        benchmark::DoNotOptimize(total + read);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(archive.size));
}

// Every record read from the open file at its known position: what the disk
// mode does at the least.
void BM_RawReadRecordsFromFile(benchmark::State& state)
{
    Archive& archive = TheArchive();
    for (auto _ : state)
    {
        std::FILE* file = std::fopen(archive.path.c_str(), "rb");
        size_t total = 0;
        for (int i = 0; i < kRecords; ++i)
        {
            // Each record gets a buffer of its own, so 20,000 allocations are part of every pass.
            std::vector<uint8_t> record(static_cast<size_t>(archive.sizes[static_cast<size_t>(i)]));
            fseeko(file, archive.positions[static_cast<size_t>(i)], SEEK_SET);
            total += std::fread(record.data(), 1, record.size(), file);
        }
        std::fclose(file);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(archive.size));
}

} // namespace

BENCHMARK(BM_BsaMemoryIndexAndReadAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BsaMemoryIndexOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWholeFileAndCopyRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BsaDiskIndexAndReadAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawReadRecordsFromFile)->Unit(benchmark::kMillisecond);
