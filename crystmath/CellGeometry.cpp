/*
 * Computes what follows from six cell parameters once, in the constructor, and answers later
 * questions from the stored results. The order there matters: sines and cosines lead to the
 * volume, the volume to the reciprocal cell, and the metric tensor with its inverse must be ready
 * before OrientationMatrix, which reaches both through CellCross and CellNormalize. The const
 * methods read these fields without checking them against the cell, so a changed parameter needs a
 * newly built object.
 */
#include "crystmath/CellGeometry.h"

#include "crystmath/DegreeTrig.h"

#include <cmath>

namespace crystmath {
namespace {

// G, with the edge vectors' dot products as elements; needs the edges and the cosines.
Mat3 MetricTensorOf(const CellGeometry& geometry) {
    const UnitCell& cell = geometry.cell;
    const double g12 = cell.a * cell.b * geometry.cosGamma, g13 = cell.a * cell.c * geometry.cosBeta,
                 g23 = cell.b * cell.c * geometry.cosAlpha;
    return MakeMat3(cell.a * cell.a, g12, g13, g12, cell.b * cell.b, g23, g13, g23, cell.c * cell.c);
}

} // namespace

CellGeometry::CellGeometry(const UnitCell& unitCell) : cell(unitCell) {
    const auto [a, b, c, alpha, beta, gamma] = cell;
    cosAlpha = CosDeg(alpha);
    cosBeta = CosDeg(beta);
    cosGamma = CosDeg(gamma);
    sinAlpha = SinDeg(alpha);
    sinBeta = SinDeg(beta);
    sinGamma = SinDeg(gamma);
    // With a along x and b at (cosGamma, sinGamma, 0), the unit vector along c must have the dot
    // product cosAlpha with b; solving that for y gives this line.
    cDirectionY = (cosAlpha - cosGamma * cosBeta) / sinGamma;
    // The squared volume of a cell with these angles and unit edges. Three angles of 60° give 1 −
    // 0.75 + 0.25 = 0.5, so w is about 0.707. Angles that cannot close a cell make it negative,
    // and the square root then yields NaN.
    const long double w2 = 1.0L - static_cast<long double>(cosAlpha) * cosAlpha -
                           static_cast<long double>(cosBeta) * cosBeta -
                           static_cast<long double>(cosGamma) * cosGamma +
                           2.0L * static_cast<long double>(cosAlpha) * cosBeta * cosGamma;
    const double w = static_cast<double>(std::sqrt(w2));
    cDirectionZ = w / sinGamma;
    volume = a * b * c * w;
    // Each reciprocal edge is the area of the opposite face over the volume, with no factor 2π: a
    // cubic cell of edge 5 gives 25/125 = 0.2.
    reciprocal = {b * c * sinAlpha / volume,
                  a * c * sinBeta / volume,
                  a * b * sinGamma / volume,
                  ArcCosDeg((cosBeta * cosGamma - cosAlpha) / (sinBeta * sinGamma)),
                  ArcCosDeg((cosAlpha * cosGamma - cosBeta) / (sinAlpha * sinGamma)),
                  ArcCosDeg((cosAlpha * cosBeta - cosGamma) / (sinAlpha * sinBeta))};
    cosAlphaStar = CosDeg(reciprocal.alpha);
    cosBetaStar = CosDeg(reciprocal.beta);
    cosGammaStar = CosDeg(reciprocal.gamma);
    cellToCartesian =
        MakeMat3(a, b * cosGamma, c * cosBeta, 0, b * sinGamma, c * cDirectionY, 0, 0, c * cDirectionZ);
    // MatInvert leaves its target alone on a zero pivot, so this copy decides what a singular cell
    // ends up with: the forward matrix, not zeros.
    cartesianToCell = cellToCartesian;
    MatInvert(cellToCartesian, cartesianToCell);
    metricTensor = MetricTensorOf(*this);
    inverseMetricTensor = metricTensor;
    MatInvert(metricTensor, inverseMetricTensor);
    // The vectors passed are the a and b edges in cell coordinates, so x runs along a and z along
    // the normal of the ab plane.
    OrientationMatrix(MatColumn(IdentityMatrix, 1), MatColumn(IdentityMatrix, 2), Coordinates::Cell,
                      orientation);
}

Vec3 CellGeometry::ToCartesian(Vec3 v) const {
    return MatTimesVec(cellToCartesian, v);
}

double CellGeometry::DSpacing(std::int32_t h, std::int32_t k, std::int32_t l) const {
    // 64-bit products: no index range can overflow them.
    const auto hk2 = static_cast<double>(2 * std::int64_t{h} * k);
    const auto hh = static_cast<double>(std::int64_t{h} * h);
    const auto kk = static_cast<double>(std::int64_t{k} * k);
    const auto ll = static_cast<double>(std::int64_t{l} * l);
    const auto hl2 = static_cast<double>(2 * std::int64_t{h} * l);
    const auto kl2 = static_cast<double>(2 * std::int64_t{k} * l);
    const double aStar = reciprocal.a, bStar = reciprocal.b, cStar = reciprocal.c;
    // The squared length of the reciprocal-lattice vector; the factor 2 in the mixed products
    // covers both halves of the symmetric form. In a cubic cell of edge 5, (2, 0, 0) gives 4 ·
    // 0.04 = 0.16 and a spacing of 2.5.
    const long double q =
        hk2 * static_cast<long double>(aStar) * bStar * cosGammaStar +
        (hh * static_cast<long double>(aStar) * aStar + kk * static_cast<long double>(bStar) * bStar +
         ll * static_cast<long double>(cStar) * cStar) +
        hl2 * static_cast<long double>(aStar) * cStar * cosBetaStar +
        kl2 * static_cast<long double>(bStar) * cStar * cosAlphaStar;
    return static_cast<double>(1.0L / std::sqrt(q));
}

void CellGeometry::CellNormalize(Vec3 v, Coordinates coordinates, Vec3& dest) const {
    const long double x = v.x, y = v.y, z = v.z;
    long double l2;
    if (coordinates == Coordinates::Cell) {
        const Mat3& g = metricTensor;
        // This is v·G·v written out. For a cubic cell of edge 5, (1, 0, 0) gives 25, so dest
        // becomes (0.2, 0, 0), which is one ångström long.
        l2 = x * (x * g(1, 1) + y * (g(1, 2) + g(2, 1)) + z * (g(1, 3) + g(3, 1))) +
             y * (y * g(2, 2) + z * (g(2, 3) + g(3, 2))) + z * z * g(3, 3);
    } else {
        l2 = x * x + y * y + z * z;
    }
    const long double len = std::sqrt(l2);
    // A NaN length fails this test as a zero one does, so dest keeps its old value in both cases.
    if (len > 0.0L)
        dest = {static_cast<double>(x / len), static_cast<double>(y / len), static_cast<double>(z / len)};
}

Vec3 CellGeometry::CellCross(Vec3 u, Vec3 v, Coordinates coordinates) const {
    const Vec3 w{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
    // In cell coordinates the factor of the cell volume is left out, so the direction is right but
    // the length is not that of the true cross product. OrientationMatrix normalises afterwards
    // and needs only the direction.
    return coordinates == Coordinates::Cartesian ? w : MatTimesVec(inverseMetricTensor, w);
}

void CellGeometry::OrientationMatrix(Vec3 p, Vec3 q, Coordinates coordinates, Mat3& dest) const {
    Mat3 r;
    SetMatColumn(p, r, 1);
    const Vec3 t = CellCross(p, q, coordinates);
    if (coordinates == Coordinates::Cartesian) {
        SetMatColumn(t, r, 2);
        SetMatColumn(CellCross(p, t, coordinates), r, 3);
    } else {
        SetMatColumn(t, r, 3);
        // The operands are swapped compared with the Cartesian branch because the normal sits in
        // column 3 here; t × p keeps the three columns right-handed.
        SetMatColumn(CellCross(t, p, coordinates), r, 2);
    }
    for (std::uint8_t j = 1; j <= 3; ++j) {
        // Starting from dest's own column means that a direction without length, as from parallel
        // p and q, leaves that column as it was.
        Vec3 col = MatColumn(dest, j);
        CellNormalize(MatColumn(r, j), coordinates, col);
        SetMatColumn(col, dest, j);
    }
}

} // namespace crystmath
