/*
 * Covers how clips get their samples: from memory in several formats, and from WAV and Ogg files
 * decoded on a worker. A streamed clip passes through Loading and ends Loaded or Failed, and
 * WaitWhileLoading keeps calling AudioSystem::Update until it gets there. For files, libsndfile's
 * own decode is the reference. An AudioSource then shows that a loaded clip reaches the output
 * unchanged and that a failed one does not play.
 */
#include "AudioTestSupport.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "fixtures/WaitUntil.h"
#include "fixtures/audio/SoundFileWriter.h"

#include <sndfile.h>

#include <chrono>
#include <filesystem>
#include <thread>

// libsndfile's failed open of a damaged OGG leaks libvorbis's header
// record; that is the library's, not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:vorbis_info_init\n"; }

namespace km {
namespace {

using AudioClipTest = AudioDeviceTest;
using fixtures::SoundFileType;

// Returns the whole file as interleaved floats. If it does not open, the expectation records the
// failure and the result is empty, so the caller's size check fails rather than a null handle
// being read.
std::vector<float> DecodeWithLibsndfile(const std::filesystem::path& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    EXPECT_NE(file, nullptr);
    if (!file)
        return {};
    // A frame holds one sample per channel, so the buffer needs frames times channels, while
    // sf_readf_float is given its count in frames.
    std::vector<float> samples(static_cast<size_t>(info.frames * info.channels));
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    return samples;
}

// Runs the audio step of frames until the clip has loaded or failed (its
// decode runs on a worker).
AudioDataLoadState WaitWhileLoading(AudioClip& clip)
{
    fixtures::WaitUntil([&clip] { return clip.loadState() != AudioDataLoadState::Loading; }, [] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        AudioSystem::Update();
    });
    return clip.loadState();
}

TEST(AudioClipFromMemory, KeepsEachSampleFormatAndRefusesBadLayouts)
{
    const uint8_t bytes[] = {128, 0, 255, 64};
    auto pcm8 = AudioClip::FromPcm8("pcm8", bytes, 1, 11025);
    ASSERT_TRUE(pcm8);
    EXPECT_EQ(pcm8->samples(), 4);
    EXPECT_NEAR(pcm8->length(), 4.0f / 11025.0f, 1e-9f);
    EXPECT_EQ(pcm8->loadState(), AudioDataLoadState::Loaded);
    float data[4];
    ASSERT_TRUE(pcm8->GetData(data));
    // Unsigned bytes are centred on 128 and divided by 128: 0 gives -1, 64 gives -0.5 and 255
    // gives 127 / 128 = 0.9921875.
    EXPECT_EQ(data[0], 0.0f);
    EXPECT_EQ(data[1], -1.0f);
    EXPECT_EQ(data[2], 0.9921875f);
    EXPECT_EQ(data[3], -0.5f);

    const int16_t stereo[] = {16384, -32768, 0, 32767};
    auto pcm16 = AudioClip::FromPcm16("pcm16", stereo, 2, 22050);
    ASSERT_TRUE(pcm16);
    EXPECT_EQ(pcm16->samples(), 2);
    // The offset counts frames, not single values: 1 skips the pair 16384 and -32768, so the data
    // begins with 0 and 32767, the latter just about 1.
    ASSERT_TRUE(pcm16->GetData(data, 1));
    EXPECT_EQ(data[0], 0.0f);
    EXPECT_NEAR(data[1], 1.0f, 1e-4f);

    fixtures::LogCapture log;
    const float odd[] = {0.0f, 0.1f, 0.2f};
    // Refused in turn: three values that do not fill whole stereo frames, a layout of three
    // channels, and a rate of 0.
    EXPECT_EQ(AudioClip::Create("odd", odd, 2, 48000), nullptr);
    EXPECT_EQ(AudioClip::Create("surround", odd, 3, 48000), nullptr);
    EXPECT_EQ(AudioClip::Create("no rate", odd, 1, 0), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "not a playable clip"));
}

