/*
 * Exercises KorvanmereGC, which mutes the sound, prunes caches on request and unloads unused
 * assets in a routine that spans many frames on a RoutineManager. The tests move time through
 * Seconds, so throttle times such as 301 follow from the frames run before a request. A test makes
 * its own host if it needs one; the root from the constructor supplies the prune events that are
 * counted.
 */
#include "core/content/ContentRootFixture.h"
#include "core/content/RoutineManager.h"
#include "fixtures/LogCapture.h"

#include <gtest/gtest.h>

namespace km {
namespace {

class KorvanmereGCTest : public fixtures::ContentRootFixture
{
protected:
    KorvanmereGCTest()
    {
        root = CreateRoot();
        pruned = root->OnPruneCache().Add([this](float, float) { ++pruneCount; });
    }

    static RoutineManager* CreateHost()
    {
        return SceneObject::Create("RoutineManager")->AddComponent<RoutineManager>();
    }

    static float MasterVolume()
    {
        // A start value unlike the volumes the tests expect, so a failed read cannot pass for a
        // real one.
        float volume = 1234.0f;
        EXPECT_TRUE(AudioMixer::Load("MainMixer")->GetFloat("volume", volume));
        return volume;
    }

    // Runs frames of one second each.
    static void Seconds(int count) { Engine::RunFrames(count, 1.0f); }

