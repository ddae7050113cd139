#pragma once

#include "crystmath/Matrices.h"
#include "crystmath/Placement.h"
#include "crystmath/UnitCell.h"
#include "experiment/InstrumentLayout.h"
#include "foundation/Signal.h"

#include <array>
#include <string>

namespace experiment {

enum class Circle { TwoTheta, Omega, Phi };

// The angles of the turning circles, degrees, as set: not wrapped.
struct CircleAngles {
    double twoTheta = 0, omega = 0, phi = 0;

    double& operator[](Circle circle);
    double operator[](Circle circle) const;
    friend bool operator==(const CircleAngles&, const CircleAngles&) = default;
};

// The X-ray source: the anode picked last ("" once the wavelength slider moved) and λ.
struct SourceState {
    std::string anode = "Mo";
    double wavelength = 0.7107; // ångström
    friend bool operator==(const SourceState&, const SourceState&) = default;
};

struct DetectorState {
    bool shown = true;
    double distanceMm = detector::Millimetres(detector::RestDistance); // crystal to detector
    friend bool operator==(const DetectorState&, const DetectorState&) = default;
};

struct ShutterState {
    bool open = false;
    bool keepOpen = false; // the frame accumulates instead of being erased
    double intensity = 60; // the strength of beams and spots
    friend bool operator==(const ShutterState&, const ShutterState&) = default;
};

// The crystal on the goniometer head: how it is turned on the rod, how far it sits
// off the head's centre, and how far the head's translations have moved it.
struct CrystalMount {
    crystmath::Attitude attitude = head::CrystalMounting;
    crystmath::Vec3 miscentring;    // scene units; y along the rod's z, z along its y
    std::array<int, 3> headSteps{}; // x, y, z translations, in steps of head::UnitsPerTranslationStep
    friend bool operator==(const CrystalMount&, const CrystalMount&) = default;
};

// The crystal as the user defined it: the cell as entered (ångström, degrees), the
// resolution limit the lattice is generated to, the space group as typed, and the
// structure it came from as the CIF text that was read ("" when none). A hidden
// crystal is a teacher's exercise: the windows and the report do not show it.
struct CrystalDefinition {
    crystmath::UnitCell cell{5, 5, 5, 90, 90, 90};
    double resolution = 1.2; // ångström
    std::string spaceGroup = "P 1";
    std::string structureName; // the file it was read from, without folders
    std::string structureText;
    bool hidden = false;
    friend bool operator==(const CrystalDefinition&, const CrystalDefinition&) = default;
};

// How the physical detector's images are simulated.
struct ImagingState {
    double mosaicSpread = 0.3; // degrees, full width at half maximum of the rocking curve
    double exposureTime = 1.0; // seconds a frame
    friend bool operator==(const ImagingState&, const ImagingState&) = default;
};

// What the diffraction shows besides the physics: the common scale of the Ewald
// sphere and the lattice, and whether beams that miss the frame are drawn.
struct DisplayState {
    float ewaldScale = 1;
    bool onlyDetected = false;
    friend bool operator==(const DisplayState&, const DisplayState&) = default;
};

// Which parts of the model a change notification is about, as bit flags.
namespace changed {
inline constexpr unsigned Source = 1u << 0;
inline constexpr unsigned Circles = 1u << 1;
inline constexpr unsigned Detector = 1u << 2;
inline constexpr unsigned Shutter = 1u << 3;
inline constexpr unsigned Crystal = 1u << 4;
inline constexpr unsigned Display = 1u << 5;
inline constexpr unsigned Definition = 1u << 6;
inline constexpr unsigned Imaging = 1u << 7;
} // namespace changed

// The state of the experiment: one copy of each quantity, whatever shows or uses it.
// Every setter that changes something tells the listeners once what changed.
class ExperimentModel {
public:
    const SourceState& Source() const { return source_; }
    const CircleAngles& Angles() const { return angles_; }
    double Angle(Circle circle) const { return angles_[circle]; }
    const DetectorState& Detector() const { return detector_; }
    const ShutterState& Shutter() const { return shutter_; }
    const CrystalMount& Crystal() const { return crystal_; }
    const DisplayState& Display() const { return display_; }
    const CrystalDefinition& Definition() const { return definition_; }
    const ImagingState& Imaging() const { return imaging_; }

    void SetSource(const SourceState& source);
    void SetAngle(Circle circle, double degrees);
    void SetAngles(const CircleAngles& angles);
    void SetDetector(const DetectorState& detector);
    void SetShutter(const ShutterState& shutter);
    void SetCrystal(const CrystalMount& crystal);
    void SetDisplay(const DisplayState& display);
    void SetDefinition(const CrystalDefinition& definition);
    void SetImaging(const ImagingState& imaging);

    // Runs with the changed parts' flags after every change.
    foundation::Signal<unsigned>& Changed() { return changed_; }

private:
    template <class T> void Assign(T& field, const T& value, unsigned part);

    SourceState source_;
    CircleAngles angles_;
    DetectorState detector_;
    ShutterState shutter_;
    CrystalMount crystal_;
    DisplayState display_;
    CrystalDefinition definition_;
    ImagingState imaging_;
    foundation::Signal<unsigned> changed_;
};

} // namespace experiment
