/*
 * Plays small movies and animations, built byte by byte or written as tiny MP4 files, and checks
 * how they are found, timed, heard, ended and reported. Classic movies run either inside a player
 * window, whose events are gathered in one list, or directly through a video object stepped with
 * Next(). In the direct tests the audio clock is moved by hand with RenderOffline() and the
 * scheduled starts are read from the audio event log, which has to be recording before the first
 * block is read. Further tests cover name and path checks, the FLC player, the MP4 drawer and a
 * replacement for a classic movie.
 */
#include "../windows/DialogsFixture.h"

#include "engine/Paths.h"
#include "engine/audio/AudioEventLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Texture2D.h"
#include "fixtures/TempDir.h"
#include "fixtures/media/FlcWriter.h"
#include "fixtures/media/Mp4Writer.h"
#include "ui/movies/FLCPlayer.h"
#include "ui/movies/VideoPlayerDrawer.h"
#include "engine/video/VideoPlayer.h"
#include "fixtures/LogCapture.h"
#include "fixtures/media/VidWriter.h"
#include "ui/movies/KorvanmereVidPlayerWindow.h"
#include "ui/movies/KorvanmereVideo.h"
#include "ui/movies/MovieNames.h"
#include "ui/root/UIServices.h"
#include "core/settings/SettingsManager.h"

#include <string>
#include <vector>

namespace km {
namespace {

class MoviesTest : public fixtures::DialogsFixture
{
protected:
    // A 4 x 2 movie: a picture, a sound block of three samples, a second picture.
    void WriteMovie(const std::string& name) const
    {
        fixtures::VidWriter vid(4, 2, 2);
        vid.Palette(std::vector<uint8_t>(768, 10));
        // A picture holds one palette index per pixel, so 4 x 2 needs eight bytes. The palette's
        // 768 bytes are 256 colours of three components.
        vid.StartFrame(10, std::vector<uint8_t>(8, 1));
        vid.AudioStart({0, 128, 255});
        vid.StartFrame(10, std::vector<uint8_t>(8, 2));
        vid.EndOfFile();
        fixtures::WriteFile(Classic() / name, vid.Build());
    }

    // "OPENING.VID": three sound blocks of three samples, then a picture.
    void WriteOpeningSoundMovie() const
    {
        fixtures::VidWriter vid(4, 2, 4);
        vid.Palette(std::vector<uint8_t>(768, 10));
        vid.AudioStart({0, 128, 255});
        vid.AudioIncremental({64, 192, 128});
        vid.AudioIncremental({10, 20, 30});
        vid.StartFrame(10, std::vector<uint8_t>(8, 1));
        vid.EndOfFile();
        fixtures::WriteFile(Classic() / "OPENING.VID", vid.Build());
    }

    // The handlers are attached before the window is pushed, so that nothing raised by the push is
    // missed. Together with the two static events held by the fixture they write to one list,
    // which makes the order between window events and class-wide events visible.
    std::shared_ptr<KorvanmereVidPlayerWindow> Play(const std::string& name, bool endOnAnyKey = true)
    {
        auto window = std::make_shared<KorvanmereVidPlayerWindow>(&ui->UserInterfaceManager(), name, endOnAnyKey);
        window->OnVideoFinished().Add([this] { events.push_back("finished"); }).Release();
        window->OnClose().Add([this] { events.push_back("closed"); }).Release();
        ui->UserInterfaceManager().PushWindow(window);
        return window;
    }

