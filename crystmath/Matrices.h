#pragma once

#include <cstdint>

// Three-vectors and three-by-three matrices of the crystallographic code.
// Plain values: every operation takes its arguments by value, so a result may
// be stored over one of them.
namespace crystmath {

struct TVec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    friend bool operator==(const TVec3&, const TVec3&) = default;
};

// Nine doubles in row-major order; vectors multiply from the right as columns.
// Rows and columns are numbered 1 to 3 in the operations below.
struct TMat3 {
    double m[3][3] = {};

    double operator()(int row, int col) const { return m[row - 1][col - 1]; }
    double& operator()(int row, int col) { return m[row - 1][col - 1]; }
    friend bool operator==(const TMat3&, const TMat3&) = default;
};

inline constexpr TMat3 IdentityMatrix{{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}}};

TVec3 MakeVec3(double x, double y, double z);
double VecLength(TVec3 v);
TVec3 VecScale(TVec3 v, double s);
// v times the reciprocal of its length; the zero vector gives three NaNs.
TVec3 VecNormalize(TVec3 v);
// Angle in degrees (0 … 180) at vertex B between the rays B→A and B→C.
// NaN when A = B or C = B.
double VertexAngle(TVec3 a, TVec3 b, TVec3 c);

TMat3 MakeMat3(double m11, double m12, double m13, double m21, double m22, double m23, double m31, double m32,
               double m33);
TVec3 MatTimesVec(const TMat3& m, TVec3 v);
// Column j (1 … 3); any other column number throws std::out_of_range.
TVec3 MatColumn(const TMat3& m, std::uint8_t j);
void SetMatColumn(TVec3 v, TMat3& m, std::uint8_t j);
// Gauss-Jordan inversion with partial pivoting. A singular matrix (an exactly
// zero pivot) leaves dest as it was.
void MatInvert(TMat3 m, TMat3& dest);

} // namespace crystmath
