/*
 * Finds circle angles that bring one reflection onto the Ewald sphere with its beam as flat as a
 * grid search can get it. PlanDrive first turns away reflections that no pose can help, then scans
 * ω for sphere crossings at each φ, coarsely over the full circle and finely around the best.
 * PoseProbe answers every trial from the engine's geometry, and one Pose carries the best result
 * from scan to scan. A single traced beam at the final angles then decides between success and a
 * plan without angles.
 */
#include "engine/DrivePlanner.h"

#include "crystmath/DegreeTrig.h"
#include "engine/BeamGeometry.h"

#include <cmath>
#include <cstdio>
#include <span>
#include <vector>

namespace engine {
namespace {

// The coarse search: φ every 2°, and along ω a sign change of the distance from the
// sphere looked for every 5°; then φ within 2° of the best every 0.02°.
constexpr double CoarsePhiStep = 2.0, OmegaStep = 5.0;
// The ω window reaches two coarse steps to either side, because the crossing shifts as φ moves
// away from the coarse best.
constexpr double FinePhiSpan = 2.0, FinePhiStep = 0.02, FineOmegaSpan = 10.0, FineOmegaStep = 1.0;
// Fifty halvings shrink a 5° bracket to about 4e-15°, near the limit of double precision.
constexpr int BisectionSteps = 50;

std::string Fixed(double v, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// A point's place on and off the Ewald sphere as ω and φ turn.
class PoseProbe {
public:
    PoseProbe(const DiffractionEngine& engine, crystmath::Vec3f local, double twoTheta)
        : engine_(engine), local_(local), twoTheta_(twoTheta) {}

    CircleAngles Angles(double omega, double phi) const { return {twoTheta_, omega, phi}; }
    // World scene units outside the sphere (negative inside).
    double Outside(double omega, double phi) const {
        const PassGeometry g = engine_.GeometryAt(Angles(omega, phi));
        // The stored radius is unscaled but the distance is in scaled world units, so ewaldScale
        // has to multiply it.
        return DistanceFromSphereCentre(g, LatticePointInWorld(g, local_)) - g.sphereRadius * g.ewaldScale;
    }
    BeamAngles Beam(double omega, double phi) const {
        const PassGeometry g = engine_.GeometryAt(Angles(omega, phi));
        return AnglesOf(BeamDirectionTo(g, LatticePointInWorld(g, local_)));
    }
    // The ω in [lo, hi] where the point crosses the sphere, given a sign change there.
    double Crossing(double lo, double hi, double phi) const {
        double fLo = Outside(lo, phi);
        for (int i = 0; i < BisectionSteps; ++i) {
            const double mid = 0.5 * (lo + hi), fMid = Outside(mid, phi);
            // lo stays on its first side of the sphere, which keeps the crossing between lo and
            // hi: if lo is inside, an inside mid replaces lo and an outside mid replaces hi.
            if ((fMid < 0) == (fLo < 0)) {
                lo = mid;
                fLo = fMid;
            } else {
                hi = mid;
            }
        }
        return 0.5 * (lo + hi);
    }

private:
    const DiffractionEngine& engine_;
    crystmath::Vec3f local_;
    double twoTheta_;
};

// An infinite elevation means no crossing has been found; the first finite one beats it.
struct Pose {
    double omega = 0, phi = 0, elevation = INFINITY, azimuth = 0;
};

// Keeps the crossing of ω in [from, to] (stepping by `step`) whose beam is flattest.
void ScanOmega(const PoseProbe& probe, double from, double to, double step, double phi, Pose& best) {
    double previous = probe.Outside(from, phi);
    // The tolerance keeps the last sample when repeated addition lands a hair above `to`.
    for (double omega = from + step; omega <= to + 1e-9; omega += step) {
        const double now = probe.Outside(omega, phi);
        if ((now < 0) != (previous < 0)) {
            const double crossing = probe.Crossing(omega - step, omega, phi);
            const BeamAngles beam = probe.Beam(crossing, phi);
            if (std::fabs(beam.Elevation) < std::fabs(best.elevation))
                best = {crossing, phi, beam.Elevation, beam.Azimuth};
        }
        previous = now;
    }
}

std::size_t IndexOf(const ReciprocalLattice& lattice, const LatticePoint& hkl) {
    const auto& points = lattice.Points();
    for (std::size_t i = 0; i < points.size(); ++i)
        if (points[i].H == hkl.H && points[i].K == hkl.K && points[i].L == hkl.L) return i;
    // The list's size stands for "not found"; PlanDrive rejects it with its index check.
    return points.size();
}

// An angle brought into −180 … 180.
double Wrapped(double degrees) {
    // std::remainder can return either end, so −180 becomes 180 and each angle has one form; 185
    // becomes −175.
    const double r = std::remainder(degrees, 360.0);
    return r <= -180.0 ? r + 360.0 : r;
}

} // namespace

std::string HklText(const LatticePoint& hkl) {
    char text[48];
    std::snprintf(text, sizeof text, "(%d %d %d)", hkl.H, hkl.K, hkl.L);
    return text;
}

DrivePlan PlanDrive(const DiffractionEngine& engine, const ReciprocalLattice& lattice, double wavelength,
                    const LatticePoint& hkl) {
    DrivePlan plan;
    const std::string name = HklText(hkl);
    const std::size_t index = IndexOf(lattice, hkl);
    const bool origin = hkl.H == 0 && hkl.K == 0 && hkl.L == 0;
    if (!lattice.Generated() || index >= lattice.Count() || origin) {
        plan.message = name + " is not in the lattice";
        return plan;
    }
    plan.dSpacing = 1.0 / lattice.ReciprocalLength(hkl);
    // A vector longer than the sphere's diameter, 2/λ, can never reach the surface: at λ = 1.54 Å
    // the limit is d = 0.77 Å. The negated test also stops a NaN spacing.
    if (!(plan.dSpacing >= wavelength / 2)) {
        plan.message = name + " lies beyond λ/2: d = " + Fixed(plan.dSpacing, 3) + " Å is below " +
                       Fixed(wavelength / 2, 3) + " Å, so no angle brings it onto the Ewald sphere";
        return plan;
    }

    const PassGeometry now = engine.CurrentGeometry();
    const std::vector<crystmath::Vec3f>& positions = lattice.Positions();
    const PoseProbe probe(engine, positions[index], now.twoTheta);
    Pose best;
    for (double phi = -180.0; phi < 180.0; phi += CoarsePhiStep)
        ScanOmega(probe, -180.0, 180.0, OmegaStep, phi, best);
    if (std::isfinite(best.elevation)) {
        // ScanOmega overwrites best, so the fine scan's bounds must come from a copy or they would
        // drift during the loop.
        const Pose coarse = best;
        for (double phi = coarse.phi - FinePhiSpan; phi <= coarse.phi + FinePhiSpan; phi += FinePhiStep)
            ScanOmega(probe, coarse.omega - FineOmegaSpan, coarse.omega + FineOmegaSpan, FineOmegaStep, phi,
                      best);
    }
    if (std::isfinite(best.elevation)) {
        // The pass itself has the last word on whether the beam falls on the frame.
        const CircleAngles target{best.azimuth, best.omega, best.phi};
        std::vector<BeamRecord> beams;
        // Here 2θ is the beam's azimuth, whereas the search held the arm at its current angle.
        TraceBeams(engine.GeometryAt(target), std::span(&positions[index], 1),
                   std::span(&lattice.Radii()[index], 1), beams);
        // Restoring infinity sends a beam that misses the frame down the same failure path as a
        // search without crossings.
        if (beams.empty() || !beams.front().OnFrame) best.elevation = INFINITY;
    }
    if (!std::isfinite(best.elevation)) {
        plan.message = name + " cannot reach the detector: no ω and φ bring its beam onto the frame";
        return plan;
    }
    // The fine scan can step past ±180°, so ω and φ are wrapped before they are handed out.
    plan.angles = CircleAngles{best.azimuth, Wrapped(best.omega), Wrapped(best.phi)};
    plan.elevation = best.elevation;
    plan.message = "Drove to " + name + ", d = " + Fixed(plan.dSpacing, 3) + " Å: 2θ " +
                   Fixed(plan.angles->twoTheta, 2) + "°, ω " + Fixed(plan.angles->omega, 2) + "°, φ " +
                   Fixed(plan.angles->phi, 2) + "°; the beam lies " + Fixed(best.elevation, 2) +
                   "° from the frame's centre line";
    return plan;
}

} // namespace engine
