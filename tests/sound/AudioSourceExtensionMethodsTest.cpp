/*
 * Tests helpers that hold a play back until its clip has loaded and drop it when that takes too
 * long. The tests move simulated time on in frames of 0.02 s and read the outcome from the
 * AudioEventLog or from a handler's counter. A load shows up only inside a frame, so one has to
 * run after FinishLoading before a waiting play can go ahead.
 */
#include "SoundSourceFixture.h"

#include "engine/time/Time.h"
#include "sound/AudioSourceExtensionMethods.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using Kind = AudioEventLog::Kind;
using Extensions = AudioSourceExtensionMethods;

class AudioSourceExtensionMethodsTest : public fixtures::SoundSourceFixture
{
protected:
    // Starts a play of a clip that loads after `seconds` of frames, then
    // runs half a second more.
    template <class Play>
    void LoadAfter(const AudioClipPtr& clip, float seconds, Play play)
    {
        play();
        // Adding 0.5 rounds to the nearest whole frame, so a quotient just below its true value
        // loses none: 0.1 s gives 5 frames, 1.9 s gives 95.
        const int frames = static_cast<int>(seconds / 0.02f + 0.5f);
        Engine::RunFrames(frames, 0.02f);
        FinishLoading(clip);
        Engine::RunFrames(25, 0.02f);
    }
};

TEST_F(AudioSourceExtensionMethodsTest, AOneShotWaitsForItsClipAShortWhileOnly)
{
    // The two times bracket the limit: a clip that loads after 0.1 s still plays, one after 0.2 s
    // does not.
    const struct
    {
        float loadSeconds;
        bool plays;
    } cases[] = {{0.1f, true}, {0.2f, false}};
    for (const auto& c : cases)
    {
        AudioEventLog::Clear();
        AudioSource* source = MakeSource()->AudioSource();
        const AudioClipPtr clip = UnloadedClip("late");
        LoadAfter(clip, c.loadSeconds, [&] { Extensions::PlayOneShotWhenReady(source, clip, 1.0f); });
        // The clip ends up loaded in both cases, so a missing play comes from the expired wait,
        // not from a failed load.
        EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loaded);
        EXPECT_EQ(Events(Kind::PlayOneShot, "late").size(), c.plays ? 1u : 0u) << c.loadSeconds;

        AudioEventLog::Clear();
        const AudioClipPtr atPoint = UnloadedClip("late at point");
        LoadAfter(atPoint, c.loadSeconds, [&] { Extensions::PlayClipAtPointWhenReady(atPoint, {}, 1.0f); });
        EXPECT_EQ(Events(Kind::PlayClipAtPoint, "late at point").size(), c.plays ? 1u : 0u) << c.loadSeconds;
    }
}

TEST_F(AudioSourceExtensionMethodsTest, PlayWhenReadyWaitsTwoSeconds)
{
    SetSoundVolume(0.5f);
    const struct
    {
        float loadSeconds;
        bool plays;
    } cases[] = {{1.9f, true}, {2.1f, false}};
    for (const auto& c : cases)
    {
        AudioEventLog::Clear();
        AudioSource* source = MakeSource()->AudioSource();
        const AudioClipPtr clip = UnloadedClip("loop");
        LoadAfter(clip, c.loadSeconds, [&] { Extensions::PlayWhenReady(source, clip, 0.8f); });
        const auto plays = Events(Kind::Play, "loop");
        ASSERT_EQ(plays.size(), c.plays ? 1u : 0u) << c.loadSeconds;
        if (c.plays)
        {
            EXPECT_EQ(source->clip(), clip);
            // The call's 0.8 times the sound volume of 0.5.
            EXPECT_FLOAT_EQ(static_cast<float>(plays[0].value), 0.4f);
        }
        else
        {
            // The clip is not assigned while waiting, so an expired wait leaves the source without
            // one.
            EXPECT_EQ(source->clip(), nullptr);
        }
    }
}

TEST_F(AudioSourceExtensionMethodsTest, TheWaitRunsOnUnscaledTime)
{
    // At scale 0 scaled time stands still, and a wait counted on it would never expire. The 15
    // frames before the load must still use the wait up.
    Time::SetTimeScale(0.0f);
    AudioSource* source = MakeSource()->AudioSource();
    const AudioClipPtr clip = UnloadedClip("paused");
    LoadAfter(clip, 0.3f, [&] { Extensions::PlayOneShotWhenReady(source, clip, 1.0f); });
    EXPECT_TRUE(Events(Kind::PlayOneShot, "paused").empty());
}

TEST_F(AudioSourceExtensionMethodsTest, ReadyAndFailedClipsPlayAtOnce)
{
    AudioSource* source = MakeSource()->AudioSource();
    const AudioClipPtr ready = Clip("ready");
    Extensions::PlayOneShotWhenReady(source, ready, 1.0f);
    EXPECT_EQ(Events(Kind::PlayOneShot, "ready").size(), 1u);

    const AudioClipPtr failed = AudioClip::Stream("failed", temp_.Path() / "missing.wav", false);
    FinishLoading(failed);
    Engine::RunFrame(0.02f);
    ASSERT_EQ(failed->loadState(), AudioDataLoadState::Failed);
    Extensions::PlayOneShotWhenReady(source, failed, 1.0f);
    // No frame runs between the call and this check: a failed clip is passed on without any wait.
    EXPECT_EQ(Events(Kind::PlayOneShot, "failed").size(), 1u);
}

TEST_F(AudioSourceExtensionMethodsTest, ASourceDestroyedDuringTheWaitIsSkipped)
{
    AudioSource* source = MakeSource()->AudioSource();
    const AudioClipPtr clip = UnloadedClip("orphan");
    Extensions::PlayOneShotWhenReady(source, clip, 1.0f);
    Extensions::PlayWhenReady(source, clip, 1.0f);
    Engine::RunFrame(0.02f);
    // The clip loads in the third frame, about 0.06 s in and within both limits, so only the lost
    // source can explain the silence. The source pointer must not be used from here on.
    Object::Destroy(&source->sceneObject());
    Engine::RunFrame(0.02f);
    FinishLoading(clip);
    Engine::RunFrames(5, 0.02f);
    EXPECT_TRUE(Events(Kind::PlayOneShot, "orphan").empty());
    EXPECT_TRUE(Events(Kind::Play, "orphan").empty());
}

TEST_F(AudioSourceExtensionMethodsTest, TheRoutineEndsAfterItsWaitWithoutCallingTheHandler)
{
    const AudioClipPtr clip = UnloadedClip("never");
    int handled = 0;
    KorvanmereCore::Instance()->StartRoutine(
        Extensions::WhenClipReadyRoutine(clip, 0.1f, [&handled](const AudioClipPtr&) { ++handled; }));
    // Ten frames make 0.2 s, twice the wait, so the late load finds no routine left to call the
    // handler.
    Engine::RunFrames(10, 0.02f);
    FinishLoading(clip);
    Engine::RunFrames(3, 0.02f);
    EXPECT_EQ(handled, 0);

    const AudioClipPtr soon = UnloadedClip("soon");
    KorvanmereCore::Instance()->StartRoutine(
        Extensions::WhenClipReadyRoutine(soon, 0.1f, [&handled](const AudioClipPtr&) { ++handled; }));
    FinishLoading(soon);
    Engine::RunFrames(5, 0.02f);
    EXPECT_EQ(handled, 1);
}

} // namespace
} // namespace km
