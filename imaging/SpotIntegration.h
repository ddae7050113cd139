#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace imaging {

// A detector image of photon counts: `width` × `height` pixels, row after row. A
// negative count marks a pixel that measured nothing (a gap between modules, a dead
// or masked pixel).
struct CountsView {
    int width = 0, height = 0;
    std::span<const std::int32_t> counts;
};

// Where to integrate one spot: the disc of `spotRadius` about its centre holds the
// spot; the ring from `backgroundInner` to `backgroundOuter` about it holds only
// background. Pixels count by their centres; all lengths in pixels.
struct SpotRegion {
    double col = 0, row = 0;
    double spotRadius = 0, backgroundInner = 0, backgroundOuter = 0;
    // The standard deviation of the spot's Gaussian profile, pixels; 0 when unknown.
    double profileSigma = 0;
};

// A summation-integrated intensity, in counts.
struct IntegratedSpot {
    double intensity = 0;
    double sigma = 0;
    int spotPixels = 0, backgroundPixels = 0;
};

// Sums the counts over the spot and subtracts the mean background of the ring for
// each of its pixels. σ is Poisson counting statistics: the variance of the spot's
// sum plus that of the background estimate it subtracts. Pixels that measured
// nothing are left out of the ring. A spot near the edge, its centre on the image,
// is measured over the pixels that exist when its profile is known: the sum and σ
// are divided by the share of the profile those pixels hold. Nothing when the spot
// or its ring runs off the image with no profile given, or the spot holds a pixel
// that measured nothing, either of which would leave part of the spot unmeasured,
// or when a region holds no pixel.
std::optional<IntegratedSpot> IntegrateSpot(const CountsView& image, const SpotRegion& region);

} // namespace imaging