    // Declared before the two connections and so destroyed after them: their handlers write to
    // this list.
    std::vector<std::string> events;
    // These events belong to the class and not to one window, so a single connection hears every
    // movie that the test plays.
    Connection start = KorvanmereVidPlayerWindow::OnVideoStart().Add([this] { events.push_back("start"); });
    Connection end = KorvanmereVidPlayerWindow::OnVideoEnd().Add([this] { events.push_back("end"); });
};

TEST_F(MoviesTest, AMovieIsLoggedPlaysItsSoundAndClosesAtItsEndWithItsEventsInOrder)
{
    WriteMovie("ANIM0012.VID");
    fixtures::LogCapture log;
    auto window = Play("ANIM0012.VID");
    AudioClipPtr sound;
    // The loop stops as soon as the window has left the top. The cap of 200 frames, ten seconds of
    // movie time, keeps a movie that never ends from hanging the test. The clip is kept in a
    // pointer outside the loop, to be examined after the window has closed.
    for (int i = 0; i < 200 && Top() == window.get(); ++i)
    {
        Frame(0.05f);
        if (KorvanmereVideo* video = window->Video(); video && video->Clips()[0])
            sound = video->Clips()[0];
    }
    EXPECT_EQ(Top(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "finished", "end", "closed"}));
    EXPECT_TRUE(log.Contains("Playing movie ANIM0012.VID"));
    ASSERT_NE(sound, nullptr);
    // Three samples in the block and one of silence before and after them make five.
    EXPECT_EQ(sound->samples(), 5) << "a silent sample at each end";
    EXPECT_EQ(sound->frequency(), 11025);
}

// A missing file, a file that breaks off after five bytes and a name that leaves the movie folder
// all take the same path: an error is logged with the name as given, and the window closes itself.
TEST_F(MoviesTest, MoviesThatCannotBeReadCloseAtOnceWithTheirEvents)
{
    fixtures::WriteFile(Classic() / "BAD.VID", std::vector<uint8_t>{'V', 'I', 'D', 0, 1});
    const struct
    {
        const char* name;
    } cases[] = {{"MISSING.VID"}, {"BAD.VID"}, {"../ANIM0012.VID"}};
    for (const auto& c : cases)
    {
        // The list belongs to the fixture and grows across windows, so it is emptied before each
        // case.
        events.clear();
        fixtures::LogCapture log;
        Play(c.name);
        Frame();
        Frame();
        EXPECT_EQ(Top(), nullptr) << c.name;
        EXPECT_TRUE(log.Contains(std::string("Failed to open video file: ") + c.name)) << c.name;
        // The events are the same four, in the same order, as for a movie played to its end, so a
        // listener waiting for the end is not left waiting.
        EXPECT_EQ(events, (std::vector<std::string>{"start", "finished", "end", "closed"})) << c.name;
    }
}

TEST_F(MoviesTest, AnyKeyEndsTheMovieOnlyWithEndOnAnyKey)
{
    WriteMovie("ANIM0001.VID");
    // The first pass presses a key that must be ignored, the second repeats it with the option on,
    // so the option is the one difference between them.
    for (bool anyKey : {false, true})
    {
        auto window = Play("ANIM0001.VID", anyKey);
        Frame();
        Input::ReportKey(KeyCode::A, true);
        Frame();
        // The key is let go so that the press in the next pass is a new one.
        Input::ReportKey(KeyCode::A, false);
        EXPECT_EQ(Top() == window.get(), !anyKey) << anyKey;
        // After the first pass the movie is still open and has to go before the next one is
        // pushed.
        ui->UserInterfaceManager().PopWindow();
        Frame();
    }
}

TEST_F(MoviesTest, OnlyBareNamesAndLocalFilesAreOpened)
{
    const struct
    {
        const char* name;
        bool bare;
    } names[] = {{"ANIM0001.VID", true}, {"", false}, {"..", false}, {"a/b.VID", false}, {"a\\b.FLC", false},
                 {"C:x.VID", false}};
    // A bare name has no separator of either kind and no drive colon, and it is neither empty nor
    // "..".
    for (const auto& c : names)
        EXPECT_EQ(IsBareMovieName(c.name), c.bare) << c.name;

    const struct
    {
        const char* path;
        bool local;
    } paths[] = {{"/movies/a.mp4", true}, {"C:/movies/a.mp4", true}, {"http://host/a.mp4", false},
                 {"concat:a.mp4|b.mp4", false}, {"file:a.mp4", false}, {"", false}, {"movies/a:b.mp4", true}};
    // A colon is accepted after a single drive letter, or when a slash comes before it as in
    // "movies/a:b.mp4". A longer prefix such as "http:", "concat:" or "file:" is refused even if
    // no slash follows, and so is an empty path.
    for (const auto& c : paths)
        EXPECT_EQ(VideoPlayer::IsLocalPath(c.path), c.local) << c.path;
}

// Pictures and sound share one timeline of slots. A sound block opens a slot and the picture after
// it falls into the same one, so the sound runs on without gaps while the pictures keep pace with
// it.
TEST_F(MoviesTest, SoundBlocksBecomeClipsScheduledOnTheAudioClockOnAlternatingSources)
{
    // A picture, two sound blocks each followed by a picture.
    fixtures::VidWriter vid(4, 2, 3);
    vid.Palette(std::vector<uint8_t>(768, 10));
    vid.StartFrame(10, std::vector<uint8_t>(8, 1));
    vid.AudioStart({0, 128, 255});
    vid.StartFrame(10, std::vector<uint8_t>(8, 2));
    vid.AudioIncremental({64, 192});
    vid.StartFrame(10, std::vector<uint8_t>(8, 3));
    vid.EndOfFile();
    fixtures::WriteFile(Classic() / "SOUND.VID", vid.Build());

    // Recording is switched on and old entries are dropped before the movie starts, because the
    // checks count every scheduled start in the log.
    AudioEventLog::SetRecording(true);
    AudioEventLog::Clear();
    auto video = std::make_shared<KorvanmereVideo>();
    // Read before Play(), as the earliest time at which the first sound may be scheduled.
    const double start = video->NextEventTime();
    video->Play("SOUND.VID");
    std::vector<double> due;
    // Five steps read the five blocks in order: picture, sound, picture, sound, picture. So due[1]
    // and due[3] are the times left by the two sound blocks, and due[2] and due[4] those left by
    // the pictures that follow them.
    for (int i = 0; i < 5; ++i)
    {
        video->Next();
        due.push_back(video->NextEventTime());
        // The clock runs on by a frame delay: a block is read at most one
        // delay ahead of its time.
        AudioSystem::RenderOffline(static_cast<int32_t>(video->VidFile().FrameDelay() * AudioSystem::OutputSampleRate) + 1);
    }
    const double delay = video->VidFile().FrameDelay();
    ASSERT_GT(delay, 0.0);
    // A sound block and the picture after it share one slot.
    EXPECT_NEAR(due[2], due[1], 1e-9);
    EXPECT_NEAR(due[4], due[3], 1e-9);
    EXPECT_NEAR(due[3] - due[1], delay, 1e-9);

    const std::vector<AudioEventLog::Entry> scheduled = AudioEventLog::Find(AudioEventLog::Kind::PlayAt);
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_GE(scheduled[0].value, start);
    EXPECT_NEAR(scheduled[1].value - scheduled[0].value, delay, 1e-9) << "each block due one slot after the last";
    // The time left by the first sound block is the very time at which the second one is
    // scheduled, since the picture in between did not move it.
    EXPECT_NEAR(scheduled[1].value, due[1], 1e-9);
    EXPECT_NE(scheduled[0].source, scheduled[1].source) << "the two sources take turns";

    std::vector<float> samples(5);
    ASSERT_TRUE(video->Clips()[0]->GetData(samples));
    // Unsigned bytes become floats as (value - 128) / 128: 0 gives -1, 128 gives 0 and 255 gives
    // 127/128. The zeros at both ends are the added silence.
    EXPECT_EQ(samples, (std::vector<float>{0.0f, -1.0f, 0.0f, 127.0f / 128.0f, 0.0f}));
    EXPECT_EQ(video->Clips()[1]->samples(), 4);

    EXPECT_EQ(video->AudioPlayer()->transform().parent(), &ui->sceneObject().transform());
    video->Dispose();
    AudioEventLog::SetRecording(false);
}

// With no picture before the sound, each block still gets a slot of its own, and the first one is
// due at the very start.
TEST_F(MoviesTest, AMovieThatOpensWithSoundSchedulesEachBlockOneOfItsOwnDelaysAfterTheLast)
{
    WriteOpeningSoundMovie();

    AudioEventLog::SetRecording(true);
    AudioEventLog::Clear();
    auto video = std::make_shared<KorvanmereVideo>();
    const double start = video->NextEventTime();
    video->Play("OPENING.VID");
    for (int i = 0; i < 3; ++i)
    {
        // The delay of this movie is about 3221.8 output frames at 48 kHz. The cast below cuts
        // that to 3221, and the added frame brings the clock just past the next due time, so that
        // each step finds its block ready to be read.
        video->Next();
        // The clock runs on to the next block's due time.
        AudioSystem::RenderOffline(static_cast<int32_t>(video->VidFile().FrameDelay() * AudioSystem::OutputSampleRate) + 1);
    }
    const double delay = video->VidFile().FrameDelay();
    ASSERT_GT(delay, 0.0);
    const std::vector<AudioEventLog::Entry> scheduled = AudioEventLog::Find(AudioEventLog::Kind::PlayAt);
    ASSERT_EQ(scheduled.size(), 3u);
    // With a delay of about 0.0671 s the blocks are due at 0, 0.0671 and 0.1342 s after the start.
    // The times are computed from the movie's delay and not from the clock, so the extra fraction
    // of a frame rendered in each step does not add up.
    for (size_t i = 0; i < scheduled.size(); ++i)
        EXPECT_NEAR(scheduled[i].value, start + static_cast<double>(i) * delay, 1e-9) << i;
    video->Dispose();
    AudioEventLog::SetRecording(false);
}

TEST_F(MoviesTest, AnOpeningSoundBlockIsReadAheadFromTheAudioFrameThatHoldsItsTimeLessOneDelay)
{
    // The sound blocks have the least delay d = 740 / 11025 s, which is no
    // whole number of output frames (3221.8 at 48 kHz).
    WriteOpeningSoundMovie();
    const double delay = VidFile::minFrameDelay;
    const auto framesOfDelay = static_cast<int32_t>(delay * AudioSystem::OutputSampleRate); // 3221
    // The third block is due at start + 2d and may be read from start + d on. After 3220 frames it
    // is still held back. After 3221 frames the clock shows 0.067104 s, slightly less than d =
    // 0.067120 s, but d falls within that audio frame, so the block is read.
    const struct
    {
        int32_t framesOn; // how far the clock runs on after the first two blocks
        size_t scheduled;
    } cases[] = {{0, 2}, {framesOfDelay - 1, 2}, {framesOfDelay, 3}};
    for (const auto& c : cases)
    {
        AudioEventLog::SetRecording(true);
        AudioEventLog::Clear();
        auto video = std::make_shared<KorvanmereVideo>();
        const double start = video->NextEventTime();
        video->Play("OPENING.VID");
        // At the start both the first block (due now) and the second (due one delay on) are read.
        video->Next();
        video->Next();
        AudioSystem::RenderOffline(c.framesOn);
        // Whether this step schedules the third block or waits depends on the clock alone, and the
        // number of log entries tells which it was.
        video->Next();
        const std::vector<AudioEventLog::Entry> scheduled = AudioEventLog::Find(AudioEventLog::Kind::PlayAt);
        ASSERT_EQ(scheduled.size(), c.scheduled) << "the clock " << c.framesOn << " frames on";
        for (size_t i = 0; i < scheduled.size(); ++i)
            EXPECT_NEAR(scheduled[i].value, start + static_cast<double>(i) * delay, 1e-9) << i;
        video->Dispose();
        AudioEventLog::SetRecording(false);
    }
}

TEST_F(MoviesTest, AnAnimationPlaysFromTheMoviesFolderFirstAndEndsOnceWhenNotLooping)
{
    const auto animation = [](uint8_t colour, int frames) {
        fixtures::FlcWriter flc(2, 2);
        flc.Delay(10);
        std::vector<uint8_t> rgb(768, 0);
        // Palette entry 1 becomes red and entry 2 blue, so the index passed as colour fills the
        // whole picture with one of the two.
        rgb[3 * 1] = 255;
        rgb[3 * 2 + 2] = 255;
        flc.Frame({fixtures::FlcWriter::Palette(fixtures::FlcWriter::kColor256, 0, rgb),
                   fixtures::FlcWriter::ByteRun(std::vector<uint8_t>(4, colour), 2, 2)});
        // The first frame carries the palette and the later ones only a picture, as the palette
        // stays in force.
        for (int f = 1; f < frames; ++f)
            flc.Frame({fixtures::FlcWriter::ByteRun(std::vector<uint8_t>(4, colour), 2, 2)});
        return flc.Build();
    };
    // Both folders hold the same name with different colours, so a single pixel tells which file
    // was played.
    fixtures::WriteFile(Paths::AssetsPath() / "Movies" / "DEMO.FLC", animation(1, 10));
    fixtures::WriteFile(Classic() / "DEMO.FLC", animation(2, 10));

    FLCPlayer player;
    player.Loop = false;
    int ends = 0;
    player.OnAnimEnd().Add([&](FLCPlayer*) { ++ends; }).Release();
    player.Load("DEMO.FLC");
    player.Start();
    ASSERT_TRUE(player.IsPlaying());
    // The player is not part of any panel, so the test calls Update() itself after moving the time
    // on. It keeps doing so after the animation has stopped, so that a second end would be
    // counted.
    for (int i = 0; i < 40; ++i)
    {
        Frame(0.02f);
        player.Update();
    }
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player.IsPlaying());
    // Red, from the Movies folder (bottom row first, as the texture).
    const Color32 pixel = player.FLCTexture()->GetPixel32(0, 0);
    EXPECT_EQ(pixel.r, 255);
    EXPECT_EQ(pixel.b, 0);
}

