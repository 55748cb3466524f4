/*
 * Checks how a face's texture coordinates are worked out, and the double-precision vector type
 * beside it. The first three points of a face carry texture steps, which are summed into absolute
 * values. They also fix a map from in-plane position to texture position, and each later point
 * gets its coordinates from that map. A face whose map cannot be solved gives false, while a face
 * without a usable plane or an output that is too short throws.
 */
#include "classic_data/models/FaceUVTool.h"
#include "classic_data/models/InternalTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace km {
namespace {

using Point = FaceUVTool::KMPurePoint;

// The normal is fixed at (0, 0, 256). The texture values default to zero for points whose own
// values have no bearing on the result.
Point P(int32_t x, int32_t y, int32_t z, int32_t u = 0, int32_t v = 0) { return {x, y, z, 0, 0, 256, u, v}; }

TEST(FaceUVTool, FourPointFaceTakesSumsForReferencePointsAndMapsTheFourth)
{
    // The steps in u are 0, 256 and -256, so the sums are 0, 256 and 0. The fourth point's 99 is
    // there to show that its own values are ignored.
    const std::vector<Point> in = {P(0, 0, 0, 0, 0), P(256, 0, 0, 256, 0), P(0, 256, 0, -256, 256), P(256, 256, 0, 99, 99)};
    std::vector<Point> out(in.size());
    ASSERT_TRUE(FaceUVTool().ComputeFaceUVCoordinates(in, out));
    EXPECT_EQ(out[0].u, 0);
    EXPECT_EQ(out[0].v, 0);
    EXPECT_EQ(out[1].u, 256);
    EXPECT_EQ(out[1].v, 0);
    EXPECT_EQ(out[2].u, 0);
    EXPECT_EQ(out[2].v, 256);
    EXPECT_EQ(out[3].u, 256);
    EXPECT_EQ(out[3].v, 256);
    // Positions and normals pass through.
    EXPECT_EQ(out[3].x, 256);
    EXPECT_EQ(out[3].nz, 256);
}

TEST(FaceUVTool, SquareWithStepsMapsTheFourthCorner)
{
    // The sums are (0,0), (0,128) and (128,128) for corners 256 units apart, so the map halves
    // each position. The fourth corner at (256,0) therefore gets (128,0).
    const std::vector<Point> in = {P(0, 0, 0, 0, 0), P(0, 256, 0, 0, 128), P(256, 256, 0, 128, 0), P(256, 0, 0)};
    std::vector<Point> out(4);
    ASSERT_TRUE(FaceUVTool().ComputeFaceUVCoordinates(in, out));
    EXPECT_EQ(out[3].u, 128);
    EXPECT_EQ(out[3].v, 0);
}

TEST(FaceUVTool, CollinearTruncatedReferencePointsGiveFalseAndLeaveOutputUntouched)
{
    // A tiny tilted face: the in-plane coordinates truncate to (0,0), (1,0),
    // (0,0), which lie on one line.
    const std::vector<Point> in = {P(0, 0, 0), P(1, 1, 0, 16, 0), P(0, 1, 0, 0, 16), P(5, 5, 0)};
    // Filled with 7 so that a write to the output before the failure is noticed would show.
    std::vector<Point> out(4, P(7, 7, 7, 7, 7));
    EXPECT_FALSE(FaceUVTool().ComputeFaceUVCoordinates(in, out));
    EXPECT_EQ(out[0].u, 7);
    EXPECT_EQ(out[3].x, 7);

    FaceUVTool::km3duvparams_lt param;
    // The same failure one level down: the points lie on the line y = 0, and the matrix must keep
    // the 42 set below.
    param.X = {0, 1, 2, 0};
    param.Y = {0, 0, 0, 0};
    FaceUVTool::km3duvmatrix_t matrix;
    matrix.UD = 42;
    EXPECT_FALSE(FaceUVTool::l_ComputeKMUVMatrixXY(matrix, param));
    EXPECT_EQ(matrix.UD, 42);
}

TEST(FaceUVTool, ThirdPointOnTheFirstEdgeIsAZeroAxisError)
{
    // Here the points themselves lie on one line, before any truncation, so they span no plane.
    // That throws, where the truncated case above only returns false.
    const std::vector<Point> in = {P(0, 0, 0), P(128, 0, 0), P(256, 0, 0), P(0, 256, 0)};
    std::vector<Point> out(4);
    EXPECT_THROW(FaceUVTool().ComputeFaceUVCoordinates(in, out), std::domain_error);
}

TEST(FaceUVTool, SlantedSquareKeepsWholeInPlaneCoordinates)
{
    // A 3-4-5 slanted square: its in-plane coordinates are whole numbers
    // (0,0), (1600,0), (1600,1600), (0,1600). In float the fourth corner's
    // y comes out as 1599.99988 and truncates to 1599, one step short.
    const std::vector<Point> in = {P(0, 0, 0, 0, 0), P(960, 1280, 0, 256, 0), P(-320, 2240, 0, 0, 256),
                                   P(-1280, 960, 0, 77, 77)};
    std::vector<Point> out(4);
    ASSERT_TRUE(FaceUVTool().ComputeFaceUVCoordinates(in, out));
    EXPECT_EQ(out[2].u, 256);
    // The edge of 1600 units maps to 256, a factor of 0.16. With y cut to 1599 the result would be
    // 255.84, not 256.
    EXPECT_EQ(out[2].v, 256);
    EXPECT_EQ(out[3].u, 0);
    EXPECT_EQ(out[3].v, 256);
}

TEST(FaceUVTool, InPlaneCoordinatesAreTruncatedTowardZero)
{
    // The slanted frame x = (0.6, 0.8), y = (-0.8, 0.6) with texture steps
    // that make the map the identity, so each further point's (u, v) is its
    // truncated in-plane (x, y). Rounding or flooring would give other values.
    const std::vector<Point> in = {P(0, 0, 0, 0, 0), P(960, 1280, 0, 1600, 0), P(-320, 2240, 0, 0, 1600),
                                   P(2, -2, 0),  // (-0.4, -2.8) -> (0, -2)
                                   P(4, 1, 0),   // (3.2, -2.6)  -> (3, -2)
                                   P(-1, 3, 0)}; // (1.8, 2.6)   -> (1, 2)
    std::vector<Point> out(in.size());
    ASSERT_TRUE(FaceUVTool().ComputeFaceUVCoordinates(in, out));
    // Flooring would turn the first pair into (-1, -3) and rounding into (0, -3). The pairs belong
    // to points 3 to 5, since the first three are the reference points.
    const int32_t expected[][2] = {{0, -2}, {3, -2}, {1, 2}};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(out[i + 3].u, expected[i][0]) << "point " << i + 3;
        EXPECT_EQ(out[i + 3].v, expected[i][1]) << "point " << i + 3;
    }
}

