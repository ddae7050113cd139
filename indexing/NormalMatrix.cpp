/*
 * Sums outer products into a symmetric 3×3 matrix and inverts it in closed form, with neither
 * pivoting nor iteration.
 */
#include "indexing/NormalMatrix.h"

#include <cmath>

namespace indexing {

void NormalMatrix::Add(crystmath::Vec3d v) {
    const double c[3] = {v.x, v.y, v.z};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[i][j] += c[i] * c[j];
}

crystmath::Vec3d NormalMatrix::Times(crystmath::Vec3d v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

double NormalMatrix::Determinant() const {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

std::optional<NormalMatrix> NormalMatrix::Inverse() const {
    NormalMatrix cof;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // The cyclic indices carry the cofactor's sign: i = 0, j = 1 gives m[1][2]·m[2][0] −
            // m[1][0]·m[2][2]. Storing at [j][i] transposes it.
            const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            cof.m[j][i] = m[i1][j1] * m[i2][j2] - m[i1][j2] * m[i2][j1];
        }
    const double det = Determinant();
    const double scale = (std::abs(m[0][0]) + std::abs(m[1][1]) + std::abs(m[2][2])) / 3;
    // The determinant grows as the cube of the entries, and so does the bound, which makes the
    // test independent of units. The negated comparison also refuses NaN and the all-zero matrix.
    if (!(std::abs(det) > 1e-12 * scale * scale * scale)) return std::nullopt;
    for (auto& row : cof.m)
        for (double& x : row)
            x /= det;
    return cof;
}

} // namespace indexing
