#include "imaging/SpotIntegration.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace imaging {
namespace {

// The fraction of a Gaussian profile (centre, sigma) that falls on each pixel of
// [first, last], for the coordinate whose pixel i covers [i, i + 1).
std::vector<double> ProfileShares(double centre, double sigma, int first, int last) {
    const auto below = [&](double x) {
        return 0.5 * std::erfc(-(x - centre) / (sigma * std::numbers::sqrt2));
    };
    std::vector<double> shares;
    for (int i = first; i <= last; ++i)
        shares.push_back(below(i + 1.0) - below(i));
    return shares;
}

// The share of the spot's profile that its disc's pixels on the image hold, against that of
// its whole disc: how much of the spot the image measures.
double ShareOnImage(const SpotRegion& region, int firstCol, int lastCol, int firstRow, int lastRow, int width,
                    int height) {
    const std::vector<double> across = ProfileShares(region.col, region.profileSigma, firstCol, lastCol);
    const std::vector<double> down = ProfileShares(region.row, region.profileSigma, firstRow, lastRow);
    const double spot2 = region.spotRadius * region.spotRadius;
    double onImage = 0, whole = 0;
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = firstCol; c <= lastCol; ++c) {
            const double dc = c + 0.5 - region.col, dr = r + 0.5 - region.row;
            if (dc * dc + dr * dr > spot2) continue;
            const double share =
                across[static_cast<std::size_t>(c - firstCol)] * down[static_cast<std::size_t>(r - firstRow)];
            whole += share;
            if (c >= 0 && r >= 0 && c < width && r < height) onImage += share;
        }
    return whole > 0 ? onImage / whole : 0.0;
}

} // namespace

std::optional<IntegratedSpot> IntegrateSpot(const CountsView& image, const SpotRegion& region) {
    if (!(region.spotRadius > 0 && region.backgroundInner >= region.spotRadius &&
          region.backgroundOuter > region.backgroundInner && std::isfinite(region.backgroundOuter) &&
          region.profileSigma >= 0))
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
    const bool whole = firstCol >= 0 && firstRow >= 0 && lastCol < image.width && lastRow < image.height;
    // Without a profile, a spot is measured only whole; with one, only from a centre on the image.
    const bool profiled = region.profileSigma > 0;
    if (!whole && !(profiled && region.col >= 0 && region.row >= 0 && region.col < image.width &&
                    region.row < image.height))
        return std::nullopt;

    const double spot2 = region.spotRadius * region.spotRadius;
    const double inner2 = region.backgroundInner * region.backgroundInner;
    const double outer2 = region.backgroundOuter * region.backgroundOuter;
    double spotSum = 0, backgroundSum = 0;
    int spotPixels = 0, backgroundPixels = 0;
    const int rowFrom = std::max(0, static_cast<int>(firstRow)),
              rowTo = std::min(image.height - 1, static_cast<int>(lastRow));
    const int colFrom = std::max(0, static_cast<int>(firstCol)),
              colTo = std::min(image.width - 1, static_cast<int>(lastCol));
    for (int r = rowFrom; r <= rowTo; ++r)
        for (int c = colFrom; c <= colTo; ++c) {
            const double dc = c + 0.5 - region.col, dr = r + 0.5 - region.row;
            const double distance2 = dc * dc + dr * dr;
            const std::int32_t counts =
                image.counts[static_cast<std::size_t>(r) * static_cast<std::size_t>(image.width) +
                             static_cast<std::size_t>(c)];
            if (distance2 <= spot2) {
                if (counts < 0) return std::nullopt;
                spotSum += counts;
                ++spotPixels;
            } else if (distance2 >= inner2 && distance2 <= outer2 && counts >= 0) {
                backgroundSum += counts;
                ++backgroundPixels;
            }
        }
    if (spotPixels == 0 || backgroundPixels == 0) return std::nullopt;
    // The part of the spot past the edge is restored in proportion to its profile.
    const double share = whole ? 1.0
                               : ShareOnImage(region, static_cast<int>(firstCol), static_cast<int>(lastCol),
                                              static_cast<int>(firstRow), static_cast<int>(lastRow),
                                              image.width, image.height);
    if (!(share > 0)) return std::nullopt;

    const double backgroundPerPixel = backgroundSum / backgroundPixels;
    const double spotShare = static_cast<double>(spotPixels) / backgroundPixels;
    IntegratedSpot spot;
    spot.intensity = (spotSum - spotPixels * backgroundPerPixel) / share;
    spot.sigma = std::sqrt(spotSum + spotShare * spotShare * backgroundSum) / share;
    spot.spotPixels = spotPixels;
    spot.backgroundPixels = backgroundPixels;
    return spot;
}

} // namespace imaging
