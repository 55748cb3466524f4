// Image processing throughput on 256 x 256 colour arrays: the normal map of
// a bump map (and the bump map itself), and the dilation of a cut-out
// sprite's colours into its transparent pixels. Reported as megapixels per
// second.
#include "scene/readers/ImageProcessing.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>

namespace {

constexpr int32_t Edge = 256;
using Colors = km::ImageProcessing::Colors;

// Noisy grey texture-like content, fully opaque.
Colors Texture()
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> noise(0, 63);
    Colors colors(Edge * Edge);
    for (int32_t y = 0; y < Edge; ++y)
        for (int32_t x = 0; x < Edge; ++x)
        {
            const auto v = static_cast<uint8_t>(96 + 64 * std::sin(x * 0.1) * std::cos(y * 0.07) + noise(random));
            colors[y * Edge + x] = {v, static_cast<uint8_t>(v / 2), static_cast<uint8_t>(255 - v), 255};
        }
    return colors;
}

// A round sprite on a transparent ground, with scattered holes inside.
Colors Sprite()
{
    Colors colors = Texture();
    std::mt19937 random(11);
    std::uniform_int_distribution<int> hole(0, 9);
    for (int32_t y = 0; y < Edge; ++y)
        for (int32_t x = 0; x < Edge; ++x)
        {
            const float dx = x - Edge / 2.0f, dy = y - Edge / 2.0f;
            if (dx * dx + dy * dy > 100.0f * 100.0f || hole(random) == 0)
                colors[y * Edge + x] = {0, 0, 0, 0};
        }
    return colors;
}

void Report(benchmark::State& state)
{
    state.counters["Mpixels/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * Edge * Edge / 1e6,
                                                     benchmark::Counter::kIsRate);
}

void BM_ConvertBumpToNormals(benchmark::State& state)
{
    const Colors bump = Texture();
    for (auto _ : state)
    {
        Colors normals = km::ImageProcessing::ConvertBumpToNormals(bump, Edge, Edge, 1.5f);
        benchmark::DoNotOptimize(normals.data());
    }
    Report(state);
}

void BM_GetBumpMap(benchmark::State& state)
{
    const Colors colors = Texture();
    for (auto _ : state)
    {
        Colors bump = km::ImageProcessing::GetBumpMap(colors, Edge, Edge);
        benchmark::DoNotOptimize(bump.data());
    }
    Report(state);
}

void BM_DilateColors(benchmark::State& state)
{
    const Colors sprite = Sprite();
    Colors colors;
    for (auto _ : state)
    {
        state.PauseTiming();
        colors = sprite;
        state.ResumeTiming();
        km::ImageProcessing::DilateColors(colors, {Edge, Edge});
        benchmark::DoNotOptimize(colors.data());
    }
    Report(state);
}

} // namespace

BENCHMARK(BM_ConvertBumpToNormals)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetBumpMap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DilateColors)->Unit(benchmark::kMicrosecond);
