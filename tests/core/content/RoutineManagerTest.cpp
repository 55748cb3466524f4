#include "core/content/RoutineManager.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "fixtures/LogCapture.h"

#include <gtest/gtest.h>

namespace km {
namespace {

class RoutineManagerTest : public ::testing::Test
{
protected:
    RoutineManagerTest() { Engine::Reset(); }
    ~RoutineManagerTest() override { Engine::Reset(); }
};

// The delay runs on real time: a paused game (time scale 0) does not hold it.
TEST_F(RoutineManagerTest, ADelayedActionRunsAfterItsRealTimeAlsoWhilePaused)
{
    fixtures::LogCapture log;
    RoutineManager* host = SceneObject::Create("RoutineManager")->AddComponent<RoutineManager>();
    Time::SetTimeScale(0.0f);
    int32_t runs = 0;
    float ranAt = -1.0f;
    const float start = Time::realtimeSinceStartup();
    host->DoOnDelay(
        [&] {
            ++runs;
            ranAt = Time::realtimeSinceStartup() - start;
        },
        0.1f);
    host->DoOnDelay({}, 0.05f); // an empty action is only waited for
    for (int32_t frame = 0; frame < 12; ++frame)
        Engine::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(runs, 1);
    EXPECT_GE(ranAt, 0.1f - 1e-4f);
    EXPECT_LT(ranAt, 0.1f + 1.0f / 60.0f + 1e-4f);
    EXPECT_EQ(log.Count("RoutineManager: delay ended"), 2);
}

} // namespace
} // namespace km
