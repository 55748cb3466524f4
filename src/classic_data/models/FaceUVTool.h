#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace km {

// Computes the texture coordinates of the points of a model face from its
// first three points: lays a 2D frame into the face's plane, solves the
// affine map to texture space that the three points fix, and applies it to
// every further point. Stateless; one instance serves any number of faces.
class FaceUVTool
{
public:
    // One raw point of a model face in file units: position and normal in
    // 1/256 of a model unit, texture coordinates in 1/16 of a texel.
    struct KMPurePoint
    {
        int32_t x = 0;
        int32_t y = 0;
        int32_t z = 0;
        int32_t nx = 0;
        int32_t ny = 0;
        int32_t nz = 0;
        int32_t u = 0;
        int32_t v = 0;
    };

    // The three reference points in the face's plane (entries 0..2; entry 3
    // is unused).
    struct km3duvparams_lt
    {
        std::array<float, 4> X{};
        std::array<float, 4> Y{};
        std::array<float, 4> Z{};
        std::array<float, 4> U{};
        std::array<float, 4> V{};
    };

    // u = UA·x + UB·y + UD, v = VA·x + VB·y + VD (UC and VC stay 0).
    struct km3duvmatrix_t
    {
        float UA = 1;
        float UB = 0;
        float UC = 0;
        float UD = 0;
        float VA = 0;
        float VB = 1;
        float VC = 0;
        float VD = 0;
    };

    // Fills faceVertsOut[0..n-1] with the face's points carrying computed
    // texture coordinates; false (output untouched) when the reference points
    // do not span a triangle. Throws std::domain_error when the first three
    // points give a zero axis, std::out_of_range when the output is shorter
    // than the input or there are fewer than three points.
    bool ComputeFaceUVCoordinates(std::span<const KMPurePoint> faceVertsIn, std::span<KMPurePoint> faceVertsOut) const;

    // Solves the matrix from the three reference points; false (matrix
    // untouched) when their determinant is zero.
    static bool l_ComputeKMUVMatrixXY(km3duvmatrix_t& matrix, const km3duvparams_lt& param);
};

} // namespace km
