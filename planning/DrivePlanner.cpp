#include "planning/DrivePlanner.h"

#include "crystmath/DegreeTrig.h"
#include "diffraction/BeamGeometry.h"

#include <cmath>
#include <cstdio>
#include <span>
#include <vector>

namespace planning {
namespace {

// The coarse search takes φ every 2°, the fine one φ within 2° of the best every 0.02°;
// at each φ both crossings of the sphere as ω turns are found.
constexpr double CoarsePhiStep = 2.0, FinePhiSpan = 2.0, FinePhiStep = 0.02;
constexpr int BisectionSteps = 50;

// Rounded to `decimals`, without the sign of a value that rounds to zero.
std::string Fixed(double v, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    const std::string shown = text;
    if (shown.front() == '-' && shown.find_first_of("123456789") == std::string::npos) return shown.substr(1);
    return shown;
}

// A point's place on and off the Ewald sphere as ω and φ turn.
class PoseProbe {
public:
    PoseProbe(const diffraction::DiffractionEngine& engine, crystmath::Vec3f local, double twoTheta)
        : engine_(engine), local_(local), twoTheta_(twoTheta) {}

    experiment::CircleAngles Angles(double omega, double phi) const { return {twoTheta_, omega, phi}; }
    // The squared distance from the sphere's centre less the squared radius (world scene
    // units²): positive outside the sphere, negative inside. As ω turns the point about a
    // fixed axis, this is a + b cos ω + c sin ω.
    double Excess(double omega, double phi) const {
        const diffraction::PassGeometry g = engine_.GeometryAt(Angles(omega, phi));
        const double d =
            diffraction::DistanceFromSphereCentre(g, diffraction::LatticePointInWorld(g, local_));
        const double r = g.sphereRadius * g.ewaldScale;
        return (d - r) * (d + r);
    }
    diffraction::BeamAngles Beam(double omega, double phi) const {
        const diffraction::PassGeometry g = engine_.GeometryAt(Angles(omega, phi));
        return diffraction::AnglesOf(
            diffraction::BeamDirectionTo(diffraction::LatticePointInWorld(g, local_)));
    }
    // The ω between `inside` and `outside` where the point crosses the sphere.
    double Crossing(double inside, double outside, double phi) const {
        for (int i = 0; i < BisectionSteps; ++i) {
            const double mid = 0.5 * (inside + outside);
            (Excess(mid, phi) < 0 ? inside : outside) = mid;
        }
        return 0.5 * (inside + outside);
    }

private:
    const diffraction::DiffractionEngine& engine_;
    crystmath::Vec3f local_;
    double twoTheta_;
};

struct Pose {
    double omega = 0, phi = 0, elevation = INFINITY, azimuth = 0;
};

// At one φ, the ω where the point comes nearest the sphere's centre and its excess
// there, from the sinusoid through three samples.
struct Approach {
    double nearest = 0, least = 0;
};

Approach NearestApproach(const PoseProbe& probe, double phi) {
    const double e0 = probe.Excess(0, phi), e90 = probe.Excess(90, phi), e180 = probe.Excess(180, phi);
    const double a = 0.5 * (e0 + e180), b = 0.5 * (e0 - e180), c = e90 - a;
    const double nearest = static_cast<double>(std::atan2(-c, -b) / crystmath::DegreeFactor);
    return {nearest, probe.Excess(nearest, phi)};
}

// Keeps whichever crossing of the sphere at this φ has the flattest beam. Each crossing
// lies between the ω nearest the sphere's centre and the ω farthest from it, however
// short the arc inside the sphere (near back-scattering it is under a degree).
// Returns the excess at the nearest ω: how far this φ is from bringing the point inside.
double ScanOmega(const PoseProbe& probe, double phi, Pose& best) {
    const Approach approach = NearestApproach(probe, phi);
    const double farthest = approach.nearest + 180.0;
    if (!(approach.least < 0) || !(probe.Excess(farthest, phi) > 0)) return approach.least;
    for (const double outside : {farthest, farthest - 360.0}) {
        const double crossing = probe.Crossing(approach.nearest, outside, phi);
        const diffraction::BeamAngles beam = probe.Beam(crossing, phi);
        if (std::fabs(beam.Elevation) < std::fabs(best.elevation))
            best = {crossing, phi, beam.Elevation, beam.Azimuth};
    }
    return approach.least;
}

// The φ within `span` of `centre` where the point comes nearest the sphere's centre, by
// golden-section search: near λ/2 the point is inside the sphere over a small range of φ
// as well as of ω, which the coarse steps can miss.
double NearestPhi(const PoseProbe& probe, double centre, double span) {
    constexpr double InverseGolden = 0.6180339887498949;
    double lo = centre - span, hi = centre + span;
    for (int i = 0; i < BisectionSteps; ++i) {
        const double left = hi - InverseGolden * (hi - lo), right = lo + InverseGolden * (hi - lo);
        if (NearestApproach(probe, left).least < NearestApproach(probe, right).least)
            hi = right;
        else
            lo = left;
    }
    return 0.5 * (lo + hi);
}

std::size_t IndexOf(const crystal::ReciprocalLattice& lattice, const crystal::LatticePoint& hkl) {
    const auto& points = lattice.Points();
    for (std::size_t i = 0; i < points.size(); ++i)
        if (points[i].H == hkl.H && points[i].K == hkl.K && points[i].L == hkl.L) return i;
    return points.size();
}

// An angle brought into −180 … 180.
double Wrapped(double degrees) {
    const double r = std::remainder(degrees, 360.0);
    return r <= -180.0 ? r + 360.0 : r;
}

} // namespace

DriveStep StepToward(const experiment::CircleAngles& now, const experiment::CircleAngles& target) {
    constexpr double DegreesPerStep = 1.0; // as the spin animation turns
    DriveStep step{now, true};
    const auto turn = [&step](double& angle, double goal, bool arm) {
        // An arm typed to turns beyond one stands where its angle within a turn puts it,
        // and goes from there: a degree could never bring 1e70 down to the target.
        const double from = arm ? std::remainder(angle, 360.0) : angle;
        const double ahead = arm ? goal - from : std::remainder(goal - from, 360.0);
        if (std::fabs(ahead) <= DegreesPerStep) return;
        step.arrived = false;
        angle = from + std::copysign(DegreesPerStep, ahead);
    };
    turn(step.angles.twoTheta, target.twoTheta, true);
    turn(step.angles.omega, target.omega, false);
    turn(step.angles.phi, target.phi, false);
    if (step.arrived) step.angles = target;
    return step;
}

std::string HklText(const crystal::LatticePoint& hkl) {
    char text[48];
    std::snprintf(text, sizeof text, "(%d %d %d)", hkl.H, hkl.K, hkl.L);
    return text;
}

DrivePlan PlanDrive(const diffraction::DiffractionEngine& engine, const crystal::ReciprocalLattice& lattice,
                    double wavelength, const crystal::LatticePoint& hkl) {
    DrivePlan plan;
    const std::string name = HklText(hkl);
    const std::size_t index = IndexOf(lattice, hkl);
    if (hkl.H == 0 && hkl.K == 0 && hkl.L == 0) {
        plan.message = name + " is the origin";
        return plan;
    }
    if (!lattice.Generated()) {
        plan.message = name + " is not in the lattice";
        return plan;
    }
    plan.dSpacing = 1.0 / lattice.ReciprocalLength(hkl);
    if (index >= lattice.Count()) {
        const bool tooFine = plan.dSpacing <= lattice.ResolutionLimit();
        plan.message = name + (tooFine ? " is beyond the resolution limit" : " is not in the lattice");
        return plan;
    }
    const crystal::LatticePoint& point = lattice.Points()[index];
    if (point.Absent) {
        plan.message =
            name + " is systematically absent in " + lattice.Definition().spaceGroup + ": it never diffracts";
        return plan;
    }
    if (point.Extinct) {
        plan.message = name + " is extinct by the atoms' positions (|F| = 0): it never diffracts";
        return plan;
    }
    // The point's place, which the passes diffract, decides whether it can reach the sphere.
    const std::vector<crystmath::Vec3f>& positions = lattice.Positions();
    const double placedSpacing =
        experiment::SceneUnitsPerReciprocalAngstrom / Length(crystmath::Vec3d(positions[index]));
    if (!(placedSpacing >= wavelength / 2)) {
        plan.message = name + " lies beyond λ/2: d = " + Fixed(plan.dSpacing, 3) + " Å is below " +
                       Fixed(wavelength / 2, 3) + " Å, so no angle brings it onto the Ewald sphere";
        return plan;
    }

    const diffraction::PassGeometry now = engine.CurrentGeometry();
    const PoseProbe probe(engine, positions[index], now.twoTheta);
    Pose best;
    double closestPhi = 0, closest = INFINITY;
    for (double phi = -180.0; phi < 180.0; phi += CoarsePhiStep)
        if (const double least = ScanOmega(probe, phi, best); least < closest) {
            closest = least;
            closestPhi = phi;
        }
    if (!std::isfinite(best.elevation)) ScanOmega(probe, NearestPhi(probe, closestPhi, CoarsePhiStep), best);
    if (std::isfinite(best.elevation)) {
        const double coarsePhi = best.phi;
        for (double phi = coarsePhi - FinePhiSpan; phi <= coarsePhi + FinePhiSpan; phi += FinePhiStep)
            ScanOmega(probe, phi, best);
    }
    if (std::isfinite(best.elevation)) {
        // The pass itself has the last word on whether the beam falls on the frame.
        const experiment::CircleAngles target{best.azimuth, best.omega, best.phi};
        std::vector<diffraction::BeamRecord> beams;
        diffraction::TraceBeams(engine.GeometryAt(target), std::span(&positions[index], 1),
                                std::span(&lattice.Radii()[index], 1), beams);
        if (beams.empty() || !beams.front().onFrame) best.elevation = INFINITY;
    }
    if (!std::isfinite(best.elevation)) {
        plan.message = name + " cannot reach the detector: no ω and φ bring its beam onto the frame";
        return plan;
    }
    plan.angles = experiment::CircleAngles{best.azimuth, Wrapped(best.omega), Wrapped(best.phi)};
    plan.elevation = best.elevation;
    plan.message = "Drove to " + name + ", d = " + Fixed(plan.dSpacing, 3) + " Å: 2θ " +
                   Fixed(plan.angles->twoTheta, 2) + "°, ω " + Fixed(plan.angles->omega, 2) + "°, φ " +
                   Fixed(plan.angles->phi, 2) + "°; the beam lies " + Fixed(best.elevation, 2) +
                   "° from the frame's centre line";
    return plan;
}

} // namespace planning
