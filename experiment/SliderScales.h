#pragma once

#include "experiment/QuantityLimits.h"
#include "foundation/NumberFormat.h"

#include <algorithm>
#include <cmath>

// The sliders that set a quantity in whole steps: the value each position gives and the
// position nearest a value. The windows' sliders, the laboratory and the command line
// share them, so a quantity set through any of them is the same number.
namespace experiment {

// The detector slider: position 0 is 200 mm from the crystal, 200 is at it; a millimetre a step.
inline double DetectorDistanceAt(int position) {
    return sliders::Detector.max - position;
}
// The position nearest `distance` (mm); just past the ends for distances past them, so
// that no distance overflows.
inline int DetectorSliderPosition(double distance) {
    const double steps = std::clamp(distance, -1.0, sliders::Detector.max + 1.0);
    return sliders::Detector.max - foundation::RoundToInt(steps);
}

// The circle sliders (2θ, ω, φ): the whole degree nearest `degrees`, ties to even,
// brought into −180 … 180 by whole turns when it lies past the ends. Rounded before it is
// brought in, so −180.3 stays −180 rather than turning to 180.
inline int CircleSliderPosition(double degrees) {
    const int position = foundation::RoundToInt(degrees);
    if (sliders::Circle.Holds(position)) return position;
    const int turned = position % 360;
    return turned > sliders::Circle.max ? turned - 360 : turned < sliders::Circle.min ? turned + 360 : turned;
}

// The wavelength slider: ten-thousandths of an ångström.
inline constexpr double WavelengthStepsPerAngstrom = 10000.0;
inline double WavelengthAt(int position) {
    return position / WavelengthStepsPerAngstrom;
}
inline int WavelengthSliderPosition(double wavelength) {
    return static_cast<int>(std::nearbyint(wavelength * WavelengthStepsPerAngstrom));
}

// The Ewald sphere's scale slider, 1 … 15: tenths plus a half.
inline float EwaldScaleAt(int position) {
    return static_cast<float>(position / 10.0 + 0.5);
}
inline int EwaldScaleSliderPosition(float scale) {
    return static_cast<int>(std::nearbyint((scale - 0.5) * 10.0));
}

} // namespace experiment
