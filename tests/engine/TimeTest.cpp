/*
 * Checks how frame time becomes fixed steps, scaled time and real time, with frame times given by
 * hand so that the results can be worked out. Frame time is scaled, added to what was left over,
 * and cut into whole fixed steps, which run before the frame's Update; StepCounter relies on that
 * order to count the steps of each frame.
 */
#include "EngineTestBase.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace km {
namespace {

using TimeTest = EngineTest;

struct StepCounter : Component
{
    std::vector<int32_t> stepsPerFrame;
    int32_t steps = 0;
    float fixedDelta = 0.0f;
    void FixedUpdate() override
    {
        ++steps;
        // Inside a fixed step deltaTime gives the step's length, not the frame's.
        fixedDelta = Time::deltaTime();
    }
    void Update() override
    {
        stepsPerFrame.push_back(steps);
        steps = 0;
    }
};

TEST_F(TimeTest, FixedStepsPerFrameFollowFrameTimeAndTimeScale)
{
    struct Case
    {
        float frameTime;
        float timeScale;
        float fixedDeltaTime;
        std::vector<int32_t> expected;
    };
    // At 0.05 a frame, two steps of 0.02 leave 0.01; the next frame then has 0.06 and takes three,
    // and so on in turn.
    const Case cases[] = {
        {1.0f / 60.0f, 1.0f, 0.02f, {0, 1, 1, 1, 1, 1}}, // 60 fps: five steps in six frames
        {0.05f, 1.0f, 0.02f, {2, 3, 2, 3}},              // 2.5 steps a frame
        {0.02f, 0.5f, 0.02f, {0, 1, 0, 1}},              // half speed
        {0.02f, 0.0f, 0.02f, {0, 0, 0}},                 // paused: no steps
        {0.1f, 1.0f, 0.05f, {2, 2}},                     // configured step
    };
    for (const Case& c : cases)
    {
        Engine::Reset();
        Time::SetTimeScale(c.timeScale);
        Time::SetFixedDeltaTime(c.fixedDeltaTime);
        auto* counter = SceneObject::Create("o")->AddComponent<StepCounter>();
        Engine::RunFrames(static_cast<int32_t>(c.expected.size()), c.frameTime);
        EXPECT_EQ(counter->stepsPerFrame, c.expected) << c.frameTime << " x" << c.timeScale;
        // While paused FixedUpdate does not run, and fixedDelta keeps its starting 0.
        if (c.timeScale > 0.0f)
        {
            EXPECT_FLOAT_EQ(counter->fixedDelta, c.fixedDeltaTime);
        }
    }
}

TEST_F(TimeTest, ScaledAndRealTimeAdvance)
{
    Time::SetTimeScale(0.5f);
    Engine::RunFrames(4, 0.25f);
    EXPECT_EQ(Time::frameCount(), 4);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.125f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(Time::time(), 0.5f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 1.0f);
    Time::SetTimeScale(0.0f);
    Engine::RunFrame(0.25f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::time(), 0.5f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 1.25f);
}

TEST_F(TimeTest, RealClockFramesAreCappedGivenFramesAreNot)
{
    EXPECT_EQ(Time::BeginFrame(2.0, true), 16); // capped to 1/3 s: 16 steps of 0.02
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-6f);
    // The 0.0133 left from the capped frame joins the 2 s: 2.0133 / 0.02 still gives 100 whole
    // steps.
    EXPECT_EQ(Time::BeginFrame(2.0, false), 100);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 2.0f);
}

TEST_F(TimeTest, SmoothedDeltaFollowsTheScaledFrameTime)
{
    Engine::RunFrame(0.1f);
    EXPECT_FLOAT_EQ(Time::SmoothedDelta(), 0.1f); // starts at the first frame's time
    Engine::RunFrame(0.2f);
    // Each frame moves the value a fifth of the way to the new time: 0.1 + 0.2 * (0.2 - 0.1) =
    // 0.12, and later 0.12 + 0.2 * (0.1 - 0.12) = 0.116.
    EXPECT_FLOAT_EQ(Time::SmoothedDelta(), 0.12f);
    Time::SetTimeScale(0.5f);
    Engine::RunFrame(0.2f); // scaled: 0.1
    EXPECT_FLOAT_EQ(Time::SmoothedDelta(), 0.116f);
    Engine::Reset();
    EXPECT_EQ(Time::SmoothedDelta(), 0.0f);
}

} // namespace
} // namespace km
