#pragma once

#include "diffraction/BeamGeometry.h"

#include <optional>
#include <span>
#include <vector>

namespace diffraction {

// Resolution shells marked on the frame (ångström).
inline constexpr double StandardRingSpacings[] = {4.0, 3.0, 2.0, 1.5, 1.2, 1.0};

// Where the beams diffracted by planes of one spacing meet the frame: the cone
// of half-angle 2θ (Bragg) about the direct beam, cut by the detector. A circle
// with the arm at 2θ = 0, a conic otherwise; the pieces within reach of the
// frame, each a polyline in frame pixels. No pieces when λ > 2d.
struct ResolutionRing {
    double DSpacing = 0;      // ångström
    double BraggTwoTheta = 0; // degrees
    std::vector<std::vector<FramePoint>> Arcs;
};

// 2θ in degrees at which planes of spacing d (ångström) diffract wavelength λ (ångström); NaN when λ > 2d.
double BraggTwoTheta(double wavelength, double dSpacing);

// The rings of the given spacings on the frame that the pass geometry describes.
std::vector<ResolutionRing> ResolutionRings(const PassGeometry& g, double wavelength,
                                            std::span<const double> dSpacings);

// A label's box on the frame (pixels): its left edge and its bottom, where the text's baseline goes.
struct LabelBox {
    double Left = 0, Bottom = 0;
};

// Where a ring's label of `width` × `height` pixels goes: beside the highest point of the
// ring inside the frame at which it fits wholly inside the frame, above and to the right
// of the ring by preference. None when no point gives room, or when the ring has shrunk
// to a dot (with the detector at distance 0 every ring does).
std::optional<LabelBox> RingLabelPlace(const ResolutionRing& ring, double frameSize, double width,
                                       double height);

// Where the undeflected beam would meet the frame, when its direction lies in front of the detector.
std::optional<FramePoint> DirectBeamPosition(const PassGeometry& g);

} // namespace diffraction
