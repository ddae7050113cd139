#pragma once

#include "crystmath/Matrices.h"
#include "experiment/ExperimentModel.h"
#include "foundation/Rgb.h"

#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace experiment {

// The format of experiment files this build writes, and the newest it reads.
inline constexpr int ExperimentFormatVersion = 2;
inline constexpr const char* ExperimentFormatName = "ewaldlab-experiment";
// Experiment files larger than this are refused before they are read.
inline constexpr std::size_t MaxExperimentFileBytes = 64u * 1000u * 1000u;

using MillerIndices = std::array<int, 3>;

// A reflection's measurements as the sums their mean is taken from, so that the mean, and
// a later measurement averaged with it, come out as before the file was written.
struct MeasurementSums {
    double intensity = 0; // Σ I, counts
    double variance = 0;  // Σ σ², counts²
    int repeats = 0;      // how many measurements
    friend bool operator==(const MeasurementSums&, const MeasurementSums&) = default;
};

// One reflection of the data set as the file keeps it: its indices, its first observation
// and, once measured, its measurements.
struct RecordedReflection {
    MillerIndices hkl{};
    CircleAngles angles;
    double detectorDistance = 0;   // mm
    double wavelength = 0;         // ångström
    crystmath::Vec3 beamDirection; // unit vector, instrument frame
    double braggOmegaTurn = 0;     // degrees of ω from `angles` to where `beamDirection` was taken
    std::optional<MeasurementSums> measured;
    friend bool operator==(const RecordedReflection&, const RecordedReflection&) = default;
};

// How the teaching frame is shown: its size step (3 … 6) and background colour.
struct FrameSettings {
    int size = 6;
    foundation::Rgb colour;
    friend bool operator==(const FrameSettings&, const FrameSettings&) = default;
};

// Everything an experiment file holds: the model's state, the frame's settings,
// the lattice as the state of the random draws that sized its points, and what
// was recorded. The crystal's definition carries its structure as CIF text, so
// the file travels alone.
struct ExperimentDocument {
    SourceState source;
    CircleAngles angles;
    DetectorState detector;
    ShutterState shutter;
    CrystalMount mount;
    DisplayState display;
    CrystalDefinition definition;
    ImagingState imaging;
    FrameSettings frame;
    bool latticeGenerated = false;
    std::string latticeDraws; // the generator's state when the lattice was generated
    // Red points: recorded since the colours were last reset, in lattice order.
    std::vector<MillerIndices> redPoints;
    // The data set, in the order its reflections were first recorded.
    std::vector<RecordedReflection> dataSet;
    friend bool operator==(const ExperimentDocument&, const ExperimentDocument&) = default;
};

// A file that is not an experiment this build can open; what() is one line that says why.
class ExperimentFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The document as the JSON text of an experiment file, UTF-8; the same document
// always gives the same bytes.
std::string FormatExperiment(const ExperimentDocument& document);

// Reads the text of an experiment file. Refuses, with ExperimentFileError, a newer
// format, text that is not JSON or ends early, a missing field or one of the wrong
// type, and a number outside the range of the control that sets it.
ExperimentDocument ParseExperiment(std::string_view text);

// Reads and parses the file at `path`; a folder, a FIFO, a device or a file larger
// than MaxExperimentFileBytes is refused before it is read.
ExperimentDocument ReadExperimentFile(const std::string& path);

} // namespace experiment
