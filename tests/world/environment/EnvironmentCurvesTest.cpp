/*
 * Samples the sky and light curves at chosen points of the day, before its start and after its end
 * included.
 */
#include "world/environment/EnvironmentCurves.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace km {
namespace {

TEST(EnvironmentCurvesTest, TheSkyCurveRunsTheSixtyFourDayFramesFromDawnToDusk)
{
    const Curve sky = EnvironmentCurves::SkyCurve();
    const std::pair<float, int32_t> cases[] = {{-0.5f, 0}, {0.0f, 0}, {0.25f, 15}, {0.5f, 31}, {1.0f, 63}, {1.5f, 63}};
    // The cast drops the fraction: a curve value of 63/64 gives frame 63, while a full 1 would
    // give 64, one past the last frame.
    for (const auto& [t, frame] : cases)
        EXPECT_EQ(static_cast<int32_t>(sky.Evaluate(t) * 64.0f), frame) << t;
}

TEST(EnvironmentCurvesTest, TheLightCurveIsDarkAtDawnAndDuskAndFullFromTwoTenthsToEightTenths)
{
    const Curve light = EnvironmentCurves::LightCurve();
    const std::pair<float, float> cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.1f, 0.5f}, {0.2f, 1.0f}, {0.5f, 1.0f},
                                             {0.8f, 1.0f},  {0.9f, 0.5f}, {1.0f, 0.0f}, {1.5f, 0.0f}};
    for (const auto& [t, value] : cases)
        EXPECT_NEAR(light.Evaluate(t), value, 1e-6f) << t;
    // A thousand steps catch an overshoot between the points tested above.
    for (int i = 0; i <= 1000; ++i)
    {
        const float value = light.Evaluate(i / 1000.0f);
        EXPECT_GE(value, 0.0f);
        EXPECT_LE(value, 1.0f);
    }
}

} // namespace
} // namespace km
