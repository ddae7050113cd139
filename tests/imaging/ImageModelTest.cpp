// The detector images' physics: Lorentz and polarisation factors against their
// analytic forms, rocking curves that share a reflection out over frames, counting
// statistics, saturation and exposure.
#include "imaging/ImageModel.h"
#include "imaging/SweepImager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using crystmath::Vec3d;
using imaging::PhysicalDetector;
using imaging::SweepImager;
using imaging::SweepSetup;

constexpr double Degree = std::numbers::pi / 180;
constexpr Vec3d Up{0, 1, 0};
constexpr Vec3d Incident{-1, 0, 0};

Vec3d Direction(double azimuth, double elevation) {
    return {-std::cos(elevation * Degree) * std::cos(azimuth * Degree), std::sin(elevation * Degree),
            std::cos(elevation * Degree) * std::sin(azimuth * Degree)};
}

// A diffracted beam at `azimuth` and `elevation` about a vertical rotation axis has
// 2θ with cos 2θ = cos el · cos az, and the rotation method's Lorentz factor
// 1 / √(sin² 2θ − sin² el), whatever frame the three vectors are written in.
TEST(ImageModel, LorentzFactorMatchesItsAnalyticFormInATableOfGeometries) {
    const double geometries[][2] = {{20, 0},  {60, 0},   {90, 0}, {150, 0},
                                    {30, 10}, {45, -25}, {10, 8}, {120, 40}};
    const Vec3d tilt = Normalized(Vec3d{0.3, -0.5, 0.8});
    for (const auto& [azimuth, elevation] : geometries) {
        const Vec3d diffracted = Direction(azimuth, elevation);
        const double cos2t = std::cos(elevation * Degree) * std::cos(azimuth * Degree);
        const double sin2t = std::sqrt(1 - cos2t * cos2t);
        const double sinEl = std::sin(elevation * Degree);
        const double expected = 1.0 / std::sqrt(sin2t * sin2t - sinEl * sinEl);
        EXPECT_NEAR(imaging::LorentzFactor(Up, Incident, diffracted), expected, 1e-9 * expected);
        const auto turn = [&](Vec3d v) { return crystmath::RotateAbout(v, tilt, 73.0); };
        EXPECT_NEAR(imaging::LorentzFactor(turn(Up), turn(Incident), turn(diffracted)), expected,
                    1e-9 * expected);
        if (elevation == 0) {
            EXPECT_NEAR(expected, 1.0 / std::sin(azimuth * Degree), 1e-12);
        }
    }
}

TEST(ImageModel, PolarisationOfAnUnpolarisedBeam) {
    const double table[][2] = {{0, 1.0}, {30, 0.875}, {60, 0.625}, {90, 0.5}, {120, 0.625}, {180, 1.0}};
    for (const auto& [twoTheta, expected] : table)
        EXPECT_NEAR(imaging::PolarisationFactor(twoTheta), expected, 1e-12) << twoTheta;
}

TEST(ImageModel, RockingCurveIsAGaussianOfTheMosaicSpread) {
    // Equatorial: ζ = 1, so σφ is the mosaic's and the divergence's σ added in quadrature.
    const double sigma = imaging::RockingWidth(0.6, Up, Incident, Direction(40, 0));
    EXPECT_NEAR(sigma, std::hypot(0.6 / 2.354820045, imaging::BeamDivergence), 1e-6);
    // Half the curve lies on either side of its centre; ±1σ holds 68.27 %.
    EXPECT_NEAR(imaging::RockingFraction(3.0, sigma, 3.0, 100), 0.5, 1e-12);
    EXPECT_NEAR(imaging::RockingFraction(3.0, sigma, 3.0 + sigma, 3.0 - sigma), 0.682689492, 1e-8);
    // Out of the equator the reflection takes longer to cross: σφ grows as 1/ζ.
    EXPECT_GT(imaging::RockingWidth(0.6, Up, Incident, Direction(20, 30)), 1.3 * sigma);
}

// One reflection with its point in the horizontal plane, at 2θ = `twoTheta` once turned
// onto the sphere, and a sweep of `frames` frames of `step` degrees about the vertical.
SweepSetup OneReflection(double twoTheta, double step, int frames, double exposure = 1.0) {
    SweepSetup setup;
    setup.scan.step = step;
    setup.scan.frames = frames;
    setup.scan.exposure = exposure;
    setup.axis = Up;
    const double length = 2 * std::sin(0.5 * twoTheta * Degree) / setup.beam.wavelength;
    // Placed 3° of turn before the sphere: the point on the sphere at azimuth 2θ is s1 − s0.
    const Vec3d onSphere = (1 / setup.beam.wavelength) * (Direction(twoTheta, 0) - Incident);
    setup.reciprocal = {crystmath::RotateAbout(onSphere, Up, -3.0)};
    EXPECT_NEAR(Length(setup.reciprocal[0]), length, 1e-12);
    setup.strength = {1.0};
    setup.indices = {{1, 2, 3}};
    return setup;
}

