#include "imaging/PassIntegration.h"

#include "imaging/SpotIntegration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using imaging::DetectorImage;
using imaging::PassIntegrator;
using imaging::PassMeasurement;
using imaging::PredictedSpot;

constexpr int Edge = 40;
constexpr std::int32_t Background = 10;

// A frame of flat background with one spot a pixel wide for each of `spots`: point,
// centre pixel, counts above the background, and the share of its rocking curve on the frame.
struct SpotOnFrame {
    std::size_t point;
    int fast, slow;
    std::int32_t counts;
    double partiality = 1.0;
};

DetectorImage Frame(const std::vector<SpotOnFrame>& spots) {
    DetectorImage image;
    image.Width = image.Height = Edge;
    image.Counts.assign(Edge * Edge, Background);
    for (const SpotOnFrame& s : spots) {
        image.Counts[static_cast<std::size_t>(s.slow * Edge + s.fast)] += s.counts;
        PredictedSpot spot;
        spot.Point = s.point;
        spot.Centre = {s.fast + 0.5, s.slow + 0.5};
        spot.Sigma = 1.0;
        spot.Partiality = s.partiality;
        image.Spots.push_back(spot);
    }
    return image;
}

// The σ² of the one spot of `image` integrated on its own.
double VarianceOf(const DetectorImage& image) {
    const PredictedSpot& spot = image.Spots.at(0);
    const auto measured = imaging::IntegrateSpot(
        {image.Width, image.Height, image.Counts},
        {spot.Centre.fast, spot.Centre.slow, PassIntegrator::SpotRadius * spot.Sigma,
         PassIntegrator::BackgroundInner * spot.Sigma, PassIntegrator::BackgroundOuter * spot.Sigma});
    return measured->sigma * measured->sigma;
}

TEST(PassIntegration, SumsAPassOverItsConsecutiveFramesAndEndsItWhenTheSpotIsGone) {
    const std::vector<DetectorImage> frames = {Frame({{5, 20, 20, 100, 0.25}}),
                                               Frame({{5, 20, 20, 300, 0.5}}), Frame({{5, 20, 20, 50, 0.25}}),
                                               Frame({})};
    PassIntegrator integrator;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(integrator.AddFrame(frames[static_cast<std::size_t>(i)], i).empty()) << "frame " << i;
    const std::vector<PassMeasurement> ended = integrator.AddFrame(frames[3], 3);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].Point, 5u);
    EXPECT_NEAR(ended[0].Total.intensity, 100 + 300 + 50, 1e-9);
    const double variance = VarianceOf(frames[0]) + VarianceOf(frames[1]) + VarianceOf(frames[2]);
    EXPECT_NEAR(ended[0].Total.sigma, std::sqrt(variance), 1e-9);
    EXPECT_TRUE(integrator.Finish().empty());
}

TEST(PassIntegration, APointCrossingAgainAfterAGapGivesASecondMeasurement) {
    PassIntegrator integrator;
    EXPECT_TRUE(integrator.AddFrame(Frame({{3, 20, 20, 200}}), 0).empty());
    const std::vector<PassMeasurement> first = integrator.AddFrame(Frame({}), 1);
    EXPECT_TRUE(integrator.AddFrame(Frame({{3, 20, 20, 80}}), 2).empty());
    const std::vector<PassMeasurement> second = integrator.Finish();
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NEAR(first[0].Total.intensity, 200, 1e-9);
    EXPECT_NEAR(second[0].Total.intensity, 80, 1e-9);
}

// A pass whose spot cannot be integrated on one of its frames would be understated; it
// is left out, while a whole pass beside it is kept, and the open passes come in the
// lattice's order.
TEST(PassIntegration, APassWithAFrameThatCannotBeIntegratedIsLeftOut) {
    PassIntegrator integrator;
    integrator.AddFrame(Frame({{9, 20, 20, 150, 0.5}, {2, 10, 30, 60, 0.5}}), 0);
    DetectorImage overDeadPixel = Frame({{9, 20, 20, 150, 0.5}, {2, 10, 30, 60, 0.5}, {7, 30, 10, 40}});
    overDeadPixel.Counts[static_cast<std::size_t>(30 * Edge + 11)] = -1; // in 2's spot
    integrator.AddFrame(overDeadPixel, 1);
    const std::vector<PassMeasurement> ended = integrator.Finish();
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended[0].Point, 7u);
    EXPECT_EQ(ended[1].Point, 9u);
    EXPECT_NEAR(ended[1].Total.intensity, 300, 1e-9);
}

// A pass cut by the sweep's end is divided by the share of its rocking curve its frames
// covered; one they covered less than half of crossed outside the sweep and is left out.
TEST(PassIntegration, APassCutByTheSweepsEndIsScaledByItsCoveredShare) {
    const DetectorImage first = Frame({{4, 12, 12, 90, 0.3}, {6, 28, 28, 30, 0.1}});
    const DetectorImage last = Frame({{4, 12, 12, 120, 0.4}, {6, 28, 28, 40, 0.3}});
    PassIntegrator integrator;
    integrator.AddFrame(first, 0);
    integrator.AddFrame(last, 1);
    const std::vector<PassMeasurement> ended = integrator.Finish();
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].Point, 4u);
    EXPECT_NEAR(ended[0].Total.intensity, (90 + 120) / 0.7, 1e-9);
    const double variance = VarianceOf(Frame({{4, 12, 12, 90}})) + VarianceOf(Frame({{4, 12, 12, 120}}));
    EXPECT_NEAR(ended[0].Total.sigma, std::sqrt(variance) / 0.7, 1e-9);
}

} // namespace
