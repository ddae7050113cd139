/*
 * Supplies the vector and matrix arithmetic that the cell geometry builds on. Lengths and angles
 * are accumulated in long double, while matrix products and inversion stay in double. Column
 * access checks its index, whereas element access through Mat3 does not.
 */
#include "crystmath/Matrices.h"

#include "crystmath/DegreeTrig.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace crystmath {

Vec3 MakeVec3(double x, double y, double z) {
    return {x, y, z};
}

double VecLength(Vec3 v) {
    const long double x = v.x, y = v.y, z = v.z;
    return static_cast<double>(std::sqrt(x * x + y * y + z * z));
}

Vec3 VecScale(Vec3 v, double s) {
    return {s * v.x, s * v.y, s * v.z};
}

Vec3 VecNormalize(Vec3 v) {
    return VecScale(v, 1.0 / VecLength(v));
}

double VertexAngle(Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 u = {b.x - a.x, b.y - a.y, b.z - a.z};
    // u runs from A to B and w from B to C, head to tail, so the minus sign in d below yields the
    // cosine at B. A = (1, 0, 0), B = (0, 0, 0), C = (1, 1, 0) give d ≈ 0.707 and 45°.
    const Vec3 w = {c.x - b.x, c.y - b.y, c.z - b.z};
    const long double lu = VecLength(u), lw = VecLength(w);
    const long double ux = u.x / lu, uy = u.y / lu, uz = u.z / lu;
    const long double wx = w.x / lw, wy = w.y / lw, wz = w.z / lw;
    // Nearly parallel rays can push |d| past 1 by rounding; clamping keeps 0 and 180.
    long double d = -(ux * wx + uy * wy + uz * wz);
    // A ray of zero length makes d NaN, which must not reach clamp because it has no order.
    if (std::isnan(d)) return static_cast<double>(d);
    d = std::clamp(d, -1.0L, 1.0L);
    if (d == 0.0L) return 90.0;
    const long double s = std::sqrt(1.0L - d * d);
    const long double t = std::atan(s / d) / DegreeFactor;
    return static_cast<double>(d > 0.0L ? t : t + 180.0L);
}

Mat3 MakeMat3(double m11, double m12, double m13, double m21, double m22, double m23, double m31, double m32,
              double m33) {
    return Mat3{{{m11, m12, m13}, {m21, m22, m23}, {m31, m32, m33}}};
}

Vec3 MatTimesVec(const Mat3& m, Vec3 v) {
    return {m(1, 1) * v.x + m(1, 2) * v.y + m(1, 3) * v.z, m(2, 1) * v.x + m(2, 2) * v.y + m(2, 3) * v.z,
            m(3, 1) * v.x + m(3, 2) * v.y + m(3, 3) * v.z};
}

namespace {
void CheckColumn(std::uint8_t j) {
    if (j < 1 || j > 3) throw std::out_of_range("Range check error");
}
} // namespace

Vec3 MatColumn(const Mat3& m, std::uint8_t j) {
    CheckColumn(j);
    return {m(1, j), m(2, j), m(3, j)};
}

void SetMatColumn(Vec3 v, Mat3& m, std::uint8_t j) {
    CheckColumn(j);
    m(1, j) = v.x;
    m(2, j) = v.y;
    m(3, j) = v.z;
}

// Row operations that reduce a to the identity are repeated on b, which thereby becomes the
// inverse. Since m is a copy, dest may be the source matrix itself.
void MatInvert(Mat3 m, Mat3& dest) {
    Mat3 a = m;
    Mat3 b;
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            b(r, c) = (r == c) ? 1.0 : 0.0;

    const auto eliminate = [&](int pivotRow, int row) {
        // Relies on the pivot row being scaled to a leading 1, so that adding f times that row
        // cancels the element exactly in principle.
        const double f = -a(row, pivotRow);
        for (int j = 1; j <= 3; ++j) {
            a(row, j) = a(pivotRow, j) * f + a(row, j);
            b(row, j) = b(pivotRow, j) * f + b(row, j);
        }
    };

    for (int i = 1; i <= 3; ++i) {
        for (int k = i + 1; k <= 3; ++k) {
            // Bringing up the largest remaining element avoids dividing by a small or zero pivot
            // when a better row exists.
            if (std::fabs(a(k, i)) > std::fabs(a(i, i))) {
                std::swap(a.m[i - 1], a.m[k - 1]);
                std::swap(b.m[i - 1], b.m[k - 1]);
            }
        }
        if (a(i, i) == 0.0) return;
        // Kept in a variable because the loop overwrites a(i, i) before the row is finished.
        const double p = a(i, i);
        for (int j = 1; j <= 3; ++j) {
            a(i, j) /= p;
            b(i, j) /= p;
        }
        for (int k = i + 1; k <= 3; ++k)
            eliminate(i, k);
    }
    // Going from the bottom up, row i already has nothing but its 1 left when it clears the rows
    // above.
    for (int i = 3; i >= 2; --i)
        for (int k = i - 1; k >= 1; --k)
            eliminate(i, k);
    dest = b;
}

} // namespace crystmath