    KorvanmereCore* root = nullptr;
    int pruneCount = 0;
    Connection pruned;
};

TEST_F(KorvanmereGCTest, FirstUnforcedRequestUnloadsAndASecondWithinTheDelayOnlyPrunes)
{
    CreateHost();
    // Moves the clock to 1, so the delay of 300 seconds ends at 301.
    Seconds(1);
    fixtures::LogCapture log;
    // The first argument forces the unload, the second asks for a prune.
    KorvanmereGC::ThrottledUnloadUnusedAssets(false, true, 0);
    EXPECT_TRUE(log.Contains("ThrottleUnloadUnusedAssets"));
    EXPECT_EQ(pruneCount, 1);
    EXPECT_TRUE(KorvanmereGC::IsUnloadingAssets());
    EXPECT_FLOAT_EQ(KorvanmereGC::NextUnloadTime(), 301.0f);

    Seconds(20);
    EXPECT_FALSE(KorvanmereGC::IsUnloadingAssets());

    // The clock shows 21, before 301: the prune runs, the unload does not.
    KorvanmereGC::ThrottledUnloadUnusedAssets(false, true, 0);
    EXPECT_EQ(pruneCount, 2);
    EXPECT_FALSE(KorvanmereGC::IsUnloadingAssets());

    // Once the delay has run out, an unforced request unloads again.
    Seconds(300);
    KorvanmereGC::ThrottledUnloadUnusedAssets(false, false, 0);
    EXPECT_EQ(pruneCount, 2);
    EXPECT_TRUE(KorvanmereGC::IsUnloadingAssets());
}

TEST_F(KorvanmereGCTest, ForcedRequestWhileRunningOnlyPrunesAndLaterRestartsTheThrottle)
{
    CreateHost();
    KorvanmereGC::ThrottledUnloadUnusedAssets(true, false, 0);
    ASSERT_TRUE(KorvanmereGC::IsUnloadingAssets());
    EXPECT_FLOAT_EQ(KorvanmereGC::NextUnloadTime(), 300.0f);

    Seconds(10);
    ASSERT_TRUE(KorvanmereGC::IsUnloadingAssets()); // at least 16 frames
    // Even a forced request starts no second routine while one runs, and it leaves the next time
    // at 300.
    KorvanmereGC::ThrottledUnloadUnusedAssets(true, true, 1);
    EXPECT_EQ(pruneCount, 1);
    EXPECT_FLOAT_EQ(KorvanmereGC::NextUnloadTime(), 300.0f);

    Seconds(20);
    ASSERT_FALSE(KorvanmereGC::IsUnloadingAssets());
    // Force ignores the delay: at 30 of 300 seconds the unload starts, and the next time becomes
    // 30 + 300.
    KorvanmereGC::ThrottledUnloadUnusedAssets(true, false, 0);
    EXPECT_TRUE(KorvanmereGC::IsUnloadingAssets());
    EXPECT_FLOAT_EQ(KorvanmereGC::NextUnloadTime(), 330.0f);
}

TEST_F(KorvanmereGCTest, WithoutAHostNothingIsUnloaded)
{
    KorvanmereGC::ThrottledUnloadUnusedAssets(true, true, 1);
    KorvanmereGC::ForcedUnloadUnusedAssets();
    EXPECT_FALSE(KorvanmereGC::IsUnloadingAssets());
    // Only the throttled call prunes, and it does so without a host. The volume stays at 0, since
    // no routine would be there to undo a mute.
    EXPECT_EQ(pruneCount, 1);
    EXPECT_FLOAT_EQ(MasterVolume(), 0.0f);
}

TEST_F(KorvanmereGCTest, MasterVolumeIsMutedWhileUnloadingAndWaitsForTheEngine)
{
    CreateHost();
    bool engineDone = false;
    int started = 0;
    // Stands in for the engine: the call starts the unloading, and the returned function is polled
    // until it gives true.
    ContentServices::UnloadUnusedAssets = [&]() -> std::function<bool()> {
        ++started;
        return [&] { return engineDone; };
    };
    AudioMixer::Load("MainMixer")->SetFloat("volume", -20.0f);

    fixtures::LogCapture log;
    KorvanmereGC::ForcedUnloadUnusedAssets();
    EXPECT_FLOAT_EQ(MasterVolume(), -80.0f);
    EXPECT_TRUE(log.Contains("ThrottleUnloadUnusedAssets: muted volume"));
    Seconds(10);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(log.Contains("ThrottleUnloadUnusedAssets: UnloadUnusedAssets"));

    // The routine waits for the engine's unloading to complete.
    Seconds(30);
    EXPECT_TRUE(KorvanmereGC::IsUnloadingAssets());
    EXPECT_FLOAT_EQ(MasterVolume(), -80.0f);
    engineDone = true;
    Seconds(20);
    EXPECT_FALSE(KorvanmereGC::IsUnloadingAssets());
    // Unmuting sets 0 and not the -20 from before.
    EXPECT_FLOAT_EQ(MasterVolume(), 0.0f);
    EXPECT_TRUE(log.Contains("ThrottleUnloadUnusedAssets: unmuted volume"));
}

TEST_F(KorvanmereGCTest, StoppedRoutineGivesTheSoundBack)
{
    RoutineManager* host = CreateHost();
    KorvanmereGC::ForcedUnloadUnusedAssets();
    Seconds(3);
    ASSERT_FLOAT_EQ(MasterVolume(), -80.0f);
    // Three frames are too few for the routine to finish, so the cleanup has to come from its
    // being stopped.
    Object::Destroy(&host->sceneObject());
    Seconds(1);
    EXPECT_FALSE(KorvanmereGC::IsUnloadingAssets());
    EXPECT_FLOAT_EQ(MasterVolume(), 0.0f);

    // A new host can unload again.
    CreateHost();
    KorvanmereGC::ForcedUnloadUnusedAssets();
    EXPECT_TRUE(KorvanmereGC::IsUnloadingAssets());
}

TEST_F(KorvanmereGCTest, FirstRoutineHostStaysAndLaterOnesGo)
{
    RoutineManager* first = CreateHost();
    RoutineManager* second = CreateHost();
    // A host that is already in place is not replaced by a later one.
    EXPECT_EQ(RoutineManager::Instance(), first);
    EXPECT_TRUE(second->IsDestroyed());
}

} // namespace
} // namespace km
