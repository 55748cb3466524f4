#include "engine/math/Curve.h"

#include <gtest/gtest.h>

#include <limits>

namespace km {
namespace {

TEST(CurveTest, EvaluatesHermiteSegmentsAndClampsOutside)
{
    const float inf = std::numeric_limits<float>::infinity();
    // Keys out of order on purpose: the curve sorts them.
    const Curve shaped({{1.0f, 1.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, inf, 0.0f}});
    struct Case
    {
        const Curve& curve;
        float time, expected;
    };
    const Curve linear = Curve::Linear(0.0f, 10.0f, 4.0f, 30.0f);
    const Curve eased = Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    const Curve single({{5.0f, 0.8f, 0.0f, 0.0f}});
    const Case cases[] = {
        {linear, -1.0f, 10.0f},  // before the first key
        {linear, 1.0f, 15.0f},
        {linear, 4.0f, 30.0f},
        {linear, 9.0f, 30.0f},   // after the last key
        {eased, 0.25f, 0.15625f}, // 3s^2 - 2s^3
        {eased, 0.5f, 0.5f},
        // Flat start, in tangent 2 at the middle key: h10 = 0, h11 = s^3 - s^2.
        {shaped, 0.5f, 0.5f + (0.125f - 0.25f) * 2.0f},
        {shaped, 1.5f, 1.0f},    // infinite tangent: a step holding the first value
        {shaped, 2.0f, 0.0f},
        {single, -3.0f, 0.8f},
        {single, 30.0f, 0.8f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-6f) << c.time;
    EXPECT_EQ(Curve().Evaluate(0.3f), 0.0f);
}

TEST(CurveTest, SlopeAtAKeyFollowsItsTangents)
{
    const Curve curve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 0.5f, 3.0f, -1.0f}, {2.0f, 0.0f, 0.0f, 0.0f}});
    const float h = 1e-3f;
    EXPECT_NEAR((curve.Evaluate(1.0f) - curve.Evaluate(1.0f - h)) / h, 3.0f, 0.02f);
    EXPECT_NEAR((curve.Evaluate(1.0f + h) - curve.Evaluate(1.0f)) / h, -1.0f, 0.02f);

    Curve added;
    added.AddKey({1.0f, 4.0f});
    added.AddKey({0.0f, 2.0f});
    ASSERT_EQ(added.keys().size(), 2u);
    EXPECT_EQ(added.keys()[0].time, 0.0f);
    EXPECT_NEAR(added.Evaluate(0.5f), 3.0f, 1e-6f);
}

} // namespace
} // namespace km
