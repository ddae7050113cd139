#include "indexing/BasisSearch.h"

#include "indexing/NormalMatrix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace indexing {
namespace {

using crystmath::Vec3d;

// Spots searched with: the lowest-resolution ones, whose planes are the least
// smeared by a direction a little off the true one.
constexpr std::size_t SearchSpots = 200;
// How many of the strongest directions are refined.
constexpr std::size_t RefinedDirections = 60;
// A projection within this of an integer counts as on a plane.
constexpr double OnPlane = 0.1;

// Roughly evenly spread unit vectors over the half sphere z ≥ 0 (a Fibonacci spiral).
std::vector<Vec3d> HalfSphereDirections(std::size_t count) {
    std::vector<Vec3d> directions;
    directions.reserve(count);
    const double golden = std::numbers::pi * (3 - std::sqrt(5.0));
    for (std::size_t i = 0; i < count; ++i) {
        const double z = (i + 0.5) / count;
        const double r = std::sqrt(1 - z * z);
        const double turn = golden * i;
        directions.push_back({r * std::cos(turn), r * std::sin(turn), z});
    }
    return directions;
}

struct Period {
    double length = 0;   // ångström
    double strength = 0; // |Σ exp(2πi·d·p)| / n, 1 when every projection is a multiple of 1/d
};

// The strongest period of the projections `p` among lengths d₀, d₀ + Δd, …, up to `longest`:
// the one-dimensional Fourier transform of the projections at those lengths.
Period StrongestPeriod(std::span<const double> p, double d0, double step, double longest) {
    const std::size_t count = static_cast<std::size_t>((longest - d0) / step) + 1;
    std::vector<double> re(count), im(count);
    for (double projection : p) {
        // exp(2πi·d·p) advanced by exp(2πi·Δd·p) from one length to the next, in plain
        // arithmetic: the library's complex product guards infinities at a call per product.
        const double turn = 2 * std::numbers::pi * projection;
        double c = std::cos(turn * d0), s = std::sin(turn * d0);
        const double dc = std::cos(turn * step), ds = std::sin(turn * step);
        for (std::size_t j = 0; j < count; ++j) {
            re[j] += c;
            im[j] += s;
            const double next = c * dc - s * ds;
            s = c * ds + s * dc;
            c = next;
        }
    }
    Period best;
    for (std::size_t j = 0; j < count; ++j) {
        const double strength = std::hypot(re[j], im[j]) / static_cast<double>(p.size());
        if (strength > best.strength) best = {d0 + step * j, strength};
    }
    return best;
}

double OffInteger(double x) {
    return std::abs(x - std::nearbyint(x));
}

// Least-squares refinement of a direct vector R against the spots it puts near planes:
// R minimises Σ (q·R − n)² over the spots within `window` of their nearest integer n.
std::optional<Vec3d> RefineVector(Vec3d r, std::span<const Vec3d> q) {
    for (double window : {0.3, 0.2, OnPlane}) {
        NormalMatrix normal;
        Vec3d right{0, 0, 0};
        for (const Vec3d& v : q) {
            const double projection = Dot(v, r);
            if (OffInteger(projection) > window) continue;
            normal.Add(v);
            right = right + std::nearbyint(projection) * v;
        }
        const std::optional<NormalMatrix> inverse = normal.Inverse();
        if (!inverse) return std::nullopt;
        r = inverse->Times(right);
    }
    return r;
}

double FractionOnPlanes(Vec3d r, std::span<const Vec3d> q) {
    const auto on =
        std::count_if(q.begin(), q.end(), [r](const Vec3d& v) { return OffInteger(Dot(v, r)) <= OnPlane; });
    return static_cast<double>(on) / static_cast<double>(q.size());
}

bool SameVector(Vec3d u, Vec3d v) {
    const double tolerance = 0.02 * std::max(Length(u), Length(v));
    return Length(u - v) < tolerance || Length(u + v) < tolerance;
}

} // namespace

