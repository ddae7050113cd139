/*
 * Turns a crystal's reciprocal lattice and a scan into simulated detector frames. SetupSweep
 * flattens the lattice into parallel per-point arrays, and the SweepImager constructor derives
 * from them, once, the mean background and the angle-sorted list of sphere crossings; after that
 * the const frame methods only read this state. A request for a frame picks the crossings whose
 * rocking curve overlaps the frame's angle range and weights each by its partiality. SpotsOn stops
 * there, while Simulate spreads the spots over the background and draws Poisson counts.
 * MeasuredFrame is SpotsOn followed by Simulate under a pixel mask.
 */
#include "imaging/SweepImager.h"

#include "crystmath/DegreeTrig.h"
#include "diffraction/BraggSetting.h"
#include "experiment/InstrumentKinematics.h"
#include "imaging/ImageModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace imaging {

using crystmath::Vec3d;
using experiment::Circle;

namespace {

// Rocking curves and spots are followed this many standard deviations out.
constexpr double Reach = 5.0;

// The fraction of a Gaussian (centre, sigma, pixels) that falls on each pixel of
// [first, first + count), for the coordinate whose pixel i covers [i, i + 1).
void PixelShares(double centre, double sigma, int first, int count, std::vector<double>& shares) {
    shares.resize(static_cast<std::size_t>(count));
    // Each share is the difference of the cumulative Gaussian at the pixel's two edges, and one
    // pixel's upper edge serves as the next one's lower edge. With centre 10.5 and sigma 1, pixel
    // 10 gets about 0.383 and pixels 9 and 11 about 0.242 each.
    double below = 0.5 * std::erfc(-(first - centre) / (sigma * std::numbers::sqrt2));
    for (int i = 0; i < count; ++i) {
        const double above = 0.5 * std::erfc(-(first + i + 1 - centre) / (sigma * std::numbers::sqrt2));
        shares[static_cast<std::size_t>(i)] = above - below;
        below = above;
    }
}

// The pixels within `reach` of `centre` on a w × h panel: columns [fast0, fast1) and rows
// [slow0, slow1), empty when the box lies off the panel.
struct PixelBox {
    int fast0, fast1, slow0, slow1;
};
// Centre 10.5 with reach 5 gives the half-open range [5, 16), pixels 5 to 15. Off the panel the
// clamping can leave the end below the start, so callers must test for that before using the
// difference as a count.
PixelBox BoxAround(const PixelPoint& centre, double reach, int w, int h) {
    return {std::max(0, static_cast<int>(std::floor(centre.fast - reach))),
            std::min(w, static_cast<int>(std::ceil(centre.fast + reach))),
            std::max(0, static_cast<int>(std::floor(centre.slow - reach))),
            std::min(h, static_cast<int>(std::ceil(centre.slow + reach)))};
}

} // namespace

SweepSetup SetupSweep(const experiment::ExperimentModel& model, const experiment::CircleAngles& start,
                      const crystal::ReciprocalLattice& lattice, const experiment::Scan& scan) {
    SweepSetup setup;
    setup.beam = experiment::BeamOf(model);
    setup.scan = scan;
    setup.mosaicSpread = model.Imaging().mosaicSpread;
    setup.axis = experiment::CircleAxis(scan.circle, start, model.Crystal());
    // The lattice's frame unscaled: lattice-local scene units to the instrument's.
    const crystmath::Frame frame =
        experiment::LatticeFrame(start, model.Crystal(), setup.beam.wavelength, 1.0f);
    const std::vector<crystal::LatticePoint>& points = lattice.Points();
    // Asked of the first point only: the loop below then dereferences the intensity of every point
    // on the strength of this answer.
    const bool structure = lattice.Intensity(0).has_value();
    // The last point is the origin, which never diffracts.
    const std::size_t count = points.empty() ? 0 : points.size() - 1;
    setup.reciprocal.reserve(count);
    setup.strength.reserve(count);
    setup.indices.assign(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const Vec3d local(lattice.Positions()[i]);
        setup.reciprocal.push_back((1.0 / experiment::SceneUnitsPerReciprocalAngstrom) *
                                   frame.ApplyDirection(local));
        const double size = lattice.Sizes()[i];
        const double strength = structure ? *lattice.Intensity(i) : size * size;
        // A point that never diffracts keeps its slot with strength 0, so that one index serves
        // reciprocal, strength and indices alike; FindCrossings skips it.
        setup.strength.push_back(crystal::NeverDiffracts(points[i]) ? 0.0 : strength);
    }
    return setup;
}

// Takes the axis at the model's current angles, whereas SetupSweep takes its turning axis at the
// `start` angles it is given.
PhysicalDetector PhysicalDetectorOf(const experiment::ExperimentModel& model) {
    return PhysicalDetector(experiment::DetectorOf(model),
                            experiment::CircleAxis(Circle::Omega, model.Angles(), model.Crystal()));
}

