#pragma once

#include "foundation/NumberFormat.h"

// The ranges and rounding of the experiment's quantities, as far as the controls that set
// them go: the windows' sliders and fields, the experiment files and the command line
// all take them from here.
namespace experiment {

// The closed range of values a quantity of the experiment may take.
struct Limits {
    double min, max;
    constexpr bool Holds(double value) const { return min <= value && value <= max; }
};

// A slider's whole positions, end to end.
struct SliderRange {
    int min, max;
    constexpr bool Holds(int position) const { return min <= position && position <= max; }
};

// A number typed into a field: the decimals it is taken to, and the range it must lie in
// once so rounded.
struct FieldLimits {
    Limits range;
    int decimals;
    // `typed` as the field shows it.
    double Shown(double typed) const { return foundation::ShownWithDecimals(typed, decimals); }
    // Whether the field takes `typed` when it is left.
    bool Takes(double typed) const { return range.Holds(Shown(typed)); }
};

namespace sliders {
inline constexpr SliderRange Circle{-180, 180};       // 2θ, ω and φ, whole degrees
inline constexpr SliderRange Detector{0, 200};        // see DetectorDistanceAt
inline constexpr SliderRange Wavelength{1000, 40000}; // ten-thousandths of an ångström
inline constexpr SliderRange Intensity{5, 140};
inline constexpr SliderRange FrameSize{3, 6};      // hundreds of pixels
inline constexpr SliderRange EwaldScale{1, 15};    // tenths plus a half
inline constexpr SliderRange HeadSteps{-100, 100}; // the head's translations
} // namespace sliders

namespace limits {
inline constexpr Limits Wavelength{sliders::Wavelength.min / 1e4, sliders::Wavelength.max / 1e4}; // ångström
inline constexpr Limits DetectorDistance{0, 200}; // mm, the detector slider's ends
inline constexpr Limits Intensity{sliders::Intensity.min, sliders::Intensity.max};
inline constexpr Limits EwaldScale{sliders::EwaldScale.min / 10.0 + 0.5,
                                   sliders::EwaldScale.max / 10.0 + 0.5};
inline constexpr Limits FrameSize{sliders::FrameSize.min, sliders::FrameSize.max};
inline constexpr Limits CellLength{4, 60};      // ångström
inline constexpr Limits CellAngle{55, 140};     // degrees
inline constexpr Limits Resolution{0.01, 1000}; // ångström, as an experiment file may give it
inline constexpr Limits HeadSteps{sliders::HeadSteps.min, sliders::HeadSteps.max};
inline constexpr Limits MosaicSpread{0, 5};        // degrees, the Options field's range
inline constexpr Limits ExposureTime{0.001, 3600}; // seconds a frame
// A sweep may turn ω and φ far past one turn: 100 000 frames of up to 360°.
inline constexpr Limits CircleAngle{-4e7, 4e7};    // degrees
inline constexpr Limits Miscentring{-1e6, 1e6};    // scene units
inline constexpr Limits BraggOmegaTurn{-180, 180}; // degrees
} // namespace limits

namespace fields {
// The crystal's cell and resolution limit. The resolution limit is checked only to be
// above 0, when the lattice is generated.
inline constexpr FieldLimits CellLength{limits::CellLength, 3};
inline constexpr FieldLimits CellAngle{limits::CellAngle, 2};
inline constexpr int ResolutionDecimals = 2;
// A sweep's plan: the pose it starts from, how many frames, by how much a frame.
inline constexpr FieldLimits SweepTwoTheta{{sliders::Circle.min, sliders::Circle.max}, 1}; // degrees
inline constexpr FieldLimits SweepCircle{{-360, 360}, 1};                // ω, φ: a turn either way
inline constexpr FieldLimits SweepDetector{limits::DetectorDistance, 1}; // mm
// The command line's sweep takes the detector distance in centimetres, the drawing's
// units, which the main window's read-out shows too.
inline constexpr FieldLimits SweepDetectorCentimetres{{0, 20}, 2};
inline constexpr FieldLimits SweepInterval{{0, 60000}, 0}; // milliseconds a frame
inline constexpr FieldLimits SweepFrames{{0, 100000}, 0};
inline constexpr FieldLimits SweepStep{{-360, 360}, 2}; // degrees a frame
// The detector images' mosaic spread and exposure time.
inline constexpr FieldLimits MosaicSpread{limits::MosaicSpread, 2};
inline constexpr FieldLimits ExposureTime{limits::ExposureTime, 3};
} // namespace fields

} // namespace experiment
