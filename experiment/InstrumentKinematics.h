#pragma once

#include "experiment/ExperimentModel.h"

// The instrument's kinematics: where its bodies are for a state of the experiment,
// as pure functions. Places are in the instrument's frame (scene units), which the
// view may turn as a whole; directions and angles keep the single precision of the
// drawn instrument, and frames are composed in double precision in the same order.
namespace experiment {

// A circle turned from its rest attitude to `degrees` about its Up.
crystmath::Attitude CircleAttitude(double degrees);
// The brass rod's place on the φ circle: its height plus the mis-centring and the head's translations.
crystmath::Vec3f RodPosition(const CrystalMount& crystal);
// The crystal's frame: crystal-local points to the instrument's frame.
crystmath::Frame CrystalFrame(const CircleAngles& angles, const CrystalMount& crystal);
// The crystal's Direction and Up in the instrument's frame: the lattice is turned so.
crystmath::Attitude CrystalAttitudeInInstrument(const CircleAngles& angles, const CrystalMount& crystal);

// The unit axis (instrument frame) about which turning `circle` from `angles` by a
// positive angle turns the crystal, right-handed; for 2θ the axis that turns the arm.
crystmath::Vec3d CircleAxis(Circle circle, const CircleAngles& angles, const CrystalMount& crystal);

// The Ewald sphere's radius, 4/λ scene units, and its centre, the crystal's place at rest.
float EwaldRadius(double wavelength);
inline constexpr crystmath::Vec3f EwaldCentre{0, 0, 0};
// Where the direct beam leaves the Ewald sphere, scaled with it: the lattice's origin.
crystmath::Vec3f LatticeOrigin(double wavelength, float ewaldScale);
// The reciprocal lattice's frame: its origin where the direct beam leaves the sphere
// (scaled with it), its axes turned with the crystal and scaled by the common scale.
crystmath::Frame LatticeFrame(const CircleAngles& angles, const CrystalMount& crystal, double wavelength,
                              float ewaldScale);
crystmath::Frame LatticeFrame(const ExperimentModel& model);

// The detector slide's place along the 2θ arm for a crystal-to-detector distance.
float DetectorSlide(double distance);
// The beryllium window's centre, where beams enter the detector.
crystmath::Vec3f DetectorWindowCentre(double twoTheta, double distance);
// Half the angle the detector's face subtends at the crystal (degrees).
double DetectorHalfAngle(double distance);
// Length of a diffracted beam that ends on the detector face: √((D − setback)² + face radius²).
double DetectedBeamLength(double distance);

} // namespace experiment