TEST_F(AudioClipTest, WavAndOggFilesStreamBackAsTheirDecodedData)
{
    fixtures::TempDir folder;
    const auto written = Sine(440.0f, 48000, 0.25, 0.5f, 2);
    for (SoundFileType type : {SoundFileType::Wav16, SoundFileType::OggVorbis})
    {
        const auto path = folder / (type == SoundFileType::Wav16 ? "tone.wav" : "tone.ogg");
        fixtures::WriteSoundFile(path, written, 2, 48000, type);
        // The reference is the decoded file and not the written sine, because Vorbis is lossy and
        // 16-bit samples are rounded; that is what allows an exact comparison below.
        const auto expected = DecodeWithLibsndfile(path);

        auto clip = AudioClip::Stream("tone", path, false);
        EXPECT_TRUE(clip->streamed());
        EXPECT_EQ(clip->loadState(), AudioDataLoadState::Unloaded);
        ASSERT_TRUE(clip->LoadAudioData());
        EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loading);
        ASSERT_EQ(WaitWhileLoading(*clip), AudioDataLoadState::Loaded) << path;
        EXPECT_EQ(clip->channels(), 2);
        EXPECT_EQ(clip->frequency(), 48000);
        // samples() counts per channel, so a stereo clip holds twice that many values.
        ASSERT_EQ(static_cast<size_t>(clip->samples()) * 2, expected.size());
        std::vector<float> data(expected.size());
        ASSERT_TRUE(clip->GetData(data));
        EXPECT_EQ(data, expected) << path;

        // Played flat, the stereo clip reaches the speakers as decoded.
        auto* source = SceneObject::Create("player")->AddComponent<AudioSource>();
        source->SetClip(clip);
        source->Play();
        // The loop below indexes the output by the clip's size, so the render has to outlast the
        // clip: 0.3 s against 0.25 s.
        const auto out = Render(0.3);
        double worst = 0.0;
        for (size_t i = 0; i < expected.size(); ++i)
            worst = std::max(worst, std::fabs(static_cast<double>(out[i]) - expected[i]));
        EXPECT_LT(worst, 1e-6) << path;
    }
}

TEST_F(AudioClipTest, UnreadableFilesEndFailedWithTheReasonLogged)
{
    fixtures::TempDir folder;
    const auto samples = Sine(440.0f, 48000, 0.5, 0.5f);
    const auto wav = folder / "cut.wav";
    fixtures::WriteSoundFile(wav, samples, 1, 48000, SoundFileType::Wav16);
    // The WAV header comes first and still gives the full data size, so the halved file announces
    // more sound than it holds.
    std::filesystem::resize_file(wav, std::filesystem::file_size(wav) / 2);
    const auto ogg = folder / "cut.ogg";
    fixtures::WriteSoundFile(ogg, samples, 1, 48000, SoundFileType::OggVorbis);
    std::filesystem::resize_file(ogg, std::filesystem::file_size(ogg) / 2);

    struct Case
    {
        std::filesystem::path path;
        const char* reason;
    };
    for (const Case& c : {Case{wav, "truncated"}, Case{ogg, ""}, Case{folder / "missing.ogg", "could not open"}})
    {
        // A new capture for each case, so that one file's error cannot satisfy the checks of the
        // next.
        fixtures::LogCapture log;
        // There is no LoadAudioData call here, unlike in the test above: Stream must have started
        // the load itself, or the wait would end at once on Unloaded.
        auto clip = AudioClip::Stream("cut", c.path);
        EXPECT_EQ(WaitWhileLoading(*clip), AudioDataLoadState::Failed) << c.path;
        EXPECT_TRUE(log.Contains(LogType::Error, c.reason)) << c.path;
        EXPECT_TRUE(log.Contains(LogType::Error, c.path.filename().string())) << c.path;
        // A failed clip plays nothing.
        auto* source = SceneObject::Create("player")->AddComponent<AudioSource>();
        source->SetClip(clip);
        source->Play();
        EXPECT_FALSE(source->isPlaying());
    }
}

} // namespace
} // namespace km
