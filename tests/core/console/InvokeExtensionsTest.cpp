/*
 * Checks when a delayed call runs by stepping engine frames by hand. Engine and time scale are
 * global, so the destructor puts the scale back to 1 before it resets the engine.
 */
#include "core/console/InvokeExtensions.h"
#include "engine/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

namespace km {
namespace {

class Host : public Component
{
};

class InvokeExtensionsTest : public ::testing::Test
{
protected:
    InvokeExtensionsTest() { Engine::Reset(); }
    ~InvokeExtensionsTest() override
    {
        Time::SetTimeScale(1.0f);
        Engine::Reset();
    }
};

TEST_F(InvokeExtensionsTest, ADelayOfZeroRunsAtOnceOthersWaitForScaledTime)
{
    Host* host = SceneObject::Create("Host")->AddComponent<Host>();
    int32_t now = 0;
    // With no delay the call happens inside Invoke, before any frame has run.
    InvokeExtensions::Invoke(*host, [&now] { ++now; }, 0.0f);
    EXPECT_EQ(now, 1);

    int32_t later = 0;
    InvokeExtensions::Invoke(*host, [&later] { ++later; }, 0.5f);
    EXPECT_EQ(later, 0);
    // Paused game time holds the call back however long the frames run.
    Time::SetTimeScale(0.0f);
    // Sixty frames of 0.1 s make 6 s of real time, far beyond the delay of 0.5 s, yet no scaled
    // time has passed.
    Engine::RunFrames(60, 0.1f);
    EXPECT_EQ(later, 0);
    Time::SetTimeScale(1.0f);
    // Three frames reach 0.3 s, short of 0.5 s; four more reach 0.7 s. The distance on both sides
    // keeps rounding of the frame times from deciding the result.
    Engine::RunFrames(3, 0.1f);
    EXPECT_EQ(later, 0);
    Engine::RunFrames(4, 0.1f);
    EXPECT_EQ(later, 1);
    // Another second of frames shows that the call runs once and does not repeat.
    Engine::RunFrames(10, 0.1f);
    EXPECT_EQ(later, 1);
}

} // namespace
} // namespace km
