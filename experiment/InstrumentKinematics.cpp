/*
 * Computes where the crystal, the reciprocal lattice and the detector stand for given circle
 * angles and distances. CrystalFrame is the root of the crystal's side: the attitude, the circle
 * axes and the lattice's turn are all derived from it. The detector's side starts from
 * DetectorSlide instead. Results depend only on the arguments and the layout's constants, so calls
 * may come in any order.
 */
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
    // Built from the inside out: each step places the frame so far in the next body, from the rod
    // through φ and χ to ω. Rotations do not commute, so changing the order would hang the circles
    // on each other wrongly.
    crystmath::Frame f = PlacedFrame(head::CrystalOnRod, crystal.attitude, head::CrystalScale);
    f = PlacedFrame(RodPosition(crystal), {}).Compose(f);
    f = PlacedFrame({}, CircleAttitude(angles.phi)).Compose(f);
    f = PlacedFrame(head::ChiPosition, head::ChiAttitude).Compose(f);
    return PlacedFrame({}, CircleAttitude(angles.omega)).Compose(f);
}

crystmath::Attitude CrystalAttitudeInInstrument(const CircleAngles& angles, const CrystalMount& crystal) {
    const crystmath::Frame f = CrystalFrame(angles, crystal);
    crystmath::Attitude attitude;
    // CrystalScale stretches the three axes differently, so they are brought back to unit length
    // to leave the turn alone.
    attitude.up = crystmath::UnitFloat(f.axis[1]);
    attitude.direction = crystmath::UnitFloat(f.axis[2]);
    return attitude;
}

crystmath::Vec3d CircleAxis(Circle circle, const CircleAngles& angles, const CrystalMount& crystal) {
    // The arm turns from (−1, 0, 0) to (−cos 2θ, 0, sin 2θ): right-handed about +y.
    if (circle == Circle::TwoTheta) return {0, 1, 0};
    // The rotation R = B·Aᵀ between the crystal's frames a quarter turn apart; for a
    // quarter turn its antisymmetric part is the axis itself.
    CircleAngles turned = angles;
    // Any starting angle will do, as only the difference between the two poses matters.
    turned[circle] += 90.0;
    const crystmath::Frame a = CrystalFrame(angles, crystal), b = CrystalFrame(turned, crystal);
    double r[3][3] = {};
    for (int k = 0; k < 3; ++k) {
        // Without unit axes the crystal's scale would enter the sum, and r would no longer be a
        // pure rotation.
        const crystmath::Vec3d u = Normalized(a.axis[k]), v = Normalized(b.axis[k]);
        const double uc[3] = {u.x, u.y, u.z}, vc[3] = {v.x, v.y, v.z};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                r[i][j] += vc[i] * uc[j];
    }
    // For a quarter turn these differences are twice the axis, and normalising removes the factor.
    // A half turn would make them all zero.
    return Normalized(crystmath::Vec3d{r[2][1] - r[1][2], r[0][2] - r[2][0], r[1][0] - r[0][1]});
}

float EwaldRadius(double wavelength) {
    // A wavelength of 1.6 Å gives a radius of 2.5; the wavelength must not be 0.
    return static_cast<float>(SceneUnitsPerReciprocalAngstrom / wavelength);
}

crystmath::Vec3f LatticeOrigin(double wavelength, float ewaldScale) {
    // The sphere is centred at the origin and the beam runs towards −x, hence the minus sign: 1.6
    // Å at scale 2 gives x = −5.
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
    // At the rest distance of 5 the slide is at 0; a distance of 8 puts it at −3, farther out
    // along −x.
    return static_cast<float>(detector::RestDistance - distance);
}

crystmath::Vec3f DetectorWindowCentre(double twoTheta, double distance) {
    using crystmath::PlacedFrame;
    const crystmath::Vec3d onSlide(detector::WindowOnSlide);
    // The slide is applied before the arm's turn, so it runs along the arm. For a distance of 8
    // the window lies at x = −5 − 3 = −8 before turning.
    const crystmath::Vec3d onArm = PlacedFrame({DetectorSlide(distance), 0, 0}, {}).ApplyPoint(onSlide);
    return PlacedFrame({}, CircleAttitude(twoTheta)).ApplyPoint(onArm).ToFloat();
}

double DetectorHalfAngle(double distance) {
    // The second argument comes to distance − 0.5, the same length as x in DetectedBeamLength. At
    // 6.25 both sides are 5.75 and the half angle is 45°.
    return crystmath::ArcTanDeg(detector::FaceRadius, detector::FaceDistanceAtRest - DetectorSlide(distance));
}

double DetectedBeamLength(double distance) {
    const double x = distance - detector::FaceSetback;
    return std::sqrt(x * x + detector::FaceRadius * detector::FaceRadius);
}

} // namespace experiment
