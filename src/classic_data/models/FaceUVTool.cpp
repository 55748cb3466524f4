/*
 * Turns the texture steps stored in a face into absolute coordinates. The first three points are
 * summed in integers, and later points go through an affine matrix fitted to those three.
 * Positions are projected in double, truncated to whole numbers and handed on as float. The
 * reference points and the later points must share one projection, because the matrix holds only
 * in that frame. Nothing is written to the output until the matrix is solved.
 */
#include "classic_data/models/FaceUVTool.h"

#include "classic_data/models/InternalTypes.h"

#include <stdexcept>

namespace km {

namespace {

using InternalTypes::Vector3;

Vector3 PositionOf(const FaceUVTool::KMPurePoint& p)
{
    return {static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z)};
}

double DotProduct(const Vector3& a, const Vector3& b) { return Vector3::DotProduct(a, b); }

// An in-plane coordinate truncated toward zero to int32, then taken as a
// float. Values beyond the int32 range saturate instead of overflowing.
float TruncateToInt(double value)
{
    // Written as a negated comparison so that NaN, which fails every ordered comparison, also
    // enters this branch and becomes 0 before the integer cast.
    if (!(value > -2147483648.0))
        return value != value ? 0.0f : -2147483648.0f;
    if (value >= 2147483648.0)
        return 2147483647.0f;
    return static_cast<float>(static_cast<int32_t>(value));
}

int32_t ToInt(float value)
{
    if (value != value)
        return 0;
    if (value <= -2147483648.0f)
        return INT32_MIN;
    // The bound is 2147483648 because float cannot hold 2147483647; anything below it fits the
    // cast.
    if (value >= 2147483648.0f)
        return INT32_MAX;
    return static_cast<int32_t>(value);
}

} // namespace

bool FaceUVTool::ComputeFaceUVCoordinates(std::span<const KMPurePoint> in, std::span<KMPurePoint> out) const
{
    if (in.size() < 3)
        throw std::out_of_range("A face needs at least three points to compute texture coordinates.");
    if (out.size() < in.size())
        throw std::out_of_range("Texture coordinate buffer is shorter than the face.");

    const Vector3 p0 = PositionOf(in[0]);
    const Vector3 p1 = PositionOf(in[1]);
    const Vector3 p2 = PositionOf(in[2]);

    // Frame in the face's plane: x along the first edge, y the part of the
    // second edge perpendicular to it. In double, so that coordinates that
    // are whole numbers truncate to themselves.
    const Vector3 e = p1 - p0;
    const Vector3 f = p2 - p0;
    // Removes from f its share along e. With e = (1600,0,0) and f = (800,400,0) the factor is 0.5,
    // which leaves (0,400,0). If p0 and p1 coincide the division yields NaN, and normalizing e
    // then throws.
    Vector3 yAxis = f - e * (DotProduct(f, e) / DotProduct(e, e));
    const Vector3 xAxis = Vector3::Normalize(e);
    yAxis = Vector3::Normalize(yAxis);

    km3duvparams_lt param;
    const Vector3 reference[3] = {p0, p1, p2};
    for (int i = 0; i < 3; ++i)
    {
        // Projects the position itself, not its offset from p0; the constant terms UD and VD
        // absorb the shift.
        param.X[i] = TruncateToInt(DotProduct(reference[i], xAxis));
        param.Y[i] = TruncateToInt(DotProduct(reference[i], yAxis));
        param.Z[i] = 0;
    }

    // The stored coordinates of points 1 and 2 are steps from the point before.
    const int32_t u0 = in[0].u;
    const int32_t v0 = in[0].v;
    // Stored u values 160, 320, -80 become 160, 480, 400. The integer sums go to the output, so
    // these points avoid the rounding of the float copies below.
    const int32_t u1 = u0 + in[1].u;
    const int32_t v1 = v0 + in[1].v;
    const int32_t u2 = u1 + in[2].u;
    const int32_t v2 = v1 + in[2].v;
    param.U[0] = static_cast<float>(in[0].u);
    param.U[1] = param.U[0] + static_cast<float>(in[1].u);
    param.U[2] = param.U[1] + static_cast<float>(in[2].u);
    param.V[0] = static_cast<float>(in[0].v);
    param.V[1] = param.V[0] + static_cast<float>(in[1].v);
    param.V[2] = param.V[1] + static_cast<float>(in[2].v);

    km3duvmatrix_t matrix;
    // Even with two valid axes, truncation can bring the reference points onto one line, so a zero
    // determinant is still possible here.
    if (!l_ComputeKMUVMatrixXY(matrix, param))
        return false;

    for (size_t i = 0; i < in.size(); ++i)
    {
        // Position and normal are carried over by this copy. Taking the whole point before writing
        // out[i] also lets both spans start at the same memory.
        KMPurePoint point = in[i];
        if (i == 0)
        {
            point.u = u0;
            point.v = v0;
        }
        else if (i == 1)
        {
            point.u = u1;
            point.v = v1;
        }
        else if (i == 2)
        {
            point.u = u2;
            point.v = v2;
        }
        else
        {
            const Vector3 position = PositionOf(in[i]);
            const float x = TruncateToInt(DotProduct(position, xAxis));
            const float y = TruncateToInt(DotProduct(position, yAxis));
            point.u = ToInt(matrix.UD + (x * matrix.UA + matrix.UB * y));
            point.v = ToInt(matrix.VD + (x * matrix.VA + y * matrix.VB));
        }
        out[i] = point;
    }
    return true;
}

bool FaceUVTool::l_ComputeKMUVMatrixXY(km3duvmatrix_t& matrix, const km3duvparams_lt& param)
{
    const float x0 = param.X[0], x1 = param.X[1], x2 = param.X[2];
    const float y0 = param.Y[0], y1 = param.Y[1], y2 = param.Y[2];

    // Twice the signed area of the reference triangle. For (0,0), (16,0), (0,16) it is 256; with U
    // = 0, 32, 0, a1 is 16/256 = 0.0625 and UA is 2, so x = 16 maps back to u = 32.
    const float det = x0 * y1 + y0 * x2 + x1 * y2 - y1 * x2 - y0 * x1 - x0 * y2;
    if (det == 0)
        return false;

    const float a0 = (y1 - y2) / det, b0 = (x2 - x1) / det, c0 = (x1 * y2 - x2 * y1) / det;
    const float a1 = (y2 - y0) / det, b1 = (x0 - x2) / det, c1 = (x2 * y0 - x0 * y2) / det;
    const float a2 = (y0 - y1) / det, b2 = (x1 - x0) / det, c2 = (x0 * y1 - x1 * y0) / det;

    const auto& u = param.U;
    const auto& v = param.V;
    matrix.UA = u[0] * a0 + a1 * u[1] + a2 * u[2];
    matrix.UB = u[0] * b0 + u[1] * b1 + u[2] * b2;
    matrix.UC = 0;
    matrix.UD = u[0] * c0 + u[1] * c1 + u[2] * c2;
    matrix.VA = v[0] * a0 + a1 * v[1] + a2 * v[2];
    matrix.VB = v[0] * b0 + v[1] * b1 + v[2] * b2;
    matrix.VC = 0;
    matrix.VD = v[0] * c0 + v[1] * c1 + v[2] * c2;
    return true;
}

} // namespace km
