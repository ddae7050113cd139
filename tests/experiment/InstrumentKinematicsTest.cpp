// The instrument's kinematics against what a diffractometer must do: the goniometer
// keeps a centred crystal at its centre whatever the circles do, ω turns it about the
// vertical, the detector's window rides on the 2θ arm at the detector distance.
#include "experiment/InstrumentKinematics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using crystmath::Vec3d;
using experiment::CircleAngles;
using experiment::CrystalMount;

// One degree in radians: multiplying converts to radians, dividing a radian result converts back
// to degrees.
constexpr double Degree = std::numbers::pi / 180;

void ExpectNear(Vec3d actual, Vec3d expected, double tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Builds a mount with the given attitude in degrees and leaves its other fields, such as the
// head's steps, at their defaults.
CrystalMount Turned(float pitch, float roll, float turn) {
    CrystalMount crystal;
    crystal.attitude.SetPitchAngle(pitch);
    crystal.attitude.SetRollAngle(roll);
    crystal.attitude.SetTurnAngle(turn);
    return crystal;
}

// The poses mix the rest position, negative angles, values close to half a turn and exact quarter
// and half turns, so an error that cancels at zero still shows.
const CircleAngles Poses[] = {
    {0, 0, 0}, {30, -40, 33}, {-150.5, 170.25, -179.5}, {12, 95, 60}, {0, -90, 180}};

// Within a tenth of the head's translation step: the drawn instrument's dimensions carry five or six digits.
TEST(InstrumentKinematics, ACentredCrystalStaysAtTheGoniometersCentre) {
    for (const CircleAngles& pose : Poses)
        ExpectNear(experiment::CrystalFrame(pose, Turned(0, 5, 154)).origin, {0, 0, 0}, 2e-4);
}

TEST(InstrumentKinematics, TheHeadsTranslationsUndoAMisCentring) {
    CrystalMount crystal = Turned(0, 5, 154);
    crystal.miscentring = {0.031, -0.022, 0.047};
    const Vec3d off = experiment::CrystalFrame({0, 20, -70}, crystal).origin;
    // Makes sure the offset really moves the crystal; otherwise the check after the correction
    // would pass without proving anything.
    EXPECT_GT(Length(off), 0.05);
    // One step undoes 0.001 of mis-centring along its own axis, with the opposite sign: -31 steps
    // cancel 0.031.
    crystal.headSteps = {-31, 22, -47};
    ExpectNear(experiment::CrystalFrame({0, 20, -70}, crystal).origin, {0, 0, 0}, 2e-4);
}

TEST(InstrumentKinematics, OmegaTurnsTheCrystalAboutTheVertical) {
    const CrystalMount crystal = Turned(10, 20, 30);
    // φ stays at 25 in both attitudes, so ω is the only difference between them and the expected
    // result is a plain rotation of the rest attitude about +y.
    const crystmath::Attitude rest = experiment::CrystalAttitudeInInstrument({0, 0, 25}, crystal);
    for (double omega : {-120.0, -35.0, 40.0, 175.0}) {
        const crystmath::Attitude turned = experiment::CrystalAttitudeInInstrument({0, omega, 25}, crystal);
        const Vec3d vertical{0, 1, 0};
        ExpectNear(Vec3d(turned.up), crystmath::RotateAbout(Vec3d(rest.up), vertical, omega), 1e-6);
        ExpectNear(Vec3d(turned.direction), crystmath::RotateAbout(Vec3d(rest.direction), vertical, omega),
                   1e-6);
    }
}

TEST(InstrumentKinematics, TwoThetaLeavesTheCrystalAndTheLatticeAlone) {
    const CrystalMount crystal = Turned(0, 5, 154);
    // The two poses differ only in 2θ, 0 against 75, and the tolerance of 0 asks for identical
    // numbers, not merely close ones.
    const crystmath::Frame a = experiment::LatticeFrame({0, 10, 20}, crystal, 0.7107, 1.3f);
    const crystmath::Frame b = experiment::LatticeFrame({75, 10, 20}, crystal, 0.7107, 1.3f);
    for (int i = 0; i < 3; ++i)
        ExpectNear(a.axis[i], b.axis[i], 0);
    ExpectNear(a.origin, b.origin, 0);
}

TEST(InstrumentKinematics, TheLatticesOriginIsWhereTheDirectBeamLeavesTheSphere) {
    for (const auto& [wavelength, scale] :
         {std::pair{0.7107, 1.0f}, std::pair{1.5418, 1.3f}, std::pair{0.5608, 2.0f}}) {
        const float radius = experiment::EwaldRadius(wavelength);
        // The radius is 4 divided by the wavelength: 0.7107 gives about 5.63 and 1.5418 about
        // 2.59.
        EXPECT_FLOAT_EQ(radius, static_cast<float>(4.0 / wavelength));
        const crystmath::Frame f =
            experiment::LatticeFrame({0, 33, -12}, Turned(0, 5, 154), wavelength, scale);
        // The display scale stretches the radius as well as the axes: 1.3 · 2.594 puts the origin
        // near x = -3.37. The turned ω and φ must not shift it, hence the zero tolerance.
        ExpectNear(f.origin, {-scale * radius, 0, 0}, 0);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(Length(f.axis[i]), scale, 1e-6);
    }
}

TEST(InstrumentKinematics, TheDetectorWindowRidesOnTheArmAtTheDistance) {
    const struct { double twoTheta, distance; } cases[] = {{0, 5}, {30, 5}, {-45, 8.5}, {120, 2}, {0, 0}};
    for (const auto& c : cases) {
        const crystmath::Vec3f w = experiment::DetectorWindowCentre(c.twoTheta, c.distance);
        // At 2θ = 0 the window lies on −x, and a positive angle swings it towards +z: 30° at
        // distance 5 gives about (-4.33, 0, 2.5).
        ExpectNear(
            Vec3d(w),
            {-c.distance * std::cos(c.twoTheta * Degree), 0, c.distance * std::sin(c.twoTheta * Degree)},
            1e-5);
        // At distance 5 this is atan2(5.75, 4.5), about 51.95°. The case at distance 0 has a
        // negative second argument and an angle of about 94.97°, which atan of the quotient would
        // place in the wrong quadrant.
        EXPECT_NEAR(experiment::DetectorHalfAngle(c.distance), std::atan2(5.75, c.distance - 0.5) / Degree,
                    1e-9);
    }
}

TEST(InstrumentKinematics, DetectedBeamsEndOnTheDetectorFace) {
    // 33.0625 is 5.75 squared, so the length is the hypotenuse over the depth, distance - 0.5, and
    // the half width 5.75: about 7.30 at distance 5. At distance 0.5 the depth vanishes and 5.75
    // remains.
    EXPECT_DOUBLE_EQ(experiment::DetectedBeamLength(5.0), std::sqrt(4.5 * 4.5 + 33.0625));
    EXPECT_DOUBLE_EQ(experiment::DetectedBeamLength(0.5), 5.75);
}

} // namespace

