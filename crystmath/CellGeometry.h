#pragma once

#include "crystmath/Matrices.h"
#include "crystmath/UnitCell.h"

#include <cstdint>

namespace crystmath {

// How the components of a vector are read: along the cell edges, so that lengths and
// angles go through the metric tensor, or along orthonormal Cartesian axes.
enum class Coordinates { Cell, Cartesian };

// What follows from a cell's six parameters. Built from a direct cell (ångström) its
// reciprocal cell is in reciprocal ångström; built from a reciprocal cell its
// orthogonalisation maps Miller indices to Cartesian reciprocal-lattice vectors
// (x along a*, y in the a*b* plane). Impossible cells are not rejected: they give
// NaN or infinite derived values.
struct CellGeometry {
    CellGeometry() = default;
    explicit CellGeometry(const UnitCell& cell);

    UnitCell cell;
    UnitCell reciprocal;
    double sinAlpha = 0, sinBeta = 0, sinGamma = 0;
    double cosAlpha = 0, cosBeta = 0, cosGamma = 0;
    // Kept for DSpacing, which lattice generation calls per index.
    double cosAlphaStar = 0, cosBetaStar = 0, cosGammaStar = 0;
    double volume = 0;
    double cDirectionY = 0, cDirectionZ = 0; // y and z of the unit vector along c
    Mat3 cellToCartesian;                    // the orthogonalisation: columns are edges a, b, c
    Mat3 cartesianToCell;
    Mat3 metricTensor;
    Mat3 inverseMetricTensor;
    Mat3 orientation; // columns: the Cartesian x, y and z axes in cell coordinates

    Vec3 ToCartesian(Vec3 v) const;
    // 1/|h·a* + k·b* + l·c*|; +infinity for (0, 0, 0).
    double DSpacing(std::int32_t h, std::int32_t k, std::int32_t l) const;
    // Unit vector along v into dest. A length that is not positive leaves dest unchanged.
    void CellNormalize(Vec3 v, Coordinates coordinates, Vec3& dest) const;
    // u × v; for cell coordinates turned by the inverse metric tensor, so that the result
    // is in cell coordinates too and lies along the true normal of u and v.
    Vec3 CellCross(Vec3 u, Vec3 v, Coordinates coordinates) const;
    // Columns: three perpendicular unit vectors, the first along p. In cell coordinates
    // the third is along the normal of p and q; in Cartesian ones the second is.
    void OrientationMatrix(Vec3 p, Vec3 q, Coordinates coordinates, Mat3& dest) const;
};

} // namespace crystmath