TEST(FaceUVTool, OutputShorterThanInputIsAnIndexError)
{
    const std::vector<Point> in = {P(0, 0, 0), P(256, 0, 0), P(0, 256, 0), P(256, 256, 0)};
    // The caller must size the output to match the input; it is not grown on demand.
    std::vector<Point> out(3);
    EXPECT_THROW(FaceUVTool().ComputeFaceUVCoordinates(in, out), std::out_of_range);
}

TEST(InternalTypesVector3, ErrorsAndComparisons)
{
    using InternalTypes::Vector3;
    try
    {
        Vector3::Normalize(Vector3::origin);
        FAIL();
    }
    catch (const std::domain_error& e)
    {
        EXPECT_STREQ(e.what(), "Can not normalize a vector when it's magnitude is zero");
    }
    EXPECT_DOUBLE_EQ(Vector3::Angle(Vector3::xAxis, Vector3::yAxis), 3.14159265358979323846 / 2);

    // Both vectors have the squared length 1 + 4 + 9 = 14. Ordering goes by length, so they tie in
    // CompareTo and Max returns its first argument, while equality compares components and tells
    // them apart.
    const Vector3 a{1, 2, 3};
    const Vector3 b{3, 2, 1};
    EXPECT_FALSE(a < b);
    EXPECT_TRUE(a <= b);
    EXPECT_EQ(Vector3::Max(a, b), a);
    EXPECT_EQ(a.CompareTo(b), 0);
    EXPECT_NE(a, b);

    EXPECT_EQ(Vector3::Interpolate(Vector3::origin, {2, 2, 2}, 0.5), Vector3(1, 1, 1));
    // The control value must lie in 0 to 1 unless the last argument allows going beyond the end
    // point: 2 * 1.5 = 3.
    EXPECT_THROW(Vector3::Interpolate(Vector3::origin, {2, 2, 2}, 1.5), std::out_of_range);
    EXPECT_EQ(Vector3::Interpolate(Vector3::origin, {2, 2, 2}, 1.5, true), Vector3(3, 3, 3));

    EXPECT_THROW(a[3], std::invalid_argument);
    EXPECT_THROW(Vector3(std::vector<double>{1, 2}), std::invalid_argument);
    EXPECT_EQ(Vector3(std::vector<double>{4, 5, 6})[2], 6);

    Vector3 m{3, 4, 0};
    m.SetMagnitude(10);
    EXPECT_EQ(m, Vector3(6, 8, 0));
    Vector3 zero;
    // A zero vector has no direction to stretch, and a negative length is refused for any vector.
    EXPECT_THROW(zero.SetMagnitude(1), std::invalid_argument);
    EXPECT_THROW(m.SetMagnitude(-1), std::out_of_range);

    EXPECT_EQ(a.ToString(), "(1, 2, 3)");
    // 1.25 is exact in binary, so it is a true tie and goes to the even digit, 1.2.
    EXPECT_EQ(Vector3(1.25, 2, 3).ToString("F1"), "(1.2, 2.0, 3.0)");
    // A leading axis letter picks one component, and the rest is the number format.
    EXPECT_EQ(Vector3(1.5, 2, 3).ToString("yF2"), "2.00");
    EXPECT_EQ(Vector3::xAxis.ToVerbString().rfind("Unit vector composing of ", 0), 0u);
    Vector3 yawed = Vector3::xAxis;
    yawed.Yaw(3.14159265358979323846 / 2);
    // The cosine of a quarter turn is a tiny non-zero double. Equality is too strict to pass over
    // that, so the expected value uses the same cosine instead of 0.
    EXPECT_EQ(yawed, Vector3(std::cos(3.14159265358979323846 / 2), 0, -1));
}

TEST(InternalTypesVector3, IsDoublePrecisionThroughout)
{
    using InternalTypes::Vector3;
    EXPECT_EQ(Vector3::MaxValue.x, std::numeric_limits<double>::max());
    EXPECT_EQ(Vector3::MinValue.z, std::numeric_limits<double>::lowest());
    EXPECT_EQ(Vector3::Epsilon.y, std::numeric_limits<double>::denorm_min());
    // Equality is per component within the smallest double: a difference a
    // float could not hold still counts.
    EXPECT_NE(Vector3(1, 0, 0), Vector3(1 + 1e-12, 0, 0));
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(1, 2, 3));
    // Squares that overflow a double do not make the magnitude infinite.
    EXPECT_DOUBLE_EQ(Vector3(3e200, 4e200, 0).Magnitude(), 5e200);
    EXPECT_DOUBLE_EQ(Vector3::Normalize(Vector3(1e300, 1e300, 1e300)).x, 1 / std::sqrt(3.0));
}

} // namespace
} // namespace km
