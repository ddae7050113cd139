#include "experiment/InstrumentKinematics.h"

#include "crystmath/DegreeTrig.h"

#include <cmath>

namespace experiment {

crystmath::Attitude CircleAttitude(double degrees) {
    crystmath::Attitude attitude;
    attitude.SetTurnAngle(static_cast<float>(degrees));
    return attitude;
}

crystmath::Vec3f RodPosition(const CrystalMount& crystal) {
    // The offset named y moves the rod along its z, the one named z along its y.
    const auto& [x, y, z] = crystal.headSteps;
    const crystmath::Vec3& off = crystal.miscentring;
    return {static_cast<float>(x * head::UnitsPerTranslationStep + off.x),
            static_cast<float>(z * head::UnitsPerTranslationStep + off.z + head::RodHeight),
            static_cast<float>(y * head::UnitsPerTranslationStep + off.y)};
}

crystmath::Frame CrystalFrame(const CircleAngles& angles, const CrystalMount& crystal) {
    using crystmath::PlacedFrame;
    crystmath::Frame f = PlacedFrame(head::CrystalOnRod, crystal.attitude, head::CrystalScale);
    f = PlacedFrame(RodPosition(crystal), {}).Compose(f);
    f = PlacedFrame({}, CircleAttitude(angles.phi)).Compose(f);
    f = PlacedFrame(head::ChiPosition, head::ChiAttitude).Compose(f);
    return PlacedFrame({}, CircleAttitude(angles.omega)).Compose(f);
}

crystmath::Attitude CrystalAttitudeInInstrument(const CircleAngles& angles, const CrystalMount& crystal) {
    const crystmath::Frame f = CrystalFrame(angles, crystal);
    crystmath::Attitude attitude;
    attitude.up = crystmath::UnitFloat(f.axis[1]);
    attitude.direction = crystmath::UnitFloat(f.axis[2]);
    return attitude;
}

float EwaldRadius(double wavelength) {
    return static_cast<float>(SceneUnitsPerReciprocalAngstrom / wavelength);
}

crystmath::Vec3f LatticeOrigin(double wavelength, float ewaldScale) {
    return {-ewaldScale * EwaldRadius(wavelength), 0, 0};
}

crystmath::Frame LatticeFrame(const CircleAngles& angles, const CrystalMount& crystal, double wavelength,
                              float ewaldScale) {
    const float s = ewaldScale;
    return crystmath::PlacedFrame(LatticeOrigin(wavelength, s), CrystalAttitudeInInstrument(angles, crystal),
                                  {s, s, s});
}

crystmath::Frame LatticeFrame(const ExperimentModel& model) {
    return LatticeFrame(model.Angles(), model.Crystal(), model.Source().wavelength,
                        model.Display().ewaldScale);
}

float DetectorSlide(double distance) {
    return static_cast<float>(detector::RestDistance - distance);
}

crystmath::Vec3f DetectorWindowCentre(double twoTheta, double distance) {
    using crystmath::PlacedFrame;
    const crystmath::Vec3d onSlide(detector::WindowOnSlide);
    const crystmath::Vec3d onArm = PlacedFrame({DetectorSlide(distance), 0, 0}, {}).ApplyPoint(onSlide);
    return PlacedFrame({}, CircleAttitude(twoTheta)).ApplyPoint(onArm).ToFloat();
}

double DetectorHalfAngle(double distance) {
    return crystmath::ArcTanDeg(detector::FaceRadius, detector::FaceDistanceAtRest - DetectorSlide(distance));
}

double DetectedBeamLength(double distance) {
    const double x = distance - detector::FaceSetback;
    return std::sqrt(x * x + detector::FaceRadius * detector::FaceRadius);
}

} // namespace experiment
