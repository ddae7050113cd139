#pragma once

namespace experiment {

// The closed range of values a quantity of the experiment may take: as far as the
// control that sets it goes. The controls and the experiment files share them.
struct Limits {
    double min, max;
    constexpr bool Holds(double value) const { return min <= value && value <= max; }
};

namespace limits {
inline constexpr Limits Wavelength{0.1, 4.0};      // ångström, the wavelength slider's ends
inline constexpr Limits DetectorDistance{0, 20};   // scene units, the detector slider's ends
inline constexpr Limits Intensity{5, 140};         // the intensity slider's ends
inline constexpr Limits EwaldScale{0.6, 2.0};      // the scale slider's 1 … 15, as tenths plus a half
inline constexpr Limits FrameSize{3, 6};           // the frame-size slider
inline constexpr Limits CellLength{4, 60};         // ångström
inline constexpr Limits CellAngle{55, 140};        // degrees
inline constexpr Limits Resolution{0.01, 1000};    // ångström
inline constexpr Limits HeadSteps{-100, 100};      // the head's translation sliders
inline constexpr Limits MosaicSpread{0, 5};        // degrees, the Options field's range
inline constexpr Limits ExposureTime{0.001, 3600}; // seconds a frame
// A sweep may turn ω and φ far past one turn: 100 000 frames of up to 360°.
inline constexpr Limits CircleAngle{-4e7, 4e7}; // degrees
inline constexpr Limits Miscentring{-1e6, 1e6}; // scene units
} // namespace limits

} // namespace experiment