SweepImager::SweepImager(SweepSetup setup, const PhysicalDetector& detector, std::uint64_t seed)
    : setup_(std::move(setup)), detector_(detector), seed_(seed) {
    const int w = detector_.Width(), h = detector_.Height();
    background_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int slow = 0; slow < h; ++slow)
        for (int fast = 0; fast < w; ++fast) {
            // The half-pixel offset aims at the pixel's centre, since pixel i covers [i, i + 1).
            const Vec3d d = detector_.DirectionOf({fast + 0.5, slow + 0.5});
            const double twoTheta = crystmath::ArcCosDeg(Dot(d, setup_.beam.direction));
            background_[static_cast<std::size_t>(slow) * static_cast<std::size_t>(w) +
                        static_cast<std::size_t>(fast)] =
                setup_.scan.exposure * imaging::BackgroundPerSecond(twoTheta, setup_.beam.wavelength);
        }
    // Needs setup_ and detector_ in place, as it projects each crossing onto the panel.
    FindCrossings();
}

void SweepImager::FindCrossings() {
    const double strongest =
        setup_.strength.empty() ? 0.0 : *std::max_element(setup_.strength.begin(), setup_.strength.end());
    // With nothing that diffracts there is no scale to divide by; the crossings stay empty and the
    // frames show background alone.
    if (!(strongest > 0)) return;
    // Before the Lorentz and polarisation factors, the strongest reflection gets
    // StrongestCountsPerSecond times the exposure; one with a quarter of its strength gets a
    // quarter of that.
    const double scale = imaging::StrongestCountsPerSecond * setup_.scan.exposure / strongest;
    const Vec3d s0 = (1.0 / setup_.beam.wavelength) * setup_.beam.direction;
    const double end = setup_.scan.step * setup_.scan.frames;
    // The step may be negative: 20 frames of −0.5° sweep from −10 to 0.
    const double sweepLow = std::min(0.0, end), sweepHigh = std::max(0.0, end);
    for (std::size_t i = 0; i < setup_.reciprocal.size(); ++i) {
        if (!(setup_.strength[i] > 0)) continue;
        const std::optional<std::array<double, 2>> roots =
            diffraction::SphereCrossingTurns(setup_.reciprocal[i], setup_.axis, s0);
        if (!roots) continue;
        for (double root : *roots) {
            // Every turn of the root that the sweep, widened by the curve's reach, can meet.
            const double margin = 90.0;
            // Steps back by whole turns to at or below sweepLow − margin, so that the loop's first
            // addition lands just above it. For a sweep of 0 to 10° and a root at 350°, the
            // ceiling is 2 and the start −370°; the loop tries −10° and stops at 350°, past the
            // limit of 100°. In a long sweep one root can yield several crossings.
            double angle = root - 360.0 * std::ceil((root - (sweepLow - margin)) / 360.0);
            for (angle += 360.0; angle <= sweepHigh + margin; angle += 360.0)
                AddCrossing(i, angle, scale);
        }
    }
    std::sort(crossings_.begin(), crossings_.end(),
              [](const SphereCrossing& x, const SphereCrossing& y) { return x.Angle < y.Angle; });
}

void SweepImager::AddCrossing(std::size_t point, double angle, double scale) {
    const double end = setup_.scan.step * setup_.scan.frames;
    const Vec3d incident = setup_.beam.direction;
    const Vec3d r = crystmath::RotateAbout(setup_.reciprocal[point], setup_.axis, angle);
    const Vec3d diffracted = Normalized((1.0 / setup_.beam.wavelength) * incident + r);
    // This product is proportional to the speed at which the point passes through the sphere. Near
    // zero the point only skims the surface, so it is dropped before the width and Lorentz factor
    // are computed from the same geometry.
    if (std::abs(Dot(setup_.axis, Cross(incident, diffracted))) < imaging::BlindRegionLimit) return;
    SphereCrossing x;
    x.Point = point;
    x.Angle = angle;
    x.RockingSigma = imaging::RockingWidth(setup_.mosaicSpread, setup_.axis, incident, diffracted);
    if (imaging::RockingFraction(angle, x.RockingSigma, 0.0, end) < 1e-9) return;
    const std::optional<PixelPoint> centre = detector_.PixelOf(diffracted);
    if (!centre) return;
    // The path along the ray is the detector distance over the cosine of the ray's angle to the
    // normal: at 60° it is twice the distance. The width found from it in millimetres is then
    // turned into pixels.
    const double pathMm = detector_.DistanceMm() / Dot(diffracted, detector_.Normal());
    x.SpotSigma = imaging::SpotWidthMm(pathMm, detector_.PixelSize()) / detector_.PixelSize();
    const double reach = Reach * x.SpotSigma;
    // A spot centred off the panel is kept while its tail can still light edge pixels. With a
    // SpotSigma of 1.2 the reach is 6 pixels, so a centre at −4 stays and one at −7 goes.
    if (centre->fast < -reach || centre->fast > detector_.Width() + reach || centre->slow < -reach ||
        centre->slow > detector_.Height() + reach)
        return;
    x.Centre = *centre;
    x.TwoTheta = crystmath::ArcCosDeg(Dot(diffracted, incident));
    x.Lorentz = imaging::LorentzFactor(setup_.axis, incident, diffracted);
    x.Polarisation = imaging::PolarisationFactor(x.TwoTheta);
    // The counts of the whole passage; Spot multiplies in the share that falls on one frame.
    x.Intensity = scale * setup_.strength[point] * x.Lorentz * x.Polarisation;
    crossings_.push_back(x);
}