PhysicalDetector Panel(double twoTheta) {
    return PhysicalDetector({.twoTheta = twoTheta, .distanceMm = 50.0}, Up);
}

TEST(SweepImager, FindsWhereThePointCrossesTheSphereAndItsSpot) {
    const SweepImager imager(OneReflection(20, 0.1, 100), Panel(20), 1);
    ASSERT_EQ(imager.Crossings().size(), 1u);
    const imaging::SphereCrossing& x = imager.Crossings()[0];
    EXPECT_NEAR(x.Angle, 3.0, 1e-9);
    EXPECT_NEAR(x.TwoTheta, 20.0, 1e-9);
    EXPECT_NEAR(x.Lorentz, 1 / std::sin(20 * Degree), 1e-9);
    EXPECT_NEAR(x.Polarisation, 0.5 * (1 + std::pow(std::cos(20 * Degree), 2)), 1e-12);
    // The only reflection is the strongest: StrongestCountsPerSecond · L · P.
    EXPECT_NEAR(x.Intensity, imaging::StrongestCountsPerSecond * x.Lorentz * x.Polarisation, 1e-6);
    // Along the arm: the beam centre.
    EXPECT_NEAR(x.Centre.fast, 182.0, 1e-6);
    EXPECT_NEAR(x.Centre.slow, 182.0, 1e-6);
}

TEST(SweepImager, PartialitiesOfAReflectionSumToOneOverTheSweep) {
    for (double step : {0.1, 0.05, 1.0, -0.2}) {
        SweepSetup setup = OneReflection(35, step, static_cast<int>(std::ceil(6.0 / std::abs(step))));
        if (step < 0) setup.reciprocal[0] = crystmath::RotateAbout(setup.reciprocal[0], Up, 6.0);
        const SweepImager imager(setup, Panel(35), 7);
        ASSERT_EQ(imager.Crossings().size(), 1u) << step;
        double partiality = 0, counts = 0;
        int frames = 0;
        for (int i = 0; i < imager.FrameCount(); ++i)
            for (const imaging::PredictedSpot& spot : imager.SpotsOn(i)) {
                partiality += spot.Partiality;
                counts += spot.ExpectedCounts;
                ++frames;
                EXPECT_EQ(spot.H, 1);
                EXPECT_EQ(spot.L, 3);
            }
        EXPECT_NEAR(partiality, 1.0, 1e-6) << step;
        EXPECT_NEAR(counts, imager.Crossings()[0].Intensity, 1e-6 * counts) << step;
        EXPECT_GT(frames, 1) << step; // shared out, not all on one frame
    }
}

// Poisson counts: over 10⁵ pixels the variance of the background is its mean.
TEST(SweepImager, BackgroundCountsArePoisson) {
    SweepSetup setup = OneReflection(20, 0.1, 1);
    setup.strength = {0.0};
    const SweepImager imager(setup, Panel(0), 20261216);
    const imaging::DetectorImage image = imager.Frame(0);
    ASSERT_GE(image.Counts.size(), 100000u);
    EXPECT_TRUE(image.Spots.empty());
    double deviation = 0, mean = 0, sum = 0;
    for (std::size_t i = 0; i < image.Counts.size(); ++i) {
        const double m = imager.Background()[i];
        deviation += (image.Counts[i] - m) * (image.Counts[i] - m);
        mean += m;
        sum += image.Counts[i];
    }
    EXPECT_NEAR(deviation / mean, 1.0, 0.05);
    EXPECT_NEAR(sum / mean, 1.0, 5 / std::sqrt(mean));
    // The background rises with resolution: the corners see higher angles than the centre.
    EXPECT_GT(imager.Background()[0], imager.Background()[182 * 364 + 182]);
}

TEST(SweepImager, ASpotsCountsAreItsExpectedCountsOverTheBackground) {
    const SweepImager imager(OneReflection(20, 0.5, 12), Panel(20), 3);
    double expected = 0, above = 0, background = 0;
    for (int i = 0; i < imager.FrameCount(); ++i) {
        const imaging::DetectorImage image = imager.Frame(i);
        for (const imaging::PredictedSpot& spot : image.Spots)
            expected += spot.ExpectedCounts;
        for (int slow = 170; slow < 195; ++slow)
            for (int fast = 170; fast < 195; ++fast) {
                above += image.At(fast, slow);
                background += imager.Background()[static_cast<std::size_t>(slow * 364 + fast)];
            }
    }
    ASSERT_GT(expected, 1e4);
    EXPECT_NEAR(above - background, expected, 5 * std::sqrt(above) + 1e-3 * expected);
}

