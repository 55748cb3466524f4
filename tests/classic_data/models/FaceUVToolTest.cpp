#include "classic_data/models/FaceUVTool.h"
#include "classic_data/models/InternalTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace km {
namespace {

using Point = FaceUVTool::KMPurePoint;

Point P(int32_t x, int32_t y, int32_t z, int32_t u = 0, int32_t v = 0) { return {x, y, z, 0, 0, 256, u, v}; }

TEST(FaceUVTool, FourPointFaceTakesSumsForReferencePointsAndMapsTheFourth)
{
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
    std::vector<Point> out(4, P(7, 7, 7, 7, 7));
    EXPECT_FALSE(FaceUVTool().ComputeFaceUVCoordinates(in, out));
    EXPECT_EQ(out[0].u, 7);
    EXPECT_EQ(out[3].x, 7);

    FaceUVTool::km3duvparams_lt param;
    param.X = {0, 1, 2, 0};
    param.Y = {0, 0, 0, 0};
    FaceUVTool::km3duvmatrix_t matrix;
    matrix.UD = 42;
    EXPECT_FALSE(FaceUVTool::l_ComputeKMUVMatrixXY(matrix, param));
    EXPECT_EQ(matrix.UD, 42);
}

TEST(FaceUVTool, ThirdPointOnTheFirstEdgeIsAZeroAxisError)
{
    const std::vector<Point> in = {P(0, 0, 0), P(128, 0, 0), P(256, 0, 0), P(0, 256, 0)};
    std::vector<Point> out(4);
    EXPECT_THROW(FaceUVTool().ComputeFaceUVCoordinates(in, out), std::domain_error);
}

TEST(FaceUVTool, InPlaneCoordinatesAreTruncatedTowardZero)
{
    // A face tilted so the fourth point's in-plane coordinates have
    // fractions: the result must equal the map applied to the truncated values.
    const std::vector<Point> in = {P(0, 0, 0, 0, 0), P(300, 0, 100, 160, 0), P(0, 300, 0, -160, 160), P(151, 149, 49)};
    std::vector<Point> out(4);
    ASSERT_TRUE(FaceUVTool().ComputeFaceUVCoordinates(in, out));
    using namespace InternalTypes;
    const Vector3 e{300, 0, 100};
    const Vector3 f{0, 300, 0};
    const Vector3 xa = Normalize(e);
    const Vector3 ya = Normalize(f - e * (DotProduct(f, e) / DotProduct(e, e)));
    const Vector3 p3{151, 149, 49};
    const float x = std::trunc(DotProduct(p3, xa));
    const float y = std::trunc(DotProduct(p3, ya));
    // The reference points: (0,0), (trunc |e|, 0), (trunc x2, trunc y2).
    const float x1 = std::trunc(DotProduct(e, xa));
    const float x2 = std::trunc(DotProduct(f, xa));
    const float y2 = std::trunc(DotProduct(f, ya));
    // u: 0 at p0, 160 at p1, 0 at p2 -> u = 160 x / x1 - 160 x2 y / (x1 y2)
    const float u = 160.0f * x / x1 - 160.0f * x2 * y / (x1 * y2);
    EXPECT_NEAR(out[3].u, std::trunc(u), 1.0);
    EXPECT_NE(DotProduct(p3, xa), x); // the value did have a fraction
}

TEST(FaceUVTool, OutputShorterThanInputIsAnIndexError)
{
    const std::vector<Point> in = {P(0, 0, 0), P(256, 0, 0), P(0, 256, 0), P(256, 256, 0)};
    std::vector<Point> out(3);
    EXPECT_THROW(FaceUVTool().ComputeFaceUVCoordinates(in, out), std::out_of_range);
}

TEST(InternalTypesVector3, ErrorsAndComparisons)
{
    using namespace InternalTypes;
    try
    {
        Normalize(origin);
        FAIL();
    }
    catch (const std::domain_error& e)
    {
        EXPECT_STREQ(e.what(), "Can not normalize a vector when it's magnitude is zero");
    }
    EXPECT_FLOAT_EQ(Angle(xAxis, yAxis), 3.14159265f / 2);

    const Vector3 a{1, 2, 3};
    const Vector3 b{3, 2, 1};
    EXPECT_FALSE(a < b);
    EXPECT_TRUE(a <= b);
    EXPECT_TRUE(Equals(Max(a, b), a));
    EXPECT_EQ(CompareTo(a, b), 0);

    EXPECT_TRUE(Equals(Interpolate(origin, {2, 2, 2}, 0.5f), Vector3{1, 1, 1}));
    EXPECT_THROW(Interpolate(origin, {2, 2, 2}, 1.5f), std::out_of_range);
    EXPECT_TRUE(Equals(Interpolate(origin, {2, 2, 2}, 1.5f, true), Vector3{3, 3, 3}));

    EXPECT_THROW(GetComponent(a, 3), std::invalid_argument);
    EXPECT_THROW(FromArray({1, 2}), std::invalid_argument);
    EXPECT_FLOAT_EQ(GetComponent(FromArray({4, 5, 6}), 2), 6);

    Vector3 m{3, 4, 0};
    SetMagnitude(m, 10);
    EXPECT_FLOAT_EQ(m.x, 6);
    Vector3 zero;
    EXPECT_THROW(SetMagnitude(zero, 1), std::invalid_argument);
    EXPECT_THROW(SetMagnitude(m, -1), std::out_of_range);

    EXPECT_EQ(ToString(a), "(1, 2, 3)");
    EXPECT_EQ(ToString(Vector3{1.25f, 2, 3}, "F1"), "(1.2, 2.0, 3.0)");
    EXPECT_EQ(ToString(Vector3{1.5f, 2, 3}, "yF2"), "2.00");
    EXPECT_EQ(ToVerbString(xAxis).rfind("Unit vector composing of ", 0), 0u);
    EXPECT_TRUE(Equals(Yaw(xAxis, 3.14159265f / 2), Vector3{std::cos(3.14159265f / 2), 0, -1}));
}

} // namespace
} // namespace km
