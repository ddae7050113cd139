#pragma once

#include "imaging/PhysicalDetector.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace imaging {

// A reflection predicted on one frame of the physical detector: which lattice point,
// where its spot's centre falls, the fraction of its rocking curve the frame's
// rotation covers, and the counts it adds to the frame on average (noise and
// background apart, before saturation).
struct PredictedSpot {
    std::size_t Point = 0; // index into the lattice
    int H = 0, K = 0, L = 0;
    PixelPoint Centre;
    double Partiality = 0;
    double ExpectedCounts = 0;
    double Sigma = 0; // the spot's standard deviation on the panel, pixels
};

// One frame of the physical detector: counts in row-major order, Counts[slow · Width + fast],
// and the spots predicted on it.
struct DetectorImage {
    int Width = 0, Height = 0;
    std::vector<std::int32_t> Counts;
    std::vector<PredictedSpot> Spots;

    std::int32_t At(int fast, int slow) const {
        return Counts[static_cast<std::size_t>(slow) * static_cast<std::size_t>(Width) +
                      static_cast<std::size_t>(fast)];
    }
};

} // namespace imaging
