#include "imaging/SpotIntegration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

namespace {

using imaging::CountsView;
using imaging::IntegrateSpot;
using imaging::SpotRegion;

// A small detector image whose counts a test sets pixel by pixel.
struct Image {
    int width, height;
    std::vector<std::int32_t> counts;

    Image(int w, int h, std::int32_t background)
        : width(w), height(h), counts(static_cast<std::size_t>(w * h), background) {}
    std::int32_t& At(int col, int row) { return counts[static_cast<std::size_t>(row * width + col)]; }
    CountsView View() const { return {width, height, counts}; }
};

// A spot centred on pixel (10, 10) of a 21 × 21 image: its centre is (10.5, 10.5).
constexpr SpotRegion CentredSpot{10.5, 10.5, 2.5, 4.0, 7.0};

// The spot's counts above background: a peak and its shoulders, all within one pixel of the centre.
void AddSpot(Image& image) {
    image.At(10, 10) += 400;
    image.At(9, 10) += 100;
    image.At(11, 10) += 100;
    image.At(10, 9) += 60;
    image.At(10, 11) += 40;
}
constexpr double SpotCounts = 700;

TEST(SpotIntegration, RecoversTheCountsAboveAFlatBackground) {
    Image image(21, 21, 10);
    AddSpot(image);
    const auto spot = IntegrateSpot(image.View(), CentredSpot);
    ASSERT_TRUE(spot);
    EXPECT_DOUBLE_EQ(spot->intensity, SpotCounts);
    // The disc of radius 2.5 about a pixel centre holds 21 pixel centres; the ring 4–7 holds 104.
    EXPECT_EQ(spot->spotPixels, 21);
    EXPECT_EQ(spot->backgroundPixels, 104);
    // At least the spot's own counting noise, and not much more with a ring five times the disc.
    const double spotSum = SpotCounts + 21 * 10;
    EXPECT_GT(spot->sigma, std::sqrt(spotSum));
    EXPECT_LT(spot->sigma, 1.2 * std::sqrt(spotSum));
}

TEST(SpotIntegration, RemovesABackgroundThatSlopesAcrossTheSpot) {
    Image image(21, 21, 0);
    for (int row = 0; row < 21; ++row)
        for (int col = 0; col < 21; ++col)
            image.At(col, row) = static_cast<std::int32_t>(20 + 3 * col + 2 * row);
    AddSpot(image);
    const auto spot = IntegrateSpot(image.View(), CentredSpot);
    ASSERT_TRUE(spot);
    EXPECT_NEAR(spot->intensity, SpotCounts, 1e-9);
}

TEST(SpotIntegration, AnEmptySpotIntegratesToNothingWithinItsSigma) {
    Image image(21, 21, 50);
    image.At(3, 3) = 5000; // a hot pixel outside both regions changes nothing
    const auto spot = IntegrateSpot(image.View(), CentredSpot);
    ASSERT_TRUE(spot);
    EXPECT_DOUBLE_EQ(spot->intensity, 0.0);
    EXPECT_GT(spot->sigma, 0.0);
}

// The σ it gives is the scatter of the intensity over repeated exposures of the
// same spot, each pixel's counts drawn from its Poisson distribution.
TEST(SpotIntegration, SigmaIsTheScatterOfRepeatedExposures) {
    std::mt19937 generator(12345);
    const int trials = 1000;
    double sum = 0, sumSquares = 0, sigmaSum = 0;
    for (int t = 0; t < trials; ++t) {
        Image expected(21, 21, 30);
        AddSpot(expected);
        Image exposed = expected;
        for (std::int32_t& c : exposed.counts)
            c = std::poisson_distribution<std::int32_t>(c)(generator);
        const auto spot = IntegrateSpot(exposed.View(), CentredSpot);
        ASSERT_TRUE(spot);
        sum += spot->intensity;
        sumSquares += spot->intensity * spot->intensity;
        sigmaSum += spot->sigma;
    }
    const double mean = sum / trials;
    const double scatter = std::sqrt(sumSquares / trials - mean * mean);
    EXPECT_NEAR(mean, SpotCounts, 3 * scatter / std::sqrt(trials));
    EXPECT_NEAR(sigmaSum / trials, scatter, 0.06 * scatter);
}

TEST(SpotIntegration, LeavesPixelsThatMeasuredNothingOutOfTheBackground) {
    Image image(21, 21, 10);
    AddSpot(image);
    // A gap between modules runs through the ring, but not through the spot.
    for (int row = 0; row < 21; ++row)
        image.At(15, row) = -1;
    image.At(4, 10) = -2; // and a dead pixel
    const auto spot = IntegrateSpot(image.View(), CentredSpot);
    ASSERT_TRUE(spot);
    EXPECT_DOUBLE_EQ(spot->intensity, SpotCounts);
    EXPECT_EQ(spot->backgroundPixels, 104 - 9 - 1); // the gap crosses the ring in 9 pixels
    // A spot one of whose pixels measured nothing cannot be measured whole.
    image.At(11, 11) = -1;
    EXPECT_FALSE(IntegrateSpot(image.View(), CentredSpot));
}

TEST(SpotIntegration, RefusesSpotsItCannotMeasureWhole) {
    const Image image(21, 21, 10);
    const struct {
        const char* what;
        SpotRegion region;
    } cases[] = {
        {"ring past the left edge", {6.5, 10.5, 2.5, 4, 7}},
        {"ring past the bottom edge", {10.5, 14.6, 2.5, 4, 7}},
        {"spot off the image", {-20, -20, 2.5, 4, 7}},
        {"ring inside the spot", {10.5, 10.5, 3, 2, 7}},
        {"ring of no width", {10.5, 10.5, 2, 4, 4}},
        {"no spot radius", {10.5, 10.5, 0, 4, 7}},
        {"not a number", {NAN, 10.5, 2, 4, 7}},
        {"infinite ring", {10.5, 10.5, 2, 4, INFINITY}},
        {"ring between pixel centres", {10.5, 10.5, 0.6, 0.7, 0.9}},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(IntegrateSpot(image.View(), c.region)) << c.what;
    // An image whose counts are fewer than its size says.
    const CountsView truncated{21, 21, std::span(image.counts).first(100)};
    EXPECT_FALSE(IntegrateSpot(truncated, CentredSpot));
    // The same spot, just inside the edges, is measured.
    EXPECT_TRUE(IntegrateSpot(image.View(), {7.0, 7.0, 2.5, 4, 7}));
    EXPECT_TRUE(IntegrateSpot(image.View(), {14.0, 14.0, 2.5, 4, 7}));
}

// A spot near the edge with a known profile is measured over the pixels that exist, and
// what runs off the image is restored from the profile's share; its centre must lie on the image.
TEST(SpotIntegration, MeasuresASpotAtTheEdgeOverThePixelsThatExist) {
    constexpr double Total = 1e6, Sigma = 1.5;
    const auto below = [](double x, double centre) {
        return 0.5 * std::erfc(-(x - centre) / (Sigma * std::numbers::sqrt2));
    };
    const struct {
        const char* what;
        double col, row;
    } cases[] = {
        {"at the left edge", 0.8, 10.5}, {"on the top edge", 10.2, 0.0}, {"in a corner", 20.6, 20.7}};
    for (const auto& c : cases) {
        Image image(21, 21, 10);
        for (int row = 0; row < 21; ++row)
            for (int col = 0; col < 21; ++col)
                image.At(col, row) += static_cast<std::int32_t>(
                    std::lround(Total * (below(col + 1, c.col) - below(col, c.col)) *
                                (below(row + 1, c.row) - below(row, c.row))));
        const SpotRegion region{c.col, c.row, 3 * Sigma, 4 * Sigma, 7 * Sigma, Sigma};
        const auto spot = IntegrateSpot(image.View(), region);
        ASSERT_TRUE(spot) << c.what;
        // As much as a whole spot's disc of 3σ holds: 1 − e^(−9/2) of it.
        EXPECT_NEAR(spot->intensity, Total * (1 - std::exp(-4.5)), 0.005 * Total) << c.what;
        // Less of the spot measured, larger σ than the counts on the image alone give.
        EXPECT_GT(spot->sigma, std::sqrt(spot->intensity)) << c.what;
        SpotRegion unprofiled = region;
        unprofiled.profileSigma = 0;
        EXPECT_FALSE(IntegrateSpot(image.View(), unprofiled)) << c.what;
    }
    const Image flat(21, 21, 10);
    EXPECT_FALSE(IntegrateSpot(flat.View(), {-0.5, 10.5, 4.5, 6, 10.5, 1.5})) << "centre off the image";
    EXPECT_FALSE(IntegrateSpot(flat.View(), {10.5, 10.5, 4.5, 6, 10.5, -1})) << "negative profile";
}

} // namespace
