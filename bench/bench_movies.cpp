// Decoding speed of FLC animations and VID movies at 320 x 200: frames per
// second for full frames (run-length coded pictures) and for delta frames;
// a VID played through the movie element (decode and copy into its texture,
// with the audio clock rendered offline one frame delay per step); a
// message box of 40 lines laid out.
#include "BenchContentRoot.h"
#include "BenchFonts.h"
#include "classic_data/media/FlcFile.h"
#include "engine/audio/AudioSystem.h"
#include "ui/movies/KorvanmereVideo.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "classic_data/media/VidFile.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "fixtures/media/FlcWriter.h"
#include "fixtures/media/VidWriter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using km::fixtures::FlcWriter;
using km::fixtures::VidWriter;

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr int kFrames = 32;

// A picture with runs and detail: bands of colour with a moving textured square.
std::vector<uint8_t> Picture(int frame)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight);
    uint32_t noise = 7u + static_cast<uint32_t>(frame);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            const bool inSquare = x >= 40 + frame * 6 && x < 140 + frame * 6 && y >= 50 && y < 150;
            noise = noise * 1664525u + 1013904223u;
            pixels[static_cast<size_t>(y) * kWidth + x] =
                static_cast<uint8_t>(inSquare ? 128 + ((noise >> 24) & 63) : (y / 8) * 4);
        }
    return pixels;
}

std::vector<uint8_t> Rgb()
{
    std::vector<uint8_t> rgb;
    for (int i = 0; i < 256; ++i)
        rgb.insert(rgb.end(), {static_cast<uint8_t>(i), static_cast<uint8_t>(i / 2), static_cast<uint8_t>(255 - i)});
    return rgb;
}

std::vector<uint8_t> BuildFlc(bool deltas)
{
    FlcWriter flc(kWidth, kHeight);
    std::vector<uint8_t> previous = Picture(0);
    flc.Frame({FlcWriter::Palette(FlcWriter::kColor256, 0, Rgb()), FlcWriter::ByteRun(previous, kWidth, kHeight)});
    for (int f = 1; f <= kFrames; ++f)
    {
        const auto next = Picture(f % kFrames);
        flc.Frame({deltas ? FlcWriter::DeltaFlc(previous, next, kWidth, kHeight)
                          : FlcWriter::ByteRun(next, kWidth, kHeight)});
        previous = next;
    }
    return flc.Build();
}

std::vector<uint8_t> BuildVid(bool deltas)
{
    VidWriter vid(kWidth, kHeight, kFrames);
    std::vector<uint8_t> previous = Picture(0);
    vid.StartFrame(1, previous);
    for (int f = 1; f < kFrames; ++f)
    {
        const auto next = Picture(f);
        if (deltas)
            vid.IncrementalFrame(1, previous, next);
        else
            vid.StartFrame(1, next);
        previous = next;
    }
    vid.EndOfFile();
    return vid.Build();
}

void Quiet()
{
    km::Log::SetHandler([](km::LogType type, const std::string& message, const std::string&) {
        if (type == km::LogType::Error && std::getenv("KM_BENCH_LOG"))
            std::fprintf(stderr, "%s\n", message.c_str());
    });
}

void FlcFrames(benchmark::State& state, bool deltas)
{
    Quiet();
    km::Resources::Register(deltas ? "BENCHD.FLC" : "BENCHF.FLC", BuildFlc(deltas));
    km::FlcFile flc;
    if (!flc.Load(deltas ? "BENCHD.FLC" : "BENCHF.FLC"))
    {
        state.SkipWithError("the animation did not load");
        return;
    }
    for (auto _ : state)
    {
        if (!flc.BufferNextFrame(-1))
        {
            state.SkipWithError("a frame failed to decode");
            break;
        }
        benchmark::DoNotOptimize(flc.FrameBuffer().data());
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void VidFrames(benchmark::State& state, bool deltas)
{
    Quiet();
    const char* name = deltas ? "BENCHD.VID" : "BENCHF.VID";
    km::Resources::Register(name, BuildVid(deltas));
    km::VidFile vid;
    int64_t frames = 0;
    for (auto _ : state)
    {
        if (vid.EndOfFile())
        {
            state.PauseTiming();
            vid.Open(name);
            state.ResumeTiming();
        }
        vid.ReadNextBlock();
        ++frames;
        benchmark::DoNotOptimize(vid.FrameBuffer().data());
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

void BM_FlcFullFrames(benchmark::State& state) { FlcFrames(state, false); }
void BM_FlcDeltaFrames(benchmark::State& state) { FlcFrames(state, true); }
void BM_VidFullFrames(benchmark::State& state) { VidFrames(state, false); }
void BM_VidDeltaFrames(benchmark::State& state) { VidFrames(state, true); }

// The movie element's pump: one block per frame once the audio clock is due.
void BM_VidThroughTheElement(benchmark::State& state)
{
    Quiet();
    km::bench::BenchContentRoot content("km-bench-movies", [](const std::filesystem::path& folder) {
        km::fixtures::WriteFile(folder / "BENCH.VID", BuildVid(true));
    });
    km::AudioSystem::SetOutputMode(km::AudioOutputMode::Manual);
    km::KorvanmereUI::Instance();
    auto video = std::make_shared<km::KorvanmereVideo>();
    video->Play("BENCH.VID");
    if (video->VidFile().EndOfFile())
    {
        state.SkipWithError("the movie did not open");
        return;
    }
    // The audio clock moves one frame delay per step (the delay is known once a block is read).
    const auto step = [&] {
        return static_cast<int32_t>(video->VidFile().FrameDelay() * km::AudioSystem::OutputSampleRate) + 1;
    };
    int64_t frames = 0;
    for (auto _ : state)
    {
        if (video->VidFile().EndOfFile())
        {
            state.PauseTiming();
            video->Play("BENCH.VID");
            state.ResumeTiming();
        }
        km::AudioSystem::RenderOffline(step());
        const int32_t before = video->VidFile().CurrentBlock();
        video->Next();
        frames += video->VidFile().CurrentBlock() != before ? 1 : 0;
        benchmark::DoNotOptimize(video->VidTexture().get());
    }
    video->Dispose();
    // One block (a picture) per iteration once the clock is due: the time per
    // iteration is the time per frame, with the offline mixing of one delay.
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["decoded"] = static_cast<double>(frames) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

// Setting 40 rows of text in a message box lays the label and the panel out.
void BM_MessageBoxOf40Lines(benchmark::State& state)
{
    Quiet();
    km::bench::BenchContentRoot content("km-bench-box", km::bench::WriteBenchFont);
    km::KorvanmereCore::Settings().SetSDFFontRendering(false);
    km::KorvanmereUI* root = km::KorvanmereUI::Instance();
    std::vector<std::string> rows;
    for (int i = 0; i < 40; ++i)
        rows.push_back("Line " + std::to_string(i) + " of a long notice about the road ahead");
    auto box = std::make_shared<km::KorvanmereMessageBox>(&root->UserInterfaceManager());
    for (auto _ : state)
    {
        box->SetText(rows);
        benchmark::DoNotOptimize(box->MessagePanel());
    }
}

BENCHMARK(BM_VidThroughTheElement)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MessageBoxOf40Lines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlcFullFrames);
BENCHMARK(BM_FlcDeltaFrames);
BENCHMARK(BM_VidFullFrames);
BENCHMARK(BM_VidDeltaFrames);

} // namespace