template <class Visit> void SweepImager::ForEachOnFrame(int index, Visit visit) const {
    // Both limits come from the index rather than a running sum, so one frame's end equals the
    // next one's start and a rocking curve is split between them without gap or overlap.
    const double from = setup_.scan.step * index, to = setup_.scan.step * (index + 1);
    for (const SphereCrossing& x : crossings_) {
        const double partiality = imaging::RockingFraction(x.Angle, x.RockingSigma, from, to);
        if (partiality > 1e-9) visit(x, partiality);
    }
}

PredictedSpot SweepImager::Spot(const SphereCrossing& x, double partiality) const {
    const crystal::LatticePoint& hkl = setup_.indices[x.Point];
    return {x.Point, hkl.H, hkl.K, hkl.L, x.Centre, partiality, x.Intensity * partiality, x.SpotSigma};
}

std::vector<PredictedSpot> SweepImager::SpotsOn(int index) const {
    std::vector<PredictedSpot> spots;
    ForEachOnFrame(index, [&](const SphereCrossing& x, double partiality) {
        // Crossings centred off the panel are left out here, although Simulate still draws their
        // tails.
        if (detector_.OnPanel(x.Centre)) spots.push_back(Spot(x, partiality));
    });
    return spots;
}

DetectorImage SweepImager::Frame(int index) const {
    return Simulate(index, {});
}

DetectorImage SweepImager::MeasuredFrame(int index, double reach) const {
    const int w = detector_.Width(), h = detector_.Height();
    // Never empty for a panel with pixels, even when the frame has no spots: Simulate reads an
    // empty mask as a request for all pixels, an all-zero one as none.
    std::vector<char> wanted(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    for (const PredictedSpot& spot : SpotsOn(index)) {
        const PixelBox box = BoxAround(spot.Centre, reach * spot.Sigma, w, h);
        for (int slow = box.slow0; slow < box.slow1; ++slow)
            std::fill_n(wanted.begin() + static_cast<std::ptrdiff_t>(slow) * w + box.fast0,
                        std::max(0, box.fast1 - box.fast0), char{1});
    }
    return Simulate(index, wanted);
}

DetectorImage SweepImager::Simulate(int index, const std::vector<char>& wanted) const {
    const int w = detector_.Width(), h = detector_.Height();
    // A copy, so that the spots added below leave the shared background untouched for other
    // frames.
    std::vector<double> mean = background_;
    DetectorImage image;
    image.Width = w;
    image.Height = h;
    std::vector<double> across, down;
    ForEachOnFrame(index, [&](const SphereCrossing& x, double partiality) {
        const PredictedSpot spot = Spot(x, partiality);
        if (detector_.OnPanel(x.Centre)) image.Spots.push_back(spot);
        const auto [fast0, fast1, slow0, slow1] = BoxAround(x.Centre, Reach * x.SpotSigma, w, h);
        if (fast0 >= fast1 || slow0 >= slow1) return;
        // The round Gaussian is the product of one along each axis, so two short lists of shares
        // replace an evaluation per pixel. Overlapping spots simply add up in the mean.
        PixelShares(x.Centre.fast, x.SpotSigma, fast0, fast1 - fast0, across);
        PixelShares(x.Centre.slow, x.SpotSigma, slow0, slow1 - slow0, down);
        for (int slow = slow0; slow < slow1; ++slow) {
            double* row = mean.data() + static_cast<std::size_t>(slow) * static_cast<std::size_t>(w);
            const double rowCounts = spot.ExpectedCounts * down[static_cast<std::size_t>(slow - slow0)];
            for (int fast = fast0; fast < fast1; ++fast)
                row[fast] += rowCounts * across[static_cast<std::size_t>(fast - fast0)];
        }
    });
    // A seed sequence takes 32-bit values, hence the two halves of the seed. The generator is
    // built afresh on each call, which keeps a frame independent of the order in which frames are
    // requested.
    std::seed_seq seeds{static_cast<std::uint32_t>(seed_), static_cast<std::uint32_t>(seed_ >> 32),
                        static_cast<std::uint32_t>(index)};
    std::mt19937_64 random(seeds);
    image.Counts.resize(mean.size());
    for (std::size_t i = 0; i < mean.size(); ++i) {
        if (!wanted.empty() && !wanted[i]) {
            image.Counts[i] = -1;
            continue;
        }
        // Far above the cutoff every draw saturates; the cap keeps the draw finite.
        const double m = std::min(mean[i], 2.0 * imaging::CountCutoff);
        // The Poisson distribution requires a positive mean, so a zero mean gives zero counts
        // without a draw.
        const long drawn = m > 0 ? std::poisson_distribution<long>(m)(random) : 0;
        image.Counts[i] = static_cast<std::int32_t>(std::min<long>(drawn, imaging::CountCutoff));
    }
    return image;
}

} // namespace imaging