namespace {

// Turning a circle by a small angle turns every crystal axis by that angle, right-handed,
// about the axis CircleAxis gives; 2θ turns the detector's window about its axis.
TEST(CircleAxis, TurnsTheCrystalRightHandedByThePositiveAngle) {
    const CrystalMount crystal = Turned(10, 5, 154);
    const CircleAngles poses[] = {{0, 0, 0}, {25, -40, 33}, {-60, 170, -120}};
    const experiment::Circle circles[] = {experiment::Circle::Omega, experiment::Circle::Phi};
    for (const CircleAngles& pose : poses)
        for (experiment::Circle circle : circles) {
            // The axis is taken at the pose before the turn. It can serve for the whole 7° because
            // a circle's own axis stays fixed while only that circle moves.
            const Vec3d axis = experiment::CircleAxis(circle, pose, crystal);
            EXPECT_NEAR(Length(axis), 1.0, 1e-12);
            CircleAngles turned = pose;
            turned[circle] += 7.0;
            const crystmath::Frame before = experiment::CrystalFrame(pose, crystal);
            const crystmath::Frame after = experiment::CrystalFrame(turned, crystal);
            // The axes are normalized so that only their directions are compared; using all three
            // also catches a rotation with the wrong sense.
            for (int k = 0; k < 3; ++k)
                ExpectNear(Normalized(after.axis[k]),
                           crystmath::RotateAbout(Normalized(before.axis[k]), axis, 7.0), 1e-5);
        }
    // The window is compared at 20° and 27°, the same 7° step, with the arm's axis taken at the
    // zero pose.
    const Vec3d arm = experiment::CircleAxis(experiment::Circle::TwoTheta, {}, crystal);
    const Vec3d at20(experiment::DetectorWindowCentre(20, 5)), at27(experiment::DetectorWindowCentre(27, 5));
    ExpectNear(at27, crystmath::RotateAbout(at20, arm, 7.0), 1e-5);
}

// ω is the instrument's vertical circle and carries φ: φ's axis turns with ω.
TEST(CircleAxis, OmegaIsVerticalAndCarriesPhi) {
    const CrystalMount crystal = Turned(0, 5, 154);
    const Vec3d omega = experiment::CircleAxis(experiment::Circle::Omega, {0, 0, 0}, crystal);
    // Only the line of the axis is tested here, so it may point up or down; the test above fixes
    // the sense of rotation.
    EXPECT_NEAR(std::abs(omega.y), 1.0, 1e-6);
    const Vec3d phi0 = experiment::CircleAxis(experiment::Circle::Phi, {0, 0, 0}, crystal);
    const Vec3d phi40 = experiment::CircleAxis(experiment::Circle::Phi, {0, 40, 0}, crystal);
    // φ's axis at ω = 40 must equal its axis at ω = 0 turned by 40° about ω's axis, which fails if
    // φ were mounted independently of ω.
    ExpectNear(phi40, crystmath::RotateAbout(phi0, omega, 40.0), 1e-5);
    // The fixed χ tilts φ's axis away from ω's.
    EXPECT_GT(std::acos(std::abs(Dot(phi0, omega))) / Degree, 30.0);
}

} // namespace