std::vector<DirectVector> FindDirectVectors(std::span<const Vec3d> q, const BasisSearchLimits& limits) {
    if (q.empty()) return {};
    std::vector<Vec3d> searched(q.begin(), q.end());
    std::sort(searched.begin(), searched.end(),
              [](const Vec3d& u, const Vec3d& v) { return Length(u) < Length(v); });
    if (searched.size() > SearchSpots) searched.resize(SearchSpots);
    const double reach = Length(searched.back());
    if (!(reach > 0)) return {};

    // A direction off the true one by ε shifts the outermost projection by ε·reach·d
    // periods; directions about 1/(3·reach·d) apart keep that below a third of a period.
    const double spread = 3 * reach * limits.longestEdge;
    const std::size_t directionCount =
        std::clamp<std::size_t>(static_cast<std::size_t>(2 * std::numbers::pi * spread * spread), 1000, 6000);
    // Periods twice as finely spaced as the transform over the projections' range resolves.
    const double step = 1 / (4 * reach);

    struct Scored {
        Vec3d direction;
        Period period;
    };
    std::vector<Scored> scored;
    std::vector<double> projections(searched.size());
    for (const Vec3d& t : HalfSphereDirections(directionCount)) {
        for (std::size_t i = 0; i < searched.size(); ++i)
            projections[i] = Dot(searched[i], t);
        scored.push_back({t, StrongestPeriod(projections, limits.shortestEdge, step, limits.longestEdge)});
    }
    const std::size_t kept = std::min(RefinedDirections, scored.size());
    std::partial_sort(scored.begin(), scored.begin() + kept, scored.end(),
                      [](const Scored& x, const Scored& y) { return x.period.strength > y.period.strength; });

    std::vector<DirectVector> found;
    for (std::size_t i = 0; i < kept; ++i) {
        const std::optional<Vec3d> refined = RefineVector(scored[i].period.length * scored[i].direction, q);
        if (!refined || Length(*refined) < limits.shortestEdge * 0.5) continue;
        const bool known = std::any_of(found.begin(), found.end(),
                                       [&](const DirectVector& f) { return SameVector(f.vector, *refined); });
        if (!known) found.push_back({*refined, FractionOnPlanes(*refined, q)});
    }
    std::sort(found.begin(), found.end(), [](const DirectVector& x, const DirectVector& y) {
        return Length(x.vector) < Length(y.vector);
    });
    return found;
}

double IndexedFraction(const LatticeBasis& basis, std::span<const Vec3d> q) {
    if (q.empty()) return 0;
    const auto indexed = std::count_if(q.begin(), q.end(), [&](const Vec3d& v) { return basis.Indexes(v); });
    return static_cast<double>(indexed) / static_cast<double>(q.size());
}

std::optional<LatticeBasis> ChooseBasis(std::span<const DirectVector> vectors, std::span<const Vec3d> q) {
    // The shortest of the vectors that lie on planes for most spots.
    double bestFraction = 0;
    for (const DirectVector& v : vectors)
        bestFraction = std::max(bestFraction, v.fraction);
    std::vector<Vec3d> good;
    for (const DirectVector& v : vectors)
        if (v.fraction >= 0.8 * bestFraction && good.size() < 12) good.push_back(v.vector);

    struct Candidate {
        LatticeBasis basis;
        double fraction = 0;
        double volume = 0;
    };
    std::vector<Candidate> candidates;
    for (std::size_t i = 0; i < good.size(); ++i)
        for (std::size_t j = i + 1; j < good.size(); ++j)
            for (std::size_t k = j + 1; k < good.size(); ++k) {
                LatticeBasis basis{{good[i], good[j], good[k]}};
                double volume = basis.Volume();
                // Three vectors that nearly share a plane make no cell.
                if (std::abs(volume) < 0.05 * Length(good[i]) * Length(good[j]) * Length(good[k])) continue;
                if (volume < 0) {
                    basis.edge[2] = -1 * basis.edge[2];
                    volume = -volume;
                }
                candidates.push_back({basis, IndexedFraction(basis, q), volume});
            }
    if (candidates.empty()) return std::nullopt;
    double most = 0;
    for (const Candidate& c : candidates)
        most = std::max(most, c.fraction);
    const Candidate* best = nullptr;
    for (const Candidate& c : candidates)
        if (c.fraction >= 0.9 * most && (!best || c.volume < best->volume)) best = &c;
    return best->basis;
}

} // namespace indexing
