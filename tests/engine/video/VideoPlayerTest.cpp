/*
 * Writes a tiny movie into a temporary folder for each test and gives it, or a path to be refused,
 * to a VideoPlayer. The test passes playback time itself through Advance, so it decides which step
 * should show a picture or reach the end. Events are counted by handlers that refer to local
 * variables, which must outlive every call that can raise them.
 */
#include "../EngineTestBase.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/video/VideoPlayer.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "fixtures/media/Mp4Writer.h"

#include <gtest/gtest.h>

namespace km {
namespace {

class VideoPlayerTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        movie = folder / "tiny.mp4";
        // A fatal failure here leaves SetUp before the player exists; GoogleTest then skips the
        // test body, so the null pointer is not used.
        ASSERT_EQ(fixtures::WriteTinyMp4(movie), "");
        player = SceneObject::Create("Player")->AddComponent<VideoPlayer>();
    }

    fixtures::TempDir folder{"km-video"};
    std::filesystem::path movie;
    VideoPlayer* player = nullptr;
};

TEST_F(VideoPlayerTest, APreparedMoviePlaysItsPicturesTopUpAndEndsOnce)
{
    player->SetUrl(movie.string());
    int prepared = 0, ended = 0;
    player->prepareCompleted().Add([&](VideoPlayer*) { ++prepared; }).Release();
    player->loopPointReached().Add([&](VideoPlayer*) { ++ended; }).Release();
    ASSERT_TRUE(player->Prepare());
    EXPECT_EQ(player->width(), 32);
    EXPECT_EQ(player->height(), 16);
    ASSERT_NE(player->AudioData(), nullptr);
    EXPECT_EQ(player->AudioData()->channels(), 1);
    EXPECT_NEAR(player->AudioData()->length(), 0.6f, 0.1f);

    player->Advance(0.0);
    EXPECT_EQ(prepared, 1);
    player->Play();
    EXPECT_TRUE(player->isPlaying());
    player->Advance(0.01);
    const Texture2D& picture = *player->TextureData();
    // Textures keep their bottom row first: the movie's top (red) is the last row.
    const Color32 top = picture.GetPixel32(16, 15);
    // Column 16 is the middle of the 32, and rows 15 and 0 are the outermost. The colour bounds
    // are wide because video coding need not return exact values.
    const Color32 bottom = picture.GetPixel32(16, 0);
    EXPECT_GT(top.r, 180);
    EXPECT_LT(top.b, 90);
    EXPECT_GT(bottom.b, 180);
    EXPECT_LT(bottom.r, 90);

    // Twenty steps of 0.1 make 2 seconds, far past the 0.6 or so of sound, so the steps after the
    // end would show a repeated end event.
    for (int i = 0; i < 20; ++i)
        player->Advance(0.1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(ended, 1);
}

TEST_F(VideoPlayerTest, OnlyLocalFilesThatCanBeReadArePrepared)
{
    const struct
    {
        std::string url;
        const char* said;
    } cases[] = {
        {"http://example.invalid/tiny.mp4", "not a local movie file"},
        {"concat:" + movie.string(), "not a local movie file"},
        {(folder / "missing.mp4").string(), "cannot open the movie"},
    };
    for (const auto& c : cases)
    {
        // A fresh capture for each case keeps an earlier case's message from satisfying this one.
        fixtures::LogCapture log;
        int errors = 0;
        player->errorReceived().Add([&](VideoPlayer*, const std::string&) { ++errors; }).Release();
        player->SetUrl(c.url);
        EXPECT_FALSE(player->Prepare()) << c.url;
        EXPECT_FALSE(player->isPlaying());
        EXPECT_TRUE(log.Contains(c.said)) << c.url;
        EXPECT_GE(errors, 1);
        // The handler refers to this turn's errors, so it has to go before that variable does.
        player->errorReceived().Clear();
    }
}

} // namespace
} // namespace km
