/*
 * Init derives the trigonometric values, volume, reciprocal cell and matrices from six parameters,
 * and the other methods work from what it stored. It must therefore run before them, and again
 * whenever a parameter changes. Vectors come with an integer mode saying how their components are
 * read; a positive mode means Cartesian axes throughout, but zero is treated differently by
 * CellNormalize and CellCross, and OrientationMatrix reconciles the two.
 */
#include "crystmath/UnitCell.h"

#include "crystmath/DegreeTrig.h"

#include <cmath>

namespace crystmath {

void UnitCell::Init(double a_, double b_, double c_, double al_, double be_, double ga_) {
    a = a_;
    b = b_;
    c = c_;
    al = al_;
    be = be_;
    ga = ga_;
    cosal = CosDeg(al);
    cosbe = CosDeg(be);
    cosga = CosDeg(ga);
    sinal = SinDeg(al);
    sinbe = SinDeg(be);
    singa = SinDeg(ga);
    cdiry = (cosal - cosga * cosbe) / singa;
    // For angles of 90°, 90° and 120° this is 1 − 0.25 = 0.75, so w is about 0.866, the volume of
    // such a cell with unit edges.
    const long double w2 = 1.0L - static_cast<long double>(cosal) * cosal -
                           static_cast<long double>(cosbe) * cosbe - static_cast<long double>(cosga) * cosga +
                           2.0L * static_cast<long double>(cosal) * cosbe * cosga;
    const double w = static_cast<double>(std::sqrt(w2));
    cdirz = w / singa;
    vol = a * b * c * w;
    // Needs vol. With those same angles and a = 4, astar is 1/(4 · 0.866), about 0.289.
    astar = b * c * sinal / vol;
    bstar = a * c * sinbe / vol;
    cstar = a * b * singa / vol;
    alstar = ArcCosDeg((cosbe * cosga - cosal) / (sinbe * singa));
    bestar = ArcCosDeg((cosal * cosga - cosbe) / (sinal * singa));
    // The angle between the first two reciprocal edges; a 120° cell gives (0 + 0.5)/1, hence 60°.
    gastar = ArcCosDeg((cosal * cosbe - cosga) / (sinal * sinbe));
    cosalstar = CosDeg(alstar);
    cosbestar = CosDeg(bestar);
    cosgastar = CosDeg(gastar);
    // The columns are the three edges, the first along x and the second in the xy plane, which
    // leaves zeros below the diagonal.
    orth = MakeMat3(a, b * cosga, c * cosbe, 0, b * singa, c * cdiry, 0, 0, c * cdirz);
    orthinv = orth;
    MatInvert(orth, orthinv);
    metric = MetricTensor();
    // As with orthinv, a singular matrix leaves this starting copy in place.
    metricinv = metric;
    MatInvert(metric, metricinv);
    // Has to come last, because it uses both metric and metricinv.
    OrientationMatrix(MatColumn(IdentityMatrix, 1), MatColumn(IdentityMatrix, 2), 0, orient);
}

Vec3 UnitCell::ToCartesian(Vec3 v) const {
    return MatTimesVec(orth, v);
}

double UnitCell::DSpacing(std::int32_t h, std::int32_t k, std::int32_t l) const {
    // 64-bit products: no index range can overflow them.
    const auto hk2 = static_cast<double>(2 * std::int64_t{h} * k);
    const auto hh = static_cast<double>(std::int64_t{h} * h);
    const auto kk = static_cast<double>(std::int64_t{k} * k);
    const auto ll = static_cast<double>(std::int64_t{l} * l);
    const auto hl2 = static_cast<double>(2 * std::int64_t{h} * l);
    const auto kl2 = static_cast<double>(2 * std::int64_t{k} * l);
    // Expands the squared length of the reciprocal vector. For a 90°, 90°, 120° cell with a = b =
    // 4, (1, 1, 0) gives three times astar², or 0.25, and so a spacing of 2.
    const long double q =
        hk2 * static_cast<long double>(astar) * bstar * cosgastar +
        (hh * static_cast<long double>(astar) * astar + kk * static_cast<long double>(bstar) * bstar +
         ll * static_cast<long double>(cstar) * cstar) +
        hl2 * static_cast<long double>(astar) * cstar * cosbestar +
        kl2 * static_cast<long double>(bstar) * cstar * cosalstar;
    return static_cast<double>(1.0L / std::sqrt(q));
}

Mat3 UnitCell::MetricTensor() const {
    const double g12 = a * b * cosga, g13 = a * c * cosbe, g23 = b * c * cosal;
    return MakeMat3(a * a, g12, g13, g12, b * b, g23, g13, g23, c * c);
}

void UnitCell::CellNormalize(Vec3 v, int mode, Vec3& dest) const {
    const long double x = v.x, y = v.y, z = v.z;
    long double l2;
    // Only a negative mode goes through the metric tensor here; zero counts as Cartesian, unlike
    // in CellCross.
    if (mode < 0) {
        const Mat3& g = metric;
        l2 = x * (x * g(1, 1) + y * (g(1, 2) + g(2, 1)) + z * (g(1, 3) + g(3, 1))) +
             y * (y * g(2, 2) + z * (g(2, 3) + g(3, 2))) + z * z * g(3, 3);
    } else {
        l2 = x * x + y * y + z * z;
    }
    const long double len = std::sqrt(l2);
    if (len > 0.0L)
        dest = {static_cast<double>(x / len), static_cast<double>(y / len), static_cast<double>(z / len)};
}

Vec3 UnitCell::CellCross(Vec3 u, Vec3 v, int mode) const {
    const Vec3 w{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
    return mode > 0 ? w : MatTimesVec(metricinv, w);
}

void UnitCell::OrientationMatrix(Vec3 p, Vec3 q, int mode, Mat3& dest) const {
    // Mode 0 ignores the vectors passed in and takes the first two cell edges instead.
    if (mode == 0) {
        p = {1, 0, 0};
        q = {0, 1, 0};
    }
    Mat3 r;
    SetMatColumn(p, r, 1);
    // Mode 1 places the normal of p and q in the second column, the other modes in the third; the
    // order of the factors keeps both arrangements right-handed.
    if (mode == 1) {
        const Vec3 t = CellCross(p, q, mode);
        SetMatColumn(t, r, 2);
        SetMatColumn(CellCross(p, t, mode), r, 3);
    } else {
        const Vec3 t = CellCross(p, q, mode);
        SetMatColumn(t, r, 3);
        SetMatColumn(CellCross(t, p, mode), r, 2);
    }
    // Maps 0 to −1, so that the columns are measured with the same metric that CellCross used to
    // build them.
    const int normMode = mode > 0 ? 1 : -1;
    for (std::uint8_t j = 1; j <= 3; ++j) {
        // Preloaded because CellNormalize writes nothing for a vector without positive length.
        Vec3 col = MatColumn(dest, j);
        CellNormalize(MatColumn(r, j), normMode, col);
        SetMatColumn(col, dest, j);
    }
}

} // namespace crystmath
