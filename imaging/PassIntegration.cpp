/*
 * Gathers each reflection's partial spots into one measurement per pass. AddFrame adds a frame's
 * spots to the passes open in open_, keyed by lattice point, then closes those the frame did not
 * touch. Finish must follow the last frame, or the passes still open are never returned.
 */
#include "imaging/PassIntegration.h"

#include "imaging/SpotIntegration.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace imaging {
namespace {
// In the order of the lattice, so that a run repeats whatever the map's order.
std::vector<PassMeasurement> SortedByPoint(std::vector<PassMeasurement> passes) {
    std::sort(passes.begin(), passes.end(),
              [](const PassMeasurement& a, const PassMeasurement& b) { return a.Point < b.Point; });
    return passes;
}
} // namespace

void PassIntegrator::Close(std::size_t point, const OpenPass& pass, std::vector<PassMeasurement>& ended) {
    // Intensity 600 with variance 900 over a partiality of 0.75 becomes 800 with sigma 30 / 0.75 =
    // 40.
    if (pass.whole && pass.partiality >= LeastPartiality)
        ended.push_back(
            {point, {pass.intensity / pass.partiality, std::sqrt(pass.variance) / pass.partiality}});
}

std::vector<PassMeasurement> PassIntegrator::AddFrame(const DetectorImage& image, int index) {
    const CountsView counts{image.Width, image.Height, image.Counts};
    for (const PredictedSpot& spot : image.Spots) {
        const SpotRegion region{spot.Centre.fast,
                                spot.Centre.slow,
                                SpotRadius * spot.Sigma,
                                BackgroundInner * spot.Sigma,
                                BackgroundOuter * spot.Sigma,
                                spot.Sigma};
        const std::optional<IntegratedSpot> measured = IntegrateSpot(counts, region);
        // Starts a zeroed pass if the point has none open, so a later crossing is measured
        // separately.
        OpenPass& pass = open_[spot.Point];
        // Set before the failure check, so an unmeasured spot still keeps its pass open; otherwise
        // the pass would close here and its remaining frames would count as a new, whole one.
        pass.lastFrame = index;
        pass.partiality += spot.Partiality;
        if (!measured) {
            pass.whole = false;
            continue;
        }
        pass.intensity += measured->intensity;
        pass.variance += measured->sigma * measured->sigma;
    }
    // A pass without a spot on this frame has left the sphere.
    std::vector<PassMeasurement> ended;
    for (auto it = open_.begin(); it != open_.end();) {
        if (it->second.lastFrame < index) {
            Close(it->first, it->second, ended);
            // Erasing invalidates this iterator, so the loop goes on from the one returned.
            it = open_.erase(it);
        } else {
            ++it;
        }
    }
    return SortedByPoint(std::move(ended));
}

std::vector<PassMeasurement> PassIntegrator::Finish() {
    std::vector<PassMeasurement> ended;
    for (const auto& [point, pass] : open_)
        Close(point, pass, ended);
    // Leaves nothing behind, so another sweep can start from any index.
    open_.clear();
    return SortedByPoint(std::move(ended));
}

} // namespace imaging