// Drawers are light objects over one shared player component on the UI's scene object. The scale
// mode is taken from the settings: stretching needs a retro mode and the aspect correction
// together, and either one alone keeps the proportions.
TEST_F(MoviesTest, TheDrawerSharesOnePlayerKeepsProportionsOutsideRetroAndPlaysAtOnce)
{
    const struct
    {
        int32_t retro, aspect;
        ScaleMode mode;
    } cases[] = {{0, 0, ScaleMode::ScaleToFit}, {0, 1, ScaleMode::ScaleToFit}, {1, 1, ScaleMode::StretchToFill},
                 {2, 0, ScaleMode::ScaleToFit}};
    for (const auto& c : cases)
    {
        KorvanmereCore::Settings().SetRetroRenderingMode(c.retro);
        KorvanmereCore::Settings().SetRetroModeAspectCorrection(c.aspect);
        EXPECT_EQ(VideoPlayerDrawer().ScaleMode(), c.mode) << c.retro << " " << c.aspect;
    }
    KorvanmereCore::Settings().SetRetroRenderingMode(0);

    fixtures::TempDir folder{"km-drawer"};
    ASSERT_EQ(fixtures::WriteTinyMp4(folder / "intro.mp4"), "");
    VideoPlayerDrawer first((folder / "intro.mp4").string());
    VideoPlayerDrawer second;
    EXPECT_EQ(first.Player(), second.Player());
    EXPECT_EQ(ui->sceneObject().GetComponents<VideoPlayer>().size(), 1u);

    int started = 0;
    first.Player()->prepareCompleted().Add([&](VideoPlayer*) { ++started; }).Release();
    first.Play();
    EXPECT_TRUE(first.IsPlaying()) << "playing while it is prepared";
    // A second Play() while the first is still being prepared must not attach the drawer's handler
    // again, or one preparation would start the movie twice.
    first.Play();
    EXPECT_EQ(first.Player()->prepareCompleted().Count(), 2u) << "the test's handler and one of the drawer's";
    Frame();
    EXPECT_TRUE(first.Player()->isPlaying());
    EXPECT_EQ(started, 1) << "prepared once for the last Play";
    // These 1.5 s have to outlast the tiny movie. A change to its length must be matched here.
    for (int i = 0; i < 30; ++i)
        Frame(0.05f);
    EXPECT_FALSE(first.IsPlaying());
}

TEST_F(MoviesTest, AReplacementMoviePlaysInsteadOfTheClassicOne)
{
    fixtures::TempDir folder{"km-replace"};
    ASSERT_EQ(fixtures::WriteTinyMp4(folder / "ANIM0001.mp4"), "");
    // The hook fills in the path whatever the name is, and its return value decides whether the
    // path is used. It is set before Play(), which builds the window.
    UIServices::TryImportMovie = [&](const std::string& name, std::string& path) {
        path = (folder / "ANIM0001.mp4").string();
        return name == "ANIM0001.VID";
    };
    auto window = Play("ANIM0001.VID");
    Frame();
    EXPECT_TRUE(window->UseCustomVideo());
    EXPECT_EQ(window->Video(), nullptr) << "the classic movie is not opened";
    for (int i = 0; i < 40 && Top() == window.get(); ++i)
        Frame(0.05f);
    EXPECT_EQ(Top(), nullptr);
    // The window reports a replacement exactly as it reports a classic movie, so listeners need
    // not know which of the two was shown.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "finished", "end", "closed"}));
}

} // namespace
} // namespace km
