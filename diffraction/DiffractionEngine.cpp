/*
 * Runs a diffraction pass: takes the pass geometry from the experiment model, traces the lattice
 * points against the Ewald sphere, draws the spots on the detector frame and flags the points
 * recorded. The geometry is cached until the model signals a change. Beams and flags refer to
 * points by index, so both are dropped when the lattice is replaced. Listeners hear of a pass only
 * once frame, beams and flags agree.
 */
#include "diffraction/DiffractionEngine.h"

#include "crystmath/DegreeTrig.h"
#include "experiment/InstrumentKinematics.h"

#include <algorithm>
#include <span>

namespace diffraction {

DiffractionEngine::DiffractionEngine(experiment::ExperimentModel& model, crystal::ReciprocalLattice& lattice,
                                     DetectorFrame& frame)
    : model_(model), lattice_(lattice), frame_(frame) {
    // Only discards the geometry; the next CurrentGeometry() rebuilds it, so several changes in a
    // row cost one rebuild.
    model.Changed().Connect([this](unsigned) { geometry_.reset(); });
    lattice_.Replaced().Connect([this] {
        beams_.clear();
        recorded_.assign(lattice_.Count(), 0);
    });
}

PassGeometry DiffractionEngine::CurrentGeometry() const {
    if (!geometry_) geometry_ = GeometryAt(model_.Angles());
    // The frame's size is the frame's own, not the model's.
    geometry_->frameSize = frame_.Size();
    return *geometry_;
}

PassGeometry DiffractionEngine::GeometryAt(const experiment::CircleAngles& angles) const {
    const experiment::DetectorState& detector = model_.Detector();
    const double wavelength = model_.Source().wavelength;
    PassGeometry g;
    g.latticeToWorld =
        experiment::LatticeFrame(angles, model_.Crystal(), wavelength, model_.Display().ewaldScale);
    g.sphereCentre = crystmath::Vec3d(experiment::EwaldCentre);
    g.sphereRadius = experiment::EwaldRadius(wavelength);
    // ω, the outermost circle, turns about an axis fixed in the instrument whatever the
    // circles and the mount: worked out once, not for every pose a planner tries.
    static const crystmath::Vec3d omegaAxis = experiment::CircleAxis(experiment::Circle::Omega, {}, {});
    g.omegaAxis = omegaAxis;
    g.ewaldScale = model_.Display().ewaldScale;
    const double distance = experiment::detector::SceneUnits(detector.distanceMm);
    g.detectorWindow = ToVec3(experiment::DetectorWindowCentre(angles.twoTheta, distance));
    g.detectorHalfAngle = experiment::DetectorHalfAngle(distance);
    g.detectorDistance = distance;
    g.frameHalfAngle = crystmath::ArcTanDeg(experiment::detector::FrameHalfEdge, distance);
    g.frameSize = frame_.Size();
    g.twoTheta = crystmath::WrapDegrees(static_cast<float>(angles.twoTheta));
    g.strength = model_.Shutter().intensity;
    g.detectedBeamLength = experiment::DetectedBeamLength(distance);
    g.onlyDetected = model_.Display().onlyDetected;
    return g;
}

// The record holds only an index, so it must come from the present lattice; the geometry is the
// model's current one.
BraggSetting DiffractionEngine::BraggSettingOf(const BeamRecord& beam) const {
    return diffraction::BraggSettingOf(CurrentGeometry(), lattice_.Positions()[beam.point]);
}

void DiffractionEngine::UpdateReflections() {
    const experiment::ShutterState& shutter = model_.Shutter();
    bool frameChanged = false;
    FrameCanvas& canvas = frame_.Canvas();
    // With the shutter kept open, earlier spots stay and passes accumulate.
    if (!shutter.keepOpen) {
        frame_.Erase();
        frameChanged = true;
    }
    // Comes after the erase, which outlines with the pen as it stood: black on a fresh canvas.
    canvas.UseWhitePen();
    beams_.clear();
    // Resizing, unlike assigning, keeps the flags set by earlier passes.
    recorded_.resize(lattice_.Count(), 0);

    const std::size_t count = lattice_.Count();
    if (count > 0 && lattice_.Generated() && shutter.open) {
        // The origin is the last point and is left out: of 5 points, indices 0 to 3 are traced.
        // The count test above keeps this from wrapping below zero.
        const std::size_t origin = count - 1;
        const auto positions = std::span(lattice_.Positions()).first(origin);
        const auto radii = std::span(lattice_.Radii()).first(origin);
        // The grid depends on lattice-local positions and radii alone, so turning the circles does
        // not outdate it.
        if (gridRevision_ != lattice_.Revision()) {
            grid_ = LatticeGrid(positions, radii);
            gridRevision_ = lattice_.Revision();
        }
        TraceBeams(CurrentGeometry(), positions, radii, beams_, &grid_);
        // Absent and extinct reflections have no intensity: no beam, no spot.
        const std::vector<crystal::LatticePoint>& points = lattice_.Points();
        std::erase_if(beams_, [&points](const BeamRecord& beam) {
            return crystal::NeverDiffracts(points[beam.point]);
        });
        for (const BeamRecord& beam : beams_) {
            if (beam.spot) {
                frame_.DrawSpot({static_cast<int>(beam.col), static_cast<int>(beam.row),
                                 static_cast<int>(beam.spotRadius), points[beam.point],
                                 1.0 / lattice_.ReciprocalLength(points[beam.point]),
                                 lattice_.Intensity(beam.point)});
                frameChanged = true;
            }
            // Looser than having a spot: a beam on the frame that rounds to column 0 draws none,
            // yet its point counts as recorded.
            if (beam.onFrame) recorded_[beam.point] = 1;
        }
    }
    // One refresh for the whole pass, so the window never shows a stale or half-drawn frame.
    if (frameChanged) frame_.Show();
    passed_.Emit();
}

void DiffractionEngine::ResetReflectionColors() {
    RestoreRecorded({});
}

// Indices beyond the present lattice are ignored. Spots already on the frame stay.
void DiffractionEngine::RestoreRecorded(std::span<const std::size_t> points) {
    beams_.clear();
    recorded_.assign(lattice_.Count(), 0);
    for (const std::size_t point : points)
        if (point < recorded_.size()) recorded_[point] = 1;
    reset_.Emit();
}

} // namespace diffraction
