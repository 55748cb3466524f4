// Texture decoding throughput: a 256-record archive of 64 x 64 row-coded
// textures, decoded (and converted to colours) by a fresh reader each pass.
// Reported as output megapixels per second.
#include "classic_data/images/TextureFile.h"
#include "engine/Resources.h"
#include "fixtures/images/TextureFileWriter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

namespace {

// Builds one archive in memory on first use, then has a new reader load it on every pass and
// decode frame 0 of each record. Both benchmarks share that archive and differ only in the Convert
// flag, so the gap between their results is the cost of turning bitmaps into colours. Making the
// reader and loading the archive happen with the timer paused.
constexpr int RecordCount = 256;
constexpr int Edge = 64;
const char* const ArchiveName = "TEXTURE.100";

// Texture-like content: runs of one colour broken by short noisy stretches.
std::vector<uint8_t> Picture(std::mt19937& random)
{
    std::vector<uint8_t> pixels(Edge * Edge);
    std::uniform_int_distribution<int> colour(1, 255), length(1, 12), noisy(0, 3);
    size_t i = 0;
    while (i < pixels.size())
    {
        // The last run is cut to fit: with 4,090 of the 4,096 pixels filled and a drawn length of
        // 12, n is 6. A length is at least 1, so the loop always ends.
        const size_t n = std::min<size_t>(static_cast<size_t>(length(random)), pixels.size() - i);
        // One run in four on average is noisy; it draws a new colour for each pixel and leaves c
        // unused.
        const bool literal = noisy(random) == 0;
        const auto c = static_cast<uint8_t>(colour(random));
        for (size_t k = 0; k < n; ++k)
            pixels[i + k] = literal ? static_cast<uint8_t>(colour(random)) : c;
        i += n;
    }
    return pixels;
}

void RegisterArchive()
{
    static const bool registered = [] {
        // The fixed seed gives the same pictures on each run of the same build, so results can be
        // compared.
        std::mt19937 random(42);
        km::fixtures::TextureFileWriter writer;
        for (int r = 0; r < RecordCount; ++r)
        {
            km::fixtures::TextureRecordLayout layout;
            layout.width = Edge;
            layout.height = Edge;
            layout.frames = {Picture(random)};
            writer.records.push_back(layout);
        }
        km::Resources::Register(ArchiveName, writer.Build());
        return true;
    }();
    (void)registered;
}

template <bool Convert>
void DecodeArchive(benchmark::State& state)
{
    RegisterArchive();
    int64_t pixels = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        km::TextureFile file;
        file.Load(ArchiveName, km::FileUsage::UseMemory, true);
        state.ResumeTiming();
        for (int r = 0; r < RecordCount; ++r)
        {
            auto bitmap = file.GetKMBitmap(r, 0);
            benchmark::DoNotOptimize(bitmap->Data.data());
            if constexpr (Convert)
            {
                auto colors = file.GetColor32(*bitmap, 0);
                benchmark::DoNotOptimize(colors.data());
            }
        }
        // One pass adds 256 * 64 * 64 = 1,048,576 pixels, about 1.05 megapixels.
        pixels += static_cast<int64_t>(RecordCount) * Edge * Edge;
    }
    state.counters["Mpixels/s"] = benchmark::Counter(static_cast<double>(pixels) / 1e6, benchmark::Counter::kIsRate);
}

void BM_TextureDecode(benchmark::State& state) { DecodeArchive<false>(state); }
void BM_TextureDecodeAndConvert(benchmark::State& state) { DecodeArchive<true>(state); }

} // namespace

BENCHMARK(BM_TextureDecode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextureDecodeAndConvert)->Unit(benchmark::kMicrosecond);
