#pragma once

#include "crystal/ReciprocalLattice.h"
#include "experiment/ExperimentModel.h"
#include "experiment/Instrument.h"
#include "imaging/DetectorImage.h"
#include "imaging/PhysicalDetector.h"

#include <cstdint>
#include <vector>

namespace imaging {

// What the images of one sweep depend on, fixed as the sweep starts.
struct SweepSetup {
    experiment::Beam beam;
    // The imager counts angles from the scan's start, whatever its angle.
    experiment::Scan scan;
    double mosaicSpread = 0.3;      // degrees, full width at half maximum
    crystmath::Vec3d axis{0, 1, 0}; // the turning circle's unit axis, instrument frame
    // Per lattice point (the origin left out): its vector at the sweep's start (Å⁻¹,
    // instrument frame), its |F|² or size² (0 when it never diffracts) and its indices.
    std::vector<crystmath::Vec3d> reciprocal;
    std::vector<double> strength;
    std::vector<crystal::LatticePoint> indices;
};

// The setup of `scan`, starting with the circles at `start`, in the model's state
// otherwise, for the lattice as generated.
SweepSetup SetupSweep(const experiment::ExperimentModel& model, const experiment::CircleAngles& start,
                      const crystal::ReciprocalLattice& lattice, const experiment::Scan& scan);

// The model's detector, its fast axis along ω's axis at the model's pose.
PhysicalDetector PhysicalDetectorOf(const experiment::ExperimentModel& model);

// One passage of a reflection through the Ewald sphere within the sweep.
struct SphereCrossing {
    std::size_t Point = 0;
    double Angle = 0;        // degrees turned from the sweep's start when the point is on the sphere
    double RockingSigma = 0; // degrees
    double Intensity = 0;    // k · |F|² · L · P, counts
    double Lorentz = 0, Polarisation = 0;
    double TwoTheta = 0; // degrees
    PixelPoint Centre;
    double SpotSigma = 0; // pixels
};

// Simulates the frames of a sweep on the physical detector (imaging/ImageModel.h gives
// the physics). Frame i (from 0) turns the circle from i·step to (i + 1)·step past the
// start. The noise of frame i comes from the seed and i alone, so a frame repeats
// whatever was simulated before it.
class SweepImager {
public:
    SweepImager(SweepSetup setup, const PhysicalDetector& detector, std::uint64_t seed);

    int FrameCount() const { return setup_.scan.frames; }
    const SweepSetup& Setup() const { return setup_; }
    const PhysicalDetector& Detector() const { return detector_; }
    // Every crossing whose rocking curve reaches into the sweep and whose spot lies on the panel.
    const std::vector<SphereCrossing>& Crossings() const { return crossings_; }
    // Mean background counts of each pixel in a frame, row-major.
    const std::vector<double>& Background() const { return background_; }

    // The spots predicted on frame `index`, without simulating its counts.
    std::vector<PredictedSpot> SpotsOn(int index) const;
    DetectorImage Frame(int index) const;
    // Frame `index` with counts drawn only where measuring its spots reads them: within
    // `reach` spot widths of each spot's centre. Every other pixel reads −1, measured
    // nothing. Its counts follow the same distributions as Frame's, from other draws.
    DetectorImage MeasuredFrame(int index, double reach) const;

private:
    void FindCrossings();
    void AddCrossing(std::size_t point, double angle, double scale);
    // Calls visit(crossing, partiality) for every crossing whose rocking curve reaches frame `index`.
    template <class Visit> void ForEachOnFrame(int index, Visit visit) const;
    PredictedSpot Spot(const SphereCrossing& crossing, double partiality) const;
    // Frame `index`, its counts drawn for the pixels `wanted` marks, or for all when it is empty.
    DetectorImage Simulate(int index, const std::vector<char>& wanted) const;

    SweepSetup setup_;
    PhysicalDetector detector_;
    std::uint64_t seed_;
    std::vector<SphereCrossing> crossings_;
    std::vector<double> background_;
};

} // namespace imaging
