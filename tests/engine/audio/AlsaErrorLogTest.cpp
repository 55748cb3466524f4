/*
 * Checks the text built for an ALSA error and where the library's own messages end up. The first
 * test only formats strings. The second is built only where the ALSA headers exist: it makes a
 * real open fail while stderr goes to a file, then looks in both the engine log and that file.
 */
#include "engine/audio/AlsaErrorLog.h"

#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"

#include <gtest/gtest.h>

#if __has_include(<alsa/asoundlib.h>)
#include <alsa/asoundlib.h>
#define KM_TEST_ALSA 1
#endif

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace km {
namespace {

TEST(AlsaErrorLogTest, TheLineNamesTheSourceAndTheReason)
{
    EXPECT_EQ(AlsaErrorLog::Line("pcm.c", 2666, "snd_pcm_open_noupdate", 0, "Unknown PCM default"),
              "ALSA: pcm.c:2666 (snd_pcm_open_noupdate) Unknown PCM default");
    const std::string withError = AlsaErrorLog::Line("conf.c", 5, "open", -2, "cannot open");
    EXPECT_TRUE(withError.starts_with("ALSA: conf.c:5 (open) cannot open: ")) << withError;
    // A non-zero error code adds text after the colon; only its presence is checked, not its
    // wording.
    EXPECT_GT(withError.size(), std::string("ALSA: conf.c:5 (open) cannot open: ").size());
}

#ifdef KM_TEST_ALSA
TEST(AlsaErrorLogTest, TheSoundLibrarysErrorsGoToTheLogNotToStandardError)
{
    // Standard error goes to a file while the library fails to open a
    // device that does not exist (as it does without a sound card).
    fixtures::TempDir temp("km-alsa");
    const std::string path = (temp.Path() / "stderr.txt").string();
    std::fflush(stderr);
    // The duplicate keeps the original stderr reachable, since freopen closes the stream's current
    // file.
    const int saved = dup(fileno(stderr));
    ASSERT_TRUE(std::freopen(path.c_str(), "w", stderr));
    fixtures::LogCapture log;
    AlsaErrorLog::Route();
    AlsaErrorLog::Route(); // a second call changes nothing
    snd_pcm_t* pcm = nullptr;
    const int opened = snd_pcm_open(&pcm, "km_no_such_device", SND_PCM_STREAM_PLAYBACK, 0);
    // Flushed before the descriptor is switched back, so that buffered text still lands in the
    // file that is read below.
    std::fflush(stderr);
    dup2(saved, fileno(stderr));
    close(saved);
    if (opened >= 0)
        snd_pcm_close(pcm);

    EXPECT_LT(opened, 0);
    EXPECT_TRUE(log.Contains(LogType::Log, "ALSA: ")) << "nothing of the library's reached the log";
    std::ifstream in(path);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // ALSA's default handler starts its messages with "ALSA lib", so that prefix in the file would
    // mean it was still in use.
    EXPECT_EQ(text.find("ALSA lib"), std::string::npos) << text;
}
#endif

} // namespace
} // namespace km
