/*
 * Drives the song player through Play, Stop, frames and pulled audio, then checks its state, its
 * audio source and the recorded audio events. Songs come from registered MIDI files or from the
 * replacement hooks in MusicServices, which a test sets before it plays. Until its first frame a
 * new player reports that its sequencer is not ready, so most tests run one before playing.
 * Pulling audio moves a MIDI song on, and a further frame lets the player notice the new position
 * or the end.
 */
#include "SongPlayerFixture.h"

#include "engine/audio/MixerGroup.h"
#include "fixtures/GuiLabelRecorder.h"
#include "fixtures/HeldWorkers.h"
#include "fixtures/WaitUntil.h"
#include "fixtures/audio/SoundFileWriter.h"

namespace km {
namespace {

using Kind = AudioEventLog::Kind;
using enum SongFiles;

class SongPlayerTest : public fixtures::SongPlayerFixture
{
};

TEST_F(SongPlayerTest, SongNoneThroughPlayDoesNothing)
{
    KorvanmereSongPlayer* player = CreatePlayer();
    Frame();
    AudioEventLog::Clear();
    fixtures::LogCapture log;
    // The call without an argument goes by the Song member, which is untouched here, and the next
    // one names song_none outright. Neither may load, play or log anything.
    player->Play();
    player->Play(song_none);
    Frame();
    EXPECT_EQ(Count(Kind::MidiLoadSong), 0u);
    EXPECT_EQ(Count(Kind::MidiPlay), 0u);
    EXPECT_FALSE(player->IsPlaying);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SongPlayerTest, ShowDebugStringDrawsThePlayersStateWithAShadow)
{
    RegisterSong(song_02, Note());
    KorvanmereSongPlayer* player = CreatePlayer();
    fixtures::GuiLabelRecorder recorder;
    Frame();
    EXPECT_TRUE(recorder.labels.empty());

    player->ShowDebugString = true;
    player->Song = song_02;
    player->Play();
    Frame();
    EXPECT_TRUE(recorder.EndsWithShadowedLine(player->GetDebugString(), 8, 48, 800, 24));
    // Only the start of the line is compared, which leaves the position that follows it open.
    const std::string& line = recorder.labels.back().text;
    EXPECT_TRUE(line.starts_with("Playing song '02.mid' at position ")) << line;
}

TEST_F(SongPlayerTest, APlayedSongStartsTheSourceEmptyAndRunsUntilStopped)
{
    RegisterSong(song_02, Note());
    KorvanmereSongPlayer* player = CreatePlayer();
    EXPECT_EQ(player->GetDebugString(), "Sequencer not ready.");
    Frame();
    // The sequencer is ready after the first frame but holds no song yet, hence the empty name.
    EXPECT_EQ(player->GetDebugString(), "Song '' ready. Not playing.");

    player->Song = song_02;
    player->Play();
    EXPECT_TRUE(player->IsPlaying);
    EXPECT_TRUE(source->isPlaying());
    // The source runs without a clip because the synth's sound enters through the audio filter
    // callback, not through clip data.
    EXPECT_EQ(source->clip(), nullptr);
    EXPECT_EQ(Count(Kind::MidiLoadSong, "02.mid"), 1u);
    EXPECT_EQ(player->GetDebugString(), "Playing song '02.mid' at position 0/96000");

    // Four blocks of 1024 frames give 4096, fewer than the 4800 asked for, so a fifth is rendered
    // and the position becomes 5120.
    Pull(*player, 4800);
    Frame();
    EXPECT_TRUE(player->IsPlaying);
    EXPECT_EQ(player->CurrentTime, 5 * 1024); // whole blocks of 1024 frames rendered
    EXPECT_EQ(player->EndTime, 96000);

    // The music goes to the mixer's Music group at the music volume.
    EXPECT_EQ(source->outputAudioMixerGroup(), MixerGroup::Music());
    EXPECT_FLOAT_EQ(source->volume(), Settings().MusicVolume());
    // The new setting reaches the source in the next frame, so a frame has to run before the
    // volume is read.
    Settings().SetMusicVolume(0.25f);
    Frame();
    EXPECT_FLOAT_EQ(source->volume(), 0.25f);

    player->Stop();
    Frame();
    EXPECT_FALSE(player->IsPlaying);
    EXPECT_EQ(Count(Kind::MidiAllNotesOff), 1u);
    EXPECT_EQ(player->GetDebugString(), "Song '02.mid' ready. Not playing.");
    // The source keeps running empty, so the callback goes on being called.
    EXPECT_TRUE(source->isPlaying());
    // Silence here means exact zeros: after Stop no note may ring on into the buffers.
    const auto silent = Pull(*player, 2048);
    EXPECT_EQ(PeakAbs(silent), 0.0);
}

TEST_F(SongPlayerTest, AMissingSongIsLoggedOnceAfterThePreviousSongStopped)
{
    RegisterSong(song_02, Note());
    // These bytes are found under the song's name but cannot be parsed, which takes the player
    // past the lookup and into the other way a load can fail.
    Resources::Register("Songs/03.mid", std::vector<uint8_t>(100, 7)); // not a MIDI file
    KorvanmereSongPlayer* player = CreatePlayer();
    // With looping on, the player starts a song again by itself in a frame where none is playing,
    // so a failed song would be retried in each one if it were not remembered.
    source->SetLoop(true);
    Frame();
    player->Play(song_02);
    // Captured from here on, once song_02 is running, so the counts cover just the failures and
    // the stop of the old song.
    fixtures::LogCapture log;
    AudioEventLog::Clear();

    player->Song = song_04;
    player->Play();
    ASSERT_EQ(Lines(log, "KorvanmereSongPlayer: Song file '04.mid' not found."), 1u);
    EXPECT_EQ(Count(Kind::MidiStop, "02.mid"), 1u);
    EXPECT_FALSE(player->IsPlaying);
    // Asked again (and by the looping source every frame), it is not tried again.
    for (int i = 0; i < 5; ++i)
    {
        player->Play();
        Frame();
    }
    EXPECT_EQ(Lines(log, "not found"), 1u);
    EXPECT_FALSE(player->IsPlaying);

    // The same for a file that is not a MIDI file.
    player->Song = song_03;
    for (int i = 0; i < 5; ++i)
    {
        player->Play();
        Frame();
    }
    EXPECT_EQ(Count(Kind::MidiLoadSong, "03.mid"), 1u);
    EXPECT_EQ(Lines(log, "03.mid"), 1u);

    // Once another song has played, the missing one is tried (and logged) again.
    player->Play(song_02);
    // The same capture has been running since song_04 first failed, so its second attempt takes
    // the count from 1 to 2.
    EXPECT_TRUE(player->IsPlaying);
    player->Play(song_04);
    EXPECT_EQ(Lines(log, "not found"), 2u);
}

TEST_F(SongPlayerTest, ReplacementMidiBytesComeBeforeTheBuiltInFile)
{
    RegisterSong(song_02, Note(1.0));
    std::string asked;
    // Returning true tells the player to use the bytes filled in here. They hold a longer note
    // than the registered file so that the two can be told apart.
    MusicServices::TryImportMidiSong = [&](const std::string& filename, std::vector<uint8_t>& bytes) {
        asked = filename;
        bytes = Note(3.0);
        return true;
    };
    KorvanmereSongPlayer* player = CreatePlayer();
    Frame();
    player->Play(song_02);
    EXPECT_EQ(asked, "02.mid");
    // The length shows which bytes were played: three seconds at 48000 frames a second are 144000,
    // while the registered song lasts one second.
    EXPECT_EQ(player->GetDebugString(), "Playing song '02.mid' at position 0/144000");
}

TEST_F(SongPlayerTest, AReplacementClipPlaysOnlyOnceLoaded)
{
    const auto wav = Assets() / "song_02.wav";
    std::filesystem::create_directories(Assets());
    // One second of mono samples, which is why the end time further down is 48000.
    std::vector<float> samples(48000, 0.25f);
    fixtures::WriteSoundFile(wav, samples, 1, 48000, fixtures::SoundFileType::Wav16);
    AudioClipPtr clip;
    // Other songs are declined, so song_03 still plays as MIDI and is there to be stopped when the
    // clip takes over.
    MusicServices::TryImportSong = [&](SongFiles song, AudioClipPtr& out) {
        if (song != song_02)
            return false;
        clip = out = AudioClip::Stream("song_02", wav, false);
        return true;
    };
    RegisterSong(song_03, Note());
    KorvanmereSongPlayer* player = CreatePlayer();
    Frame();
    player->Play(song_03);
    AudioEventLog::Clear();

    // The decode is held back for some frames: the player waits for it.
    fixtures::HeldWorkers held;
    player->Play(song_02);
    EXPECT_EQ(player->Song, song_02);
    EXPECT_EQ(Count(Kind::MidiStop, "03.mid"), 1u);
    EXPECT_EQ(Count(Kind::MidiLoadSong), 0u);
    EXPECT_EQ(source->clip(), clip);
    bool loadedBefore = false;
    const auto frameWhileLoading = [&] {
        // The state is taken before the frame runs. Loading may finish during the frame and the
        // clip may then start in it, so only a frame that also began with the clip unloaded, and
        // saw no play, is held to the checks below.
        loadedBefore = clip->loadState() == AudioDataLoadState::Loaded;
        Frame();
        if (!loadedBefore)
        {
            ASSERT_EQ(Count(Kind::Play, "song_02"), 0u) << "played before it had loaded";
            EXPECT_TRUE(player->IsPlaying);
            EXPECT_EQ(player->GetDebugString(), "Loading song 'song_02'");
        }
    };
    // A failed ASSERT inside the lambda leaves just the lambda, so the loop has to look for it
    // itself.
    for (int i = 0; i < 5 && !HasFatalFailure(); ++i)
        frameWhileLoading();
    // Still loading after five frames, which proves that the checks above ran while the player was
    // really waiting.
    ASSERT_EQ(clip->loadState(), AudioDataLoadState::Loading);
    held.Release();
    // Ends once a frame has begun with the clip loaded. That frame has already run by then, so the
    // clip must have been started exactly once.
    fixtures::WaitUntil([&] { return loadedBefore || HasFatalFailure(); }, frameWhileLoading);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(loadedBefore);
    EXPECT_EQ(Count(Kind::Play, "song_02"), 1u);
    EXPECT_TRUE(player->IsPlaying);
    EXPECT_EQ(player->EndTime, 48000);
    EXPECT_EQ(player->GetDebugString(), "Playing song 'song_02' at position 0/48000");

    // Stopping drops the clip and starts the source again empty.
    player->Stop();
    EXPECT_EQ(source->clip(), nullptr);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(SongPlayerTest, AReplacementClipThatFailsGivesWayToTheMidiSong)
{
    const auto bad = Assets() / "song_02.ogg";
    fixtures::AppFolderFixture::WriteFile(bad, "not an ogg file at all");
    int32_t asked = 0;
    // The hook succeeds and hands over a clip, so the failure comes to light only when the clip is
    // loaded, after Play has returned.
    MusicServices::TryImportSong = [&](SongFiles, AudioClipPtr& out) {
        ++asked;
        out = AudioClip::Stream("song_02", bad, false);
        return true;
    };
    RegisterSong(song_02, Note());
    KorvanmereSongPlayer* player = CreatePlayer();
    fixtures::LogCapture log;
    Frame();
    player->Play(song_02);
    // The clip is opened on a worker; its failure is seen in a later frame.
    fixtures::WaitUntil([&] { return Count(Kind::MidiPlay, "02.mid") != 0; }, Frame);
    EXPECT_EQ(Count(Kind::MidiPlay, "02.mid"), 1u);
    EXPECT_EQ(Lines(log, "Replacement song 'song_02' could not be loaded"), 1u);
    // Played again, the failed replacement is not asked for again.
    player->Play(song_02);
    EXPECT_EQ(asked, 1);
    // The log was not cleared in between: one start from the fallback and one from the second Play
    // make 2.
    EXPECT_EQ(Count(Kind::MidiPlay, "02.mid"), 2u);
}

TEST_F(SongPlayerTest, AMovieMutesTheMusicAndTheEarlierGainReturns)
{
    RegisterSong(song_02, Note());
    KorvanmereSongPlayer* player = CreatePlayer();
    Frame();
    player->Play(song_02);
    player->SetGain(2.0f);

    MusicServices::OnVideoStart().Raise();
    Frame();
    EXPECT_TRUE(player->IsMuted);
    EXPECT_EQ(player->Gain(), 0.0f);
    EXPECT_EQ(source->volume(), 0.0f);
    EXPECT_EQ(PeakAbs(Pull(*player, 4096)), 0.0);
    // A second start while muted keeps the gain saved by the first.
    MusicServices::OnVideoStart().Raise();
    // Had the second start saved the current gain, the end of the video would bring back 0 instead
    // of 2.
    EXPECT_EQ(player->Gain(), 0.0f);

    MusicServices::OnVideoEnd().Raise();
    Frame();
    EXPECT_FALSE(player->IsMuted);
    EXPECT_EQ(player->Gain(), 2.0f);
    EXPECT_FLOAT_EQ(source->volume(), Settings().MusicVolume());
    EXPECT_GT(PeakAbs(Pull(*player, 4096)), 0.01);
    // An end without a start changes nothing.
    player->SetGain(3.0f);
    MusicServices::OnVideoEnd().Raise();
    EXPECT_EQ(player->Gain(), 3.0f);
}

TEST_F(SongPlayerTest, ALoopingSongStartsAgainAndPlayOnAwakeStartsTheSongOnce)
{
    RegisterSong(song_02, Note(0.1));
    KorvanmereSongPlayer* player = CreatePlayer();
    // The song is chosen before the first frame, because that is when play on awake looks for it.
    player->Song = song_02;
    source->SetLoop(false);
    Frame();
    EXPECT_EQ(Count(Kind::MidiPlay, "02.mid"), 1u) << "play on awake";
    // A whole second is pulled from a song of a tenth of a second, so it has surely ended. With
    // looping off, the two frames that follow must not start it again.
    Pull(*player, 48000);
    Frame();
    Frame();
    EXPECT_FALSE(player->IsPlaying);
    EXPECT_EQ(Count(Kind::MidiPlay, "02.mid"), 1u);

    // Looping is read as frames run: switched on after the song has ended, it still restarts it in
    // the next frame.
    source->SetLoop(true);
    Frame();
    EXPECT_EQ(Count(Kind::MidiPlay, "02.mid"), 2u);
    EXPECT_TRUE(player->IsPlaying);
    Pull(*player, 48000);
    Frame();
    EXPECT_EQ(Count(Kind::MidiPlay, "02.mid"), 3u);
}

TEST_F(SongPlayerTest, WithoutASourceThePlayerSaysSoOnceAndDoesNothing)
{
    fixtures::LogCapture log;
    KorvanmereSongPlayer* player = CreatePlayer(false);
    // The song itself is available, so the absent source is what keeps it from being loaded.
    RegisterSong(song_02, Note());
    for (int i = 0; i < 3; ++i)
    {
        Frame();
        player->Play(song_02);
        player->Stop();
    }
    EXPECT_EQ(Lines(log, "KMKIT 1.9.2: KorvanmereSongPlayer: Could not find AudioSource component."), 1u);
    EXPECT_EQ(Count(Kind::MidiLoadSong), 0u);
    EXPECT_EQ(player->GetDebugString(), "Sequencer not ready.");
}

} // namespace
} // namespace km
