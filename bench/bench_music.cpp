// The song player's render path: milliseconds of work to render one second of
// one of our songs at 48 kHz stereo through the General MIDI bank, in the
// engine's 1024-frame callbacks.
#include "engine/Log.h"
#include "engine/audio/AudioSystem.h"
#include "fixtures/audio/SongComposer.h"
#include "world/music/KorvanmereSongPlayer.h"
#include "world/music/SongSynthStream.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr int32_t Rate = km::AudioSystem::OutputSampleRate;
constexpr int32_t Callback = km::AudioSystem::DspBufferLength;

std::vector<uint8_t> GeneralMidiBank()
{
    std::ifstream in("/usr/share/sounds/sf2/TimGM6mb.sf2", std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void BM_RenderOneSecondOfSong(benchmark::State& state, km::SongFiles song)
{
    km::Log::SetHandler([](km::LogType, const std::string&, const std::string&) {});
    const std::vector<uint8_t> bank = GeneralMidiBank();
    if (bank.empty())
    {
        state.SkipWithError("TimGM6mb.sf2 is missing (package timgm6mb-soundfont)");
        return;
    }
    int32_t length = 0, count = 0;
    km::AudioSystem::GetDspBufferSize(length, count);
    km::SongSynthStream stream;
    stream.CreateSynth(Rate, 2, length / count, count, km::KorvanmereSongPlayer::polyphony);
    stream.LoadBank(bank, km::KorvanmereSongPlayer::defaultSoundFontFilename);
    stream.CreateSequencer();
    const std::vector<uint8_t> midi = km::fixtures::SongComposer::Compose(song);
    stream.LoadSong(midi, km::KorvanmereSongPlayer::EnumToFilename(song));
    stream.StartSong();

    std::vector<float> buffer(2 * Callback);
    for (auto _ : state)
    {
        for (int32_t frames = 0; frames < Rate; frames += Callback)
        {
            std::fill(buffer.begin(), buffer.end(), 0.0f);
            stream.Render(buffer.data(), Callback, 2);
            benchmark::DoNotOptimize(buffer.data());
        }
        // A song that has ended starts again, as the looping player does.
        if (!stream.sequencer()->playing())
        {
            state.PauseTiming();
            stream.StartSong();
            state.ResumeTiming();
        }
    }
    state.SetLabel("ms per second of sound");
}

BENCHMARK_CAPTURE(BM_RenderOneSecondOfSong, day, km::SongFiles::song_gday___d)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderOneSecondOfSong, tavern, km::SongFiles::song_tavern)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderOneSecondOfSong, dungeon, km::SongFiles::song_dungeon)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderOneSecondOfSong, temple, km::SongFiles::song_ggood)->Unit(benchmark::kMillisecond);

} // namespace
