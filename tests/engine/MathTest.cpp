/*
 * Pins down the conventions of the math types: how halves round, which way rotations turn, in
 * which order transforms combine and which edges count as inside. Expected values are fixed
 * numbers or are rebuilt from simpler operations, such as an Euler rotation from three AngleAxis
 * turns. The tests share no state and can run in any order. Where trigonometry or a matrix product
 * brings in rounding, most comparisons allow a small tolerance.
 */
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace km {
namespace {

// The tolerance holds for each axis by itself, not for the distance. The checks don't stop the
// test, so one failure still shows the other axes.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(MathfTest, RoundsHalfToEven)
{
    struct Case { float in; float out; };
    // Halves go to the even neighbour: 0.5 to 0, but 1.5 and 2.5 both to 2. At 1e9 a float has no
    // fraction left, so it must come back unchanged.
    const Case cases[] = {{0.5f, 0.0f}, {1.5f, 2.0f}, {2.5f, 2.0f}, {-0.5f, -0.0f}, {-1.5f, -2.0f},
                          {-2.5f, -2.0f}, {0.49f, 0.0f}, {0.51f, 1.0f}, {3.0f, 3.0f}, {1e9f, 1e9f}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundToEven(c.in), c.out) << c.in;
    // -0.0f equals 0.0f, so the table can't see a lost sign; the sign bit is checked apart.
    EXPECT_TRUE(std::signbit(RoundToEven(-0.5f)));
    EXPECT_TRUE(std::signbit(RoundToEven(-0.25)));
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::RoundToInt(-3.5f), -4);
    // NaN is unequal even to itself, so it needs isnan in place of a comparison.
    EXPECT_TRUE(std::isnan(RoundToEven(std::nan(""))));
}

TEST(MathfTest, ClampLerpAndAngles)
{
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    // Lerp holds the fraction 2 at 1 and stops at 10; the unclamped form goes on to 20.
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    // An empty range would mean a division by zero; the result is 0 instead.
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 10.0f, 15.0f), 0.0f);
    // The short way round is taken, with its sign: 350 to 10 is +20 through 360, not -340.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 360.0f), 359.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    // Only 1 is left and the step is 3, so the move ends on the target and not beyond it.
    EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
}

TEST(QuaternionTest, SingleAxisRotationsAreLeftHanded)
{
    // Positive Y turns forward towards right; positive X turns forward down;
    // positive Z turns right towards up.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
    ExpectNear(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right());
}

TEST(QuaternionTest, EulerAppliesZThenXThenY)
{
    const Quaternion q = Quaternion::Euler(30, 40, 50);
    // In a product the rightmost rotation acts first: 50 about Z, then 30 about X, then 40 about
    // Y.
    const Quaternion composed = Quaternion::AngleAxis(40, Vector3::up()) * Quaternion::AngleAxis(30, Vector3::right()) *
                                Quaternion::AngleAxis(50, Vector3::forward());
    EXPECT_TRUE(q == composed);
    const Vector3 v(0.3f, -0.7f, 1.1f);
    // Turns the vector by one rotation after another, from the inside out, to show that the
    // product above means the same order.
    const Vector3 stepwise = Quaternion::AngleAxis(40, Vector3::up()) *
                             (Quaternion::AngleAxis(30, Vector3::right()) * (Quaternion::AngleAxis(50, Vector3::forward()) * v));
    ExpectNear(q * v, stepwise);
}

TEST(QuaternionTest, EulerAnglesRoundTrip)
{
    const Vector3 cases[] = {{0, 0, 0},    {10, 20, 30},  {45, 90, 0},   {300, 200, 100}, {80, 359, 1},
                             {0, 180, 0},  {89, 10, 20},  {271, 45, 60}, {5, 0, 270},     {30, 135, 330}};
    for (const Vector3& angles : cases)
    {
        const Quaternion q = Quaternion::Euler(angles);
        const Vector3 back = q.eulerAngles();
        // The rotation is compared before the angles, since different angles can describe the same
        // rotation.
        EXPECT_TRUE(Quaternion::Euler(back) == q) << angles.x << " " << angles.y << " " << angles.z;
        // Pitches in [0, 90) or (270, 360) give the same angles back.
        ExpectNear(back, angles, 2e-3f);
    }
}

TEST(QuaternionTest, EulerAnglesAtGimbalLockKeepTheRotation)
{
    // At these pitches yaw and roll turn about the same line, so only their combination can be
    // recovered. It all goes into yaw and z becomes 0: 30 and 20 give a yaw of 10 at pitch 90 and
    // of 50 at pitch -90.
    for (float pitch : {90.0f, -90.0f})
    {
        const Quaternion q = Quaternion::Euler(pitch, 30, 20);
        const Vector3 back = q.eulerAngles();
        EXPECT_NEAR(back.z, 0.0f, 1e-3f);
        const Vector3 v(0.2f, 0.5f, 0.9f);
        ExpectNear(Quaternion::Euler(back) * v, q * v, 2e-3f);
    }
}

