/*
 * Checks the audio system as a whole: the format it reports, its clock, its log of calls, its
 * fallback without a device, and playback against a concurrent renderer. The fixture resets the
 * engine around each test, which leaves the output FrameClocked, so running engine frames is what
 * moves dspFrame. The last test switches to Manual instead and renders on a thread of its own
 * while the main thread creates, plays and destroys sources.
 */
#include "AudioTestSupport.h"

#include "engine/audio/AudioEventLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerGroup.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "fixtures/LogCapture.h"

#include <atomic>
#include <cstdlib>
#include <thread>

namespace km {
namespace {

class AudioSystemTest : public ::testing::Test
{
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

TEST_F(AudioSystemTest, ReportsTheOutputTheSongPlayerSizesItsSynthesizerBy)
{
    EXPECT_EQ(AudioSystem::outputSampleRate(), 48000);
    EXPECT_EQ(AudioSystem::speakerMode(), AudioSpeakerMode::Stereo);
    int32_t length = 0, count = 0;
    AudioSystem::GetDspBufferSize(length, count);
    EXPECT_EQ(length, 1024);
    EXPECT_EQ(count, 4);
}

TEST_F(AudioSystemTest, FrameClockAdvancesWithUnscaledTimeAndEndsClips)
{
    ASSERT_EQ(AudioSystem::outputMode(), AudioOutputMode::FrameClocked);
    auto clip = SineClip(440.0f, 11025, 0.25, 0.5f);
    auto* source = SceneObject::Create("s")->AddComponent<AudioSource>();
    source->SetClip(clip);
    // Scaled time now stands still, so any movement of the clock must come from unscaled time.
    Time::SetTimeScale(0.0f);
    source->Play();

    Engine::RunFrames(10, 0.02f);
    // Each frame of 0.02 s is 960 audio frames at 48000 Hz, and ten of them make 9600.
    EXPECT_EQ(AudioSystem::dspFrame(), 9600);
    EXPECT_TRUE(source->isPlaying());
    Engine::RunFrames(3, 1.0f / 60.0f); // 800 frames each
    EXPECT_EQ(AudioSystem::dspFrame(), 9600 + 2400);
    EXPECT_DOUBLE_EQ(AudioSystem::dspTime(), 12000.0 / 48000.0);
    // The clip's 0.25 s are 12000 frames, exactly where the clock stands now, so two more frames
    // take it clearly past the end before isPlaying is asked.
    Engine::RunFrames(2, 0.02f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSystemTest, EventLogRecordsTheCallsWithClipAndFrame)
{
    auto clip = SineClip(440.0f, 11025, 0.1, 0.5f);
    clip->SetName("Burning");
    auto* source = SceneObject::Create("torch")->AddComponent<AudioSource>();
    source->SetClip(clip);
    // Puts the engine at frame 2 and the audio clock at 2 * 960 = 1920, the stamps expected on
    // every entry below.
    Engine::RunFrames(2, 0.02f);
    source->SetVolume(0.7f);
    source->SetPitch(1.5f);
    source->SetOutputAudioMixerGroup(MixerGroup::Master());
    source->Play();
    source->PlayOneShot(clip, 0.25f);
    source->PlayAt(2.5);
    AudioSource::PlayClipAtPoint(clip, {1.0f, 2.0f, 3.0f}, 0.9f);
    source->Stop();

    using Kind = AudioEventLog::Kind;
    const auto& entries = AudioEventLog::Entries();
    // One entry for each call from SetVolume to Stop; SetClip leaves none, and PlayClipAtPoint
    // adds just its own.
    ASSERT_EQ(entries.size(), 8u);
    const Kind kinds[] = {Kind::Volume, Kind::Pitch, Kind::Group, Kind::Play,
                          Kind::PlayOneShot, Kind::PlayAt, Kind::PlayClipAtPoint, Kind::Stop};
    for (size_t i = 0; i < entries.size(); ++i)
    {
        EXPECT_EQ(entries[i].kind, kinds[i]) << AudioEventLog::KindName(entries[i].kind);
        EXPECT_EQ(entries[i].frame, 2);
        EXPECT_EQ(entries[i].audioFrame, 1920);
    }
    EXPECT_EQ(entries[2].name, "Master");
    EXPECT_EQ(entries[3].name, "Burning");
    EXPECT_EQ(entries[3].source, source->GetInstanceID());
    EXPECT_DOUBLE_EQ(entries[4].value, 0.25);
    EXPECT_DOUBLE_EQ(entries[5].value, 2.5);
    // PlayClipAtPoint is called on the class and not on a source, so its entry carries 0 in place
    // of an instance ID.
    EXPECT_EQ(entries[6].source, 0);
    EXPECT_EQ(AudioEventLog::Find(Kind::Play).size(), 1u);
}

TEST_F(AudioSystemTest, WithoutAnAudioDeviceTheGameGoesOnSilentAndSaysSoOnce)
{
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied before setenv runs, since that call may invalidate the pointer getenv returned.
    const std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "km-no-such-driver", 1);
    fixtures::LogCapture log;
    AudioSystem::SetOutputMode(AudioOutputMode::Device);
    AudioSystem::SetOutputMode(AudioOutputMode::FrameClocked);
    // The second failed attempt is what tests the "once": two tries at Device must leave a single
    // warning.
    AudioSystem::SetOutputMode(AudioOutputMode::Device);
    if (previous)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");

    EXPECT_EQ(AudioSystem::outputMode(), AudioOutputMode::FrameClocked);
    size_t warnings = 0;
    for (const auto& entry : log.Entries())
        warnings += entry.message.find("no audio device") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 1u);
    for (const auto& entry : log.Entries())
        EXPECT_NE(entry.type, LogType::Error) << entry.message;
    Engine::RunFrames(5, 0.02f);
    // Five frames of 960 make 4800, so the clock still follows engine frames although Device was
    // asked for.
    EXPECT_EQ(AudioSystem::dspFrame(), 4800);
}

// Plays, stops and destroys sources while another thread renders, so that
// a voice or clip freed too early shows up under the address sanitizer.
TEST_F(AudioSystemTest, ManyPlaysStopsAndDestroysRaceTheRenderingThreadCleanly)
{
    AudioSystem::SetOutputMode(AudioOutputMode::Manual);
    std::atomic<bool> running{true};
    std::thread audioThread([&running] {
        // Room for 256 stereo frames, about 5 ms of sound, so the thread takes many short turns
        // against the main loop.
        std::vector<float> block(2 * 256);
        while (running.load())
            AudioSystem::RenderOffline(block);
    });

    std::vector<AudioClipPtr> clips;
    // The clips last from 2 to 16 ms, so voices can also end by themselves in the middle of the
    // other calls, and every second clip needs resampling from 11025 Hz.
    for (int i = 0; i < 8; ++i)
        clips.push_back(SineClip(200.0f + 50.0f * i, i % 2 ? 11025 : 48000, 0.002 * (i + 1), 0.1f));
    std::vector<AudioSource*> sources;
    int calls = 0;
    for (int i = 0; calls < 10000; ++i)
    {
        // Topping up the list on each turn keeps it from being empty, which the modulo below
        // depends on.
        if (sources.size() < 16)
        {
            auto* source = SceneObject::Create("s")->AddComponent<AudioSource>();
            // Gives blends of 0, 0.5 and 1, so flat, mixed and fully spatial voices are all in
            // play.
            source->SetSpatialBlend(static_cast<float>(i % 3) / 2.0f);
            sources.push_back(source);
        }
        AudioSource* source = sources[static_cast<size_t>(i) % sources.size()];
        switch (i % 5)
        {
        case 0:
            source->SetClip(clips[static_cast<size_t>(i) % clips.size()]);
            source->Play();
            break;
        case 1: source->PlayOneShot(clips[static_cast<size_t>(i * 7) % clips.size()], 0.5f); break;
        case 2: source->Stop(); break;
        case 3:
            // A clip let go of while it may still be playing.
            clips[static_cast<size_t>(i) % clips.size()] = SineClip(330.0f, 22050, 0.003, 0.1f);
            source->PlayOneShot(clips[static_cast<size_t>(i) % clips.size()]);
            break;
        case 4:
            Object::DestroyImmediate(&source->sceneObject());
            // The destroyed source must leave the list, or a later turn would call through a
            // dangling pointer. erase only compares pointer values and does not read the object.
            std::erase(sources, source);
            break;
        }
        ++calls;
        if (i % 50 == 0)
            AudioSystem::Update();
    }
    // The test lets go of its clips while the thread is still rendering, so the Update calls that
    // follow run against live rendering too.
    clips.clear();
    for (int i = 0; i < 20; ++i)
    {
        AudioSystem::Update();
        std::this_thread::yield();
    }
    // Cleared before the join, or the thread's loop would not end. The thread holds running by
    // reference, so it has to be joined before the test returns.
    running = false;
    audioThread.join();
    EXPECT_EQ(calls, 10000);
}

} // namespace
} // namespace km
