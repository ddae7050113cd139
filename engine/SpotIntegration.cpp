/*
 * Measures one diffraction spot by summing the counts in a disc, estimating the background from a
 * ring around it and subtracting. The region and the image size are checked before the pixel loop,
 * so the loop can index the counts directly. Each refusal comes back as an empty optional, never
 * as a zero intensity.
 */
#include "engine/SpotIntegration.h"

#include <cmath>
#include <cstddef>

namespace engine {

std::optional<IntegratedSpot> IntegrateSpot(const CountsView& image, const SpotRegion& region) {
    // Written as a negated acceptance test so that a NaN radius, which fails each comparison, is
    // refused as well.
    if (!(region.spotRadius > 0 && region.backgroundInner >= region.spotRadius &&
          region.backgroundOuter > region.backgroundInner && std::isfinite(region.backgroundOuter)))
        return std::nullopt;
    const double reach = region.backgroundOuter;
    if (image.width <= 0 || image.height <= 0 ||
        image.counts.size() < static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
        return std::nullopt;
    // Pixel (c, r) covers [c, c + 1) × [r, r + 1); its centre is (c + ½, r + ½).
    const double firstCol = std::ceil(region.col - reach - 0.5),
                 lastCol = std::floor(region.col + reach - 0.5);
    const double firstRow = std::ceil(region.row - reach - 0.5),
                 lastRow = std::floor(region.row + reach - 0.5);
    // The whole ring has to lie on the image. With col 5 and reach 3 the columns run from
    // ceil(1.5) = 2 to floor(7.5) = 7.
    if (!(firstCol >= 0 && firstRow >= 0 && lastCol < image.width && lastRow < image.height))
        return std::nullopt;

    const double spot2 = region.spotRadius * region.spotRadius;
    const double inner2 = region.backgroundInner * region.backgroundInner;
    const double outer2 = region.backgroundOuter * region.backgroundOuter;
    double spotSum = 0, backgroundSum = 0;
    int spotPixels = 0, backgroundPixels = 0;
    for (int r = static_cast<int>(firstRow); r <= static_cast<int>(lastRow); ++r)
        for (int c = static_cast<int>(firstCol); c <= static_cast<int>(lastCol); ++c) {
            const double dc = c + 0.5 - region.col, dr = r + 0.5 - region.row;
            const double distance2 = dc * dc + dr * dr;
            const std::int32_t counts =
                image.counts[static_cast<std::size_t>(r) * static_cast<std::size_t>(image.width) +
                             static_cast<std::size_t>(c)];
            if (distance2 <= spot2) {
                // A negative count inside the disc spoils the sum, so the spot is refused; in the
                // ring such a pixel is only left out.
                if (counts < 0) return std::nullopt;
                spotSum += counts;
                ++spotPixels;
            } else if (distance2 >= inner2 && distance2 <= outer2 && counts >= 0) {
                backgroundSum += counts;
                ++backgroundPixels;
            }
        }
    if (spotPixels == 0 || backgroundPixels == 0) return std::nullopt;

    const double backgroundPerPixel = backgroundSum / backgroundPixels;
    const double spotShare = static_cast<double>(spotPixels) / backgroundPixels;
    IntegratedSpot spot;
    spot.intensity = spotSum - spotPixels * backgroundPerPixel;
    // Counting statistics take a sum's variance as the sum itself, and scaling the background
    // squares its factor. Spot 500 over 10 pixels and ring 200 over 20 give intensity 400 and
    // sigma √(500 + 0.25 · 200) ≈ 23.5.
    spot.sigma = std::sqrt(spotSum + spotShare * spotShare * backgroundSum);
    spot.spotPixels = spotPixels;
    spot.backgroundPixels = backgroundPixels;
    return spot;
}

} // namespace engine
