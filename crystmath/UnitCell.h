#pragma once

#include "crystmath/Matrices.h"

#include <cstdint>

namespace crystmath {

// A unit cell and everything derived from its six parameters. Built from a
// direct cell (lengths in ångström) it gives reciprocal lengths in reciprocal
// ångström; built from reciprocal parameters its orthogonalisation maps Miller
// indices to Cartesian reciprocal-lattice vectors (x along a*, y in the a*b* plane).
// Impossible cells are not rejected: they give NaN or infinite derived values.
struct UnitCell {
    double a = 0, b = 0, c = 0;
    double astar = 0, bstar = 0, cstar = 0;
    double al = 0, be = 0, ga = 0;             // degrees
    double alstar = 0, bestar = 0, gastar = 0; // degrees
    double sinal = 0, sinbe = 0, singa = 0;
    double cosal = 0, cosbe = 0, cosga = 0;
    double cosalstar = 0, cosbestar = 0, cosgastar = 0; // kept for DSpacing, which lattice generation calls per index
    double vol = 0;
    double cdiry = 0, cdirz = 0; // y and z of the unit vector along c
    Mat3 orth;                   // columns: edges a, b, c in Cartesian coordinates
    Mat3 orthinv;
    Mat3 metric;
    Mat3 metricinv;
    Mat3 orient;

    void Init(double a, double b, double c, double al, double be, double ga);
    Vec3 ToCartesian(Vec3 v) const;
    // 1/|h·a* + k·b* + l·c*|; +infinity for (0, 0, 0).
    double DSpacing(std::int32_t h, std::int32_t k, std::int32_t l) const;
    Mat3 MetricTensor() const;
    // Unit vector along v into dest; mode < 0 measures v with the metric (cell
    // coordinates), mode ≥ 0 in Euclidean length. A length that is not positive
    // leaves dest unchanged.
    void CellNormalize(Vec3 v, int mode, Vec3& dest) const;
    // u × v; for mode ≤ 0 turned by the inverse metric into cell coordinates.
    Vec3 CellCross(Vec3 u, Vec3 v, int mode) const;
    // Columns: three perpendicular unit vectors, the first along p. Mode 0 uses
    // the Cartesian x and y axes in place of p and q.
    void OrientationMatrix(Vec3 p, Vec3 q, int mode, Mat3& dest) const;
};

} // namespace crystmath
