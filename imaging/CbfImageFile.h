#pragma once

#include "imaging/DetectorImage.h"
#include "imaging/PhysicalDetector.h"

#include <stdexcept>
#include <string>

namespace imaging {

// Where a frame was taken: the source, the detector, the circles and the turn.
struct FrameSettings {
    double wavelength = 0.7107; // ångström
    bool omegaTurns = true;     // ω turns during the frame; otherwise φ
    double omega = 0, phi = 0;  // degrees at the frame's start
    double increment = 0.1;     // degrees the turning circle moves during the frame
    double exposureTime = 1.0;  // seconds
    // Unit axes of the instrument's frame, right-handed for positive angles: ω's, and
    // φ's as it lies with ω at 0 (the fixed χ included).
    crystmath::Vec3d omegaAxis{0, 1, 0}, phiAxisAtOmegaZero{0, 0, 1};
};

// The CBFlib encoder failed; what() names its error code.
class CbfEncodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A frame as a CBF file's bytes, counts byte-offset compressed with a message digest.
// An ω turn with the arm at 2θ = 0 gets the "GENERIC_MINI" mini header that
// single-axis readers take (pixel size, wavelength, distance, beam centre, start
// angle, increment, exposure); any other geometry the full imgCIF description of the
// goniometer's and the detector's axes and their settings. The imgCIF laboratory
// frame is the instrument's turned so that X runs along the ω axis and Z towards the
// source.
std::string EncodeCbf(const DetectorImage& image, const PhysicalDetector& detector,
                      const FrameSettings& frame);
// True when EncodeCbf writes the mini header for this geometry.
bool UsesMiniHeader(const PhysicalDetector& detector, const FrameSettings& frame);

} // namespace imaging
