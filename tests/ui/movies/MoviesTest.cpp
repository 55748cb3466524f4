#include "../windows/DialogsFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/video/VideoPlayer.h"
#include "fixtures/LogCapture.h"
#include "fixtures/media/VidWriter.h"
#include "ui/movies/KorvanmereVidPlayerWindow.h"
#include "ui/movies/KorvanmereVideo.h"
#include "ui/movies/MovieNames.h"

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
        vid.StartFrame(10, std::vector<uint8_t>(8, 1));
        vid.AudioStart({0, 128, 255});
        vid.StartFrame(10, std::vector<uint8_t>(8, 2));
        vid.EndOfFile();
        fixtures::WriteFile(Classic() / name, vid.Build());
    }

    std::shared_ptr<KorvanmereVidPlayerWindow> Play(const std::string& name, bool endOnAnyKey = true)
    {
        auto window = std::make_shared<KorvanmereVidPlayerWindow>(&ui->UserInterfaceManager(), name, endOnAnyKey);
        window->OnVideoFinished().Add([this] { events.push_back("finished"); }).Release();
        window->OnClose().Add([this] { events.push_back("closed"); }).Release();
        ui->UserInterfaceManager().PushWindow(window);
        return window;
    }

    std::vector<std::string> events;
    Connection start = KorvanmereVidPlayerWindow::OnVideoStart().Add([this] { events.push_back("start"); });
    Connection end = KorvanmereVidPlayerWindow::OnVideoEnd().Add([this] { events.push_back("end"); });
};

TEST_F(MoviesTest, AMovieIsLoggedPlaysItsSoundAndClosesAtItsEndWithItsEventsInOrder)
{
    WriteMovie("ANIM0012.VID");
    fixtures::LogCapture log;
    auto window = Play("ANIM0012.VID");
    AudioClipPtr sound;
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
    EXPECT_EQ(sound->samples(), 5) << "a silent sample at each end";
    EXPECT_EQ(sound->frequency(), 11025);
}

TEST_F(MoviesTest, MoviesThatCannotBeReadCloseAtOnceWithTheirEvents)
{
    fixtures::WriteFile(Classic() / "BAD.VID", std::vector<uint8_t>{'V', 'I', 'D', 0, 1});
    const struct
    {
        const char* name;
    } cases[] = {{"MISSING.VID"}, {"BAD.VID"}, {"../ANIM0012.VID"}};
    for (const auto& c : cases)
    {
        events.clear();
        fixtures::LogCapture log;
        Play(c.name);
        Frame();
        Frame();
        EXPECT_EQ(Top(), nullptr) << c.name;
        EXPECT_TRUE(log.Contains(std::string("Failed to open video file: ") + c.name)) << c.name;
        EXPECT_EQ(events, (std::vector<std::string>{"start", "finished", "end", "closed"})) << c.name;
    }
}

TEST_F(MoviesTest, AnyKeyEndsTheMovieOnlyWithEndOnAnyKey)
{
    WriteMovie("ANIM0001.VID");
    for (bool anyKey : {false, true})
    {
        auto window = Play("ANIM0001.VID", anyKey);
        Frame();
        Input::ReportKey(KeyCode::A, true);
        Frame();
        Input::ReportKey(KeyCode::A, false);
        EXPECT_EQ(Top() == window.get(), !anyKey) << anyKey;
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
    for (const auto& c : names)
        EXPECT_EQ(IsBareMovieName(c.name), c.bare) << c.name;

    const struct
    {
        const char* path;
        bool local;
    } paths[] = {{"/movies/a.mp4", true}, {"C:/movies/a.mp4", true}, {"http://host/a.mp4", false},
                 {"concat:a.mp4|b.mp4", false}, {"file:a.mp4", false}, {"", false}, {"movies/a:b.mp4", true}};
    for (const auto& c : paths)
        EXPECT_EQ(VideoPlayer::IsLocalPath(c.path), c.local) << c.path;
}

} // namespace
} // namespace km
