#include "SongPlayerFixture.h"

#include "fixtures/audio/SongComposer.h"

#include <atomic>
#include <thread>

namespace km {
namespace {

using enum SongFiles;

class SongPlayerRenderTest : public fixtures::SongPlayerFixture
{
protected:
    KorvanmereSongPlayer* Playing(std::vector<uint8_t> song = Note())
    {
        RegisterSong(song_02, std::move(song));
        KorvanmereSongPlayer* player = CreatePlayer();
        Frame();
        player->Play(song_02);
        return player;
    }
};

TEST_F(SongPlayerRenderTest, ShorterBuffersGetTheirLengthAndTheSongGoesOnLongerOnesKeepTheirTail)
{
    KorvanmereSongPlayer* whole = Playing();
    // One block is one engine DSP buffer: (length / count) frames × count buffers, in stereo.
    int32_t length = 0, count = 0;
    AudioSystem::GetDspBufferSize(length, count);
    const auto block = static_cast<size_t>(whole->BlockSamples());
    ASSERT_EQ(block, static_cast<size_t>(length) * 2);
    const std::vector<float> reference = Pull(*whole, length);
    ASSERT_GT(PeakAbs(reference), 0.01);
    Engine::Reset();
    AudioSystem::SetOutputMode(AudioOutputMode::Manual);

    // A buffer shorter than the block is filled exactly, not past its end;
    // the rest of the block comes first in the next buffer.
    KorvanmereSongPlayer* pieces = Playing();
    constexpr float untouched = 7.0f;
    std::vector<float> joined;
    for (size_t part : {block / 2 - 100, block / 2 + 100})
    {
        std::vector<float> buffer(part + 64, untouched);
        pieces->OnAudioFilterRead(std::span<float>(buffer).first(part), 2);
        for (size_t i = part; i < buffer.size(); ++i)
            ASSERT_EQ(buffer[i], untouched) << "written past the buffer at " << i;
        joined.insert(joined.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(part));
    }
    ASSERT_EQ(joined.size(), reference.size());
    for (size_t i = 0; i < joined.size(); ++i)
        ASSERT_FLOAT_EQ(joined[i], reference[i]) << "sample " << i;

    // A longer buffer takes one block; its tail keeps what the engine put there.
    std::vector<float> longer(block + 300, untouched);
    pieces->OnAudioFilterRead(longer, 2);
    EXPECT_NE(longer[block - 1], untouched);
    for (size_t i = block; i < longer.size(); ++i)
        ASSERT_EQ(longer[i], untouched) << i;
}

TEST_F(SongPlayerRenderTest, EverySampleIsScaledByTheGain)
{
    KorvanmereSongPlayer* full = Playing();
    const auto atFive = Pull(*full, 4096);
    Engine::Reset();
    AudioSystem::SetOutputMode(AudioOutputMode::Manual);
    KorvanmereSongPlayer* half = Playing();
    half->SetGain(2.5f);
    const auto atHalf = Pull(*half, 4096);
    ASSERT_GT(PeakAbs(atFive), 0.01);
    for (size_t i = 0; i < atFive.size(); ++i)
        ASSERT_NEAR(atHalf[i], atFive[i] * 0.5f, 1e-6f);
}

TEST_F(SongPlayerRenderTest, OurSongsSoundThroughTheGeneralMidiBankWithoutClipping)
{
    const auto bank = GeneralMidiBank();
    KM_REQUIRE_GENERAL_MIDI_BANK(bank);
    Resources::Register(KorvanmereSongPlayer::defaultSoundFontFilename, bank);
    // A custom bank that is missing leaves the default in use.
    Settings().SetSoundFont("missing.sf2");
    fixtures::LogCapture log;
    KorvanmereSongPlayer* player = CreatePlayer();
    Frame();
    EXPECT_TRUE(log.Contains("Could not find file '" + (SoundFonts() / "missing.sf2").string() +
                             "', falling back to default soundfont BaseGM6mb.sf2."));
    EXPECT_EQ(player->SoundFontName(), "BaseGM6mb.sf2");

    for (SongFiles song : {song_gday___d, song_tavern, song_dungeon, song_ggood, song_fm_rain, song_10})
    {
        SCOPED_TRACE(std::string(SongNames::Name(song)));
        RegisterSong(song, fixtures::SongComposer::Compose(song));
        player->Play(song);
        ASSERT_TRUE(player->IsPlaying);
        // Engine-sized buffers of 800 frames, as at 60 frames a second.
        const auto out = Pull(*player, 3 * 48000, 800);
        for (float sample : out)
            ASSERT_TRUE(std::isfinite(sample));
        EXPECT_GT(Rms(out), 0.01);
        EXPECT_LT(PeakAbs(out), 1.0);
        // The song went on by whole blocks, none lost between the buffers.
        Frame();
        const int32_t blockFrames = player->BlockSamples() / 2;
        EXPECT_EQ(player->CurrentTime, (3 * 48000 + blockFrames - 1) / blockFrames * blockFrames);
    }
}

TEST_F(SongPlayerRenderTest, ChangesOnTheMainThreadNeverMeetARenderHalfway)
{
    RegisterSong(song_02, Note(0.05));
    RegisterSong(song_03, Note(0.5, 72));
    KorvanmereSongPlayer* player = CreatePlayer();
    Frame();
    // The audio thread renders the engine's mix (and so the callback) all the while.
    std::atomic<bool> running{true};
    std::atomic<int64_t> rendered{0};
    std::thread audio([&] {
        std::vector<float> buffer(2 * 512);
        while (running)
        {
            AudioSystem::RenderOffline(buffer);
            rendered += 512;
        }
    });
    for (int i = 0; i < 300; ++i)
    {
        player->Play(i % 2 ? song_02 : song_03);
        player->SetGain(static_cast<float>(i % 5));
        if (i % 7 == 0)
            MusicServices::OnVideoStart().Raise();
        if (i % 7 == 3)
            MusicServices::OnVideoEnd().Raise();
        if (i % 3 == 0)
            player->Stop();
        AudioSystem::Update();
    }
    // The player goes while the thread still renders: the callback keeps what it uses alive.
    SceneObject::DestroyImmediate(&player->sceneObject());
    for (int i = 0; i < 10; ++i)
        AudioSystem::Update();
    running = false;
    audio.join();
    EXPECT_GT(rendered.load(), 0);
}

} // namespace
} // namespace km