TEST(QuaternionTest, InverseLookRotationAndSlerp)
{
    const Quaternion q = Quaternion::Euler(12, 34, 56);
    const Vector3 v(1, 2, 3);
    ExpectNear(Quaternion::Inverse(q) * (q * v), v);
    const Vector3 direction = Vector3(1, 1, 1).normalized();
    ExpectNear(Quaternion::LookRotation(direction) * Vector3::forward(), direction);
    ExpectNear(Quaternion::FromToRotation(Vector3::up(), Vector3::forward()) * Vector3::up(), Vector3::forward());
    // Opposite directions have a zero cross product and so give no axis of their own. Only where
    // the vector ends up is checked, as more than one axis would do.
    ExpectNear(Quaternion::FromToRotation(Vector3::up(), Vector3::down()) * Vector3::up(), Vector3::down());
    const Quaternion half = Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f);
    EXPECT_NEAR(half.eulerAngles().y, 45.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
}

TEST(Matrix4x4Test, TrsMultiplyAndInverse)
{
    const Vector3 t(1, 2, 3);
    const Quaternion r = Quaternion::Euler(0, 90, 0);
    const Vector3 s(2, 2, 2);
    const Matrix4x4 m = Matrix4x4::TRS(t, r, s);
    // Scale, then rotate, then translate.
    ExpectNear(m.MultiplyPoint(Vector3::forward()), Vector3(3, 2, 3));
    // A vector is scaled and turned but not moved, so the translation (1, 2, 3) is absent from the
    // result.
    ExpectNear(m.MultiplyVector(Vector3::forward()), Vector3(2, 0, 0));
    ExpectNear(m.inverse().MultiplyPoint(Vector3(3, 2, 3)), Vector3::forward());
    const Matrix4x4 composed = Matrix4x4::Translate(t) * Matrix4x4::Rotate(r) * Matrix4x4::Scale(s);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(composed.values[i], m.values[i], 1e-5f);
    EXPECT_TRUE((m * m.inverse()).GetRow(0) == Vector4(1, 0, 0, 0));
    // A matrix of zeros has no inverse; the call gives zeros back.
    EXPECT_EQ(Matrix4x4::zero().inverse(), Matrix4x4::zero());
}

TEST(Matrix4x4Test, MultiplyPointDividesByW)
{
    // The view looks along +Z, and after the division the near plane at 1 lands on -1 and the far
    // plane at 100 on 1.
    const Matrix4x4 p = Matrix4x4::Perspective(90, 1, 1, 100);
    const Vector3 nearPoint = p.MultiplyPoint(Vector3(0, 0, 1));
    const Vector3 farPoint = p.MultiplyPoint(Vector3(0, 0, 100));
    EXPECT_NEAR(nearPoint.z, -1.0f, 1e-5f);
    EXPECT_NEAR(farPoint.z, 1.0f, 1e-4f);
    // With 90 degrees the view is as wide to each side as it is deep: x = 2 at depth 2 lies right
    // on the edge, which is 1.
    EXPECT_NEAR(p.MultiplyPoint(Vector3(2, 0, 2)).x, 1.0f, 1e-5f);
}

TEST(ColorTest, FloatToByteClampsAndRoundsHalfToEven)
{
    // 0.5 * 255 = 127.5 -> 128 (even); 1.5 / 255 * 255 = 1.5 -> 2 (even).
    const Color32 c = Color(0.5f, -1.0f, 2.0f, 1.5f / 255.0f).ToColor32();
    EXPECT_EQ(c, Color32(128, 0, 255, 2));
    const Color back = Color32(255, 0, 51, 255);
    EXPECT_FLOAT_EQ(back.r, 1.0f);
    EXPECT_FLOAT_EQ(back.b, 0.2f);
    EXPECT_EQ(Color(back).ToColor32(), Color32(255, 0, 51, 255));
}

TEST(RectBoundsTest, ContainmentAndGrowth)
{
    const Rect r(10, 20, 30, 40);
    // The lower edges belong to the rectangle and the upper ones don't: x runs from 10 up to, but
    // not including, 40.
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_FALSE(r.Contains({40, 30}));
    // The rectangle ends at (40, 60), so one starting at (39, 59) shares a single unit with it,
    // while the next merely touches its side.
    EXPECT_TRUE(r.Overlaps(Rect(39, 59, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(40, 20, 5, 5)));
    // The arguments are two corners, so the size is 4 - 1 by 6 - 2.
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));

    // Built from centre and full size, so it reaches 1 to each side. Unlike Rect, it contains its
    // upper faces.
    Bounds b(Vector3::zero(), Vector3(2, 2, 2));
    EXPECT_TRUE(b.Contains(Vector3(1, 1, 1)));
    EXPECT_FALSE(b.Contains(Vector3(1.1f, 0, 0)));
    // Only the upper x face moves, from 1 to 3; the others already enclose the point.
    b.Encapsulate(Vector3(3, 0, 0));
    ExpectNear(b.min(), Vector3(-1, -1, -1));
    ExpectNear(b.max(), Vector3(3, 1, 1));
    // This box starts at x = 3, where the grown one ends, and touching counts. The next starts at
    // 4 and leaves a gap.
    EXPECT_TRUE(b.Intersects(Bounds(Vector3(4, 0, 0), Vector3(2, 2, 2))));
    EXPECT_FALSE(b.Intersects(Bounds(Vector3(5, 0, 0), Vector3(2, 2, 2))));
}

TEST(VectorTest, CrossIsLeftHandedBasis)
{
    // With X right, Y up, Z forward: right x up = forward.
    ExpectNear(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_NEAR(Vector3::Angle(Vector3::right(), Vector3::forward()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-4f);
    // A zero vector has no length to divide by and stays zero.
    EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
    ExpectNear(Vector3::MoveTowards(Vector3::zero(), Vector3(10, 0, 0), 4), Vector3(4, 0, 0));
}

} // namespace
} // namespace km
