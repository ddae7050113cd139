#pragma once

#include <cstdint>

// Three-vectors and three-by-three matrices of the crystallographic code.
// Plain values: every operation takes its arguments by value, so a result may
// be stored over one of them.
namespace crystmath {

struct Vec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    friend bool operator==(const Vec3&, const Vec3&) = default;
};

// Nine doubles in row-major order; vectors multiply from the right as columns.
// Rows and columns are numbered 1 to 3 in the operations below.
struct Mat3 {
    double m[3][3] = {};

    double operator()(int row, int col) const { return m[row - 1][col - 1]; }
    double& operator()(int row, int col) { return m[row - 1][col - 1]; }
    friend bool operator==(const Mat3&, const Mat3&) = default;
};

inline constexpr Mat3 IdentityMatrix{{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}}};

Vec3 MakeVec3(double x, double y, double z);
double VecLength(Vec3 v);
Vec3 VecScale(Vec3 v, double s);
// v times the reciprocal of its length; the zero vector gives three NaNs.
Vec3 VecNormalize(Vec3 v);
// Angle in degrees (0 … 180) at vertex B between the rays B→A and B→C.
// NaN when A = B or C = B.
double VertexAngle(Vec3 a, Vec3 b, Vec3 c);

Mat3 MakeMat3(double m11, double m12, double m13, double m21, double m22, double m23, double m31, double m32,
              double m33);
Vec3 MatTimesVec(const Mat3& m, Vec3 v);
// Column j (1 … 3); any other column number throws std::out_of_range.
Vec3 MatColumn(const Mat3& m, std::uint8_t j);
void SetMatColumn(Vec3 v, Mat3& m, std::uint8_t j);
// Gauss-Jordan inversion with partial pivoting. A singular matrix (an exactly
// zero pivot) leaves dest as it was.
void MatInvert(Mat3 m, Mat3& dest);

} // namespace crystmath
