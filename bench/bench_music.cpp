// The song player's render path: milliseconds of work to render one second of
// one of our songs at 48 kHz stereo through the General MIDI bank, in the
// engine's 1024-frame callbacks. And the music selection's frame:
// microseconds per SongManager frame, with the situation unchanged and with
// a new game day (a new pick, loaded and started) every frame.
#include "BenchContentRoot.h"

#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "fixtures/audio/SongComposer.h"
#include "fixtures/audio/Sf2Writer.h"
#include "world/environment/weather/PlayerWeather.h"
#include "world/music/KorvanmereSongPlayer.h"
#include "world/music/SongManager.h"
#include "world/music/SongSynthStream.h"
#include "world/streaming/PlayerGPS.h"
#include "time/WorldTime.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr int32_t Rate = km::AudioSystem::OutputSampleRate;
constexpr int32_t Callback = km::AudioSystem::DspBufferLength;

// A file that can't be opened yields an empty vector, which the caller takes as the sign that the
// bank is missing.
std::vector<uint8_t> GeneralMidiBank()
{
    std::ifstream in("/usr/share/sounds/sf2/TimGM6mb.sf2", std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Builds the synthesizer, bank, sequencer and song in that order before the clock starts, so the
// loop times rendering and not loading.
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
    // Fills both variables. The length is then divided by the count to get the size of one block:
    // 1024 over 4 blocks, for example, would be 256 frames each.
    km::AudioSystem::GetDspBufferSize(length, count);
    km::SongSynthStream stream;
    stream.CreateSynth(Rate, 2, length / count, count, km::KorvanmereSongPlayer::polyphony);
    stream.LoadBank(bank, km::KorvanmereSongPlayer::defaultSoundFontFilename);
    stream.CreateSequencer();
    const std::vector<uint8_t> midi = km::fixtures::SongComposer::Compose(song);
    stream.LoadSong(midi, km::KorvanmereSongPlayer::EnumToFilename(song));
    stream.StartSong();

    // Two floats per frame, left and right interleaved, so 1024 frames need 2048 values.
    std::vector<float> buffer(2 * Callback);
    for (auto _ : state)
    {
        // Whole callbacks only, so the second is rounded up: 48000 / 1024 is 46.9, which makes 47
        // callbacks or 48,128 frames.
        for (int32_t frames = 0; frames < Rate; frames += Callback)
        {
            // The buffer is reused, so it is cleared to keep the last callback's samples out of
            // this one. The clearing is part of the measured time.
            std::fill(buffer.begin(), buffer.end(), 0.0f);
            stream.Render(buffer.data(), Callback, 2);
            benchmark::DoNotOptimize(buffer.data());
        }
        // A song that has ended starts again, as the looping player does.
        if (!stream.sequencer()->playing())
        {
            // The end is noticed between iterations, not inside one, and the restart is kept off
            // the clock.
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

// The manager's own frame, callable from the benchmark.
class BenchSongManager : public km::SongManager
{
public:
    using km::SongManager::Update;
};

// Both variants share this set-up and differ only in whether the clock jumps a day before each
// update.
void BM_SongManagerFrame(benchmark::State& state, bool newDayEachFrame)
{
    km::bench::BenchContentRoot content{"km-bench-music", [](const std::filesystem::path&) {}};
    km::AudioSystem::SetOutputMode(km::AudioOutputMode::Manual);
    // A small generated bank stands under the player's default name, so this benchmark doesn't
    // need the system's sound font.
    km::Resources::Register(km::KorvanmereSongPlayer::defaultSoundFontFilename,
                            km::fixtures::Sf2Writer::SineSoundFont());
    // Every song is registered because a new day may pick any of them; composing them here keeps
    // that cost out of the loop.
    for (km::SongFiles song : km::SongNames::All())
        km::Resources::Register("Songs/" + km::KorvanmereSongPlayer::EnumToFilename(song),
                                km::fixtures::SongComposer::Compose(song));
    // The player, its weather and the game manager are in the scene before the song manager is
    // added and the first frame runs.
    km::SceneObject* player = km::SceneObject::Create("Player");
    player->SetTag("Player");
    player->AddComponent<km::PlayerGPS>();
    player->AddComponent<km::PlayerWeather>();
    km::SceneObject::Create(km::GameManager::objectName)->AddComponent<km::GameManager>();
    km::SceneObject* music = km::SceneObject::Create("SongPlayer");
    music->AddComponent<km::AudioSource>()->SetLoop(true);
    music->AddComponent<km::KorvanmereSongPlayer>();
    auto* manager = music->AddComponent<BenchSongManager>();
    // A reference, so the writes to it below move the world's own clock.
    km::KorvanmereDateTime& now = content.Root().WorldTime().Now();
    // Classic time is in minutes, 1440 to a day: 100 * 1440 + 720 = 144720 is noon of day 100.
    now.FromClassicKorvanmereTime(100 * 1440 + 12 * 60);
    // One full frame lets the components start; the check below confirms that a song is playing
    // before anything is timed.
    km::Engine::RunFrame(1.0f / 60.0f);
    if (!manager->SongPlayer() || !manager->SongPlayer()->IsPlaying)
    {
        state.SkipWithError("the song manager plays nothing");
        return;
    }

    uint32_t day = 100;
    for (auto _ : state)
    {
        // The first pass gives day 101, minute 146160. The hour stays at noon, so the day is the
        // only part of the time that changes.
        if (newDayEachFrame)
            now.FromClassicKorvanmereTime(++day * 1440 + 12 * 60);
        // Called directly instead of through RunFrame, so the rest of the engine's frame is not
        // measured.
        manager->Update();
    }
    state.SetLabel("us per SongManager frame");
}

BENCHMARK_CAPTURE(BM_SongManagerFrame, unchanged, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SongManagerFrame, new_day_every_frame, true)->Unit(benchmark::kMicrosecond);

} // namespace
