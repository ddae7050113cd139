#pragma once

#include "imaging/DetectorImage.h"
#include "reflections/Measurement.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace imaging {

// The measured intensity of one reflection from one pass through the Ewald sphere.
struct PassMeasurement {
    std::size_t Point = 0;
    reflections::Measurement Total;
};

// Integrates the predicted spots of a sweep's frames, taken in order, and sums each
// reflection's partial measurements over the consecutive frames of one pass through the
// sphere: intensities add, and so do their variances. A pass with a spot that could not
// be integrated on some frame (over a gap, its centre off the panel) is left out whole,
// since the rest would understate it. A pass cut by the sweep's start or end is divided by
// the share of its rocking curve the frames covered; one of which they covered less than
// half crossed the sphere outside the sweep and is left out.
class PassIntegrator {
public:
    // The spot and background radii, in multiples of the spot's standard deviation.
    static constexpr double SpotRadius = 3.0, BackgroundInner = 4.0, BackgroundOuter = 7.0;
    // The least share of its rocking curve a pass's frames must cover for it to be measured.
    static constexpr double LeastPartiality = 0.5;

    // Integrates the spots of `image`, frame `index`; gives the passes that ended before
    // it, having no spot on it. Frames come in order, one after the other.
    std::vector<PassMeasurement> AddFrame(const DetectorImage& image, int index);
    // Ends every pass still open, as at the end of the sweep.
    std::vector<PassMeasurement> Finish();

private:
    struct OpenPass {
        double intensity = 0, variance = 0;
        double partiality = 0; // the share of the rocking curve the frames so far covered
        int lastFrame = 0;
        bool whole = true;
    };
    static void Close(std::size_t point, const OpenPass& pass, std::vector<PassMeasurement>& ended);

    std::unordered_map<std::size_t, OpenPass> open_;
};

} // namespace imaging
