#pragma once

#include "experiment/Instrument.h"
#include "imaging/DetectorImage.h"
#include "imaging/PhysicalDetector.h"

#include <stdexcept>
#include <string>

namespace imaging {

// The CBFlib encoder failed; what() names its error code.
class CbfEncodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A frame, taken with `beam` on `detector` while `goniometer` turned through the one-frame
// scan `frame`, as a CBF file's bytes, counts byte-offset compressed with a message digest.
// The circle that does not turn stands at the goniometer's setting.
// A forward ω turn with the arm at 2θ = 0 gets the "GENERIC_MINI" mini header that
// single-axis readers take (pixel size, wavelength, distance, beam centre, start
// angle, increment, exposure); any other geometry the full imgCIF description of the
// goniometer's and the detector's axes and their settings. A backward turn is written
// as the same rotation forwards about the reversed axis, its angles negated, since
// readers refuse or misread a negative increment. The imgCIF laboratory frame is the
// instrument's turned so that X runs along the ω axis and Z towards the source.
std::string EncodeCbf(const DetectorImage& image, const experiment::Beam& beam,
                      const experiment::Goniometer& goniometer, const PhysicalDetector& detector,
                      const experiment::Scan& frame);
// True when EncodeCbf writes the mini header for this geometry.
bool UsesMiniHeader(const PhysicalDetector& detector, const experiment::Scan& frame);

} // namespace imaging