TEST(SweepImager, ExposureScalesCountsAndTheyStopAtTheCutoff) {
    const SweepImager oneSecond(OneReflection(20, 0.5, 12), Panel(20), 3);
    const SweepImager tenSeconds(OneReflection(20, 0.5, 12, 10.0), Panel(20), 3);
    EXPECT_NEAR(tenSeconds.Crossings()[0].Intensity, 10 * oneSecond.Crossings()[0].Intensity, 1e-6);
    EXPECT_NEAR(tenSeconds.Background()[0], 10 * oneSecond.Background()[0], 1e-9);

    const SweepImager flooded(OneReflection(20, 0.5, 12, 1e4), Panel(20), 3);
    const imaging::DetectorImage image = flooded.Frame(6);
    const auto brightest = *std::max_element(image.Counts.begin(), image.Counts.end());
    EXPECT_EQ(brightest, imaging::CountCutoff);
    EXPECT_GT(std::count(image.Counts.begin(), image.Counts.end(), imaging::CountCutoff), 4);
}

TEST(SweepImager, ReflectionsOfNoStrengthGiveNothing) {
    SweepSetup setup = OneReflection(20, 0.5, 12);
    setup.strength = {0.0};
    EXPECT_TRUE(SweepImager(setup, Panel(20), 3).Crossings().empty());
}

TEST(SweepImager, AFrameRepeatsForItsSeedAndIndexAlone) {
    const SweepImager a(OneReflection(20, 0.5, 12), Panel(20), 11),
        b(OneReflection(20, 0.5, 12), Panel(20), 11);
    const SweepImager other(OneReflection(20, 0.5, 12), Panel(20), 12);
    (void)a.Frame(2);
    EXPECT_EQ(a.Frame(5).Counts, b.Frame(5).Counts);
    EXPECT_NE(a.Frame(5).Counts, other.Frame(5).Counts);
    EXPECT_NE(a.Frame(5).Counts, a.Frame(4).Counts);
    EXPECT_EQ(a.Frame(6).Spots.size(), a.SpotsOn(6).size());
    EXPECT_FALSE(a.SpotsOn(6).empty());
}

// A frame only measured draws counts about its spots alone, from the same distributions:
// over the sweep, the spot's counts above the background are the model's expected counts.
TEST(SweepImager, AMeasuredFrameDrawsCountsOnlyAboutItsSpots) {
    const SweepImager imager(OneReflection(20, 0.5, 12), Panel(20), 3);
    constexpr double Reach = 7.0;
    double expected = 0, above = 0, background = 0;
    for (int i = 0; i < imager.FrameCount(); ++i) {
        const imaging::DetectorImage image = imager.MeasuredFrame(i, Reach);
        EXPECT_EQ(image.Spots.size(), imager.SpotsOn(i).size());
        for (int slow = 0; slow < image.Height; ++slow)
            for (int fast = 0; fast < image.Width; ++fast) {
                // Pixels that reach within the given spot widths of a spot's centre, along each edge.
                const bool near = std::any_of(image.Spots.begin(), image.Spots.end(), [&](const auto& spot) {
                    const double r = Reach * spot.Sigma;
                    return fast + 1 > spot.Centre.fast - r && fast < spot.Centre.fast + r &&
                           slow + 1 > spot.Centre.slow - r && slow < spot.Centre.slow + r;
                });
                const std::int32_t counts = image.At(fast, slow);
                if (!near) {
                    ASSERT_EQ(counts, -1) << fast << ", " << slow;
                    continue;
                }
                ASSERT_GE(counts, 0) << fast << ", " << slow;
                above += counts;
                background += imager.Background()[static_cast<std::size_t>(slow * image.Width + fast)];
            }
        for (const imaging::PredictedSpot& spot : image.Spots)
            expected += spot.ExpectedCounts;
    }
    ASSERT_GT(expected, 1e4);
    // The box of 7 spot widths holds all of the spot but 1e-11 of it.
    EXPECT_NEAR(above - background, expected, 5 * std::sqrt(above) + 1e-3 * expected);
    // A frame without spots, 2.5° before the crossing, draws nothing.
    const imaging::DetectorImage empty = imager.MeasuredFrame(0, Reach);
    ASSERT_TRUE(empty.Spots.empty());
    EXPECT_EQ(std::count(empty.Counts.begin(), empty.Counts.end(), -1),
              static_cast<std::ptrdiff_t>(empty.Counts.size()));
}

} // namespace
